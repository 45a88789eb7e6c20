// Replacing a generated file only after the user agrees, through the platform's atomic write.
#include "generators/GeneratorFiles.h"

#include <sys/stat.h>

#include "frame/TsModule.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrFiles.h"
#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui.h"

HRESULT WriteGeneratedFile(const wchar_t* path, const std::string& bytes, UINT failureText) {
  RETERRIF(!path || !*path, E_INVALIDARG);
  const std::string target = kyrWideToUtf8(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && gpKyContext) {
    const std::wstring question = std::wstring(path) + L" already exists.\nDo you want to replace it?";
    if (gpKyContext->MessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION, nullptr) != IDYES) return S_FALSE;
  }
  std::string reason;
  const HRESULT hr = kyr::writeFileAtomically(target, bytes, &reason);
  if (SUCCEEDED(hr)) return S_OK;
  std::wstring message = failureText ? std::wstring(LoadModuleString(failureText).c_str()) + L": " : std::wstring();
  message += kyrUtf8ToWide(reason);
  if (gpKyContext) gpKyContext->ShowMessage(message.c_str(), kyMsgPlain);
  return hr;
}
