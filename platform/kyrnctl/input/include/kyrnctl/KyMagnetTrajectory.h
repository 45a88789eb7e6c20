// Paths traced along existing objects: the user picks curves one after another and each continues
// the path from its nearer end (a gap is bridged straight); Enter ends the trace.
#pragma once

#include "kytyp/kyrPline3d.h"
#include "kyrcore/KYRTypes.h"

// Into an empty path. 0 when a path of at least two vertices was traced, S_FALSE when Enter came
// before one, negative when cancelled (the path as far as it got).
HRESULT MagnetSelectTrajectory(kyrPline3d& path, bool flag);
// From the object: its curve starts the path at its end nearer the path's first vertex (the point
// where the user took it); further picks continue it.
HRESULT MagnetSelectTrajectoryEx(kyrPline3d& path, const kyrWorkID& objectId, bool flag);
