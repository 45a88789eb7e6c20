// The platform's one-line text input: a small modal window with a prompt, an edit preset with the
// text, OK and Cancel. Headless, the script answers it ("@set 101 text", "@press OK").
#pragma once

#include <string>

#include "kyui/kyui.h"

struct KyUiWindow;

class CxInputTextWnd {
 public:
  static constexpr UINT kTemplate = 14120;
  static constexpr int kPromptId = 100;
  static constexpr int kEditId = 101;
  static constexpr int kSecondId = 102;

  // 0 when confirmed (text holds what was entered), a negative value when cancelled (text as it
  // was). second, when given, is shown under the prompt.
  int getText(std::wstring& text, const wchar_t* prompt, const wchar_t* second = nullptr, KyUiWindow* owner = nullptr);
};
