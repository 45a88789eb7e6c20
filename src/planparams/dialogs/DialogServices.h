// Services the module's dialogs share: the floor-plan library's image lists, length exchange with an
// edit control, permission tests of the current profile and message boxes with the module's texts.
#pragma once

#include "kyui/kyui.h"

// The image lists of the floor-plan library module when it is loaded (never loaded from here); null
// otherwise. The lists belong to that module.
CImageList* GetImageList16();
CImageList* GetImageList20();
CImageList* GetImageList20gr();
// Where a 16-pixel image centred in the rectangle has its top-left corner (integer halves truncate
// toward zero).
POINT Image16Position(const RECT& rect);
// Draws the image centred in the rectangle; false (nothing drawn) without the library's list.
bool DrawImage16Centered(void* dc, const RECT& rect, int image);

// Exchanges a length between an edit control and a double: saving reads at most 255 characters and
// starts from 0; loading formats with the unit mode and precision. Never fails.
void DDX_Length(CDataExchange* dx, int id, double& value, int unitMode, int precision);
inline void DDX_Distance(CDataExchange* dx, int id, double& value, int unitMode, int precision) {
  DDX_Length(dx, id, value, unitMode, precision);
}

// 1 when a profile is current and its value of the permission equals value; 0 otherwise.
int HasProfilePermission(int permission, unsigned value);
inline bool CheckProfilePermission(int permission, unsigned value) { return HasProfilePermission(permission, value) != 0; }

// A message box owned by the dialog (or the main window), titled with the product title.
int ShowMessage(CWnd* dialog, const wchar_t* text, UINT type);
// The same with a text of the module's string table; the answer is dropped.
void ShowModuleMessage(CWnd* dialog, UINT stringId, UINT type);
inline void ShowMessageById(CWnd* dialog, UINT stringId, UINT type) { ShowModuleMessage(dialog, stringId, type); }

// The options dialog on copies of the records; IDOK when the user accepted them.
INT_PTR RunOptionsDialog(struct QDGeneralParams& general, struct QDPlanParams& plan, CWnd* parent);
