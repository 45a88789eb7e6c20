// The platform's dialog base: a CDialog that hears of help requests and of the end of a move or a
// resize through virtual handlers a derived dialog overrides.
#pragma once

#include "kyui/kyui.h"

// The window message that ends a move or a resize of a window by the user.
inline constexpr UINT kyWmExitSizeMove = 0x0232;

class CxDialog : public CDialog {
 public:
  CxDialog() = default;
  explicit CxDialog(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

  // Help asked for (F1, the help button): TRUE when handled. The base does nothing.
  virtual BOOL OnHelpCall() { return FALSE; }
  // A move or a resize of the window ended: TRUE when handled. The base does nothing.
  virtual BOOL OnExitSizeMoving() { return FALSE; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
