// The texts of the bound forms: type captions, parameter captions and group names.
#include "KyBoundForm.h"
#include "kyui/kyui.h"
#include "module/VeskSymbols.h"

void RegisterBoundFormStrings() {
  kyUiRegisterStrings(
      kVeskSymbolsModule,
      {
          {15312, KyUiText(L"Hatch line", L"Линия штриховки", L"Línea de rayado")},
          {15313, KyUiText(L"Heat insulation", L"Теплоизоляция", L"Aislamiento térmico")},
          {15322, KyUiText(L"Waterproofing", L"Гидроизоляция", L"Impermeabilización")},
          {15324, KyUiText(L"Boundary hatch", L"Граничная штриховка", L"Rayado de contorno")},
          {15320, KyUiText(L"Ground boundary", L"Граница грунта", L"Límite de terreno")},
          {15395, KyUiText(L"Bound forms", L"Граничные формы", L"Formas de contorno")},
          {15397, KyUiText(L"Bound forms\\Dashband", L"Граничные формы\\Штрихи", L"Formas de contorno\\Trazos")},
          {15398, KyUiText(L"Bound forms\\Heat isolation", L"Граничные формы\\Теплоизоляция", L"Formas de contorno\\Aislamiento térmico")},
          {15399, KyUiText(L"Bound forms\\Water isolation", L"Граничные формы\\Гидроизоляция", L"Formas de contorno\\Impermeabilización")},
          {15400, KyUiText(L"Bound forms\\Bound hatch", L"Граничные формы\\Штриховка", L"Formas de contorno\\Rayado")},
          {15401, KyUiText(L"Bound forms\\Ground border", L"Граничные формы\\Граница грунта", L"Formas de contorno\\Límite de terreno")},
          {15402, KyUiText(L"Layer", L"Слой", L"Capa")},
          {15403, KyUiText(L"Colour", L"Цвет", L"Color")},
          {15404, KyUiText(L"Line width", L"Толщина линии", L"Grosor de línea")},
          {15426, KyUiText(L"Fillet radius", L"Радиус скругления", L"Radio de empalme")},
          {57769, KyUiText(L"a ")},
          {57770, KyUiText(L"b ")},
          {57771, KyUiText(L"c ")},
      });
}
