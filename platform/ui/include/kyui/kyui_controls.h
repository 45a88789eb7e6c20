// The standard controls: each keeps its state with its window, so a wrapper, a subclass and the messages
// all see the same texts, items, checks and selection.
#pragma once

#include <vector>

#include "kyui/kyui_wnd.h"

class CImageList;

class CStatic : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xffff);
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
};

class CButton : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL highlight);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
};

class CEdit : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Limits what the user types (0: the largest limit); texts set by the program are not cut, as on Windows.
  void SetLimitText(UINT max);
  void LimitText(int max = 0) { SetLimitText(UINT(max < 0 ? 0 : max)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void SetSel(DWORD selection, BOOL noScroll = FALSE) { SetSel(LOWORD(selection), HIWORD(selection), noScroll); }
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const;
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
  void Clear() { ReplaceSel(L""); }
  int GetLineCount() const;
};

class CComboBox : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // CBS_SORT keeps the list sorted on adding; answers the index, CB_ERR on failure.
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  // -1 clears the selection; the edit part shows the chosen item's text. CB_ERR for a bad index.
  int SetCurSel(int index);
  int GetLBText(int index, LPTSTR buffer) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  // Case-insensitive; the search starts after startAfter (-1: from the top) and wraps.
  int FindString(int startAfter, LPCTSTR prefix) const;
  int FindStringExact(int startAfter, LPCTSTR text) const;
  int SelectString(int startAfter, LPCTSTR prefix);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
  BOOL LimitText(int max);
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  int SetDroppedWidth(UINT) { return 0; }
  void SetEditSel(int, int) {}
};

class CListBox : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  // Single selection only; LB_ERR in a multiple-selection list.
  int GetCurSel() const;
  int SetCurSel(int index);
  // Multiple selection: index -1 selects or clears every item.
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int max, LPINT items) const;
  int GetText(int index, LPTSTR buffer) const;
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  int FindString(int startAfter, LPCTSTR prefix) const;
  int FindStringExact(int startAfter, LPCTSTR text) const;
  int SelectString(int startAfter, LPCTSTR prefix);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
  int GetTopIndex() const { return 0; }
  int SetTopIndex(int) { return 0; }
};

class CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const;
};

// Report view: columns, rows with sub-item texts, data, states; state changes raise LVN_ITEMCHANGING
// (a TRUE answer refuses) and LVN_ITEMCHANGED to the parent.
class CListCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  int InsertColumn(int column, const LVCOLUMNW* column_);
  BOOL DeleteColumn(int column);
  BOOL GetColumn(int column, LVCOLUMNW* info) const;
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  CHeaderCtrl* GetHeaderCtrl() const;

  int InsertItem(int item, LPCTSTR text);
  int InsertItem(int item, LPCTSTR text, int image);
  int InsertItem(const LVITEMW* item);
  int InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM lParam);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL SetItemText(int item, int subItem, LPCTSTR text);
  CString GetItemText(int item, int subItem) const;
  int GetItemText(int item, int subItem, LPTSTR buffer, int max) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  BOOL SetItem(const LVITEMW* item);
  BOOL GetItem(LVITEMW* item) const;
  UINT GetItemState(int item, UINT mask) const;
  BOOL SetItemState(int item, UINT state, UINT mask);
  BOOL SetItemState(int item, LVITEMW* item_);
  // The next row after start (-1: from the top) with the LVNI_ flags.
  int GetNextItem(int start, int flags) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  int GetSelectionMark() const;
  int SetSelectionMark(int item);
  BOOL GetCheck(int item) const;
  BOOL SetCheck(int item, BOOL check = TRUE);
  DWORD GetExtendedStyle() const;
  DWORD SetExtendedStyle(DWORD style);
  int FindItem(LVFINDINFOW* find, int start = -1) const;
  BOOL EnsureVisible(int, BOOL) { return TRUE; }
  int GetTopIndex() const { return 0; }
  int GetCountPerPage() const;
  CImageList* SetImageList(CImageList* list, int kind);
  CImageList* GetImageList(int kind) const;
  // Sorts the rows with compare(data1, data2, sortData).
  BOOL SortItems(int (*compare)(LPARAM, LPARAM, LPARAM), DWORD_PTR sortData);
  BOOL SetItemCountEx(int count, DWORD flags = 0);
  void SetRedraw(BOOL) {}
};

// Items with parents, children and siblings; selection raises TVN_SELCHANGING (a TRUE answer refuses) and
// TVN_SELCHANGED to the parent.
class CTreeCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(const TVINSERTSTRUCTW* insert);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  HTREEITEM GetSelectedItem() const;
  BOOL ItemHasChildren(HTREEITEM item) const;
  UINT GetCount() const;
  BOOL SelectItem(HTREEITEM item);
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCTSTR text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
  BOOL GetItem(TVITEMW* item) const;
  BOOL SetItem(TVITEMW* item);
  // Programmatic expansion raises no notification, as on Windows.
  BOOL Expand(HTREEITEM item, UINT code);
  BOOL GetCheck(HTREEITEM item) const;
  BOOL SetCheck(HTREEITEM item, BOOL check = TRUE);
  BOOL SortChildren(HTREEITEM item);
  BOOL EnsureVisible(HTREEITEM) { return TRUE; }
  CImageList* SetImageList(CImageList* list, int kind);
  CImageList* GetImageList(int kind) const;
  // False for handles that are not live items of this tree.
  BOOL KyUiIsItem(HTREEITEM item) const;
};

class CTabCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  LONG InsertItem(int item, LPCTSTR text);
  LONG InsertItem(int item, TCITEMW* info);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL GetItem(int item, TCITEMW* info) const;
  BOOL SetItem(int item, TCITEMW* info);
  int GetCurSel() const;
  // No notification, as on Windows; -1 for a bad index.
  int SetCurSel(int item);
  CImageList* SetImageList(CImageList* list);
};

class CSpinButtonCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  void GetRange32(int& lower, int& upper) const { GetRange(lower, upper); }
  // Clamped to the range; with UDS_SETBUDDYINT the buddy shows the position.
  int SetPos(int pos);
  int SetPos32(int pos) { return SetPos(pos); }
  int GetPos() const;
  int GetPos32(BOOL* error = nullptr) const;
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
};

class CProgressCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int pos);
  int GetPos() const;
  int OffsetPos(int delta);
  int SetStep(int step);
  int StepIt();
};

// Tools by window or by (window, id); a tool's text is fixed or asked of its owner with TTN_NEEDTEXTW.
class CToolTipCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(CWnd* parent, DWORD style = 0);
  BOOL AddTool(CWnd* wnd, LPCTSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
  BOOL AddTool(CWnd* wnd, UINT textId, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
  void DelTool(CWnd* wnd, UINT_PTR toolId = 0);
  int GetToolCount() const;
  void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR toolId = 0);
  void UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR toolId = 0);
  // The text the tool shows now (asking its owner for callback texts); empty when there is no such tool.
  void GetText(CString& text, CWnd* wnd, UINT_PTR toolId = 0) const;
  void Activate(BOOL active);
  BOOL IsActive() const;
  int SetMaxTipWidth(int width);
  void SetDelayTime(UINT) {}
  void RelayEvent(MSG*) {}
};

// Asks owner for the tool-tip text of a tool (idFrom: control id, or the window handle with TTF_IDISHWND)
// as a tool-tip control does; empty when the owner gives none.
CString kyUiRequestToolTip(CWnd* owner, UINT_PTR idFrom, UINT flags = 0, HWND tipWindow = nullptr);

// ---- pictures: numbers, not pixels ----
class CGdiObject {
 public:
  HGDIOBJ m_hObject = nullptr;
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
};

struct BITMAP {
  LONG bmType, bmWidth, bmHeight, bmWidthBytes;
  WORD bmPlanes, bmBitsPixel;
  LPVOID bmBits;
};

class CBitmap : public CGdiObject {
 public:
  // The module's bitmap resource (registered with its size); FALSE when there is none.
  BOOL LoadBitmap(UINT id);
  BOOL CreateBitmap(int width, int height, UINT planes = 1, UINT bits = 32, const void* data = nullptr);
  int GetBitmap(BITMAP* info) const;
  operator HBITMAP() const { return m_hObject; }
};

class CImageList {
 public:
  HIMAGELIST m_hImageList = nullptr;
  CImageList() = default;
  ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // A strip bitmap adds width / cx images.
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  int Add(CBitmap* bitmap, CBitmap* mask);
  int Add(CBitmap* bitmap, COLORREF mask);
  int Add(HICON icon);
  BOOL Remove(int image);
  BOOL Replace(int image, HICON icon);
  int GetImageCount() const;
  BOOL SetImageCount(UINT count);
  BOOL GetIconSize(int* cx, int* cy) const;
  BOOL DeleteImageList();
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }
};

// ---- menus ----
class CMenu {
 public:
  HMENU m_hMenu = nullptr;
  CMenu() = default;
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  BOOL CreatePopupMenu();
  BOOL CreateMenu() { return CreatePopupMenu(); }
  BOOL DestroyMenu();
  BOOL Attach(HMENU menu);
  HMENU Detach();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }
  static CMenu* FromHandle(HMENU menu);
  // MF_POPUP: id is the submenu's HMENU, which this menu then owns.
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
  BOOL DeleteMenu(UINT position, UINT flags);
  BOOL RemoveMenu(UINT position, UINT flags) { return DeleteMenu(position, flags); }
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
  UINT CheckMenuItem(UINT id, UINT check);
  UINT EnableMenuItem(UINT id, UINT enable);
  BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
  BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
  UINT GetMenuState(UINT id, UINT flags) const;
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;
  int GetMenuString(UINT id, CString& text, UINT flags) const;
  CMenu* GetSubMenu(int position) const;
  // The automation driver answers ("@menu COMMAND", or nothing chosen). With TPM_RETURNCMD the command is
  // returned; otherwise it is posted to owner as WM_COMMAND and the answer is TRUE when one was chosen.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);
