// COMPILE: checks a shape-font source as the compiler of shape files does and reports each error with
// its line. A module hands the file's path over as the command's one argument; at the prompt the user
// types it.
#include <fstream>
#include <iterator>
#include <string>

#include "drawing/HostCommand.h"
#include "drawing/ShapeCompile.h"

namespace {
bool readSource(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
}  // namespace

HRESULT compileCommand(IEntityMonitor& m) {
  std::wstring path = gpKyContext ? std::wstring(gpKyContext->takeCommandArgument().c_str()) : std::wstring();
  if (path.empty()) {
    KyPickResult r;
    if (m.GetInput(L"Enter name of file to compile", 0, r) != KYR_S_KEYWORD) return hostRefuse(L"a file name is expected");
    int id = -1;
    m.GetCommand(id, &path);
  }
  std::string bytes;
  if (path.empty() || !readSource(kyrWideToUtf8(path.c_str()), &bytes)) {
    if (gpKyContext) gpKyContext->ShowMessage((L"compile: cannot read " + path).c_str(), kyMsgError);
    return hostRefuse(L"the file cannot be read");
  }
  const ShapeSourceCheck check = checkShapeSource(bytes);
  if (!gpKyContext) return S_OK;
  for (const ShapeSourceError& e : check.errors)
    gpKyContext->ShowMessage((path + L"(" + std::to_wstring(e.line) + L"): " + kyrUtf8ToWide(e.text)).c_str(), kyMsgError);
  const std::wstring summary = L"compile: " + path + L": " + std::to_wstring(check.shapes) + (check.shapes == 1 ? L" shape, " : L" shapes, ") +
                               (check.errors.empty() ? L"no errors" : std::to_wstring(check.errors.size()) + L" errors");
  gpKyContext->ShowMessage(summary.c_str(), kyMsgPlain);
  return S_OK;
}
