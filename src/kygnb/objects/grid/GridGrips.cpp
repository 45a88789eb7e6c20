// The grid's grips: the origin, the plan corner and the three scale grips at the ends of the axes.
// A scale grip takes the distance of the dragged point from the axis's start; a drag that would
// leave a scale not above zero (a point dragged onto the start) is refused and changes nothing.
#include <cmath>

#include "CKyGNBGrid.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "KyGNBGridCheck.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr int32_t kKindPlain = 0;
constexpr int32_t kKindScale = 4;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

HRESULT CKyGNBGrid::getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) {
  const double xe = extent(kGNBAxisX), he = extent(kGNBAxisH), ye = extent(kGNBAxisY);
  const KyGePoint3d o(0, 0, 0);
  const KyGePoint3d plan = o + m_planOffset;
  const KyrStringW scale = LoadModuleText(IDS_GNB_SCALE);
  grips.Add(new KyGripData(toDrawing(o), kGripOrigin, 0, 0.0, kKindPlain));
  if (m_drawPlane) grips.Add(new KyGripData(toDrawing(plan), kGripPlan, 0, 0.0, kKindPlain));
  grips.Add(new KyGripData(toDrawing(KyGePoint3d(xe, 0, 0)), kGripScaleX, 0, kPi / 2, kKindScale, nullptr, scale.c_str()));
  grips.Add(new KyGripData(toDrawing(KyGePoint3d(0, he, 0)), kGripScaleH, 0, kPi, kKindScale, nullptr, scale.c_str()));
  if (m_drawPlane)
    grips.Add(new KyGripData(toDrawing(plan + KyGeVector3d(0, ye, 0)), kGripScaleY, 0, kPi, kKindScale, nullptr,
                             scale.c_str()));
  // The check grips: the axis side (0) of each frame, then the opposite side (1).
  const struct {
    INT_PTR id;
    int side, axis;
    KyGePoint3d at;
    bool plan;
  } checks[] = {{6, 0, kGNBAxisH, KyGePoint3d(0, he / 2, 0), false},
                {7, 0, kGNBAxisX, KyGePoint3d(xe / 2, 0, 0), false},
                {8, 0, kGNBAxisY, plan + KyGeVector3d(0, ye / 2, 0), true},
                {9, 1, kGNBAxisH, KyGePoint3d(xe, he / 2, 0), false},
                {10, 1, kGNBAxisX, KyGePoint3d(xe / 2, he, 0), false},
                {11, 1, kGNBAxisY, plan + KyGeVector3d(xe, ye / 2, 0), true}};
  for (const auto& c : checks)
    if (!c.plan || m_drawPlane) grips.Add(new KyGNBGridCheck(toDrawing(c.at), c.id, c.side, c.axis, this));
  return S_OK;
}

HRESULT CKyGNBGrid::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.RemoveAll();
  points.Add(m_origin);
  if (m_drawPlane) points.Add(toDrawing(KyGePoint3d(0, 0, 0) + m_planOffset));
  return S_OK;
}

HRESULT CKyGNBGrid::setScaleByGrip(int index, const KyGePoint3d& local, const KyGeVector3d& from) {
  KyGNBAxisParams* a = axis(index);
  const double length = (local - KyGePoint3d(0, 0, 0) - from).length();
  const double scale = length / (a->to - a->from);
  RETERRIF(!(scale > 0.0) || !std::isfinite(scale), E_INVALIDARG);
  writeEnabled();
  a->scale = scale;
  return S_OK;
}

HRESULT CKyGNBGrid::movePlanCorner(const KyGeVector3d& offset) {
  const KyGePoint3d corner = toDrawing(KyGePoint3d(0, 0, 0) + m_planOffset) + offset;
  KyGeVector3d moved = toLocal(corner).asVector();
  RETERRIF(!kyrFinite(moved), E_INVALIDARG);
  writeEnabled();
  moved.x = 0.0;
  m_planOffset = moved;
  KeepPlanGap(TextHeight());
  return S_OK;
}

HRESULT CKyGNBGrid::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  RETERRIF(!kyrFinite(offset), E_INVALIDARG);
  HRESULT result = S_OK;
  for (KyGripData* grip : grips) {
    if (!grip) continue;
    const KyGePoint3d local = toLocal(grip->m_pnt + offset);
    HRESULT hr = S_OK;
    switch (grip->m_id) {
      case kGripOrigin:
        writeEnabled();
        m_origin += offset;
        break;
      case kGripPlan: hr = movePlanCorner(offset); break;
      case kGripScaleX: hr = setScaleByGrip(kGNBAxisX, local, KyGeVector3d(0, 0, 0)); break;
      case kGripScaleH: hr = setScaleByGrip(kGNBAxisH, local, KyGeVector3d(0, 0, 0)); break;
      case kGripScaleY: hr = setScaleByGrip(kGNBAxisY, local, m_planOffset); break;
      default: break;
    }
    if (FAILED(hr)) result = hr;
  }
  return result;
}

HRESULT CKyGNBGrid::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  RETERRIF(!kyrFinite(offset), E_INVALIDARG);
  if (indices.IsEmpty()) return S_OK;
  writeEnabled();
  for (int32_t i : indices) {
    if (i == 0) m_origin += offset;
    else if (i == 1) movePlanCorner(offset);
  }
  return S_OK;
}
