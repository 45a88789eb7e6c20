// The headless user interface: windows, dialogs, controls, resources and the automation driver.
#pragma once

#include "kyui_controls.h"
#include "kyui_dialog.h"
#include "kyui_driver.h"
#include "kyui_messages.h"
#include "kyui_resources.h"
#include "kyui_string.h"
#include "kyui_types.h"
#include "kyui_wnd.h"
