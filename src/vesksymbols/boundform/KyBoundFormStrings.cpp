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
          {15368, KyUiText(L"Select boundary form", L"Выберите граничную форму", L"Seleccione la forma de contorno")},
          {15370, KyUiText(L"Enter dash height", L"Введите высоту штриха", L"Introduzca la altura de trazo")},
          {15371, KyUiText(L"Enter dash pitch", L"Введите шаг штрихов", L"Introduzca el paso de trazos")},
          {15372, KyUiText(L"Enter elements height", L"Введите высоту элементов", L"Introduzca la altura de elementos")},
          {15361, KyUiText(L"Enter fillet radius for waterproofing or 0 not to fillet",
                           L"Введите радиус скругления гидроизоляции или 0 без скругления",
                           L"Introduzca el radio de empalme de la impermeabilización o 0 para no empalmar")},
          {15362, KyUiText(L"Fillet radius must be not less than %.2lf !", L"Радиус скругления должен быть не меньше %.2lf !",
                           L"¡El radio de empalme no debe ser menor que %.2lf !")},
          {15474, KyUiText(L";%d/Dash line/D", L";%d/Штрихи/D", L";%d/Trazos/D")},
          {15475, KyUiText(L";%d/Heat isolation/H", L";%d/Теплоизоляция/H", L";%d/Aislamiento térmico/H")},
          {15476, KyUiText(L";%d/Waterproofing/W", L";%d/Гидроизоляция/W", L";%d/Impermeabilización/W")},
          {15477, KyUiText(L";%d/Boundary hatch/B", L";%d/Граничная штриховка/B", L";%d/Rayado de contorno/B")},
          {15478, KyUiText(L";%d/Ground boundary/G", L";%d/Граница грунта/G", L";%d/Límite de terreno/G")},
          {57769, KyUiText(L"a ")},
          {57770, KyUiText(L"b ")},
          {57771, KyUiText(L"c ")},
      });
}
