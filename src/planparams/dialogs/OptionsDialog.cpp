// The options dialog's entry. Its pages are a later part of the module; until they are there the
// dialog is not shown and the command stores nothing.
#include "dialogs/DialogServices.h"
#include "kyrcore/kyrtrace.h"
#include "qdparams/QDParamsRecords.h"

INT_PTR RunOptionsDialog(QDGeneralParams& /*general*/, QDPlanParams& /*plan*/, CWnd* /*parent*/) {
  KYR_TRACE_W(E_NOTIMPL, L"the options dialog has no pages yet");
  return IDCANCEL;
}
