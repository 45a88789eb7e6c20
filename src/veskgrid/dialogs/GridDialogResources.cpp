// The templates of the module's dialogs, in dialog units, with their English, Russian and Spanish texts.
#include <mutex>

#include "dialogs/NameDialogs.h"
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
                     {KYUI_EDIT, IDC_MARKER_NAME, {}, 73, 10, 50, 13, kEdit},
                     ok(57, 40, 40, 14), cancel(102, 40, 40, 14), placeholder(2116, 4, 40), placeholder(2164, 126, 10, 15)};
    kyUiRegisterDialog(kGridModule, std::move(next));

    KyUiDialogTemplate rename = base(IDD_CLINE_RENAME, 147, 51, KyUiText(L"Axes renaming", L"Переименование осей", L"Renombrar ejes"));
    rename.controls = {label(KyUiText(L"Axis name:", L"Имя оси:", L"Nombre del eje:"), 4, 6),
                       {KYUI_EDIT, IDC_AXIS_NAME, {}, 72, 4, 50, 13, kEdit},
                       {KYUI_BUTTON, IDC_ASCENDING, KyUiText(L"Ascending order", L"По возрастанию", L"Orden ascendente"), 4, 19, 100, 10, kCheck},
                       ok(62, 33, 38, 14), cancel(105, 33, 38, 14), placeholder(2116, 4, 33), placeholder(2165, 125, 5, 15)};
    kyUiRegisterDialog(kGridModule, std::move(rename));

    KyUiDialogTemplate orient = base(IDD_AXIS_ORIENT, 147, 62,
                                     KyUiText(L"Axis orientation pointer", L"Указатель ориентации оси", L"Indicador de orientación del eje"));
    orient.controls = {label(KyUiText(L"Pointer name:", L"Имя указателя:", L"Nombre del indicador:"), 4, 12),
                       {KYUI_EDIT, IDC_POINTER_NAME, {}, 73, 10, 50, 13, kEdit},
                       {KYUI_BUTTON, IDC_AUTONAME, KyUiText(L"Autoname", L"Автоимя", L"Nombre automático"), 4, 28, 100, 10, kCheck},
                       ok(56, 44, 41, 14), cancel(102, 44, 41, 14), placeholder(2172, 4, 44), placeholder(2171, 127, 10, 15)};
    kyUiRegisterDialog(kGridModule, std::move(orient));
  });
}
