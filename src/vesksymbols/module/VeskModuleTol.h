// The module's geometric tolerance: equal points and vectors within 1e-4 once the module started.
#pragma once

#include "kygel/KyGeTol.h"

extern KyGeTol gModuleTol;
