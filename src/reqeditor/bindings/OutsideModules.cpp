// The outside modules and the module's own exports, reached by name through the module registry.
#include "bindings/OutsideModules.h"

#include "bindings/DocSpecification.h"
#include "bindings/PositionIds.h"
#include "bindings/TTManager.h"
#include "editor/ReqStrings.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui.h"

namespace {
IKyDocSpecification* g_spec = nullptr;
bool g_specBound = false;

}  // namespace

int defaultIntParam(int32_t id) {
  if (!gpKyDefParamManager || !gpKyDefParamManager->findParam(id)) return 0;
  KYRVariant v;
  if (FAILED(gpKyDefParamManager->getValue(KyParamRef(id), KYR_STD_CUSTOM, v))) return 0;
  return v.GetAsInt();
}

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

int MakeViewLinkText(TTLink& link) {
  IKyrTTManager* m = KyrTTManagerAccess();
  if (!m) return 0;
  const bool ok = m->GetInfo(link.id, link.text);
  m->Release();
  return ok ? 1 : 0;
}

int GetOldPositionLinksImpl(TTLinkArray& links) {
  int result = 0;
  if (IKyDocSpecification* spec = DocSpecificationAccess()) {
    for (void* record = spec->FirstRecord(); record; record = spec->NextRecord()) {
      KYRVariant marks, position;
      if (FAILED(spec->GetRecordProperty(record, kSpecPropOldMarks, marks)) ||
          marks.GetType() != KYRVariant::kIntArray)
        continue;
      if (FAILED(spec->GetRecordProperty(record, kSpecPropPosition, position))) continue;
      for (int32_t m : marks.GetIntArray()) {
        const int32_t i = m - 1;
        if (i < 0 || i > 300) continue;
        while (links.GetSize() <= i) links.Add(TTLink{});
        TTLink link{MakeIntId(position.GetAsInt()), L""};
        if (MakePositionLinkText(link)) {
          links[i] = link;
          result = 1;
        }
      }
    }
  }
  IKyrTTManager* m = KyrTTManagerAccess();
  if (!m) return result;
  if (gpKyObjManager) {
    SelectOptions options;
    options.m_mode = 24;
    options.m_classes.Add(KYR_GUID("00000004-0004-AAAA-AAAA-050B00000000"));
    options.m_classes.Add(KYR_GUID("00000005-0004-AAAA-AAAA-050B00000000"));
    options.m_classes.Add(KYR_GUID("00000019-0004-AAAA-AAAA-050B00000000"));
    kyrWorkIDArray ids;
    gpKyObjManager->getObjectsByFilter(ids, options);
    for (const kyrWorkID& id : ids) m->ClearMark(id);
  }
  m->Release();
  return result;
}

TTLink PickPositionLink() {
  TTLink link;
  auto pick =
      reinterpret_cast<SelectPositionRecordFromDlgFn>(BindModuleExport(L"SpecListDlg.dll", "SelectPositionRecordFromDlg"));
  if (!pick) {
    AfxMessageBox(L"SpecListDlg.dll can't be loaded.", MB_OK);
    return link;
  }
  if (IKyDocSpecification* spec = DocSpecificationAccess()) {
    int first = -1, second = -1;
    if (pick(spec, &first, &second)) {
      if (second != -1) link.id = MakeIntId(second);
      else if (first != -1) link.id = MakeIntId(first);
    }
  }
  if (!link.id.IsNull() && !MakePositionLinkText(link)) link.id.SetNull();
  return link;
}

TTLink PickViewLink() {
  TTLink link;
  IKyrTTManager* m = KyrTTManagerAccess();
  if (!m) return link;
  m->PickInfoObject(link.id);
  m->Release();
  if (!link.id.IsNull() && !MakeViewLinkText(link)) link.id.SetNull();
  return link;
}

namespace {
void copyCut(wchar_t* out, int size, const KyrStringW& text) {
  if (!out || size <= 0) return;
  std::wcsncpy(out, text.c_str(), size_t(size - 1));
  out[size - 1] = L'\0';
}
}  // namespace

int PickMaterial(wchar_t* main, wchar_t* upper, wchar_t* lower, int size, CWnd* window) {
  auto pick = reinterpret_cast<SelectMaterialDlgFn>(BindModuleExport(L"KyrnCtl.dll", "SelectMaterialDlg"));
  if (!pick) {
    AfxMessageBox(L"Techsymbols.dll can't be loaded.", MB_OK);
    return 0;
  }
  KyrStringW a, b, c;
  if (pick(a, b, c, window) != 0) return 0;
  copyCut(main, size, a);
  copyCut(upper, size, b);
  copyCut(lower, size, c);
  return 1;
}

IKyObject* LoadSpecFormat(int value, IKyObject* current) {
  auto fn = reinterpret_cast<GetMainFormatFn>(BindModuleExport(L"SpecListDlg.dll", "GetMainFormat"));
  IKyObject* format = fn ? fn(value, current) : nullptr;
  if (!format) return nullptr;
  void* sheet = nullptr;
  if (FAILED(format->QueryInterface(IID_IKySheetFormat, &sheet)) || !sheet) {
    format->Release();
    return nullptr;
  }
  format->Release();
  return static_cast<IKyObject*>(sheet);
}
