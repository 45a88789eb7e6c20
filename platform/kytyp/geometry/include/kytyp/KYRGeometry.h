// Geometry entries and geometry records: the tagged primitive every drawable describes itself with,
// the records it holds, geometry parameters, pick results, polyline arrays and the value helpers.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

#include "kygel/KyGe.h"
#include "kytyp/kyrBoundBlock.h"
#include "kytyp/kyrGeomPrims.h"
#include "kytyp/kyrPline3d.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrcompare.h"
#include "kyrcore/kyrtempl.h"

#define KYRGEOMETRY "KYRGeometry"

// Kind codes of a geometry entry: exactly one bit, or 0 for an empty entry.
enum KyrEntityGeometryType : int32_t {
  kKyrNull = 0,
  kKyrPoint = 1,
  kKyrVertex = 2,
  kKyrDimArrow = 0x10,
  kKyrRepeatedShape = 0x20,
  kKyrObjGeomRef = 0x40,
  kKyrMesh = 0x80,
  kKyrLine = 0x100,
  kKyrCircArc = 0x200,
  kKyrEllipticArc = 0x400,
  kKyrSpline = 0x800,
  kKyrPolyline = 0x1000,
  kKyrXLine = 0x2000,
  kKyrRay = 0x4000,
  kKyrOffsetCurve = 0x8000,
  kKyrPlaneSegment = 0x10000,
  kKyrCylinder = 0x20000,
  kKyrCone = 0x40000,
  kKyrTorus = 0x80000,
  kKyrSphere = 0x100000,
  kKyrTriangle = 0x200000,
  kKyrNurbSurface = 0x400000,
  kKyrText = 0x2000000,
  kKyrHatch = 0x4000000,
  kKyrArrow = 0x8000000,
};

struct kyrRepeatedShape;
struct kyrObjGeomRef;
class IKyrStream;

// The owned offset curve of an entry and the copy of its base curve it is built on.
struct KyrOffsetCurveHolder {
  KyGeOffsetCurve3d* m_pCurve = nullptr;
  KyGeCurve3d* m_pBase = nullptr;
  void release() {
    delete m_pCurve;
    delete m_pBase;
    m_pCurve = nullptr;
    m_pBase = nullptr;
  }
  // A copy of c on a base curve of its own; nothing when c is already the held curve.
  void assign(const KyGeOffsetCurve3d& c);
};

// One piece of geometry with its colour, line type, line weight and extended properties.
// In-place kinds live in the storage; record kinds keep the address of an owned record there.
// The storage comes first, so that the entry viewed as its held kernel object is the entry itself.
class KyrEntityGeometry {
 public:
  KyrEntityGeometry() { clearFresh(); }
  KyrEntityGeometry(const KyrEntityGeometry& src) {
    clearFresh();
    *this = src;
  }
  KyrEntityGeometry(const kyrPline3d& c) { clearFresh(); *this = c; }      // NOLINT
  KyrEntityGeometry(const KyGeLineSeg3d& c) { clearFresh(); *this = c; }   // NOLINT
  KyrEntityGeometry(const KyGeLine3d& c) { clearFresh(); *this = c; }      // NOLINT
  KyrEntityGeometry(const KyGeCurve3d& c) { clearFresh(); *this = c; }     // NOLINT
  KyrEntityGeometry(const KyGePoint3d& p, int32_t kind = kKyrPoint) { clearFresh(); setPoint(p, kind); }  // NOLINT
  ~KyrEntityGeometry() {
    empty();
    m_props.RemoveAll();
  }
  KYR_DECLARE_CLASS_ALLOC(KYRGEOMETRY, 2321)

  // The reset of fresh storage; never for an entry that holds something.
  void clear() {
    m_entType = kKyrNull;
    m_color = 0;
    m_lineType = 2;
    m_lineWeight = -3;
    m_props.SetSize(0, -1);
    m_props.FreeExtra();
  }

  int32_t geometryType() const { return m_entType; }
  bool isNull() const { return m_entType == kKyrNull; }
  void setGeometryType(int32_t kind);

  KyrEntityGeometry& operator=(const KyrEntityGeometry& src);
  KyrEntityGeometry& operator=(const kyrPline3d& c) { return setInPlace<kyrPline3d>(c, kKyrPolyline); }
  KyrEntityGeometry& operator=(const KyGeLineSeg3d& c) { return setInPlace<KyGeLineSeg3d>(c, kKyrLine); }
  KyrEntityGeometry& operator=(const KyGeLine3d& c) { return setInPlace<KyGeLine3d>(c, kKyrXLine); }
  KyrEntityGeometry& operator=(const KyGeRay3d& c) { return setInPlace<KyGeRay3d>(c, kKyrRay); }
  KyrEntityGeometry& operator=(const KyGeCircArc3d& c) { return setInPlace<KyGeCircArc3d>(c, kKyrCircArc); }
  KyrEntityGeometry& operator=(const KyGeEllipArc3d& c) { return setInPlace<KyGeEllipArc3d>(c, kKyrEllipticArc); }
  KyrEntityGeometry& operator=(const KyGeNurbCurve3d& c) { return setInPlace<KyGeNurbCurve3d>(c, kKyrSpline); }
  KyrEntityGeometry& operator=(const KyGeOffsetCurve3d& c);
  // Chooses the kind from the curve's type; an unsupported type leaves the entry as it was.
  KyrEntityGeometry& operator=(const KyGeCurve3d& c);
  KyrEntityGeometry& operator=(const KyGePlane& p) { return setInPlace<KyGePlane>(p, kKyrPlaneSegment); }
  KyrEntityGeometry& operator=(const KyGeNurbSurface& s) { return setInPlace<KyGeNurbSurface>(s, kKyrNurbSurface); }
  KyrEntityGeometry& operator=(const kyrCylinder& s) { return setInPlace<kyrCylinder>(s, kKyrCylinder); }
  KyrEntityGeometry& operator=(const kyrCone& s) { return setInPlace<kyrCone>(s, kKyrCone); }
  KyrEntityGeometry& operator=(const kyrTorus& s) { return setInPlace<kyrTorus>(s, kKyrTorus); }
  KyrEntityGeometry& operator=(const kyrSphere& s) { return setInPlace<kyrSphere>(s, kKyrSphere); }
  KyrEntityGeometry& operator=(const kyrText& r) { return setRecord<kyrText>(r, kKyrText); }
  KyrEntityGeometry& operator=(const kyrHatch& r) { return setRecord<kyrHatch>(r, kKyrHatch); }
  KyrEntityGeometry& operator=(const kyrArrow& r) { return setRecord<kyrArrow>(r, kKyrArrow); }
  KyrEntityGeometry& operator=(const kyrDimArrow& r) { return setRecord<kyrDimArrow>(r, kKyrDimArrow); }
  KyrEntityGeometry& operator=(const kyrMesh& r) { return setRecord<kyrMesh>(r, kKyrMesh); }
  KyrEntityGeometry& operator=(const kyrTriangle& r) { return setRecord<kyrTriangle>(r, kKyrTriangle); }
  KyrEntityGeometry& operator=(const kyrRepeatedShape& r);
  KyrEntityGeometry& operator=(const kyrObjGeomRef& r);
  KyrEntityGeometry& setPoint(const KyGePoint3d& p, int32_t kind = kKyrPoint) {
    setGeometryType(kind == kKyrVertex ? kKyrVertex : kKyrPoint);
    *reinterpret_cast<KyGePoint3d*>(m_storage) = p;
    return *this;
  }

  // ---- typed accessors: null (and an assertion) for another kind ----
  const KyGePoint3d* point() const { return view<KyGePoint3d>(m_entType == kKyrPoint || m_entType == kKyrVertex, 3114, "(_entType!=kKyrPoint && _entType!=kKyrVertex)"); }
  KyGePoint3d* point() { return view<KyGePoint3d>(m_entType == kKyrPoint || m_entType == kKyrVertex, 3221, "(_entType!=kKyrPoint && _entType!=kKyrVertex)"); }
  const KyGeLineSeg3d* line() const { return view<KyGeLineSeg3d>(m_entType == kKyrLine, 3123, "(_entType!=kKyrLine)"); }
  KyGeLineSeg3d* line() { return view<KyGeLineSeg3d>(m_entType == kKyrLine, 3225, "(_entType!=kKyrLine)"); }
  const KyGeLine3d* xline() const { return view<KyGeLine3d>(m_entType == kKyrXLine, 3127, "(_entType != kKyrXLine)"); }
  KyGeLine3d* xline() { return view<KyGeLine3d>(m_entType == kKyrXLine, 3127, "(_entType != kKyrXLine)"); }
  const KyGeRay3d* ray() const { return view<KyGeRay3d>(m_entType == kKyrRay, 3131, "(_entType != kKyrRay)"); }
  KyGeRay3d* ray() { return view<KyGeRay3d>(m_entType == kKyrRay, 3131, "(_entType != kKyrRay)"); }
  const KyGeCircArc3d* circArc() const { return view<KyGeCircArc3d>(m_entType == kKyrCircArc, 3135, "(_entType!=kKyrCircArc)"); }
  KyGeCircArc3d* circArc() { return view<KyGeCircArc3d>(m_entType == kKyrCircArc, 3242, "(_entType!=kKyrCircArc)"); }
  const KyGeEllipArc3d* ellipArc() const { return view<KyGeEllipArc3d>(m_entType == kKyrEllipticArc, 3139, "(_entType!=kKyrEllipticArc)"); }
  KyGeEllipArc3d* ellipArc() { return view<KyGeEllipArc3d>(m_entType == kKyrEllipticArc, 3246, "(_entType!=kKyrEllipticArc)"); }
  const KyGeNurbCurve3d* spline() const { return view<KyGeNurbCurve3d>(m_entType == kKyrSpline, 3143, "(_entType!=kKyrSpline)"); }
  KyGeNurbCurve3d* spline() { return view<KyGeNurbCurve3d>(m_entType == kKyrSpline, 3250, "(_entType!=kKyrSpline)"); }
  const kyrPline3d* pline() const { return view<kyrPline3d>(m_entType == kKyrPolyline, 3151, "(_entType!=kKyrPolyline)"); }
  kyrPline3d* pline() { return view<kyrPline3d>(m_entType == kKyrPolyline, 3258, "(_entType!=kKyrPolyline)"); }
  const KyGePlane* planeSegment() const { return view<KyGePlane>(m_entType == kKyrPlaneSegment, 3262, "(_entType!=kKyrPlaneSegment)"); }
  KyGePlane* planeSegment() { return view<KyGePlane>(m_entType == kKyrPlaneSegment, 3262, "(_entType!=kKyrPlaneSegment)"); }
  const kyrText* text() const { return record<kyrText>(m_entType == kKyrText, 3183, "(_entType!=kKyrText)"); }
  kyrText* text() { return record<kyrText>(m_entType == kKyrText, 3290, "(_entType!=kKyrText)"); }
  const kyrHatch* hatch() const { return record<kyrHatch>(m_entType == kKyrHatch, 3187, "(_entType!=kKyrHatch)"); }
  kyrHatch* hatch() { return record<kyrHatch>(m_entType == kKyrHatch, 3294, "(_entType!=kKyrHatch)"); }
  // Records and solids without an assertion of their own: null for another kind.
  const kyrArrow* arrow() const { return m_entType == kKyrArrow ? recordPtr<kyrArrow>() : nullptr; }
  kyrArrow* arrow() { return m_entType == kKyrArrow ? recordPtr<kyrArrow>() : nullptr; }
  const kyrDimArrow* dimArrow() const { return m_entType == kKyrDimArrow ? recordPtr<kyrDimArrow>() : nullptr; }
  const kyrMesh* mesh() const { return m_entType == kKyrMesh ? recordPtr<kyrMesh>() : nullptr; }
  const kyrTriangle* triangle() const { return m_entType == kKyrTriangle ? recordPtr<kyrTriangle>() : nullptr; }
  const kyrRepeatedShape* repeatedShape() const { return m_entType == kKyrRepeatedShape ? recordPtr<kyrRepeatedShape>() : nullptr; }
  kyrRepeatedShape* repeatedShape() { return m_entType == kKyrRepeatedShape ? recordPtr<kyrRepeatedShape>() : nullptr; }
  const kyrObjGeomRef* objGeomRef() const { return m_entType == kKyrObjGeomRef ? recordPtr<kyrObjGeomRef>() : nullptr; }
  kyrObjGeomRef* objGeomRef() { return m_entType == kKyrObjGeomRef ? recordPtr<kyrObjGeomRef>() : nullptr; }
  const kyrCylinder* cylinder() const { return m_entType == kKyrCylinder ? inPlace<kyrCylinder>() : nullptr; }
  const kyrCone* cone() const { return m_entType == kKyrCone ? inPlace<kyrCone>() : nullptr; }
  const kyrTorus* torus() const { return m_entType == kKyrTorus ? inPlace<kyrTorus>() : nullptr; }
  const kyrSphere* sphere() const { return m_entType == kKyrSphere ? inPlace<kyrSphere>() : nullptr; }
  const KyGeNurbSurface* nurbSurface() const { return m_entType == kKyrNurbSurface ? inPlace<KyGeNurbSurface>() : nullptr; }
  const KyGeOffsetCurve3d* offsetCurve() const { return m_entType == kKyrOffsetCurve ? inPlace<KyrOffsetCurveHolder>()->m_pCurve : nullptr; }

  // Names some modules use for the same accessors.
  const KyGePoint3d* AsPoint() const { return point(); }
  const KyGeLineSeg3d* AsLine() const { return line(); }
  const KyGeCircArc3d* AsArc() const { return circArc(); }
  const kyrPline3d* AsPolyline() const { return pline(); }
  const kyrHatch* AsHatch() const { return hatch(); }
  KyGeLineSeg3d* AsLine() { return line(); }
  KyGeCircArc3d* AsArc() { return circArc(); }
  kyrPline3d* AsPolyline() { return pline(); }
  kyrHatch* AsHatch() { return hatch(); }

  // ---- untyped views ----
  const KyGeCurve3d* asCurve() const;
  KyGeCurve3d* asCurve() { return const_cast<KyGeCurve3d*>(static_cast<const KyrEntityGeometry*>(this)->asCurve()); }
  const KyGeEntity3d* asEntity3d() const;
  const KyGeLinearEnt3d* asLinearEnt() const;

  // ---- intersections: the array is emptied first; true when points were found ----
  bool intersectBy(const KyrEntityGeometry& other, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  bool intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  bool intersectWith(const KyrEntityGeometry& other, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const {
    return intersectBy(other, pts, tol);
  }

  // ---- platform operations on whatever the entry holds ----
  // Moves the held geometry; false for kinds that cannot follow the matrix (nothing changes then).
  bool transformBy(const KyGeMatrix3d& m);
  // The world-axis block of the held geometry; empty for an empty entry or a kind without extent.
  _kyrBoundBlock getBoundBlock() const;
  // Same kind and geometry within tol (colours and properties not compared).
  bool isEqualTo(const KyrEntityGeometry& other, const KyGeTol& tol = KyGeContext::gTol) const;

  int32_t color() const { return m_color; }
  int32_t lineType() const { return m_lineType; }
  int32_t lineWeight() const { return m_lineWeight; }
  void setColor(int32_t c) { m_color = c; }
  void setLineType(int32_t t) { m_lineType = t; }
  void setLineWeight(int32_t w) { m_lineWeight = w; }
  KyGeomExtendedPropArray& extendedProps() { return m_props; }
  const KyGeomExtendedPropArray& extendedProps() const { return m_props; }

  // Frees the held geometry by its kind; the kind becomes 0, the rest stays.
  void empty();

  // The entry as one stream item, with its kind, record, traits and extended properties
  // (IKyrStream::putGE / getGE).
  HRESULT save(IKyrStream* stream) const;
  HRESULT load(IKyrStream* stream);

 private:
  static constexpr size_t kStorage = 64;

  void clearFresh() {
    std::memset(m_storage, 0, sizeof(m_storage));
    clear();
  }
  template <class T>
  T* inPlace() { return reinterpret_cast<T*>(m_storage); }
  template <class T>
  const T* inPlace() const { return reinterpret_cast<const T*>(m_storage); }
  template <class T>
  T*& recordSlot() { return *reinterpret_cast<T**>(m_storage); }
  template <class T>
  T* recordPtr() const { return *reinterpret_cast<T* const*>(m_storage); }
  template <class T>
  T* view(bool ok, int line, const char* text) const {
    if (!kyrCheck(ok, KYRGEOMETRY, line, text)) return nullptr;
    return const_cast<T*>(reinterpret_cast<const T*>(m_storage));
  }
  template <class T>
  T* record(bool ok, int line, const char* text) const {
    if (!kyrCheck(ok, KYRGEOMETRY, line, text)) return nullptr;
    return recordPtr<T>();
  }
  template <class T>
  KyrEntityGeometry& setInPlace(const T& value, int32_t kind) {
    if (static_cast<const void*>(&value) == static_cast<const void*>(m_storage)) return *this;
    // Nothing to free, or a shape of the same kind: no copy to guard value with.
    if (m_entType == kKyrNull) {
      ::new (static_cast<void*>(m_storage)) T(value);
      m_entType = kind;
      return *this;
    }
    if (m_entType == kind) {
      *inPlace<T>() = value;
      return *this;
    }
    T copy(value);  // value may live inside what is about to be freed
    empty();
    ::new (static_cast<void*>(m_storage)) T(copy);
    m_entType = kind;
    return *this;
  }
  template <class T>
  KyrEntityGeometry& setRecord(const T& value, int32_t kind) {
    if (m_entType == kind && recordPtr<T>() == &value) return *this;
    T copy(value);
    setGeometryType(kind);
    if (T* r = recordPtr<T>()) *r = copy;
    return *this;
  }

  alignas(8) unsigned char m_storage[kStorage];
  int32_t m_entType;
  KyGeomExtendedPropArray m_props;
  int32_t m_color;
  int32_t m_lineType;
  int32_t m_lineWeight;

  static_assert(sizeof(KyGeLineSeg3d) <= kStorage && sizeof(KyGeCircArc3d) <= kStorage && sizeof(KyGeEllipArc3d) <= kStorage &&
                sizeof(KyGeNurbCurve3d) <= kStorage && sizeof(kyrPline3d) <= kStorage && sizeof(KyGePlane) <= kStorage &&
                sizeof(KyGeNurbSurface) <= kStorage && sizeof(kyrCylinder) <= kStorage && sizeof(kyrCone) <= kStorage &&
                sizeof(kyrTorus) <= kStorage && sizeof(kyrSphere) <= kStorage && sizeof(KyrOffsetCurveHolder) <= kStorage,
                "every in-place kind fits the storage");
};

#include "kytyp/KYRGeomRecords.inc"
#include "kytyp/KYRGeometryImpl.inc"
#include "kytyp/KyGeometryParam.h"
#include "kytyp/KYRGeomContours.h"
#include "kytyp/KYRGeomValues.h"
