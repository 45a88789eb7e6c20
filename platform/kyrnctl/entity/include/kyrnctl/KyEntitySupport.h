// What entities of several areas share: references to other objects, their drawing as geometry
// entries and the box of it, a copy through the stored form, plain drag grips, and a drawing scale
// given before the entity has a drawing side.
#pragma once

#include <cmath>

#include "kytyp/IKyEntity.h"
#include "kytyp/KyGeometryParam.h"
#include "kyrnctl/KyGrips.h"

inline bool kyrFinite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
inline bool kyrFinite(const KyGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Tells the reference's target that self depends on it (only an object in a document has a self).
void kyrRegisterReference(const kyrWorkID& self, const KyGeometryParam& param);
// Where the reference resolves now; false for a null, erased or unreadable target.
bool kyrResolveReference(const KyGeometryParam& param, KyGePoint3d& at);
// Where the reference resolves now and the unit direction of the target's drawn curve nearest that
// point; false as kyrResolveReference, or when no curve with a direction passes there.
bool kyrResolveReferenceDirection(const KyGeometryParam& param, KyGePoint3d& at, KyGeVector3d& along);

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

// The drawing scale of an entity: kept by the entity until it has a drawing side, which keeps it
// after (the host may set it there).
template <class Base>
class KyScaledEntity : public Base {
 public:
  void setScale(double scale) override {
    if (!(scale > 0.0) || !std::isfinite(scale)) return;
    this->writeEnabled();
    m_scale = scale;
    Base::setScale(scale);
  }
  double getScale() override { return this->getDbObject() ? Base::getScale() : m_scale; }

 protected:
  // The scale given before the entity had a drawing side goes there once it has one.
  void scaleToDrawingSide() {
    if (m_scale != 1.0) Base::setScale(m_scale);
  }

  double m_scale = 1.0;
};
