// The module's texts in English, Russian and Spanish, keyed by their resource numbers.
#include "editor/ReqStrings.h"

#include <mutex>

#include "kyui/kyui_resources.h"

namespace {
void registerStrings() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterStrings(
        kReqeditorModule,
        {
            {3,
             {L"Some objects linked with technical conditions do not exist anymore.\nLinks will be dropped.",
              L"Некоторые объекты, связанные с техническими требованиями, больше не существуют.\nСвязи будут удалены.",
              L"Algunos objetos vinculados a las condiciones técnicas ya no existen.\nLos vínculos se eliminarán."}},
            {6, {L"Undo", L"Отменить", L"Deshacer"}},
            {8, {L"Redo", L"Вернуть", L"Rehacer"}},
            {32833, {L"cm", L"см", L"cm"}},
            {32834, {L"pt", L"пт", L"pt"}},
            {32835, {L"pi", L"пи", L"pi"}},
            {32836, {L"inch", L"дюйм", L"pulg"}},
            {32838, {L"This is not a valid measurement.", L"Недопустимое значение размера.",
                     L"No es una medida válida."}},
            {32844, {L"Technical conditions", L"Технические требования", L"Condiciones técnicas"}},
            {32845, {L"Technical parameters", L"Технические характеристики", L"Parámetros técnicos"}},
            {32858, {L"Delete item(s)?", L"Удалить пункт(ы)?", L"¿Eliminar el punto o los puntos?"}},
            {32859, {L"Cannot open file.\n Perhaps, it is used by another application.",
                     L"Невозможно открыть файл.\n Возможно, он используется другим приложением.",
                     L"No se puede abrir el archivo.\n Quizá lo usa otra aplicación."}},
            {32860, {L"Error of writing to file.", L"Ошибка записи в файл.", L"Error al escribir en el archivo."}},
            {32861, {L"Lost link.\nPerhaps, the object linked to specification deleted!",
                     L"Потеряна связь.\nВозможно, объект, связанный со спецификацией, удален!",
                     L"Vínculo perdido.\nQuizá se eliminó el objeto vinculado a la especificación."}},
            {32866, {L"pos. ", L"поз. ", L"pos. "}},
            {32868, {L" (zone ", L" (зона ", L" (zona "}},
            {57672, {L"Specify left top corner", L"Укажите левый верхний угол", L"Indique la esquina superior izquierda"}},
            {57673,
             {L"1;2;1\nAuto\nAuto;2\nCorner\nCorner;3\nRectangle\nRectangle;",
              L"1;2;1\nАвто\nAuto;2\nУгол\nCorner;3\nПрямоугольник\nRectangle;",
              L"1;2;1\nAuto\nAuto;2\nEsquina\nCorner;3\nRectángulo\nRectangle;"}},
            {57674, {L"Specify left top corner", L"Укажите левый верхний угол", L"Indique la esquina superior izquierda"}},
            {57675, {L"Specify right bottom corner", L"Укажите правый нижний угол",
                     L"Indique la esquina inferior derecha"}},
            {57676, {L"Specify top edge of %i column", L"Укажите верхнюю границу %i колонки",
                     L"Indique el borde superior de la columna %i"}},
        });
  });
}
}  // namespace

std::wstring ReqString(unsigned id) {
  registerStrings();
  KyUiResourceScope scope(kReqeditorModule);
  std::wstring text;
  if (!kyUiLoadString(id, &text)) return {};
  return text;
}
