// The module's string table, dialog templates and bitmaps.
#include "module/ArraysResources.h"

#include <string>

#include "kyui/kyui.h"
#include "kyui/kyui_richedit.h"

KyrStringW LoadResString(UINT id) {
  KyUiResourceScope scope(kArraysModule);
  std::wstring text;
  kyUiLoadString(id, &text);
  if (text.size() > 1023) text.resize(1023);
  return KyrStringW(text);
}

namespace {

void registerStrings() {
  kyUiRegisterStrings(
      kArraysModule,
      {{IDS_HELP, KyUiText(L"Help", L"Помощь", L"Ayuda")},
       {IDS_CLONE_ON_TRAJECTORY_TAB, KyUiText(L"Trajectory", L"Траектория", L"Trayectoria")},
       {IDS_POLAR_TAB, KyUiText(L"Arc", L"Дуга", L"Arco")},
       {IDS_RECTANGLE_TAB, KyUiText(L"Rectangle", L"Прямоугольник", L"Rectángulo")},
       {IDS_STAIRS_TAB, KyUiText(L"Stairs", L"Лестница", L"Escalera")},
       {IDS_GET_FROM_DRAWING, KyUiText(L"Get from drawing", L"Указать на чертеже", L"Tomar del dibujo")},
       {IDS_END_POINT, KyUiText(L"End point", L"Конечная точка", L"Punto final")},
       {IDS_START_POINT, KyUiText(L"Start point", L"Начальная точка", L"Punto inicial")},
       {IDS_BASE_POINT, KyUiText(L"Base point", L"Базовая точка", L"Punto base")},
       {IDS_ARRAY_CENTER, KyUiText(L"Array center", L"Центр массива", L"Centro de matriz")},
       {IDS_COVER_TRANSPARENT, KyUiText(L"Transparent objects", L"Прозрачные объекты", L"Objetos transparentes")},
       {IDS_COVER_UNDER, KyUiText(L"Next under preceeding", L"Следующий под предыдущим", L"Siguiente bajo anterior")},
       {IDS_COVER_OVER, KyUiText(L"Next over preceeding", L"Следующий над предыдущим", L"Siguiente sobre anterior")},
       {IDS_COVER_INTERLEAVE, KyUiText(L"Interleave", L"Чередование", L"Intercalar")},
       {IDS_SELECT_OBJECTS_TO_CLONE, KyUiText(L"Select objects to clone", L"Выберите объекты для копирования",
                                              L"Seleccione objetos para copiar")},
       {IDS_SELECT_STEP, KyUiText(L"Select the step", L"Укажите шаг", L"Indique el paso")},
       {IDS_SELECT_BASE_POINT, KyUiText(L"Select the base point", L"Укажите базовую точку", L"Indique el punto base")},
       {IDS_SELECT_TRAJECTORY, KyUiText(L"Select trajectory to clone on", L"Выберите траекторию копирования",
                                        L"Seleccione la trayectoria")},
       {IDS_SELECT_VECTOR_START, KyUiText(L"Select the start point of the vector", L"Укажите начало вектора",
                                          L"Indique el punto inicial del vector")},
       {IDS_SELECT_VECTOR_END, KyUiText(L"Select end point of the vector", L"Укажите конец вектора",
                                        L"Indique el punto final del vector")},
       {IDS_EXCLUDE_EVEN, KyUiText(L"All even", L"Все чётные", L"Todos pares")},
       {IDS_EXCLUDE_ODD, KyUiText(L"All odd", L"Все нечётные", L"Todos impares")},
       {IDS_EXCLUDE_NOTHING, KyUiText(L"Nothing", L"Ничего", L"Nada")},
       {IDS_EXCLUDE_FIRST_HALF, KyUiText(L"First half", L"Первая половина", L"Primera mitad")},
       {IDS_EXCLUDE_LAST_HALF, KyUiText(L"Last half", L"Вторая половина", L"Segunda mitad")},
       {IDS_POLAR_BY_COUNT_AND_STEP, KyUiText(L"By quantity & arc step", L"Количество и шаг угла",
                                              L"Por cantidad y paso angular")},
       {IDS_POLAR_BY_COUNT_AND_ARC, KyUiText(L"By quantity & fill arc", L"Количество и угол заполнения",
                                             L"Por cantidad y arco de relleno")},
       {IDS_POLAR_BY_STEP_AND_ARC, KyUiText(L"By step & fill arc", L"Шаг и угол заполнения",
                                            L"Por paso y arco de relleno")},
       {IDS_SELECTION, KyUiText(L"Selection", L"Выбор", L"Selección")},
       {IDS_LATTICE_KEYWORDS,
        KyUiText(L"1;%i;1\nTriangle\nTriangle\n;2\nRomb\nRomb\n;3\nSquare\nSquare\n;4\neXtended\neXtended")},
       {IDS_SELECT_STEP_LATTICE, KyUiText(L"Select the step", L"Укажите шаг", L"Indique el paso")},
       {IDS_OPERATION_KEYWORDS, KyUiText(L"1;%i;1\nAnd\nAnd\n;2\nOr\nOr\n;3\nXor\nXor\n;4\nNot\nNot")},
       {IDS_SELECT_POLYLINE, KyUiText(L"Select polyline", L"Выберите полилинию", L"Seleccione polilínea")},
       {IDS_SELECT_OFFSET, KyUiText(L"Select offset from contour", L"Укажите отступ от контура",
                                    L"Indique el desfase del contorno")},
       {IDS_NO_CLOSED_CONTOUR, KyUiText(L"No closed contour around original object.",
                                        L"Вокруг исходного объекта нет замкнутого контура.",
                                        L"No hay contorno cerrado alrededor del objeto original.")},
       {IDS_SELECT_OBJECTS_AREA, KyUiText(L"Select objects to clone", L"Выберите объекты для копирования",
                                          L"Seleccione objetos para copiar")},
       {IDS_NOT_A_TRAJECTORY, KyUiText(L"The object selected can not be a trajectory.",
                                       L"Выбранный объект не может быть траекторией.",
                                       L"El objeto seleccionado no puede ser una trayectoria.")},
       {IDS_ARRAY_TOO_BIG,
        KyUiText(L"Array you build is too big (%s%i copies). Creation will take a long time and may crash the "
                 L"application. It is strongly recommended save opened documents before continue.\r\n\r\nAre you "
                 L"sure you want to proceed?")},
       {IDS_ABOUT, KyUiText(L"about ", L"около ", L"aproximadamente ")},
       {IDS_AREA_DIALOG_MISSING, KyUiText(L"The \"Array on area\" dialog is not available.")}});
}

const DWORD kChild = WS_CHILD | WS_VISIBLE;
const DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
const DWORD kPush = kChild | WS_TABSTOP | BS_PUSHBUTTON;
const DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
const DWORD kRadio = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
const DWORD kList = kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
const DWORD kPage = WS_CHILD | DS_CONTROL;

void registerArrayDialog() {
  KyUiDialogTemplate t;
  t.id = IDD_ARRAY;
  t.caption = KyUiText(L"Arrays", L"Массивы", L"Matrices");
  t.cx = 251;
  t.cy = 201;
  t.controls = {
      {KYUI_TABCONTROL, IDC_TAB, L"Tab1", 4, 4, 243, 14, kChild | WS_TABSTOP},
      {KYUI_BUTTON, IDC_GROUP_PLACE, KyUiText(L"Place:", L"Размещение:", L"Colocar:"), 4, 20, 243, 86, kChild | BS_GROUPBOX},
      {KYUI_STATIC, IDC_PAGE_PLACE, {}, 8, 30, 10, 10, WS_CHILD},
      {KYUI_BUTTON, IDC_GROUP_OBJECTS, KyUiText(L"Objects:", L"Объекты:", L"Objetos:"), 4, 108, 120, 28, kChild | BS_GROUPBOX},
      {KYUI_STATIC, IDC_SOURCE_BAR, {}, 8, 118, 112, 14, kChild},
      {KYUI_BUTTON, IDC_GROUP_OVERLAP, KyUiText(L"Overlap:", L"Перекрытие:", L"Superposición:"), 128, 108, 119, 28,
       kChild | BS_GROUPBOX},
      {KYUI_COMBOBOX, IDC_COVER, {}, 132, 118, 111, 60, kList},
      {KYUI_BUTTON, IDC_HIDDEN_LINES, KyUiText(L"Show hidden lines", L"Показывать невидимые линии", L"Mostrar líneas ocultas"),
       4, 140, 120, 10, kCheck},
      {KYUI_BUTTON, IDC_ROTATE, KyUiText(L"Rotate copies", L"Поворачивать копии", L"Girar copias"), 4, 152, 120, 10, kCheck},
      {KYUI_BUTTON, IDC_ERASE_SOURCES, KyUiText(L"Erase source object", L"Удалить исходный объект", L"Borrar objeto original"),
       4, 164, 120, 10, kCheck},
      {KYUI_BUTTON, IDC_BASE_POINT, KyUiText(L"Base point", L"Базовая точка", L"Punto base"), 128, 140, 119, 14, kPush},
      {KYUI_BUTTON, IDC_ARRAY_CENTER, KyUiText(L"Array center", L"Центр массива", L"Centro de matriz"), 128, 140, 119, 14,
       WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON},
      {KYUI_BUTTON, IDC_SELECT_TRAJECTORY, KyUiText(L"Select trajectory", L"Выбрать траекторию", L"Elegir trayectoria"), 128,
       156, 119, 14, kPush},
      {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 87, 183, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, 3, KyUiText(L"Preview >>", L"Просмотр >>", L"Vista previa >>"), 142, 183, 50, 14, kPush},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 197, 183, 50, 14, kPush},
  };
  kyUiRegisterDialog(kArraysModule, std::move(t));
}

void registerPages() {
  KyUiDialogTemplate rect;
  rect.id = IDD_TAB_RECTANGLE;
  rect.cx = 230;
  rect.cy = 70;
  rect.style = kPage;
  rect.controls = {
      {KYUI_STATIC, 7065, KyUiText(L"Quantity", L"Количество", L"Cantidad"), 20, 2, 50, 8, kChild},
      {KYUI_STATIC, 7066, KyUiText(L"Step", L"Шаг", L"Paso"), 80, 2, 50, 8, kChild},
      {KYUI_STATIC, 7067, L"X", 4, 14, 12, 8, kChild},
      {KYUI_RICHEDIT, IDC_RECT_NX, {}, 20, 12, 50, 12, kEdit},
      {KYUI_RICHEDIT, IDC_STEP_X, {}, 80, 12, 60, 12, kEdit},
      {KYUI_STATIC, 7068, L"Y", 4, 30, 12, 8, kChild},
      {KYUI_RICHEDIT, IDC_RECT_NY, {}, 20, 28, 50, 12, kEdit},
      {KYUI_RICHEDIT, IDC_STEP_Y, {}, 80, 28, 60, 12, kEdit},
      {KYUI_STATIC, 7069, L"Z", 4, 46, 12, 8, WS_CHILD},
      {KYUI_RICHEDIT, IDC_RECT_NZ, {}, 20, 44, 50, 12, WS_CHILD | WS_TABSTOP | WS_BORDER},
      {KYUI_RICHEDIT, IDC_STEP_Z, {}, 80, 44, 60, 12, WS_CHILD | WS_TABSTOP | WS_BORDER},
      {KYUI_BUTTON, IDC_PICK_STEP, {}, 146, 12, 16, 14, kPush | BS_ICON},
  };
  kyUiRegisterDialog(kArraysModule, std::move(rect));

  KyUiDialogTemplate stairs;
  stairs.id = IDD_TAB_STAIRS;
  stairs.cx = 230;
  stairs.cy = 70;
  stairs.style = kPage;
  stairs.controls = {
      {KYUI_STATIC, 7148, KyUiText(L"Quantity:", L"Количество:", L"Cantidad:"), 4, 4, 50, 8, kChild},
      {KYUI_RICHEDIT, IDC_TRAJECTORY_QUANTITY, {}, 60, 2, 50, 12, kEdit},
      {KYUI_STATIC, 7150, KyUiText(L"Step X:", L"Шаг X:", L"Paso X:"), 4, 20, 50, 8, kChild},
      {KYUI_RICHEDIT, IDC_STEP_X, {}, 60, 18, 60, 12, kEdit},
      {KYUI_STATIC, 7149, KyUiText(L"Step Y:", L"Шаг Y:", L"Paso Y:"), 4, 36, 50, 8, kChild},
      {KYUI_RICHEDIT, IDC_STEP_Y, {}, 60, 34, 60, 12, kEdit},
      {KYUI_BUTTON, IDC_PICK_STEP, {}, 126, 18, 16, 14, kPush | BS_ICON},
  };
  kyUiRegisterDialog(kArraysModule, std::move(stairs));

  KyUiDialogTemplate circle;
  circle.id = IDD_TAB_CIRCLE;
  circle.cx = 230;
  circle.cy = 70;
  circle.style = kPage;
  circle.controls = {
      {KYUI_COMBOBOX, IDC_POLAR_MODE, {}, 4, 2, 150, 60, kList},
      {KYUI_STATIC, 7097, KyUiText(L"Quantity", L"Количество", L"Cantidad"), 4, 20, 60, 8, kChild},
      {KYUI_RICHEDIT, IDC_POLAR_QUANTITY, {}, 70, 18, 60, 12, kEdit},
      {KYUI_STATIC, 7098, KyUiText(L"Angular step", L"Шаг угла", L"Paso angular"), 4, 36, 60, 8, kChild},
      {KYUI_RICHEDIT, IDC_POLAR_STEP, {}, 70, 34, 60, 12, kEdit},
      {KYUI_STATIC, 7099, KyUiText(L"Fill Angle", L"Угол заполнения", L"Ángulo de relleno"), 4, 52, 60, 8, kChild},
      {KYUI_RICHEDIT, IDC_POLAR_FILL, {}, 70, 50, 60, 12, kEdit | WS_DISABLED},
  };
  kyUiRegisterDialog(kArraysModule, std::move(circle));

  KyUiDialogTemplate curve;
  curve.id = IDD_TAB_CURVE;
  curve.cx = 230;
  curve.cy = 70;
  curve.style = kPage;
  curve.controls = {
      {KYUI_BUTTON, IDC_MODE_QUANTITY, KyUiText(L"Quantity:", L"Количество:", L"Cantidad:"), 4, 4, 60, 10, kRadio | WS_GROUP},
      {KYUI_RICHEDIT, IDC_TRAJECTORY_QUANTITY, {}, 70, 2, 60, 12, kEdit},
      {KYUI_BUTTON, IDC_MODE_STEP, KyUiText(L"Copy step:", L"Шаг копий:", L"Paso de copia:"), 4, 20, 60, 10, kRadio},
      {KYUI_RICHEDIT, IDC_TRAJECTORY_STEP, {}, 70, 18, 60, 12, kEdit | WS_DISABLED},
      {KYUI_BUTTON, IDC_MODE_POINTS, KyUiText(L"Base points:", L"Базовые точки:", L"Puntos base:"), 4, 36, 60, 10, kRadio},
      {KYUI_STATIC, IDC_POINTS_BAR, {}, 70, 34, 50, 14, kChild},
      {KYUI_BUTTON, IDC_STEP_CORRECTION, KyUiText(L"Step correction", L"Коррекция шага", L"Corrección de paso"), 4, 54,
       100, 10, kCheck | WS_DISABLED},
  };
  kyUiRegisterDialog(kArraysModule, std::move(curve));
}

void registerPreview() {
  KyUiDialogTemplate t;
  t.id = IDD_PREVIEW;
  t.caption = KyUiText(L"Array preview", L"Просмотр массива", L"Vista previa de matriz");
  t.cx = 170;
  t.cy = 40;
  t.controls = {
      {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 4, 4, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 58, 4, 50, 14, kPush},
      {KYUI_BUTTON, 3, KyUiText(L"<< Change", L"<< Изменить", L"<< Cambiar"), 112, 4, 54, 14, kPush},
      {KYUI_BUTTON, 4, KyUiText(L"Exclude", L"Исключить", L"Excluir"), 4, 22, 50, 14, kPush},
      {KYUI_BUTTON, IDC_EXCLUDE_MENU, L">", 58, 22, 14, 14, kPush},
  };
  kyUiRegisterDialog(kArraysModule, std::move(t));
}

}  // namespace

void RegisterArraysResources() {
  registerStrings();
  registerArrayDialog();
  registerPages();
  registerPreview();
  kyUiRegisterBitmap(kArraysModule, IDB_SOURCE_BAR, 48, 15);
  kyUiRegisterBitmap(kArraysModule, IDB_COVER, 56, 14);
  kyUiRegisterBitmap(kArraysModule, IDB_POINTS_BAR, 32, 15);
  kyUiRegisterBitmap(kArraysModule, IDB_TABS, 64, 16);
}
