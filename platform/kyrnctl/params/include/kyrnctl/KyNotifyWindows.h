// The windows KyrnCtl makes for notification lines: a link from "<A>…</A>" markup, and a button that
// opens an object.
#pragma once

#include "kytyp/IKyNotificator.h"

// A new link window with one reference for the caller.
IKyWindow* NW_SysLink(const wchar_t* markup);
// A new object button with one reference for the caller.
IKyWindow* NW_EditObjectButton(const kyrWorkID& id);
