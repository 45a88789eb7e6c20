// Records that hold geometry entries or refer to other objects' geometry; included by KYRGeometry.h
// once the entry is declared.
#pragma once

// A shape drawn again at several places: the shape entry, three values of the repetition and the
// entries of the repeated copies.
struct kyrRepeatedShape {
  KyrEntityGeometry m_shape;
  double m_values[3] = {0.0, 0.0, 0.0};
  KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> m_copies;

  kyrRepeatedShape() = default;
  kyrRepeatedShape(const kyrRepeatedShape& o) : m_shape(o.m_shape), m_copies(o.m_copies) {
    for (int i = 0; i < 3; ++i) m_values[i] = o.m_values[i];
  }
  kyrRepeatedShape& operator=(const kyrRepeatedShape& o) {
    if (this == &o) return *this;
    m_shape = o.m_shape;
    for (int i = 0; i < 3; ++i) m_values[i] = o.m_values[i];
    m_copies = o.m_copies;
    return *this;
  }
  KYR_DECLARE_CLASS_ALLOC(KYRGEOMETRY, 2491)

  // The shape and every copy.
  bool intersectBy(const KyrEntityGeometry& other, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  bool intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  _kyrBoundBlock getBoundBlock() const;
  bool transformBy(const KyGeMatrix3d& m);
};

// The geometry of another object placed by a matrix. Its geometry is looked up through the
// resolver that the objects manager installs (kyrSetObjGeomResolver); without one, or for an object
// that is not there, the reference has no geometry.
struct kyrObjGeomRef {
  kyrWorkID m_id;
  KyGeMatrix3d m_matrix;
  int32_t m_flag = 0;

  void reset() {
    m_id.SetNull();
    m_matrix.setToIdentity();
    m_flag = 0;
  }
  // The referenced object's entries, placed by the matrix; false when none can be had.
  bool getGeometry(KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& out) const;
  _kyrBoundBlock getBoundBlock() const;
  bool intersectBy(const KyrEntityGeometry& other, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  bool intersectBy(const KyGeCurve3d& curve, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isEqualTo(const kyrObjGeomRef& other, const KyGeTol& tol = KyGeContext::gTol) const {
    return m_id == other.m_id && m_flag == other.m_flag && m_matrix.isEqualTo(other.m_matrix, tol);
  }
  void transformBy(const KyGeMatrix3d& m) { m_matrix.preMultBy(m); }
};

// Fills out with the drawn geometry of an object; answers false for an unknown object.
typedef bool (*kyrObjGeomResolver)(const kyrWorkID& id, KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& out);
void kyrSetObjGeomResolver(kyrObjGeomResolver resolver);

// An array of entries with operations over all of them.
class kyrGeomEntArray : public KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> {
 public:
  kyrGeomEntArray() = default;
  kyrGeomEntArray(const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& other)  // NOLINT
      : KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>(other) {}

  // Same size and each entry equal within tol, in order.
  bool isEqualTo(const kyrGeomEntArray& other, const KyGeTol& tol = KyGeContext::gTol) const;
  // The world-axis block of all entries.
  _kyrBoundBlock getOrthoBoundBlock() const;
  void transformBy(const KyGeMatrix3d& m) {
    for (KyrEntityGeometry& e : *this) e.transformBy(m);
  }
  void setColor(int32_t c) {
    for (KyrEntityGeometry& e : *this) e.setColor(c);
  }
  void setLineType(int32_t t) {
    for (KyrEntityGeometry& e : *this) e.setLineType(t);
  }
  void setLineWeight(int32_t w) {
    for (KyrEntityGeometry& e : *this) e.setLineWeight(w);
  }
};
typedef kyrGeomEntArray KyrGeomEntArray;

// Platform intersection routines of the entries: points appended to pts.
bool intersectByEnt(const KyGeLinearEnt3d& l, const KyrEntityGeometry& o, kyrPoint3dArray& pts, const KyGeTol& tol);
bool intersectByEnt(const KyGeCircArc3d& a, const KyrEntityGeometry& o, kyrPoint3dArray& pts, const KyGeTol& tol);
bool intersectByEnt(const KyGeEllipArc3d& a, const KyrEntityGeometry& o, kyrPoint3dArray& pts, const KyGeTol& tol);
bool intersectByEnt(const KyGeNurbCurve3d& c, const KyrEntityGeometry& o, kyrPoint3dArray& pts, const KyGeTol& tol);
bool intersectCurveCurve(const KyGeCurve3d& a, const KyGeCurve3d& b, kyrPoint3dArray& pts, const KyGeTol& tol);
