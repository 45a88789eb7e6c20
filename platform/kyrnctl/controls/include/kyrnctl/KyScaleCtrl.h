// The platform's scale control (window class "KYR_SCALE"): one scale value. The owner sets it with
// WM_USER + 20 (wParam points to the value) and reads it with WM_USER + 21 (into the value wParam
// points to); a scale the user chooses goes to the parent as WM_USER + 20 with a pointer to it.
// Headless, the script chooses a scale: @set ID SCALE (a positive number, or "1:N" for N).
#pragma once

#include "kyui/kyui.h"

inline constexpr wchar_t kyScaleClass[] = L"KYR_SCALE";
inline constexpr UINT kyScaleSet = WM_USER + 20;
inline constexpr UINT kyScaleGet = WM_USER + 21;

class KyScaleCtrl : public CWnd {
 public:
  // Makes the class known to dialog templates (once per process).
  static void RegisterClass();

  double GetScale() const { return m_scale; }
  // The user's choice: a value no scale can be (not positive or not finite) is refused with false.
  bool Choose(double scale);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  double m_scale = 1.0;
};

// Whether the drawing's scales follow the construction-documentation convention, in which a symbol
// shows no measurement scale of its own. The stand-in's drawings keep their own scales: false.
bool KyVESKLikeScale(void* document, DWORD standard);
