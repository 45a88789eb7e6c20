// The drilling module's string table.
#include "GNBStrings.h"

#include <mutex>

#include "kyui/kyui_resources.h"

void GNBRegisterStrings() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterStrings(
        kGNBModule,
        {
            {IDS_GNB_GRID, {L"HDD Grid", L"Сетка ГНБ", L"Rejilla PHD"}},
            {IDS_GNB_TITLE, {L"Horizontal Directional Drilling", L"Горизонтально-направленное бурение",
                             L"Perforación horizontal dirigida"}},
            {IDS_GNB_FROM, {L"From", L"От", L"Desde"}},
            {IDS_GNB_TO, {L"To", L"До", L"Hasta"}},
            {IDS_GNB_STEP, {L"Step", L"Шаг", L"Paso"}},
            {IDS_GNB_LABEL_STEP, {L"Label step", L"Шаг подписей", L"Paso de etiquetas"}},
            {IDS_GNB_SCALE, {L"Scale", L"Масштаб", L"Escala"}},
            {IDS_GNB_DRAW_PLANE, {L"Draw plane", L"Рисовать план", L"Dibujar planta"}},
            {IDS_GNB_LENGTH, {L"Length", L"Длина", L"Longitud"}},
            {IDS_GNB_DEEP, {L"Deep", L"Глубина", L"Profundidad"}},
            {IDS_GNB_WIDTH, {L"Width", L"Ширина", L"Anchura"}},
            {IDS_GNB_SHOW_AXIS, {L"Show Axis", L"Показывать ось", L"Mostrar eje"}},
            {IDS_GNB_SHOW_LINES, {L"Show Lines", L"Показывать линии", L"Mostrar líneas"}},
            {IDS_GNB_HIDE_AXIS, {L"Hide Axis", L"Скрыть ось", L"Ocultar eje"}},
            {IDS_GNB_HIDE_LINES, {L"Hide Lines", L"Скрыть линии", L"Ocultar líneas"}},
            {IDS_GNB_LABEL, {L"Label", L"Подпись", L"Etiqueta"}},
            {IDS_GNB_PROFILE, {L"Ground Profile", L"Профиль грунта", L"Perfil del terreno"}},
            {IDS_GNB_ATTACH, {L"Attach to object", L"Привязать к объекту", L"Vincular al objeto"}},
            {IDS_GNB_TRACES_CLASS, {L"Traces", L"Трассы", L"Trazas"}},
            {IDS_GNB_UL_PAGE, {L"Utility lines", L"Коммуникации", L"Servicios"}},
            {IDS_GNB_UL_CLASS, {L"Utility Line", L"Коммуникация", L"Servicio"}},
            {IDS_GNB_LEGEND, {L"Legend", L"Легенда", L"Leyenda"}},
            {IDS_GNB_GRID_PAGE, {L"Grid", L"Сетка", L"Rejilla"}},
            {IDS_GNB_GEOLOGY_PAGE, {L"Geology", L"Геология", L"Geología"}},
            {IDS_GNB_TRACE_PAGE, {L"Traces", L"Трассы", L"Trazas"}},
            {IDS_GNB_ABS_COORD, {L"Draw in absolute coordinate system", L"Рисовать в абсолютных координатах",
                                 L"Dibujar en coordenadas absolutas"}},
            {IDS_GNB_ABSOLUTE, {L"Absolut %s,m", L"Абсолютная %s,м", L"Absoluta %s,m"}},
            {IDS_GNB_ADD_PROFILE, {L"Add Ground profile", L"Добавить профиль грунта", L"Añadir perfil del terreno"}},
            {IDS_GNB_DELETE_PROFILE, {L"Delete Ground profile", L"Удалить профиль грунта", L"Borrar perfil del terreno"}},
            {IDS_GNB_DRAW_PROFILE,
             {L"Add Ground profle on Drawing", L"Добавить профиль грунта на чертеже", L"Añadir perfil en el dibujo"}},
            {IDS_GNB_UL_TYPE, {L"Type", L"Тип", L"Tipo"}},
            {IDS_GNB_ADD_UL, {L"Add utitlity line", L"Добавить коммуникацию", L"Añadir servicio"}},
            {IDS_GNB_DELETE_UL, {L"Delete utility line", L"Удалить коммуникацию", L"Borrar servicio"}},
            {IDS_GNB_DRAW_UL, {L"Add utility line on drawing", L"Добавить коммуникацию на чертеже", L"Añadir servicio en el dibujo"}},
            {IDS_GNB_FIELD, {L"Field", L"Поле", L"Campo"}},
            {IDS_GNB_TEXT_ALIGNMENT, {L"Text Aligment", L"Выравнивание текста", L"Alineación del texto"}},
            {IDS_GNB_TEXT_DIRECTION, {L"Text direction", L"Направление текста", L"Dirección del texto"}},
            {IDS_GNB_VALUE, {L"Value", L"Значение", L"Valor"}},
            {IDS_GNB_DATA_OUTPUT, {L"Data output", L"Вывод данных", L"Salida de datos"}},
            {IDS_GNB_FROM_SURFACE, {L"From surface,m", L"От поверхности,м", L"Desde la superficie,m"}},
            {IDS_GNB_TRACE_N, {L"Trace %d", L"Трасса %d", L"Traza %d"}},
            {IDS_GNB_ADD_TRACE, {L"Add trace", L"Добавить трассу", L"Añadir traza"}},
            {IDS_GNB_DELETE_TRACE, {L"Del trace", L"Удалить трассу", L"Borrar traza"}},
            {IDS_GNB_DRAW_TRACE, {L"Add trace on drawing", L"Добавить трассу на чертеже", L"Añadir traza en el dibujo"}},
            {IDS_GNB_INSERT_ROW, {L"Insert row", L"Вставить строку", L"Insertar fila"}},
            {IDS_GNB_DELETE_ROW, {L"Delete row", L"Удалить строку", L"Borrar fila"}},
            {IDS_GNB_SET_ROW_COUNT, {L"Set row count", L"Задать число строк", L"Fijar número de filas"}},
            {IDS_GNB_ROW_COUNT, {L"Input row count", L"Введите число строк", L"Introduzca el número de filas"}},
            {IDS_GNB_AXIS, {L"Axis", L"Ось", L"Eje"}},
            {IDS_GNB_LINES, {L"Lines", L"Линии", L"Líneas"}},
            {IDS_GNB_H_CAPTION, {L"H,m", L"H,м", L"H,m"}},
            {IDS_GNB_X_CAPTION, {L"X,m", L"X,м", L"X,m"}},
            {IDS_GNB_Y_CAPTION, {L"Y,m", L"Y,м", L"Y,m"}},
            {IDS_GNB_UNIT_M, {L",m", L",м", L",m"}},
            {IDS_GNB_NO_GRID,
             {L"HDD Grid not found. Place HDD Grid, select objects, call 'Attach to object' from context menu.",
              L"Сетка ГНБ не найдена. Разместите сетку ГНБ, выберите объекты и вызовите 'Привязать к объекту' из "
              L"контекстного меню.",
              L"No se encontró la rejilla PHD. Coloque la rejilla, seleccione objetos y use 'Vincular al objeto' del "
              L"menú contextual."}},
            {IDS_GNB_OPTIONS, {L"Options", L"Настройки", L"Opciones"}},
            {IDS_GNB_TEXT_CENTER, {L"Center, between the marks", L"По центру, между отметками", L"Centro, entre marcas"}},
            {IDS_GNB_TEXT_OVER, {L"Over mark", L"Над отметкой", L"Sobre la marca"}},
            {IDS_GNB_TEXT_RIGHT, {L"The right of the mark", L"Справа от отметки", L"A la derecha de la marca"}},
            {IDS_GNB_TEXT_VERTICAL, {L"Vertcal", L"Вертикально", L"Vertical"}},
            {IDS_GNB_TEXT_HORIZONTAL, {L"Horizontal", L"Горизонтально", L"Horizontal"}},
            {IDS_GNB_M, {L"m", L"м", L"m"}},
            {IDS_GNB_MM, {L"mm", L"мм", L"mm"}},
            {IDS_GNB_OPEN_DIALOG, {L"Open HDD dialog", L"Открыть диалог ГНБ", L"Abrir el diálogo PHD"}},
            {IDS_GNB_REPORTS_PAGE, {L"Reports", L"Отчёты", L"Informes"}},
        });
  });
}
