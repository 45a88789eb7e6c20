// The small tool bars of the module's dialogs (the standard Options, GOST, Help bar and one-button
// bars), the tool-tip text they all show, the bottom-row layout, and two small grid helpers.
#pragma once

#include "kyrnctl/CxToolBar.h"
#include "kyui/kyui.h"

inline constexpr UINT kGridCmdOptions = kyToolOptions;
inline constexpr UINT kGridCmdGost = kyToolGost;
inline constexpr UINT kGridCmdHelp = kyToolHelp;
// The one-button bar that adds the index letter U+0441 to a name.
inline constexpr UINT kGridCmdIndexC = 32788;
inline constexpr UINT kGridHelpToolBar = kyDialogToolBar;
inline constexpr UINT kGridIndexToolBar = 2082;

// The standard bar over the placeholder: Options, GOST (not under product flag 0x4000000), Help.
int DialogToolBar(CWnd* dialog, CxToolBar& bar, UINT barId, UINT placeholderId);
// A bar of one button over the placeholder.
int SingleButtonToolBar(CWnd* dialog, CxToolBar& bar, UINT barId, UINT placeholderId, UINT command, UINT image);
// The tool tip of a button: the module string of its command, at most 79 characters.
int ToolTipText(UINT id, NMHDR* notification, LRESULT* result);
// The bottom row: Cancel at the bottom right, OK to its left, the tool bar at the bottom left.
void LayoutBottomRow(CWnd* dialog, bool compact, UINT toolBarId, UINT okId = IDOK, UINT cancelId = IDCANCEL);
inline int OtherAxisFamily(int family) { return family ? 0 : 1; }
inline int OtherNamingType(int type) { return type == 1 ? 2 : 1; }

// What every dialog of the module does when it opens and closes: the platform's icon, and the
// platform context told.
void GridDialogOpened(CWnd* dialog);
void GridDialogClosed();
