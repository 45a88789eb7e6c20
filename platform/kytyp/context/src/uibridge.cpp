// The context's calls into the headless user interface: message boxes and the language.
#include <string>

#include "kyui_driver.h"
#include "kyui_resources.h"

int kyrUiAnswerMessageBox(const std::wstring& text, const std::wstring& caption, UINT style) {
  return KyUiDriver::instance().answerMessageBox(text, caption, style);
}

void kyrUiSetLanguage(bool russian) { kyUiSetLanguage(russian ? kyUiRussian : kyUiEnglish); }
