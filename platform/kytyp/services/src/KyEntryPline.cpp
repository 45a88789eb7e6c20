// Curve entries as polylines, for the callers outside the polygon kernel.
#include "KyPolygonKernel.h"
#include "kytyp/KyGeometryServices.h"

bool kyrEntryToPline(const KyrEntityGeometry& entry, kyrPline3d& out) { return kyrpoly::entryToPline(entry, out); }
