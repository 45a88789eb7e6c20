// The outside modules and the module's own exports, reached by name through the module registry.
#include "bindings/OutsideModules.h"

#include "bindings/DocSpecification.h"
#include "bindings/PositionIds.h"
#include "editor/ReqStrings.h"
#include "kyrnctl/IKyDefParamManager.h"

namespace {
IKyDocSpecification* g_spec = nullptr;
bool g_specBound = false;

// A parameter the module may not have registered reads as 0.
int defaultIntParam(int32_t id) {
  if (!gpKyDefParamManager || !gpKyDefParamManager->findParam(id)) return 0;
  KYRVariant v;
  if (FAILED(gpKyDefParamManager->getValue(KyParamRef(id), KYR_STD_CUSTOM, v))) return 0;
  return v.GetAsInt();
}
}  // namespace

void* BindModuleExport(const wchar_t* module, const char* exportName) {
  HMODULE h = kyrFindLoadedModule(module);
  // Loaded from the installation's module folder by the registry; the current directory is never
  // searched nor changed.
  if (!h) h = kyrLoadModule(module);
  return h ? kyrGetExport(h, exportName) : nullptr;
}

KyrStringW ConvertTextByName(const wchar_t* text, TTLinkArray& links) {
  auto fn = reinterpret_cast<ConvertAcadToRtfFn>(BindModuleExport(L"Reqeditor.dll", "ConvertAcadToRtf"));
  return fn ? fn(text, &links) : KyrStringW();
}

IKyDocSpecification* DocSpecificationAccess() {
  if (!g_specBound) {
    g_specBound = true;
    auto fn = reinterpret_cast<KyrGetDocSpecificationFn>(BindModuleExport(L"SpecListDlg.dll", "KYR_GetDocSpecification"));
    g_spec = fn ? fn(nullptr) : nullptr;
  }
  return g_spec;
}

void ReleaseDocSpecification() {
  if (g_spec) g_spec->Release();
  g_spec = nullptr;
  g_specBound = false;
}

KyrStringW PositionText(int number) {
  IKyDocSpecification* spec = DocSpecificationAccess();
  void* record = spec ? spec->RecordByNumber(number) : nullptr;
  if (!record) return KyrStringW();
  std::wstring text;
  KYRVariant position;
  if (SUCCEEDED(spec->GetRecordProperty(record, kSpecPropPosition, position))) {
    text = ReqString(32866);
    if (position.GetAsInt() > 0) text += std::to_wstring(position.GetAsInt());
  }
  KYRVariant zone;
  if (defaultIntParam(TTP_ShowZone) && SUCCEEDED(spec->GetRecordProperty(record, kSpecPropZone, zone))) {
    const KyrStringW z = zone.GetAsString();
    if (!z.IsEmpty()) text += ReqString(32868) + z.str() + L")";
  }
  return KyrStringW(text);
}

int MakePositionLinkText(TTLink& link) {
  const int32_t n = IntFromId(link.id);
  IKyDocSpecification* spec = DocSpecificationAccess();
  if (n == -1 || !spec || !spec->RecordByNumber(n)) return 0;
  link.text = PositionText(n);
  return 1;
}

int MakeViewLinkText(TTLink& /*link*/) { return 0; }
