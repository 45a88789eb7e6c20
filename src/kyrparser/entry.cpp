// The module's entry points, called by the core loader, and the exports other modules bind by name.
#include "CMNTAnalyzer.h"
#include "StdFunctionRegistry.h"
#include "entry/ModuleEntry.h"
#include "kyrrt/kyrdebug.h"
#include "kyrcore/KyrExport.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

KYR_EXPORT HRESULT KYRInit() {
  kyrDebugReportA("KYRParser loaded", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  KyrParserInit();
  return S_OK;
}
KYR_EXPORT HRESULT KYRReInit() {
  KyrParserReInit();
  return S_OK;
}
KYR_EXPORT HRESULT KYRUnInit() {
  KyrParserUnInit();
  return S_OK;
}

// A new part interpreter with one reference for the caller; the result is always true, the out
// pointer stays null when no interpreter could be made.
KYR_EXPORT bool CreateIParser(IParser** out) {
  if (!out) return true;
  *out = nullptr;
  try {
    *out = new CMNTAnalyzer();
  } catch (...) {
    *out = nullptr;
  }
  return true;
}

KYR_EXPORT bool RegisterStdFunction(const wchar_t* exportName, const wchar_t* scriptName, const wchar_t* moduleName) {
  return StdFunctionRegistry::Instance().RegisterStdFunction(exportName, scriptName, moduleName);
}

KYR_EXPORT void ResetCache() { gCacheManager.ResetCache(); }
