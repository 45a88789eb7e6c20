// The runtime's integer profile read: a value of a section of the user's settings, with a default.
#pragma once

#include "wincompat/wincompat.h"

// Reads "settings.ini" of the settings folder afresh; a value stored by the settings store ("n:5",
// "i:5") and one written by hand ("5") read alike. Anything else, or no value, gives the default.
int kyrGetProfileInt(const wchar_t* section, const wchar_t* key, int def);
