// Small shared operations of the symbol families: the null work-id test, dropping a dependency link
// to a referenced object, and the characteristic direction of a geometry entry.
#pragma once

#include "kygel/KyGeVector3d.h"
#include "kyrcore/kyrWorkID.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/KyGeometryParam.h"

// True when the identifier's 16 bytes are all zero; the integer part is not looked at.
bool IsNullWorkId(const kyrWorkID& id);
// Has the object the reference points at drop its dependency link to id: S_FALSE for a null
// reference, E_FAIL when the object has no drawing side, else what the object answers.
HRESULT DropDependentLink(const KyGeometryParam& reference, const kyrWorkID& id);
// Lines and rays: their direction; arcs, ellipses and planes: their normal; cylinders, cones, tori:
// their axis; triangles: the normal of their plane; arrows: their direction; otherwise zero.
KyGeVector3d GeometryDirection(const KyrEntityGeometry& entry);
