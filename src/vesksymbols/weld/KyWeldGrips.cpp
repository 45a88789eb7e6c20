// The weld's transform, copy and grips: the type menu before the first vertex and one "Mirror
// hatch side" grip per segment, with the hatch-side list kept at one entry per vertex.
#include <algorithm>
#include <cmath>

#include "KyWeld.h"
#include "boundform/KyBandMath.h"
#include "boundform/KyBoundForm.h"
#include "kyrnctl/KyGrips.h"
#include "module/VeskSymbols.h"
#include "polyline/KyPlineGeometry.h"
#include "weld/WeldTypeDialog.h"

using namespace kyband;

HRESULT CKyWeld::onTransform(const KyGeMatrix3d& matrix) {
  writeEnabled();
  bool mirrored = false;
  if (transformPolyline(matrix, m_path, mirrored) && mirrored)
    for (uint32_t& s : m_hatchSides) s = 1 - s;
  return S_OK;
}

HRESULT CKyWeld::copyParamsFrom(IKyObject* other) {
  MComQIPtr<IKyWeld, &IID_IKyWeld> weld(other);
  if (!weld) return E_NOINTERFACE;
  SetWeldType(weld->GetWeldType());
  KyWeldSides sides;
  weld->GetHatchSides(sides);
  SetHatchSides(sides);
  for (int32_t id = kWeldSmallCrossHeight; id <= kWeldSpaceLength; ++id) SetSize(id, weld->GetSize(id));
  SetBaseLineThickness(weld->GetBaseLineThickness());
  SetBaseLineVisibility(weld->GetBaseLineVisibility());
  return S_OK;
}

HRESULT CKyWeld::onEdit(const KyGePoint3d&, DWORD) { return RunWeldTypeDialog(static_cast<IKyWeld*>(this)); }

int CKyWeld::hatchSideGrips(kyrPoint3dArray& points, kyrDoubleArray& angles, double minimum) {
  points.RemoveAll();
  angles.RemoveAll();
  const double s = getScale();
  const double heights[] = {GetSmallNotchHeight(), GetSmallCrossHeight(), GetBigNotchHalfHeight(), GetBigCrossHalfHeight()};
  double d = m_weldType >= 1 && m_weldType <= 16 ? heights[(m_weldType - 1) / 4] * s : 0.0;
  const double h = GetBaseLineThickness() * s * 0.5;
  if (h > kEps) d += h;
  double t = 2 * d;
  if (t < minimum - kEps) t = minimum;
  const int entries = m_hatchSides.GetSize();
  const int segments = entries == 0 ? 0 : (m_path.isClosedLogically() ? entries : entries - 1);
  for (int i = 0; i < segments && i + 1 <= m_path.numVerts(); ++i) {
    KyGePoint3d p;
    double angle = 0.0;
    if (!sideGripOf(m_path, i, m_hatchSides[i] == 0 ? kPi / 2 : -kPi / 2, t, p, angle)) continue;
    points.Add(p);
    angles.Add(angle);
  }
  return points.GetSize();
}

HRESULT CKyWeld::getGripPoints(KyrArray<KyGePoint3d>& points) {
  CKyPolylineBasedEntity::getGripPoints(points);
  kyrPoint3dArray sides;
  kyrDoubleArray angles;
  hatchSideGrips(sides, angles, 0.0);
  for (const KyGePoint3d& p : sides) points.Add(p);
  return S_OK;
}

HRESULT CKyWeld::getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir, DWORD flags) {
  CKyPolylineBasedEntity::getGrips(grips, viewUnitSize, gripSize, viewDir, flags);
  const double g = 4 * viewUnitSize * gripSize;
  if (grips.GetSize() > 1) {
    const double H =
        std::max({GetSmallCrossHeight(), GetBigCrossHalfHeight(), GetSmallNotchHeight(), GetBigNotchHalfHeight()}) * 4 * getScale();
    const KyGePoint3d g0 = grips[0]->m_pnt, g1 = grips[1]->m_pnt;
    const KyGeVector3d back = (g1 - g0).isZeroLength() ? KyGeVector3d::kXAxis : (g1 - g0).normal();
    KyWeldTypeMenu* menu = new KyWeldTypeMenu(g0 - back * std::max(g, H), this);
    menu->m_sTooltip = LS(15465);
    grips.Add(menu);
  }
  kyrPoint3dArray points;
  kyrDoubleArray angles;
  hatchSideGrips(points, angles, g);
  const KyrStringW tip = LS(57791);
  for (int i = 0; i < points.GetSize(); ++i) grips.Add(new KyGripMirror(points[i], -(i + 1), this, angles[i], tip.c_str()));
  return S_OK;
}

HRESULT CKyWeld::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  writeEnabled();
  if (indices.GetSize() == 0) return S_OK;
  KyrArray<KyGePoint3d> own;
  CKyPolylineBasedEntity::getGripPoints(own);
  const int G = own.GetSize();
  if (indices[0] < G) return CKyPolylineBasedEntity::moveGripPointsAt(indices, offset);
  KyrArray<KyGePoint3d> all;
  getGripPoints(all);
  const int k = indices[0], i = k - G;
  if (k >= all.GetSize() || i >= m_hatchSides.GetSize()) return S_OK;
  const KyGePoint3d m = all[k];
  if (dragCrossesSegment(m_path, i, m, m + offset)) m_hatchSides[i] = 1 - m_hatchSides[i];
  return S_OK;
}

HRESULT CKyWeld::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) {
  if (grips.GetSize() == 0) return S_OK;
  writeEnabled();
  CKyPolylineBasedEntity::moveGrips(grips, offset, flags);
  for (KyGripData* grip : grips) {
    if (!grip || grip->m_id < 0 || !(grip->m_id & kKyAddVertexGrip)) continue;
    const int s = int(grip->m_id & ~kKyAddVertexGrip);
    const uint32_t side = s < m_hatchSides.GetSize() ? m_hatchSides[s] : 0;
    if (s + 1 <= m_hatchSides.GetSize()) m_hatchSides.InsertAt(s + 1, side);
    break;
  }
  for (KyGripData* grip : grips) {
    if (!grip || grip->m_id >= 0) continue;
    const INT_PTR i = -grip->m_id - 1;
    if (i < m_hatchSides.GetSize()) m_hatchSides[int(i)] = 1 - m_hatchSides[int(i)];
  }
  return S_OK;
}

HRESULT CKyWeld::setCurveGeometry(const KyrEntityGeometry& geometry) {
  ERRRET2(CKyPolylineBasedEntity::setCurveGeometry(geometry));
  const int n = m_path.numVerts();
  const uint32_t last = m_hatchSides.GetSize() > 0 ? m_hatchSides[m_hatchSides.GetSize() - 1] : 0;
  while (m_hatchSides.GetSize() < n) m_hatchSides.Add(last);
  while (m_hatchSides.GetSize() > n) m_hatchSides.RemoveAt(m_hatchSides.GetSize() - 1);
  return S_OK;
}

// ---- the type menu ----

KyWeldTypeMenu::KyWeldTypeMenu(const KyGePoint3d& point, IKyEntity* entity)
    : KyGripData(point, 0, kKyGripShape_Menu, 0.0, kKyGripKind_Menu, nullptr, nullptr, kKyGripColor_Module), m_pWeld(entity) {}

HRESULT KyWeldTypeMenu::GetMenu(KyContextMenuItemArray& items) {
  RETERRIF(!m_pWeld.p, E_FAIL);
  for (int32_t type = 1; type <= 16; ++type) {
    if (type > 1 && type % 4 == 1) items.Add(KyContextMenuItem(L"-", UINT(-1)));
    KyContextMenuItem item(WeldTypeName(type).c_str(), UINT(type));
    item.m_bChecked = m_pWeld->GetWeldType() == type ? 1 : 0;
    items.Add(item);
  }
  return S_OK;
}

HRESULT KyWeldTypeMenu::OnCommand(UINT cmdId) {
  RETERRIF(!m_pWeld.p, E_FAIL);
  if (cmdId >= 1 && cmdId <= 16) m_pWeld->SetWeldType(int32_t(cmdId));
  return S_OK;
}
