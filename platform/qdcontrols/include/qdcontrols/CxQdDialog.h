// The base of the floor-plan dialogs: a dialog that tells the platform context while it is shown and
// keeps named values (tab positions, splitter positions) in the settings between runs.
#pragma once

#include <string>

#include "kyui/kyui.h"

class CxQdDialog : public CDialog {
 public:
  CxQdDialog() = default;
  explicit CxQdDialog(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

  INT_PTR DoModal() override;

  // The settings section the dialog's named values live in; empty keeps no values.
  void SetDialogName(const wchar_t* name) { m_dialogName = name ? name : L""; }
  const std::wstring& GetDialogName() const { return m_dialogName; }
  // The stored value, or fallback when the dialog has no name or the value was never stored.
  int GetDialogValue(const wchar_t* name, int fallback) const;
  // Stores the value; E_FAIL when the dialog has no name or the settings cannot be written.
  HRESULT SetDialogValue(const wchar_t* name, int value);

  // Picks a distance while the dialog waits; headless there is nothing to pick.
  virtual bool GetDistance(double& /*distance*/) { return false; }

 private:
  std::wstring m_dialogName;
};
