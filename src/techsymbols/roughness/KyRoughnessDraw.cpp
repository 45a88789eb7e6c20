// The roughness sign's shape: text lines, leg sizes after the drafting standard, the corner points,
// the drawing on its rack, its grips and snap points, and the fit into a sheet format's corner.
#include <algorithm>
#include <cmath>

#include "frame/KyCommon.h"
#include "frame/KySymbolBase.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/KyGrips.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/kyrTextMetrics.h"
#include "roughness/KyRoughness.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kLeg = 1.154701;  // 2 / sqrt 3: a leg at 60 degrees of a given height

KyGeVector3d polar(double a, double d) { return KyGeVector3d(d * std::cos(a), d * std::sin(a), 0.0); }
KyGeVector3d perpOf(const KyGeVector3d& d) { return KyGeVector3d(-d.y, d.x, 0.0); }
}  // namespace

KyrStringW CKyEntityRoughness::LaySymbol(int32_t dir) {
  static const wchar_t* const kLay[8] = {L"", L"\uE730", L"\uE731", L"\uE732", L"R", L"C", L"M", L"P"};
  return KyrStringW(dir >= 0 && dir < 8 ? kLay[dir] : L"");
}

int32_t CKyEntityRoughness::TextLines(KyrStringW* o1, KyrStringW* o2, KyrStringW* o3, int32_t* p1, int32_t* p2, int32_t* p3) {
  KyrStringW l3 = m_par3, l2 = m_par1, l1 = m_par2;
  int32_t i3 = 3, i2 = 2, i1 = 1;
  if (l3.IsEmpty()) {
    l3 = l2, i3 = 2;
    l2 = l1, i2 = 1;
    l1.Empty(), i1 = -1;
  }
  if (l3.IsEmpty()) {
    l3 = l2, i3 = 1;
    l2.Empty(), i2 = -1;
  }
  if (l2.IsEmpty()) {
    l2 = l1, i2 = 1;
    l1.Empty(), i1 = -1;
  }
  if (l1.IsEmpty()) i1 = -1;
  if (o1 && o2 && o3) *o1 = l1, *o2 = l2, *o3 = l3;
  if (p1 && p2 && p3) *p1 = i1, *p2 = i2, *p3 = i3;
  return int32_t(!l1.IsEmpty()) + int32_t(!l2.IsEmpty()) + int32_t(!l3.IsEmpty() || m_surfDir != 0);
}

void CKyEntityRoughness::IsoSignSizes(double h, double& h1, double& h2, double& lineWidth) {
  static const double kH[7] = {2.5, 3.5, 5, 7, 10, 14, 20};
  static const double kH1[8] = {3.5, 5, 7, 10, 14, 20, 28, 28};
  static const double kH2[8] = {7.5, 10.5, 15, 21, 30, 42, 60, 60};
  static const double kW[8] = {0.25, 0.35, 0.5, 0.7, 1, 1.4, 2, 2};
  int i = 0;
  while (i < 7 && !(kH[i] + 0.0001 > h)) ++i;
  h1 = kH1[i], h2 = kH2[i], lineWidth = kW[i];
}

double CKyEntityRoughness::ShortLegLength() {
  const double h = textHeight();
  double h1 = h, h2 = 0, w = 0;
  if (!isEskd()) IsoSignSizes(h, h1, h2, w);
  return h1 * kLeg;
}

double CKyEntityRoughness::LongLegLength() {
  const double s = getScale(), k = isCommon() ? 1.5 : 1.0, h = textHeight();
  double h1 = h, h2 = 0, w = 0;
  if (isEskd())
    h2 = std::max(1.5 * h, std::min(5 * h, k * param(kRpSignHeight) * s));
  else
    IsoSignSizes(h, h1, h2, w);
  const int32_t n = TextLines(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  const double t = param(kRpTextOffset) * s;
  return std::max(h2, n * h + t * (n + 1)) * kLeg;
}

int32_t CKyEntityRoughness::LayoutSign(RoughnessLayout& L, IKyGeometryBuilder* b, const KyrStringW& lay) {
  if (!b) return 1;
  const double s = getScale(), k = isCommon() ? 1.5 : 1.0;
  const double h = k * param(kRpTextSize) * s;
  const double t = param(kRpTextOffset) * s, c = param(kRpContourSize) * s;
  L.textOffset = t, L.contourSize = c;
  b->setTextHeight(h);
  if (IKyEntityParams* p = PR()) b->setTextStyle(p->GetString(kRpTextStyle).c_str());
  KyrStringW l1, l2, l3;
  const int32_t n = TextLines(&l1, &l2, &l3, nullptr, nullptr, nullptr);
  auto width = [&](const KyrStringW& x) { return x.IsEmpty() ? 0.0 : b->getTextWidth(x.c_str(), h); };
  const double w1 = width(l1), w2 = width(l2), w3 = width(l3), wM = width(m_method), wD = width(lay);
  double H1 = h, H2 = 0, lw = 0;
  if (isEskd()) {
    const double S = k * param(kRpSignHeight) * s;
    const double L0 = 5 * h > S ? S : 5 * h;
    H2 = 1.5 * h > L0 ? 1.5 * h : L0;
  } else {
    IsoSignSizes(h, H1, H2, lw);
  }
  H2 = std::max(H2, n * h + t * (n + 1));
  const double gap = (H2 - n * h) / (n + 1);
  const double s1 = H1 * kLeg, s2 = H2 * kLeg, a = m_angle;
  L.dir = KyGeVector3d(std::cos(a), std::sin(a), 0.0);
  L.perp = perpOf(L.dir);
  L.topLength = std::max({w1, w2, w3, wM, wD});
  const double cc = (m_flags & kSurfContour) ? c : 0.0;
  L.lineAnchor = KyGePoint3d() + polar(a + kPi / 3, s2) - L.perp * (H2 - gap) + L.dir * (cc + t);
  L.layAnchor = KyGePoint3d();
  if (m_surfDir != 0) {
    L.layAnchor = KyGePoint3d() + L.perp * gap + L.dir * ((gap + h + t) * 0.5);
    L.layAnchor.x += 1.4142 * param(kRpLaySpace) * param(kRpTextSize) * s;
    if (n < 2) L.layAnchor = L.lineAnchor;
    const KyGePoint3d e = L.layAnchor + L.dir * (t + wD);
    if (e.distanceTo(KyGePoint3d()) > L.lineAnchor.distanceTo(KyGePoint3d())) {
      const double shift = e.distanceTo(L.lineAnchor);
      if (!l3.IsEmpty()) L.topLength = std::max(L.topLength, shift + w3);
      L.lineAnchor = L.lineAnchor + L.dir * shift;
    } else {
      L.layAnchor = L.lineAnchor - L.dir * (t + wD);
    }
  }
  if (L.topLength != 0.0) L.topLength += 2 * t + ((m_flags & kSurfContour) ? c : 0.0);
  if (isCommon()) b->setLineWeight(int32_t(1.5 * b->getLineWeight()));
  L.points.RemoveAll();
  L.points.Add(KyGePoint3d() + polar(a + kPi / 3, s1));
  L.points.Add(KyGePoint3d() + polar(a + 2 * kPi / 3, s1));
  L.points.Add(KyGePoint3d());
  L.points.Add(KyGePoint3d() + polar(a + kPi / 3, s2));
  L.points.Add(L.points[3] + L.dir * L.topLength);
  L.circleCentre = KyGePoint3d() + polar(a + kPi / 2, s1 / 1.732051);
  L.circleRadius = s1 * 0.288675;
  L.allowanceAnchor = L.points[2] - L.dir * (s1 / 2) - L.dir * t + L.perp * t;
  L.brackets.RemoveAll();
  if (m_flags & kSurfBrackets) {
    const double hb = H1 / 1.5 * kLeg, Hb = H2 / 1.5 * kLeg;
    double x = L.topLength + s2 / 2;
    if (L.topLength < 0.0001 && (m_flags & kSurfContour)) x += c;
    L.brackets.Add(KyGePoint3d(x + 0.2 * H2, 1.1 * Hb, 0));
    L.brackets.Add(KyGePoint3d(x + 0.2 * H2, -0.1 * Hb, 0));
    x += H2 / 3.5 + 0.5 * hb;
    L.brackets.Add(KyGePoint3d(x - hb / 2, 0.866025 * hb, 0));
    L.brackets.Add(KyGePoint3d(x, 0, 0));
    L.brackets.Add(KyGePoint3d(x + Hb / 2, 0.866025 * Hb, 0));
    x += Hb / 2;
    L.brackets.Add(KyGePoint3d(x + 0.1 * H2, 1.1 * Hb, 0));
    L.brackets.Add(KyGePoint3d(x + 0.1 * H2, -0.1 * Hb, 0));
    if (L.topLength > 0.0001) L.topLength += H2 / 3.5 + 0.5 * hb + Hb / 2 + H2 / 3.5;
  }
  return 0;
}

HRESULT CKyEntityRoughness::onDraw(IKyGeometryBuilder* b) {
  RETERRIF(!b, E_POINTER);
  drawSegments(b);
  const double s = getScale();
  b->setLineType(2);
  b->setColor(0xff000000u);
  const KyrStringW lay = LaySymbol(m_surfDir);
  RoughnessLayout L;
  if (LayoutSign(L, b, lay) != 0 || L.points.GetSize() != 5 || ((m_flags & kSurfBrackets) && L.brackets.GetSize() != 7)) {
    KYR_TRACE_W(KYR_NO_CODE, L"Warning: something was going wrong.");
    return S_FALSE;
  }
  KyGePoint3d* P = &L.points[0];
  const bool memoryMode = m_shelfMemory && m_shelfMode == 1;
  if (hasLeaders() && m_pendingFlip && m_shelfMode == 1) {
    if (m_rackLength * s > P[3].x - P[1].x + L.topLength) m_shelfLength = m_rackLength - (L.topLength + (P[3].x - P[2].x)) / s;
  }
  m_pendingFlip = false;
  KyGeVector3d V(m_origin.x, m_origin.y, 0.0);
  if (hasLeaders()) V.x += s * (memoryMode ? m_shelfLength : m_rackLength * m_surfPos);
  auto move = [&](KyGePoint3d& p) { p = p + V; };
  move(L.allowanceAnchor), move(L.circleCentre), move(L.layAnchor), move(L.lineAnchor);
  for (int i = 0; i < 5; ++i) move(P[i]);
  for (int32_t i = 0; i < L.brackets.GetSize(); ++i) move(L.brackets[i]);
  KyGePoint3d R(0, m_origin.y, 0);
  if (hasLeaders()) {
    if (memoryMode && m_shelfLength >= 0) {
      R.x = P[4].x;
      m_rackLength = (P[4].x - m_origin.x) / s;
      m_surfPos = m_rackLength != 0.0 ? (P[2].x - m_origin.x) / s / m_rackLength : 0.5;
    } else if (memoryMode) {
      if (L.topLength > 0 && P[3].x + L.topLength > m_origin.x) {
        const double d = P[3].x + L.topLength - m_origin.x;
        for (int i = 0; i < 5; ++i) P[i].x -= d;
        L.lineAnchor.x -= d, L.layAnchor.x -= d, L.circleCentre.x -= d, L.allowanceAnchor.x -= d;
      }
      R.x = P[1].x;
      m_rackLength = (P[1].x - m_origin.x) / s;
      m_surfPos = m_rackLength != 0.0 ? std::fabs((P[2].x - m_origin.x) / s / m_rackLength) : 0.5;
    } else {
      R.x = m_origin.x + m_rackLength * s;
    }
  }
  b->addLine(P[1], P[2], 0.0, -1);
  b->addLine(P[2], P[3], 0.0, -1);
  if (L.topLength > 0) b->addLine(P[3], P[4], 0.0, -1);
  if (m_flags & kSurfRemove) b->addLine(P[0], P[1], 0.0, -1);
  if (m_flags & kSurfNoRemove) b->addCircle(L.circleCentre, L.circleRadius, KyGeVector3d::kZAxis, -1);
  if (m_flags & kSurfContour) b->addCircle(P[3], L.contourSize, KyGeVector3d::kZAxis, -1);
  if (m_flags & kSurfBrackets) {
    b->addSegment(L.brackets[0], L.brackets[1], 0.27, KyGeVector3d::kZAxis, -1);
    b->addLine(L.brackets[2], L.brackets[3], 0.0, -1);
    b->addLine(L.brackets[3], L.brackets[4], 0.0, -1);
    b->addSegment(L.brackets[5], L.brackets[6], -0.27, KyGeVector3d::kZAxis, -1);
  }
  // The outline is kept (as the points it is built from), not drawn.
  for (int i = 0; i < 5; ++i) m_outline.p[i] = P[i];
  m_outline.dir = L.dir, m_outline.perp = L.perp;
  m_outline.topLength = L.topLength, m_outline.contourSize = L.contourSize, m_outline.margin = s;
  m_outline.drawn = true;
  if (hasLeaders()) b->addLine(m_origin, R, 0.0, -1);

  double a = m_angle;
  while (a > 2 * kPi) a -= 2 * kPi;
  while (a < 0) a += 2 * kPi;
  const double f = (a > 1.5708963267949 && a <= 4.7124889803847) ? -1.0 : 1.0;
  const KyGeVector3d along = L.dir * f;
  if (IKyEntityParams* p = PR()) b->setColor(uint32_t(p->GetInt(kRpTextColour)));
  auto text = [&](KyGePoint3d pos, const KyrStringW& x, int32_t id) {
    if (x.IsEmpty()) return;
    if (f < 0) pos = pos + L.dir * b->getTextWidth(x.c_str(), 0.0) + L.perp * b->getTextHeight();
    b->addText(pos, along, x.c_str(), nullptr, 0, 2, false, id);
  };
  if (!isEskd() && !m_allowance.IsEmpty()) {
    KyGePoint3d pos = L.allowanceAnchor;
    if (f < 0)
      pos = pos + L.perp * b->getTextHeight();
    else
      pos = pos - L.dir * b->getTextWidth(m_allowance.c_str(), 0.0);
    b->addText(pos, along, m_allowance.c_str(), nullptr, 0, 2, false, 5);
  }
  KyrStringW l1, l2, l3;
  int32_t i1 = 0, i2 = 0, i3 = 0;
  TextLines(&l1, &l2, &l3, &i1, &i2, &i3);
  const double hc = b->getTextHeight(), t = L.textOffset;
  text(L.lineAnchor, l3, i3);
  text(L.lineAnchor + L.perp * (t + hc), l2, i2);
  text(L.lineAnchor + L.perp * (2 * (t + hc)), l1, i1);
  text(P[3] + (L.perp + L.dir) * t + L.dir * ((m_flags & kSurfContour) ? L.contourSize : 0.0), m_method, 4);
  text(L.layAnchor, lay, -1);
  return S_OK;
}

HRESULT CKyEntityRoughness::getHighlightContour(kyrGeomEntArray& contour) {
  if (!m_outline.drawn) return S_FALSE;
  const KyGePoint3d* P = m_outline.p;
  const KyGeVector3d d = m_outline.dir, p = m_outline.perp;
  const double u = m_outline.margin;
  kyrPline3d outline;
  outline.addVertex(P[2], 0);
  if (m_outline.topLength > 0) {
    outline.addVertex(P[3] + (d * 0.5 - p) * u, 0);
    outline.addVertex(P[4] - p * u, 1);
    outline.addVertex(P[4] + p * u, 0);
    outline.addVertex(P[3] - (d * 0.5 - p) * u, 0);
  } else {
    outline.addVertex(P[3] + (d * 0.866 - p * 0.5) * u, 1);
    outline.addVertex(P[3] - (d * 0.866 - p * 0.5) * u, 0);
  }
  outline.addVertex(P[0] + (d * -0.5 + p) * u, 0);
  outline.addVertex(P[1] + (d * 0.5 + p) * u, 0.6);
  outline.addVertex(P[1] + (d * -0.5 - p) * u, 0);
  outline.setClosed(true);
  contour.Add(KyrEntityGeometry(outline));
  if (m_flags & kSurfContour) {
    kyrPline3d circle;
    circle.addVertex(P[3] + d * (m_outline.contourSize + u), 1);
    circle.addVertex(P[3] - d * (m_outline.contourSize + u), 1);
    circle.setClosed(true);
    contour.Add(KyrEntityGeometry(circle));
  }
  return S_OK;
}

HRESULT CKyEntityRoughness::getTextProperty(int32_t id, int32_t& out) {
  out = id;
  return id >= 1 && id <= 5 ? S_OK : E_INVALIDARG;
}

HRESULT CKyEntityRoughness::getTextPropertyKey(int32_t id, KyrStringW& key, int32_t& flag) {
  static const wchar_t* const kKeys[5] = {L"SurfPar2", L"SurfPar1", L"SurfPar3", L"SurfMethod", L"SurfAllowance"};
  RETERRIF(id < 1 || id > 5, E_INVALIDARG);
  key = kKeys[id - 1];
  flag = 1;
  return S_OK;
}

// ---------------------------------------------------------------- grips

HRESULT CKyEntityRoughness::getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d&, DWORD) {
  if (isCommon() && !m_formatId.IsNull()) return S_OK;
  const double s = getScale(), d = 4 * viewUnitSize * gripSize;
  const KyGePoint3d R(m_origin.x + m_rackLength * s, m_origin.y, 0.0);
  auto plain = [&](const KyGePoint3d& p, INT_PTR id, int32_t kind = 0, const wchar_t* tip = nullptr) {
    grips.Add(new KyGripData(p, id, 0, 0.0, kind, kind == 2 ? &m_origin : nullptr, tip, 0xfc000000u));
  };
  plain(m_origin, -1);
  if (hasLeaders()) {
    if (!(m_shelfMemory && m_shelfMode != 0)) plain(R, -2);
    plain(KyGePoint3d(m_origin.x + m_rackLength * m_surfPos * s, m_origin.y, 0.0), -3, 10, L"Move sign along rack");
    for (int32_t i = 0; i < getNumSegments(); ++i) plain(getSegStart(i), i);
    grips.Add(new KyGripMirror(R + KyGeVector3d(m_rackLength >= 0 ? d : -d, 0, 0), -4, this, m_rackLength >= 0 ? kPi : 0.0));
    grips.Add(new KyGripArrowMenu(getSegStart(0) + KyGeVector3d(d, 0, 0), static_cast<IKyArrowsExtension*>(this), 0));
    const double th = m_rackLength > 0 ? kPi : 0.0;
    grips.Add(new KyGripBLAddLeader(m_origin + polar(th, d), -6, m_origin));
  } else if (!isCommon()) {
    plain(m_origin + polar(m_angle + kPi / 3, LongLegLength()), -5, 2, L"Rotation");
    grips.Add(new KyGripMirror(m_origin + polar(m_angle - kPi / 2, d), -4, this, m_angle + kPi / 2));
  }
  return S_OK;
}

HRESULT CKyEntityRoughness::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  if (grips.GetSize() == 0 || (isCommon() && !m_formatId.IsNull())) return S_OK;
  writeEnabled();
  const KyGeVector3d v(offset.x, offset.y, 0.0);
  const double s = getScale();
  auto has = [&](INT_PTR id) { return FindGripById(grips, id, 0); };
  if (hasLeaders()) {
    if (has(-2)) {
      const double old = m_rackLength;
      m_rackLength = (m_origin.x + old * s + v.x - m_origin.x) / s;
      if (has(-3) && m_rackLength > old) m_surfPos = std::fabs(m_rackLength) <= 0.0001 ? 0.5 : old / m_rackLength;
      m_angle = 0.0;
    } else if (has(-3)) {
      if (m_shelfMemory && m_shelfMode != 0) {
        m_shelfLength += v.x / s;
      } else {
        const double P = m_origin.x + m_rackLength * m_surfPos * s + v.x;
        m_surfPos = m_rackLength != 0.0 ? std::min(std::fabs((P - m_origin.x) / m_rackLength / s), 1.0) : 0.5;
      }
      m_angle = 0.0;
    } else if (has(-1)) {
      m_origin = m_origin + v;
      update(-1, true);
    } else if (has(-4)) {
      if (m_shelfMemory && m_shelfMode == 1) {
        const double w = ShortLegLength() * std::cos(2 * kPi / 3 + m_angle);
        if (m_rackLength >= 0) {
          m_shelfLength = -(m_rackLength + w / s);
        } else {
          m_rackLength = -m_rackLength;
          m_pendingFlip = true;
          m_shelfLength = -w / s;
        }
      } else {
        const double oldL = m_rackLength, oldP = m_surfPos;
        m_rackLength = -oldL;
        m_surfPos = 1 - oldP;
        m_shelfLength = -oldL * (1 - oldP);
      }
    } else if (has(-6)) {
      CKyBaseLeader::addSegment(m_origin + v, m_origin, -1, m_arrowKind, 0.0, 0.0, KyGeometryParam());
      setArrowKind(m_arrowKind);
      update(-1, true);
    } else {
      const int32_t i = int32_t(grips[0]->m_id);
      if (i >= 0 && i < getNumSegments()) {
        setSegStart(getSegStart(i) + v, i);
        // The start no longer lies on the object it was linked to.
        setSegParam(KyGeometryParam(), i);
        update(-1, true);
      }
    }
    return S_OK;
  }
  if (has(-1)) {
    m_origin = m_origin + v;
    if (!m_snap.isNull()) RemoveObjectReactor(m_snap.targetId(), ID());
    purgeSnap();
    update(-1, true);
  } else if (has(-5)) {
    setAngle(std::atan2(v.y, v.x) - kPi / 3);
  } else if (has(-4)) {
    setAngle(m_angle + kPi);
  }
  return S_OK;
}

HRESULT CKyEntityRoughness::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.Add(m_origin);
  for (int32_t i = 0; i < getNumSegments(); ++i) points.Add(getSegStart(i));
  return S_OK;
}

HRESULT CKyEntityRoughness::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  if (indices.GetSize() == 0 || (isCommon() && !m_formatId.IsNull())) return S_OK;
  writeEnabled();
  const KyGeVector3d v(offset.x, offset.y, 0.0);
  for (int32_t k : indices) {
    if (k <= 0 || k > getNumSegments())
      m_origin = m_origin + v;
    else
      setSegStart(getSegStart(k - 1) + v, k - 1);
  }
  update(-1, true);
  return S_OK;
}

HRESULT CKyEntityRoughness::getOsnapPoints(int32_t mode, const KyGePoint3d& pick, const KyGePoint3d& last,
                                           KyrArray<KyGePoint3d>& points) {
  CKyBaseLeader::getOsnapPoints(mode, pick, last, points);
  if (mode != 1) return S_OK;
  points.Add(m_origin);
  const double s = getScale();
  KyGePoint3d q = m_origin;
  if (hasLeaders()) {
    points.Add(KyGePoint3d(m_origin.x + m_rackLength * m_surfPos * s, m_origin.y, 0));
    points.Add(KyGePoint3d(m_origin.x + m_rackLength * s, m_origin.y, 0));
    q.x += m_rackLength * m_surfPos * s;
  }
  points.Add(q + polar(m_angle + kPi / 3, LongLegLength()));
  return S_OK;
}

// ---------------------------------------------------------------- corner fit

void CKyEntityRoughness::fitToCorner(const KyGePoint3d& P) {
  writeEnabled();
  const double s = getScale(), h = textHeight();
  const double t = param(kRpTextOffset) * s, c = param(kRpContourSize) * s;
  const double cc = (m_flags & kSurfContour) ? c : 0.0;
  KyrStringW l1, l2, l3;
  const int32_t n = TextLines(&l1, &l2, &l3, nullptr, nullptr, nullptr);
  const double wh = h;
  auto width = [&](const KyrStringW& x) { return x.IsEmpty() ? 0.0 : kyrTextWidth(x.c_str(), wh, 1.0); };
  const KyrStringW lay = LaySymbol(m_surfDir);
  const double w1 = width(l1), w2 = width(l2), w3 = width(l3), wM = width(m_method), wD = width(lay);
  double H1 = h, H2 = 0, lw = 0;
  if (isEskd())
    H2 = std::max(1.5 * h, std::min(5 * h, param(kRpSignHeight) * (isCommon() ? 1.5 : 1.0) * s));
  else
    IsoSignSizes(h, H1, H2, lw);
  H2 = std::max(H2, n * h + t * (n + 1));
  const double gap = (H2 - n * h) / (n + 1);
  double top = std::max({w1, w2, w3, wM, wD});
  if (m_surfDir != 0) {
    const double a = m_angle;
    const KyGeVector3d dir(std::cos(a), std::sin(a), 0), perp = perpOf(dir);
    const KyGePoint3d O = m_origin;
    const KyGePoint3d lineAnchor = O + polar(a + kPi / 3, H2 * kLeg) - perp * (H2 - gap) + dir * (cc + t);
    KyGePoint3d layAnchor = O + dir * ((gap + h + t) * 0.5) + perp * gap;
    if (n < 2) layAnchor = lineAnchor;
    const KyGePoint3d E = layAnchor + dir * (t + wD);
    if (E.distanceTo(O) > lineAnchor.distanceTo(O) && !l3.IsEmpty()) top = std::max(top, E.distanceTo(lineAnchor) + w3);
  }
  if (top != 0.0) top += 2 * t + cc;
  if (m_flags & kSurfBrackets) top += H2 / 3.5 + 0.5 * (H1 / 1.5 * kLeg) + (H2 / 1.5 * kLeg) / 2 + H2 / 3.5;
  m_origin.x = P.x - 5 * s - top - std::tan(kPi / 6) * H2;
  const double z1 = m_method.IsEmpty() ? 0.0 : h + t;
  m_origin.y = P.y - 5 * s - H2 - std::max(z1, cc);
}
