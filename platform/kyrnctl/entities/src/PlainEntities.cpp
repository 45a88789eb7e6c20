// The platform's plain entities. Each holds its shape as one geometry entry: the stream holds a
// version block with that entry, drawing adds the entry, transforms and extents are the entry's.
#include <cmath>
#include <type_traits>
#include <vector>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyPropertySource.h"
#include "kytyp/IKyrStream.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrcore/kyrtrace.h"
#include "EntityShapes.h"

namespace {

// One property of a plain entity as the property panel shows it.
struct KyPlainProperty {
  const wchar_t* name;
  int32_t kind;  // KyPropertyKind
  bool readOnly;
};

// The number a real, angle or distance property takes; false for a value of another kind.
bool realOf(const KYRVariant& v, double& out) {
  switch (v.GetType()) {
    case KYRVariant::kDouble:
    case KYRVariant::kInt:
    case KYRVariant::kInt64:
      out = v.GetAsDouble();
      return std::isfinite(out);
    default:
      return false;
  }
}

// CenterX, CenterY or Radius (indexes 0 to 2) of a circle or an arc.
bool writeCentreOrRadius(KyrEntityGeometry& shape, int index, const KYRVariant& value) {
  double v = 0.0;
  if (!realOf(value, v)) return false;
  KyGeCircArc3d c = *shape.circArc();
  KyGePoint3d centre = c.center();
  if (index == 2) {
    if (!c.setRadius(v)) return false;
  } else {
    (index == 0 ? centre.x : centre.y) = v;
    c.setCenter(centre);
  }
  shape = c;
  return true;
}

// The entity base shared by the six classes: I is the class's own interface, Shape how the class
// holds its shape (EntityShapes.h).
template <class I, const IID* piid, class Shape = KyEntryShape>
class KyPlainEntity : public IKyEntity, public I, protected Shape {
 public:
  KyPlainEntity() { RegisterInterface(*piid, static_cast<I*>(this)); }
  const IID& getClassID() override { return *piid; }
  // The geometry face is made on request: a line carries nothing for it.
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (IsEqualIID(iid, IID_IKyGeometry)) return KyGeometryFace::create(this, ppv);
    return IKyEntity::QueryInterface(iid, ppv);
  }
  // Filters by class ask the kind: the face made on request counts as one.
  bool isKindOf(REFIID iid) override { return IsEqualIID(iid, IID_IKyGeometry) || IKyEntity::isKindOf(iid); }

  // Version 1.0: one geometry entry.
  HRESULT onWrite(IKyrStream* stream) override {
    RETERRIF(!stream, E_POINTER);
    ERRRET2(stream->putVersion(1, 0));
    ERRRET2(stream->putGE(this->shape()));
    ERRRET2(stream->writeVersionBlockEnd());
    return stream->getError();
  }
  HRESULT onRead(IKyrStream* stream) override {
    if (const HRESULT opened = kyrOpenReadBlock(stream, className(), 1); opened != S_OK) return opened;
    // A line stored as nearly every line is goes straight into the shape.
    if constexpr (std::is_same_v<Shape, KyLineShape>) {
      KyrLineEntryFields line;
      if (stream->getLineEntry(line) == S_OK) {
        stream->readVersionBlockEnd();
        this->setLine(line);
        return S_OK;
      }
    }
    // One entry per class and thread, holding the shape of the read before: the stream fills it in
    // place and the entity takes it in place, so reading makes no shape of its own per object.
    thread_local KyrEntityGeometry entry;
    const HRESULT read = stream->getGE(entry);
    stream->readVersionBlockEnd();
    ERRRET2(read);
    RETERRIF(entry.geometryType() != kind(), E_FAIL);
    this->setShape(entry);
    return S_OK;
  }
  HRESULT onDraw(IKyGeometryBuilder* builder) override {
    RETERRIF(!builder, E_POINTER);
    return builder->addEntry(this->shape()) ? S_OK : S_FALSE;
  }
  HRESULT onTransform(const KyGeMatrix3d& matrix) override {
    KyrEntityGeometry moved(this->shape());
    // A transform that overflows the shape is refused like a singular one.
    RETERRIF(!moved.transformBy(matrix) || !valid(moved), E_INVALIDARG);
    writeEnabled();
    this->setShape(moved);
    return S_OK;
  }
  HRESULT getBoundBlock(_kyrBoundBlock& box) override {
    box = this->shape().getBoundBlock();
    return box.isValid() ? S_OK : E_FAIL;
  }
  HRESULT getCurveGeometry(KyrEntityGeometry& geometry) override {
    geometry = this->shape();
    return S_OK;
  }
  HRESULT setCurveGeometry(const KyrEntityGeometry& geometry) override {
    RETERRIF(geometry.geometryType() != kind() || !valid(geometry), E_INVALIDARG);
    writeEnabled();
    this->setShape(geometry);
    return S_OK;
  }
  HRESULT onExplode(kyrGeomEntArray& parts) override {
    parts.RemoveAll();
    parts.Add(this->shape());
    return S_OK;
  }
  HRESULT copyFrom(IKyEntity* other, DWORD) override {
    RETERRIF(!other, E_POINTER);
    KyrEntityGeometry geometry;
    RETERRIF(FAILED(other->getCurveGeometry(geometry)) || geometry.geometryType() != kind(), E_INVALIDARG);
    writeEnabled();
    this->setShape(geometry);
    return S_OK;
  }

  // Grips: the points gripPoints lists; a move applies to a copy of the shape, so a bad index or a
  // degenerate result leaves the entity as it was.
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override {
    points.RemoveAll();
    for (const KyGePoint3d& p : gripPoints()) points.Add(p);
    return S_OK;
  }
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override {
    RETERRIF(!kyrFinite(offset), E_INVALIDARG);
    const int32_t count = int32_t(gripPoints().size());
    KyrEntityGeometry moved(this->shape());
    for (int32_t index : indices) {
      RETERRIF(index < 0 || index >= count, E_INVALIDARG);
      RETERRIF(!moveGrip(moved, index, offset), E_INVALIDARG);
    }
    RETERRIF(!valid(moved), E_INVALIDARG);
    writeEnabled();
    this->setShape(moved);
    return S_OK;
  }

  // Properties of the object kind: the class's table, values read from and written to the shape.
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override {
    names.RemoveAll();
    if (kindMask && !(kindMask & kyPropsObject)) return S_FALSE;
    for (const KyPlainProperty& p : properties()) names.Add(KyrStringW(p.name));
    return S_OK;
  }
  HRESULT getProperty(const wchar_t* name, DWORD, KYRVariant& value) override {
    value.Clear();
    const int index = propertyIndex(name);
    if (index < 0) return E_FAIL;
    return readProperty(this->shape(), index, value) ? S_OK : E_FAIL;
  }
  HRESULT setProperty(const wchar_t* name, DWORD, const KYRVariant& value) override {
    const int index = propertyIndex(name);
    if (index < 0) return E_FAIL;
    RETERRIF(properties()[index].readOnly, E_ACCESSDENIED);
    KyrEntityGeometry changed(this->shape());
    RETERRIF(!writeProperty(changed, index, value) || !valid(changed), E_INVALIDARG);
    writeEnabled();
    this->setShape(changed);
    return S_OK;
  }
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) override {
    const int index = propertyIndex(name);
    if (index < 0) return E_FAIL;
    const KyPlainProperty& p = properties()[index];
    info.m_nKind = p.kind;
    info.m_sCaption = p.name;
    if (p.readOnly) info.m_nFlags |= kyPropsReadOnly;
    return S_OK;
  }

 protected:
  virtual const wchar_t* className() const = 0;
  virtual int32_t kind() const = 0;
  virtual std::vector<KyGePoint3d> gripPoints() const = 0;
  // Moves grip index of the shape by offset; false when the shape cannot take it.
  virtual bool moveGrip(KyrEntityGeometry& shape, int32_t index, const KyGeVector3d& offset) const = 0;
  // Whether a shape is one the class's setters would take.
  virtual bool valid(const KyrEntityGeometry& shape) const = 0;
  virtual const std::vector<KyPlainProperty>& properties() const = 0;
  virtual bool readProperty(const KyrEntityGeometry& shape, int index, KYRVariant& value) const = 0;
  // False for a value of the wrong kind or out of range.
  virtual bool writeProperty(KyrEntityGeometry& shape, int index, const KYRVariant& value) const = 0;
  int propertyIndex(const wchar_t* name) const {
    if (!name) return -1;
    const std::vector<KyPlainProperty>& all = properties();
    for (size_t i = 0; i < all.size(); ++i)
      if (lstrcmpiW(all[i].name, name) == 0) return int(i);
    return -1;
  }
  // Replaces the held shape after marking the change.
  template <class G>
  HRESULT change(const G& shape) {
    writeEnabled();
    this->setHeld(shape);
    return S_OK;
  }
};

class KyLineEntity : public KyPlainEntity<IKyLine, &IID_IKyLine, KyLineShape> {
 public:
  HRESULT set(const KyGePoint3d& start, const KyGePoint3d& end) override {
    RETERRIF(!kyrFinite(start) || !kyrFinite(end) || start.isEqualTo(end), E_INVALIDARG);
    return change(KyGeLineSeg3d(start, end));
  }
  HRESULT set(const KyGeLineSeg3d& seg) override { return set(seg.startPoint(), seg.endPoint()); }
  HRESULT setStart(const KyGePoint3d& p) override { return set(p, getEnd()); }
  HRESULT setEnd(const KyGePoint3d& p) override { return set(getStart(), p); }
  KyGePoint3d getStart() override { return shape().line()->startPoint(); }
  KyGePoint3d getEnd() override { return shape().line()->endPoint(); }

 protected:
  const wchar_t* className() const override { return L"KyLine"; }
  int32_t kind() const override { return kKyrLine; }
  // Start, middle (moves the whole line), end.
  std::vector<KyGePoint3d> gripPoints() const override {
    const KyGeLineSeg3d& line = *shape().line();
    const KyGePoint3d a = line.startPoint(), b = line.endPoint();
    return {a, a + (b - a) * 0.5, b};
  }
  bool moveGrip(KyrEntityGeometry& shape, int32_t index, const KyGeVector3d& offset) const override {
    KyGePoint3d a = shape.line()->startPoint(), b = shape.line()->endPoint();
    if (index != 2) a += offset;
    if (index != 0) b += offset;
    shape = KyGeLineSeg3d(a, b);
    return true;
  }
  bool valid(const KyrEntityGeometry& shape) const override {
    const KyGePoint3d a = shape.line()->startPoint(), b = shape.line()->endPoint();
    return kyrFinite(a) && kyrFinite(b) && !a.isEqualTo(b);
  }
  const std::vector<KyPlainProperty>& properties() const override {
    static const std::vector<KyPlainProperty> table = {{L"StartX", kyPropDistance, false}, {L"StartY", kyPropDistance, false},
                                                       {L"EndX", kyPropDistance, false},   {L"EndY", kyPropDistance, false},
                                                       {L"Length", kyPropDistance, true},  {L"Angle", kyPropAngle, true}};
    return table;
  }
  bool readProperty(const KyrEntityGeometry& shape, int index, KYRVariant& value) const override {
    const KyGePoint3d a = shape.line()->startPoint(), b = shape.line()->endPoint();
    const double values[] = {a.x, a.y, b.x, b.y, a.distanceTo(b), std::atan2(b.y - a.y, b.x - a.x)};
    value = KYRVariant(values[index]);
    return true;
  }
  bool writeProperty(KyrEntityGeometry& shape, int index, const KYRVariant& value) const override {
    double v = 0.0;
    if (!realOf(value, v)) return false;
    KyGePoint3d a = shape.line()->startPoint(), b = shape.line()->endPoint();
    double* fields[] = {&a.x, &a.y, &b.x, &b.y};
    *fields[index] = v;
    shape = KyGeLineSeg3d(a, b);
    return true;
  }
};

class KyPolylineEntity : public KyPlainEntity<IKyPolyline, &IID_IKyPolyline> {
 public:
  KyPolylineEntity() { m_geom = kyrPline3d(); }
  HRESULT set(const kyrPline3d& pline) override { return change(pline); }
  HRESULT get(kyrPline3d& pline) override {
    pline = *m_geom.pline();
    return S_OK;
  }
  HRESULT addVertex(const KyGePoint3d& pt, double bulge, double startWidth, double endWidth, const KyGeVector3d& normal,
                    const KyGeTol& tol) override {
    RETERRIF(!kyrFinite(pt) || !std::isfinite(bulge) || !std::isfinite(startWidth) || !std::isfinite(endWidth), E_INVALIDARG);
    kyrPline3d pline = *m_geom.pline();
    RETERRIF(!pline.addVertex(pt, bulge, startWidth, endWidth, &normal, tol), E_INVALIDARG);
    return change(pline);
  }
  HRESULT getDistAtPoint(const KyGePoint3d& p, double& dist) override {
    dist = 0.0;
    const kyrPline3d& pline = *m_geom.pline();
    RETERRIF(!kyrFinite(p) || pline.numVerts() < 2, E_INVALIDARG);
    return pline.getDistAtPoint(pline.closestPointTo(p), dist) ? S_OK : E_FAIL;
  }
  HRESULT setClosed(bool closed) override {
    kyrPline3d pline = *m_geom.pline();
    pline.setClosed(closed);
    return change(pline);
  }

 protected:
  const wchar_t* className() const override { return L"KyPolyline"; }
  int32_t kind() const override { return kKyrPolyline; }
  // One grip per vertex.
  std::vector<KyGePoint3d> gripPoints() const override {
    std::vector<KyGePoint3d> points;
    const kyrPline3d& pline = *m_geom.pline();
    for (int i = 0; i < pline.numVerts(); ++i) points.push_back(pline.getPointAt(i));
    return points;
  }
  bool moveGrip(KyrEntityGeometry& shape, int32_t index, const KyGeVector3d& offset) const override {
    kyrPline3d pline = *shape.pline();
    if (!pline.setPointAt(index, pline.getPointAt(index) + offset)) return false;
    shape = pline;
    return true;
  }
  // Neighbouring vertices may not fall on one another.
  bool valid(const KyrEntityGeometry& shape) const override {
    const kyrPline3d& pline = *shape.pline();
    const int n = pline.numVerts();
    for (int i = 0; i < n; ++i) {
      if (!kyrFinite(pline.getPointAt(i))) return false;
      if (i + 1 < n && pline.getPointAt(i).isEqualTo(pline.getPointAt(i + 1))) return false;
    }
    return true;
  }
  const std::vector<KyPlainProperty>& properties() const override {
    static const std::vector<KyPlainProperty> table = {
        {L"Closed", kyPropBool, false}, {L"Vertices", kyPropInt, true}, {L"Length", kyPropDistance, true}};
    return table;
  }
  bool readProperty(const KyrEntityGeometry& shape, int index, KYRVariant& value) const override {
    const kyrPline3d& pline = *shape.pline();
    if (index == 0) value = KYRVariant(pline.isClosed());
    else if (index == 1) value = KYRVariant(int32_t(pline.numVerts()));
    else value = KYRVariant(pline.numVerts() > 1 ? pline.length() : 0.0);
    return true;
  }
  bool writeProperty(KyrEntityGeometry& shape, int, const KYRVariant& value) const override {
    if (value.GetType() != KYRVariant::kBool && value.GetType() != KYRVariant::kInt) return false;
    kyrPline3d pline = *shape.pline();
    pline.setClosed(value.GetAsBool());
    shape = pline;
    return true;
  }
};

class KyCircleEntity : public KyPlainEntity<IKyCircle, &IID_IKyCircle> {
 public:
  KyCircleEntity() {
    static const KyGeCircArc3d unit(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1.0);
    m_geom = unit;
  }
  HRESULT get(KyGeCircArc3d& circle) override {
    circle = *m_geom.circArc();
    return S_OK;
  }
  HRESULT set(const KyGePoint3d& centre, double radius, const KyGeVector3d& normal) override {
    RETERRIF(!kyrFinite(centre) || !(radius > 0.0) || !std::isfinite(radius) || normal.isZeroLength(), E_INVALIDARG);
    return change(KyGeCircArc3d(centre, normal, radius));
  }
  HRESULT SetRadius(double radius) override { return set(GetCenter(), radius, m_geom.circArc()->normal()); }
  double GetRadius() override { return m_geom.circArc()->radius(); }
  HRESULT SetCenter(const KyGePoint3d& centre) override { return set(centre, GetRadius(), m_geom.circArc()->normal()); }
  KyGePoint3d GetCenter() override { return m_geom.circArc()->center(); }

 protected:
  const wchar_t* className() const override { return L"KyCircle"; }
  int32_t kind() const override { return kKyrCircArc; }
  // The centre (moves the circle) and the four quadrants (change the radius).
  std::vector<KyGePoint3d> gripPoints() const override {
    const KyGePoint3d c = m_geom.circArc()->center();
    const double r = m_geom.circArc()->radius();
    return {c, c + KyGeVector3d(r, 0, 0), c + KyGeVector3d(0, r, 0), c + KyGeVector3d(-r, 0, 0), c + KyGeVector3d(0, -r, 0)};
  }
  bool moveGrip(KyrEntityGeometry& shape, int32_t index, const KyGeVector3d& offset) const override {
    KyGeCircArc3d c = *shape.circArc();
    if (index == 0) {
      c.setCenter(c.center() + offset);
    } else {
      static const KyGeVector3d toQuadrant[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
      const KyGePoint3d quadrant = c.center() + toQuadrant[index - 1] * c.radius();
      if (!c.setRadius(c.center().distanceTo(quadrant + offset))) return false;
    }
    shape = c;
    return true;
  }
  bool valid(const KyrEntityGeometry& shape) const override {
    const KyGeCircArc3d& c = *shape.circArc();
    return kyrFinite(c.center()) && c.radius() > 0.0 && std::isfinite(c.radius());
  }
  const std::vector<KyPlainProperty>& properties() const override {
    static const std::vector<KyPlainProperty> table = {
        {L"CenterX", kyPropDistance, false}, {L"CenterY", kyPropDistance, false}, {L"Radius", kyPropDistance, false}};
    return table;
  }
  bool readProperty(const KyrEntityGeometry& shape, int index, KYRVariant& value) const override {
    const KyGeCircArc3d& c = *shape.circArc();
    const double values[] = {c.center().x, c.center().y, c.radius()};
    value = KYRVariant(values[index]);
    return true;
  }
  bool writeProperty(KyrEntityGeometry& shape, int index, const KYRVariant& value) const override {
    return writeCentreOrRadius(shape, index, value);
  }
};

class KyArcEntity : public KyPlainEntity<IKyArc, &IID_IKyArc> {
 public:
  KyArcEntity() {
    static const KyGeCircArc3d quarter(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0, 0.0, M_PI / 2);
    m_geom = quarter;
  }
  HRESULT set(const KyGeCircArc3d& arc) override {
    RETERRIF(!(arc.radius() > 0.0) || !std::isfinite(arc.radius()) || !kyrFinite(arc.center()), E_INVALIDARG);
    return change(arc);
  }
  HRESULT set(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3) override {
    RETERRIF(!kyrFinite(p1) || !kyrFinite(p2) || !kyrFinite(p3), E_INVALIDARG);
    KyGe::ErrorCondition err = KyGe::kOk;
    KyGeCircArc3d arc;
    arc.set(p1, p2, p3, err);
    RETERRIF(err != KyGe::kOk, E_INVALIDARG);
    return set(arc);
  }
  HRESULT get(KyGeCircArc3d& arc) override {
    arc = *m_geom.circArc();
    return S_OK;
  }

 protected:
  const wchar_t* className() const override { return L"KyArc"; }
  int32_t kind() const override { return kKyrCircArc; }
  // Start, middle and end (the arc goes through the three), then the centre (moves the arc).
  std::vector<KyGePoint3d> gripPoints() const override { return pointsOf(*m_geom.circArc()); }
  bool moveGrip(KyrEntityGeometry& shape, int32_t index, const KyGeVector3d& offset) const override {
    KyGeCircArc3d arc = *shape.circArc();
    if (index == 3) {
      arc.setCenter(arc.center() + offset);
      shape = arc;
      return true;
    }
    std::vector<KyGePoint3d> p = pointsOf(arc);
    p[size_t(index)] += offset;
    KyGe::ErrorCondition err = KyGe::kOk;
    KyGeCircArc3d through;
    through.set(p[0], p[1], p[2], err);
    if (err != KyGe::kOk) return false;
    shape = through;
    return true;
  }
  bool valid(const KyrEntityGeometry& shape) const override {
    const KyGeCircArc3d& c = *shape.circArc();
    return kyrFinite(c.center()) && c.radius() > 0.0 && std::isfinite(c.radius());
  }
  const std::vector<KyPlainProperty>& properties() const override {
    static const std::vector<KyPlainProperty> table = {{L"CenterX", kyPropDistance, false}, {L"CenterY", kyPropDistance, false},
                                                       {L"Radius", kyPropDistance, false},  {L"StartAngle", kyPropAngle, true},
                                                       {L"EndAngle", kyPropAngle, true}};
    return table;
  }
  bool readProperty(const KyrEntityGeometry& shape, int index, KYRVariant& value) const override {
    const KyGeCircArc3d& a = *shape.circArc();
    const double values[] = {a.center().x, a.center().y, a.radius(), a.startAng(), a.endAng()};
    value = KYRVariant(values[index]);
    return true;
  }
  bool writeProperty(KyrEntityGeometry& shape, int index, const KYRVariant& value) const override {
    return writeCentreOrRadius(shape, index, value);
  }

 private:
  static std::vector<KyGePoint3d> pointsOf(const KyGeCircArc3d& arc) {
    return {arc.startPoint(), arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0), arc.endPoint(), arc.center()};
  }
};

class KyTextEntity : public KyPlainEntity<IKyText, &IID_IKyText> {
 public:
  KyTextEntity() { m_geom = kyrText(L"", KyGePoint3d(0, 0, 0), 2.5); }
  HRESULT set(const kyrText& text) override {
    RETERRIF(!kyrFinite(text.m_position) || !(text.m_height > 0.0) || !std::isfinite(text.m_height), E_INVALIDARG);
    return change(text);
  }
  HRESULT get(kyrText& text) override {
    text = *m_geom.text();
    return S_OK;
  }
  KyrStringW getText() override { return m_geom.text()->m_text; }
  HRESULT setText(const wchar_t* text) override {
    kyrText t = *m_geom.text();
    t.SetText(text ? text : L"");
    return change(t);
  }

 protected:
  const wchar_t* className() const override { return L"KyText"; }
  int32_t kind() const override { return kKyrText; }
  std::vector<KyGePoint3d> gripPoints() const override { return {m_geom.text()->m_position}; }
  bool moveGrip(KyrEntityGeometry& shape, int32_t, const KyGeVector3d& offset) const override {
    kyrText t = *shape.text();
    t.m_position += offset;
    shape = t;
    return true;
  }
  bool valid(const KyrEntityGeometry& shape) const override {
    const kyrText& t = *shape.text();
    return kyrFinite(t.m_position) && t.m_height > 0.0 && std::isfinite(t.m_height) && std::isfinite(t.m_rotation);
  }
  const std::vector<KyPlainProperty>& properties() const override {
    static const std::vector<KyPlainProperty> table = {{L"Text", kyPropText, false},
                                                       {L"Height", kyPropTextHeight, false},
                                                       {L"Rotation", kyPropAngle, false},
                                                       {L"X", kyPropDistance, false},
                                                       {L"Y", kyPropDistance, false}};
    return table;
  }
  bool readProperty(const KyrEntityGeometry& shape, int index, KYRVariant& value) const override {
    const kyrText& t = *shape.text();
    if (index == 0) {
      value = KYRVariant(t.m_text);
      return true;
    }
    const double values[] = {0.0, t.m_height, t.m_rotation, t.m_position.x, t.m_position.y};
    value = KYRVariant(values[index]);
    return true;
  }
  bool writeProperty(KyrEntityGeometry& shape, int index, const KYRVariant& value) const override {
    kyrText t = *shape.text();
    if (index == 0) {
      if (value.GetType() != KYRVariant::kString) return false;
      t.SetText(value.GetAsStringPtr());
      shape = t;
      return true;
    }
    double v = 0.0;
    if (!realOf(value, v)) return false;
    if (index == 1) {
      t.m_height = v;
    } else if (index == 2) {
      t.m_rotation = v;
      t.m_direction = KyGeVector3d(std::cos(v), std::sin(v), 0);
    } else {
      (index == 3 ? t.m_position.x : t.m_position.y) = v;
    }
    shape = t;
    return true;
  }
};

class KyPointMarkerEntity : public KyPlainEntity<IKyPointMarker, &IID_IKyPointMarker> {
 public:
  KyPointMarkerEntity() { m_geom.setPoint(KyGePoint3d(0, 0, 0)); }
  HRESULT setPoint(const KyGePoint3d& p) override {
    RETERRIF(!kyrFinite(p), E_INVALIDARG);
    writeEnabled();
    m_geom.setPoint(p);
    return S_OK;
  }
  KyGePoint3d getPoint() override { return *m_geom.point(); }

 protected:
  const wchar_t* className() const override { return L"KyPointMarker"; }
  int32_t kind() const override { return kKyrPoint; }
  std::vector<KyGePoint3d> gripPoints() const override { return {*m_geom.point()}; }
  bool moveGrip(KyrEntityGeometry& shape, int32_t, const KyGeVector3d& offset) const override {
    shape.setPoint(*shape.point() + offset);
    return true;
  }
  bool valid(const KyrEntityGeometry& shape) const override { return kyrFinite(*shape.point()); }
  const std::vector<KyPlainProperty>& properties() const override {
    static const std::vector<KyPlainProperty> table = {
        {L"X", kyPropDistance, false}, {L"Y", kyPropDistance, false}, {L"Z", kyPropDistance, false}};
    return table;
  }
  bool readProperty(const KyrEntityGeometry& shape, int index, KYRVariant& value) const override {
    const KyGePoint3d p = *shape.point();
    const double values[] = {p.x, p.y, p.z};
    value = KYRVariant(values[index]);
    return true;
  }
  bool writeProperty(KyrEntityGeometry& shape, int index, const KYRVariant& value) const override {
    double v = 0.0;
    if (!realOf(value, v)) return false;
    KyGePoint3d p = *shape.point();
    (index == 0 ? p.x : index == 1 ? p.y : p.z) = v;
    shape.setPoint(p);
    return true;
  }
};

// Registered with the objects manager whenever the platform starts it.
struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterPlainEntities); }
} g_registration;

}  // namespace

void kyrRegisterPlainEntities(IKyObjectsManager* manager) {
  if (!manager) return;
  manager->registerClass(IID_IKyLine, CreateAnything<KyLineEntity>, L"Line", -1, L"KyLine", 0, nullptr);
  manager->registerClass(IID_IKyPolyline, CreateAnything<KyPolylineEntity>, L"Polyline", -1, L"KyPolyline", 0, nullptr);
  manager->registerClass(IID_IKyCircle, CreateAnything<KyCircleEntity>, L"Circle", -1, L"KyCircle", 0, nullptr);
  manager->registerClass(IID_IKyArc, CreateAnything<KyArcEntity>, L"Arc", -1, L"KyArc", 0, nullptr);
  manager->registerClass(IID_IKyText, CreateAnything<KyTextEntity>, L"Text", -1, L"KyText", 0, nullptr);
  manager->registerClass(IID_IKyPointMarker, CreateAnything<KyPointMarkerEntity>, L"Point marker", -1, L"KyPointMarker", 0, nullptr);
}
