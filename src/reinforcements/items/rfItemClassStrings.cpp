#include "items/rfItemClassStrings.h"

#include "module/rfResources.h"
#include "kyui/kyui.h"

void RegisterItemClassStrings() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  kyUiRegisterStrings(kRFModule,
                      {{IDS_RF_IC_PART, KyUiText(L"Part", L"Деталь")},
                       {IDS_RF_IC_PARTS, KyUiText(L"Parts", L"Детали")},
                       {IDS_RF_IC_PART_ROD, KyUiText(L"Reinforcement part", L"Арматурная деталь")},
                       {IDS_RF_IC_METAL_ROLLING, KyUiText(L"Metal rolling", L"Прокат")},
                       {IDS_RF_IC_PRODUCT, KyUiText(L"Product", L"Арматурное изделие")},
                       {IDS_RF_IC_PRODUCTS, KyUiText(L"Products", L"Изделия")},
                       {IDS_RF_IC_BLOCK, KyUiText(L"Block", L"Конструктивный блок")},
                       {IDS_RF_IC_BLOCKS, KyUiText(L"Construction blocks", L"Конструктивные блоки")},
                       {IDS_RF_IC_ELEMENT, KyUiText(L"Element", L"Конструктивный элемент")},
                       {IDS_RF_IC_ELEMENTS, KyUiText(L"Construction elements", L"Конструктивные элементы")},
                       {IDS_RF_IC_VARIANT, KyUiText(L"Variant", L"Вариант")},
                       {IDS_RF_IC_VARIANTS, KyUiText(L"Variants", L"Варианты")},
                       {IDS_RF_IC_CONSTRUCTION, KyUiText(L"Construction", L"ЖБИ")},
                       {IDS_RF_IC_CONSTRUCTIONS, KyUiText(L"Constructions", L"ЖБИ")},
                       {IDS_RF_IC_GRID, KyUiText(L"Grid", L"Сетка")},
                       {IDS_RF_IC_GRIDS, KyUiText(L"Grids", L"Сетки")},
                       {IDS_RF_IC_MATERIAL, KyUiText(L"Material", L"Материал")},
                       {IDS_RF_IC_MATERIALS, KyUiText(L"Materials", L"Материалы")}});
}

KyrStringW RFItemClassString(UINT id) {
  RegisterItemClassStrings();
  return RFLoadString(id);
}
