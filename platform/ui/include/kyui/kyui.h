// The headless user interface: windows, dialogs, controls, resources and the automation driver.
#pragma once

#include "kyui/kyui_clipboard.h"
#include "kyui/kyui_controls.h"
#include "kyui/kyui_dialog.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_messages.h"
#include "kyui/kyui_resources.h"
#include "kyui/kyui_richedit.h"
#include "kyui/kyui_string.h"
#include "kyui/kyui_types.h"
#include "kyui/kyui_wnd.h"
