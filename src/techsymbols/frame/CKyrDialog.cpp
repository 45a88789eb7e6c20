// The suspendable dialog base.
#include "frame/CKyrDialog.h"

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui_driver.h"

CKyrDialog::CKyrDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

INT_PTR CKyrDialog::DoModal() {
  if (m_hWnd && ::IsWindow(m_hWnd)) return -1;
  // No template: nothing is made and no window changes.
  if (!kyUiFindDialog(m_nIDHelp)) return -1;
  m_nLoops = 0;
  m_bSuspended = m_bRestart = false;
  m_hWndOwner = m_pParentWnd && ::IsWindow(m_pParentWnd->m_hWnd) ? m_pParentWnd->m_hWnd : nullptr;
  m_bOwnerDisabled = FALSE;
  if (m_hWndOwner && ::IsWindowEnabled(m_hWndOwner)) {
    ::EnableWindow(m_hWndOwner, FALSE);
    m_bOwnerDisabled = TRUE;
  }
  m_modalRunning = TRUE;
  m_modalEnded = FALSE;
  m_modalResult = -1;
  INT_PTR result = -1;
  try {
    const BOOL created = KyUiCreateFromTemplate(m_pParentWnd, FALSE);
    if (created && ::IsWindow(m_hWnd)) ModifyStyle(0, WS_VISIBLE);
    if (created && !m_modalEnded && ::IsWindow(m_hWnd)) {
      const int loopFlags = kShowWhenIdle | ((GetStyle() & kDsNoIdleMessages) ? kNoIdleMessages : 0);
      do {
        if (m_bSuspended) {
          idleWhileSuspended(loopFlags);
          continue;
        }
        m_bRestart = false;
        m_modalEnded = FALSE;
        ++m_nLoops;
        KyUiDriver::instance().runModal(this);
      } while ((m_bSuspended || m_bRestart) && ::IsWindow(m_hWnd));
    }
    if (m_hWnd && ::IsWindow(m_hWnd))
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    result = created ? m_modalResult : -1;
  } catch (...) {
    result = -1;
  }
  if (m_bOwnerDisabled && m_hWndOwner && ::IsWindow(m_hWndOwner)) ::EnableWindow(m_hWndOwner, TRUE);
  if (m_hWndOwner && ::IsWindow(m_hWndOwner)) ::SetFocus(m_hWndOwner);
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
  m_modalRunning = FALSE;
  m_bSuspended = m_bRestart = false;
  KyUiDriver::instance().raise();
  return result;
}

void CKyrDialog::idleWhileSuspended(int loopFlags) {
  m_bRestart = true;
  if (!(loopFlags & kNoIdleMessages) && m_hWndOwner) ::SendMessage(m_hWndOwner, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(m_hWnd));
  ::SendMessage(m_hWnd, kKickIdle, 0, 1);
  KYR_TRACE_E(E_UNEXPECTED, L"CKyrDialog: a handler suspended the dialog and returned without resuming it");
  ResumeModal();
}

void CKyrDialog::SuspendModal() {
  m_bSuspended = true;
  m_bRestart = true;
  KyUiEndModal(1);
  if (m_bOwnerDisabled && m_hWndOwner) ::EnableWindow(m_hWndOwner, TRUE);
  if (m_hWndOwner) ::SetFocus(m_hWndOwner);
}

void CKyrDialog::ResumeModal() {
  if (m_hWndOwner && ::IsWindowEnabled(m_hWndOwner)) {
    ::EnableWindow(m_hWndOwner, FALSE);
    m_bOwnerDisabled = TRUE;
  }
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    ::EnableWindow(m_hWnd, TRUE);
    ::SetFocus(m_hWnd);
  }
  m_bSuspended = false;
}

IKyUndoRecord* CKyrDialog::startUndoRecord(MObjPtr<IKyObject>& holder) {
  if (!gpKyObjManager) return nullptr;
  holder = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyUndoRecord), false);
  void* part = nullptr;
  if (!holder || FAILED(holder->QueryInterface(IID_IKyUndoRecord, &part)) || !part) return nullptr;
  // The face shares the holder's reference.
  holder->Release();
  IKyUndoRecord* undo = static_cast<IKyUndoRecord*>(part);
  undo->begin();
  return undo;
}
