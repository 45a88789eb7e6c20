// Creating, cloning and assigning axes by kind.
#pragma once

#include "axes/CAxis.h"

// A new default axis of the kind (owned by the caller); null for a kind other than 1, 2 or 3.
CAxis* createAxis(int32_t kind);
// A copy of the source built by its own class; it gets an identifier of its own.
CAxis* cloneAxis(const CAxis* source);
// Copies the source onto a destination of the same kind; false for different kinds.
bool assignAxis(CAxis* destination, const CAxis* source);
