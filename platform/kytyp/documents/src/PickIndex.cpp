// Picking: the index of drawn bounds kept per document, and the nearest object to a point found
// through it by measuring only the objects it names.
#include "PickIndex.h"

#include <algorithm>
#include <cmath>

#include "kytyp/KYRGeometry.h"
#include "ObjectsManager.h"

namespace {

int64_t g_examined = 0;

enum class Reach { Nowhere, Box, Everywhere };

bool isPoint(const KyrEntityGeometry& e) { return e.geometryType() == kKyrPoint || e.geometryType() == kKyrVertex; }

// Where the object's drawn entries may be picked: inside one box, anywhere, or nowhere (erased,
// nothing drawn, or only entries a pick never measures).
Reach drawnReach(KyDbObject* r, KyBox2& box) {
  if (r->isErased() || r->isUnreadable()) return Reach::Nowhere;
  kyrGeomEntArray entries;
  if (FAILED(r->drawEntries(entries))) return Reach::Nowhere;
  bool any = false;
  for (const KyrEntityGeometry& e : entries) {
    if (e.geometryType() == kKyrObjGeomRef) return Reach::Everywhere;
    const _kyrBoundBlock block = e.getBoundBlock();
    KyGePoint3d lo, hi;
    if (!block.isValid() || !block.getMinMaxPoints(lo, hi)) {
      if (isPoint(e) || e.asCurve()) return Reach::Everywhere;
      continue;
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return Reach::Everywhere;
    const KyBox2 b{{lo.x, lo.y}, {hi.x, hi.y}};
    box = any ? KyBox2::around(box, b) : b;
    any = true;
  }
  return any ? Reach::Box : Reach::Nowhere;
}

}  // namespace

void KyPickIndex::touch(uint32_t order) {
  if (order >= m_slots.size()) m_slots.resize(size_t(order) + 1);
  Slot& slot = m_slots[order];
  if (slot.stale) return;
  slot.stale = true;
  m_stale.push_back(order);
}

void KyPickIndex::touchRange(uint32_t first, uint32_t end) {
  if (end <= first) return;
  // One range is kept: a range after another with a gap marks the older one place by place.
  if (m_addedEnd > m_addedFrom && first != m_addedEnd) markAdded();
  if (m_addedEnd <= m_addedFrom) m_addedFrom = first;
  m_addedEnd = end;
}

void KyPickIndex::markAdded() {
  const uint32_t first = m_addedFrom, end = m_addedEnd;
  m_addedFrom = m_addedEnd = 0;
  if (end <= first) return;
  if (end > m_slots.size()) m_slots.resize(end);
  m_stale.reserve(m_stale.size() + (end - first));
  for (uint32_t order = first; order < end; ++order) touch(order);
}

void KyPickIndex::clear() {
  m_slots.clear();
  m_stale.clear();
  m_everywhere.clear();
  m_tree.clear();
  m_addedFrom = m_addedEnd = 0;
}

// Objects marked while they are drawn here stay marked for the next pick.
void KyPickIndex::refresh(const std::vector<MObjPtr<KyDbObject>>& objects) {
  markAdded();
  std::vector<uint32_t> stale;
  stale.swap(m_stale);
  if (stale.empty()) return;
  m_tree.beginBatch(stale.size());
  for (uint32_t order : stale) {
    m_slots[order].stale = false;
    place(order, order < objects.size() ? objects[order].p : nullptr);
  }
  m_tree.endBatch();
}

void KyPickIndex::place(uint32_t order, KyDbObject* object) {
  KyBox2 box;
  const Reach reach = object ? drawnReach(object, box) : Reach::Nowhere;
  Slot& slot = m_slots[order];
  if (reach == Reach::Box) {
    if (slot.leaf < 0) slot.leaf = m_tree.insert(box, order);
    else m_tree.move(slot.leaf, box);
  } else if (slot.leaf >= 0) {
    m_tree.remove(slot.leaf);
    slot.leaf = -1;
  }
  const bool everywhere = reach == Reach::Everywhere;
  if (everywhere == slot.everywhere) return;
  slot.everywhere = everywhere;
  if (everywhere) m_everywhere.push_back(order);
  else m_everywhere.erase(std::find(m_everywhere.begin(), m_everywhere.end(), order));
}

void KyPickIndex::candidates(const std::vector<MObjPtr<KyDbObject>>& objects, double x, double y, double reach,
                             std::vector<uint32_t>& out) {
  refresh(objects);
  // A little wider than the reach, so that rounding never drops what the exact measure would keep.
  const double r = reach + 1e-9 * (reach + std::fabs(x) + std::fabs(y));
  const KyBox2 around{{x - r, y - r}, {x + r, y + r}};
  out = m_everywhere;
  m_tree.query(around, [&](uint32_t order) { out.push_back(order); });
  std::sort(out.begin(), out.end());
}

// ---- the nearest object ----

namespace {
double distanceToEntry(const KyrEntityGeometry& e, const KyGePoint3d& point) {
  if (isPoint(e)) return e.point()->distanceTo(point);
  if (const KyGeCurve3d* curve = e.asCurve()) return curve->distanceTo(point);
  // Texts, fills and the rest: inside their extents counts as on them.
  const _kyrBoundBlock box = e.getBoundBlock();
  if (!box.isValid()) return -1.0;
  KyGePoint3d lo, hi;
  if (!box.getMinMaxPoints(lo, hi)) return -1.0;
  const double dx = std::max({lo.x - point.x, 0.0, point.x - hi.x});
  const double dy = std::max({lo.y - point.y, 0.0, point.y - hi.y});
  return std::sqrt(dx * dx + dy * dy);
}

// The distance from the point to the nearest entry of the object within best (which it lowers);
// false when no entry comes that near.
bool measure(KyDbObject* r, const KyGePoint3d& point, double& best, bool haveBest) {
  kyrGeomEntArray entries;
  if (FAILED(r->drawEntries(entries))) return false;
  bool nearer = false;
  for (const KyrEntityGeometry& e : entries) {
    const _kyrBoundBlock box = e.getBoundBlock();
    KyGePoint3d lo, hi;
    // Entries whose extents lie farther than the best distance cannot win.
    if (box.isValid() && box.getMinMaxPoints(lo, hi) &&
        (point.x < lo.x - best || point.x > hi.x + best || point.y < lo.y - best || point.y > hi.y + best))
      continue;
    // A distance that is not a number never wins.
    const double dist = distanceToEntry(e, point);
    if (!(dist >= 0.0) || dist > best || ((haveBest || nearer) && dist == best)) continue;
    best = dist;
    nearer = true;
  }
  return nearer;
}
}  // namespace

// The first object in document order wins a tie, as it did when every object was measured.
kyrWorkID findNearestObject(IKyDocument* doc, const KyGePoint3d& point, double aperture) {
  KyDocument* d = kyDocOf(doc);
  if (!d || !(aperture >= 0.0) || !std::isfinite(aperture)) return kyrWorkID();
  const std::vector<MObjPtr<KyDbObject>>& objects = d->objects();
  std::vector<uint32_t> near;
  d->picks().candidates(objects, point.x, point.y, aperture, near);
  kyrWorkID best;
  double bestDist = aperture;
  for (uint32_t order : near) {
    KyDbObject* r = objects[order].p;
    if (r->isErased() || r->isUnreadable() || r->getVisibility() < 0.5) continue;
    ++g_examined;
    if (measure(r, point, bestDist, !best.IsNull())) best = r->ID();
  }
  return best;
}

int64_t kyrPickExaminedCount() { return g_examined; }
