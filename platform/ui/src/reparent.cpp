// Moving a window under another parent.
#include <algorithm>

#include "kyui/kyui_reparent.h"
#include "kyui_internal.h"

HWND SetParent(HWND child, HWND parent) {
  if (!IsWindow(child) || (parent && !IsWindow(parent))) return nullptr;
  for (HWND p = parent; p; p = p->parent)
    if (p == child) return nullptr;
  const HWND former = child->parent;
  RECT screen{};
  GetWindowRect(child, &screen);
  if (former) std::erase(former->children, child);
  child->parent = parent;
  if (parent) parent->children.insert(parent->children.begin(), child);
  child->rect = screen;
  // A child window's rectangle is in its parent's client pixels; any other window's on the screen.
  if (parent && (child->style & WS_CHILD)) {
    POINT topLeft{screen.left, screen.top};
    ScreenToClient(parent, &topLeft);
    child->rect = RECT{topLeft.x, topLeft.y, topLeft.x + (screen.right - screen.left),
                       topLeft.y + (screen.bottom - screen.top)};
  }
  return former;
}
