// The dialog base of the symbols whose dialogs pick in the drawing while they are open. A command
// handler suspends the modal run (the owner becomes usable again), hides the dialog, lets the user
// pick, shows the dialog and resumes; the loop that dispatched the handler ends when it returns and
// DoModal enters one fresh loop on the same window, with the dialog, its controls and data alive.
//
// Protocol of a picking handler: SuspendModal(); ShowWindow(SW_HIDE); the pick; ShowWindow(SW_SHOW);
// ResumeModal(); update the controls; return.
#pragma once

#include "kyui/kyui.h"
#include "kytyp/IKyUndoRecord.h"

class CKyrDialog : public CDialog {
 public:
  // A started undo record of the objects manager, held by holder; null when none can be had.
  static IKyUndoRecord* startUndoRecord(MObjPtr<IKyObject>& holder);
  // Loop flags: DS_NOIDLEMSG in the dialog's style adds kNoIdleMessages.
  static constexpr int kNoIdleMessages = 1;
  static constexpr int kShowWhenIdle = 4;
  static constexpr UINT kKickIdle = 0x036A;
  static constexpr DWORD kDsNoIdleMessages = 0x100;  // the dialog style DS_NOIDLEMSG

  CKyrDialog(UINT templateId, CWnd* parent);

  // The code given to EndDialog by the last loop, or -1 when the template is missing, the window
  // cannot be made or an exception ended the run.
  INT_PTR DoModal() override;
  BOOL PreTranslateMessage(MSG* msg) override { return CDialog::PreTranslateMessage(msg); }

  // From a command handler while DoModal runs: ends the current loop with 1 and gives the owner back.
  void SuspendModal();
  // Before the handler returns: takes the owner again and makes the dialog the one that answers.
  void ResumeModal();

  bool IsSuspended() const { return m_bSuspended; }
  // The modal loops this run entered so far (one, plus one per suspension).
  int GetLoopCount() const { return m_nLoops; }

 protected:
  HWND m_hWndOwner = nullptr;
  BOOL m_bOwnerDisabled = FALSE;
  bool m_bSuspended = false;
  bool m_bRestart = false;

 private:
  // One pass of the loop of DoModal while the dialog is suspended: the idle notices, then (since
  // nothing else can resume it here) the error is traced and the dialog resumed, so the run never
  // hangs.
  void idleWhileSuspended(int loopFlags);
  int m_nLoops = 0;
};
