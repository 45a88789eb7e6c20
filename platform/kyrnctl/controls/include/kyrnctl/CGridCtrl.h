// CGridCtrl: the platform's grid of text cells with fixed (header) rows, a focus cell and a
// selection, which tells its owner of edits and clicks as list views do: -175 begin edit (a result
// below 0 refuses it), -176 end edit (a result of -1 restores the old text), -2 click, -5 right click,
// each with an NM_GRIDVIEW record.
//
// Script lines on the headless interface: "@set ID ROW:COL TEXT" edits a cell as the user types into
// it, "@select ID ROW:COL" clicks a cell (it becomes the focus cell), "@row ID ROW:COL" right-clicks it.
#pragma once

#include <string>
#include <vector>

#include "kyui/kyui.h"

inline constexpr wchar_t kyGridCtrlClass[] = L"MFCGridCtrl";

struct NM_GRIDVIEW {
  NMHDR hdr;
  int iRow;
  int iColumn;
};

struct CCellID {
  int row = -1;
  int col = -1;
  CCellID() = default;
  CCellID(int r, int c) : row(r), col(c) {}
  bool IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CCellID& o) const { return row == o.row && col == o.col; }
};

class CGridCtrl : public CWnd {
 public:
  static void RegisterClass();

  BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  using CWnd::Create;

  BOOL SetRowCount(int rows);
  int GetRowCount() const { return int(m_cells.size()); }
  BOOL SetColumnCount(int columns);
  int GetColumnCount() const { return m_columns; }
  BOOL SetFixedRowCount(int rows);
  int GetFixedRowCount() const { return m_fixedRows; }
  BOOL SetColumnWidth(int column, int width);
  int GetColumnWidth(int column) const;
  BOOL SetItemText(int row, int column, LPCTSTR text);
  CString GetItemText(int row, int column) const;
  // The text colour of a cell (a COLORREF).
  BOOL SetItemFgColour(int row, int column, COLORREF colour);
  COLORREF GetItemFgColour(int row, int column) const;
  // A new row in front of before (-1: at the end); its index, or -1.
  int InsertRow(LPCTSTR heading, int before = -1);
  BOOL DeleteRow(int row);
  BOOL DeleteAllItems();
  CCellID GetFocusCell() const { return m_focus; }
  void SetFocusCell(int row, int column);
  void SetFocusCell(const CCellID& cell) { SetFocusCell(cell.row, cell.col); }
  void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
  CCellID GetSelectionStart() const { return m_selStart; }
  CCellID GetSelectionEnd() const { return m_selEnd; }
  void SetSingleRowSelection(BOOL on) { m_singleRow = on; }
  void SetSingleColSelection(BOOL on) { m_singleCol = on; }
  void EnableTitleTips(BOOL on) { m_titleTips = on; }
  bool IsValid(int row, int column) const;
  // The cell's rectangle in the grid's client coordinates; FALSE for a cell the grid lacks.
  BOOL GetCellRect(int row, int column, CRect& rect) const;
  static constexpr int kRowHeight = 18;

  // What a user does: type into a cell, click it, right-click it.
  BOOL EditCell(int row, int column, const std::wstring& text);
  BOOL ClickCell(int row, int column);
  BOOL RightClickCell(int row, int column);

 private:
  struct Cell {
    std::wstring text;
    COLORREF colour = 0;
  };
  LRESULT notify(UINT code, int row, int column);

  std::vector<std::vector<Cell>> m_cells;
  std::vector<int> m_widths;
  int m_columns = 0;
  int m_fixedRows = 0;
  CCellID m_focus;
  CCellID m_selStart, m_selEnd;
  BOOL m_singleRow = FALSE, m_singleCol = FALSE, m_titleTips = TRUE;
};
