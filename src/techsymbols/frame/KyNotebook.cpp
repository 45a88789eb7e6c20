// The notebook of stock texts, bound by name.
#include "frame/KyNotebook.h"

#include <string>

#include "kyrrt/KyrModules.h"
#include "kyui/kyui.h"

int RunNotebookDialog(CWnd* parent, const wchar_t* file, int flags, NotebookRequest* request, HMODULE) {
  // The caller's resources are current again afterwards, whatever the notebook made current.
  const std::string resources = kyUiResourceModule() ? kyUiResourceModule() : "";
  HMODULE reqeditor = kyrFindLoadedModule(L"Reqeditor.dll");
  if (!reqeditor) reqeditor = kyrLoadModule(L"Reqeditor.dll");
  auto run = reqeditor ? reinterpret_cast<KyRunNotebookFn>(kyrGetExport(reqeditor, "RunNotebook")) : nullptr;
  int result = -1;
  if (run)
    result = run(parent, file, flags, request);
  else
    ::MessageBoxW(nullptr, L"Reqeditor.dll can't be loaded.", L"Techsymbols.dll", MB_OK);
  kyUiSetResourceModule(resources.c_str());
  return result;
}

namespace {
HRESULT pick(KyrStringW& text, HWND owner) {
  NotebookRequest request;
  RunNotebookDialog(CWnd::FromHandle(owner), nullptr, 0x28, &request, nullptr);
  if (request.text.IsEmpty()) return E_FAIL;
  text = request.text;
  return S_OK;
}
}  // namespace

HRESULT PickNotebookText(KyrStringW& out, HWND owner) {
  KyrStringW text;
  if (FAILED(pick(text, owner))) return E_FAIL;
  out = text;
  return S_OK;
}

HRESULT PickNotebookLines(KyrArray<KyrStringW>& lines, HWND owner) {
  KyrStringW text;
  if (FAILED(pick(text, owner))) return E_FAIL;
  lines.RemoveAll();
  const std::wstring all = text.str();
  size_t from = 0;
  for (;;) {
    const size_t feed = all.find(L'\n', from);
    lines.Add(KyrStringW(all.substr(from, feed == std::wstring::npos ? std::wstring::npos : feed - from)));
    if (feed == std::wstring::npos) break;
    from = feed + 1;
  }
  while (lines.GetSize() && lines[lines.GetSize() - 1].IsEmpty()) lines.RemoveAt(lines.GetSize() - 1);
  return S_OK;
}
