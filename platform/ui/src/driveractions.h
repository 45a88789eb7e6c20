// What a user does to the controls of an open dialog (clicks, typing, picking rows and tree items), for the
// automation driver's script lines. A step that cannot be done throws KyUiActionError with the reason.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kyui/kyui_controls.h"
#include "kyui/kyui_wnd.h"

struct KyUiActionError {
  std::string message;
};
[[noreturn]] void kyUiActionFail(const std::string& message);

// A step of a row or tree path: by position when written as digits without quotes, else by text.
struct KyUiPathStep {
  bool byIndex = false;
  long long index = 0;
  std::wstring text;
};
// A row, an item or a tree path as the line wrote it, read both ways: whole (an item of a list) and split
// at "/" (a tree path). Both are empty when its quotes were unbalanced.
struct KyUiItemPath {
  std::string raw;
  std::vector<KyUiPathStep> whole, split;
};

// "dialog 2000" or "the window \"caption\"", for messages.
std::string kyUiDescribeWindow(CWnd* window);
// The visible control of the dialog (id 0: the dialog itself); hidden, missing or disabled ones fail.
HWND kyUiFindControl(CWnd* window, int id, bool mustBeEnabled = true);
int kyUiListRow(HWND list, const KyUiItemPath& row);
int kyUiListIndex(HWND w, const KyUiPathStep& step, int count, const std::function<std::wstring(int)>& textAt);
// Collapsed parents on the way are expanded as a user does.
HTREEITEM kyUiTreeItem(HWND tree, const std::vector<KyUiPathStep>& path, bool expandLast);
void kyUiMouseClick(HWND target, POINT pt, bool doubleClick);
POINT kyUiCentre(HWND w);
void kyUiTypeText(HWND w, const std::wstring& typed);
