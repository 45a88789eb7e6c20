// The part symbol of the symbol module, the outline polyline of a part's drawing and the bounding
// block of one geometry entry.
#pragma once

#include "kyrcore/kyrWorkID.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrBoundBlock.h"
#include "kytyp/kyrPline3d.h"

class CDrawBuilder;
class CKYRObject;

// The symbol module's entry "KyCreateStdVS": start point, axis, out placement point, out symbol id,
// out second id; 0 when a symbol was made.
using KyCreateStdVSFn = HRESULT (*)(const KyGePoint3d* origin, const KyGeVector3d* axis, KyGePoint3d* point, kyrWorkID* id,
                                    kyrWorkID* second);
// E_FAIL when the symbol module or its entry is not there.
HRESULT CreateStdSymbol(const KyGePoint3d& origin, const KyGeVector3d& direction, KyGePoint3d& point, kyrWorkID& id,
                        kyrWorkID& second);
// The first suppression contour of the part's drawing; false when the drawing gives none.
bool GetOutlinePolyline(CDrawBuilder& builder, CKYRObject* part, kyrPline3d& outline);
_kyrBoundBlock GeometryBoundBlock(const KyrEntityGeometry& entry);
