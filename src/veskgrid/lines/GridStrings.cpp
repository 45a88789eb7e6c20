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
            {32772, {L"Copy property", L"Копировать свойства", L"Copiar propiedades"}},
            {32773, {L"Add row", L"Добавить строку", L"Añadir fila"}},
            {32774, {L"Delete row", L"Удалить строку", L"Eliminar fila"}},
            {32775, {L"Delete all", L"Удалить все", L"Eliminar todo"}},
            {32856, {L"Select construction lines", L"Выберите строительные оси", L"Seleccione los ejes de construcción"}},
            {32865, {L"Marker name", L"Имя марки", L"Nombre del marcador"}},
            {32866, {L"Constructions lines", L"Строительные оси", L"Ejes de construcción"}},
            {32867, {L"Linear axis", L"Прямая ось", L"Eje lineal"}},
            {32868, {L"Arc axis", L"Дуговая ось", L"Eje en arco"}},
            {33111, {L"Circullar axis", L"Круговая ось", L"Eje circular"}},
            {32788, {L"Add \"c\" index to the axis name", L"Добавить индекс \"с\" к имени оси",
                     L"Añadir el índice \"c\" al nombre del eje"}},
            {32798, {L"Distance/Angle", L"Расстояние/Угол", L"Distancia/Ángulo"}},
            {32811, {L"Options", L"Настройки", L"Parámetros"}},
            {32812, {L"GOST", L"ГОСТ", L"GOST"}},
            {32813, {L"Help", L"Помощь", L"Ayuda"}},
            {32891, {L"Construction line", L"Строительная ось", L"Eje de construcción"}},
            {32892, {L"Orientation pointer", L"Указатель ориентации", L"Puntero de orientación"}},
            {32850, {L"Select end point of orient", L"Укажите конечную точку или направление",
                     L"Indique el punto final de la orientación"}},
            {32904, {L"Hide", L"Скрыть", L"Ocultar"}},
            {32905, {L"Show", L"Показать", L"Mostrar"}},
            {32906, {L"Start", L"Начало", L"Inicio"}},
            {32907, {L"End", L"Конец", L"Fin"}},
            {32921, {L"Axis name ", L"Имя оси ", L"Nombre del eje "}},
            {32922, {L"Marker 1 ", L"Марка 1 ", L"Marcador 1 "}},
            {32923, {L"Marker 2 ", L"Марка 2 ", L"Marcador 2 "}},
            {32960, {L"Marker name", L"Имя марки", L"Nombre del marcador"}},
            {32963, {L"Select construction line", L"Выберите строительную ось", L"Seleccione el eje de construcción"}},
            {32964, {L"Single line", L"Одиночная ось", L"Eje único"}},
            {33123, {L"PK", L"ПК", L"PK"}},
            {33124, {L"KM", L"КМ", L"KM"}},
            {33014, {L"Auto name", L"Автоимя", L"Nombre automático"}},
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
            {33095, {L"Markers", L"Марки", L"Marcadores"}},
            {33096, {L"Stretch", L"Растянуть", L"Estirar"}},
            {33097, {L"Actions", L"Действия", L"Acciones"}},
            {33098, {L"Add markers", L"Добавить марки", L"Añadir marcadores"}},
            {33099, {L"Add orientation marker", L"Добавить указатель ориентации", L"Añadir indicador de orientación"}},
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
