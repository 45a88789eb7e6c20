// The headless host bridge: selection and declared properties are kept, host values answer the
// defaults of a plain drawing, and what only matters as a call is recorded.
#include <cmath>
#include <map>

#include "KyContextImpl.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/KyJournal.h"
#include "kyrrt/KyrStringW.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr wchar_t kService[] = L"gate";

std::vector<std::wstring> splitValues(const wchar_t* list) {
  std::vector<std::wstring> out;
  if (!list) return out;
  std::wstring item;
  for (const wchar_t* p = list; *p; ++p) {
    if (*p == L'|') {
      out.push_back(item);
      item.clear();
    } else {
      item += *p;
    }
  }
  out.push_back(item);
  return out;
}

std::wstring text(const wchar_t* s) { return s ? s : L""; }

class KyNativeGateImpl : public IKyNativeGate {
 public:
  HRESULT setHostEntity(const kyrWorkID& id, int32_t on) override {
    KyJournal::instance().record(kService, L"setHostEntity " + StringFromGUID(id.m_guid) + L" " + std::to_wstring(on));
    return S_OK;
  }
  HRESULT getPickFirstSelection(kyrWorkIDArray& ids) override {
    ids = m_pickFirst;
    return S_OK;
  }
  HRESULT SetPickFirstSelection(const kyrWorkIDArray& ids, int32_t /*flags*/) override {
    m_pickFirst = ids;
    KyJournal::instance().record(kService, L"SetPickFirstSelection " + std::to_wstring(ids.GetSize()));
    return S_OK;
  }
  HRESULT setHostSelection(const kyrWorkIDArray& ids, bool select) override {
    KyJournal::instance().record(kService, L"setHostSelection " + std::to_wstring(ids.GetSize()) + (select ? L" on" : L" off"));
    return S_OK;
  }

  HRESULT SetCommandPropertiesSource(IKyPropertySource* source) override {
    m_source = source;
    KyJournal::instance().record(kService, source ? L"SetCommandPropertiesSource" : L"SetCommandPropertiesSource null");
    return S_OK;
  }
  HRESULT UpdateCommandProperties(const wchar_t* name) override {
    KyJournal::instance().record(kService, L"UpdateCommandProperties " + text(name));
    return S_OK;
  }
  HRESULT addClassProperty(const GUID& classId, const wchar_t* name, int32_t typeCode, const wchar_t* valueList,
                           int32_t flags, const wchar_t* caption) override {
    RETERRIF(!name || !*name, E_INVALIDARG);
    KyClassProperty property;
    property.classId = classId;
    property.name = name;
    property.typeCode = typeCode;
    property.values = splitValues(valueList);
    property.flags = flags;
    property.caption = text(caption);
    std::vector<KyClassProperty>& list = m_properties[GuidToString(classId)];
    m_owners[GuidToString(classId) + L"|" + property.name] = kyrModuleOfAddress(__builtin_return_address(0));
    for (KyClassProperty& existing : list)
      if (existing.name == property.name) {
        existing = property;
        return S_FALSE;
      }
    list.push_back(property);
    return S_OK;
  }
  std::vector<KyClassProperty> getClassProperties(const GUID& classId) override {
    auto it = m_properties.find(GuidToString(classId));
    return it == m_properties.end() ? std::vector<KyClassProperty>() : it->second;
  }

  // The gap tolerance of boundary search is none: contours must close exactly.
  double getHostValue(int32_t /*which*/) override { return 0.0; }
  int32_t getHostSetting(int32_t which) override {
    auto it = m_settings.find(which);
    return it == m_settings.end() ? 0 : it->second;
  }
  HRESULT setHostSetting(int32_t which, int32_t value) override {
    m_settings[which] = value;
    KyJournal::instance().record(kService, L"setHostSetting " + std::to_wstring(which) + L" = " + std::to_wstring(value));
    return S_OK;
  }
  KyGeMatrix3d getUcsMatrix() override { return KyGeMatrix3d::kIdentity; }
  COLORREF colourIndexToRgb(int32_t index) override {
    return gpKyContext ? gpKyContext->getColourPalette()->getColour(index) : RGB(0, 0, 0);
  }
  int32_t rgbToColourIndex(COLORREF colour) override {
    int32_t best = 7;
    long bestDistance = -1;
    for (int32_t i = 1; i <= 8; ++i) {
      const COLORREF c = colourIndexToRgb(i);
      const long dr = long(c & 0xFF) - long(colour & 0xFF);
      const long dg = long((c >> 8) & 0xFF) - long((colour >> 8) & 0xFF);
      const long db = long((c >> 16) & 0xFF) - long((colour >> 16) & 0xFF);
      const long distance = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    }
    return best;
  }
  HRESULT contextSwitch(const wchar_t* name, bool on, int32_t, bool) override {
    KyJournal::instance().record(kService, L"contextSwitch " + text(name) + (on ? L" on" : L" off"));
    return S_OK;
  }

  // Records the count and each object in order, and has each object's update pass run.
  HRESULT updateEntities(const kyrWorkIDArray& ids, int32_t) override {
    KyJournal::instance().record(kService, L"updateEntities " + std::to_wstring(ids.GetSize()));
    for (int32_t i = 0; i < ids.GetSize(); ++i) {
      KyJournal::instance().record(kService, L"updateEntity " + GuidToString(ids[i].m_guid));
      MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(ids[i]) : nullptr, false);
      void* db = nullptr;
      if (object && SUCCEEDED(object->QueryInterface(IID_IKyDbObject, &db)) && db) {
        static_cast<IKyDbObject*>(db)->update();
        static_cast<IKyDbObject*>(db)->Release();
      }
    }
    return S_OK;
  }
  HRESULT refresh() override {
    KyJournal::instance().record(kService, L"refresh");
    return S_OK;
  }
  HRESULT writeSelectedHostEntities(IKyrStream* stream) override {
    RETERRIF(!stream, E_POINTER);
    KyJournal::instance().record(kService, L"writeSelectedHostEntities");
    return S_FALSE;  // the headless host has no entities of its own to hand over
  }

  HRESULT startHostCommand(const wchar_t* name, bool, const wchar_t* argument, bool) override {
    KyJournal::instance().record(kService, L"startHostCommand " + text(name) + L" [" + text(argument) + L"]");
    return S_OK;
  }
  HRESULT sendCommandLine(const wchar_t* line, int32_t, int32_t, int32_t) override {
    KyJournal::instance().record(kService, L"sendCommandLine " + text(line));
    RETERRIF(!gpKyContext, E_UNEXPECTED);
    return gpKyContext->runCommand(line, true, 0, 0, 0);
  }
  HRESULT insertDrawingFile(const wchar_t* path, bool) override {
    KyJournal::instance().record(kService, L"insertDrawingFile " + text(path));
    return E_NOTIMPL;
  }
  HRESULT exportSelectionToFile(const wchar_t* path) override {
    KyJournal::instance().record(kService, L"exportSelectionToFile " + text(path));
    return E_NOTIMPL;
  }
  HRESULT addToolbarButton(const wchar_t* name, const wchar_t* command, bool, int32_t, int32_t) override {
    KyJournal::instance().record(kService, L"addToolbarButton " + text(name) + L" " + text(command));
    return S_OK;
  }
  HRESULT holePick(void*) override {
    KyJournal::instance().record(kService, L"holePick");
    return E_NOTIMPL;
  }
  HRESULT holeComplete(void*) override {
    KyJournal::instance().record(kService, L"holeComplete");
    return E_NOTIMPL;
  }
  HRESULT getRequirementsText(const kyrWorkIDArray& ids, KyrStringW& joined, void*) override {
    joined = L"";
    KyJournal::instance().record(kService, L"getRequirementsText " + std::to_wstring(ids.GetSize()));
    return ids.GetSize() ? S_FALSE : S_OK;
  }
  KyUiWindow* getMainWindow() override { return nullptr; }

 private:
  kyrWorkIDArray m_pickFirst;
  IKyPropertySource* m_source = nullptr;
  std::map<std::wstring, std::vector<KyClassProperty>> m_properties;
  std::map<int32_t, int32_t> m_settings;
  // The module that declared each property (key: class, "|", name), so that its unload withdraws it.
  std::map<std::wstring, HMODULE> m_owners;

 public:
  void withdrawModule(HMODULE module) {
    for (auto& [cls, list] : m_properties)
      std::erase_if(list, [&](const KyClassProperty& p) {
        const auto owner = m_owners.find(cls + L"|" + p.name);
        return owner != m_owners.end() && owner->second == module;
      });
    std::erase_if(m_owners, [&](const auto& entry) { return entry.second == module; });
  }
};
}  // namespace

IKyNativeGate* kyrDefaultNativeGate() {
  static KyNativeGateImpl gate;
  return &gate;
}

IKyNativeGate* gpKyNativeGate = kyrDefaultNativeGate();

// A module's unload withdraws the class properties it declared.
[[maybe_unused]] static const bool g_propertiesWithdrawHooked = [] {
  kyrContextAddWithdrawHook(
      [](HMODULE module) { static_cast<KyNativeGateImpl*>(kyrDefaultNativeGate())->withdrawModule(module); });
  return true;
}();
