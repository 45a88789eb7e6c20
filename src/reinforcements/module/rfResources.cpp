// The module's string table.
#include "rfResources.h"

#include <string>

#include "kyui/kyui.h"

void RegisterRFResources() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  kyUiRegisterStrings(
      kRFModule,
      {{IDS_RF_ALL_STANDARDS, KyUiText(L"[All]", L"[Все]")},
       {IDS_RF_DISTRIBUTION, KyUiText(L"Reinforcement distribution", L"Раскладка арматуры")},
       {IDS_RF_BAR, KyUiText(L"Reinforcement bar", L"Арматурный стержень")},
       {IDS_RF_DOT, KyUiText(L"Reinforcement dot", L"Сечение арматуры")},
       {IDS_RF_CLAMP, KyUiText(L"Reinforcement clamp", L"Арматурный хомут")},
       {IDS_RF_INDICATOR, KyUiText(L"Reinforcement indicator", L"Индикатор армирования")},
       {IDS_RF_MARK_NONE, KyUiText(L"None", L"Нет")},
       {IDS_RF_MARK_POSITION, KyUiText(L"Position", L"Позиция")},
       {IDS_RF_MARK_DIAMETER_CLASS, KyUiText(L"Diameter Class", L"Диаметр Класс")},
       {IDS_RF_MARK_DIAMETER_CLASS_LENGTH, KyUiText(L"Diameter Class, Length", L"Диаметр Класс, Длина")},
       {IDS_RF_PROP_POSITION, KyUiText(L"Position", L"Позиция")},
       {IDS_RF_PROP_MARK_TYPE, KyUiText(L"Mark type", L"Тип марки")},
       {IDS_RF_PROP_TYPE, KyUiText(L"Type", L"Тип")},
       {IDS_RF_PROP_USE_IN_SPEC, KyUiText(L"Include in specification", L"Включать в спецификацию")},
       {IDS_RF_PROP_DESIGNATION, KyUiText(L"Designation", L"Обозначение")},
       {IDS_RF_PROP_MASS, KyUiText(L"Mass", L"Масса ед, кг")},
       {IDS_RF_PROP_STANDARD, KyUiText(L"Standard", L"Стандарт")},
       {IDS_RF_PROP_CLASS, KyUiText(L"Class", L"Класс")},
       {IDS_RF_PROP_DIAMETER, KyUiText(L"Diameter", L"Диаметр")},
       {IDS_RF_PROP_LENGTH, KyUiText(L"Length", L"Длина")},
       {IDS_RF_PROP_CALC_MODE, KyUiText(L"Calculation mode", L"Учитывать")},
       {IDS_RF_CAT_REQUISITES, KyUiText(L"Requisites", L"Реквизиты")},
       {IDS_RF_CAT_REINFORCEMENT, KyUiText(L"Reinforcement", L"Арматура")},
       {IDS_RF_CAT_PARAMETERS, KyUiText(L"Parameters", L"Параметры")},
       {IDS_RF_CAT_CALCULATEABLES, KyUiText(L"Calculateables", L"Расчётные параметры")},
       {IDS_RF_NOT_AVAILABLE, KyUiText(L"%s: not available yet", L"%s: пока недоступна")},
       {IDS_RF_SELECT_OBJECT, KyUiText(L"Select object", L"Выберите объект")},
       {IDS_RF_RODS_WRITTEN, KyUiText(L"%d rods written", L"Записано стержней: %d")},
       {IDS_RF_RODSAVE_UNREADABLE,
        KyUiText(L"rodsave: %s cannot be read (%s); it is left as it is and nothing is written",
                 L"rodsave: файл %s не читается (%s); он оставлен как есть, ничего не записано")},
       {IDS_RF_RODSAVE_FAILED, KyUiText(L"rodsave: %s could not be written (%s)", L"rodsave: не удалось записать %s (%s)")}});
}

KyrStringW RFLoadString(UINT id) {
  RegisterRFResources();
  KyUiResourceScope scope(kRFModule);
  std::wstring text;
  kyUiLoadString(id, &text);
  return KyrStringW(text);
}
