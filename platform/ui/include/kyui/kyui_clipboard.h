// The clipboard: one per process. Formats hold movable memory blocks (kyrglobalmem.h) that the
// clipboard owns once set; Unicode text and ANSI text (in the ANSI code page) stand in for each
// other; modules register formats of their own by name. Windows that join the viewer chain hear
// WM_DRAWCLIPBOARD after every change and pass it on to the next viewer, as on Windows.
#pragma once

#include <string>
#include <vector>

#include "kyui/kyui_driver.h"
#include "wincompat/kyrglobalmem.h"

inline constexpr UINT WM_DESTROYCLIPBOARD = 0x0307, WM_DRAWCLIPBOARD = 0x0308, WM_CHANGECBCHAIN = 0x030D;
// The format rich edits copy their rich text in.
inline constexpr wchar_t CF_RTF[] = L"Rich Text Format";

HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
int CountClipboardFormats();
// The formats in the order they were set, then the ones that stand in; 0 after the last.
UINT EnumClipboardFormats(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
DWORD GetClipboardSequenceNumber();
int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int max);
inline UINT RegisterClipboardFormat(LPCWSTR name) { return RegisterClipboardFormatW(name); }
// The viewer chain: answers the window that was first before.
HWND SetClipboardViewer(HWND viewer);
BOOL ChangeClipboardChain(HWND remove, HWND next);

// Byte forms of the same: set replaces the clipboard's content with this one format.
void kyUiClipboardSet(UINT format, const std::vector<BYTE>& bytes);
bool kyUiClipboardGet(UINT format, std::vector<BYTE>* bytes);
