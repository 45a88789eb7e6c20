// Small helpers the mark classes share: finiteness, the scale kept until a mark has a drawing side,
// and the class registrations. What they share with the leader symbols is in KySymbolSupport.h.
#pragma once

#include <cmath>

#include "IKyEntity.h"
#include "KySymbolSupport.h"

struct IKyObjectsManager;

namespace kyrmarks {

inline bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
inline bool finite(const KyGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool positive(double x) { return x > 0.0 && std::isfinite(x); }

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
