// The slope entity: its switches and parameters, the completion of a missing line, the sectors and
// the stream "KySlope" 1.1.
#include "slopes/CKySlope.h"

#include <algorithm>
#include <cmath>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyrStream.h"
#include "module/SiteUtils.h"
#include "polyline/KyPlineHelpers.h"

namespace {
constexpr double kPi = 3.141592653589793;

struct ParamDefault {
  int32_t id;
  double value;
};
// The module's registered defaults, for a slope that belongs to no document.
constexpr ParamDefault kDefaults[] = {{18111, 60}, {18112, 60}, {18113, 20}, {18122, 40}, {18114, 2},  {18115, 2},
                                      {18116, 10}, {18118, 0},  {18119, 2},  {18120, 2},  {18121, 2}};
double tableDefault(int32_t id) {
  for (const ParamDefault& d : kDefaults)
    if (d.id == id) return d.value;
  return 0.0;
}

int segmentCount(const kyrPline3d& p) {
  const int n = p.numVerts();
  if (n == 0) return 0;
  return p.isClosed() ? n : n - 1;
}

double planarDist2(const KyGePoint3d& a, const KyGePoint3d& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Counter-clockwise angle from u to v about Z, 0..2pi.
double ccwAngle(const KyGeVector3d& u, const KyGeVector3d& v) { return u.angleTo(v, KyGeVector3d::kZAxis); }

KyGeVector3d unitOr(const KyGeVector3d& v, const KyGeVector3d& fallback) {
  return v.isZeroLength(KyGeTol(1e-12, 1e-12)) ? fallback : v.normal();
}

// The tangent of segment i at its start, in the polyline's running direction.
KyGeVector3d segmentTangent(const kyrPline3d& p, int i) {
  return unitOr(p.getFirstDerivative(i + 1e-4), KyGeVector3d::kXAxis);
}
}  // namespace

SlopeSector& CopySector(SlopeSector& target, const SlopeSector& source) {
  if (&target == &source) return target;
  target.flags = source.flags;
  target.edgeStart = source.edgeStart;
  target.edgeMiddle = source.edgeMiddle;
  target.edgeEnd = source.edgeEnd;
  target.footStart = source.footStart;
  target.footMiddle = source.footMiddle;
  target.footEnd = source.footEnd;
  target.direction = source.direction;
  target.horizontal.clear();
  target.horizontal = source.horizontal;
  return target;
}

void ReleaseSector(SlopeSector& sector) { sector.horizontal.clear(); }

CKySlope::CKySlope() {
  RegisterInterface(IID_IKyPPRSlope, this);
  m_pitchingSignId = kyrNullWorkID();
  m_nValue = 2009;
}

CKySlope::~CKySlope() {
  for (int32_t i = 0; i < m_sectors.GetSize(); ++i) ReleaseSector(m_sectors[i]);
}

HRESULT CKySlope::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(iid, IID_IKyPPRSlope)) {
    *ppv = static_cast<IKyPPRSlope*>(this);
    AddRef();
    return S_OK;
  }
  return IKyCdEntity::QueryInterface(iid, ppv);
}

// ---- lines and sectors ----

namespace {
// A line taken in tidied, closed when its ends meet.
void takeLine(kyrPline3d& line, const kyrPline3d& from) {
  line = from;
  OptimizePline(line);
  CloseCoincidentEnds(line);
}
}  // namespace

HRESULT CKySlope::SetEdge(const kyrPline3d& edge) {
  writeEnabled();
  takeLine(m_edge, edge);
  return S_OK;
}

HRESULT CKySlope::GetEdge(kyrPline3d& edge) {
  edge.reset();
  edge = m_edge;
  return S_OK;
}

HRESULT CKySlope::SetFoot(const kyrPline3d& foot) {
  writeEnabled();
  takeLine(m_foot, foot);
  return S_OK;
}

HRESULT CKySlope::GetFoot(kyrPline3d& foot) {
  foot.reset();
  foot = m_foot;
  return S_OK;
}

HRESULT CKySlope::SetSectors(const SlopeSectorArray& sectors) {
  writeEnabled();
  m_sectors.SetSize(sectors.GetSize());
  for (int32_t i = 0; i < sectors.GetSize(); ++i) CopySector(m_sectors[i], sectors[i]);
  return S_OK;
}

HRESULT CKySlope::GetSectors(SlopeSectorArray& sectors) {
  sectors.RemoveAll();
  sectors.FreeExtra();
  sectors.SetSize(m_sectors.GetSize());
  for (int32_t i = 0; i < m_sectors.GetSize(); ++i) CopySector(sectors[i], m_sectors[i]);
  return S_OK;
}

// ---- parameters ----

IKyEntityParams* CKySlope::params() {
  IKyEntityParams* own = PR();
  return own ? own : &m_localParams;
}

double CKySlope::real(int32_t id) {
  IKyEntityParams* p = PR();
  if (p) return p->GetReal(id);
  return m_localParams.hasOwn(id) ? m_localParams.GetReal(id) : tableDefault(id);
}

int32_t CKySlope::integer(int32_t id) {
  IKyEntityParams* p = PR();
  if (p) return p->GetInt(id);
  return m_localParams.hasOwn(id) ? m_localParams.GetInt(id) : int32_t(tableDefault(id));
}

HRESULT CKySlope::setReal(int32_t id, double v) {
  writeEnabled();
  if (v < -1e-5) return params()->Reset(id), S_OK;
  params()->SetReal(id, v);
  return S_OK;
}

HRESULT CKySlope::setInt(int32_t id, int32_t v) {
  writeEnabled();
  if (v < 0) return params()->Reset(id), S_OK;
  params()->SetInt(id, v);
  return S_OK;
}

double CKySlope::drawingScale() {
  const double k = getScale();
  return std::isfinite(k) && k > 0 ? k : 1.0;
}

HRESULT CKySlope::SetLongStrokeHeight(double h) {
  if (std::fabs(h - GetLongStrokeHeight()) <= 1e-4) return S_FALSE;
  writeEnabled();
  if (h < -1e-5)
    params()->Reset(18116);
  else if (GetSingleLine())
    params()->SetReal(18116, h);
  if (GetSingleLine()) {
    m_foot.reset();
    BuildFootFromEdge();
    RebuildSectors();
  }
  return S_OK;
}

// ---- switches ----

HRESULT CKySlope::switchBit(uint32_t mask, bool on, HRESULT unchanged) {
  if (bit(mask) == on) return unchanged;
  writeEnabled();
  m_flags = on ? (m_flags | mask) : (m_flags & ~mask);
  return S_OK;
}

HRESULT CKySlope::SetHatchPercent(int32_t p) {
  writeEnabled();
  p = std::clamp(p, 1, 101);
  m_flags = (m_flags & ~kSlopePercentMask) | uint32_t(p);
  return S_OK;
}

HRESULT CKySlope::SetShowEdge(bool on) {
  const HRESULT hr = switchBit(kSlopeShowEdge, on, S_FALSE);
  if (hr == S_OK && on && GetShowFoot()) SetSingleLine(false);
  return hr;
}

HRESULT CKySlope::SetShowFoot(bool on) {
  const HRESULT hr = switchBit(kSlopeShowFoot, on, S_FALSE);
  if (hr == S_OK && on && GetShowEdge()) SetSingleLine(false);
  return hr;
}

HRESULT CKySlope::SetInclineReversed(bool on) {
  if (GetInclineReversed() == on) return S_OK;
  writeEnabled();
  m_flags ^= kSlopeInclineReversed;
  for (int32_t i = 0; i < m_sectors.GetSize(); ++i) m_sectors[i].direction = -m_sectors[i].direction;
  return S_OK;
}

HRESULT CKySlope::SetInclineDirection(const KyGeVector3d& v) {
  writeEnabled();
  m_direction = v.isZeroLength() ? v : v.normal();
  return S_OK;
}

// ---- sector switches ----

HRESULT CKySlope::GetHorizontalType(int32_t sector, int32_t& type) {
  if (sector < 0 || sector >= m_sectors.GetSize()) return E_FAIL;
  const uint32_t f = m_sectors[sector].flags;
  if (f & kSectorParallel)
    type = 0;
  else if (f & kSectorLine)
    type = 1;
  else if (f & kSectorArc)
    type = 2;
  return S_OK;
}

HRESULT CKySlope::SetHorizontalEdited(int32_t sector, bool on) {
  if (sector < 0 || sector >= m_sectors.GetSize()) return E_FAIL;
  if (IsHorizontalEdited(sector) == on) return S_FALSE;
  writeEnabled();
  uint32_t& f = m_sectors[sector].flags;
  f = on ? (f | kSectorUserPlaced) : (f & ~kSectorUserPlaced);
  return S_OK;
}

bool CKySlope::IsHorizontalEdited(int32_t sector) {
  return sector >= 0 && sector < m_sectors.GetSize() && (m_sectors[sector].flags & kSectorUserPlaced) != 0;
}

HRESULT CKySlope::SetHorizontalType(int32_t sector, int32_t type) {
  if (sector < 0 || sector >= m_sectors.GetSize()) return E_FAIL;
  writeEnabled();
  SlopeSector& s = m_sectors[sector];
  s.flags &= ~(kSectorUserPlaced | kSectorParallel | kSectorLine | kSectorArc);
  const double ext = GetLongStrokeHeight() * drawingScale();
  const KyGePoint3d a = s.edgeStart + (s.footStart - s.edgeStart) * 0.5;
  const KyGePoint3d c = s.edgeEnd + (s.footEnd - s.edgeEnd) * 0.5;
  const int32_t kind = s.horizontal.geometryType();
  auto turnTowards = [&](KyGeVector3d v) {
    if (v.angleTo(s.direction) > kPi / 2 + 1e-5) v = -v;
    s.direction = v;
  };
  if (type == 2 && kind == kKyrLine) {
    const KyGeVector3d ab = s.footMiddle - a, ac = c - a;
    if (std::fabs(ab.x * ac.y - ab.y * ac.x) <= 1e-10) {
      s.horizontal = KyGeLineSeg3d(a, c);
      s.flags |= kSectorLine;
    } else {
      const KyGeCircArc3d arc(a, s.footMiddle, c);
      s.horizontal = arc;
      turnTowards(unitOr(arc.startPoint() - arc.center(), s.direction));
      s.flags |= kSectorArc;
    }
  } else if (type == 1 && kind == kKyrLine) {
    s.flags |= kSectorLine;
  } else if (type == 1 && kind == kKyrCircArc) {
    const KyGeVector3d u = unitOr(c - a, KyGeVector3d::kXAxis);
    s.horizontal = KyGeLineSeg3d(a - u * ext, c + u * ext);
    turnTowards(u.perpVector().normal());
    s.flags |= kSectorLine;
  } else if (type == 2 && kind == kKyrCircArc) {
    s.flags |= kSectorArc;
  } else if (type == 0) {
    const KyGeVector3d t = unitOr(s.edgeEnd - s.edgeStart, KyGeVector3d::kXAxis);
    const KyGePoint3d mid = s.edgeStart + (s.footStart - s.edgeStart) * 0.5;
    s.horizontal = KyGeLineSeg3d(mid - t * ext, mid + (s.edgeEnd - s.edgeStart) + t * ext);
    KyGeVector3d d = t;
    d.rotateBy(inclineAngle(m_edge), KyGeVector3d::kZAxis);
    s.direction = d;
    s.flags |= kSectorParallel;
  }
  return S_OK;
}

// ---- incline direction and completion ----

bool CKySlope::EnsureInclineDirection() {
  if (!m_direction.isZeroLength(m_tol)) return true;
  m_direction = KyGeVector3d::kXAxis;
  KyGeVector3d t;
  KyGePoint3d p, q;
  bool hasOther = false;
  if (m_edge.numVerts() >= 1) {
    if (m_edge.numVerts() < 2) return false;
    t = m_edge.getFirstDerivative(1e-4);
    p = m_edge.getPointAt(0);
    if (m_foot.numVerts() > 0) q = m_foot.closestPointTo(p), hasOther = true;
  } else {
    if (m_foot.numVerts() < 2) return false;
    t = -m_foot.getFirstDerivative(1e-4);
    p = m_foot.getPointAt(0);
  }
  if (t.isZeroLength()) return false;
  KyGeVector3d d = t.normal();
  d.rotateBy(kPi / 2, KyGeVector3d::kZAxis);
  // With the other line still empty the left side stands.
  if (hasOther && !(q - p).isZeroLength() && d.angleTo(q - p) > kPi / 2 + 1e-4) d = -d;
  m_direction = d;
  return true;
}

bool CKySlope::AimInclineAtFoot(KyGeVector3d& out) {
  out = m_direction;
  if (m_direction.isZeroLength(m_tol) || m_edge.numVerts() < 2 || m_foot.numVerts() < 1) return false;
  const KyGePoint3d p0 = m_edge.getPointAt(0), p1 = m_edge.getPointAt(1);
  KyGePoint3d m = p0 + (p1 - p0) * 0.5;
  KyGeVector3d search[3] = {m_direction, m_direction, m_direction};
  KyGeCircArc3d arc;
  const bool isArc = m_edge.segType(0) == kyrPline3d::kArc && m_edge.getArcSegAt(0, arc);
  if (isArc) {
    const bool outward = (arc.startPoint() - arc.center()).angleTo(m_direction) < 1.5706963267948966;
    search[1] = unitOr(outward ? arc.endPoint() - arc.center() : arc.center() - arc.endPoint(), m_direction);
    m = arc.evalPoint((arc.startAng() + arc.endAng()) / 2);
    search[2] = unitOr(outward ? m - arc.center() : arc.center() - m, m_direction);
  }
  const KyGePoint3d points[3] = {p0, p1, m};
  for (int k = 0; k < 3; ++k) {
    kyrPoint3dArray hits;
    m_foot.intersectWith(KyGeLine3d(points[k], isArc ? search[k] : m_direction), hits, m_tol);
    int best = -1;
    double bestD = 0;
    for (int32_t h = 0; h < hits.GetSize(); ++h) {
      const double d2 = planarDist2(hits[h], p0);
      if (d2 <= 1e-4) continue;
      if (best < 0 || d2 < bestD) best = h, bestD = d2;
    }
    if (best < 0) continue;
    const KyGeVector3d found = unitOr(hits[best] - points[k], m_direction);
    if (isArc && k > 0)
      out = found.isCodirectionalTo(search[k], m_tol) ? m_direction : -m_direction;
    else
      out = found;
    return true;
  }
  return false;
}

double CKySlope::inclineAngle(const kyrPline3d& line) const {
  const KyGeVector3d t = line.numVerts() >= 2 ? line.getFirstDerivative(1e-4) : KyGeVector3d::kXAxis;
  double a = t.isZeroLength() ? 0.0 : ccwAngle(t, m_direction);
  if (a - 1e-4 > kPi) a -= 2 * kPi;
  return a;
}

HRESULT CKySlope::buildOther(bool footFromEdge) {
  kyrPline3d& target = footFromEdge ? m_foot : m_edge;
  const kyrPline3d& source = footFromEdge ? m_edge : m_foot;
  if (target.numVerts() > 0) return S_FALSE;
  writeEnabled();
  EnsureInclineDirection();
  const double a = inclineAngle(source);
  const double d = GetLongStrokeHeight() * drawingScale();
  KySiteBoolArray marks;
  marks.SetSize(source.numVerts() + (source.isClosed() ? 1 : 0));
  OffsetPline(target, marks, a, d, source);
  if (target.numVerts() == source.numVerts() + 1 && source.isClosed() && !target.isClosed()) {
    target.removeVertexAt(target.numVerts() - 1);
    target.setClosed(true);
  }
  return S_OK;
}

HRESULT CKySlope::SwapEdgeAndFoot() {
  writeEnabled();
  std::swap(m_edge, m_foot);
  m_direction = KyGeVector3d();
  EnsureInclineDirection();
  KyGeVector3d aimed;
  if (AimInclineAtFoot(aimed)) m_direction = aimed;
  RebuildSectors();
  return S_OK;
}

bool CKySlope::SwapSectorSides() {
  std::swap(m_edge, m_foot);
  for (int32_t i = 0; i < m_sectors.GetSize(); ++i) {
    SlopeSector& s = m_sectors[i];
    std::swap(s.edgeStart, s.footStart);
    std::swap(s.edgeEnd, s.footEnd);
    std::swap(s.edgeMiddle, s.footMiddle);
  }
  return true;
}

// ---- the sector rebuild ----

HRESULT CKySlope::RebuildSectors() {
  writeEnabled();
  for (int32_t i = 0; i < m_sectors.GetSize(); ++i) ReleaseSector(m_sectors[i]);
  m_sectors.RemoveAll();
  m_sectors.FreeExtra();
  const int nv = m_edge.numVerts();
  if (nv == 0) return S_FALSE;
  const bool closed = m_edge.isClosed();
  const int n = segmentCount(m_edge);
  if (n == 0) return S_FALSE;
  m_sectors.SetSize(n);
  EnsureInclineDirection();
  const double h = GetLongStrokeHeight() * drawingScale();
  const double alpha = inclineAngle(m_edge);
  m_sectors[0].direction = m_direction;
  for (int i = 1; i < n; ++i) {
    KyGeVector3d t = segmentTangent(m_edge, i);
    t.rotateBy(alpha, KyGeVector3d::kZAxis);
    m_sectors[i].direction = unitOr(t, m_direction);
  }
  kyrPline3d guide;
  KySiteBoolArray marks;
  marks.SetSize(nv + (closed ? 1 : 0));
  OffsetPline(guide, marks, alpha, h / 2, m_edge);
  for (int i = 0; i < n; ++i) {
    SlopeSector& s = m_sectors[i];
    s.flags |= kSectorParallel;
    KyGeLineSeg3d seg;
    KyGeCircArc3d arc;
    // The polyline's own order: an arc segment may run against its arc.
    s.edgeStart = m_edge.getPointAt(i);
    s.edgeEnd = m_edge.getPointAt((i + 1) % nv);
    s.edgeMiddle = m_edge.evalPoint(i + 0.5);
    if (i < segmentCount(guide)) {
      if (guide.segType(i) == kyrPline3d::kArc && guide.getArcSegAt(i, arc)) {
        const double r = arc.radius();
        if (r > 1e-4) arc.setAngles(arc.startAng() - h / r, arc.endAng() + h / r);
        s.horizontal = arc;
      } else if (guide.getLineSegAt(i, seg)) {
        const KyGeVector3d u = unitOr(seg.endPoint() - seg.startPoint(), KyGeVector3d::kXAxis);
        s.horizontal = KyGeLineSeg3d(seg.startPoint() - u * h, seg.endPoint() + u * h);
      }
    }
  }
  // Foot points, one per edge vertex; each foot vertex is taken once where it can be.
  std::vector<int> taken;
  KyrArray<KyGePoint3d> foot;
  const int fv = m_foot.numVerts();
  auto choose = [&](const KyGePoint3d& v, const KyGePoint3d& a, int ia, const KyGePoint3d& b, int ib) {
    const bool aTaken = std::binary_search(taken.begin(), taken.end(), ia);
    const bool bTaken = std::binary_search(taken.begin(), taken.end(), ib);
    const bool preferA = planarDist2(a, v) < planarDist2(b, v) - 1e-4;
    auto mark = [&](int i) { taken.insert(std::lower_bound(taken.begin(), taken.end(), i), i); };
    if (preferA) {
      if (!aTaken) return mark(ia), a;
      if (!bTaken) return mark(ib), b;
      return a;
    }
    if (!bTaken) return mark(ib), b;
    if (!aTaken) return mark(ia), a;
    return b;
  };
  for (int j = 0; j < nv; ++j) {
    const KyGePoint3d v = m_edge.getPointAt(j);
    const int p = (j == 0 && closed) ? n - 1 : j - 1;
    const int q = j;
    KyGeVector3d w;
    bool endVertex = false;
    if (p >= 0 && q < n) {
      KyGeVector3d dirP = m_sectors[p].direction;
      KyGeCircArc3d arc;
      if (m_edge.segType(p) == kyrPline3d::kArc && m_edge.getArcSegAt(p, arc)) {
        const KyGePoint3d start = m_edge.getPointAt(p), end = v;
        const bool outward = (start - arc.center()).angleTo(m_sectors[p].direction) < kPi / 2 - 1e-4;
        dirP = unitOr(outward ? end - arc.center() : arc.center() - end, dirP);
      }
      // Neighbours falling in opposite directions: the earlier one's direction stands.
      w = unitOr(dirP + m_sectors[q].direction, dirP);
    } else {
      w = m_sectors[p >= 0 ? p : q].direction;
      endVertex = true;
    }
    KyGePoint3d pick;
    if (fv == 0) {
      pick = v + w * h;
    } else if (endVertex) {
      pick = choose(v, m_foot.getPointAt(0), 0, m_foot.getPointAt(fv - 1), fv - 1);
    } else {
      const int m = m_foot.getNearestSegment(v, m_tol);
      if (m < 0) {
        pick = v + w * h;
      } else {
        pick = choose(v, m_foot.getPointAt(m), m, m_foot.getPointAt((m + 1) % fv), (m + 1) % fv);
        kyrPoint3dArray hits;
        m_foot.intersectWith(KyGeLineSeg3d(v, v + w * h * 1000), hits, m_tol);
        int best = -1;
        for (int32_t k = 0; k < hits.GetSize(); ++k)
          if (best < 0 || planarDist2(hits[k], v) < planarDist2(hits[best], v)) best = k;
        if (best >= 0 && planarDist2(hits[best], v) < planarDist2(pick, v) - 1e-4) pick = hits[best];
      }
    }
    foot.Add(pick);
  }
  for (int i = 0; i < n; ++i) {
    m_sectors[i].footStart = foot[i];
    m_sectors[i].footEnd = (i == n - 1 && closed) ? foot[0] : foot[i + 1];
  }
  for (int i = 0; i < n; ++i) {
    SlopeSector& s = m_sectors[i];
    const KyGePoint3d a = s.edgeStart + (s.footStart - s.edgeStart) * 0.5;
    const KyGePoint3d b = s.edgeEnd + (s.footEnd - s.edgeEnd) * 0.5;
    KyGePoint3d c = a + (b - a) * 0.5;
    KyGeVector3d d = c - (s.edgeStart + (s.edgeEnd - s.edgeStart) * 0.5);
    if (s.horizontal.geometryType() == kKyrCircArc &&
        (s.footStart - s.edgeStart).isParallelTo(s.footEnd - s.edgeEnd, m_tol)) {
      const KyGeCircArc3d& arc = *s.horizontal.circArc();
      d = arc.refVec();
      d.rotateBy(kPi / 2, arc.normal());
      c = arc.center() + d.normal() * arc.radius();
    }
    if (d.isZeroLength()) d = s.direction;
    if (d.isZeroLength() || fv == 0) {
      s.footMiddle = s.footStart + (s.footEnd - s.footStart) * 0.5;
      continue;
    }
    kyrPoint3dArray hits;
    m_foot.intersectWith(KyGeLine3d(c, d), hits, m_tol);
    if (hits.GetSize() == 0) {
      s.footMiddle = s.footStart + (s.footEnd - s.footStart) * 0.5;
      continue;
    }
    if (!m_foot.isClosed() && hits.GetSize() > 1) {
      double ts = KYRGeomGetParamAtPoint(m_foot, s.footStart), te = KYRGeomGetParamAtPoint(m_foot, s.footEnd);
      if (ts - 1e-4 > te) std::swap(ts, te);
      for (int32_t k = hits.GetSize() - 1; k >= 0 && hits.GetSize() > 1; --k) {
        const double t = KYRGeomGetParamAtPoint(m_foot, hits[k]);
        if (t < ts - 1e-4 || t - 1e-4 > te) hits.RemoveAt(k);
      }
    }
    int best = 0;
    for (int32_t k = 1; k < hits.GetSize(); ++k)
      if (planarDist2(hits[k], c) < planarDist2(hits[best], c)) best = k;
    s.footMiddle = hits[best];
  }
  for (int32_t i = 0; i < m_sectors.GetSize(); ++i) centreHorizontal(m_sectors[i]);
  return S_OK;
}

bool UpdateSectorMiddles(SlopeSector& s, const kyrPline3d& edge, const kyrPline3d& foot) {
  auto middle = [](const kyrPline3d& line, const KyGePoint3d& a, const KyGePoint3d& b) {
    double t1 = KYRGeomGetParamAtPoint(line, a), t2 = KYRGeomGetParamAtPoint(line, b);
    if (t1 > t2) std::swap(t1, t2);
    return KYRGeomGetPointAtParam(line, t1 + (t2 - t1) / 2);
  };
  s.edgeMiddle = middle(edge, s.edgeStart, s.edgeEnd);
  s.footMiddle = middle(foot, s.footStart, s.footEnd);
  return true;
}

// ---- entity operations ----

HRESULT CKySlope::onTransform(const KyGeMatrix3d& m) {
  writeEnabled();
  m_edge.transformBy(m);
  m_foot.transformBy(m);
  for (int32_t i = 0; i < m_sectors.GetSize(); ++i) {
    SlopeSector& s = m_sectors[i];
    for (KyGePoint3d* p : {&s.edgeStart, &s.edgeMiddle, &s.edgeEnd, &s.footStart, &s.footMiddle, &s.footEnd})
      p->transformBy(m);
    s.direction.transformBy(m);
    s.horizontal.transformBy(m);
  }
  return S_OK;
}

HRESULT CKySlope::copyFrom(IKyEntity* other, DWORD) {
  IKyPPRSlope* o = nullptr;
  if (!other || other->QueryInterface(IID_IKyPPRSlope, reinterpret_cast<void**>(&o)) != S_OK || !o)
    return E_NOINTERFACE;
  writeEnabled();
  SetShowEdge(o->GetShowEdge());
  SetShowFoot(o->GetShowFoot());
  SetShowBounds(o->GetShowBounds());
  SetShowHorizontals(o->GetShowHorizontals());
  SetPlaced(o->GetPlaced());
  SetInclineReversed(o->GetInclineReversed());
  SetPitching(o->GetPitching());
  SetSingleLine(o->GetSingleLine());
  SetSignType(o->GetSignType());
  SetSignPointSize(o->GetSignPointSize());
  SetSignStrokeSize(o->GetSignStrokeSize());
  SetSignDistance(o->GetSignDistance());
  SetStrokeStep(o->GetStrokeStep());
  SetShortStrokeHeight(o->GetShortStrokeHeight());
  SetLongStrokeHeight(o->GetLongStrokeHeight());
  SetEdgeLineweight(o->GetEdgeLineweight());
  SetBoundsLineweight(o->GetBoundsLineweight());
  SetLongStrokesLineweight(o->GetLongStrokesLineweight());
  SetShortStrokesLineweight(o->GetShortStrokesLineweight());
  SetHatchPercent(o->GetHatchPercent());
  setScale(o->getScale());
  o->Release();
  return S_OK;
}

HRESULT CKySlope::getGripPoints(KyrArray<KyGePoint3d>& points) {
  if (!GetShowHorizontals()) {
    kyrPoint3dArray grips;
    if (GetShowEdge()) m_edge.getGripPoints(grips);
    if (GetShowFoot()) m_foot.getGripPoints(grips);
    for (int32_t i = 0; i < grips.GetSize(); ++i) points.Add(grips[i]);
    return S_OK;
  }
  const int32_t n = m_sectors.GetSize();
  if (n == 0) return S_OK;
  const int32_t first = m_sectors[0].footStart.isEqualTo(m_sectors[n - 1].footEnd, m_tol) ? 0 : 1;
  for (int32_t i = first; i < n; ++i) points.Add(m_sectors[i].footStart);
  for (int32_t i = 0; i < n; ++i) {
    const SlopeSector& s = m_sectors[i];
    if (!(s.flags & (kSectorLine | kSectorArc))) continue;
    if (const KyGeLineSeg3d* l = s.horizontal.line()) {
      points.Add(l->startPoint());
      points.Add(l->endPoint());
    } else if (const KyGeCircArc3d* a = s.horizontal.circArc()) {
      points.Add(a->startPoint());
      points.Add(a->endPoint());
      points.Add(a->evalPoint((a->startAng() + a->endAng()) / 2));
    }
  }
  return S_OK;
}

HRESULT CKySlope::getSectorExtents(KyrArray<_kyrBoundBlock, const _kyrBoundBlock&>& blocks) {
  blocks.RemoveAll();
  for (int32_t i = 0; i < m_sectors.GetSize(); ++i) {
    const SlopeSector& s = m_sectors[i];
    _kyrBoundBlock block;
    block.set(s.edgeStart, s.edgeEnd - s.edgeStart, s.footStart - s.edgeStart, KyGeVector3d());
    block.addPoint(s.edgeMiddle);
    block.addPoint(s.footMiddle);
    block.addPoint(s.footEnd);
    blocks.Add(block);
  }
  return S_OK;
}

HRESULT CKySlope::getContextMenu(KyContextMenuItemArray& items) {
  KyContextMenuItem swap;
  swap.m_sCaption = LoadResString(5114);
  swap.m_sCommand = L"SwapEdgeFoot";
  items.Add(swap);
  KyContextMenuItem show;
  show.m_sCaption = LoadResString(5240);
  show.m_sCommand = L"ShowHideHorizontals";
  items.Add(show);
  return S_OK;
}

HRESULT CKySlope::getParameterIds(kyrIntArray& ids) {
  ids.RemoveAll();
  ids.FreeExtra();
  for (int32_t id : {18109, 18110, 18111, 18112, 18113, 18122, 18114, 18115, 18116, 18118, 18119, 18120, 18121})
    ids.Add(id);
  return S_OK;
}

HRESULT CKySlope::getCurveGeometry(KyrEntityGeometry& geometry) {
  if (GetShowEdge()) {
    geometry.clear();
    geometry = m_edge;
  } else if (GetShowFoot()) {
    geometry.clear();
    geometry = m_foot;
  }
  return S_OK;
}

// ---- the stream ----


HRESULT CKySlope::onWrite(IKyrStream* s) {
  if (!s) return E_POINTER;
  ERRMRET(s->putVersion(1, 1));
  ERRMRET(s->putDword(m_flags));
  ERRMRET(s->putGE(KyrEntityGeometry(m_edge)));
  ERRMRET(s->putGE(KyrEntityGeometry(m_foot)));
  ERRMRET(s->putDword(DWORD(m_sectors.GetSize())));
  for (int32_t i = 0; i < m_sectors.GetSize(); ++i) {
    const SlopeSector& sec = m_sectors[i];
    ERRMRET(s->putDword(sec.flags));
    for (const KyGePoint3d* p : {&sec.edgeStart, &sec.edgeEnd, &sec.edgeMiddle, &sec.footStart, &sec.footEnd, &sec.footMiddle})
      ERRMRET(s->putPoint(*p));
    ERRMRET(s->putVector(sec.direction));
    ERRMRET(s->putGE(sec.horizontal));
  }
  ERRMRET(s->putVector(m_direction));
  ERRMRET(s->putWorkID(m_pitchingSignId));
  ERRMRET(s->writeVersionBlockEnd());
  return S_OK;
}

HRESULT CKySlope::onRead(IKyrStream* s) {
  if (!s) return E_POINTER;
  writeEnabled();
  WORD major = 0, minor = 0;
  ERRMRET(s->getVersion(major, &minor, nullptr));
  if (major > 1) {
    kyrReportNewerVersion(L"KySlope", (DWORD(major) << 16) | minor);
    return kSlopeNewerVersion;
  }
  m_edge.reset();
  m_foot.reset();
  for (int32_t i = 0; i < m_sectors.GetSize(); ++i) ReleaseSector(m_sectors[i]);
  m_sectors.RemoveAll();
  m_sectors.FreeExtra();
  if (major != 1) return E_NOTIMPL;
  DWORD flags = 0;
  ERRMRET(s->getDword(flags));
  m_flags = flags & 0xFFFF;
  for (kyrPline3d* line : {&m_edge, &m_foot}) {
    KyrEntityGeometry entry;
    ERRMRET(s->getGE(entry));
    if (const kyrPline3d* p = entry.pline()) *line = *p;
  }
  DWORD count = 0;
  ERRMRET(s->getDword(count));
  // A sector takes well over 16 bytes: a count beyond what is left is a broken record.
  const int64_t left = s->size() - s->tell();
  if (left < 0 || int64_t(count) > left / 16) {
    ERRMRET(E_FAIL);
  }
  for (DWORD i = 0; i < count; ++i) {
    SlopeSector sec;
    DWORD f = 0;
    ERRMRET(s->getDword(f));
    sec.flags = f;
    for (KyGePoint3d* p : {&sec.edgeStart, &sec.edgeEnd, &sec.edgeMiddle, &sec.footStart, &sec.footEnd, &sec.footMiddle})
      ERRMRET(s->getPoint(*p));
    ERRMRET(s->getVector(sec.direction));
    ERRMRET(s->getGE(sec.horizontal));
    m_sectors.Add(sec);
  }
  ERRMRET(s->getVector(m_direction));
  ERRMRET(s->getWorkID(m_pitchingSignId));
  ERRMRET(s->readVersionBlockEnd());
  return S_OK;
}
