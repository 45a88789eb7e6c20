// The texts of the hatch-pattern and shape-font generators, and their commands' registration.
#include "generators/Generators.h"

#include "frame/TsModule.h"
#include "generators/HatchPatternBuilder.h"
#include "generators/ShapeFontCommands.h"
#include "kyrcore/kyrCmd.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui.h"

void RegisterGeneratorStrings() {
  kyUiRegisterStrings(
      kTsModule,
      {
          {260, KyUiText(L"Select symbol components", L"Выберите элементы символа", L"Seleccione los componentes del símbolo")},
          {182, KyUiText(L"Symbol recognition result", L"Результат распознавания символа", L"Resultado del reconocimiento del símbolo")},
          {275, KyUiText(L"AutoCAD shape file (*.shp)|*.shp|All files (*.*)|*.*||",
                         L"Файл форм AutoCAD (*.shp)|*.shp|Все файлы (*.*)|*.*||",
                         L"Archivo de formas de AutoCAD (*.shp)|*.shp|Todos los archivos (*.*)|*.*||")},
          {40241, KyUiText(L"Incorrect input", L"Неверный ввод", L"Entrada incorrecta")},
          {57842, KyUiText(L"Select pattern components", L"Выберите элементы образца", L"Seleccione los componentes del patrón")},
          {57843, KyUiText(L"You should select at least two lines", L"Следует выбрать не менее двух линий",
                           L"Debe seleccionar al menos dos líneas")},
          {57844, KyUiText(L"Each family of lines should contain not less than two lines",
                           L"Каждое семейство линий должно содержать не менее двух линий",
                           L"Cada familia de líneas debe contener al menos dos líneas")},
          {57845, KyUiText(L"Lines of one family should be parallel", L"Линии одного семейства должны быть параллельны",
                           L"Las líneas de una familia deben ser paralelas")},
          {57991, KyUiText(L"It is impossible to define a direction of some points. To specify a direction, it is necessary to "
                           L"draw a line. If in the given family there should not be lines, draw a line between two points of "
                           L"family. Such line will be excluded from processing.",
                           L"Невозможно определить направление некоторых точек. Чтобы задать направление, нарисуйте линию. "
                           L"Если в семействе не должно быть линий, проведите линию между двумя точками семейства. Такая "
                           L"линия будет исключена из обработки.",
                           L"No es posible definir la dirección de algunos puntos. Para indicarla, dibuje una línea. Si la "
                           L"familia no debe tener líneas, dibuje una línea entre dos puntos de la familia; esa línea no se "
                           L"procesará.")},
          {57846, KyUiText(L"Lines of one family should not be imposed against each other",
                           L"Линии одного семейства не должны накладываться друг на друга",
                           L"Las líneas de una familia no deben superponerse")},
          {57849, KyUiText(L"Lines of family are on different distances from each other",
                           L"Линии семейства находятся на разных расстояниях друг от друга",
                           L"Las líneas de la familia están a distancias diferentes entre sí")},
          {57851, KyUiText(L"It is not possible to define the period of a faltering line. The faltering line should contain at "
                           L"least on one element more, than length of its period",
                           L"Невозможно определить период штриховой линии. Штриховая линия должна содержать хотя бы на один "
                           L"элемент больше длины своего периода",
                           L"No es posible definir el período de la línea discontinua. Debe contener al menos un elemento más "
                           L"que la longitud de su período")},
          {57852, KyUiText(L"The period of faltering line cannot contain more than three strokes",
                           L"Период штриховой линии не может содержать более трёх штрихов",
                           L"El período de la línea discontinua no puede contener más de tres trazos")},
          {57847, KyUiText(L"AutoCAD hatch pattern files (*.pat)|*.pat||", L"Файлы образцов штриховки AutoCAD (*.pat)|*.pat||",
                           L"Archivos de patrones de sombreado de AutoCAD (*.pat)|*.pat||")},
          {57850, KyUiText(L"File writing error", L"Ошибка записи файла", L"Error al escribir el archivo")},
      });
}

void RegisterGeneratorCommands() {
  RegisterGeneratorStrings();
  if (!gpKyContext) return;
  gpKyContext->registerCommand(kyrCmd(OnHatchPatternCommand, L"hpattern", L"", 4));
  gpKyContext->registerCommand(kyrCmd(OnFontRecCommand, L"FontRec", L"", 4));
  gpKyContext->registerCommand(kyrCmd(OnFontGenCommand, L"FontGen", L"", 0));
}
