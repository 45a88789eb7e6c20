// Platform operations on geometry entries: intersections, transformation, bounding blocks,
// the records that hold entries, geometry parameters and point input.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrGeomStream.h"
#include "kytyp/kyrPointInput.h"

namespace {
void appendPoints(const KyGePoint3dArray& found, kyrPoint3dArray& pts) {
  for (const KyGePoint3d& p : found) pts.Add(p);
}

// A curve against whatever the other entry holds.
bool curveByEnt(const KyGeCurve3d& c, const KyrEntityGeometry& o, kyrPoint3dArray& pts, const KyGeTol& tol) {
  if (const KyGeCurve3d* oc = o.asCurve()) return intersectCurveCurve(c, *oc, pts, tol);
  const int32_t before = pts.GetSize();
  kyrPoint3dArray found;
  if (c.isKindOf(KyGe::kLinearEnt3d) && o.geometryType() != kKyrPlaneSegment) {
    o.intersectBy(static_cast<const KyGeLinearEnt3d&>(c), found, tol);
  } else if (const KyGePlane* plane = o.geometryType() == kKyrPlaneSegment ? o.planeSegment() : nullptr) {
    KyGePoint3dArray v;
    plane->kyr_intersectWithCurve(c, v, tol);
    appendPoints(v, found);
  } else if (const kyrRepeatedShape* r = o.repeatedShape()) {
    r->intersectBy(KyrEntityGeometry(c), found, tol);
  } else if (const kyrObjGeomRef* g = o.objGeomRef()) {
    g->intersectBy(c, found, tol);
  } else if (const kyrArrow* a = o.arrow()) {
    a->outline().intersectWith(c, found, tol);
  }
  pts.Append(found);
  return pts.GetSize() > before;
}
}  // namespace

bool intersectByEnt(const KyGeLinearEnt3d& l, const KyrEntityGeometry& o, kyrPoint3dArray& pts, const KyGeTol& tol) { return curveByEnt(l, o, pts, tol); }
bool intersectByEnt(const KyGeCircArc3d& a, const KyrEntityGeometry& o, kyrPoint3dArray& pts, const KyGeTol& tol) { return curveByEnt(a, o, pts, tol); }
bool intersectByEnt(const KyGeEllipArc3d& a, const KyrEntityGeometry& o, kyrPoint3dArray& pts, const KyGeTol& tol) { return curveByEnt(a, o, pts, tol); }
bool intersectByEnt(const KyGeNurbCurve3d& c, const KyrEntityGeometry& o, kyrPoint3dArray& pts, const KyGeTol& tol) { return curveByEnt(c, o, pts, tol); }

bool intersectCurveCurve(const KyGeCurve3d& a, const KyGeCurve3d& b, kyrPoint3dArray& pts, const KyGeTol& tol) {
  KyGePoint3dArray found;
  a.intersectWith(b, found, tol);
  appendPoints(found, pts);
  return !found.empty();
}

// ---------------------------------------------------------------- entry operations

bool KyrEntityGeometry::transformBy(const KyGeMatrix3d& m) {
  switch (m_entType) {
    case kKyrPoint:
    case kKyrVertex: point()->transformBy(m); return true;
    case kKyrOffsetCurve: {
      KyrOffsetCurveHolder* h = inPlace<KyrOffsetCurveHolder>();
      if (h->m_pCurve) h->m_pCurve->transformBy(m);
      return true;
    }
    case kKyrPlaneSegment: inPlace<KyGePlane>()->transformBy(m); return true;
    case kKyrNurbSurface: inPlace<KyGeNurbSurface>()->transformBy(m); return true;
    case kKyrCylinder: inPlace<kyrCylinder>()->transformBy(m); return true;
    case kKyrCone: inPlace<kyrCone>()->transformBy(m); return true;
    case kKyrTorus: inPlace<kyrTorus>()->transformBy(m); return true;
    case kKyrSphere: inPlace<kyrSphere>()->transformBy(m); return true;
    default: break;
  }
  if (KyGeCurve3d* c = asCurve()) {
    c->transformBy(m);
    return true;
  }
  switch (m_entType) {
    case kKyrText: if (kyrText* r = recordPtr<kyrText>()) r->transformBy(m); return true;
    case kKyrHatch: if (kyrHatch* r = recordPtr<kyrHatch>()) r->transformBy(m); return true;
    case kKyrArrow: if (kyrArrow* r = recordPtr<kyrArrow>()) r->transformBy(m); return true;
    case kKyrDimArrow: if (kyrDimArrow* r = recordPtr<kyrDimArrow>()) r->transformBy(m); return true;
    case kKyrMesh: if (kyrMesh* r = recordPtr<kyrMesh>()) r->transformBy(m); return true;
    case kKyrTriangle: if (kyrTriangle* r = recordPtr<kyrTriangle>()) r->transformBy(m); return true;
    case kKyrRepeatedShape: if (kyrRepeatedShape* r = recordPtr<kyrRepeatedShape>()) r->transformBy(m); return true;
    case kKyrObjGeomRef: if (kyrObjGeomRef* r = recordPtr<kyrObjGeomRef>()) r->transformBy(m); return true;
    default: return false;
  }
}

namespace {
// The extremes of an ellipse along an axis lie where its tangent has no component along it.
_kyrBoundBlock ellipseBounds(const KyGeEllipArc3d& e) {
  _kyrBoundBlock b(false);
  b.addPoint(e.startPoint());
  b.addPoint(e.endPoint());
  const KyGeVector3d u = e.majorAxis() * e.majorRadius(), w = e.minorAxis() * e.minorRadius();
  for (int axis = 0; axis < 3; ++axis) {
    const double t0 = std::atan2(w[axis], u[axis]);
    for (double t : {t0 - KyGe::kTwoPi, t0 - KyGe::kPi, t0, t0 + KyGe::kPi, t0 + KyGe::kTwoPi, t0 + 3 * KyGe::kPi}) {
      if (t >= e.startAng() - 1e-12 && t <= e.endAng() + 1e-12) b.addPoint(e.evalPoint(t));
    }
  }
  return b;
}

// Other curves by their sample points, with the tolerance taken from the curve's own size so that a
// huge curve is not refined to a micrometre; the sampler bounds the number of points as well.
_kyrBoundBlock sampledBounds(const KyGeCurve3d& c, const KyGeInterval& iv) {
  _kyrBoundBlock b(false);
  KyGePoint3dArray coarse;
  c.getSamplePoints(33, coarse);
  for (const KyGePoint3d& p : coarse) b.addPoint(p);
  KyGePoint3d lo, hi;
  if (!b.getMinMaxPoints(lo, hi)) return b;
  const double size = lo.distanceTo(hi);
  if (!std::isfinite(size)) return b;
  KyGePoint3dArray pts;
  c.getSamplePoints(iv.lowerBound(), iv.upperBound(), std::max(size * 1e-6, 1e-12), pts);
  for (const KyGePoint3d& p : pts) b.addPoint(p);
  return b;
}
}  // namespace

_kyrBoundBlock KyrEntityGeometry::getBoundBlock() const {
  _kyrBoundBlock b(false);
  switch (m_entType) {
    case kKyrPoint:
    case kKyrVertex: return b.addPoint(*point());
    case kKyrPolyline: return inPlace<kyrPline3d>()->kyr_boundBlock();
    case kKyrCircArc: {
      // An arc is a one-piece polyline with the arc's bulge.
      const KyGeCircArc3d& a = *inPlace<KyGeCircArc3d>();
      kyrPline3d p;
      if (a.isClosed()) {
        const KyGePoint3d c = a.center();
        const KyGeVector3d u = a.refVec() * a.radius();
        p.addVertex(c + u, 1.0, 0, 0, nullptr);
        p.addVertex(c - u, 1.0, 0, 0, nullptr);
        p.setClosed(true);
      } else {
        p.addVertex(a.startPoint(), std::tan(a.sweep() / 4.0));
        p.addVertex(a.endPoint());
      }
      KyGeVector3d n = a.normal();
      for (int i = 0; i < p.numVerts(); ++i) p.setNormalAt(i, n);
      return p.kyr_boundBlock();
    }
    case kKyrCylinder: return inPlace<kyrCylinder>()->getBoundBlock();
    case kKyrCone: return inPlace<kyrCone>()->getBoundBlock();
    case kKyrTorus: return inPlace<kyrTorus>()->getBoundBlock();
    case kKyrSphere: return inPlace<kyrSphere>()->getBoundBlock();
    case kKyrText: return recordPtr<kyrText>() ? recordPtr<kyrText>()->getBoundBlock() : b;
    case kKyrHatch: return recordPtr<kyrHatch>() ? recordPtr<kyrHatch>()->getBoundBlock() : b;
    case kKyrArrow: return recordPtr<kyrArrow>() ? recordPtr<kyrArrow>()->getBoundBlock() : b;
    case kKyrDimArrow: return recordPtr<kyrDimArrow>() ? recordPtr<kyrDimArrow>()->getBoundBlock() : b;
    case kKyrMesh: return recordPtr<kyrMesh>() ? recordPtr<kyrMesh>()->getBoundBlock() : b;
    case kKyrTriangle: return recordPtr<kyrTriangle>() ? recordPtr<kyrTriangle>()->getBoundBlock() : b;
    case kKyrRepeatedShape: return recordPtr<kyrRepeatedShape>() ? recordPtr<kyrRepeatedShape>()->getBoundBlock() : b;
    case kKyrObjGeomRef: return recordPtr<kyrObjGeomRef>() ? recordPtr<kyrObjGeomRef>()->getBoundBlock() : b;
    case kKyrNurbSurface: {
      const KyGeNurbSurface& s = *inPlace<KyGeNurbSurface>();
      KyGeInterval u, v;
      s.getEnvelope(u, v);
      for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 16; ++j)
          b.addPoint(s.evalPoint(u.lowerBound() + u.length() * i / 16, v.lowerBound() + v.length() * j / 16));
      return b;
    }
    default: break;
  }
  // Unbounded curves and planes have no block.
  const KyGeCurve3d* c = asCurve();
  if (!c) return b;
  KyGeInterval iv;
  c->getInterval(iv);
  if (!iv.isBounded()) return b;
  if (m_entType == kKyrLine) return b.addPoint(c->evalPoint(iv.lowerBound())).addPoint(c->evalPoint(iv.upperBound()));
  if (m_entType == kKyrEllipticArc) return ellipseBounds(*inPlace<KyGeEllipArc3d>());
  return sampledBounds(*c, iv);
}

bool KyrEntityGeometry::isEqualTo(const KyrEntityGeometry& o, const KyGeTol& tol) const {
  if (m_entType != o.m_entType) return false;
  switch (m_entType) {
    case kKyrNull: return true;
    case kKyrPoint:
    case kKyrVertex: return point()->isEqualTo(*o.point(), tol);
    case kKyrText: return text() && o.text() && *text() == *o.text();
    case kKyrTriangle: {
      const kyrTriangle *a = triangle(), *b = o.triangle();
      if (!a || !b) return a == b;
      for (int i = 0; i < 3; ++i)
        if (!a->m_pt[i].isEqualTo(b->m_pt[i], tol)) return false;
      return true;
    }
    case kKyrObjGeomRef: return objGeomRef() && o.objGeomRef() && objGeomRef()->isEqualTo(*o.objGeomRef(), tol);
    default: break;
  }
  if (const KyGeEntity3d* e = asEntity3d()) return e->isEqualTo(*o.asEntity3d(), tol);
  // Other records compare by their extents.
  return getBoundBlock().isEqualTo(o.getBoundBlock(), tol);
}

// ---------------------------------------------------------------- records holding entries

bool kyrRepeatedShape::intersectBy(const KyrEntityGeometry& other, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  const int32_t before = pts.GetSize();
  kyrPoint3dArray found;
  if (m_shape.intersectBy(other, found, tol)) pts.Append(found);
  for (const KyrEntityGeometry& e : m_copies)
    if (e.intersectBy(other, found, tol)) pts.Append(found);
  return pts.GetSize() > before;
}
bool kyrRepeatedShape::intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  const int32_t before = pts.GetSize();
  kyrPoint3dArray found;
  if (m_shape.intersectBy(line, found, tol)) pts.Append(found);
  for (const KyrEntityGeometry& e : m_copies)
    if (e.intersectBy(line, found, tol)) pts.Append(found);
  return pts.GetSize() > before;
}
_kyrBoundBlock kyrRepeatedShape::getBoundBlock() const {
  _kyrBoundBlock b = m_shape.getBoundBlock();
  for (const KyrEntityGeometry& e : m_copies) b.mergeWith(e.getBoundBlock());
  return b;
}
bool kyrRepeatedShape::transformBy(const KyGeMatrix3d& m) {
  m_shape.transformBy(m);
  for (KyrEntityGeometry& e : m_copies) e.transformBy(m);
  return true;
}

namespace {
kyrObjGeomResolver g_resolver = nullptr;
}
void kyrSetObjGeomResolver(kyrObjGeomResolver resolver) { g_resolver = resolver; }

bool kyrObjGeomRef::getGeometry(KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& out) const {
  out.RemoveAll();
  if (m_id.IsNull() || !g_resolver || !g_resolver(m_id, out)) return false;
  for (KyrEntityGeometry& e : out) e.transformBy(m_matrix);
  return true;
}
_kyrBoundBlock kyrObjGeomRef::getBoundBlock() const {
  KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> geometry;
  _kyrBoundBlock b(false);
  if (getGeometry(geometry))
    for (const KyrEntityGeometry& e : geometry) b.mergeWith(e.getBoundBlock());
  return b;
}
bool kyrObjGeomRef::intersectBy(const KyrEntityGeometry& other, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> geometry;
  if (!getGeometry(geometry)) return false;
  const int32_t before = pts.GetSize();
  kyrPoint3dArray found;
  for (const KyrEntityGeometry& e : geometry)
    if (e.intersectBy(other, found, tol)) pts.Append(found);
  return pts.GetSize() > before;
}
bool kyrObjGeomRef::intersectBy(const KyGeCurve3d& curve, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  return intersectBy(KyrEntityGeometry(curve), pts, tol);
}

bool kyrGeomEntArray::isEqualTo(const kyrGeomEntArray& other, const KyGeTol& tol) const {
  if (GetSize() != other.GetSize()) return false;
  for (int32_t i = 0; i < GetSize(); ++i)
    if (!(*this)[i].isEqualTo(other[i], tol)) return false;
  return true;
}
_kyrBoundBlock kyrGeomEntArray::getOrthoBoundBlock() const {
  _kyrBoundBlock b(true);
  for (const KyrEntityGeometry& e : *this) b.mergeWith(e.getBoundBlock());
  return b;
}

// ---------------------------------------------------------------- geometry parameters

void KyGeometryParam::purge() {
  m_id.SetNull();
  m_complexId.m_path.RemoveAll();
  m_complexId.m_subent = KySubentIdData();
  m_id2.SetNull();
  m_param1 = 0.0;
  m_param2 = 0.0;
  m_kind = 0;
}

bool KyGeometryParam::isNull() const { return m_id.IsNull(); }

bool KyGeometryParam::operator==(const KyGeometryParam& o) const {
  return m_id == o.m_id && m_id.m_lFlag == o.m_id.m_lFlag && m_complexId == o.m_complexId && m_id2 == o.m_id2 && m_param1 == o.m_param1 &&
         m_param2 == o.m_param2 && m_kind == o.m_kind;
}

HRESULT KyGeometryParam::getPoint(KyGePoint3d& pt, const KyrEntityGeometry* geometry, CoordSys) const {
  RETERRIF(isNull(), E_FAIL);
  kyrGeomEntArray resolved;
  if (!geometry) {
    kyrObjGeomRef ref;
    ref.m_id = m_id;
    RETERRIF(!ref.getGeometry(resolved) || resolved.IsEmpty(), E_FAIL);
    // The sub-entity index picks the entry, as the objects' own references store it.
    const int64_t index = m_complexId.m_subent.m_index;
    RETERRIF(index < 0 || index >= resolved.GetSize(), E_FAIL);
    geometry = &resolved[int32_t(index)];
  }
  if (const KyGePoint3d* p = geometry->geometryType() == kKyrPoint || geometry->geometryType() == kKyrVertex ? geometry->point() : nullptr) {
    pt = *p;
    return S_OK;
  }
  const KyGeCurve3d* c = geometry->asCurve();
  RETERRIF(!c, E_FAIL);
  pt = c->evalPoint(m_param1);
  return S_OK;
}

namespace {
struct IdHash {
  size_t operator()(const kyrWorkID& id) const noexcept {
    uint64_t a = 0, b = 0;
    std::memcpy(&a, &id.m_guid, 8);
    std::memcpy(&b, reinterpret_cast<const char*>(&id.m_guid) + 8, 8);
    return std::hash<uint64_t>()(a ^ (b * 0x9E3779B97F4A7C15ull));
  }
};
struct Reactor {
  kyrWorkID id;
  bool persistent;
};
// Keyed both ways: a notification looks up its target only, and an object leaving for good drops
// its links as reactor without a walk over every target.
struct ReactorRegistry {
  std::unordered_map<kyrWorkID, std::vector<Reactor>, IdHash> byTarget;
  std::unordered_map<kyrWorkID, std::vector<kyrWorkID>, IdHash> byReactor;
};
ReactorRegistry& registry() {
  static ReactorRegistry r;
  return r;
}
const std::vector<Reactor>* reactorsOf(const kyrWorkID& target) {
  const auto& map = registry().byTarget;
  const auto it = map.find(target);
  return it == map.end() ? nullptr : &it->second;
}
template <class T, class Pred>
bool eraseFirst(std::vector<T>& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
}  // namespace

// A second registration of the same pair keeps one link; persistence wins over a transient one.
bool KyGeometryParam::addReactor(const kyrWorkID& id, bool persistent) const {
  if (isNull() || id.IsNull()) return false;
  ReactorRegistry& r = registry();
  std::vector<Reactor>& list = r.byTarget[m_id];
  for (Reactor& e : list)
    if (e.id == id) {
      e.persistent = e.persistent || persistent;
      return true;
    }
  list.push_back({id, persistent});
  r.byReactor[id].push_back(m_id);
  return true;
}

bool KyGeometryParam::removeReactor(const kyrWorkID& id, bool) const {
  ReactorRegistry& r = registry();
  const auto t = r.byTarget.find(m_id);
  if (t == r.byTarget.end() || !eraseFirst(t->second, [&](const Reactor& e) { return e.id == id; })) return false;
  if (t->second.empty()) r.byTarget.erase(t);
  const auto back = r.byReactor.find(id);
  if (back != r.byReactor.end()) {
    eraseFirst(back->second, [&](const kyrWorkID& target) { return target == m_id; });
    if (back->second.empty()) r.byReactor.erase(back);
  }
  return true;
}

bool kyrHasGeometryReactor(const kyrWorkID& target, const kyrWorkID& reactor) {
  const std::vector<Reactor>* list = reactorsOf(target);
  return list && std::any_of(list->begin(), list->end(), [&](const Reactor& e) { return e.id == reactor; });
}

void kyrGetGeometryReactors(const kyrWorkID& target, kyrWorkIDArray& out, bool persistentOnly) {
  out.RemoveAll();
  if (const std::vector<Reactor>* list = reactorsOf(target))
    for (const Reactor& e : *list)
      if (e.persistent || !persistentOnly) out.Add(e.id);
}

void kyrForgetGeometryReactors(const kyrWorkID& object) {
  if (object.IsNull()) return;
  ReactorRegistry& r = registry();
  if (r.byTarget.empty()) return;
  if (const auto t = r.byTarget.find(object); t != r.byTarget.end()) {
    for (const Reactor& e : t->second) {
      const auto back = r.byReactor.find(e.id);
      if (back == r.byReactor.end()) continue;
      eraseFirst(back->second, [&](const kyrWorkID& target) { return target == object; });
      if (back->second.empty()) r.byReactor.erase(back);
    }
    r.byTarget.erase(t);
  }
  if (const auto back = r.byReactor.find(object); back != r.byReactor.end()) {
    for (const kyrWorkID& target : back->second) {
      const auto t = r.byTarget.find(target);
      if (t == r.byTarget.end()) continue;
      eraseFirst(t->second, [&](const Reactor& e) { return e.id == object; });
      if (t->second.empty()) r.byTarget.erase(t);
    }
    r.byReactor.erase(back);
  }
}

// The parameter's block in the object stream (kyrGeomStream.h).
HRESULT KyGeometryParam::read(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  return kyrReadGeometryParam(stream, *this);
}
HRESULT KyGeometryParam::write(IKyrStream* stream) const {
  RETERRIF(!stream, E_POINTER);
  return kyrWriteGeometryParam(stream, *this);
}

// ---------------------------------------------------------------- point input

namespace {
struct PickAnswer {
  bool cancel;
  KyGePoint3d point;
};
std::deque<PickAnswer>& pickQueue() {
  static std::deque<PickAnswer> queue;
  return queue;
}
kyrPointInputHandler g_pointHandler = nullptr;
}  // namespace

void kyrQueuePointAnswer(const KyGePoint3d& point) { pickQueue().push_back({false, point}); }
void kyrQueuePointCancel() { pickQueue().push_back({true, {}}); }
void kyrClearPointAnswers() { pickQueue().clear(); }
void kyrSetPointInputHandler(kyrPointInputHandler handler) { g_pointHandler = handler; }

HRESULT kyrRunPointMonitor(const wchar_t* prompt, KyPickResult& result) {
  if (g_pointHandler) return g_pointHandler(prompt, result);
  if (pickQueue().empty()) return E_ABORT;
  const PickAnswer a = pickQueue().front();
  pickQueue().pop_front();
  if (a.cancel) return E_ABORT;
  result.m_point = result.m_cursor = a.point;
  result.m_geometry.setPoint(a.point);
  result.m_type = result.m_geometry.geometryType();
  return S_OK;
}
