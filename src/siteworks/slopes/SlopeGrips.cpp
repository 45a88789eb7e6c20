// The slope's grips, their moves and the centring of a horizontal between its bounds.
#include <algorithm>
#include <cmath>

#include "kygel/KyGeLinearEnt3d.h"
#include "kyrnctl/KyEntitySupport.h"
#include "polyline/KyPlineHelpers.h"
#include "slopes/CKySlope.h"

namespace {
constexpr INT_PTR kGripEdgeVertex = 0x1000000;
constexpr INT_PTR kGripFootVertex = 0x2000000;
constexpr INT_PTR kGripJunction = 0x4000000;
constexpr INT_PTR kGripHorizontalStart = 0x5000000;
constexpr INT_PTR kGripHorizontalEnd = 0x6000000;
constexpr INT_PTR kGripHorizontalMiddle = 0x7000000;
constexpr INT_PTR kGripEdgeMiddle = 0x8000000;
constexpr INT_PTR kGripFootMiddle = 0x9000000;
constexpr INT_PTR kGripIncline = 0xA000000;

double planarDistance(const KyGePoint3d& a, const KyGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double planarSquare(const KyGePoint3d& a, const KyGePoint3d& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

void addSegmentMiddles(KyGripDataArray& grips, const kyrPline3d& line, INT_PTR base) {
  for (int i = 0; i < line.numSegs(); ++i) {
    const kyrPline3d::SegType type = line.segType(i);
    if (type != kyrPline3d::kLine && type != kyrPline3d::kArc) continue;
    grips.Add(kyrNewDragGrip(line.evalPoint(i + 0.5), base + i));
  }
}

// The foot of the dragged point p on segment k, kept off the segment's ends.
bool projectOnSegment(const kyrPline3d& line, int k, const KyGePoint3d& p, KyGePoint3d& q) {
  if (k < 0 || k >= line.numSegs()) return false;
  KyGePoint3d a, b;
  KyGeLineSeg3d seg;
  KyGeCircArc3d arc;
  if (line.segType(k) == kyrPline3d::kLine && line.getLineSegAt(k, seg)) {
    const KyGeVector3d t = seg.endPoint() - seg.startPoint();
    if (!seg.intersectWith(KyGeLine3d(p, KyGeVector3d(-t.y, t.x, 0)), q)) return false;
    a = seg.startPoint(), b = seg.endPoint();
  } else if (line.segType(k) == kyrPline3d::kArc && line.getArcSegAt(k, arc)) {
    if (p.isEqualTo(arc.center())) return false;
    int n = 0;
    KyGePoint3d first, second;
    if (!arc.intersectWith(KyGeLine3d(p, p - arc.center()), n, first, second) || n == 0) return false;
    q = n > 1 ? second : first;
    a = arc.startPoint(), b = arc.endPoint();
  } else {
    return false;
  }
  return planarDistance(q, a) >= 0.0009 && planarDistance(q, b) >= 0.0009;
}

void addVertices(KyGripDataArray& grips, const kyrPline3d& line, INT_PTR base) {
  kyrPoint3dArray points;
  line.getGripPoints(points);
  for (int32_t i = 0; i < points.GetSize(); ++i) grips.Add(kyrNewDragGrip(points[i], base + i));
}
}  // namespace

HRESULT CKySlope::getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) {
  const int32_t n = m_sectors.GetSize();
  if (GetShowHorizontals()) {
    if (n == 0) return S_OK;
    const int32_t first = m_sectors[0].footStart.isEqualTo(m_sectors[n - 1].footEnd, m_tol) ? 0 : 1;
    for (int32_t k = first; k < n; ++k) grips.Add(kyrNewDragGrip(m_sectors[k].footStart, kGripJunction + k));
    for (int32_t k = 0; k < n; ++k) {
      const SlopeSector& s = m_sectors[k];
      if (!(s.flags & (kSectorLine | kSectorArc))) continue;
      if (const KyGeLineSeg3d* l = s.horizontal.line()) {
        grips.Add(kyrNewDragGrip(l->startPoint(), kGripHorizontalStart + k));
        grips.Add(kyrNewDragGrip(l->endPoint(), kGripHorizontalEnd + k));
      } else if (const KyGeCircArc3d* a = s.horizontal.circArc()) {
        grips.Add(kyrNewDragGrip(a->startPoint(), kGripHorizontalStart + k));
        grips.Add(kyrNewDragGrip(a->endPoint(), kGripHorizontalEnd + k));
        grips.Add(kyrNewDragGrip(a->evalPoint((a->startAng() + a->endAng()) / 2), kGripHorizontalMiddle + k));
      }
    }
    return S_OK;
  }
  addVertices(grips, m_edge, kGripEdgeVertex);
  addVertices(grips, m_foot, kGripFootVertex);
  addSegmentMiddles(grips, m_edge, kGripEdgeMiddle);
  addSegmentMiddles(grips, m_foot, kGripFootMiddle);
  // The incline-side grip stands a long stroke into the slope from the first sector's edge middle.
  if (n > 0) {
    const SlopeSector& s = m_sectors[0];
    double l = GetLongStrokeHeight() * drawingScale();
    if (GetInclineReversed()) l = -l;
    grips.Add(kyrNewDragGrip(s.edgeMiddle + s.direction * l, kGripIncline));
  }
  return S_OK;
}

HRESULT CKySlope::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  writeEnabled();
  if (grips.GetSize() == 0) return S_OK;
  if (GetShowHorizontals()) {
    // Only the first grip counts.
    const INT_PTR id = grips[0] ? grips[0]->m_id : 0;
    if (id >= kGripJunction && id < kGripHorizontalStart) {
      moveFootJunction(int32_t(id - kGripJunction), offset);
    } else if (id >= kGripHorizontalStart && id < kGripEdgeMiddle) {
      const INT_PTR kind = (id - kGripHorizontalStart) / 0x1000000;
      moveHorizontalGrip(int32_t(id & 0xFFFFFF), int32_t(kind), offset);
    }
  } else {
    kyrPoint3dArray edgeGrips, footGrips;
    m_edge.getGripPoints(edgeGrips);
    m_foot.getGripPoints(footGrips);
    kyrIntArray edgeIdx, footIdx;
    kyrPoint3dArray inserted, edgeOldExtra;
    KyGeVector3d move = offset;
    // A closed line repeats its first vertex as its last grip: one of the two moves it.
    auto take = [](kyrIntArray& taken, int32_t v, int32_t count, bool closed) {
      if (v < 0 || v >= count) return;
      for (int32_t t : taken)
        if (t == v || (closed && ((v == 0 && t == count - 1) || (v == count - 1 && t == 0)))) return;
      taken.Add(v);
    };
    for (KyGripData* grip : grips) {
      if (!grip) continue;
      const INT_PTR id = grip->m_id;
      if (id < kGripFootVertex) {
        take(edgeIdx, int32_t(id - kGripEdgeVertex), edgeGrips.GetSize(), m_edge.isClosedLogically());
      } else if (id < 0x3000000) {
        take(footIdx, int32_t(id - kGripFootVertex), footGrips.GetSize(), m_foot.isClosedLogically());
      } else if (id < kGripEdgeMiddle) {
        break;  // a junction or horizontal identifier ends the scan
      } else if (id < kGripFootMiddle) {
        // A dragged edge segment middle cuts its sector in two there.
        const int32_t k = int32_t(id - kGripEdgeMiddle);
        const KyGePoint3d p = grip->m_pnt + offset;
        KyGePoint3d q;
        if (k < m_sectors.GetSize() && projectOnSegment(m_edge, k, p, q)) {
          const KyrEntityGeometry& h = m_sectors[k].horizontal;
          KyGePoint3d mid, near;
          if (const KyGeLineSeg3d* l = h.line()) {
            mid = l->startPoint() + (l->endPoint() - l->startPoint()) * 0.5, near = l->closestPointTo(q);
          } else if (const KyGeCircArc3d* a = h.circArc()) {
            mid = a->evalPoint((a->startAng() + a->endAng()) / 2), near = a->closestPointTo(q);
          }
          // Only a sector that was really cut lets the new vertex follow the drag.
          if ((h.line() || h.circArc()) && splitSector(k, mid, near - mid)) {
            edgeOldExtra.Add(q);
            kyrIntArray one;
            one.Add(k + 1);
            m_edge.moveGripPointsAt(one, p - q);
            move = p - q;
          }
        }
        break;
      } else if (id < kGripIncline) {
        // A dragged foot segment middle becomes a vertex where it was dropped.
        const int k = int(id - kGripFootMiddle);
        KyGePoint3d q;
        if (projectOnSegment(m_foot, k, grip->m_pnt + offset, q)) {
          inserted.Add(q);
          m_foot.addVertexAt(k + 1, grip->m_pnt + offset, 0.0);
        }
        break;
      } else if (id < 0xB000000) {
        SetInclineReversed(!GetInclineReversed());
      }
    }
    moveLineVertices(edgeIdx, footIdx, offset, &inserted, &edgeOldExtra, &move);
  }
  SetPlaced(!ID().IsNull());
  return S_OK;
}

bool CKySlope::centreHorizontal(SlopeSector& s) const {
  const KyGePoint3d a = s.edgeStart + (s.footStart - s.edgeStart) * 0.5;
  const KyGePoint3d c = s.edgeEnd + (s.footEnd - s.edgeEnd) * 0.5;
  if (const KyGeLineSeg3d* l = s.horizontal.line()) {
    const KyGeVector3d t = l->endPoint() - l->startPoint();
    const double len = std::hypot(t.x, t.y);
    if (len <= 1e-12) return true;
    const KyGeVector3d nrm(-t.y / len, t.x / len, 0);
    auto across = [&](const KyGePoint3d& p) { return (p - l->startPoint()).dotProduct(nrm); };
    const double da = across(a), dc = across(c);
    const double d = std::fabs(da) <= std::fabs(dc) ? da : dc;
    s.horizontal = KyGeLineSeg3d(l->startPoint() + nrm * d, l->endPoint() + nrm * d);
  } else if (const KyGeCircArc3d* arc = s.horizontal.circArc()) {
    const KyGePoint3d o = arc->center();
    const double r = arc->radius();
    const double ra = planarDistance(a, o), rc = planarDistance(c, o);
    const double radius = std::fabs(ra - r) <= std::fabs(rc - r) ? ra : rc;
    if (radius <= 1e-12) return true;
    KyGeCircArc3d moved = *arc;
    moved.setRadius(radius);
    s.horizontal = moved;
  }
  return true;
}

bool CKySlope::moveHorizontalGrip(int32_t sector, int32_t point, const KyGeVector3d& offset) {
  if (sector < 0 || sector >= m_sectors.GetSize() || point < 0 || point > 2) return false;
  SlopeSector& s = m_sectors[sector];
  KyGeVector3d fall;
  if (const KyGeLineSeg3d* l = s.horizontal.line()) {
    if (point == 2) return false;
    const KyGePoint3d a = l->startPoint() + (point == 0 ? offset : KyGeVector3d());
    const KyGePoint3d b = l->endPoint() + (point == 1 ? offset : KyGeVector3d());
    const KyGeVector3d u = b - a;
    if (std::hypot(u.x, u.y) <= 1e-12) return false;
    writeEnabled();
    s.horizontal = KyGeLineSeg3d(a, b);
    fall = KyGeVector3d(-u.y, u.x, 0).normal();
  } else if (const KyGeCircArc3d* arc = s.horizontal.circArc()) {
    KyGePoint3d p[3] = {arc->startPoint(), arc->endPoint(), arc->evalPoint((arc->startAng() + arc->endAng()) / 2)};
    p[point] += offset;
    const KyGeVector3d ab = p[2] - p[0], ac = p[1] - p[0];
    if (std::fabs(ab.x * ac.y - ab.y * ac.x) <= 1e-10) return false;
    writeEnabled();
    const KyGeCircArc3d moved(p[0], p[2], p[1]);
    s.horizontal = moved;
    fall = (moved.startPoint() - moved.center()).normal();
  } else {
    return false;
  }
  if (fall.angleTo(s.direction) > 3.141592653589793 / 2 + 1e-5) fall = -fall;
  s.direction = fall;
  s.flags |= kSectorUserPlaced;
  return true;
}

void CKySlope::moveLineVertices(const kyrIntArray& edgeIdx, const kyrIntArray& footIdx, const KyGeVector3d& offset,
                                const kyrPoint3dArray* insertedFoot, const kyrPoint3dArray* insertedEdge,
                                const KyGeVector3d* sectorMove) {
  const bool showEdge = GetShowEdge(), showFoot = GetShowFoot();
  kyrPoint3dArray edgeGrips, footGrips, edgeOld, footOld;
  m_edge.getGripPoints(edgeGrips);
  m_foot.getGripPoints(footGrips);
  for (int32_t v : edgeIdx)
    if (v >= 0 && v < edgeGrips.GetSize()) edgeOld.Add(edgeGrips[v]);
  for (int32_t v : footIdx)
    if (v >= 0 && v < footGrips.GetSize()) footOld.Add(footGrips[v]);
  if (insertedFoot) footOld.Append(*insertedFoot);
  if (insertedEdge) edgeOld.Append(*insertedEdge);
  auto moveOne = [&](kyrPline3d& line, int32_t v) {
    kyrIntArray one;
    one.Add(v);
    line.moveGripPointsAt(one, offset);
  };
  if (showEdge && showFoot) {
    for (int32_t v : edgeIdx) moveOne(m_edge, v);
    for (int32_t v : footIdx) moveOne(m_foot, v);
  } else if (showEdge) {
    for (int32_t v : edgeIdx) moveOne(m_edge, v), moveOne(m_foot, v);
  } else if (showFoot) {
    for (int32_t v : footIdx) moveOne(m_edge, v), moveOne(m_foot, v);
  } else {
    return;
  }
  adjustSectorsAfterMove(edgeOld, footOld, sectorMove ? *sectorMove : offset);
}

HRESULT CKySlope::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  writeEnabled();
  if (GetShowHorizontals()) {
    if (indices.IsEmpty()) return E_INVALIDARG;
    const int32_t n = m_sectors.GetSize();
    const int32_t junctions =
        n == 0 ? 0 : (m_sectors[0].footStart.isEqualTo(m_sectors[n - 1].footEnd, m_tol) ? n : n - 1);
    if (indices[0] >= 0 && indices[0] < junctions) {
      moveFootJunction(junctions == n ? indices[0] : indices[0] + 1, offset);
      SetPlaced(!ID().IsNull());
      return S_OK;
    }
    int32_t j = indices[0] - junctions;
    for (int32_t k = 0; j >= 0 && k < n; ++k) {
      const SlopeSector& s = m_sectors[k];
      if (!(s.flags & (kSectorLine | kSectorArc))) continue;
      const int32_t count = s.horizontal.line() ? 2 : s.horizontal.circArc() ? 3 : 0;
      if (count == 0) break;
      if (j < count) {
        moveHorizontalGrip(k, j, offset);
        break;
      }
      j -= count;
    }
  } else {
    kyrPoint3dArray edgeGrips, footGrips;
    if (GetShowEdge()) m_edge.getGripPoints(edgeGrips);
    if (GetShowFoot()) m_foot.getGripPoints(footGrips);
    kyrIntArray edgeIdx, footIdx;
    for (int32_t i : indices) {
      if (i >= 0 && i < edgeGrips.GetSize())
        edgeIdx.Add(i);
      else if (i >= edgeGrips.GetSize() && i - edgeGrips.GetSize() < footGrips.GetSize())
        footIdx.Add(i - edgeGrips.GetSize());
    }
    moveLineVertices(edgeIdx, footIdx, offset);
  }
  SetPlaced(!ID().IsNull());
  return S_OK;
}

bool CKySlope::moveFootJunction(int32_t k, const KyGeVector3d& offset) {
  const int32_t n = m_sectors.GetSize();
  if (k < 0 || k >= n) return false;
  writeEnabled();
  kyrPoint3dArray points;
  KySiteDoubleArray bulges, params;
  DecomposePline(m_foot, points, bulges, params);
  const bool closed = m_sectors[0].footStart.isEqualTo(m_sectors[n - 1].footEnd, m_tol);
  const int32_t pred = k > 0 ? k - 1 : (closed ? n - 1 : -1);
  const KyGePoint3d pivot = m_sectors[k].edgeStart;
  const KyGePoint3d p = m_sectors[k].footStart + offset;
  const KyGeVector3d along = p - pivot;
  if (along.length() <= 1e-12) return true;
  const KyGeLine3d bound(pivot, along);
  // The crossing of the bound with a sector's foot piece on the dragged side, nearest the pivot.
  auto crossing = [&](const SlopeSector& s, kyrPline3d& piece, KyGePoint3d& x) {
    if (ExtractPlinePartByPoints(m_foot, points, bulges, params, s.footStart, s.footMiddle, s.footEnd, piece) < 2)
      return false;
    const KyGePoint3d c = piece.closestPointTo(p);
    kyrPoint3dArray hits;
    piece.intersectWith(bound, hits, m_tol);
    double best = -1;
    for (int32_t i = 0; i < hits.GetSize(); ++i) {
      const double d2 = planarSquare(hits[i], pivot);
      if (d2 < 1e-4 || (hits[i] - pivot).angleTo(c - pivot) > 3.141592653589793 / 2 + 1e-4) continue;
      if (best < 0 || d2 < best) best = d2, x = hits[i];
    }
    return best >= 0;
  };
  SlopeSector& s = m_sectors[k];
  kyrPline3d piece;
  KyGePoint3d x;
  if (crossing(s, piece, x)) {
    const double tx = piece.paramOf(x, m_tol), half = (piece.paramOf(s.footEnd, m_tol) - tx) / 2;
    if (half >= 0.0099) {
      const KyGePoint3d old = s.footStart;
      s.footStart = x;
      s.footMiddle = piece.evalPoint(tx + half);
      if (pred >= 0) m_sectors[pred].footEnd = x, m_sectors[pred].footMiddle = old;
      return true;
    }
  }
  if (pred < 0 || !crossing(m_sectors[pred], piece, x)) return true;
  const double tx = piece.paramOf(x, m_tol), half = tx / 2;
  if (half >= 0.0099) {
    SlopeSector& q = m_sectors[pred];
    q.footEnd = x;
    q.footMiddle = piece.evalPoint(tx - half);
    s.footMiddle = s.footStart;
    s.footStart = x;
  }
  return true;
}

bool CKySlope::adjustSectorsAfterMove(const kyrPoint3dArray& edgeOld, const kyrPoint3dArray& footOld,
                                      const KyGeVector3d& v) {
  const int32_t n = m_sectors.GetSize();
  if (n == 0 || v.length() <= m_tol.equalPoint() || (edgeOld.IsEmpty() && footOld.IsEmpty())) return false;
  writeEnabled();
  auto nearest = [](const kyrPoint3dArray& c, const KyGePoint3d& q, KyGePoint3d& r) {
    for (int32_t i = 0; i < c.GetSize(); ++i)
      if (i == 0 || planarSquare(c[i], q) < planarSquare(r, q)) r = c[i];
    return c.GetSize() > 0;
  };
  // pair 0 start, 1 end, 2 middle; the middle follows the updated start and end.
  auto replacement = [&](const kyrPline3d& line, const KyGePoint3d& q, const KyGePoint3d& a, const KyGePoint3d& b,
                         int pair, const kyrPoint3dArray& olds, bool firstOnly, KyGePoint3d& r) {
    kyrPoint3dArray c;
    if (pair == 2) {
      c.Add(line.closestPointTo(a + (b - a) * 0.5));
    } else {
      bool moved = false;
      for (int32_t i = 0; i < (firstOnly ? std::min<int32_t>(1, olds.GetSize()) : olds.GetSize()); ++i)
        moved = moved || q.isEqualTo(olds[i], m_tol);
      if (moved)
        c.Add(q + v);
      else
        line.intersectWith(KyGeLineSeg3d(q, q + v), c, m_tol);
    }
    return nearest(c, q, r);
  };
  const bool showEdge = GetShowEdge(), showFoot = GetShowFoot();
  for (int32_t i = 0; i < n; ++i) {
    SlopeSector& s = m_sectors[i];
    KyGePoint3d* edge[3] = {&s.edgeStart, &s.edgeEnd, &s.edgeMiddle};
    KyGePoint3d* foot[3] = {&s.footStart, &s.footEnd, &s.footMiddle};
    for (int pair = 0; pair < 3; ++pair) {
      KyGePoint3d r;
      if (edgeOld.IsEmpty() || footOld.IsEmpty()) {
        const bool footMoved = edgeOld.IsEmpty();
        KyGePoint3d** mine = footMoved ? foot : edge;
        KyGePoint3d** other = footMoved ? edge : foot;
        const kyrPline3d& line = footMoved ? m_foot : m_edge;
        if (!replacement(line, *mine[pair], *mine[0], *mine[1], pair, footMoved ? footOld : edgeOld, true, r)) continue;
        const KyGeVector3d d = r - *mine[pair];
        if (d.length() <= m_tol.equalVector()) continue;
        if (!(footMoved ? showEdge : showFoot)) *other[pair] += d;
        *mine[pair] = r;
      } else {
        if (replacement(m_edge, *edge[pair], *edge[0], *edge[1], pair, edgeOld, false, r)) *edge[pair] = r;
        if (replacement(m_foot, *foot[pair], *foot[0], *foot[1], pair, footOld, false, r)) *foot[pair] = r;
      }
    }
  }
  const double ext = GetLongStrokeHeight() * drawingScale();
  for (int32_t i = 0; i < n; ++i) {
    SlopeSector& s = m_sectors[i];
    if (s.flags & (kSectorLine | kSectorArc)) {
      if (s.flags & kSectorUserPlaced) continue;
      const KyGePoint3d a = s.edgeStart + (s.footStart - s.edgeStart) * 0.5;
      const KyGePoint3d b = s.edgeEnd + (s.footEnd - s.edgeEnd) * 0.5;
      const KyGePoint3d c = a + (b - a) * 0.5;
      if (const KyGeLineSeg3d* l = s.horizontal.line()) {
        const KyGeVector3d t = c - (l->startPoint() + (l->endPoint() - l->startPoint()) * 0.5);
        s.horizontal = KyGeLineSeg3d(l->startPoint() + t, l->endPoint() + t);
      } else if (const KyGeCircArc3d* arc = s.horizontal.circArc()) {
        KyGeCircArc3d moved = *arc;
        moved.setCenter(arc->center() + (c - arc->evalPoint((arc->startAng() + arc->endAng()) / 2)));
        s.horizontal = moved;
      }
      continue;
    }
    if (i >= m_edge.numSegs()) continue;
    const kyrPline3d::SegType type = m_edge.segType(i);
    if (type != kyrPline3d::kLine && type != kyrPline3d::kArc) continue;
    KyGeVector3d nrm = m_edge.getFirstDerivative(i + 1e-4);
    nrm.rotateBy(3.141592653589793 / 2, KyGeVector3d::kZAxis);
    if (nrm.length() <= 1e-12) continue;
    nrm = nrm.normal();
    double turn = s.direction.angleTo(nrm, KyGeVector3d::kZAxis);
    s.direction = turn >= 3.141592653589793 / 2 - 1e-4 && turn <= 3 * 3.141592653589793 / 2 + 1e-4 ? -nrm : nrm;
    KyGeLineSeg3d seg;
    KyGeCircArc3d arc;
    if (type == kyrPline3d::kLine && m_edge.getLineSegAt(i, seg)) {
      const KyGeVector3d u = (seg.endPoint() - seg.startPoint()).normal();
      s.horizontal = KyGeLineSeg3d(seg.endPoint() + u * ext, seg.startPoint() - u * ext);
    } else if (type == kyrPline3d::kArc && m_edge.getArcSegAt(i, arc)) {
      const double r = arc.radius();
      if (r > 1e-4) arc.setAngles(arc.startAng() - ext / r, arc.endAng() + ext / r);
      s.horizontal = arc;
    }
    centreHorizontal(s);
  }
  return true;
}

namespace {
// Puts p into the line as a vertex, the bulge of its segment shared between the two parts.
bool insertVertex(kyrPline3d& line, const KyGePoint3d& p) {
  const double t = KYRGeomGetParamAtPoint(line, p);
  if (t < 0) return false;
  int s = -1;
  for (int i = 0; i < line.numSegs(); ++i)
    if (double(i) < t - 1e-4 && !(double(i + 1) < t - 1e-4)) {
      s = i;
      break;
    }
  if (s < 0) return true;
  const double b = line.getBulgeAt(s);
  double first = 0, second = 0;
  KyGeCircArc3d arc;
  if (std::fabs(b) > 1e-4 && line.getArcSegAt(s, arc)) {
    const KyGeVector3d from = arc.startPoint() - arc.center();
    const double phi = from.angleTo(p - arc.center(), arc.normal());
    const double sweep = arc.endAng() - arc.startAng();
    const double sign = b >= 0 ? 1.0 : -1.0;
    first = sign * std::fabs(std::tan(phi / 4));
    second = sign * std::fabs(std::tan((sweep - phi) / 4));
  }
  line.addVertexAt(s + 1, p, second);
  line.setBulgeAt(s, first);
  return true;
}

bool nearestOn(const kyrPline3d& piece, const KyGeLine3d& cross, const KyGePoint3d& p, const KyGeTol& tol,
               KyGePoint3d& out) {
  kyrPoint3dArray hits;
  piece.intersectWith(cross, hits, tol);
  for (int32_t i = 0; i < hits.GetSize(); ++i)
    if (i == 0 || planarSquare(hits[i], p) < planarSquare(out, p)) out = hits[i];
  return hits.GetSize() > 0;
}
}  // namespace

bool CKySlope::splitSector(int32_t n, const KyGePoint3d& base, const KyGeVector3d& shift) {
  if (n < 0 || n >= m_sectors.GetSize()) return false;
  writeEnabled();
  SlopeSector copy;
  CopySector(copy, m_sectors[n]);
  m_sectors.InsertAt(n + 1, copy);
  kyrPoint3dArray ep, fp;
  KySiteDoubleArray eb, epar, fb, fpar;
  DecomposePline(m_edge, ep, eb, epar);
  DecomposePline(m_foot, fp, fb, fpar);
  SlopeSector& a = m_sectors[n];
  kyrPline3d edgePiece, footPiece;
  ExtractPlinePartByPoints(m_edge, ep, eb, epar, a.edgeStart, a.edgeMiddle, a.edgeEnd, edgePiece);
  ExtractPlinePartByPoints(m_foot, fp, fb, fpar, a.footStart, a.footMiddle, a.footEnd, footPiece);
  KyGePoint3d p = base + shift;
  KyGeVector3d cross;
  if (const KyGeCircArc3d* arc = a.horizontal.circArc()) {
    cross = p - arc->center();
    int hits = 0;
    KyGePoint3d first, second;
    if (cross.length() > 1e-12 && arc->intersectWith(KyGeLineSeg3d(arc->center(), p), hits, first, second) && hits > 0)
      p = hits > 1 ? second : first;
  } else if (const KyGeLineSeg3d* l = a.horizontal.line()) {
    cross = a.direction;
    const KyGeVector3d u = l->endPoint() - l->startPoint();
    const double det = u.x * cross.y - u.y * cross.x;
    if (std::fabs(det) > 1e-4) {
      const double t = ((p.x - l->startPoint().x) * cross.y - (p.y - l->startPoint().y) * cross.x) / det;
      p = KyGePoint3d(l->startPoint().x + u.x * t, l->startPoint().y + u.y * t, p.z);
    }
  } else {
    return false;
  }
  if (cross.length() <= 1e-12) return false;
  const KyGeLine3d crossLine(p, cross);
  KyGePoint3d e, f;
  if (!nearestOn(edgePiece, crossLine, p, m_tol, e) || !nearestOn(footPiece, crossLine, p, m_tol, f)) return false;
  const double tE = edgePiece.paramOf(e, m_tol), tEE = edgePiece.paramOf(a.edgeEnd, m_tol);
  const double tF = footPiece.paramOf(f, m_tol), tFE = footPiece.paramOf(a.footEnd, m_tol);
  if (tE < 0 || tEE < 0 || tF < 0 || tFE < 0) return false;
  SlopeSector& b = m_sectors[n + 1];
  a.edgeEnd = e, a.edgeMiddle = edgePiece.evalPoint(tE / 2);
  a.footEnd = f, a.footMiddle = footPiece.evalPoint(tF / 2);
  b.edgeStart = e, b.edgeMiddle = edgePiece.evalPoint(tE + (tEE - tE) / 2);
  b.footStart = f, b.footMiddle = footPiece.evalPoint(tF + (tFE - tF) / 2);
  const double h = GetLongStrokeHeight() * drawingScale();
  if (const KyGeCircArc3d* arc = a.horizontal.circArc()) {
    const double delta = h / arc->radius();
    const double theta = (arc->startPoint() - arc->center()).angleTo(p - arc->center(), arc->normal());
    KyGeCircArc3d left = *arc, right = *arc;
    left.setAngles(arc->startAng(), arc->startAng() + theta + delta);
    right.setAngles(arc->startAng() + theta - delta, arc->endAng());
    a.horizontal = left;
    b.horizontal = right;
  } else if (const KyGeLineSeg3d* l = a.horizontal.line()) {
    const KyGeVector3d u = (l->endPoint() - l->startPoint()).normal() * h;
    const KyGeLineSeg3d whole = *l;
    a.horizontal = KyGeLineSeg3d(whole.startPoint(), p + u);
    b.horizontal = KyGeLineSeg3d(p - u, whole.endPoint());
  }
  return insertVertex(m_edge, e) && insertVertex(m_foot, f);
}
