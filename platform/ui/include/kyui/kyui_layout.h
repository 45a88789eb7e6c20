// The dialog layout service: binds dialogs to their named layouts and tells them when a layout was applied.
// Headless, nothing is laid out: the calls are recorded for the tests and the script, and a registered
// dialog gets kyWmLayoutApplied once, as after its first layout.
#pragma once

#include <string>
#include <vector>

#include "kyui/kyui_wnd.h"

// Sent to a dialog after its controls were laid out.
inline constexpr UINT kyWmLayoutApplied = 20597;

// Layout variants the dialogs name.
#define KYUI_LAYOUT_SCRIPT1 L"Script1"
#define KYUI_LAYOUT_SCRIPT2 L"Script2"
#define KYUI_LAYOUT_SHORT L"Short"
// The drafting-standard variants of the symbol dialogs.
#define KYUI_LAYOUT_ESKD L"ESKD"
#define KYUI_LAYOUT_ISO L"ISO"

struct KyDialogLayoutCall {
  enum Kind { Register, ApplyVariant, MinimumSize } kind = Register;
  HWND window = nullptr;
  UINT templateNo = 0;
  std::wstring variant;
  // The further arguments as given: Register (resizeX, resizeY, flags, keepPlacement, extra);
  // ApplyVariant (mode); MinimumSize (direction).
  std::vector<long long> args;
};

class KyDialogLayout {
 public:
  // Binds the dialog to the layout of its template (a named variant of it when variant is given) and sends
  // kyWmLayoutApplied once. E_INVALIDARG for no window.
  HRESULT Register(HWND window, UINT templateNo, BOOL resizeX, BOOL resizeY, int flags, BOOL keepPlacement,
                   int extra, const wchar_t* variant = nullptr);
  HRESULT Register(CWnd* window, UINT templateNo, BOOL resizeX, BOOL resizeY, int flags, BOOL keepPlacement,
                   int extra, const wchar_t* variant = nullptr) {
    return Register(window ? window->GetSafeHwnd() : nullptr, templateNo, resizeX, resizeY, flags, keepPlacement,
                    extra, variant);
  }
  // mode 1 applies the variant (and sends kyWmLayoutApplied), 0 only stores it as the dialog's current one.
  // E_INVALIDARG for no window or no name.
  HRESULT ApplyVariant(HWND window, const wchar_t* name, int mode = 1);
  // The smallest size of a page under a variant: headless, the template's own size in pixels ({0, 0} for
  // an unknown template).
  SIZE MinimumSize(HWND page, UINT templateNo, const wchar_t* variant, int direction);
  // The variant last stored or applied for the window; empty when none.
  std::wstring currentVariant(HWND window) const;

  const std::vector<KyDialogLayoutCall>& calls() const { return m_calls; }
  void clear() { m_calls.clear(); }

 private:
  std::vector<KyDialogLayoutCall> m_calls;
};

// The one service of the process.
KyDialogLayout& kyrDialogLayout();
