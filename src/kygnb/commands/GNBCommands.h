// The drilling module's seven commands, each a static command object with its own Execute.
#pragma once

#include "kyrcore/kyrCmd.h"

// Registers the seven command objects with the platform context, in their order.
void GNBRegisterCommands();
void GNBUnregisterCommands();
// The object id a "GNBeditchild" argument names: a braced GUID text only; the null id otherwise.
kyrWorkID GNBEditChildId(const wchar_t* text);
