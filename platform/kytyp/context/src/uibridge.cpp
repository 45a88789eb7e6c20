// The context's calls into the headless user interface: message boxes and the language.
#include <string>

#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"

int kyrUiAnswerMessageBox(const std::wstring& text, const std::wstring& caption, UINT style) {
  return KyUiDriver::instance().answerMessageBox(text, caption, style);
}

// The context's codes: 2 Russian, 3 Spanish, else English.
void kyrUiSetLanguage(int language) {
  kyUiSetLanguage(language == 2 ? kyUiRussian : language == 3 ? kyUiSpanish : kyUiEnglish);
}
