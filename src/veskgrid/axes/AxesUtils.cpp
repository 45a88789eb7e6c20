// Crossing points of axes of every pairing of kinds, and marker cuts of a family.
#include "axes/AxesUtils.h"

#include "axes/CArcAxis.h"
#include "axes/CCircullarAxis.h"
#include "axes/CLinearAxis.h"
#include "axes/VeskEntityInterfaces.h"
#include "kygel/KyGeCircArc3d.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/kyrtrace.h"

namespace {
KyGeLineSeg3d segmentOf(const CAxis& axis) {
  const auto& linear = dynamic_cast<const CLinearAxis&>(axis);
  return KyGeLineSeg3d(linear.GetAxisStartPoint(), linear.GetAxisEndPoint());
}

KyGeCircArc3d curveOf(const CAxis& axis) {
  if (axis.GetType() == axis_type_arc) return dynamic_cast<const CArcAxis&>(axis).kernelArc();
  return dynamic_cast<const CCircullarAxis&>(axis).kernelCircle();
}

// Up to two crossings of a curve with a line or another curve, appended in the kernel's order.
template <class Other>
bool crossings(const KyGeCircArc3d& curve, const Other& other, AxisPointArray& points) {
  int n = 0;
  KyGePoint3d p1, p2;
  const bool found = curve.intersectWith(other, n, p1, p2);
  if (n >= 1) points.Add(p1);
  if (n == 2) points.Add(p2);
  return found;
}
}  // namespace

bool CAxis::intersectWith(const CAxis& other, AxisPointArray& points) const {
  points.RemoveAll();
  const bool thisLinear = GetType() == axis_type_linear, otherLinear = other.GetType() == axis_type_linear;
  if (thisLinear && otherLinear) {
    const KyGeLineSeg3d a = segmentOf(*this), b = segmentOf(other);
    if (a.isEqualTo(b)) return true;
    KyGePoint3d p;
    const bool found = a.intersectWith(b, p);
    if (found) points.Add(p);
    return found;
  }
  if (thisLinear || otherLinear) {
    const KyGeLineSeg3d seg = segmentOf(thisLinear ? *this : other);
    const KyGeCircArc3d curve = curveOf(thisLinear ? other : *this);
    return crossings(curve, seg, points);
  }
  const KyGeCircArc3d a = curveOf(*this), b = curveOf(other);
  if (GetType() == other.GetType() && a.isEqualTo(b)) return true;
  // An arc against a circle: the arc is the one intersected.
  const bool thisArc = GetType() == axis_type_arc;
  const KyGeCircArc3d& first = thisArc ? a : b;
  const KyGeCircArc3d& second = thisArc ? b : a;
  return crossings(first, second, points);
}

void refreshCrossings(const std::vector<CAxis*>& axes, bool clear) {
  if (clear)
    for (CAxis* a : axes)
      if (a) a->RemoveAllCrossPoints();
  AxisPointArray points;
  for (size_t i = 0; i < axes.size(); ++i)
    for (size_t j = i + 1; j < axes.size(); ++j) {
      if (!axes[i] || !axes[j] || !axes[i]->intersectWith(*axes[j], points)) continue;
      axes[i]->AddCrossPoints(points);
      axes[j]->AddCrossPoints(points);
    }
}

void refreshObjectCrossings(const kyrWorkIDArray& ids, bool clear) {
  if (!gpKyObjManager) return;
  std::vector<CAxis*> axes;
  std::vector<MObjPtr<IKyObject>> touched;
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    if (!object) continue;
    MComQIPtr<IVeskEntityCLine, &IID_IVeskEntityCLine> line(object.p);
    if (line) {
      if (CAxis* axis = cLineAxis(line.p)) axes.push_back(axis);
      touched.push_back(object);
      continue;
    }
    MComQIPtr<IVeskGrid, &IID_IVeskGrid> grid(object.p);
    if (!grid) continue;
    for (GridAxisKind kind : {GridAxisKind_X, GridAxisKind_Y})
      for (int32_t i = 0; i < grid->getAxesCount(kind); ++i)
        if (CAxis* axis = grid->getChunkAxis(kind, i)) axes.push_back(axis);
    touched.push_back(object);
  }
  refreshCrossings(axes, clear);
  for (MObjPtr<IKyObject>& object : touched) {
    MComQIPtr<IKyEntity, &IID_IKyEntity> entity(object.p);
    if (!entity) continue;
    LOGERR2(entity->writeEnabled());
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object.p);
    if (db) {
      LOGERR2(db->update());
    }
  }
}

void refreshAllCrossings(bool clear) {
  if (!gpKyObjManager) return;
  SelectOptions options;
  options.m_mode = 40;
  options.m_classes.Add(IID_IVeskEntityCLine);
  options.m_classes.Add(IID_IVeskGrid);
  options.m_switch1 = false;
  options.m_switch2 = false;
  kyrWorkIDArray ids;
  if (FAILED(gpKyObjManager->getObjectsByFilter(ids, options))) return;
  refreshObjectCrossings(ids, clear);
}

void updateMarkerCuts(const std::vector<CAxis*>& axes) {
  for (CAxis* a : axes)
    if (a) a->RemoveAllMarkerCuts();
  for (size_t j = 0; j < axes.size(); ++j) {
    if (!axes[j]) continue;
    const double radius = axes[j]->GetMarkerRadius();
    for (int k = 0; k < axes[j]->GetMarkersCount(); ++k) {
      const KyGePoint3d centre = axes[j]->GetMarkerCenter(k);
      for (size_t i = 0; i < axes.size(); ++i)
        if (i != j && axes[i]) axes[i]->AddMarkerCut(centre, radius);
    }
  }
}
