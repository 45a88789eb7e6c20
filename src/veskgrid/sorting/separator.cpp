#include "sorting/separator.h"

#include <cmath>
#include <map>
#include <set>

#include "axes/CStraightAxis.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyStyleManager.h"
#include "sorting/LinesSorter.h"

namespace {

typedef std::set<int> IndexSet;

constexpr double kSentinel = 1.797693134862316e300;
constexpr double kClearanceTolerance = 1e-4;
// The recursion is bounded by its depth, not by probing the machine stack.
constexpr int kMaxDepth = 2048;
// Each push turns a tail further out; past this many a marker stays where it is.
constexpr int kMaxPushes = 64;

// One separation: the axes, their end and the bounds of the recursion.
struct Separation {
  Separation(std::vector<CStraightAxis*>& lines, bool atStart, double gap) : lines(lines), atStart(atStart), gap(gap) {}
  std::vector<CStraightAxis*>& lines;
  bool atStart;
  double gap;
  int depth = 0;
  bool warned = false;
  std::map<int, int> pushes;
};

bool showsMarker(const CStraightAxis* axis, bool atStart) {
  return atStart ? !axis->IsOneSide() : !axis->IsMarkerHidden();
}

KyGePoint3d markerCenter(CStraightAxis* axis, bool atStart, bool straightTails) {
  if (!straightTails) return axis->GetMarkerCenter(0, atStart);
  const double angle = axis->GetTailAngle(atStart);
  axis->SetTailAngle(0.0, atStart);
  const KyGePoint3d center = axis->GetMarkerCenter(0, atStart);
  axis->SetTailAngle(angle, atStart);
  return center;
}

int FindNearestCollision(std::vector<CStraightAxis*>& lines, CStraightAxis* a, const IndexSet& excluded, bool atStart,
                         double gap, bool straightTails) {
  const KyGePoint3d p = markerCenter(a, atStart, straightTails);
  const double r = a->GetMarkerRadius();
  double best = kSentinel;
  int result = -1;
  for (int i = 0; i < int(lines.size()); ++i) {
    CStraightAxis* other = lines[size_t(i)];
    if (excluded.count(i) || other == a || !showsMarker(other, atStart)) continue;
    const KyGePoint3d q = markerCenter(other, atStart, straightTails);
    const double h = q.distanceTo(p) - (other->GetMarkerRadius() + r);
    if (gap > h + kClearanceTolerance && h < best) {
      best = h;
      result = i;
    }
  }
  return result;
}

void CollectGroup(IndexSet& group, std::vector<CStraightAxis*>& lines, int i, IndexSet& processed, bool atStart,
                  double gap, bool straightTails) {
  // Iterative: a crowd of any size is gathered without deep recursion.
  std::vector<int> stack{i};
  while (!stack.empty()) {
    const int top = stack.back();
    if (!processed.count(top)) {
      if (!showsMarker(lines[size_t(top)], atStart)) {
        stack.pop_back();
        continue;
      }
      processed.insert(top);
      group.insert(top);
    }
    const int k = FindNearestCollision(lines, lines[size_t(top)], processed, atStart, gap, straightTails);
    if (k < 0) stack.pop_back();
    else stack.push_back(k);
  }
}

bool NearestMember(std::vector<CStraightAxis*>& lines, const IndexSet& group, bool atStart, const KyGePoint3d& point,
                   int& out) {
  if (group.empty()) return false;
  double best = 0.0;
  out = -1;
  for (int i : group) {
    const double d = lines[size_t(i)]->GetMarkerCenter(0, atStart).distanceTo(point);
    if (out < 0 || d < best) {
      best = d;
      out = i;
    }
  }
  return true;
}

void Separate(Separation& s, IndexSet& fixed, int parent, int child, const KyGePoint3d& anchor, double gap);

void pushCrowdOf(Separation& s, IndexSet& fixed, int c, const KyGePoint3d& anchor, double gap) {
  fixed.insert(c);
  for (;;) {
    const int k = FindNearestCollision(s.lines, s.lines[size_t(c)], fixed, s.atStart, gap, false);
    if (k < 0) break;
    Separate(s, fixed, c, k, anchor, gap);
  }
  fixed.erase(c);
}

void Separate(Separation& s, IndexSet& fixed, int parent, int child, const KyGePoint3d& anchor, double gap) {
  if (s.depth >= kMaxDepth || ++s.pushes[child] > kMaxPushes) {
    if (s.depth >= kMaxDepth && !s.warned) {
      kyrDebugReportA("Prestackoverflow condition in separator - too many axes?", kyrFlagsReport, kyrColourWarning,
                      __FILE__, __LINE__);
      s.warned = true;
    }
    fixed.insert(child);
    return;
  }
  ++s.depth;
  pushCrowdOf(s, fixed, child, anchor, gap);
  CStraightAxis* p = s.lines[size_t(parent)];
  CStraightAxis* c = s.lines[size_t(child)];
  const KyGePoint3d pp = p->GetMarkerCenter(0, s.atStart), pc = c->GetMarkerCenter(0, s.atStart);
  const KyGeVector3d d = c->GetDirection(s.atStart).normal();
  KyGeVector3d n = d.perpVector().normal();
  if (n.dotProduct(anchor - pc) > 0) n = -n;
  const double xp = (pp - pc).dotProduct(n), yp = (pp - pc).dotProduct(d);
  const double l = c->GetMarkerRadius() + p->GetMarkerRadius() + gap;
  double dd = l * l - yp * yp;
  if (!KYR_ASSERT(dd >= 0)) dd = 0;
  const KyGePoint3d target = pc + n * (xp + std::sqrt(dd));
  if (!c->SetTailAngle(target, s.atStart)) {
    fixed.insert(child);  // at the tail's limit: others go around it
  } else {
    pushCrowdOf(s, fixed, child, anchor, gap);
  }
  --s.depth;
}

void SeparatePair(Separation& s, IndexSet& fixed, int a, int b) {
  const int n = int(s.lines.size());
  if (!KYR_ASSERT((a >= 0) && (a < n)) || !KYR_ASSERT((b >= 0) && (b < n))) return;
  CStraightAxis* la = s.lines[size_t(a)];
  CStraightAxis* lb = s.lines[size_t(b)];
  const auto mid = [&] {
    const KyGePoint3d pa = la->GetMarkerCenter(0, s.atStart), pb = lb->GetMarkerCenter(0, s.atStart);
    return KyGePoint3d((pa.x + pb.x) / 2, (pa.y + pb.y) / 2, (pa.z + pb.z) / 2);
  };
  const KyGePoint3d m = mid();
  const double h = la->GetMarkerCenter(0, s.atStart).distanceTo(lb->GetMarkerCenter(0, s.atStart)) -
                   la->GetMarkerRadius() - lb->GetMarkerRadius();
  fixed.insert(a);
  Separate(s, fixed, a, b, m, (s.gap + h) / 2);
  fixed.erase(a);
  const KyGePoint3d m2 = mid();
  fixed.insert(b);
  Separate(s, fixed, b, a, m2, s.gap);
  fixed.erase(b);
  fixed.insert(a);
  fixed.insert(b);
  Separate(s, fixed, a, b, m2, s.gap);
  fixed.erase(a);
  fixed.erase(b);
}

void SeparateGroup(std::vector<CStraightAxis*>& lines, const IndexSet& group, bool atStart, double gap) {
  if (group.size() < 2) return;
  double x = 0, y = 0;
  for (int i : group) {
    const KyGePoint3d c = lines[size_t(i)]->GetMarkerCenter(0, atStart);
    x += c.x;
    y += c.y;
  }
  const KyGePoint3d center(x / double(group.size()), y / double(group.size()),
                           lines[size_t(*group.begin())]->GetMarkerCenter(0, atStart).z);
  Separation s(lines, atStart, gap);
  IndexSet fixed;
  int m1 = -1;
  if (!KYR_ASSERT(NearestMember(lines, group, atStart, center, m1))) return;
  if (group.size() % 2 == 1) {
    pushCrowdOf(s, fixed, m1, center, gap);
    return;
  }
  IndexSet rest = group;
  rest.erase(m1);
  int m2 = -1;
  if (!KYR_ASSERT(NearestMember(lines, rest, atStart, center, m2))) return;
  SeparatePair(s, fixed, m1, m2);
}

double gapFor(double scale) {
  if (scale < 0) scale = gpKyStyleManager ? gpKyStyleManager->getDrawingScale(false) : 1.0;
  return KyGetRealParam(19603, KYR_STANDARD(0x8000)) * scale;
}

}  // namespace

void SeparateAxesMarkers(std::vector<CStraightAxis*>& pGoodLines, double scale, bool resetTails) {
  if (resetTails)
    for (CStraightAxis* axis : pGoodLines) {
      axis->SetTailAngle(0.0, false);
      axis->SetTailAngle(0.0, true);
    }
  if (pGoodLines.size() < 2) return;
  const double gap = gapFor(scale);
  for (bool atStart : {false, true}) {
    IndexSet processed;
    for (int i = 0; i < int(pGoodLines.size()); ++i) {
      if (processed.count(i)) continue;
      IndexSet group;
      CollectGroup(group, pGoodLines, i, processed, atStart, gap, false);
      SeparateGroup(pGoodLines, group, atStart, gap);
    }
  }
}

bool ResetCrowdedGroup(std::vector<CStraightAxis*>& pGoodLines, CStraightAxis* axis, double scale) {
  const double gap = gapFor(scale);
  bool found = false;
  for (bool atStart : {false, true}) {
    IndexSet processed;
    for (int i = 0; i < int(pGoodLines.size()); ++i) {
      if (processed.count(i)) continue;
      IndexSet group;
      CollectGroup(group, pGoodLines, i, processed, atStart, gap, true);
      bool member = false;
      for (int g : group) member = member || pGoodLines[size_t(g)] == axis;
      if (!member) continue;
      for (int g : group) pGoodLines[size_t(g)]->SetTailAngle(0.0, atStart);
      found = true;
      break;
    }
  }
  return found;
}

void SeparateLineMarkers(const KyrArray<kyrWorkID>& ids) {
  if (ids.GetSize() == 0) return;
  std::vector<CStraightAxis*> lines;
  std::vector<OpenedCLine> opened;
  for (int i = 0; i < ids.GetSize(); ++i) {
    OpenedCLine line(ids[i]);
    if (!line || (line->getType() != axis_type_linear && line->getType() != axis_type_arc)) continue;
    CStraightAxis* axis = line->getStraightAxis();
    if (!axis) continue;
    line->writeEnabled();
    lines.push_back(axis);
    opened.push_back(std::move(line));
  }
  if (lines.empty()) return;
  SeparateAxesMarkers(lines, -1, true);
  for (OpenedCLine& line : opened)
    if (IKyDbObject* db = line->getDbObject()) db->update();
}
