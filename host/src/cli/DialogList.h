// The registered dialogs as a script writer needs them: each control's number, kind, caption and the
// line that answers it.
#pragma once

#include <string>

// Every dialog the platform and the loaded modules registered; "no dialogs are registered" when none.
std::string hostDialogList();
