#include "roadtools/CKyRoadPavementData.h"

#include <cmath>
#include <cstring>

#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrNumbers.h"
#include "kyrparser/KyStdPart.h"
#include "kytyp/ICutter.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KYRVariant.h"
#include "module/SiteUtils.h"
#include "roadtools/RoadText.h"

// A block of a newer major version than this reader knows.
#define KYR_E_PAVEMENT_NEWER_VERSION MAKE_HRESULT_CODE(0x8004BA10u)

CKyRoadPavementData::CKyRoadPavementData(IKyObject* owner, const wchar_t* subEditCaption)
    : m_strSubEditCaption(subEditCaption ? subEditCaption : L"") {
  if (owner && KyrIsValidPtr(owner)) m_pOwner = owner;
  m_tol.setEqualPoint(1e-4);
  m_tol.setEqualVector(1e-4);
  InitDefaultLayers();
}

CKyRoadPavementData::~CKyRoadPavementData() {
  m_aCustomPlates.RemoveAll();
  m_aLayers.RemoveAll();
  m_pOwner = nullptr;
}

HRESULT CKyRoadPavementData::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(iid, IID_IKyRoadPavementData)) {
    *ppv = static_cast<IKyRoadPavementData*>(this);
    AddRef();
    return S_OK;
  }
  return IKyObject::QueryInterface(iid, ppv);
}

int CKyRoadPavementData::InitDefaultLayers() {
  m_aLayers.RemoveAll();
  static const struct {
    UINT material;
    double consumption;
    bool autoAmount;
  } kDefaults[] = {{5208, 0.15, false}, {5204, 0.0, true}, {5205, 0.0, true}, {5206, 0.0, true}};
  for (const auto& d : kDefaults) {
    PavementLayer layer;
    layer.m_strMaterial = LoadResString(d.material);
    layer.m_dThickness = d.material == 5208 ? 140.0 : 200.0;
    layer.m_dConsumption = d.consumption;
    layer.m_bAutoAmount = d.autoAmount;
    if (m_aLayers.GetSize() > 0) SetLayerHatchByMaterial(layer);
    m_aLayers.Add(layer);
  }
  return m_aLayers.GetSize();
}

MObjPtr<IKyEntity> CKyRoadPavementData::GetOwner() {
  if (!m_pOwner) return MObjPtr<IKyEntity>();
  void* part = nullptr;
  if (FAILED(m_pOwner->QueryInterface(IID_IKyEntity, &part)) || !part) return MObjPtr<IKyEntity>();
  return MObjPtr<IKyEntity>(static_cast<IKyEntity*>(part), false);
}

void CKyRoadPavementData::writeEnableOwner() {
  MObjPtr<IKyEntity> owner = GetOwner();
  if (owner) owner->writeEnabled();
}

double CKyRoadPavementData::ownerLengthFactor() {
  MObjPtr<IKyEntity> owner = GetOwner();
  const double factor = owner ? owner->getLengthFactor() : 1.0;
  return factor > 0.0 && std::isfinite(factor) ? factor : 1.0;
}

HRESULT CKyRoadPavementData::SetLayerCount(int32_t count) {
  if (count < 0) return E_INVALIDARG;
  if (count == m_aLayers.GetSize()) return S_FALSE;
  writeEnableOwner();
  m_aLayers.SetSize(count);
  return S_OK;
}

HRESULT CKyRoadPavementData::SetLayer(int32_t index, const PavementLayer& layer) {
  if (index < 0 || index >= m_aLayers.GetSize()) return E_INVALIDARG;
  if (m_aLayers[index] == layer) return S_FALSE;
  writeEnableOwner();
  PavementLayer& stored = m_aLayers[index];
  stored = layer;
  if (index == 0) stored.m_nHatchCode = 0;
  else SetLayerHatchByMaterial(stored);
  RecalcLayerAmounts();
  return S_OK;
}

HRESULT CKyRoadPavementData::GetLayer(int32_t index, PavementLayer& layer) {
  if (index < 0 || index >= m_aLayers.GetSize()) return E_INVALIDARG;
  layer = m_aLayers[index];
  return S_OK;
}

HRESULT CKyRoadPavementData::SetLayoutSchemeUID(double uid) {
  if (std::memcmp(&uid, &m_dLayoutSchemeUID, sizeof uid) == 0) return S_FALSE;
  writeEnableOwner();
  m_dLayoutSchemeUID = uid;
  return S_OK;
}

HRESULT CKyRoadPavementData::SetCustomPlates(const kyrWorkIDList& plates) {
  writeEnableOwner();
  if (&plates != &m_aCustomPlates) m_aCustomPlates = plates;
  BindCustomPlates(m_aCustomPlates);
  return S_OK;
}

HRESULT CKyRoadPavementData::GetCustomPlates(kyrWorkIDList& plates) {
  plates = m_aCustomPlates;
  return S_OK;
}

HRESULT CKyRoadPavementData::SetBuildStage(int32_t stage) {
  if (stage < 0 || stage > 3) return E_INVALIDARG;
  if (stage == m_nBuildStage) return S_FALSE;
  writeEnableOwner();
  m_nBuildStage = stage;
  return S_OK;
}

HRESULT CKyRoadPavementData::setTurnover(double& stored, double percent) {
  if (!(percent >= -0.0001) || percent - 0.0001 > 100.0) return E_INVALIDARG;
  if (std::fabs(percent - stored) <= 1e-4) return S_FALSE;
  writeEnableOwner();
  stored = percent;
  return S_OK;
}

double CKyRoadPavementData::GetPavementArea() {
  PlineRegionArray regions;
  GetPavementContours(regions);
  double area = 0.0;
  for (int32_t i = 0; i < regions.GetSize(); ++i) {
    const PlineRegion& region = regions[i];
    if (region.m_outer.numVerts() > 0) area += std::fabs(region.m_outer.getArea(gDefPolTol));
    for (int32_t h = 0; h < region.m_holes.GetSize(); ++h)
      if (region.m_holes[h].numVerts() > 0) area -= std::fabs(region.m_holes[h].getArea(gDefPolTol));
  }
  return area;
}

int CKyRoadPavementData::RecalcLayerAmounts() {
  // Drawing units times the length factor are millimetres, whatever the paper scale.
  const double factor = ownerLengthFactor();
  const double area = GetPavementArea() * factor * factor;
  int count = 0;
  for (int32_t i = 1; i < m_aLayers.GetSize(); ++i) {
    PavementLayer& layer = m_aLayers[i];
    if (!layer.m_bAutoAmount) continue;
    const double amount = area - 0.0001 > 0.0 ? layer.m_dThickness * 0.001 * area * 1e-6 : 0.0;
    KyrStringW text;
    FormatReal(text, amount);
    layer.m_dAmount = kyrParseDouble(text.c_str());
    ++count;
  }
  return count;
}

HRESULT CKyRoadPavementData::writeBlock(IKyrStream* stream, bool settings) {
  if (!stream) return E_INVALIDARG;
  HRESULT hr = S_OK;
#define PAVEMENT_PUT(call)                   \
  if (FAILED(hr = (call))) {                 \
    KYR_TRACE_E(hr, L"pavement: " L## #call); \
    return hr;                               \
  }
  PAVEMENT_PUT(stream->putVersion(1, 1, 0));
  PAVEMENT_PUT(stream->putDword(DWORD(m_nBuildStage)));
  PAVEMENT_PUT(stream->putDouble(m_dTurnover1Percent));
  PAVEMENT_PUT(stream->putDouble(m_dTurnover2Percent));
  PAVEMENT_PUT(stream->putDword(DWORD(m_aLayers.GetSize())));
  for (int32_t i = 0; i < m_aLayers.GetSize(); ++i) {
    const PavementLayer& l = m_aLayers[i];
    PAVEMENT_PUT(stream->putString(l.m_strStandard.c_str()));
    PAVEMENT_PUT(stream->putString(l.m_strMaterial.c_str()));
    PAVEMENT_PUT(stream->putString(l.m_strSeries.c_str()));
    PAVEMENT_PUT(stream->putString(l.m_strMark.c_str()));
    PAVEMENT_PUT(stream->putDouble(l.m_dThickness));
    PAVEMENT_PUT(stream->putDouble(l.m_dConsumption));
    PAVEMENT_PUT(stream->putDouble(l.m_dAmount));
    PAVEMENT_PUT(stream->putDouble(l.m_dMass));
    PAVEMENT_PUT(stream->putDword(DWORD(l.m_nHatchCode)));
    PAVEMENT_PUT(stream->putBool(l.m_bAutoAmount));
  }
  PAVEMENT_PUT(stream->putDouble(m_dLayoutSchemeUID));
  if (!settings) {
    PAVEMENT_PUT(stream->putWorkIDArr(m_aCustomPlates));
    PAVEMENT_PUT(stream->putDouble(m_dCoveredArea));
  }
  PAVEMENT_PUT(stream->writeVersionBlockEnd());
  return hr;
}

HRESULT CKyRoadPavementData::readBlock(IKyrStream* stream, bool settings) {
  if (!stream) return E_INVALIDARG;
  writeEnableOwner();
  HRESULT hr = S_OK;
  WORD major = 0, minor = 0;
  PAVEMENT_PUT(stream->getVersion(major, &minor));
  if (major > 1) return KYR_E_PAVEMENT_NEWER_VERSION;
  m_aLayers.RemoveAll();
  if (!settings) m_aCustomPlates.RemoveAll();
  if (major == 1) {
    int32_t stage = 0;
    PAVEMENT_PUT(stream->getDword(stage));
    m_nBuildStage = stage;
    PAVEMENT_PUT(stream->getDouble(m_dTurnover1Percent));
    PAVEMENT_PUT(stream->getDouble(m_dTurnover2Percent));
    int32_t count = 0;
    PAVEMENT_PUT(stream->getDword(count));
    // A layer record takes at least one byte; a count beyond the bytes left is a broken block.
    const int64_t left = stream->size() - stream->tell();
    if (count < 0 || int64_t(count) > left) {
      KYR_TRACE_E(E_FAIL, L"pavement: layer count beyond the block");
      return E_FAIL;
    }
    for (int32_t i = 0; i < count; ++i) {
      PavementLayer l;
      PAVEMENT_PUT(stream->getString(l.m_strStandard));
      PAVEMENT_PUT(stream->getString(l.m_strMaterial));
      PAVEMENT_PUT(stream->getString(l.m_strSeries));
      PAVEMENT_PUT(stream->getString(l.m_strMark));
      PAVEMENT_PUT(stream->getDouble(l.m_dThickness));
      PAVEMENT_PUT(stream->getDouble(l.m_dConsumption));
      PAVEMENT_PUT(stream->getDouble(l.m_dAmount));
      PAVEMENT_PUT(stream->getDouble(l.m_dMass));
      PAVEMENT_PUT(stream->getDword(l.m_nHatchCode));
      PAVEMENT_PUT(stream->getBool(l.m_bAutoAmount));
      m_aLayers.Add(l);
    }
    PAVEMENT_PUT(stream->getDouble(m_dLayoutSchemeUID));
    if (!settings) {
      PAVEMENT_PUT(stream->getWorkIDArr(m_aCustomPlates));
      PAVEMENT_PUT(stream->getDouble(m_dCoveredArea));
    }
  }
#undef PAVEMENT_PUT
  return stream->readVersionBlockEnd();
}

HRESULT CKyRoadPavementData::Write(IKyrStream* stream) { return writeBlock(stream, false); }
HRESULT CKyRoadPavementData::Read(IKyrStream* stream) { return readBlock(stream, false); }
HRESULT CKyRoadPavementData::WriteSettings(IKyrStream* stream) { return writeBlock(stream, true); }
HRESULT CKyRoadPavementData::ReadSettings(IKyrStream* stream) { return readBlock(stream, true); }

namespace {
// The object's part for iid with a reference, or null.
template <class T>
MObjPtr<T> PartOf(IKyObject* object, REFIID iid) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &part)) || !part) return MObjPtr<T>();
  return MObjPtr<T>(static_cast<T*>(part), false);
}

double AbsAreaSum(const kyrPline3dArray& plines) {
  double sum = 0.0;
  for (int32_t i = 0; i < plines.GetSize(); ++i)
    if (plines[i].numVerts() > 2) sum += std::fabs(plines[i].getArea(gDefPolTol));
  return sum;
}
}  // namespace

double CKyRoadPavementData::CalcCoveredArea() {
  writeEnableOwner();
  m_dCoveredArea = 0.0;
  PlineRegionArray regions;
  GetPavementContours(regions);
  if (!m_aCustomPlates.IsEmpty()) {
    kyrPline3dArray outers, holes;
    for (int32_t i = 0; i < regions.GetSize(); ++i) {
      outers.Add(regions[i].m_outer);
      for (int32_t h = 0; h < regions[i].m_holes.GetSize(); ++h) holes.Add(regions[i].m_holes[h]);
    }
    MObjPtr<IKyObject> cutterObject(gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyCutter, 0) : nullptr, false);
    void* cutterPart = nullptr;
    if (cutterObject && SUCCEEDED(cutterObject->QueryInterface(IID_ICutter, &cutterPart)) && cutterPart)
      cutterObject->Release();  // the part counts on the object the holder keeps
    auto* cutter = static_cast<ICutter*>(cutterPart);
    if (cutter) {
      PolylineOpParams options;
      options.m_bInside = true;
      options.m_bOutside = false;
      options.m_bClose = false;
      options.m_bFlag4 = false;
      cutter->SetOptions(&options);
    }
    for (int32_t k = 0; k < m_aCustomPlates.GetSize();) {
      MObjPtr<IKyObject> plate(gpKyObjManager ? gpKyObjManager->getObject(m_aCustomPlates[k]) : nullptr, false);
      void* stdPart = nullptr;
      if (!plate || FAILED(plate->QueryInterface(IID_IKyStdPart, &stdPart)) || !stdPart) {
        m_aCustomPlates.RemoveAt(k);  // erased, or not a plate
        continue;
      }
      plate->Release();  // the standard-part reference
      ++k;
      MObjPtr<IKyEntity> entity = PartOf<IKyEntity>(plate.p, IID_IKyEntity);
      kyrGeomEntArray geometry;
      if (!entity || FAILED(entity->onExplode(geometry)) || geometry.IsEmpty() ||
          geometry[0].geometryType() != kKyrPolyline || !cutter)
        continue;
      kyrPline3dArray outline;
      outline.Add(*geometry[0].pline());
      if (!outers.IsEmpty()) {
        kyrPline3dArray inside, outside;
        if (SUCCEEDED(cutter->CutPolylines(outline, outers, inside, outside))) m_dCoveredArea += AbsAreaSum(inside);
      }
      if (!holes.IsEmpty()) {
        kyrPline3dArray inside, outside;
        if (SUCCEEDED(cutter->CutPolylines(outline, holes, inside, outside))) m_dCoveredArea -= AbsAreaSum(inside);
      }
    }
  }
  PavementLayer plates;
  GetLayer(0, plates);
  if (int64_t(plates.m_dAmount) != m_aCustomPlates.GetSize()) {
    plates.m_dAmount = m_aCustomPlates.GetSize();
    SetLayer(0, plates);
  }
  return m_dCoveredArea;
}

bool CKyRoadPavementData::BindCustomPlates(const kyrWorkIDList& plates) {
  if (plates.IsEmpty()) return false;
  MObjPtr<IKyEntity> owner = GetOwner();
  if (!owner) return false;
  wchar_t guid[64] = {};
  if (StringFromGUID2(static_cast<IKyObject*>(owner.p)->ID().m_guid, guid, 64) <= 0) guid[0] = 0;
  for (int32_t i = 0; i < plates.GetSize(); ++i) {
    MObjPtr<IKyObject> plate(gpKyObjManager ? gpKyObjManager->getObject(plates[i]) : nullptr, false);
    MObjPtr<IKyEntity> entity = PartOf<IKyEntity>(plate.p, IID_IKyEntity);
    IKyDbObject* db = entity ? entity->getDbObject() : nullptr;
    if (!db) continue;
    KyrStringArray redefine;
    redefine.Add(KyrStringW(L"pprRoadSubEdit"));
    redefine.Add(m_strSubEditCaption);
    redefine.Add(KyrStringW(guid));
    db->setProperty(L"kyEditRedefine", 0x4000, KYRVariant(redefine));
    db->update();
  }
  return true;
}
