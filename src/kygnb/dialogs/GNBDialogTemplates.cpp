// The dialog templates of the drilling property dialog.
#include <mutex>

#include "GNBDialogIds.h"
#include "module/GNBStrings.h"
#include "kyrnctl/CxTreeListCtrl.h"
#include "kyui/kyui_resources.h"

void GNBRegisterDialogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    GNBRegisterStrings();
    CxTreeListCtrl::RegisterClass();
    const DWORD child = WS_CHILD | WS_VISIBLE;
    KyUiDialogTemplate box;
    box.id = IDD_GNB_CONTAINER;
    box.caption = KyUiText(L"HDD");
    box.cx = 587;
    box.cy = 210;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    box.controls = {
        {KYUI_BUTTON, IDOK, KyUiText(L"Close", L"Закрыть", L"Cerrar"), 530, 194, 50, 14,
         child | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {KYUI_TABCONTROL, IDC_GNB_TABS, {}, 7, 7, 151, 12, child | WS_TABSTOP},
        {KYUI_STATIC, IDC_GNB_PAGE_AREA, {}, 47, 49, 230, 154, WS_CHILD},
        // Where the tool bar stands, at the bottom left.
        {KYUI_STATIC, IDC_GNB_TOOLBAR, {}, 7, 194, 40, 14, WS_CHILD},
    };
    kyUiRegisterDialog(kGNBModule, box);

    KyUiDialogTemplate hosted;
    hosted.id = IDD_GNB_CONTAINER_HOSTED;
    hosted.cx = 535;
    hosted.cy = 210;
    hosted.style = WS_CHILD;
    hosted.controls = {
        {KYUI_TABCONTROL, IDC_GNB_TABS, {}, 7, 7, 318, 12, child | WS_TABSTOP},
        {KYUI_STATIC, IDC_GNB_PAGE_AREA, {}, 47, 49, 230, 154, WS_CHILD},
    };
    kyUiRegisterDialog(kGNBModule, hosted);

    KyUiDialogTemplate grid;
    grid.id = IDD_GNB_GRID_PAGE;
    grid.cx = 500;
    grid.cy = 190;
    grid.style = WS_CHILD;
    const DWORD check = child | WS_TABSTOP | BS_AUTOCHECKBOX;
    const DWORD edit = child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    grid.controls = {
        {kyTreeListClass, IDC_GNB_GRID_LIST, {}, 14, 20, 325, 77, child | WS_TABSTOP | WS_BORDER},
        {KYUI_BUTTON, IDC_GNB_DRAW_PLAN, KyUiText(L"Draw Plan View", L"Рисовать план", L"Dibujar planta"), 14, 104,
         150, 10, check},
        {KYUI_BUTTON, IDC_GNB_ABS_COORD,
         KyUiText(L"Draw in absolute coordinate system:", L"Рисовать в абсолютных координатах:",
                  L"Dibujar en coordenadas absolutas:"),
         14, 118, 150, 10, check},
        {KYUI_STATIC, IDC_GNB_OFFSET_X_LABEL, KyUiText(L"X Offset,m", L"Смещение X,м", L"Desplazamiento X,m"), 24, 134,
         60, 8, child},
        {KYUI_EDIT, IDC_GNB_OFFSET_X, {}, 90, 132, 60, 12, edit},
        {KYUI_STATIC, IDC_GNB_OFFSET_H_LABEL, KyUiText(L"H Offset,m", L"Смещение H,м", L"Desplazamiento H,m"), 24, 150,
         60, 8, child},
        {KYUI_EDIT, IDC_GNB_OFFSET_H, {}, 90, 148, 60, 12, edit},
        {KYUI_BUTTON, IDC_GNB_GROUP, {}, 7, 98, 332, 70, child | BS_GROUPBOX},
        {KYUI_STATIC, IDC_GNB_GRID_CAPTION, KyUiText(L"Grid parameters", L"Параметры сетки", L"Parámetros de rejilla"),
         14, 8, 200, 8, child},
    };
    kyUiRegisterDialog(kGNBModule, grid);

    KyUiDialogTemplate profile;
    profile.id = IDD_GNB_PROFILE_PAGE;
    profile.cx = 550;
    profile.cy = 190;
    profile.style = WS_CHILD;
    profile.controls = {
        {KYUI_LISTBOX, IDC_GNB_PROFILE_LIST, {}, 13, 8, 96, 138,
         child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS},
        {KYUI_STATIC, IDC_GNB_PROFILE_SPARE, {}, 380, 0, 4, 226, WS_CHILD},
        // Where the page's tool bar stands.
        {KYUI_STATIC, IDC_GNB_PAGE_TOOLBAR, {}, 0, 0, 50, 50, WS_CHILD},
    };
    kyUiRegisterDialog(kGNBModule, profile);

    KyUiDialogTemplate trace = profile;
    trace.id = IDD_GNB_TRACE_PAGE;
    trace.controls = {
        {KYUI_LISTBOX, IDC_GNB_TRACE_LIST, {}, 12, 7, 96, 150,
         child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS},
        {KYUI_STATIC, IDC_GNB_PROFILE_SPARE, {}, 380, 4, 4, 226, WS_CHILD},
        {KYUI_STATIC, IDC_GNB_PAGE_TOOLBAR, {}, 0, 0, 50, 50, WS_CHILD},
    };
    kyUiRegisterDialog(kGNBModule, trace);

    KyUiDialogTemplate report;
    report.id = IDD_GNB_REPORT_PAGE;
    report.cx = 376;
    report.cy = 168;
    report.style = WS_CHILD;
    report.controls = {{kyTreeListClass, IDC_GNB_REPORT_LIST, {}, 16, 14, 339, 134, child | WS_TABSTOP | WS_BORDER}};
    kyUiRegisterDialog(kGNBModule, report);

    KyUiDialogTemplate lines;
    lines.id = IDD_GNB_UL_PAGE;
    lines.cx = 550;
    lines.cy = 233;
    lines.style = WS_CHILD;
    lines.controls = {{KYUI_STATIC, IDC_GNB_PROFILE_SPARE, {}, 380, 39, 4, 148, WS_CHILD}};
    kyUiRegisterDialog(kGNBModule, lines);
  });
}
