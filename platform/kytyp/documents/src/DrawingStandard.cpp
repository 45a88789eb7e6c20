// The session's drawing standard.
#include "kytyp/KyDrawingStandard.h"

namespace {
DWORD g_standard = 1;
}

DWORD kyrDrawingStandard() { return g_standard; }
void kyrSetDrawingStandard(DWORD standard) { g_standard = standard; }
