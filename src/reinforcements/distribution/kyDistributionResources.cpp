#include "kyDistributionResources.h"

#include "kyui/kyui.h"

void RegisterDistributionResources() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  kyUiRegisterStrings(kRFModule, {{IDS_RF_INDENT_BEGIN, KyUiText(L"Begin indent", L"Отступ в начале")},
                                  {IDS_RF_INDENT_END, KyUiText(L"End indent", L"Отступ в конце")},
                                  {IDS_RF_INDENT_LEFT, KyUiText(L"Left indent", L"Отступ слева")},
                                  {IDS_RF_INDENT_RIGHT, KyUiText(L"Right indent", L"Отступ справа")},
                                  {IDS_RF_INDENT_TOP, KyUiText(L"Top indent", L"Отступ сверху")},
                                  {IDS_RF_INDENT_BOTTOM, KyUiText(L"Bottom indent", L"Отступ снизу")},
                                  {IDS_RF_MODEL_VIEW, KyUiText(L"Specify model view", L"Указать модельный вид")}});
}
