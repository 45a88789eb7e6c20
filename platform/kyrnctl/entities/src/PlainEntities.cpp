// The platform's plain entities. Each holds its shape as one geometry entry: the stream holds a
// version block with that entry, drawing adds the entry, transforms and extents are the entry's.
#include <cmath>

#include "IKyDocument.h"
#include "IKyEntity.h"
#include "IKyGeometryBuilder.h"
#include "IKyPlainEntities.h"
#include "IKyrStream.h"
#include "kyrtrace.h"

namespace {

bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The entity base shared by the six classes: I is the class's own interface.
template <class I, const IID* piid>
class KyPlainEntity : public IKyEntity, public I {
 public:
  KyPlainEntity() { RegisterInterface(*piid, static_cast<I*>(this)); }
  const IID& getClassID() override { return *piid; }

  // Version 1.0: one geometry entry.
  HRESULT onWrite(IKyrStream* stream) override {
    RETERRIF(!stream, E_POINTER);
    ERRRET2(stream->putVersion(1, 0));
    ERRRET2(stream->putGE(m_geom));
    ERRRET2(stream->writeVersionBlockEnd());
    return stream->getError();
  }
  HRESULT onRead(IKyrStream* stream) override {
    RETERRIF(!stream, E_POINTER);
    WORD major = 0;
    const HRESULT hr = kyrReadVersion(stream, className(), 1, major);
    if (hr != S_OK) return FAILED(hr) ? hr : E_FAIL;
    KyrEntityGeometry entry;
    const HRESULT read = stream->getGE(entry);
    stream->readVersionBlockEnd();
    ERRRET2(read);
    RETERRIF(entry.geometryType() != kind(), E_FAIL);
    m_geom = entry;
    return S_OK;
  }
  HRESULT onDraw(IKyGeometryBuilder* builder) override {
    RETERRIF(!builder, E_POINTER);
    return builder->addEntry(m_geom) ? S_OK : S_FALSE;
  }
  HRESULT onTransform(const KyGeMatrix3d& matrix) override {
    KyrEntityGeometry moved(m_geom);
    RETERRIF(!moved.transformBy(matrix), E_INVALIDARG);
    writeEnabled();
    m_geom = moved;
    return S_OK;
  }
  HRESULT getBoundBlock(_kyrBoundBlock& box) override {
    box = m_geom.getBoundBlock();
    return box.isValid() ? S_OK : E_FAIL;
  }
  HRESULT getCurveGeometry(KyrEntityGeometry& geometry) override {
    geometry = m_geom;
    return S_OK;
  }
  HRESULT onExplode(kyrGeomEntArray& parts) override {
    parts.RemoveAll();
    parts.Add(m_geom);
    return S_OK;
  }
  HRESULT copyFrom(IKyEntity* other, DWORD) override {
    RETERRIF(!other, E_POINTER);
    KyrEntityGeometry geometry;
    RETERRIF(FAILED(other->getCurveGeometry(geometry)) || geometry.geometryType() != kind(), E_INVALIDARG);
    writeEnabled();
    m_geom = geometry;
    return S_OK;
  }

 protected:
  virtual const wchar_t* className() const = 0;
  virtual int32_t kind() const = 0;
  // Replaces the held shape after marking the change.
  template <class G>
  HRESULT change(const G& shape) {
    writeEnabled();
    m_geom = shape;
    return S_OK;
  }

  KyrEntityGeometry m_geom;
};

class KyLineEntity : public KyPlainEntity<IKyLine, &IID_IKyLine> {
 public:
  KyLineEntity() { m_geom = KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)); }
  HRESULT set(const KyGePoint3d& start, const KyGePoint3d& end) override {
    RETERRIF(!finite(start) || !finite(end) || start.isEqualTo(end), E_INVALIDARG);
    return change(KyGeLineSeg3d(start, end));
  }
  HRESULT set(const KyGeLineSeg3d& seg) override { return set(seg.startPoint(), seg.endPoint()); }
  HRESULT setStart(const KyGePoint3d& p) override { return set(p, getEnd()); }
  HRESULT setEnd(const KyGePoint3d& p) override { return set(getStart(), p); }
  KyGePoint3d getStart() override { return m_geom.line()->startPoint(); }
  KyGePoint3d getEnd() override { return m_geom.line()->endPoint(); }

 protected:
  const wchar_t* className() const override { return L"KyLine"; }
  int32_t kind() const override { return kKyrLine; }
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
    RETERRIF(!finite(pt) || !std::isfinite(bulge) || !std::isfinite(startWidth) || !std::isfinite(endWidth), E_INVALIDARG);
    kyrPline3d pline = *m_geom.pline();
    RETERRIF(!pline.addVertex(pt, bulge, startWidth, endWidth, &normal, tol), E_INVALIDARG);
    return change(pline);
  }
  HRESULT getDistAtPoint(const KyGePoint3d& p, double& dist) override {
    dist = 0.0;
    const kyrPline3d& pline = *m_geom.pline();
    RETERRIF(!finite(p) || pline.numVerts() < 2, E_INVALIDARG);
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
};

class KyCircleEntity : public KyPlainEntity<IKyCircle, &IID_IKyCircle> {
 public:
  KyCircleEntity() { m_geom = KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1.0); }
  HRESULT get(KyGeCircArc3d& circle) override {
    circle = *m_geom.circArc();
    return S_OK;
  }
  HRESULT set(const KyGePoint3d& centre, double radius, const KyGeVector3d& normal) override {
    RETERRIF(!finite(centre) || !(radius > 0.0) || !std::isfinite(radius) || normal.isZeroLength(), E_INVALIDARG);
    return change(KyGeCircArc3d(centre, normal, radius));
  }
  HRESULT SetRadius(double radius) override { return set(GetCenter(), radius, m_geom.circArc()->normal()); }
  double GetRadius() override { return m_geom.circArc()->radius(); }
  HRESULT SetCenter(const KyGePoint3d& centre) override { return set(centre, GetRadius(), m_geom.circArc()->normal()); }
  KyGePoint3d GetCenter() override { return m_geom.circArc()->center(); }

 protected:
  const wchar_t* className() const override { return L"KyCircle"; }
  int32_t kind() const override { return kKyrCircArc; }
};

class KyArcEntity : public KyPlainEntity<IKyArc, &IID_IKyArc> {
 public:
  KyArcEntity() { m_geom = KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0, 0.0, M_PI / 2); }
  HRESULT set(const KyGeCircArc3d& arc) override {
    RETERRIF(!(arc.radius() > 0.0) || !std::isfinite(arc.radius()) || !finite(arc.center()), E_INVALIDARG);
    return change(arc);
  }
  HRESULT set(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3) override {
    RETERRIF(!finite(p1) || !finite(p2) || !finite(p3), E_INVALIDARG);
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
};

class KyTextEntity : public KyPlainEntity<IKyText, &IID_IKyText> {
 public:
  KyTextEntity() { m_geom = kyrText(L"", KyGePoint3d(0, 0, 0), 2.5); }
  HRESULT set(const kyrText& text) override {
    RETERRIF(!finite(text.m_position) || !(text.m_height > 0.0) || !std::isfinite(text.m_height), E_INVALIDARG);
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
};

class KyPointMarkerEntity : public KyPlainEntity<IKyPointMarker, &IID_IKyPointMarker> {
 public:
  KyPointMarkerEntity() { m_geom.setPoint(KyGePoint3d(0, 0, 0)); }
  HRESULT setPoint(const KyGePoint3d& p) override {
    RETERRIF(!finite(p), E_INVALIDARG);
    writeEnabled();
    m_geom.setPoint(p);
    return S_OK;
  }
  KyGePoint3d getPoint() override { return *m_geom.point(); }

 protected:
  const wchar_t* className() const override { return L"KyPointMarker"; }
  int32_t kind() const override { return kKyrPoint; }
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
