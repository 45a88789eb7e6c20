// The templates of the module's dialogs, in dialog units, with their English, Russian and Spanish texts.
#include <mutex>

#include "dialogs/CLineCreateDlg.h"
#include "dialogs/CommonAxisDlg.h"
#include "dialogs/NameDialogs.h"
#include "dialogs/SimilarLineDlg.h"
#include "kyui/kyui_resources.h"
#include "lines/GridStrings.h"

namespace {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;

KyUiDialogTemplate base(UINT id, int cx, int cy, KyUiText caption) {
  KyUiDialogTemplate t;
  t.id = id;
  t.cx = cx;
  t.cy = cy;
  t.caption = caption;
  t.font = L"Microsoft Sans Serif";
  t.fontSize = 8;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  return t;
}

KyUiControlDef ok(int x, int y, int cx, int cy) {
  return {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), x, y, cx, cy, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON};
}
KyUiControlDef cancel(int x, int y, int cx, int cy) {
  return {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), x, y, cx, cy,
          kChild | WS_TABSTOP | BS_PUSHBUTTON};
}
KyUiControlDef placeholder(UINT id, int x, int y, int cx = 30, int cy = 13) {
  return {KYUI_STATIC, int(id), {}, x, y, cx, cy, kChild | SS_BLACKFRAME};
}
KyUiControlDef label(const KyUiText& text, int x, int y, int cx = 64) {
  return {KYUI_STATIC, IDC_STATIC, text, x, y, cx, 8, kChild};
}
}  // namespace

void RegisterGridDialogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    KyUiDialogTemplate next = base(IDD_NEXT_MARKER, 146, 58, KyUiText(L"Extra markers", L"Дополнительные марки", L"Marcadores adicionales"));
    next.controls = {label(KyUiText(L"Marker name:", L"Имя марки:", L"Nombre del marcador:"), 4, 12),
                     {KYUI_RICHEDIT, IDC_MARKER_NAME, {}, 73, 10, 50, 13, kEdit},
                     ok(57, 40, 40, 14), cancel(102, 40, 40, 14), placeholder(2116, 4, 40), placeholder(2164, 126, 10, 15)};
    kyUiRegisterDialog(kGridModule, std::move(next));

    KyUiDialogTemplate rename = base(IDD_CLINE_RENAME, 147, 51, KyUiText(L"Axes renaming", L"Переименование осей", L"Renombrar ejes"));
    rename.controls = {label(KyUiText(L"Axis name:", L"Имя оси:", L"Nombre del eje:"), 4, 6),
                       {KYUI_RICHEDIT, IDC_AXIS_NAME, {}, 72, 4, 50, 13, kEdit},
                       {KYUI_BUTTON, IDC_ASCENDING, KyUiText(L"Ascending order", L"По возрастанию", L"Orden ascendente"), 4, 19, 100, 10, kCheck},
                       ok(62, 33, 38, 14), cancel(105, 33, 38, 14), placeholder(2116, 4, 33), placeholder(2165, 125, 5, 15)};
    kyUiRegisterDialog(kGridModule, std::move(rename));

    KyUiDialogTemplate orient = base(IDD_AXIS_ORIENT, 147, 62,
                                     KyUiText(L"Axis orientation pointer", L"Указатель ориентации оси", L"Indicador de orientación del eje"));
    orient.controls = {label(KyUiText(L"Pointer name:", L"Имя указателя:", L"Nombre del indicador:"), 4, 12),
                       {KYUI_RICHEDIT, IDC_POINTER_NAME, {}, 73, 10, 50, 13, kEdit},
                       {KYUI_BUTTON, IDC_AUTONAME, KyUiText(L"Autoname", L"Автоимя", L"Nombre automático"), 4, 28, 100, 10, kCheck},
                       ok(56, 44, 41, 14), cancel(102, 44, 41, 14), placeholder(2172, 4, 44), placeholder(2171, 127, 10, 15)};
    kyUiRegisterDialog(kGridModule, std::move(orient));

    const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;
    KyUiDialogTemplate create = base(IDD_CLINE_CREATE, 149, 154, KyUiText(L"Single line", L"Одиночная ось", L"Eje único"));
    create.controls = {
        ok(63, 136, 38, 14), cancel(107, 136, 38, 14),
        label(KyUiText(L"Axis name:", L"Имя оси:", L"Nombre del eje:"), 4, 6),
        {KYUI_RICHEDIT, IDC_AXIS_NAME, {}, 76, 4, 50, 13, kEdit},
        placeholder(2165, 129, 5, 15), placeholder(2116, 4, 136),
        {KYUI_BUTTON, IDC_CHAIN_DIM, KyUiText(L"Dimension chain", L"Цепочка размеров", L"Cadena de cotas"), 4, 21, 120, 10, kCheck},
        {KYUI_BUTTON, IDC_GROUP_CHAIN, KyUiText(L"Group chain dimensions", L"Группировать размеры цепочки", L"Agrupar cotas de cadena"), 4, 35, 120, 10, kCheck},
        {KYUI_BUTTON, IDC_COMMON_DIM, KyUiText(L"Common dimension", L"Общий размер", L"Cota total"), 4, 49, 120, 10, kCheck},
        {KYUI_BUTTON, IDC_STATIONING, KyUiText(L"Stationing", L"Пикетаж", L"Estacionamiento"), 4, 64, 120, 10, kCheck},
        {KYUI_BUTTON, IDC_STATION_GROUP, KyUiText(L"Base stationing", L"Базовый пикет", L"Estación base"), 3, 76, 141, 55, kChild | BS_GROUPBOX},
        {KYUI_COMBOBOX, IDC_STATION_PREFIX, {}, 10, 89, 30, 60, combo},
        {KYUI_EDIT, IDC_STATION_WHOLE, {}, 44, 89, 24, 12, kEdit},
        {KYUI_STATIC, IDC_STATION_PLUS, KyUiText(L"+", L"+", L"+"), 70, 91, 6, 8, kChild},
        {KYUI_EDIT, IDC_STATION_OFFSET, {}, 78, 89, 40, 12, kEdit},
        label(KyUiText(L"m", L"м", L"m"), 121, 91, 10),
        {KYUI_COMBOBOX, IDC_PICKET_LENGTH, {}, 10, 112, 40, 60, combo | CBS_SORT},
        label(KyUiText(L"m", L"м", L"m"), 53, 114, 10)};
    kyUiRegisterDialog(kGridModule, std::move(create));

    KyUiDialogTemplate similar = base(IDD_SIMILAR_LINE, 146, 62, KyUiText(L"Next axis:", L"Следующая ось:", L"Eje siguiente:"));
    similar.controls = {label(KyUiText(L"Axis name:", L"Имя оси:", L"Nombre del eje:"), 4, 9),
                        {KYUI_RICHEDIT, IDC_COPY_NAME, {}, 73, 7, 49, 12, kEdit},
                        label(KyUiText(L"Axis step:", L"Шаг оси:", L"Paso del eje:"), 4, 26),
                        {KYUI_EDIT, IDC_COPY_STEP, {}, 73, 24, 50, 12, kEdit},
                        ok(59, 43, 39, 14), cancel(103, 43, 39, 14), placeholder(2113, 4, 43),
                        placeholder(2163, 126, 4, 15), placeholder(IDC_MODE_PLACEHOLDER, 126, 24, 15)};
    kyUiRegisterDialog(kGridModule, std::move(similar));

    KyUiDialogTemplate common = base(IDD_COMMON_AXIS, 229, 135, KyUiText(L"Axis property", L"Свойства оси", L"Propiedades del eje"));
    common.controls = {ok(128, 116, 45, 14), cancel(180, 116, 45, 14), placeholder(2139, 90, 117, 15, 13),
                       {KYUI_STATIC, 2145, {}, 23, 33, 30, 12, kChild},
                       {KYUI_BUTTON, IDC_AXIS_FRAME, KyUiText(L"Linear axis", L"Прямая ось", L"Eje lineal"), 90, 1, 135, 110,
                        kChild | BS_GROUPBOX},
                       placeholder(2161, 4, 118, 81, 12), placeholder(IDC_GRID_PLACE, 4, 4, 81, 106)};
    kyUiRegisterDialog(kGridModule, std::move(common));

    const DWORD pageStyle = WS_CHILD | DS_CONTROL;
    const DWORD leftCheck = kCheck | BS_LEFTTEXT;
    KyUiDialogTemplate linear = base(IDD_LAXIS_PAGE, 98, 64, {});
    linear.style = pageStyle;
    linear.controls = {
        {KYUI_BUTTON, IDC_L_HIDE_MARKER, KyUiText(L"Hide marker", L"Скрыть марку", L"Ocultar marcador"), 4, 4, 90, 10, leftCheck},
        {KYUI_BUTTON, IDC_L_MOVE_MARKER, KyUiText(L"Move marker", L"Перенести марку", L"Mover marcador"), 4, 18, 90, 10, leftCheck},
        {KYUI_BUTTON, IDC_L_TWO_SIDE, KyUiText(L"Two-side marker", L"Марки с двух сторон", L"Marcador a ambos lados"), 4, 32, 90, 10, leftCheck},
        {KYUI_BUTTON, IDC_L_HIDE_AXIS, KyUiText(L"Hide axis", L"Скрыть ось", L"Ocultar eje"), 4, 46, 90, 10, leftCheck}};
    kyUiRegisterDialog(kGridModule, std::move(linear));
    KyUiDialogTemplate circle = base(IDD_AAXIS_PAGE, 93, 82, {});
    circle.style = pageStyle;
    circle.controls = {
        {KYUI_BUTTON, IDC_A_HIDE_MARKER, KyUiText(L"Hide marker", L"Скрыть марку", L"Ocultar marcador"), 4, 4, 85, 10, leftCheck},
        {KYUI_BUTTON, IDC_A_HIDE_AXIS, KyUiText(L"Hide axis", L"Скрыть ось", L"Ocultar eje"), 4, 18, 85, 10, leftCheck}};
    kyUiRegisterDialog(kGridModule, std::move(circle));
  });
}
