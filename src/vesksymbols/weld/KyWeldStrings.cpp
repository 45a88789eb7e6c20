// The texts of the weld seams: kinds, lines, sizes and the group.
#include "KyWeld.h"
#include "kyui/kyui.h"
#include "module/VeskSymbols.h"

void RegisterWeldStrings() {
  kyUiRegisterStrings(
      kVeskSymbolsModule,
      {
          {57791, KyUiText(L"Mirror hatch side", L"Отразить сторону штриховки", L"Invertir lado del rayado")},
          {57765, KyUiText(L"Weld seam", L"Сварной шов", L"Cordón de soldadura")},
          {57782, KyUiText(L"Factory fillet", L"Заводской угловой", L"Ángulo de fábrica")},
          {57783, KyUiText(L"Assembly fillet", L"Монтажный угловой", L"Ángulo de montaje")},
          {57784, KyUiText(L"Factory butt", L"Заводской стыковой", L"Tope de fábrica")},
          {57785, KyUiText(L"Assembly butt", L"Монтажный стыковой", L"Tope de montaje")},
          {57786, KyUiText(L"Solid visible", L"Сплошной видимый", L"Continuo visible")},
          {57787, KyUiText(L"Solid invisible", L"Сплошной невидимый", L"Continuo invisible")},
          {57788, KyUiText(L"Descrete visible", L"Прерывистый видимый", L"Discontinuo visible")},
          {57789, KyUiText(L"Descrete invisible", L"Прерывистый невидимый", L"Discontinuo invisible")},
          {15396, KyUiText(L"Weld seams", L"Сварные швы", L"Cordones de soldadura")},
          {59046, KyUiText(L"Base line thickness", L"Толщина базовой линии", L"Grosor de línea base")},
          {59047, KyUiText(L"Weld line visibility", L"Видимость линии шва", L"Visibilidad de línea de soldadura")},
          {57772, KyUiText(L"d ")},
          {57773, KyUiText(L"f ")},
          {57774, KyUiText(L"g ")},
          {57776, KyUiText(L"i ")},
          {57777, KyUiText(L"j ")},
          {57778, KyUiText(L"k ")},
          {57779, KyUiText(L"e ")},
      });
}
