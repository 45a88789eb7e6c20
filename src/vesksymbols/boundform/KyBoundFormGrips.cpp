// The bound form's grips: the type menu before the first vertex and the "Mirror hatch side" grip
// beside the first segment, with the moves that flip the band's side.
#include <algorithm>
#include <cmath>

#include "KyBandMath.h"
#include "KyBoundForm.h"
#include "kyrnctl/KyGrips.h"
#include "kytyp/IKyNativeGate.h"
#include "module/VeskSymbols.h"
#include "polyline/KyPlineGeometry.h"

using namespace kyband;

bool sideGripOf(const kyrPline3d& path, int i, double sigma, double t, KyGePoint3d& point, double& angle) {
  const int n = path.numVerts();
  if (n < 2) return false;
  const kyrPline3d::SegType kind = path.segType(i);
  if (kind == kyrPline3d::kLine) {
    const KyGePoint3d p0 = path.getPointAt(i), p1 = path.getPointAt((i + 1) % n);
    const double c = dirAngle(p0, p1);
    const KyGePoint3d a = polar(p0, c + sigma, t), b = polar(p1, c + sigma, t);
    point = KyGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
    angle = c + sigma + kPi;
    return true;
  }
  KyGeCircArc3d arc;
  if (kind != kyrPline3d::kArc || !KyDirectedArcAt(path, i, arc)) return false;
  const bool inside = std::fabs(sgn(path.getBulgeAt(i)) - sgn(sigma)) < kEps;
  const double r = arc.radius() + (inside ? -t : t);
  const KyGePoint3d centre = arc.center();
  const KyGePoint3d onArc = arc.evalPoint((arc.startAng() + arc.endAng()) / 2);
  point = polar(centre, dirAngle(centre, onArc), r);
  angle = inside ? dirAngle(centre, point) : dirAngle(point, centre);
  return true;
}

bool dragCrossesSegment(const kyrPline3d& path, int i, const KyGePoint3d& a, const KyGePoint3d& b) {
  const int n = path.numVerts();
  if (i < 0 || n < 2) return false;
  KyGePoint3d x;
  if (path.segType(i) == kyrPline3d::kLine)
    return intersectLines(path.getPointAt(i), path.getPointAt((i + 1) % n), a, b, x, kySegmentSegment);
  KyGeCircArc3d arc;
  return path.segType(i) == kyrPline3d::kArc && KyDirectedArcAt(path, i, arc) && intersectCurveWithSegment(arc, a, b, x);
}

bool CKyBoundForm::mirrorGrip(double minimum, KyGePoint3d& point, double& angle) {
  kyrPline3d work;
  if (!copyWorkPolyline(m_path, work)) return false;
  double d = bandHeight() * getScale() * 2;
  if (d < minimum - kEps) d = minimum;
  return sideGripOf(work, 0, m_nSide == 0 ? kPi / 2 : -kPi / 2, d, point, angle);
}

HRESULT CKyBoundForm::getGripPoints(KyrArray<KyGePoint3d>& points) {
  CKyPolylineBasedEntity::getGripPoints(points);
  KyGePoint3d p;
  double angle = 0.0;
  if (mirrorGrip(0.0, p, angle)) points.Add(p);
  return S_OK;
}

HRESULT CKyBoundForm::getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                               DWORD flags) {
  CKyPolylineBasedEntity::getGrips(grips, viewUnitSize, gripSize, viewDir, flags);
  const double g = 4 * viewUnitSize * gripSize;
  if (grips.GetSize() > 1) {
    const double H = std::max({GetDashHeight(), GetElHeight(), GetLineWidth(), GetHatchDashHeight(), GetBorderDashHeight()}) * 4 *
                     getScale();
    const KyGePoint3d g0 = grips[0]->m_pnt, g1 = grips[1]->m_pnt;
    const KyGeVector3d back = (g1 - g0).isZeroLength() ? KyGeVector3d::kXAxis : (g1 - g0).normal();
    KyBoundFormTypeMenu* menu = new KyBoundFormTypeMenu(g0 - back * std::max(g, H), this);
    menu->m_sTooltip = LS(15444);
    grips.Add(menu);
  }
  KyGePoint3d p;
  double angle = 0.0;
  if (mirrorGrip(g, p, angle)) grips.Add(new KyGripMirror(p, -1, this, angle, LS(57791).c_str()));
  return S_OK;
}

HRESULT CKyBoundForm::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  writeEnabled();
  if (indices.GetSize() == 0) return S_OK;
  KyrArray<KyGePoint3d> own;
  CKyPolylineBasedEntity::getGripPoints(own);
  if (indices[0] != own.GetSize()) return CKyPolylineBasedEntity::moveGripPointsAt(indices, offset);
  KyGePoint3d m;
  double angle = 0.0;
  kyrPline3d work;
  if (mirrorGrip(0.0, m, angle) && copyWorkPolyline(m_path, work) && dragCrossesSegment(work, 0, m, m + offset)) m_nSide = 1 - m_nSide;
  return S_OK;
}

HRESULT CKyBoundForm::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) {
  if (grips.GetSize() == 0) return S_OK;
  writeEnabled();
  CKyPolylineBasedEntity::moveGrips(grips, offset, flags);
  for (KyGripData* grip : grips)
    if (grip && grip->m_id == -1) {
      m_nSide = 1 - m_nSide;
      break;
    }
  return S_OK;
}

// ---- the type menu ----

KyBoundFormTypeMenu::KyBoundFormTypeMenu(const KyGePoint3d& point, IKyEntity* entity)
    : KyGripData(point, 0, kKyGripShape_Menu, 0.0, kKyGripKind_Menu, nullptr, nullptr, kKyGripColor_Module), m_pBForm(entity) {}

HRESULT KyBoundFormTypeMenu::GetMenu(KyContextMenuItemArray& items) {
  RETERRIF(!m_pBForm.p, E_FAIL);
  static const struct {
    UINT caption;
    int32_t icon;
  } kItems[] = {{15312, 457}, {15313, 459}, {15322, 460}, {15324, 456}, {15320, 458}};
  for (int k = 0; k < 5; ++k) {
    KyContextMenuItem item(LS(kItems[k].caption).c_str(), UINT(k + 1), kItems[k].icon);
    item.m_bChecked = m_pBForm->GetType() == k + 1 ? 1 : 0;
    items.Add(item);
  }
  return S_OK;
}

HRESULT KyBoundFormTypeMenu::OnCommand(UINT cmdId) {
  RETERRIF(!m_pBForm.p, E_FAIL);
  if (cmdId < 1 || cmdId > 5) return S_OK;
  m_pBForm->SetType(int32_t(cmdId));
  if (gpKyNativeGate) gpKyNativeGate->refresh();
  return S_OK;
}
