// The module's entry points, called by the core loader, and its exports.
#include "kyrrt/kyrdebug.h"
#include "kyrcore/KyrExport.h"
#include "module/arxmain.h"
#include "params/ConvertParams.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

namespace {
// Mapping the module makes the plan manager; unmapping destroys it.
struct ProcessAttach {
  ProcessAttach() { QDParamsAttach(); }
  ~ProcessAttach() { QDParamsDetach(); }
} g_processAttach;
}  // namespace

KYR_EXPORT HRESULT KYRInit() {
  kyrDebugReportA("QDParams loaded", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  return QDParamsInit();
}
KYR_EXPORT HRESULT KYRUnInit() { return QDParamsUnInit(); }

KYR_EXPORT bool convertQDParams(const void* data, uint32_t length, QDPlanParams* params) {
  return params && ConvertLegacyParams(data, length, *params);
}
