// Inline members of the geometry entry; included by KYRGeometry.h after the records.
#pragma once

namespace kyr::geom {
// Records of an entry come from the runtime allocator under their own line; null when refused.
template <class T>
inline T* newRecord(int line) {
  void* p = KyrMem::instance()->alloc(sizeof(T), KYRGEOMETRY, line, false);
  return p ? ::new (p) T() : nullptr;
}
template <class T>
inline void deleteRecord(T*& p, int line) {
  if (!p) return;
  p->~T();
  KyrMem::instance()->free(p, KYRGEOMETRY, line, 0);
  p = nullptr;
}
template <class T>
inline void destroy(void* p) {
  static_cast<T*>(p)->~T();
}
}  // namespace kyr::geom

inline void KyrOffsetCurveHolder::assign(const KyGeOffsetCurve3d& c) {
  if (&c == m_pCurve) return;
  // c may belong to this holder's base copy; read everything before releasing.
  const double distance = c.offsetDistance();
  const KyGeMatrix3d matrix = c.transformation();
  const bool reversed = !c.paramDirection();
  const KyGeVector3d normal = c.normal();
  KyGeInterval interval(1e-12);
  c.getInterval(interval);
  KyGeCurve3d* base = c.curve() ? static_cast<KyGeCurve3d*>(c.curve()->copy()) : nullptr;
  release();
  m_pBase = base;
  if (!m_pBase) return;
  m_pCurve = new KyGeOffsetCurve3d(*m_pBase, normal, distance);
  if (reversed) m_pCurve->reverseParam();
  m_pCurve->setInterval(interval);
  m_pCurve->transformBy(matrix);
}

inline void KyrEntityGeometry::empty() {
  using namespace kyr::geom;
  switch (m_entType) {
    case kKyrLine: destroy<KyGeLineSeg3d>(m_storage); break;
    case kKyrCircArc: destroy<KyGeCircArc3d>(m_storage); break;
    case kKyrEllipticArc: destroy<KyGeEllipArc3d>(m_storage); break;
    case kKyrSpline: destroy<KyGeNurbCurve3d>(m_storage); break;
    case kKyrXLine: destroy<KyGeLine3d>(m_storage); break;
    case kKyrRay: destroy<KyGeRay3d>(m_storage); break;
    case kKyrPlaneSegment: destroy<KyGePlane>(m_storage); break;
    case kKyrNurbSurface: destroy<KyGeNurbSurface>(m_storage); break;
    case kKyrPolyline: destroy<kyrPline3d>(m_storage); break;
    case kKyrCylinder: destroy<kyrCylinder>(m_storage); break;
    case kKyrCone: destroy<kyrCone>(m_storage); break;
    case kKyrTorus: destroy<kyrTorus>(m_storage); break;
    case kKyrSphere: destroy<kyrSphere>(m_storage); break;
    case kKyrOffsetCurve: inPlace<KyrOffsetCurveHolder>()->release(); break;
    case kKyrDimArrow: deleteRecord(recordSlot<kyrDimArrow>(), 1887); break;
    case kKyrRepeatedShape: deleteRecord(recordSlot<kyrRepeatedShape>(), 2491); break;
    case kKyrMesh: deleteRecord(recordSlot<kyrMesh>(), 2714); break;
    case kKyrText: deleteRecord(recordSlot<kyrText>(), 1640); break;
    case kKyrHatch: deleteRecord(recordSlot<kyrHatch>(), 1797); break;
    case kKyrArrow: deleteRecord(recordSlot<kyrArrow>(), 1849); break;
    case kKyrTriangle: deleteRecord(recordSlot<kyrTriangle>(), 1566); break;
    case kKyrObjGeomRef:
      delete recordSlot<kyrObjGeomRef>();
      recordSlot<kyrObjGeomRef>() = nullptr;
      break;
    default: break;
  }
  std::memset(m_storage, 0, sizeof(m_storage));
  m_entType = kKyrNull;
}

inline void KyrEntityGeometry::setGeometryType(int32_t kind) {
  using namespace kyr::geom;
  empty();
  void* s = m_storage;
  switch (kind) {
    case kKyrPoint:
    case kKyrVertex: ::new (s) KyGePoint3d(); break;
    case kKyrLine: ::new (s) KyGeLineSeg3d(); break;
    case kKyrCircArc: ::new (s) KyGeCircArc3d(); break;
    case kKyrEllipticArc: ::new (s) KyGeEllipArc3d(); break;
    case kKyrSpline: ::new (s) KyGeNurbCurve3d(); break;
    case kKyrXLine: ::new (s) KyGeLine3d(); break;
    case kKyrRay: ::new (s) KyGeRay3d(); break;
    case kKyrPlaneSegment: ::new (s) KyGePlane(); break;
    case kKyrNurbSurface: ::new (s) KyGeNurbSurface(); break;
    case kKyrPolyline: ::new (s) kyrPline3d(); break;
    case kKyrCylinder: ::new (s) kyrCylinder(); break;
    case kKyrCone: ::new (s) kyrCone(); break;
    case kKyrTorus: ::new (s) kyrTorus(); break;
    case kKyrSphere: ::new (s) kyrSphere(); break;
    case kKyrOffsetCurve: {
      KyrOffsetCurveHolder* h = ::new (s) KyrOffsetCurveHolder();
      h->m_pCurve = new KyGeOffsetCurve3d(KyGeLine3d::kXAxis, KyGeVector3d::kZAxis, 0.0);
      break;
    }
    case kKyrDimArrow: recordSlot<kyrDimArrow>() = newRecord<kyrDimArrow>(1887); break;
    case kKyrRepeatedShape: recordSlot<kyrRepeatedShape>() = newRecord<kyrRepeatedShape>(2491); break;
    case kKyrMesh: recordSlot<kyrMesh>() = newRecord<kyrMesh>(2714); break;
    case kKyrText: recordSlot<kyrText>() = newRecord<kyrText>(1640); break;
    case kKyrHatch: recordSlot<kyrHatch>() = newRecord<kyrHatch>(1797); break;
    case kKyrArrow: recordSlot<kyrArrow>() = newRecord<kyrArrow>(1849); break;
    case kKyrTriangle: recordSlot<kyrTriangle>() = newRecord<kyrTriangle>(1566); break;
    case kKyrObjGeomRef: recordSlot<kyrObjGeomRef>() = new (std::nothrow) kyrObjGeomRef(); break;
    default: break;
  }
  m_entType = kind;
}

inline KyrEntityGeometry& KyrEntityGeometry::operator=(const KyrEntityGeometry& src) {
  if (&src == this) return *this;
  // A shape of the same kind is assigned over the held one: no free, default shape and copy again.
  constexpr int32_t kAssignable = kKyrPoint | kKyrVertex | kKyrLine | kKyrCircArc | kKyrEllipticArc | kKyrSpline | kKyrPolyline |
                                  kKyrXLine | kKyrRay | kKyrPlaneSegment | kKyrCylinder | kKyrCone | kKyrTorus | kKyrSphere |
                                  kKyrNurbSurface;
  if (src.m_entType != m_entType || !(src.m_entType & kAssignable) || (src.m_entType & (src.m_entType - 1)))
    setGeometryType(src.m_entType);
  const void* from = src.m_storage;
  switch (src.m_entType) {
    case kKyrPoint:
    case kKyrVertex: std::memcpy(m_storage, from, sizeof(KyGePoint3d)); break;
    case kKyrLine: *inPlace<KyGeLineSeg3d>() = *src.inPlace<KyGeLineSeg3d>(); break;
    case kKyrCircArc: *inPlace<KyGeCircArc3d>() = *src.inPlace<KyGeCircArc3d>(); break;
    case kKyrEllipticArc: *inPlace<KyGeEllipArc3d>() = *src.inPlace<KyGeEllipArc3d>(); break;
    case kKyrSpline: *inPlace<KyGeNurbCurve3d>() = *src.inPlace<KyGeNurbCurve3d>(); break;
    case kKyrXLine: *inPlace<KyGeLine3d>() = *src.inPlace<KyGeLine3d>(); break;
    case kKyrRay: *inPlace<KyGeRay3d>() = *src.inPlace<KyGeRay3d>(); break;
    case kKyrPlaneSegment: *inPlace<KyGePlane>() = *src.inPlace<KyGePlane>(); break;
    case kKyrNurbSurface: *inPlace<KyGeNurbSurface>() = *src.inPlace<KyGeNurbSurface>(); break;
    case kKyrPolyline: *inPlace<kyrPline3d>() = *src.inPlace<kyrPline3d>(); break;
    case kKyrCylinder: *inPlace<kyrCylinder>() = *src.inPlace<kyrCylinder>(); break;
    case kKyrCone: *inPlace<kyrCone>() = *src.inPlace<kyrCone>(); break;
    case kKyrTorus: *inPlace<kyrTorus>() = *src.inPlace<kyrTorus>(); break;
    case kKyrSphere: *inPlace<kyrSphere>() = *src.inPlace<kyrSphere>(); break;
    case kKyrOffsetCurve:
      if (const KyGeOffsetCurve3d* c = src.inPlace<KyrOffsetCurveHolder>()->m_pCurve) inPlace<KyrOffsetCurveHolder>()->assign(*c);
      else inPlace<KyrOffsetCurveHolder>()->release();
      break;
    default: {
      // Records: the source's content into the target's new record; null addresses are skipped.
      auto copyRecord = [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        T* d = recordPtr<T>();
        const T* s = src.recordPtr<T>();
        if (d && s) *d = *s;
      };
      switch (src.m_entType) {
        case kKyrDimArrow: copyRecord(static_cast<kyrDimArrow*>(nullptr)); break;
        case kKyrRepeatedShape: copyRecord(static_cast<kyrRepeatedShape*>(nullptr)); break;
        case kKyrMesh: copyRecord(static_cast<kyrMesh*>(nullptr)); break;
        case kKyrText: copyRecord(static_cast<kyrText*>(nullptr)); break;
        case kKyrHatch: copyRecord(static_cast<kyrHatch*>(nullptr)); break;
        case kKyrArrow: copyRecord(static_cast<kyrArrow*>(nullptr)); break;
        case kKyrTriangle: copyRecord(static_cast<kyrTriangle*>(nullptr)); break;
        case kKyrObjGeomRef: copyRecord(static_cast<kyrObjGeomRef*>(nullptr)); break;
        default: break;
      }
    }
  }
  m_entType = src.m_entType;
  m_color = src.m_color;
  m_lineType = src.m_lineType;
  m_lineWeight = src.m_lineWeight;
  if (&m_props != &src.m_props) m_props.Copy(src.m_props);
  return *this;
}

inline KyrEntityGeometry& KyrEntityGeometry::operator=(const KyGeOffsetCurve3d& c) {
  if (m_entType == kKyrOffsetCurve && inPlace<KyrOffsetCurveHolder>()->m_pCurve == &c) return *this;
  KyrOffsetCurveHolder fresh;
  fresh.assign(c);  // before emptying: c may be held by this entry
  empty();
  *::new (static_cast<void*>(m_storage)) KyrOffsetCurveHolder() = fresh;
  m_entType = kKyrOffsetCurve;
  return *this;
}

inline KyrEntityGeometry& KyrEntityGeometry::operator=(const KyGeCurve3d& c) {
  switch (c.type()) {
    case KyGe::kCircArc3d: return *this = static_cast<const KyGeCircArc3d&>(c);
    case KyGe::kEllipArc3d: return *this = static_cast<const KyGeEllipArc3d&>(c);
    case KyGe::kLine3d: return *this = static_cast<const KyGeLine3d&>(c);
    case KyGe::kLineSeg3d: return *this = static_cast<const KyGeLineSeg3d&>(c);
    case KyGe::kRay3d: return *this = static_cast<const KyGeRay3d&>(c);
    case KyGe::kNurbCurve3d: return *this = static_cast<const KyGeNurbCurve3d&>(c);
    case KyGe::kOffsetCurve3d: return *this = static_cast<const KyGeOffsetCurve3d&>(c);
    case KyGe::kPline3d: return *this = static_cast<const kyrPline3d&>(c);
    default:
      kyrCheck(false, KYRGEOMETRY, 3407, "((((HRESULT)(((HRESULT)0x80070057L))) < 0))");
      return *this;
  }
}

inline KyrEntityGeometry& KyrEntityGeometry::operator=(const kyrRepeatedShape& r) { return setRecord<kyrRepeatedShape>(r, kKyrRepeatedShape); }
inline KyrEntityGeometry& KyrEntityGeometry::operator=(const kyrObjGeomRef& r) {
  if (m_entType == kKyrObjGeomRef && recordPtr<kyrObjGeomRef>() == &r) return *this;
  const kyrObjGeomRef copy(r);
  setGeometryType(kKyrObjGeomRef);
  if (kyrObjGeomRef* d = recordPtr<kyrObjGeomRef>()) *d = copy;
  return *this;
}

inline const KyGeCurve3d* KyrEntityGeometry::asCurve() const {
  switch (m_entType) {
    case kKyrLine: return inPlace<KyGeLineSeg3d>();
    case kKyrCircArc: return inPlace<KyGeCircArc3d>();
    case kKyrEllipticArc: return inPlace<KyGeEllipArc3d>();
    case kKyrSpline: return inPlace<KyGeNurbCurve3d>();
    case kKyrPolyline: return inPlace<kyrPline3d>();
    case kKyrXLine: return inPlace<KyGeLine3d>();
    case kKyrRay: return inPlace<KyGeRay3d>();
    case kKyrOffsetCurve: return inPlace<KyrOffsetCurveHolder>()->m_pCurve;
    default: return nullptr;
  }
}

inline const KyGeEntity3d* KyrEntityGeometry::asEntity3d() const {
  if (m_entType == kKyrPlaneSegment) return inPlace<KyGePlane>();
  if (m_entType == kKyrNurbSurface) return inPlace<KyGeNurbSurface>();
  return asCurve();
}

inline const KyGeLinearEnt3d* KyrEntityGeometry::asLinearEnt() const {
  switch (m_entType) {
    case kKyrLine: return inPlace<KyGeLineSeg3d>();
    case kKyrXLine: return inPlace<KyGeLine3d>();
    case kKyrRay: return inPlace<KyGeRay3d>();
    default: return nullptr;
  }
}

inline bool KyrEntityGeometry::intersectBy(const KyrEntityGeometry& o, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  pts.RemoveAll();
  switch (m_entType) {
    case kKyrLine:
    case kKyrXLine:
    case kKyrRay: intersectByEnt(*asLinearEnt(), o, pts, tol); break;
    case kKyrCircArc: intersectByEnt(*inPlace<KyGeCircArc3d>(), o, pts, tol); break;
    case kKyrEllipticArc: intersectByEnt(*inPlace<KyGeEllipArc3d>(), o, pts, tol); break;
    case kKyrSpline: intersectByEnt(*inPlace<KyGeNurbCurve3d>(), o, pts, tol); break;
    case kKyrPolyline: inPlace<kyrPline3d>()->intersectBy(o, pts, tol); break;
    case kKyrRepeatedShape:
      if (const kyrRepeatedShape* r = recordPtr<kyrRepeatedShape>()) r->intersectBy(o, pts, tol);
      break;
    case kKyrObjGeomRef:
      if (const kyrObjGeomRef* r = recordPtr<kyrObjGeomRef>()) r->intersectBy(o, pts, tol);
      break;
    case kKyrArrow:
      if (const kyrArrow* r = recordPtr<kyrArrow>()) r->intersectBy(o, pts, tol);
      break;
    case kKyrPlaneSegment:
      if (const KyGeCurve3d* c = o.asCurve()) {
        KyGePoint3dArray found;
        inPlace<KyGePlane>()->kyr_intersectWithCurve(*c, found, tol);
        for (const KyGePoint3d& p : found) pts.Add(p);
      }
      break;
    case kKyrCylinder:
      if (const KyGeLinearEnt3d* l = o.asLinearEnt()) inPlace<kyrCylinder>()->intersectBy(*l, pts, tol);
      break;
    case kKyrCone:
      if (const KyGeLinearEnt3d* l = o.asLinearEnt()) inPlace<kyrCone>()->intersectBy(*l, pts, tol);
      break;
    case kKyrTorus:
      if (const KyGeLinearEnt3d* l = o.asLinearEnt()) inPlace<kyrTorus>()->intersectBy(*l, pts, tol);
      break;
    case kKyrSphere:
      if (const KyGeLinearEnt3d* l = o.asLinearEnt()) inPlace<kyrSphere>()->intersectBy(*l, pts, tol);
      break;
    case kKyrTriangle:
      if (const KyGeLinearEnt3d* l = o.asLinearEnt()) {
        KyGePoint3d p;
        if (const kyrTriangle* t = recordPtr<kyrTriangle>(); t && t->intersectBy(*l, p, tol)) pts.Add(p);
      }
      break;
    case kKyrDimArrow:
    case kKyrOffsetCurve:
    case kKyrNurbSurface:
    case kKyrHatch: {
      static bool reported = false;
      if (!reported) {
        reported = true;
        kyrCheck(false, KYRGEOMETRY, 3965, "(((HRESULT)0x80004001L))");
      }
      return false;
    }
    default: return false;
  }
  return !pts.IsEmpty();
}

inline bool KyrEntityGeometry::intersectBy(const KyGeLinearEnt3d& l, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  pts.RemoveAll();
  KyGePoint3d p, p2;
  int n = 0;
  switch (m_entType) {
    case kKyrLine:
    case kKyrXLine:
    case kKyrRay:
      if (asLinearEnt()->intersectWith(l, p, tol)) pts.Add(p);
      break;
    case kKyrCircArc:
      inPlace<KyGeCircArc3d>()->intersectWith(l, n, p, p2, tol);
      if (n >= 1) pts.Add(p);
      if (n >= 2) pts.Add(p2);
      break;
    case kKyrEllipticArc:
      inPlace<KyGeEllipArc3d>()->intersectWith(l, n, p, p2, tol);
      if (n >= 1) pts.Add(p);
      if (n >= 2) pts.Add(p2);
      break;
    case kKyrSpline:
    case kKyrOffsetCurve:
      if (const KyGeCurve3d* c = asCurve()) intersectCurveCurve(*c, l, pts, tol);
      break;
    case kKyrPolyline: inPlace<kyrPline3d>()->intersectWith(l, pts, tol); break;
    case kKyrRepeatedShape:
      if (const kyrRepeatedShape* r = recordPtr<kyrRepeatedShape>()) r->intersectBy(l, pts, tol);
      break;
    case kKyrObjGeomRef:
      if (const kyrObjGeomRef* r = recordPtr<kyrObjGeomRef>()) r->intersectBy(static_cast<const KyGeCurve3d&>(l), pts, tol);
      break;
    case kKyrArrow:
      if (const kyrArrow* r = recordPtr<kyrArrow>()) r->intersectBy(l, pts, tol);
      break;
    case kKyrPlaneSegment:
      if (inPlace<KyGePlane>()->intersectWith(l, p, tol)) pts.Add(p);
      break;
    case kKyrCylinder: inPlace<kyrCylinder>()->intersectBy(l, pts, tol); break;
    case kKyrCone: inPlace<kyrCone>()->intersectBy(l, pts, tol); break;
    case kKyrTorus: inPlace<kyrTorus>()->intersectBy(l, pts, tol); break;
    case kKyrSphere: inPlace<kyrSphere>()->intersectBy(l, pts, tol); break;
    case kKyrTriangle:
      if (const kyrTriangle* t = recordPtr<kyrTriangle>(); t && t->intersectBy(l, p, tol)) pts.Add(p);
      break;
    default: return false;
  }
  return !pts.IsEmpty();
}
