// The drawing standard the objects of the drawings answer with (1 ESKD; any other value is drawn
// after ISO). One value for the session; a script or a test sets it before drawing.
#pragma once

#include "kyrcore/KYRTypes.h"

DWORD kyrDrawingStandard();
void kyrSetDrawingStandard(DWORD standard);
