// Moving a window under another parent, as a container adopts page windows made without one.
#pragma once

#include "kyui/kyui_wnd.h"

// Makes child a child of parent (null: a top-level window) and answers the former parent. The
// child keeps its place on the screen; null for a bad window or a parent inside the child.
HWND SetParent(HWND child, HWND parent);
