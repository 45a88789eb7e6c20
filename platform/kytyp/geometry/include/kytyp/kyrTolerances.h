// The platform's global tolerances that modules read as data.
#pragma once

#include "kygel/KyGeTol.h"

// Tolerance for comparing points and vectors of part scripts and part geometry.
extern KyGeTol gPvTol;
