// The four dimension kinds: what each measures and how it is drawn.
#include <cmath>

#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyDocument.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "KyDimension.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrcore/kyrtrace.h"

namespace {

KyGeVector3d flat(KyGeVector3d v) {
  v.z = 0.0;
  return v;
}

// Angle of v about +Z from the X axis, in [0, 2pi).
double angleOf(const KyGeVector3d& v) {
  double a = std::atan2(v.y, v.x);
  if (a < 0.0) a += 2.0 * M_PI;
  return a;
}

KyGePoint3d onCircle(const KyGePoint3d& c, double r, double a) { return c + KyGeVector3d(std::cos(a), std::sin(a), 0.0) * r; }

// Linear: the distance of the two definition points along the measuring direction, the dimension
// line through the dimension-line point.
class KyLinearDimension : public KyDimension, public IKyLinearDimension {
 public:
  KyLinearDimension() { RegisterInterface(IID_IKyLinearDimension, static_cast<IKyLinearDimension*>(this)); }
  const IID& getClassID() override { return IID_IKyLinearDimension; }

  KyGePoint3d getDefPoint(int32_t index) override { return KyDimension::getDefPoint(index); }
  HRESULT setDefPoint(int32_t index, const KyGePoint3d& point) override { return KyDimension::setDefPoint(index, point); }
  KyGeVector3d getDirection() override { return m_direction; }
  HRESULT setDirection(const KyGeVector3d& direction) override {
    RETERRIF(!kyrFinite(direction), E_INVALIDARG);
    writeEnabled();
    m_direction = direction;
    return S_OK;
  }
  KyGePoint3d getDimLinePoint() override { return m_linePoint; }
  HRESULT setDimLinePoint(const KyGePoint3d& point) override { return KyDimension::setDimLinePoint(point); }
  HRESULT attach(const KyrArray<KyGeometryParam>& references, bool on) override { return KyDimension::attach(references, on); }
  int32_t getMode() override { return m_mode; }
  HRESULT setMode(int32_t mode) override {
    writeEnabled();
    m_mode = mode;
    return S_OK;
  }

 protected:
  const wchar_t* className() const override { return L"KyLinearDimension"; }
  // The unit measuring direction: the given one, else along the points, else X.
  KyGeVector3d axis() {
    if (!m_direction.isZeroLength()) return m_direction.normal();
    const KyGeVector3d along = m_points[1] - m_points[0];
    return along.isZeroLength() ? KyGeVector3d::kXAxis : along.normal();
  }
  KyGePoint3d foot(const KyGePoint3d& p) {
    const KyGeVector3d u = axis();
    return m_linePoint + u * u.dotProduct(p - m_linePoint);
  }
  double measure() override { return std::fabs(axis().dotProduct(m_points[1] - m_points[0])); }
  KyGePoint3d defaultTextPoint() override {
    const KyGePoint3d a = foot(m_points[0]), b = foot(m_points[1]);
    return a + (b - a) * 0.5;
  }
  std::vector<KyGePoint3d*> placementPoints() override { return KyDimension::placementPoints(); }
  void drawShape(IKyGeometryBuilder* builder, const KyrStringW& shown) override {
    const KyGePoint3d d0 = foot(m_points[0]), d1 = foot(m_points[1]);
    extensionLine(builder, m_points[0], d0, 0);
    extensionLine(builder, m_points[1], d1, 1);
    if (!d0.isEqualTo(d1)) {
      builder->addLine(d0, d1);
      arrow(builder, d0, d1, 0);
      arrow(builder, d1, d0, 1);
    }
    text(builder, d0 + (d1 - d0) * 0.5, axis(), shown);
  }
};

// Radial: the radius from the centre to a point on the arc; definition point 0 is the arc point,
// 1 the centre.
class KyRadialDimension : public KyDimension, public IKyRadialDimension {
 public:
  KyRadialDimension() {
    RegisterInterface(IID_IKyRadialDimension, static_cast<IKyRadialDimension*>(this));
    setDefaultSign(kKyDimSignRadius);
  }
  const IID& getClassID() override { return IID_IKyRadialDimension; }

  KyGePoint3d getCenter() override { return m_center; }
  HRESULT setCenter(const KyGePoint3d& centre) override { return setPoint(m_center, centre); }
  KyGePoint3d getArcPoint() override { return m_points[0]; }
  HRESULT setArcPoint(const KyGePoint3d& point) override { return setPoint(m_points[0], point); }
  KyGePoint3d getTextPoint() override { return KyDimension::getTextPoint(); }
  HRESULT setTextPoint(const KyGePoint3d& point) override { return KyDimension::setTextPoint(point); }
  HRESULT attach(const KyrArray<KyGeometryParam>& references, bool on) override { return KyDimension::attach(references, on); }

 protected:
  const wchar_t* className() const override { return L"KyRadialDimension"; }
  KyGePoint3d& defPoint(int32_t index) override { return index == 0 ? m_points[0] : m_center; }
  double measure() override { return m_points[0].distanceTo(m_center); }
  KyGePoint3d defaultTextPoint() override { return m_center + (m_points[0] - m_center) * 0.5; }
  void drawShape(IKyGeometryBuilder* builder, const KyrStringW& shown) override {
    const KyGeVector3d ray = m_points[0] - m_center;
    if (ray.isZeroLength()) return;
    const KyGeVector3d u = ray.normal();
    builder->addLine(m_center, m_points[0]);
    // A text placed beyond the arc gets the line carried out to it.
    const double reach = u.dotProduct(getTextPoint() - m_center);
    if (reach > ray.length()) builder->addLine(m_points[0], m_center + u * reach);
    arrow(builder, m_points[0], m_center, 1);
    text(builder, defaultTextPoint(), u, shown);
  }
};

// Diameter: across the circle between the two definition points, the centre between them.
class KyDiameterDimension : public KyDimension, public IKyDiameterDimension {
 public:
  KyDiameterDimension() {
    RegisterInterface(IID_IKyDiameterDimension, static_cast<IKyDiameterDimension*>(this));
    setDefaultSign(kKyDimSignDiameter);
  }
  const IID& getClassID() override { return IID_IKyDiameterDimension; }

  KyGePoint3d getCenter() override { return m_center; }
  HRESULT setCenter(const KyGePoint3d& centre) override {
    const KyGePoint3d old = m_center;
    ERRRET2(setPoint(m_center, centre));
    const KyGeVector3d shift = centre - old;
    m_points[0] += shift;
    m_points[1] += shift;
    if (m_hasTextPoint) m_textPoint += shift;
    return S_OK;
  }
  KyGePoint3d getDefPoint(int32_t index) override { return KyDimension::getDefPoint(index); }
  HRESULT setDefPoint(int32_t index, const KyGePoint3d& point) override { return KyDimension::setDefPoint(index, point); }
  KyGePoint3d getTextPoint() override { return KyDimension::getTextPoint(); }
  HRESULT setTextPoint(const KyGePoint3d& point) override { return KyDimension::setTextPoint(point); }
  HRESULT attach(const KyrArray<KyGeometryParam>& references, bool on) override { return KyDimension::attach(references, on); }

 protected:
  const wchar_t* className() const override { return L"KyDiameterDimension"; }
  std::vector<KyGePoint3d*> placementPoints() override {
    std::vector<KyGePoint3d*> points = KyDimension::placementPoints();
    points.push_back(&m_center);
    return points;
  }
  double measure() override { return m_points[0].distanceTo(m_points[1]); }
  KyGePoint3d defaultTextPoint() override { return m_points[0] + (m_points[1] - m_points[0]) * 0.5; }
  void drawShape(IKyGeometryBuilder* builder, const KyrStringW& shown) override {
    const KyGeVector3d across = m_points[1] - m_points[0];
    if (across.isZeroLength()) return;
    const KyGeVector3d u = across.normal();
    builder->addLine(m_points[0], m_points[1]);
    // A text outside the circle gets the line carried out to it.
    const double at = u.dotProduct(getTextPoint() - m_points[0]);
    if (at < 0.0) builder->addLine(m_points[0], m_points[0] + u * at);
    if (at > across.length()) builder->addLine(m_points[1], m_points[0] + u * at);
    arrow(builder, m_points[0], m_points[1], 0);
    arrow(builder, m_points[1], m_points[0], 1);
    text(builder, defaultTextPoint(), u, shown);
  }
};

// Angular: the angle about the centre from definition point 0 counter-clockwise to point 1, on an
// arc through the arc point.
class KyAngularDimension : public KyDimension, public IKyAngularDimension {
 public:
  KyAngularDimension() { RegisterInterface(IID_IKyAngularDimension, static_cast<IKyAngularDimension*>(this)); }
  const IID& getClassID() override { return IID_IKyAngularDimension; }
  bool isAngular() override { return true; }

  KyGePoint3d getCenter() override { return m_center; }
  HRESULT setCenter(const KyGePoint3d& centre) override { return setPoint(m_center, centre); }
  KyGePoint3d getDefPoint(int32_t index) override { return KyDimension::getDefPoint(index); }
  HRESULT setDefPoint(int32_t index, const KyGePoint3d& point) override { return KyDimension::setDefPoint(index, point); }
  KyGePoint3d getArcPoint() override { return m_linePoint; }
  HRESULT setArcPoint(const KyGePoint3d& point) override { return setPoint(m_linePoint, point); }
  HRESULT attach(const KyrArray<KyGeometryParam>& references, bool on) override { return KyDimension::attach(references, on); }
  HRESULT refresh() override { return recompute(); }

 protected:
  const wchar_t* className() const override { return L"KyAngularDimension"; }
  std::vector<KyGePoint3d*> placementPoints() override {
    std::vector<KyGePoint3d*> points = KyDimension::placementPoints();
    points.push_back(&m_center);
    return points;
  }
  // The centre stays where the two referenced lines cross now; lines that no longer cross leave it.
  bool followCentre(KyGePoint3d& centre) override {
    KyGePoint3d at[2];
    KyGeVector3d along[2];
    for (int32_t i = 0; i < 2; ++i)
      if (!referenceLine(i, at[i], along[i])) return false;
    return KyGeLine3d(at[0], along[0]).intersectWith(KyGeLine3d(at[1], along[1]), centre);
  }
  double startAngle() { return angleOf(flat(m_points[0] - m_center)); }
  double measure() override {
    if (m_points[0].isEqualTo(m_center) || m_points[1].isEqualTo(m_center)) return 0.0;
    double sweep = angleOf(flat(m_points[1] - m_center)) - startAngle();
    if (sweep < 0.0) sweep += 2.0 * M_PI;
    return sweep;
  }
  // The arc radius: through the arc point, else the nearer definition point.
  double radius() {
    const double r = flat(m_linePoint - m_center).length();
    if (r > 1e-9) return r;
    return std::min(flat(m_points[0] - m_center).length(), flat(m_points[1] - m_center).length());
  }
  KyGePoint3d defaultTextPoint() override {
    const double middle = startAngle() + measure() / 2;
    return onCircle(m_center, radius() + size(4) + size(0) / 2, middle);
  }
  void drawShape(IKyGeometryBuilder* builder, const KyrStringW& shown) override {
    const double r = radius(), sweep = measure();
    if (!(r > 1e-9)) return;
    const double a0 = startAngle(), a1 = a0 + sweep;
    const KyGePoint3d e0 = onCircle(m_center, r, a0), e1 = onCircle(m_center, r, a1);
    extensionLine(builder, m_points[0], e0, 0);
    extensionLine(builder, m_points[1], e1, 1);
    if (sweep > 1e-12) {
      builder->addArc(m_center, r, a0, a1);
      // Arrows lie along the arc: their inner point a little way round it.
      const double step = std::min(sweep / 4, size(1) / r);
      arrow(builder, e0, onCircle(m_center, r, a0 + step), 0);
      arrow(builder, e1, onCircle(m_center, r, a1 - step), 1);
    }
    if (shown.IsEmpty() || !(size(0) > 0.0)) return;
    const double middle = a0 + sweep / 2;
    const KyGeVector3d tangent(-std::sin(middle), std::cos(middle), 0.0);
    const KyGePoint3d at = m_hasTextPoint ? m_textPoint : defaultTextPoint();
    const double keep = builder->getTextHeight();
    builder->setTextHeight(size(0));
    KyGeVector3d dir = tangent;
    if (dir.x < -1e-9 || (std::fabs(dir.x) <= 1e-9 && dir.y < 0.0)) dir = -dir;
    builder->addText(at, dir, shown.c_str(), nullptr, 1, 1);
    builder->setTextHeight(keep);
  }
};

// Registered with the objects manager whenever the platform starts it.
struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterDimensions); }
} g_registration;

}  // namespace

void kyrRegisterDimensions(IKyObjectsManager* manager) {
  if (!manager) return;
  manager->registerClass(IID_IKyLinearDimension, CreateAnything<KyLinearDimension>, L"Linear dimension", -1, L"KyLinearDimension", 0, nullptr);
  manager->registerClass(IID_IKyRadialDimension, CreateAnything<KyRadialDimension>, L"Radial dimension", -1, L"KyRadialDimension", 0, nullptr);
  manager->registerClass(IID_IKyDiameterDimension, CreateAnything<KyDiameterDimension>, L"Diameter dimension", -1, L"KyDiameterDimension", 0,
                         nullptr);
  manager->registerClass(IID_IKyAngularDimension, CreateAnything<KyAngularDimension>, L"Angular dimension", -1, L"KyAngularDimension", 0,
                         nullptr);
}
