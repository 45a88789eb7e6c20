// The module's string table: captions, prompts and keywords as the module's resources number them.
#include "VeskSymbols.h"

#include "kyui/kyui.h"

KyrStringW LS(UINT id) {
  KyUiResourceScope scope(kVeskSymbolsModule);
  std::wstring text;
  kyUiLoadString(id, &text);
  return KyrStringW(text);
}

void RegisterVeskSymbolsStrings() {
  kyUiRegisterStrings(
      kVeskSymbolsModule,
      {
          // Property-key captions.
          {15444, KyUiText(L"Boundary form type", L"Тип граничной формы", L"Tipo de forma de contorno")},
          {15418, KyUiText(L"Dash height", L"Высота штриха", L"Altura de trazo")},
          {15419, KyUiText(L"Dash pitch", L"Шаг штрихов", L"Paso de trazos")},
          {15424, KyUiText(L"Dash length", L"Длина штриха", L"Longitud de trazo")},
          {15429, KyUiText(L"Dash angle", L"Угол штриха", L"Ángulo de trazo")},
          {15420, KyUiText(L"Element height", L"Высота элемента", L"Altura de elemento")},
          {15421, KyUiText(L"Element pitch factor", L"Коэффициент шага элементов", L"Factor de paso de elementos")},
          {15422, KyUiText(L"Element fillet radius factor", L"Коэффициент радиуса скругления", L"Factor de radio de empalme")},
          {15425, KyUiText(L"Space length", L"Длина промежутка", L"Longitud de espacio")},
          {15423, KyUiText(L"Line width", L"Толщина линии", L"Grosor de línea")},
          {15256, KyUiText(L"Length", L"Длина", L"Longitud")},
          {57742, KyUiText(L"A1")},
          {57743, KyUiText(L"A2")},
          {57744, KyUiText(L"B1")},
          {57745, KyUiText(L"B2")},
          {15485, KyUiText(L"Arrow size", L"Размер стрелки", L"Tamaño de flecha")},
          {15486, KyUiText(L"Point diameter", L"Диаметр точки", L"Diámetro de punto")},
          {15487, KyUiText(L"Bound length", L"Длина границы", L"Longitud de límite")},
          {59037, KyUiText(L"Rod length", L"Длина стержня", L"Longitud de barra")},
          {59035, KyUiText(L"Range step", L"Шаг диапазона", L"Paso de rango")},
          {59038, KyUiText(L"Range length", L"Длина диапазона", L"Longitud de rango")},
          {15465, KyUiText(L"Weld type", L"Тип шва", L"Tipo de soldadura")},
          {15407, KyUiText(L"Small notch height", L"Высота малой засечки", L"Altura de muesca pequeña")},
          {15411, KyUiText(L"Notch pitch", L"Шаг засечек", L"Paso de muescas")},
          {15412, KyUiText(L"Series length", L"Длина серии", L"Longitud de serie")},
          {15414, KyUiText(L"Space length", L"Длина промежутка", L"Longitud de espacio")},
          {15413, KyUiText(L"Series interval", L"Интервал серий", L"Intervalo de series")},
          {15405, KyUiText(L"Small cross height", L"Высота малого креста", L"Altura de cruz pequeña")},
          {15409, KyUiText(L"Small cross pitch", L"Шаг малых крестов", L"Paso de cruces pequeñas")},
          {15408, KyUiText(L"Large notch half-height", L"Полувысота большой засечки", L"Semialtura de muesca grande")},
          {15406, KyUiText(L"Large cross half-height", L"Полувысота большого креста", L"Semialtura de cruz grande")},
          {15410, KyUiText(L"Large cross pitch", L"Шаг больших крестов", L"Paso de cruces grandes")},
          {57715, KyUiText(L"Text", L"Текст", L"Texto")},
          {57747, KyUiText(L"Links", L"Выноски", L"Enlaces")},
          {57727, KyUiText(L"Comment", L"Комментарий", L"Comentario")},
          {57728, KyUiText(L"Comment height", L"Высота комментария", L"Altura de comentario")},
          {57749, KyUiText(L"Snap angle", L"Угол привязки", L"Ángulo de forzado")},
          {57730, KyUiText(L"Leader", L"Выноска", L"Directriz")},
          {57740, KyUiText(L"Associative", L"Ассоциативный", L"Asociativo")},
          {57741, KyUiText(L"Symbol height", L"Высота знака", L"Altura del símbolo")},
          {57716, KyUiText(L"Page", L"Лист", L"Hoja")},
          {57712, KyUiText(L"Big text height", L"Высота большого текста", L"Altura de texto grande")},
          {57758, KyUiText(L"Shape ", L"Форма ", L"Forma ")},
          {57719, KyUiText(L"Shape", L"Форма", L"Forma")},
          // Groups and captions of the start.
          {59040, KyUiText(L"Symbols", L"Обозначения", L"Símbolos")},
          {15316, KyUiText(L"Placing plates...", L"Раскладка плит...", L"Colocando placas...")},
          // The path of a polyline-based symbol.
          {57790, KyUiText(L"Add vertex", L"Добавить вершину", L"Añadir vértice")},
          {15363, KyUiText(L"Specify contour first point or", L"Укажите первую точку контура или", L"Precise primer punto del contorno o")},
          {15364, KyUiText(L"Specify contour next point or", L"Укажите следующую точку контура или", L"Precise siguiente punto del contorno o")},
          {15365, KyUiText(L"Specify arc midpoint or", L"Укажите среднюю точку дуги или", L"Precise punto medio del arco o")},
          {15366, KyUiText(L"Specify  arc next point or", L"Укажите  следующую точку дуги или", L"Precise  siguiente punto del arco o")},
          {15369, KyUiText(L"Select polyline", L"Выберите полилинию", L"Seleccione polilínea")},
          {15373, KyUiText(L"Arc creation method", L"Способ построения дуги", L"Método de creación de arco")},
          {15466, KyUiText(L";%d/Polyline/P", L";%d/Полилиния/P", L";%d/Polilínea/P")},
          {57768, KyUiText(L";%d/Magnet/M", L";%d/Магнит/M", L";%d/Imán/M")},
          {15467, KyUiText(L";%d/Line/L", L";%d/Линия/L", L";%d/Línea/L")},
          {15468, KyUiText(L";%d/Arc/A", L";%d/Дуга/A", L";%d/Arco/A")},
          {15469, KyUiText(L";%d/Close/C", L";%d/Замкнуть/C", L";%d/Cerrar/C")},
          {15470, KyUiText(L";%d/Undo/U", L";%d/Отменить/U", L";%d/Deshacer/U")},
          {15471, KyUiText(L";%d/arc creation Method/M", L";%d/Способ построения дуги/M", L";%d/Método de arco/M")},
          {15472, KyUiText(L";%d/by Tangent/T", L";%d/по Касательной/T", L";%d/por Tangente/T")},
          {15473, KyUiText(L";%d/by three pointS/S", L";%d/по трем точкам/S", L";%d/por tres puntoS/S")},
          // The pickers.
          {58127, KyUiText(L"Specify contour first point", L"Укажите первую точку контура", L"Precise primer punto del contorno")},
          {57982, KyUiText(L"Select first corner point", L"Укажите первый угол", L"Seleccione primer punto de esquina")},
          {328, KyUiText(L"Select second corner point or insert width", L"Укажите второй угол или введите ширину",
                         L"Seleccione segundo punto de esquina o introduzca anchura")},
          {57983, KyUiText(L"Select second corner point or insert height", L"Укажите второй угол или введите высоту",
                           L"Seleccione segundo punto de esquina o introduzca altura")},
          {327, KyUiText(L"Specify direction or insert angle", L"Укажите направление или введите угол",
                         L"Precise dirección o introduzca ángulo")},
          {329, KyUiText(L";%d/Placement/P", L";%d/Размещение/P", L";%d/Colocación/P")},
          {330, KyUiText(L";%d/Sizing/S", L";%d/Размеры/S", L";%d/Tamaño/S")},
          {332, KyUiText(L";%d/Rotation/R", L";%d/Поворот/R", L";%d/Rotación/R")},
          // The outline picker.
          {57980, KyUiText(L"Specify point or", L"Укажите точку или", L"Precise punto o")},
          {58125, KyUiText(L"Select first corner point or", L"Укажите первый угол или", L"Seleccione primer punto de esquina o")},
          {58126, KyUiText(L"Select polyline or", L"Выберите полилинию или", L"Seleccione polilínea o")},
          {58119, KyUiText(L";%d/cLear/L", L";%d/Чистый/L", L";%d/Limpio/L")},
          {58120, KyUiText(L";%d/Full/F", L";%d/Полный/F", L";%d/Completo/F")},
          {58121, KyUiText(L";%d/Rectangle/R", L";%d/Прямоугольник/R", L";%d/Rectángulo/R")},
          {58122, KyUiText(L";%d/Polyline/P", L";%d/Полилиния/P", L";%d/Polilínea/P")},
          {58123, KyUiText(L";%d/Contour/C", L";%d/Контур/C", L";%d/Contorno/C")},
          {58124, KyUiText(L";%d/Magnet/M", L";%d/Магнит/M", L";%d/Imán/M")},
          {15605, KyUiText(L";%d/mUltiple contours/U", L";%d/Несколько контуров/U", L";%d/múltiples contornos/U")},
          {15606, KyUiText(L";%d/One contour/O", L";%d/Один контур/O", L";%d/un contorno/O")},
      });
}
