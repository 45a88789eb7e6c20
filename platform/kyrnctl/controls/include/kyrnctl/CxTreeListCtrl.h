// The platform's tree list: rows (under an invisible root) with columns of cells; each cell keeps a
// text, a check state, an image and its in-place editor kind. The owner hears of edits through
// TLNM_ITEM notifications: 1119 an edit is about to start, 1121 the editor is being prepared (the
// owner fills the choices of a drop-down editor), 1120 the edit ended with its text, 1116 a cell's
// check box toggled; a result of 1 refuses. Headless, the script edits cells:
//   @set ID ROW:COL TEXT     edits a cell as the user would (1119, 1121, 1120)
//   @check ID 0|1 ROW:COL    toggles a cell's check box (1116)
//   @row ID ROW              selects a row
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kyui/kyui.h"

inline constexpr wchar_t kyTreeListClass[] = L"CxTreeListCtrl";

typedef struct KyTreeListItem* HTLITEM;
#define TLI_ROOT (reinterpret_cast<HTLITEM>(-0x10000))
#define TLI_LAST (reinterpret_cast<HTLITEM>(-0x0FFFF))

// Notification codes.
inline constexpr UINT TLN_CHECKED = 1116;
inline constexpr UINT TLN_SELCHANGED = 1117;
inline constexpr UINT TLN_SELITEMCHANGED = 1118;
inline constexpr UINT TLN_BEGINEDIT = 1119;
inline constexpr UINT TLN_ENDEDIT = 1120;
inline constexpr UINT TLN_PREPAREEDIT = 1121;

// In-place editor kinds.
inline constexpr int TLE_NONE = 0;
inline constexpr int TLE_EDIT = 301;
inline constexpr int TLE_DROPDOWN = 306;
inline constexpr int TLE_CHECK = 1;  // a check box in the cell

inline constexpr int TL_UNCHECKED = 0;
inline constexpr int TL_CHECKED = 1;

struct TLItemInfo {
  int iChecked = TL_UNCHECKED;
  std::wstring text;
};

// The record of every notification.
struct TLNM_ITEM {
  NMHDR hdr{};
  HTLITEM hItem = nullptr;
  int iSubItem = 0;
  TLItemInfo item;
  std::wstring editText;
  LPARAM itemData = 0;
};

class CxTreeListCtrl : public CWnd {
 public:
  CxTreeListCtrl() = default;

  // Registers the window class and its script actions (once; the dialogs' templates name the class).
  static void RegisterClass();
  // The tree list that stands as control id of the dialog; null when none.
  static CxTreeListCtrl* FromDialogItem(CWnd* dialog, int id);

  // ---- columns ----
  int InsertColumn(int index, const wchar_t* title, int format = 0, int width = 60);
  int GetColumnCount() const { return int(m_columns.size()); }
  std::wstring GetColumnTitle(int column) const;
  int GetColumnWidth(int column) const;
  void SetColumnWidth(int column, int width);
  void SetColumnToolTip(int column, const wchar_t* tip);
  void SetTreeColumn(int column, int flags);

  // ---- rows ----
  HTLITEM InsertItem(const wchar_t* text, HTLITEM parent = TLI_ROOT, HTLITEM after = TLI_LAST);
  BOOL DeleteAllItems();
  int GetItemCount() const { return int(m_rows.size()); }
  // The row at a list index; null outside.
  HTLITEM GetItem(int index) const;
  int GetItemIndex(HTLITEM item) const;

  // ---- cells (a null row addresses the column's default cell where it says so) ----
  BOOL SetItemText(HTLITEM item, int column, const wchar_t* text);
  std::wstring GetItemText(HTLITEM item, int column) const;
  BOOL SetItemData(HTLITEM item, LPARAM data);
  LPARAM GetItemData(HTLITEM item) const;
  BOOL SetItemImage(HTLITEM item, int column, int image);
  BOOL SetItemCheckState(HTLITEM item, int column, int state);
  int GetItemCheckState(HTLITEM item, int column) const;
  // Null row: every row of the column, and the rows inserted later.
  BOOL SetItemEditCtrl(HTLITEM item, int column, int kind);
  int GetItemEditCtrl(HTLITEM item, int column) const;
  BOOL SetItemBorder(HTLITEM item, int column, int border);
  // The choices of the drop-down editor being prepared (the owner fills them on 1121).
  std::vector<std::wstring>& GetInPlaceChoices() { return m_choices; }

  // ---- behaviour ----
  void SetImageList(int imageList) { m_imageList = imageList; }
  void EnableDlgKey(int key) { m_dlgKey = key; }
  void SetSelectionType(int kind, COLORREF colour) {
    m_selectionKind = kind;
    m_selectionColour = colour;
  }
  BOOL SelectItem(HTLITEM item, int column = 0);
  HTLITEM GetSelectedItem() const { return m_selected; }
  // The column widths under a settings section and key.
  BOOL SaveState(const wchar_t* section, const wchar_t* key) const;
  BOOL LoadState(const wchar_t* section, const wchar_t* key);

  // The user's edit of a cell: 1119, 1121, then 1120 with the text; the cell takes the text unless
  // a notification refused. FALSE when refused or the cell has no editor.
  BOOL EditCell(HTLITEM item, int column, const std::wstring& text);
  // The user's click on a cell's check box: 1116; the state changes unless refused.
  BOOL ClickCheck(HTLITEM item, int column, int state);

 private:
  struct Cell {
    std::wstring text;
    int checked = -1;  // -1: no check box
    int image = -1;
    int editKind = -1;  // -1: the column's
    int border = 0;
  };
  struct Column {
    std::wstring title;
    std::wstring tip;
    int format = 0;
    int width = 60;
    int editKind = TLE_NONE;
  };
  struct Row {
    std::vector<Cell> cells;
    LPARAM data = 0;
  };
  Row* row(HTLITEM item);
  const Row* row(HTLITEM item) const;
  Cell* cell(HTLITEM item, int column);
  const Cell* cell(HTLITEM item, int column) const;
  LRESULT notify(UINT code, HTLITEM item, int column, const std::wstring& text);

  std::vector<Column> m_columns;
  std::vector<Row*> m_rows;
  std::vector<std::unique_ptr<Row>> m_store;
  std::vector<std::wstring> m_choices;
  HTLITEM m_selected = nullptr;
  int m_treeColumn = 0;
  int m_imageList = 0;
  int m_dlgKey = 0;
  int m_selectionKind = 0;
  COLORREF m_selectionColour = 0;
};
