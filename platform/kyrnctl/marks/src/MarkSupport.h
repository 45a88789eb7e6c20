// Small helpers the mark classes share: finiteness, references to other objects, drag grips and
// the class registrations.
#pragma once

#include <cmath>

#include "IKyEntity.h"
#include "KyGeometryParam.h"
#include "KyGrips.h"

struct IKyObjectsManager;

namespace kyrmarks {

inline bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
inline bool finite(const KyGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool positive(double x) { return x > 0.0 && std::isfinite(x); }

// Tells the reference's target that self depends on it (only an object in a document has a self).
void registerReference(const kyrWorkID& self, const KyGeometryParam& param);
// Where the reference resolves now; false for a null, erased or unreadable target.
bool resolveReference(const KyGeometryParam& param, KyGePoint3d& at);

// The entity's drawing as geometry entries, and their box.
HRESULT drawnParts(IKyEntity* entity, kyrGeomEntArray& parts);
HRESULT drawnBounds(IKyEntity* entity, _kyrBoundBlock& box);

// Copies other (of the same class) into self through a stream of other's stored form.
HRESULT copyByStream(IKyEntity* self, IKyEntity* other);

// A plain drag grip with the owner's key; its reference point is where it was made.
KyGripData* newDragGrip(const KyGePoint3d& point, INT_PTR key);
// One grip size in drawing units, 1 when the view gives none.
double gripUnit(double viewUnitSize, int32_t gripSize);

// The drawing scale of a mark: kept by the mark until it has a drawing side, which keeps it after.
template <class Base>
class KyScaledMark : public Base {
 public:
  void setScale(double scale) override {
    if (!positive(scale)) return;
    this->writeEnabled();
    m_scale = scale;
    Base::setScale(scale);
  }
  double getScale() override { return this->getDbObject() ? Base::getScale() : m_scale; }

 protected:
  // The scale given before the mark had a drawing side goes there once it has one.
  void scaleToDrawingSide() {
    if (m_scale != 1.0) Base::setScale(m_scale);
  }

  double m_scale = 1.0;
};

void registerLinearNote(IKyObjectsManager* manager);
void registerLayersNote(IKyObjectsManager* manager);
void registerSectionMark(IKyObjectsManager* manager);
void registerCaption(IKyObjectsManager* manager);

}  // namespace kyrmarks
