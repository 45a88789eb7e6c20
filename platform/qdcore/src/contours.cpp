// Regions of the node storage and the contour functions over MLine lists.
#include <algorithm>
#include <cmath>

#include "ArcMath.h"
#include "NodeStorage.h"
#include "qdcore/QDContours.h"
#include "kyrcore/kyrtrace.h"

namespace qd {

namespace {
// The signed area that one directed segment adds: the shoelace term and, for an arc, the circular
// segment between chord and arc (on the right of the chord for a counter-clockwise arc).
double areaTerm(const MLine& l) {
  double a = 0.5 * (l.start.x * l.end.y - l.end.x * l.start.y);
  Arc arc;
  if (arcOf(l, arc)) a += 0.5 * arc.r * arc.r * (arc.sweep - std::sin(arc.sweep));
  return a;
}
}  // namespace

FaceSet NodeStorage::traceFaces(const LinkFilter& filter) const {
  // The walk jumps between links at random: what it needs of them is gathered first, link after
  // link, into small arrays.
  const size_t nl = m_links.size();
  std::vector<char> active(nl);
  std::vector<int> degree(m_nodes.size(), 0), reaches(2 * nl);
  std::vector<double> term(2 * nl);
  for (size_t i = 0; i < nl; ++i) {
    const Link& l = m_links[i];
    active[i] = filter.accepts(l);
    if (active[i]) ++degree[size_t(l.node[0])], ++degree[size_t(l.node[1])];
    reaches[2 * i] = l.node[1], reaches[2 * i + 1] = l.node[0];
    term[2 * i] = areaTerm(halfEdgeLine(int(2 * i)));
    term[2 * i + 1] = areaTerm(halfEdgeLine(int(2 * i + 1)));
  }
  // Where each half-edge stands among those leaving its node.
  std::vector<int> pos(2 * nl);
  for (size_t n = 0; n < m_nodes.size(); ++n) {
    const std::span<const int> out = nodeOut(int(n));
    for (size_t k = 0; k < out.size(); ++k) pos[size_t(out[k])] = int(k);
  }

  // Dangling chains close no region: peel them off from their free ends.
  const auto prune = [&]() {
    std::vector<int> stack;
    for (size_t n = 0; n < degree.size(); ++n)
      if (degree[n] == 1) stack.push_back(int(n));
    while (!stack.empty()) {
      const int n = stack.back();
      stack.pop_back();
      if (degree[size_t(n)] != 1) continue;
      for (int he : nodeOut(n)) {
        const size_t li = size_t(he / 2);
        if (!active[li]) continue;
        active[li] = 0;
        const int other = m_links[li].node[0] == n ? m_links[li].node[1] : m_links[li].node[0];
        --degree[size_t(n)], --degree[size_t(other)];
        if (degree[size_t(other)] == 1) stack.push_back(other);
        break;
      }
    }
  };
  // The half-edge that follows he round the region on its left: at the node he reaches, the
  // active link just clockwise of the way back.
  const auto next = [&](int he) {
    const int twin = he ^ 1;
    const std::span<const int> out = nodeOut(reaches[size_t(he)]);
    const int n = int(out.size());
    for (int k = 1; k <= n; ++k) {
      const int at = pos[size_t(twin)] - k;  // at least -n: one turn brings it round
      const int cand = out[size_t(at < 0 ? at + n : at)];
      if (active[size_t(cand / 2)]) return cand;
    }
    return twin;
  };

  FaceSet set;
  std::vector<int> faceOf(2 * nl);
  for (int round = 0; round < 64; ++round) {
    prune();
    set.faces.clear();
    set.halfEdges.clear();
    std::fill(faceOf.begin(), faceOf.end(), -1);
    for (size_t he = 0; he < 2 * nl; ++he) {
      if (!active[he / 2] || faceOf[he] >= 0) continue;
      Face f;
      f.first = int(set.halfEdges.size());
      int cur = int(he);
      for (size_t steps = 0; steps <= 2 * nl && faceOf[size_t(cur)] < 0; ++steps) {
        faceOf[size_t(cur)] = int(set.faces.size());
        set.halfEdges.push_back(cur);
        f.area += term[size_t(cur)];
        cur = next(cur);
      }
      f.count = int(set.halfEdges.size()) - f.first;
      set.faces.push_back(f);
    }
    // A link with the same region on both sides is a bridge between regions: set it aside too.
    bool bridges = false;
    for (size_t li = 0; li < nl; ++li)
      if (active[li] && faceOf[2 * li] == faceOf[2 * li + 1]) {
        active[li] = 0;
        --degree[size_t(m_links[li].node[0])], --degree[size_t(m_links[li].node[1])];
        bridges = true;
      }
    if (!bridges) break;
  }
  return set;
}

}  // namespace qd

namespace {

qd::NodeStorage* impl(INodeStorage* nodes) { return dynamic_cast<qd::NodeStorage*>(nodes); }

// The flags that a link's lines carry in contours: those of its first vector, read now.
uint32_t linkFlags(const qd::Link& l) {
  const CVector* v = l.getPrimaryVector();
  return v ? v->GetLine().flags : 0;
}

// flags: every link's linkFlags, gathered beforehand when many contours are wanted; empty to read
// them as they come.
void faceLines(const qd::NodeStorage& s, std::span<const int> halfEdges, MLineArray& out, IMList* links,
               std::span<const uint32_t> flags = {}) {
  // Sized at once, in the block the array has when it is large enough.
  out.SetSize(int64_t(halfEdges.size()));
  for (size_t k = 0; k < halfEdges.size(); ++k) {
    const int he = halfEdges[k];
    MLine& l = out[int64_t(k)];
    l = s.halfEdgeLine(he);
    l.flags = flags.empty() ? linkFlags(s.link(he / 2)) : flags[size_t(he / 2)];
    if (links) links->add(static_cast<ILink*>(const_cast<qd::Link*>(&s.link(he / 2))));
  }
}

double contourDistance(const MLineArray& c, const FPoint& p) {
  double best = 1e300;
  for (const MLine& l : c) best = std::min(best, l.getDistance(p));
  return best;
}

}  // namespace

int MGetOutlines(INodeStorage* nodes, std::vector<MLineArray>* regions, std::vector<MLineArray>* outers) {
  qd::NodeStorage* s = impl(nodes);
  if (!s) {
    if (regions) regions->clear();
    if (outers) outers->clear();
  }
  RETERRIF3(!s, E_INVALIDARG, 0);
  const qd::FaceSet set = s->traceFaces(qd::LinkFilter());
  const size_t count = size_t(std::count_if(set.faces.begin(), set.faces.end(), [](const qd::Face& f) { return f.area > 0; }));
  // Sized once (a vector of arrays copies them as it grows); arrays already there are filled
  // again in their own blocks.
  if (regions) regions->resize(count);
  if (outers) outers->resize(set.faces.size() - count);
  // Every link takes part in about two contours: its flags are read once, link after link.
  std::vector<uint32_t> flags(size_t(s->getLinkCount()));
  for (size_t i = 0; i < flags.size(); ++i) flags[i] = linkFlags(s->link(int(i)));
  size_t region = 0, outer = 0;
  for (const qd::Face& f : set.faces) {
    std::vector<MLineArray>* to = f.area > 0 ? regions : outers;
    const size_t at = f.area > 0 ? region++ : outer++;
    if (to) faceLines(*s, set.of(f), (*to)[at], nullptr, flags);
  }
  return int(count);
}

bool MGetOutline(MLineArray& out, INodeStorage* nodes) {
  out.RemoveAll();
  qd::NodeStorage* s = impl(nodes);
  RETERRIF3(!s, E_INVALIDARG, false);
  const qd::FaceSet set = s->traceFaces(qd::LinkFilter());
  const qd::Face* best = nullptr;
  for (const qd::Face& f : set.faces)
    if (f.area < 0 && (!best || f.area < best->area)) best = &f;
  if (!best) return false;
  faceLines(*s, set.of(*best), out, nullptr);
  return true;
}

int MSearchContour(MLineArray& out, IMList* links, const FPoint& seed, INodeStorage* nodes, int flags) {
  out.RemoveAll();
  if (links) links->clear();
  qd::NodeStorage* s = impl(nodes);
  RETERRIF3(!s, E_INVALIDARG, 0);
  qd::LinkFilter filter;
  filter.excluded = ((flags & kQDSearchHidden) ? 0u : uint32_t(ILink::kHidden)) | ((flags & kQDSearchUsed) ? 0u : uint32_t(ILink::kUsed));
  const qd::FaceSet set = s->traceFaces(filter);
  const qd::Face* best = nullptr;
  MLineArray lines;
  for (const qd::Face& f : set.faces) {
    if (f.area <= 0 || (best && f.area >= best->area)) continue;
    faceLines(*s, set.of(f), lines, nullptr);
    if (MCheckPointInContour(lines, seed) > 0) best = &f;
  }
  if (!best) {
    double nearest = 1e300;
    for (const qd::Face& f : set.faces) {
      if (f.area >= 0) continue;
      faceLines(*s, set.of(f), lines, nullptr);
      const double d = contourDistance(lines, seed);
      if (d < nearest) nearest = d, best = &f;
    }
  }
  if (!best) return 0;
  faceLines(*s, set.of(*best), out, links);
  return 1;
}

double MGetContourArea(const MLineArray& contour) {
  double a = 0.0;
  for (const MLine& l : contour) a += qd::areaTerm(l);
  return a;
}

bool MIsContourCW(const MLineArray& contour) { return MGetContourArea(contour) < 0.0; }

void MReverseContour(MLineArray& contour) {
  contour.Reverse();
  for (MLine& l : contour) l.reverse();
}

namespace {
// b continues a: straight on one carrier in one direction, or an arc of the same circle and turn.
bool continues(const MLine& a, const MLine& b) {
  if (!a.end.isEqual(b.start)) return false;
  if (a.isArc() != b.isArc()) return false;
  if (!a.isArc()) {
    const FPoint da = a.end - a.start, db = b.end - b.start;
    return MLine(a.start, a.end).getPointDisposition(b.end) == 0 && qd::dot(da, db) > 0;
  }
  FPoint ca, cb;
  a.getCenter(ca), b.getCenter(cb);
  return (a.bulge > 0) == (b.bulge > 0) && ca.isEqual(cb) && std::fabs(a.radius() - b.radius()) <= kQDEqualPoint;
}

MLine joined(const MLine& a, const MLine& b) {
  if (!a.isArc()) return MLine(a.start, b.end, 0.0, a.flags);
  const double sweep = 4.0 * std::atan(a.bulge) + 4.0 * std::atan(b.bulge);
  return MLine(a.start, b.end, std::tan(sweep / 4.0), a.flags);
}
}  // namespace

int MSmoothContour(MLineArray& contour) {
  MLineArray out;
  for (const MLine& l : contour) {
    if (l.length() <= kQDEqualPoint) continue;
    // A joined arc of a full turn or more cannot be one bulge: keep such pieces apart.
    if (!out.IsEmpty() && continues(*out.GetLast(), l) && std::fabs(out.GetLast()->sweep() + l.sweep()) < 1.9 * qd::kPi)
      *out.GetLast() = joined(*out.GetLast(), l);
    else
      out.Add(l);
  }
  while (out.GetSize() > 2 && continues(*out.GetLast(), out[0]) && std::fabs(out.GetLast()->sweep() + out[0].sweep()) < 1.9 * qd::kPi) {
    out[0] = joined(*out.GetLast(), out[0]);
    out.RemoveLast();
  }
  contour = out;
  return contour.GetSize();
}

namespace {
// The turn, in radians, that one segment adds to the winding about p (p not on the segment).
double windingTerm(const MLine& l, const FPoint& p, int depth) {
  const FPoint a = l.start - p, b = l.end - p;
  qd::Arc arc;
  if (!qd::arcOf(l, arc)) return std::atan2(qd::cross(a, b), qd::dot(a, b));
  const int chordSide = MLine(l.start, l.end).getPointDisposition(p);
  if (chordSide == 0 && qd::dot(a, b) < 0 && depth < 4) {
    // p on the chord itself: the chord's turn is half a circle either way; the halves decide.
    const FPoint mid = l.middle();
    const double half = std::tan(arc.sweep / 8.0);
    return windingTerm(MLine(l.start, mid, half), p, depth + 1) + windingTerm(MLine(mid, l.end, half), p, depth + 1);
  }
  double t = std::atan2(qd::cross(a, b), qd::dot(a, b));
  // The loop of an arc and its chord back winds once round the points between them.
  if (p.distance(arc.c) < arc.r && chordSide == (l.bulge > 0 ? 1 : -1)) t += l.bulge > 0 ? qd::kTwoPi : -qd::kTwoPi;
  return t;
}
}  // namespace

int MCheckPointInContour(const MLineArray& contour, const FPoint& p) {
  for (const MLine& l : contour)
    if (l.getDistance(p) <= kQDEqualPoint) return 0;
  double turns = 0.0;
  for (const MLine& l : contour) turns += windingTerm(l, p, 0);
  return std::lround(turns / qd::kTwoPi) != 0 ? 1 : -1;
}

int MCheckLineInContour(const MLineArray& contour, const MLine& line) {
  if (contour.IsEmpty() || !line.isValid()) return -2;
  std::vector<double> cuts{0.0, 1.0};
  for (const MLine& c : contour) {
    FPoint pts[4];
    const int n = qd::segmentPoints(line, c, pts);
    for (int k = 0; k < n; ++k) cuts.push_back(line.paramOf(pts[k]));
  }
  std::sort(cuts.begin(), cuts.end());
  bool inside = false;
  for (size_t k = 1; k < cuts.size(); ++k) {
    if (cuts[k] - cuts[k - 1] <= 1e-12) continue;
    const int where = MCheckPointInContour(contour, line.getPointOnLine(0.5 * (cuts[k - 1] + cuts[k])));
    if (where < 0) return -1;
    inside = inside || where > 0;
  }
  return inside ? 1 : 0;
}
