// The notificator: notification lines with an optional link window or object button and a reactor
// that hears of clicks, hovering and closing. Headless, each line prints to the console and the
// journal; the host's script clicks links through kyrNotificatorClickLink.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kyrrt/KyrStringW.h"

struct KyUiWindow;

// Notification kinds.
constexpr int kyNotifyInformation = -1;
constexpr int kyNotifyPlain = 0;
constexpr int kyNotifyWarning = 1;
constexpr int kyNotifyError = 4;
constexpr int kyNotifyNewerItem = 5;

// A point in a window's client coordinates.
struct KyNotifyPoint {
  int32_t x = 0, y = 0;
};

// A notification line's handle; 0 is none.
typedef INT_PTR KyNotificationHandle;

// A small window the platform makes for a notification line: a link ("<A>text</A>") or a button
// that opens an object. Operations: 3 GetWindowHandle, 4 an argument-free notice.
class IKyWindow : public IMObject {
 public:
  virtual KyUiWindow* GetWindowHandle() = 0;
  virtual HRESULT onNotice(int code, INT_PTR value1, INT_PTR value2) = 0;
  // What the line shows of it: the link text without markup, or the button's caption.
  virtual KyrStringW getText() = 0;
  // The object an object button opens; null for a link.
  virtual kyrWorkID getObjectId() = 0;

  // Names the property pages use.
  KyUiWindow* GetHwnd() { return GetWindowHandle(); }
  void Notify(int code, UINT_PTR argument, KyUiWindow* window) { onNotice(code, INT_PTR(argument), INT_PTR(window)); }
};

// The reactor of a notification line: IMObject's three operations, then eight with these defaults.
class IKyNotifyReactor : public IMObject {
 public:
  // The line closes; handled out.
  virtual bool OnClosed(KyNotificationHandle /*handle*/, bool& handled) {
    handled = true;
    return true;
  }
  virtual bool _op4(KyNotificationHandle /*handle*/) { return false; }
  // A context-menu request on the line (point in client coordinates, window).
  virtual bool OnContextMenu(KyNotificationHandle /*handle*/, KyNotifyPoint /*point*/, KyUiWindow* /*window*/) { return false; }
  virtual bool _op6(KyNotificationHandle /*handle*/, INT_PTR /*value*/) { return false; }
  virtual bool _op7(KyNotificationHandle /*handle*/, INT_PTR /*value*/, bool& out) {
    out = true;
    return true;
  }
  virtual bool _op8(KyNotificationHandle /*handle*/, INT_PTR /*value*/) { return false; }
  virtual bool OnHover(KyNotificationHandle /*handle*/, bool /*entered*/) { return false; }
  virtual bool OnLinkClicked(KyNotificationHandle /*handle*/, int /*link*/) { return false; }
};

struct IKyNotificator {
  // A line of the kind; flags 0 or 1. The reactor and the window are held until the line ends.
  // A null text opens a batch: the lines that follow belong together (answers 0).
  virtual KyNotificationHandle Notify(const wchar_t* text, int kind, int flags, IKyNotifyReactor* reactor,
                                      IKyWindow* window) = 0;
  // The reactor hears OnClosed; S_FALSE for a handle not open.
  virtual HRESULT EndNotification(KyNotificationHandle handle) = 0;
  // Lines shown and not ended.
  virtual int getOpenCount() = 0;

  // Names other parts of the system use.
  KyNotificationHandle Show(const wchar_t* text, int kind, int flags = 0, IKyNotifyReactor* reactor = nullptr,
                            IKyWindow* window = nullptr) {
    return Notify(text, kind, flags, reactor, window);
  }

 protected:
  ~IKyNotificator() = default;
};

extern IKyNotificator* gpKyNotificator;
IKyNotificator* kyrDefaultNotificator();

// The script clicks the link of a line (or hovers over it): the reactor's answer, false for a line
// without a reactor or one not open.
bool kyrNotificatorClickLink(KyNotificationHandle handle, int link = 0);
bool kyrNotificatorHover(KyNotificationHandle handle, bool entered);
// The newest open line; 0 when none (the host's "@link" clicks it).
KyNotificationHandle kyrNotificatorLastHandle();

// The link and button windows (KyrnCtl's NW_SysLink and NW_EditObjectButton make them).
IKyWindow* kyrCreateLinkWindow(const wchar_t* markup);
IKyWindow* kyrCreateObjectButton(const kyrWorkID& id);
