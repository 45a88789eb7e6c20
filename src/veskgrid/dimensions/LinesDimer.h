// The dimensioner of one ordered family of axes: an overall dimension from the first to the last
// axis and a chain of dimensions between neighbours, runs of equal spacings optionally grouped into
// one dimension ("3x6.00=18.00"). The geometry belongs to the derived dimensioners.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <list>
#include <set>
#include <vector>

#include "axes/CAxis.h"
#include "dimensions/DimObjects.h"
#include "dimensions/DimStorage.h"
#include "kyrcore/kyrtrace.h"
#include "kyrcore/lsUtils.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyrStream.h"
#include "sorting/ActiveSorter.h"

class ILinesDimerReactor {
 public:
  virtual bool OnCommonDimModified(CAxis* first, CAxis* last, const kyrWorkID& id) = 0;
  virtual bool OnChainDimModified(CAxis* axis, CAxis* prev, const kyrWorkID& id) = 0;
  virtual bool OnCommonDimErased(const kyrWorkID& id) = 0;
  virtual bool OnChainDimErased(CAxis* axis, CAxis* prev, const kyrWorkID& id) = 0;

 protected:
  ~ILinesDimerReactor() = default;
};

class ILinesDimer {
 public:
  virtual void UpdateDims(bool full, const KyrArray<kyrWorkID>* skipIds) = 0;
  virtual void RefreshDims() = 0;
  virtual void ForgetDims() = 0;
  virtual bool GetBuildChainDim() = 0;
  virtual void SetBuildChainDim(bool build) = 0;
  virtual bool GetGroupChainDims() = 0;
  virtual bool SetGroupChainDims(bool group) = 0;
  virtual bool HasErasedDims() = 0;
  virtual bool GetBuildCommonDim() = 0;
  virtual void SetBuildCommonDim(bool build) = 0;
  virtual bool IsBackDims() = 0;
  virtual HRESULT EraseDims() = 0;
  virtual void SetScale(double scale) = 0;
  virtual bool SaveSettings(const wchar_t* section) = 0;
  virtual bool LoadSettings(const wchar_t* section) = 0;
  virtual HRESULT OnDimEvent(IKyObject* object, int kind) = 0;

 protected:
  ~ILinesDimer() = default;
};

namespace linesdimer {
constexpr double kEps = 1e-4;
constexpr double kPi = 3.141592653589793;
constexpr HRESULT kBadVersion = HRESULT(0x8004BA10);
inline bool inSkipList(const KyrArray<kyrWorkID>* skipIds, const kyrWorkID& id) {
  if (!skipIds) return false;
  for (int i = 0; i < skipIds->GetSize(); ++i)
    if ((*skipIds)[i] == id) return true;
  return false;
}
}  // namespace linesdimer

template <class T>
class LinesDimer : public ILinesDimer {
 public:
  LinesDimer(IActiveSorterReader<T>* sorter, bool buildCommonDim, bool buildChainDim, bool refreshDims)
      : m_buildCommonDim(buildCommonDim), m_buildChainDim(buildChainDim), m_refreshDims(refreshDims), m_pSorter(sorter) {
    wchar_t sign[2] = {wchar_t(176), 0};
    m_degreeSign = KyrStringW(sign);
  }
  virtual ~LinesDimer() = default;
  LinesDimer(const LinesDimer&) = delete;
  LinesDimer& operator=(const LinesDimer&) = delete;

  // ---- ILinesDimer ----
  void UpdateDims(bool full, const KyrArray<kyrWorkID>* skipIds) override {
    if (!canBuild()) return;
    const std::vector<T*> axes = sorted();
    const size_t n = axes.size();
    m_rebuilding = true;
    if (full) {
      if (m_buildChainDim && storage()) {
        std::list<T*> listed;
        m_storage->GetDimensionedAxes(listed);
        for (T* axis : listed)
          if (std::find(axes.begin(), axes.end(), axis) == axes.end()) EraseDim(axis);
      }
      if (m_buildCommonDim && n < 2 && storage()) {
        const kyrWorkID id = m_storage->GetCommonDimID();
        if (!id.IsNull()) {
          kyrEraseDimObject(id);
          m_storage->SetCommonDimID(kyrWorkID());
        }
      }
    }
    if (m_buildCommonDim && n >= 2) BuildCommonDim(axes.front(), axes.back(), skipIds);
    if (m_buildChainDim && n >= 1) BuildChainDims(axes, skipIds);
    m_rebuilding = false;
  }
  void RefreshDims() override {
    if (!storage()) return;
    refreshObject(m_storage->GetCommonDimID());
    std::list<T*> listed;
    m_storage->GetDimensionedAxes(listed);
    for (T* axis : listed) refreshObject(m_storage->GetDimID(axis));
  }
  void ForgetDims() override {
    if (!storage()) return;
    m_storage->SetCommonDimID(kyrWorkID());
    std::list<T*> listed;
    m_storage->GetDimensionedAxes(listed);
    for (T* axis : listed) m_storage->SetDimID(axis, kyrWorkID());
  }
  bool GetBuildChainDim() override { return m_buildChainDim; }
  void SetBuildChainDim(bool build) override {
    if (build == m_buildChainDim) return;
    m_buildChainDim = build;
    if (build) {
      m_erased.clear();
    } else if (storage()) {
      std::list<T*> listed;
      m_storage->GetDimensionedAxes(listed);
      for (T* axis : listed) EraseDim(axis);
    }
  }
  bool GetGroupChainDims() override { return m_groupChainDims; }
  bool SetGroupChainDims(bool group) override { return m_groupChainDims = group; }
  bool HasErasedDims() override { return !m_erased.empty(); }
  bool GetBuildCommonDim() override { return m_buildCommonDim; }
  void SetBuildCommonDim(bool build) override {
    if (build == m_buildCommonDim) return;
    m_buildCommonDim = build;
    if (!build && storage()) {
      kyrEraseDimObject(m_storage->GetCommonDimID());
      m_storage->SetCommonDimID(kyrWorkID());
    }
  }
  bool IsBackDims() override { return false; }
  HRESULT EraseDims() override {
    if (!storage()) return S_OK;
    std::list<T*> listed;
    m_storage->GetDimensionedAxes(listed);
    for (T* axis : listed) kyrEraseDimObject(m_storage->GetDimID(axis));
    kyrEraseDimObject(m_storage->GetCommonDimID());
    return S_OK;
  }
  void SetScale(double scale) override {
    if (!storage()) return;
    std::vector<kyrWorkID> ids{m_storage->GetCommonDimID()};
    std::list<T*> listed;
    m_storage->GetDimensionedAxes(listed);
    for (T* axis : listed) ids.push_back(m_storage->GetDimID(axis));
    for (const kyrWorkID& id : ids) {
      const OpenedDim opened(id);
      if (IKyDimension* dim = opened.dim()) dim->setScale(scale);
    }
  }
  bool SaveSettings(const wchar_t* section) override {
    KyrSettingsSection settings(section);
    settings.Write(KyrStringW(L"Common dim"), m_buildCommonDim);
    settings.Write(KyrStringW(L"Chain dims"), m_buildChainDim);
    settings.Write(KyrStringW(L"Group chain dims"), m_groupChainDims);
    return true;
  }
  bool LoadSettings(const wchar_t* section) override {
    KyrSettingsSection settings(section);
    settings.ReadBool(KyrStringW(L"Common dim"), m_buildCommonDim);
    settings.ReadBool(KyrStringW(L"Chain dims"), m_buildChainDim);
    settings.ReadBool(KyrStringW(L"Group chain dims"), m_groupChainDims);
    return true;
  }
  HRESULT OnDimEvent(IKyObject* object, int kind) override { return OnDimEvent(object ? object->ID() : kyrWorkID(), kind); }
  // The platform tells of changes after the call that made them: the dimensioner's own erasures
  // and writes are recognised by their ids when their notification comes.
  HRESULT OnDimEvent(const kyrWorkID& id, int kind) {
    if (!m_pReactor || (kind != 1 && kind != 2) || id.IsNull()) return E_NOTIMPL;
    if (kind == 2 && (m_erasingDim || m_ownErasures.erase(id))) return E_NOTIMPL;
    if (kind == 1 && (m_rebuilding || m_ownChanges.erase(id))) return E_NOTIMPL;
    if (!storage()) return E_NOTIMPL;
    if (id == m_storage->GetCommonDimID()) {
      if (kind == 2) {
        m_pReactor->OnCommonDimErased(id);
        m_storage->SetCommonDimID(kyrWorkID());
        m_buildCommonDim = false;
        return S_OK;
      }
      const std::vector<T*> axes = sorted();
      if (axes.empty()) return E_FAIL;
      return m_pReactor->OnCommonDimModified(axes.front(), axes.back(), id) ? S_OK : E_FAIL;
    }
    std::list<T*> listed;
    m_storage->GetDimensionedAxes(listed);
    T* found = nullptr;
    for (T* axis : listed)
      if (m_storage->GetDimID(axis) == id) {
        found = axis;
        break;
      }
    if (!found) return E_NOTIMPL;
    const std::vector<T*> axes = sorted();
    T* prev = nullptr;
    const auto at = std::find(axes.begin(), axes.end(), found);
    if (at != axes.end() && at != axes.begin()) prev = *(at - 1);
    if (kind == 2) {
      m_pReactor->OnChainDimErased(found, prev, id);
      m_storage->SetDimID(found, kyrWorkID());
      m_erased.insert(found);
      if (listed.size() == 1) m_buildChainDim = false;
      return S_OK;
    }
    return m_pReactor->OnChainDimModified(found, prev, id) ? S_OK : E_FAIL;
  }

  // ---- building ----
  virtual bool BuildCommonDim(T* pFirst, T* pLast, const KyrArray<kyrWorkID>* skipIds) {
    if (!KYR_ASSERT(pFirst && pLast)) return false;
    if (!storage()) return false;
    kyrWorkID id = m_storage->GetCommonDimID();
    if (linesdimer::inSkipList(skipIds, id)) return false;
    const double d = GetDistance(pFirst, pLast);
    if (d < linesdimer::kEps) {
      if (!id.IsNull()) {
        kyrEraseDimObject(id);
        m_storage->SetCommonDimID(kyrWorkID());
      }
      return false;
    }
    if (id.IsNull()) {
      id = CreateDim();
      m_storage->SetCommonDimID(id);
    }
    return true;
  }
  virtual bool BuildChainDim(T* pThis, T* pPrev, int count, const KyrArray<kyrWorkID>* skipIds) {
    if (!KYR_ASSERT(pThis)) return false;
    if (!storage()) return false;
    kyrWorkID id = m_storage->GetDimID(pThis);
    if (linesdimer::inSkipList(skipIds, id)) return false;
    double d = GetDistance(pThis, pPrev);
    if (d < linesdimer::kEps) {
      if (!id.IsNull()) EraseDim(pThis);
      return false;
    }
    if (m_erased.count(pThis)) return false;
    if (id.IsNull()) {
      id = CreateDim();
      if (id.IsNull()) return false;
      m_storage->SetDimID(pThis, id);
    }
    const OpenedDim opened(id);
    IKyDimension* pDim = opened.dim();
    if (!KYR_ASSERT(pDim)) return true;
    noteOwnChange(id);
    if (count <= 2) {
      pDim->setText(nullptr);
      return true;
    }
    const bool angular = pDim->isAngular();
    KyrStringW format(L"%.2f");
    if (pDim->getDimStyle()) format.Format(L"%%.%df", int(pDim->getPrecision()));
    if (angular) d = d / linesdimer::kPi * 180.0;
    KyrStringW step, total, text;
    step.Format(format.c_str(), d / count);
    total.Format(format.c_str(), d);
    text.Format(L"%dx%s=%s", count, step.c_str(), total.c_str());
    pDim->setText(text.c_str());
    pDim->setPostfix(angular ? m_degreeSign.c_str() : L"");
    return true;
  }
  virtual void BuildChainDims(const std::vector<T*>& axes, const KyrArray<kyrWorkID>* skipIds) {
    const size_t n = axes.size();
    if (n == 0) return;
    EraseDim(axes[0]);
    if (!m_groupChainDims) {
      for (size_t i = 0; i < n; ++i) BuildChainDim(axes[i], i ? axes[i - 1] : nullptr, 1, skipIds);
      return;
    }
    double last = -1.0;
    int count = 0;
    T* start = nullptr;
    T* current = nullptr;
    for (size_t i = 0; i < n; ++i) {
      current = axes[i];
      T* prev = i ? axes[i - 1] : nullptr;
      const double d = GetDistance(current, prev);
      if (std::fabs(last - d) <= linesdimer::kEps) {
        ++count;
        EraseDim(current);
        continue;
      }
      if (prev) BuildChainDim(prev, start, count == 1 ? 2 : count, skipIds);
      start = prev;
      last = d;
      count = 1;
      BuildChainDim(current, prev, 1, skipIds);
    }
    BuildChainDim(current, start, count == 1 ? 2 : count, skipIds);
  }
  virtual double GetDistance(T* axis, T* other) = 0;
  virtual kyrWorkID CreateDim() = 0;
  virtual void InitDim(IKyObject* object) {
    const OpenedDim opened(object);
    IKyDimension* pDim = opened.dim();
    if (!KYR_ASSERT(pDim)) return;
    pDim->setStyle(GetStringParam(19627).c_str());
    if (IKyDbEntity* entity = opened.face<IKyDbEntity>(IID_IKyDbEntity)) {
      entity->setScale(GetScale());
      const KyrStringW layer = GetStringParam(19609);
      if (!layer.IsEmpty()) entity->setLayer(layer.c_str());
      entity->setColor(DWORD(GetIntParam(19610)));
      entity->setLineWeight(GetIntParam(19611));
    } else {
      // Before it is in a document the dimension carries its scale itself.
      pDim->setScale(GetScale());
    }
  }
  virtual void EraseDim(T* axis) {
    if (!storage()) return;
    const kyrWorkID id = m_storage->GetDimID(axis);
    if (id.IsNull()) return;
    m_erasingDim = true;
    m_ownErasures.insert(id);
    kyrEraseDimObject(id);
    m_storage->SetDimID(axis, kyrWorkID());
    m_erasingDim = false;
  }
  virtual double GetRealParam(int32_t id) {
    if (IKyEntityParams* params = gridParams()) return params->GetReal(id);
    return KyGetRealParam(id, KYR_STD_CUSTOM);
  }
  virtual int GetIntParam(int32_t id) {
    if (IKyEntityParams* params = gridParams()) return params->GetInt(id);
    return KyGetIntParam(id, KYR_STD_CUSTOM);
  }
  virtual KyrStringW GetStringParam(int32_t id) {
    if (IKyEntityParams* params = gridParams()) return params->GetString(id);
    return KyGetStringParam(id, KYR_STD_CUSTOM);
  }
  virtual IKyDocument* GetDocument() {
    if (m_pGridEntity && m_pGridEntity->getDbObject()) return m_pGridEntity->getDbObject()->getDocument();
    return gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  }
  virtual double GetScale() {
    if (m_pGridEntity) return m_pGridEntity->getScale();
    return gpKyStyleManager ? gpKyStyleManager->getDrawingScale(false) : 1.0;
  }

  void SetStorage(IDimStorage<T>* storage) { m_storage = storage; }
  IDimStorage<T>* GetStorage() { return m_storage; }
  void SetGrid(IKyEntity* grid) { m_pGridEntity = grid; }
  void SetReactor(ILinesDimerReactor* reactor) { m_pReactor = reactor; }
  void UpdateAxisDims(T* axis) {
    if (!canBuild()) return;
    const std::vector<T*> axes = sorted();
    if (!axes.empty()) EraseDim(axes.front());
    if (axes.size() < 2) return;
    const auto at = std::find(axes.begin(), axes.end(), axis);
    if (at == axes.end()) return;
    m_rebuilding = true;
    if (m_buildChainDim) {
      if (at != axes.begin()) BuildChainDim(axis, *(at - 1), 1, nullptr);
      if (at + 1 != axes.end()) BuildChainDim(*(at + 1), axis, 1, nullptr);
    }
    if (m_buildCommonDim && (at == axes.begin() || at + 1 == axes.end()))
      BuildCommonDim(axes.front(), axes.back(), nullptr);
    m_rebuilding = false;
  }

  virtual HRESULT onWrite(IKyrStream* pStream) {
    const WORD verMajor = 3, verMinor = 1;
    ERRRET2(pStream->putVersion(verMajor, verMinor));
    ERRRET2(pStream->putBool(m_buildCommonDim));
    ERRRET2(pStream->putBool(m_buildChainDim));
    const std::vector<T*> vSortedLines = sorted();
    if (!KYR_ASSERT((vSortedLines.size()) < 0x100000000L)) return E_FAIL;
    const DWORD count = DWORD(vSortedLines.size());
    ERRRET2(pStream->putDword(count));
    for (auto iter = vSortedLines.begin(); iter != vSortedLines.end(); ++iter) {
      ERRRET2(pStream->putBool(m_erased.count(*iter) > 0));
    }
    ERRRET2(pStream->putBool(m_groupChainDims));
    ERRRET2(pStream->writeVersionBlockEnd());
    return S_OK;
  }
  virtual HRESULT onRead(IKyrStream* pStream) {
    WORD iVersion[2] = {0, 0};
    ERRRET2(pStream->getVersion(iVersion[0], &iVersion[1]));
    if (iVersion[0] != 3) return linesdimer::kBadVersion;
    ERRRET2(pStream->getBool(m_buildCommonDim));
    ERRRET2(pStream->getBool(m_buildChainDim));
    const std::vector<T*> vSortedLines = sorted();
    DWORD count = 0;
    ERRRET2(pStream->getDword(count));
    if (!KYR_ASSERT(count == vSortedLines.size())) return E_FAIL;
    m_erased.clear();
    for (T* axis : vSortedLines) {
      bool bErasedDim = false;
      ERRRET2(pStream->getBool(bErasedDim));
      if (bErasedDim) m_erased.insert(axis);
    }
    if (iVersion[1] >= 1) {
      ERRRET2(pStream->getBool(m_groupChainDims));
    }
    ERRRET2(pStream->readVersionBlockEnd());
    return S_OK;
  }

  // Names other parts of the system use.
  void Rebuild(bool full, const KyrArray<kyrWorkID>* skipIds) { UpdateDims(full, skipIds); }

 protected:
  std::vector<T*> sorted() {
    std::vector<T*> axes;
    if (m_pSorter) m_pSorter->GetSorted(axes);
    return axes;
  }
  bool storage() { return KYR_ASSERT(m_storage); }
  bool canBuild() {
    if (!m_buildCommonDim && !m_buildChainDim) return false;
    return !(m_pGridEntity && !m_pGridEntity->getDbObject());
  }
  // A write of the dimensioner's own: its notification is not the user's edit.
  void noteOwnChange(const kyrWorkID& id) {
    if (!id.IsNull()) m_ownChanges.insert(id);
  }
  IKyEntityParams* gridParams() { return m_pGridEntity ? m_pGridEntity->PR() : nullptr; }
  void refreshObject(const kyrWorkID& id) {
    const OpenedDim opened(id);
    if (IKyDbObject* db = opened.face<IKyDbObject>(IID_IKyDbObject)) db->update();
  }

  bool m_erasingDim = false;
  bool m_rebuilding = false;
  KyrStringW m_degreeSign;
  IKyEntity* m_pGridEntity = nullptr;
  bool m_buildCommonDim;
  bool m_buildChainDim;
  bool m_groupChainDims = false;
  bool m_refreshDims;
  std::set<T*> m_erased;
  IActiveSorterReader<T>* m_pSorter;
  ILinesDimerReactor* m_pReactor = nullptr;
  IDimStorage<T>* m_storage = nullptr;

 private:
  std::set<kyrWorkID, bool (*)(const kyrWorkID&, const kyrWorkID&)> m_ownErasures{guidLess};
  std::set<kyrWorkID, bool (*)(const kyrWorkID&, const kyrWorkID&)> m_ownChanges{guidLess};
  static bool guidLess(const kyrWorkID& a, const kyrWorkID& b) { return std::memcmp(&a.m_guid, &b.m_guid, sizeof(GUID)) < 0; }
};
