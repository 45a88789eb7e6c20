// What the leader symbols and the marks share: references to other objects, their drawing as
// geometry entries and the box of it, a copy through the stored form, and plain drag grips.
#pragma once

#include "IKyEntity.h"
#include "KyGrips.h"
#include "KyGeometryParam.h"

// Tells the reference's target that self depends on it (only an object in a document has a self).
void kyrRegisterReference(const kyrWorkID& self, const KyGeometryParam& param);
// Where the reference resolves now; false for a null, erased or unreadable target.
bool kyrResolveReference(const KyGeometryParam& param, KyGePoint3d& at);

// The entity's own drawing, caught from a fresh geometry builder.
HRESULT kyrDrawnParts(IKyEntity* entity, kyrGeomEntArray& parts);
// The box of kyrDrawnParts; E_FAIL when nothing is drawn.
HRESULT kyrDrawnBounds(IKyEntity* entity, _kyrBoundBlock& box);
// Copies other (of self's class) into self by reading what other writes; self stays as it was
// when the stored form does not read.
HRESULT kyrCopyByStream(IKyEntity* self, IKyEntity* other);

// A plain drag grip with the owner's key; its reference point is where it was made.
KyGripData* kyrNewDragGrip(const KyGePoint3d& point, INT_PTR key);
// One grip size in drawing units, 1 when the view gives none.
double kyrGripUnit(double viewUnitSize, int32_t gripSize);
