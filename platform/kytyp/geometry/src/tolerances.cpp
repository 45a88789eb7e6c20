// The platform's global tolerances.
#include "kytyp/kyrTolerances.h"

// One micron in drawing units (millimetres): finer than any dimension a part is drawn with, coarser
// than the rounding noise of the transforms that carry its points.
KyGeTol gPvTol(1e-6, 1e-6);
