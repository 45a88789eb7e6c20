// The platform's dialog base.
#include "kyrnctl/CxDialog.h"

LRESULT CxDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HELP && OnHelpCall()) return TRUE;
  if (message == kyWmExitSizeMove) {
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    OnExitSizeMoving();
    return result;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
