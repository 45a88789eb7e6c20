// The module's dialog tool bars and their tool tips.
#include "dialogs/GridToolBars.h"

#include <cwchar>

#include "kytyp/IKyContext.h"
#include "lines/GridStrings.h"

int DialogToolBar(CWnd* dialog, CxToolBar& bar, UINT barId, UINT placeholderId) {
  if (!dialog || !bar.Create(dialog, placeholderId, 0x800, FALSE)) return 0;
  (void)barId;
  bar.AddLeftBottomButons(kGridCmdOptions, kGridCmdGost, kGridCmdHelp);
  bar.UpdatePosition(0);
  return 1;
}

int SingleButtonToolBar(CWnd* dialog, CxToolBar& bar, UINT barId, UINT placeholderId, UINT command, UINT image) {
  if (!dialog || !bar.Create(dialog, placeholderId, 0x800, FALSE)) return 0;
  (void)barId;
  bar.AddButton(command, image);
  bar.UpdatePosition(0);
  return 1;
}

int ToolTipText(UINT, NMHDR* notification, LRESULT*) {
  if (!notification || notification->code != TTN_NEEDTEXTW) return 0;
  auto* tip = reinterpret_cast<TOOLTIPTEXTW*>(notification);
  UINT id = UINT(notification->idFrom);
  if (tip->uFlags & TTF_IDISHWND) id = UINT(::GetDlgCtrlID(reinterpret_cast<HWND>(notification->idFrom)));
  const KyrStringW text = GridString(id);
  if (text.IsEmpty()) return 0;
  wcsncpy(tip->szText, text.c_str(), 79);
  tip->szText[79] = 0;
  return 1;
}

void LayoutBottomRow(CWnd* dialog, bool compact, UINT toolBarId, UINT okId, UINT cancelId) {
  if (!dialog) return;
  const int w = kyUiDluToPixelsX(compact ? 35 : 48), h = kyUiDluToPixelsY(15);
  const int gx = kyUiDluToPixelsX(compact ? 2 : 4), gy = kyUiDluToPixelsY(compact ? 2 : 4);
  CRect client;
  dialog->GetClientRect(&client);
  const int top = client.bottom - gy - h;
  if (CWnd* cancel = dialog->GetDlgItem(cancelId)) cancel->MoveWindow(client.right - gx - w, top, w, h);
  if (CWnd* ok = dialog->GetDlgItem(okId)) ok->MoveWindow(client.right - 2 * gx - 2 * w, top, w, h);
  if (CWnd* bar = dialog->GetDlgItem(toolBarId)) {
    CRect r;
    bar->GetWindowRect(&r);
    bar->MoveWindow(client.left + gx, client.bottom - gy - r.Height(), r.Width(), r.Height());
  }
}

void GridDialogOpened(CWnd* dialog) {
  if (!gpKyContext || !dialog) return;
  dialog->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(gpKyContext->getSmallIcon()));
  gpKyContext->DialogOpened(nullptr);
}

void GridDialogClosed() {
  if (gpKyContext) gpKyContext->DialogClosed();
}
