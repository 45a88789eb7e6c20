// A linear dimension between two points of a drawing object, scaled like it, in its drawing and,
// when asked, following its geometry.
#pragma once

#include "kygel/KyGe.h"
#include "kyrcore/kyrWorkID.h"
#include "kytyp/IKyDbObject.h"

// offset: from the midpoint of p1 and p2 to the dimension line. E_INVALIDARG without owner, E_FAIL
// when no dimension can be made; id is the null id unless S_OK.
HRESULT CreateLinearDimension(IKyDbEntity* owner, const KyGePoint3d& p1, const KyGePoint3d& p2,
                              const KyGeVector3d& offset, bool associate, kyrWorkID& id);
