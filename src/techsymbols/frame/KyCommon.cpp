// The services every symbol family of the module shares.
#include "frame/KyCommon.h"

#include <cwchar>

#include "frame/TsModule.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/CxToolBar.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyTextConverter.h"
#include "kyui/kyui.h"

bool CheckLayerLocked(const wchar_t* layer) {
  IKyDocument* working = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  if (!working) return true;
  if (working->isOwnSpace()) return working->IsLayerLocked(layer);
  IKyDocument* answering = working->getCurrentSpace();
  return (answering ? answering : working)->IsLayerLocked(layer);
}

int OpenParamGroupDialog(CWnd* owner, const wchar_t* groupKey) { return KyOpenParamDialog(owner, groupKey); }

void FillComboFromString(CComboBox* combo, UINT stringId, bool reset) {
  if (!combo) return;
  if (reset) combo->ResetContent();
  const std::wstring text = LoadModuleString(stringId).str();
  size_t from = 0;
  while (from <= text.size()) {
    const size_t to = text.find(L';', from);
    const std::wstring piece = text.substr(from, to == std::wstring::npos ? std::wstring::npos : to - from);
    if (!piece.empty() || to != std::wstring::npos) combo->AddString(piece.c_str());
    if (to == std::wstring::npos) break;
    from = to + 1;
  }
}

bool CreateDialogToolBar(CxToolBar& bar, CDialog* dialog, UINT placeholderId, int count, const int* images,
                         const UINT* commands, const BYTE* styles, CImageList*) {
  if (!dialog || !dialog->GetDlgItem(placeholderId)) return false;
  if (!bar.Create(dialog, placeholderId, 0x0800, FALSE)) return false;
  for (int i = 0; i < count; ++i) {
    const bool separator = commands[i] == 0 || (styles && (styles[i] & 1));
    if (separator) bar.AddSeparator();
    else bar.AddButton(commands[i], UINT(images ? images[i] : 0));
  }
  bar.UpdatePosition(0);
  return true;
}

KyrStringW FormatRealG(double value) {
  KyrStringW text;
  text.Format(L"%g", value);
  return text;
}

double TextToReal(const wchar_t* text) {
  KYR_ASSERT(text);
  const wchar_t* s = text ? text : L"";
  wchar_t* end = nullptr;
  const double v = std::wcstod(s, &end);
  if (end == s || *end) KYR_TRACE_W(E_INVALIDARG, L"(KyrStringW(st).isaDouble())");
  return end == s ? 0.0 : v;
}

int32_t TextToLong(const wchar_t* text) {
  KYR_ASSERT(text);
  const wchar_t* s = text ? text : L"";
  wchar_t* end = nullptr;
  const long v = std::wcstol(s, &end, 10);
  if (end == s || *end) KYR_TRACE_W(E_INVALIDARG, L"(KyrStringW(st).isaLong())");
  return end == s ? 0 : int32_t(v);
}

namespace {
// The platform's text object, made on first use and kept while the module is loaded; a failed
// attempt is tried again on the next use.
MObjPtr<IKyObject> g_textObject;
IKyTextConverter* g_textBuilder = nullptr;

IKyTextConverter* textBuilder() {
  if (g_textBuilder) return g_textBuilder;
  if (!gpKyObjManager) return nullptr;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(CLSID_KyTextConverter, 0), false);
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyTextConverter, &part)) || !part) return nullptr;
  object->Release();  // the part counts on the object, which g_textObject holds
  g_textObject = object;
  g_textBuilder = static_cast<IKyTextConverter*>(part);
  return g_textBuilder;
}

bool given(const wchar_t* text) { return text && *text; }
}  // namespace

KyrStringW& ComposeText(KyrStringW& out, const wchar_t* main, const wchar_t* second, const wchar_t* third,
                        const wchar_t* remark) {
  IKyTextConverter* builder = textBuilder();
  if (!builder) return out = main ? main : L"";
  builder->SetText(main ? main : L"");
  if (given(second)) builder->AddText((std::wstring(L"\r\n") + second).c_str());
  if (given(remark)) builder->AddText((std::wstring(L" (") + remark + L")").c_str());
  if (given(third)) builder->AddText((std::wstring(L"\r\n") + third).c_str());
  return out = builder->GetComposedText();
}

KyrStringW& ComposeLines(KyrStringW& out, const wchar_t* main, const KyrArray<KyrStringW>& lines) {
  IKyTextConverter* builder = textBuilder();
  if (!builder) return out = main ? main : L"";
  builder->SetText(main ? main : L"");
  for (int32_t i = 0; i < lines.GetSize(); ++i) builder->AddText((std::wstring(L"\r\n") + lines[i].c_str()).c_str());
  return out = builder->GetComposedText();
}

void ReleaseTextBuilder() {
  g_textBuilder = nullptr;
  g_textObject.Release();
}
