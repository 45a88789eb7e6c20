// The grid module's string table: the texts of its objects, properties and grips.
#pragma once

#include "kyrrt/KyrStringW.h"

inline constexpr char kGridModule[] = "Grid";

// The text of a string of the module in the platform's language; empty for an unknown number.
KyrStringW GridString(unsigned id);
