// The state each built-in control class keeps with its window.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kyui_internal.h"

struct KyUiButtonData : KyUiControlData {
  int check = BST_UNCHECKED;
  bool pushed = false;
  HBITMAP bitmap = nullptr;
  HICON icon = nullptr;
};
struct KyUiStaticData : KyUiControlData {
  HBITMAP bitmap = nullptr;
  HICON icon = nullptr;
  HBITMAP owned = nullptr;  // the template's picture, which the control loaded itself
  ~KyUiStaticData() override { kyUiDeleteBitmap(owned); }
};
struct KyUiEditData : KyUiControlData {
  UINT limit = 30000;  // the default of a new edit control
  int selStart = 0, selEnd = 0;
};
// Combo boxes and list boxes.
struct KyUiListData : KyUiControlData {
  struct Item {
    std::wstring text;
    DWORD_PTR data = 0;
    bool selected = false;
  };
  std::vector<Item> items;
  int cur = -1;
  bool dropped = false;
  UINT limit = 0;
};
struct KyUiListViewData : KyUiControlData {
  struct Column {
    std::wstring text;
    int format = LVCFMT_LEFT;
    int width = 60;
  };
  struct Row {
    std::vector<std::wstring> texts;  // one per column at least for column 0
    LPARAM data = 0;
    UINT state = 0;
    int image = -1;
  };
  std::vector<Column> columns;
  std::vector<Row> rows;
  DWORD exStyle = 0;
  int selectionMark = -1;
  CImageList* lists[3] = {nullptr, nullptr, nullptr};
  std::unique_ptr<CHeaderCtrl> header;
};
struct KyUiTreeItem {
  std::wstring text;
  LPARAM data = 0;
  UINT state = 0;
  int image = 0, selectedImage = 0;
  KyUiTreeItem* parent = nullptr;
  std::vector<std::unique_ptr<KyUiTreeItem>> children;
};
struct KyUiTreeData : KyUiControlData {
  KyUiTreeItem root;
  HTREEITEM selected = nullptr;
  std::set<HTREEITEM> live;
  CImageList* lists[3] = {nullptr, nullptr, nullptr};
};
struct KyUiTabData : KyUiControlData {
  struct Item {
    std::wstring text;
    int image = -1;
    LPARAM data = 0;
  };
  std::vector<Item> items;
  int cur = -1;
  CImageList* list = nullptr;
};
struct KyUiSpinData : KyUiControlData {
  int lower = 100, upper = 0;  // the inverted default range of a new up-down control
  int pos = 0;
  HWND buddy = nullptr;
};
struct KyUiProgressData : KyUiControlData {
  int lower = 0, upper = 100, pos = 0, step = 10;
};
struct KyUiToolTipData : KyUiControlData {
  struct Tool {
    HWND wnd;
    UINT_PTR id;
    std::wstring text;
    bool callback;
  };
  std::vector<Tool> tools;
  bool active = true;
  int maxWidth = -1;
};

template <class T>
T* kyUiData(HWND w) {
  return IsWindow(w) ? dynamic_cast<T*>(w->data.get()) : nullptr;
}

// Tree helpers shared by the control and the driver.
bool kyUiTreeSelect(HWND tree, HTREEITEM item, UINT action);
bool kyUiTreeExpandByUser(HWND tree, HTREEITEM item);
// Changes a list row's state with LVN_ITEMCHANGING / LVN_ITEMCHANGED; false when refused or bad.
bool kyUiListSetState(HWND list, int row, UINT state, UINT mask);
// A list row selected by a user's click: others cleared, the row selected and focused.
void kyUiListClickRow(HWND list, int row, bool doubleClick);
