// The notification windows of KyrnCtl, made by the notificator's side of the platform.
#include "kyrnctl/KyNotifyWindows.h"

IKyWindow* NW_SysLink(const wchar_t* markup) { return kyrCreateLinkWindow(markup); }

IKyWindow* NW_EditObjectButton(const kyrWorkID& id) { return kyrCreateObjectButton(id); }
