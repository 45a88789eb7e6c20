// The module's texts in English, Russian and Spanish, keyed by their resource numbers.
#include "lines/GridStrings.h"

#include <mutex>
#include <string>

#include "kyui/kyui_resources.h"

namespace {
void registerStrings() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterStrings(
        kGridModule,
        {
            {32891, {L"Construction line", L"Строительная ось", L"Eje de construcción"}},
            {32892, {L"Orientation pointer", L"Указатель ориентации", L"Indicador de orientación"}},
            {32904, {L"Hide", L"Скрыть", L"Ocultar"}},
            {32905, {L"Show", L"Показать", L"Mostrar"}},
            {32906, {L"Start", L"Начало", L"Inicio"}},
            {32907, {L"End", L"Конец", L"Fin"}},
            {32921, {L"Axis name ", L"Имя оси ", L"Nombre del eje "}},
            {32922, {L"Marker 1 ", L"Марка 1 ", L"Marcador 1 "}},
            {32923, {L"Marker 2 ", L"Марка 2 ", L"Marcador 2 "}},
            {33021, {L"Two sided", L"С двух сторон", L"Ambos lados"}},
            {33027, {L"Has second marker", L"Вторая марка", L"Segundo marcador"}},
            {33028, {L"Has third marker", L"Третья марка", L"Tercer marcador"}},
            {33029, {L"Name type", L"Тип имени", L"Tipo de nombre"}},
            {33030, {L"Any", L"Любой", L"Cualquiera"}},
            {33031, {L"Digits", L"Цифры", L"Dígitos"}},
            {33032, {L"Letters", L"Буквы", L"Letras"}},
            {33033, {L"Digits or letters", L"Цифры или буквы", L"Dígitos o letras"}},
            {33034, {L"Marker", L"Марка", L"Marcador"}},
            {33038, {L"Axis visible", L"Ось видима", L"Eje visible"}},
            {33039, {L"Middle", L"Середина", L"Centro"}},
            {33040, {L"Center", L"Центр", L"Centro"}},
            {33041, {L"Length", L"Длина", L"Longitud"}},
            {33042, {L"Radius", L"Радиус", L"Radio"}},
            {33043, {L"Start angle", L"Начальный угол", L"Ángulo inicial"}},
            {33044, {L"End angle", L"Конечный угол", L"Ángulo final"}},
            {33045, {L"Marker angle", L"Угол марки", L"Ángulo del marcador"}},
            {33046, {L"Axis type", L"Тип оси", L"Tipo de eje"}},
            {33047, {L"Linear", L"Прямая", L"Lineal"}},
            {33048, {L"Arc", L"Дуга", L"Arco"}},
            {33049, {L"Circullar", L"Окружность", L"Circular"}},
            {33093, {L"Parallel move", L"Параллельный перенос", L"Desplazamiento paralelo"}},
            {33094, {L"Move marker", L"Переместить марку", L"Mover marcador"}},
            {33096, {L"Stretch", L"Растянуть", L"Estirar"}},
        });
  });
}
}  // namespace

KyrStringW GridString(unsigned id) {
  registerStrings();
  KyUiResourceScope scope(kGridModule);
  std::wstring text;
  if (!kyUiLoadString(id, &text)) return KyrStringW();
  return KyrStringW(text.c_str());
}
