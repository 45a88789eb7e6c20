// The bar's grips and their drags.
#include "kyRodGrips.h"

#include <cmath>
#include <memory>

#include "kyRod.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui_resources.h"
#include "module/rfHelpers.h"
#include "module/rfResources.h"

namespace {
enum RodGripText : UINT {
  IDS_GRIP_ADD_VERTEX = 2007,
  IDS_GRIP_BLANKET = 2117,
  IDS_GRIP_START_RELEASE = 2120,
  IDS_GRIP_END_RELEASE = 2114,
  IDS_GRIP_INCLINE_SIDE = 2141,
  IDS_GRIP_START_ANKER = 2119,
  IDS_GRIP_END_ANKER = 2113,
};
constexpr double kPi = 3.14159265358979323846;

// World X turned about world Z by the angle from world X to the direction, plus a right angle.
double acrossAngle(const KyGeVector3d& direction) {
  return KyGeVector3d::kXAxis.angleTo(direction, KyGeVector3d::kZAxis) + kPi / 2;
}
void setAxes(KyGripData& grip, double angle) {
  grip.m_vecX = KyGeVector3d(std::cos(angle), std::sin(angle), 0);
  grip.m_vecZ = KyGeVector3d::kZAxis;
}
KyGeVector3d unit(const KyGeVector3d& v) { return v.length() > 1e-12 ? v.normal() : v; }
bool hasDerivative(const KyGeVector3d& v) { return v.length() > 1e-12; }
// The point of the line through base along direction nearest to p.
KyGePoint3d onLine(const KyGePoint3d& base, const KyGeVector3d& direction, const KyGePoint3d& p) {
  const KyGeVector3d d = unit(direction);
  return base + d * (p - base).dotProduct(d);
}
}  // namespace

void RegisterRodGripTexts() {
  kyUiRegisterStrings(kRFModule, {{IDS_GRIP_ADD_VERTEX, KyUiText(L"Add vertex", L"Добавить вершину")},
                                  {IDS_GRIP_BLANKET, KyUiText(L"Blanket", L"Защитный слой")},
                                  {IDS_GRIP_START_RELEASE, KyUiText(L"Start release", L"Выпуск слева")},
                                  {IDS_GRIP_END_RELEASE, KyUiText(L"End release", L"Выпуск справа")},
                                  {IDS_GRIP_INCLINE_SIDE, KyUiText(L"Change incline side", L"Изменить сторону гиба")},
                                  {IDS_GRIP_START_ANKER, KyUiText(L"Start anker", L"Анкер слева")},
                                  {IDS_GRIP_END_ANKER, KyUiText(L"End anker", L"Анкер справа")}});
}

int32_t RodAnkerKindOfAngle(double a) {
  const struct {
    double centre, half;
    int32_t kind;
  } rows[] = {{11.25, 11.25, 4}, {168.75, 11.25, 4}, {45, 22.5, 1},  {90, 22.5, 2},  {135, 22.5, 3},
              {-11.25, 11.25, 8}, {-180, 22.5, 8},   {-45, 22.5, 5}, {-90, 22.5, 6}};
  for (const auto& r : rows)
    if (std::fabs(r.centre - a) <= r.half) return r.kind;
  return 7;
}

HRESULT KyRodGrip::ApplyOffset(IVeskRod*, const KyGeVector3d&) { return E_NOTIMPL; }

MRG_BasePoint::MRG_BasePoint(const KyGePoint3d& point, int knot) {
  m_pnt = point;
  m_id = knot;
}

HRESULT MRG_BasePoint::ApplyOffset(IVeskRod* rod, const KyGeVector3d& offset) {
  const int knot = int(m_id);
  return rod->setKnot(knot, rod->getKnot(knot) + offset);
}

MRG_Add::MRG_Add(const KyGePoint3d& point, int segment, double angle) {
  m_pnt = point;
  m_id = segment;
  m_nShape = 9;
  m_sTooltip = RFLoadString(IDS_GRIP_ADD_VERTEX);
  setAxes(*this, angle);
}

HRESULT MRG_Add::ApplyOffset(IVeskRod* rod, const KyGeVector3d& offset) { return rod->addKnot(m_pnt + offset, int(m_id) + 1); }

MRG_Blanket::MRG_Blanket(const KyGePoint3d& point, const KyGePoint3d& basePoint, const KyGeVector3d& direction) {
  m_pnt = point;
  m_pntAlt = basePoint;
  m_nShape = 4;
  m_nKind = 4;
  m_sTooltip = RFLoadString(IDS_GRIP_BLANKET);
  setAxes(*this, acrossAngle(direction));
}

HRESULT MRG_Blanket::OnPick(const KyPickResult& drag) {
  m_input = drag.m_point;
  return 0;
}

HRESULT MRG_Blanket::ApplyOffset(IVeskRod* rod, const KyGeVector3d& offset) {
  const KyGePoint3d p = m_pnt + offset;
  const kyrPline3d base = rod->getBasePolyline();
  const KyGeVector3d tangent = base.getFirstDerivative(base.paramOf(m_pntAlt));
  if (!hasDerivative(tangent)) return E_FAIL;
  const KyGeVector3d n = unit(tangent.perpVector());
  const KyGePoint3d f = onLine(m_pntAlt, n, p);
  double t = (f - m_pntAlt).length();
  if (t > 1e-12 && !(f - m_pntAlt).isCodirectionalTo(n)) t = -t;
  // On the point the cursor snapped to, the cover goes in whole diameters.
  if (p.isEqualTo(m_input)) t = roundTo(t, rod->GetDiameter());
  return rod->setOffset(t);
}

MRG_Extension::MRG_Extension(const KyGePoint3d& point, const kyrPline3d& body, const KyGeVector3d& direction, int end)
    : m_body(body) {
  KYR_ASSERT(end == 0 || end == 1);
  m_pnt = point;
  m_id = end;
  m_nShape = 4;
  m_nKind = 4;
  m_pntAlt = body.numVerts() ? body.getPointAt(end ? body.numVerts() - 1 : 0) : point;
  m_sTooltip = RFLoadString(end == 0 ? IDS_GRIP_START_RELEASE : IDS_GRIP_END_RELEASE);
  setAxes(*this, acrossAngle(direction));
}

HRESULT MRG_Extension::OnPick(const KyPickResult& drag) {
  m_input = drag.m_point;
  return 0;
}

HRESULT MRG_Extension::ApplyOffset(IVeskRod* rod, const KyGeVector3d& offset) {
  const int end = int(m_id);
  const KyGePoint3d p = m_pnt + offset;
  const KyGePoint3d c = m_body.closestPointTo(p);
  KyGeInterval range;
  m_body.getInterval(range);
  KyGeVector3d t = m_body.getFirstDerivative(end == 0 ? range.lowerBound() : range.upperBound());
  double length = 0;
  bool beyond = false;
  if (hasDerivative(t)) {
    if (end == 0) t = -t;
    KyGePoint3d f = onLine(m_pntAlt, t, p);
    if ((f - m_pntAlt).length() > 1e-12 && !(f - m_pntAlt).isCodirectionalTo(t)) f = m_pntAlt;
    if ((f - p).length() < (c - p).length()) {
      length = (f - m_pntAlt).length();
      beyond = true;
    }
  }
  if (!beyond) {
    // The release reaches back into the body.
    double p1 = m_body.paramOf(m_pntAlt), p2 = m_body.paramOf(c);
    if (p1 > p2) std::swap(p1, p2);
    length = -m_body.length(p1, p2);
  }
  if (p.isEqualTo(m_input)) length = roundTo(length, 10.0);
  return rod->setExtension(end, length + rod->getAnkerAllowance(end));
}

MRG_Direction::MRG_Direction(IVeskRod* rod, const KyGePoint3d& point, int knot) : m_rod(rod) {
  m_pnt = point;
  m_id = knot;
  m_nShape = 2;
  m_nKind = 2;
  m_sTooltip = RFLoadString(IDS_GRIP_INCLINE_SIDE);
}

HRESULT MRG_Direction::OnCommand(UINT) {
  if (!m_rod) return E_FAIL;
  const int knot = int(m_id);
  m_rod->setBendSide(knot, !m_rod->getBendSide(knot));
  return 0;
}

MRG_Distribution::MRG_Distribution(const KyGePoint3d& point, const KyGeVector3d& direction, IVeskRod* rod) : m_rod(rod) {
  m_pnt = point;
  m_nShape = 4;
  m_nKind = 2;
  m_sTooltip = RFLoadString(IDS_RF_DISTRIBUTION);
  setAxes(*this, acrossAngle(direction));
}

// The distribution command starts with the bar as its source, handed over as the selection.
HRESULT MRG_Distribution::OnCommand(UINT) {
  if (!m_rod || !gpKyContext) return E_FAIL;
  if (gpKyObjManager) {
    kyrWorkIDArray sources;
    sources.Add(m_rod->ID());
    gpKyObjManager->setSelection(sources);
  }
  return gpKyContext->runCommand(L"rfDistribution", false, 1);
}

// ---- the bar's grip request and drag ----

HRESULT VeskRod::getGrips(KyGripDataArray& grips, double viewFactor, int32_t gripSize, const KyGeVector3d&, DWORD) {
  m_rod.Update();
  const bool open = m_rod.getClosure() == kClosureNone;
  const int32_t method = m_rod.getAxisMethod();
  IVeskRod* self = static_cast<IVeskRod*>(this);
  if (m_idAxisSource.IsNull()) {
    const int n = getKnotsCount() - (open ? 0 : 1);
    for (int i = 0; i < n; ++i) grips.Add(new MRG_BasePoint(getKnot(i), i));
    if (method == 1) {
      const kyrPline3d base = getBasePolyline();
      for (int j = 0; j < base.numSegs(); ++j) {
        KyGeLineSeg3d seg;
        if (base.segType(j) != kyrPline3d::kLine || !base.getLineSegAt(j, seg)) continue;
        const KyGeVector3d along = seg.endPoint() - seg.startPoint();
        grips.Add(new MRG_Add(seg.midPoint(), j, KyGeVector3d::kXAxis.angleTo(along, KyGeVector3d::kZAxis)));
      }
    }
  }
  kyrPline3d a;
  GetAxis(a, fAxisFull);
  const bool startAnker = getAnker(0) != kRodAnkerNone, endAnker = getAnker(1) != kRodAnkerNone;
  if (method == 1) {
    const kyrPline3d base = getBasePolyline();
    for (int k = 0; k < a.numVerts(); ++k) {
      const int c = getKnotOfAxisVertex(k);
      if (c < 0) continue;
      std::unique_ptr<KyGeCurve3d> segment(base.getSegAt(c));
      if (!segment) {
        KYR_TRACE_E(E_FAIL, L"CONTINUEWARNIF vovor, expr: pcb == NULL ");
        continue;
      }
      KyGeInterval range;
      segment->getInterval(range);
      const double u = 0.45 * (range.lowerBound() + range.upperBound());
      const KyGePoint3d s = segment->evalPoint(u);
      const KyGeVector3d t = segment->getDerivative(u, 1);
      KyGePoint3d e;
      KyGeVector3d n;
      if (hasDerivative(t)) {
        // A unit normal: the grip lies at the cover's distance from the knot line.
        n = unit(t.perpVector());
        e = s + n * getOffset();
      } else {
        e = a.closestPointTo(s);
        n = s - e;
      }
      grips.Add(new MRG_Blanket(e, s, n));
      grips.Add(new MRG_Distribution(e - n * 30.0 * viewFactor, -n, self));
      break;
    }
  } else if (method == 0) {
    const double d = 3.0 * gripSize * viewFactor;
    const KyGeVector3d shift(-d, -d, 0);
    const int baseVerts = getBasePolyline().numVerts();
    for (int l = 0; l < a.numVerts(); ++l) {
      const int c = getKnotOfAxisVertex(l);
      if (open) {
        if (c == 0) grips.Add(new MRG_Direction(self, getKnot(0) + shift, 0));
        if (c >= 0 && baseVerts == c + 2) grips.Add(new MRG_Direction(self, getKnot(c + 1) + shift, c + 1));
      }
      if (l < a.numSegs() && a.segType(l) == kyrPline3d::kArc && c == -1) {
        const int g = getKnotOfAxisVertex(l + 1);
        if (g != -1 && (g != 0 || open)) grips.Add(new MRG_Direction(self, getKnot(g) + shift, g));
      }
    }
  }
  if (startAnker && a.numVerts())
    grips.Add(new KyGripData(a.getPointAt(0), -1, 2, 0.0, 0, nullptr, RFLoadString(IDS_GRIP_START_ANKER).c_str(), KyRodGrip::kRodGripColor));
  if (endAnker && a.numVerts())
    grips.Add(new KyGripData(a.getPointAt(a.numVerts() - 1), -2, 2, 0.0, 0, nullptr, RFLoadString(IDS_GRIP_END_ANKER).c_str(),
                             KyRodGrip::kRodGripColor));
  kyrPline3d body;
  if (FAILED(GetAxis(body, 0))) return S_OK;
  const int count = a.numVerts(), segs = a.numSegs();
  auto ofAnker = [&](int i) { return (startAnker && i < 2) || (endAnker && i >= segs - 2); };
  if (std::fabs(getExtension(0)) > 1e-5) {
    int m = 0;
    while (m < count && ofAnker(m)) ++m;
    const KyGeVector3d t = m < count ? a.getFirstDerivative(m) : KyGeVector3d();
    if (m < count && hasDerivative(t)) grips.Add(new MRG_Extension(a.getPointAt(m), body, -unit(t), 0));
  }
  if (std::fabs(getExtension(1)) > 1e-5) {
    int k = count - 1;
    while (k >= 0 && ofAnker(k - 1)) --k;
    if (k >= 0) {
      const KyGeVector3d t = a.getFirstDerivative(k);
      if (hasDerivative(t)) grips.Add(new MRG_Extension(a.getPointAt(k), body, unit(t), 1));
    }
  }
  return S_OK;
}

HRESULT VeskRod::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD /*flags*/) {
  kyrPline3d a;
  GetAxis(a, fAxisFull);
  const int count = a.numVerts();
  auto anker = [&](int end, const KyGePoint3d& p, const KyGePoint3d& o, const KyGeVector3d& t) {
    if (!hasDerivative(t)) return E_FAIL;
    double alpha = (p - o).angleTo(t, KyGeVector3d::kZAxis) * 180.0 / kPi;
    if (alpha > 180.0) alpha -= 360.0;
    setAnker(end, RodAnkerKindOfAngle(alpha));
    return S_OK;
  };
  for (int64_t i = 0; i < grips.GetSize(); ++i) {
    KyGripData* grip = grips[i];
    if (grip->m_id == -1 && !dynamic_cast<KyRodGrip*>(grip)) {
      if (count < 3) return E_FAIL;
      return anker(0, a.getPointAt(0) + offset, a.getPointAt(1), a.getFirstDerivative(2));
    }
    if (grip->m_id == -2 && !dynamic_cast<KyRodGrip*>(grip)) {
      if (count < 3) return E_FAIL;
      return anker(1, a.getPointAt(count - 1) + offset, a.getPointAt(count - 2), -a.getFirstDerivative(count - 3));
    }
    if (auto* rodGrip = dynamic_cast<KyRodGrip*>(grip)) {
      if (rodGrip->ApplyOffset(static_cast<IVeskRod*>(this), offset) >= 0) return S_OK;
    }
  }
  return S_FALSE;
}
