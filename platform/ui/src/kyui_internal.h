// The state behind a window handle, shared by the window functions, the controls and the driver.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kyui/kyui_controls.h"
#include "kyui/kyui_wnd.h"

// State of a control class; each control kind derives its own.
struct KyUiControlData {
  virtual ~KyUiControlData() = default;
};

struct KyUiWindow {
  std::wstring cls;  // as created ("Button", "Edit", "#32770" ...)
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;  // z-order: first is top
  RECT rect{};                 // parent's client pixels; screen pixels for a window without parent
  CWnd* object = nullptr;      // the attached object
  std::unique_ptr<CWnd> wrapper;  // made by FromHandle when no object is attached
  std::unique_ptr<KyUiControlData> data;
  HICON iconSmall = nullptr, iconBig = nullptr;
  LONG_PTR userData = 0;
  UINT templateId = 0;
  bool destroying = false;
  bool redraw = true;
};

// Class names compare without case.
bool kyUiClassIs(HWND w, const wchar_t* cls);
std::wstring kyUiLower(const std::wstring& s);
HWND kyUiCreateWindow(DWORD exStyle, const std::wstring& cls, const std::wstring& text, DWORD style, const RECT& rect,
                      HWND parent, int id, CWnd* object);
// The window procedure of the built-in control classes; handled=false leaves the message to the default.
LRESULT kyUiControlProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
// Makes the control state of a class when its window is created.
std::unique_ptr<KyUiControlData> kyUiMakeControlData(HWND w);
CWnd* kyUiMakeWrapper(HWND w);
// Sends WM_COMMAND (code, id) from a control to its parent.
void kyUiNotifyCommand(HWND control, UINT code);
// Sends WM_NOTIFY from a control to its parent; fills the header. Returns the parent's answer.
LRESULT kyUiNotify(HWND control, NMHDR* header, UINT code);
// Applies a user's click on a button (auto check boxes, radio groups) and sends BN_CLICKED.
void kyUiButtonClick(HWND button);
// The controls in the same radio group as w, in order.
std::vector<HWND> kyUiRadioGroup(HWND w);
HWND kyUiFindDescendant(HWND root, int id, bool visibleOnly);
POINT kyUiScreenOrigin(HWND w);  // screen position of the client origin
void kyUiSetText(HWND w, const std::wstring& text, bool notify);
// The live-object count behind GetGuiResources.
void kyUiGdiCreated();
void kyUiGdiDestroyed();
// The previous modal loop's message, for CWnd::Default.
struct KyUiCurrentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
KyUiCurrentMessage& kyUiCurrentMessage();
struct KyUiGdiObject {
  int kind;  // 1 bitmap, 2 icon, 3 cursor
  UINT id;
  int width, height;
};
HBITMAP kyUiNewBitmap(UINT id, int width, int height);
void kyUiDeleteBitmap(HBITMAP bitmap);
void kyUiMenuCreated();
void kyUiMenuDestroyed();
// Default processing of a message for a window (control class, then the generic behaviour).
LRESULT kyUiDefWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam);
CWnd* kyUiMakeWrapperFromRegistry(HWND w);
// The rich-edit control (richtext/): its class names (lower case), state and window procedure.
bool kyUiIsRichEditClass(const std::wstring& lowerName);
std::unique_ptr<KyUiControlData> kyUiMakeRichEditData();
LRESULT kyUiRichEditProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
