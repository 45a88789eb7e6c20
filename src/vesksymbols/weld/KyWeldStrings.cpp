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
          // The weld types as the property panel lists them.
          {15240, KyUiText(L"Factory angular : solid visible", L"Заводской угловой : сплошной видимый", L"Ángulo de fábrica : continuo visible")},
          {15241, KyUiText(L"Factory angular : solid invisible", L"Заводской угловой : сплошной невидимый", L"Ángulo de fábrica : continuo invisible")},
          {15242, KyUiText(L"Factory angular : descrete visible", L"Заводской угловой : прерывистый видимый", L"Ángulo de fábrica : discontinuo visible")},
          {15243, KyUiText(L"Factory angular : descrete invisible", L"Заводской угловой : прерывистый невидимый", L"Ángulo de fábrica : discontinuo invisible")},
          {15244, KyUiText(L"Assembly angular : solid visible", L"Монтажный угловой : сплошной видимый", L"Ángulo de montaje : continuo visible")},
          {15245, KyUiText(L"Assembly angular : solid invisible", L"Монтажный угловой : сплошной невидимый", L"Ángulo de montaje : continuo invisible")},
          {15246, KyUiText(L"Assembly angular : descrete visible", L"Монтажный угловой : прерывистый видимый", L"Ángulo de montaje : discontinuo visible")},
          {15247, KyUiText(L"Assembly angular : descrete invisible", L"Монтажный угловой : прерывистый невидимый", L"Ángulo de montaje : discontinuo invisible")},
          {15248, KyUiText(L"Factory butt : solid visible", L"Заводской стыковой : сплошной видимый", L"Tope de fábrica : continuo visible")},
          {15249, KyUiText(L"Factory butt : solid invisible", L"Заводской стыковой : сплошной невидимый", L"Tope de fábrica : continuo invisible")},
          {15250, KyUiText(L"Factory butt : descrete visible", L"Заводской стыковой : прерывистый видимый", L"Tope de fábrica : discontinuo visible")},
          {15251, KyUiText(L"Factory butt : descrete invisible", L"Заводской стыковой : прерывистый невидимый", L"Tope de fábrica : discontinuo invisible")},
          {15252, KyUiText(L"Assembly butt : solid visible", L"Монтажный стыковой : сплошной видимый", L"Tope de montaje : continuo visible")},
          {15253, KyUiText(L"Assembly butt : solid invisible", L"Монтажный стыковой : сплошной невидимый", L"Tope de montaje : continuo invisible")},
          {15254, KyUiText(L"Assembly butt : descrete visible", L"Монтажный стыковой : прерывистый видимый", L"Tope de montaje : discontinuo visible")},
          {15255, KyUiText(L"Assembly butt : descrete invisible", L"Монтажный стыковой : прерывистый невидимый", L"Tope de montaje : discontinuo invisible")},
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
