// The axis symbol and the axis command run as a user runs it: picks and Enter from an input queue.
#include <gtest/gtest.h>

#include <cmath>

#include "axis/KyAxis.h"
#include "axis/KySinkAxis.h"
#include "frame/TsModule.h"
#include "kygel/KyGeEllipArc3d.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui_driver.h"
#include "testsupport/KyDocumentTest.h"

namespace {
using P = KyGePoint3d;

class AxisTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    RegisterTsStrings();
    gpKyObjManager->registerClass(IID_IKyAxis, KyTsCreate<CKyAxis>, L"Axis", -1, L"Axis", 0, nullptr);
    kyrStartEntityMonitor();
    m_previous = kyrSetInputProvider(&m_input);
    KyUiDriver::instance().clearMessageBoxes();
  }
  void TearDown() override {
    kyrSetInputProvider(m_previous);
    KyDocumentTest::TearDown();
  }

  kyrWorkID circle(const P& c, double r, const KyGeVector3d& normal = KyGeVector3d::kZAxis) {
    IKyObject* o = make(IID_IKyCircle);
    face<IKyCircle>(o, IID_IKyCircle)->set(c, r, normal);
    return o->ID();
  }
  kyrWorkID arc(const P& a, const P& b, const P& c) {
    IKyObject* o = make(IID_IKyArc);
    face<IKyArc>(o, IID_IKyArc)->set(a, b, c);
    return o->ID();
  }
  kyrWorkID line(const P& a, const P& b) {
    IKyObject* o = make(IID_IKyLine);
    face<IKyLine>(o, IID_IKyLine)->set(a, b);
    return o->ID();
  }
  kyrWorkID ellipse(const KyGeEllipArc3d& e) {
    IKyObject* o = make(IID_IKyGeometry);
    MComQIPtr<IKyGeometry, &IID_IKyGeometry> g(o);
    g->setGeometry(KyrEntityGeometry(e));
    return o->ID();
  }
  void eraseAll() {
    kyrWorkIDArray ids;
    m_doc->getObjectIds(ids);
    for (const kyrWorkID& id : ids) gpKyObjManager->eraseObject(id);
    m_input.requests.clear();
  }
  void runAxis() {
    m_input.enter();  // ends the command at its first prompt
    OnAxisCommand(nullptr);
    EXPECT_EQ(m_input.pending(), 0u);
  }
  // The geometry of the objects on the axis line type, in the order made; none may be an axis.
  std::vector<KyrEntityGeometry> centreLines() {
    std::vector<KyrEntityGeometry> out;
    kyrWorkIDArray ids;
    m_doc->getObjectIds(ids);
    for (const kyrWorkID& id : ids) {
      MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
      EXPECT_FALSE(o->isKindOf(IID_IKyAxis));
      MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(o.p);
      KyrStringW type;
      db->getLineType(type);
      if (type != L"AXIS") continue;
      EXPECT_EQ(db->getLineWeight(), 25);
      kyrGeomEntArray drawn;
      db->getGeometry(drawn);
      out.push_back(drawn[0]);
    }
    return out;
  }
  static bool isSegment(const KyrEntityGeometry& g, const P& a, const P& b) {
    if (g.geometryType() != kKyrLine) return false;
    const P s = g.line()->startPoint(), e = g.line()->endPoint();
    const KyGeTol tol(1e-6, 1e-6);
    return (s.isEqualTo(a, tol) && e.isEqualTo(b, tol)) || (s.isEqualTo(b, tol) && e.isEqualTo(a, tol));
  }
  static bool hasSegment(const std::vector<KyrEntityGeometry>& lines, const P& a, const P& b) {
    for (const KyrEntityGeometry& g : lines)
      if (isSegment(g, a, b)) return true;
    return false;
  }

  KyInputQueue m_input;
  IKyInputProvider* m_previous = nullptr;
};

TEST_F(AxisTest, ACircleAndEnterGiveItsCrossAlongXAndY) {
  // Also for a circle in a turned plane: the cross follows the world axes.
  for (const KyGeVector3d& normal : {KyGeVector3d::kZAxis, KyGeVector3d(0, 0.6, 0.8)}) {
    const kyrWorkID id = circle(P(5, 5, 0), 10, normal);
    m_input.pick(id, P(15, 5, 0));
    m_input.enter();
    runAxis();
    const std::vector<KyrEntityGeometry> lines = centreLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(isSegment(lines[0], P(-7, 5, 0), P(5, 5, 0)));
    EXPECT_TRUE(isSegment(lines[1], P(5, 5, 0), P(17, 5, 0)));
    EXPECT_TRUE(isSegment(lines[2], P(5, -7, 0), P(5, 5, 0)));
    EXPECT_TRUE(isSegment(lines[3], P(5, 5, 0), P(5, 17, 0)));
    // The second prompt offers Enter after a circle.
    EXPECT_EQ(m_input.requests[1].prompt, L"Select second object or <Enter>");
    eraseAll();
  }
}

TEST_F(AxisTest, EnterOrCancelAtTheFirstPromptMakesNothing) {
  circle(P(0, 0, 0), 5);
  runAxis();
  m_input.cancel();
  OnAxisCommand(nullptr);
  EXPECT_TRUE(centreLines().empty());
  EXPECT_EQ(m_input.requests.size(), 2u);
}

TEST_F(AxisTest, ALockedLayerStopsTheCommandBeforeItAsks) {
  m_doc->setLayerLocked(L"0", true);
  OnAxisCommand(nullptr);
  EXPECT_TRUE(m_input.requests.empty());
}

TEST_F(AxisTest, TwoConcentricArcsGiveTheMiddleArcOverBoth) {
  const kyrWorkID a = arc(P(60, 0, 0), P(56, 8, 0), P(50, 10, 0));      // radius 10, 0 to 90 degrees
  const kyrWorkID b = arc(P(50 + 20 * std::cos(M_PI / 4), 20 * std::sin(M_PI / 4), 0), P(50, 20, 0), P(30, 0, 0));
  m_input.pick(a, P(56, 8, 0));
  m_input.pick(b, P(50, 20, 0));
  runAxis();
  const std::vector<KyrEntityGeometry> lines = centreLines();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].geometryType(), kKyrCircArc);
  const KyGeCircArc3d& middle = *lines[0].circArc();
  EXPECT_TRUE(middle.center().isEqualTo(P(50, 0, 0)));
  EXPECT_NEAR(middle.radius(), 15, 1e-9);
  const double delta = 2.0 / 15;
  EXPECT_TRUE(middle.startPoint().isEqualTo(P(50 + 15 * std::cos(-delta), 15 * std::sin(-delta), 0)));
  EXPECT_TRUE(middle.endPoint().isEqualTo(P(50 + 15 * std::cos(M_PI + delta), 15 * std::sin(M_PI + delta), 0)));
}

TEST_F(AxisTest, ArcsWithoutACommonCentreAreRefused) {
  const kyrWorkID a = arc(P(60, 0, 0), P(56, 8, 0), P(50, 10, 0));
  const kyrWorkID b = arc(P(71, 0, 0), P(66, 8, 0), P(61, 10, 0));
  m_input.pick(a, P(56, 8, 0));
  m_input.pick(b, P(66, 8, 0));
  runAxis();
  EXPECT_TRUE(centreLines().empty());
  ASSERT_FALSE(KyUiDriver::instance().messageBoxes().empty());
  EXPECT_EQ(KyUiDriver::instance().messageBoxes().back(), L"Specified arcs have no common center!\n");
}

TEST_F(AxisTest, TwoCirclesAndEnterGiveSevenAxes) {
  const kyrWorkID a = circle(P(0, 0, 0), 5), b = circle(P(30, 0, 0), 8);
  m_input.pick(a, P(5, 0, 0));
  m_input.pick(b, P(38, 0, 0));
  m_input.enter();
  runAxis();
  const std::vector<KyrEntityGeometry> lines = centreLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_TRUE(hasSegment(lines, P(0, 0, 0), P(30, 0, 0)));
  EXPECT_TRUE(hasSegment(lines, P(0, 0, 0), P(-7, 0, 0)));
  EXPECT_TRUE(hasSegment(lines, P(30, 0, 0), P(40, 0, 0)));
  EXPECT_TRUE(hasSegment(lines, P(0, 0, 0), P(0, 7, 0)));
  EXPECT_TRUE(hasSegment(lines, P(30, -10, 0), P(30, 0, 0)));
  EXPECT_EQ(m_input.requests[2].prompt, L"Specify first trim point / Select third object or <Enter>");
}

TEST_F(AxisTest, TwoCirclesAndTwoTrimPointsGiveTheTrimmedSymmetryAxis) {
  const kyrWorkID a = circle(P(0, 0, 0), 5), b = circle(P(30, 0, 0), 5);
  m_input.pick(a, P(5, 0, 0));
  m_input.pick(b, P(35, 0, 0));
  m_input.point(P(20, 12, 0));  // first trim point: the axis runs from the middle up to y 12
  m_input.point(P(10, -4, 0));  // beyond the middle from it: the axis starts at y -4
  runAxis();
  const std::vector<KyrEntityGeometry> lines = centreLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(isSegment(lines[0], P(15, -4, 0), P(15, 12, 0)));
}

TEST_F(AxisTest, APitchCircleThroughThreeCirclesGivesRadialAxes) {
  // Four holes on a circle of radius 20 about 100,0; one more off it.
  const kyrWorkID a = circle(P(120, 0, 0), 2), b = circle(P(80, 0, 0), 2), c = circle(P(100, 20, 0), 2);
  circle(P(100, -20, 0), 3);
  circle(P(110, 5, 0), 2);
  m_input.pick(a, P(122, 0, 0));
  m_input.pick(b, P(82, 0, 0));
  m_input.pick(c, P(102, 20, 0));
  runAxis();
  const std::vector<KyrEntityGeometry> lines = centreLines();
  ASSERT_EQ(lines.size(), 1u + 2 * 4);
  ASSERT_EQ(lines[0].geometryType(), kKyrCircArc);
  EXPECT_TRUE(lines[0].circArc()->isClosed());
  EXPECT_NEAR(lines[0].circArc()->radius(), 20, 1e-9);
  EXPECT_TRUE(hasSegment(lines, P(100, -25, 0), P(100, -20, 0)));
  EXPECT_TRUE(hasSegment(lines, P(100, -20, 0), P(100, -15, 0)));
}

TEST_F(AxisTest, LinesInAnXRotateAndEnterGiveTheOtherBisector) {
  const kyrWorkID a = line(P(80, 40, 0), P(120, 80, 0)), b = line(P(80, 80, 0), P(120, 40, 0));
  m_input.pick(a, P(90, 50, 0));
  m_input.pick(b, P(90, 70, 0));
  m_input.enter();
  runAxis();
  std::vector<KyrEntityGeometry> lines = centreLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(isSegment(lines[0], P(78, 60, 0), P(122, 60, 0)));
  eraseAll();
  const kyrWorkID c = line(P(80, 40, 0), P(120, 80, 0)), d = line(P(80, 80, 0), P(120, 40, 0));
  m_input.pick(c, P(90, 50, 0));
  m_input.pick(d, P(90, 70, 0));
  m_input.text(L"R");
  m_input.enter();
  runAxis();
  lines = centreLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(isSegment(lines[0], P(100, 38, 0), P(100, 82, 0)));
}

TEST_F(AxisTest, ParallelLinesGiveTheMiddleLine) {
  const kyrWorkID a = line(P(0, 0, 0), P(40, 0, 0)), b = line(P(0, 10, 0), P(40, 10, 0));
  m_input.pick(a, P(20, 0, 0));
  m_input.pick(b, P(20, 10, 0));
  m_input.enter();
  runAxis();
  const std::vector<KyrEntityGeometry> lines = centreLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(isSegment(lines[0], P(-2, 5, 0), P(42, 5, 0)));
}

TEST_F(AxisTest, SkewLinesAreRefusedWithTheMessage) {
  const kyrWorkID a = line(P(0, 0, 0), P(20, 20, 0)), b = line(P(0, 20, 5), P(20, 0, 5));
  m_input.pick(a, P(5, 5, 0));
  m_input.pick(b, P(5, 15, 5));
  runAxis();
  EXPECT_TRUE(centreLines().empty());
  ASSERT_FALSE(KyUiDriver::instance().messageBoxes().empty());
  EXPECT_EQ(KyUiDriver::instance().messageBoxes().back(), L"Selected lines lie on different straight lines!\n");
  // The sink asks for a first object again.
  EXPECT_EQ(m_input.requests.back().prompt, L"Select first object");
}

TEST_F(AxisTest, AClosedEllipseGivesItsAxesAndAnOpenOneCannotBePicked) {
  const kyrWorkID e = ellipse(KyGeEllipArc3d(P(0, 0, 0), KyGeVector3d(0, 1, 0), KyGeVector3d(-1, 0, 0), 10, 4));
  m_input.pick(e, P(0, 10, 0));
  runAxis();
  const std::vector<KyrEntityGeometry> lines = centreLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(hasSegment(lines, P(0, 0, 0), P(0, -12, 0)));
  EXPECT_TRUE(hasSegment(lines, P(0, 0, 0), P(-6, 0, 0)));
  eraseAll();
  const kyrWorkID open = ellipse(KyGeEllipArc3d(P(0, 0, 0), KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0), 10, 4, 0, M_PI));
  m_input.pick(open, P(0, 4, 0));
  runAxis();
  EXPECT_TRUE(centreLines().empty());
}

// ---- the symbol itself ----

class AxisSymbolTest : public AxisTest {
 protected:
  CKyAxis* axis(const KyrEntityGeometry& g) {
    IKyObject* o = make(IID_IKyAxis);
    auto* a = dynamic_cast<CKyAxis*>(o);
    a->setGeometry(g);
    return a;
  }
};

TEST_F(AxisSymbolTest, DrawsOnTheAxisLineKindAndReopensAlike) {
  CKyAxis* a = axis(KyrEntityGeometry(KyGeCircArc3d(P(1, 2, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 5, 0, 1)));
  axis(KyrEntityGeometry(KyGeLineSeg3d(P(0, 0, 0), P(3, 0, 0))));
  kyrGeomEntArray drawn = KyDocumentTest::drawn(a);
  ASSERT_EQ(drawn.GetSize(), 1);
  EXPECT_EQ(drawn[0].lineType(), 4);
  const std::vector<IKyObject*> reopened = saveAndReopen();
  ASSERT_EQ(reopened.size(), 2u);
  EXPECT_TRUE(reopened[0]->isKindOf(IID_IKyAxis));
  // An empty axis draws nothing and has no stretch points.
  CKyAxis* empty = axis(KyrEntityGeometry());
  EXPECT_EQ(KyDocumentTest::drawn(empty).GetSize(), 0);
  KyrArray<KyGePoint3d> points;
  empty->getStretchPoints(points);
  EXPECT_EQ(points.GetSize(), 0);
}

TEST_F(AxisSymbolTest, StretchPointsMoveTheirPartOnly) {
  CKyAxis* c = axis(KyrEntityGeometry(KyGeCircArc3d(P(0, 0, 0), KyGeVector3d::kZAxis, 10)));
  KyrArray<KyGePoint3d> points;
  c->getStretchPoints(points);
  ASSERT_EQ(points.GetSize(), 5);
  EXPECT_TRUE(points[2].isEqualTo(P(-10, 0, 0)));
  kyrIntArray index;
  index.Add(3);
  EXPECT_EQ(c->moveStretchPointsAt(index, KyGeVector3d(0, 5, 0)), S_OK);
  KyrEntityGeometry g;
  c->getGeometry(g);
  EXPECT_NEAR(g.circArc()->radius(), 15, 1e-9);
  EXPECT_TRUE(g.circArc()->center().isEqualTo(P(0, 0, 0)));
  index[0] = 0;
  c->moveStretchPointsAt(index, KyGeVector3d(1, 1, 0));
  c->getGeometry(g);
  EXPECT_TRUE(g.circArc()->center().isEqualTo(P(1, 1, 0)));
  EXPECT_NEAR(g.circArc()->radius(), 15, 1e-9);
  // The middle of an arc moved onto the line of its ends: no arc, nothing changes.
  CKyAxis* a = axis(KyrEntityGeometry(KyGeCircArc3d(P(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 0, M_PI)));
  a->getStretchPoints(points);
  points.RemoveAll();
  a->getStretchPoints(points);
  ASSERT_EQ(points.GetSize(), 3);
  index[0] = 2;
  EXPECT_EQ(a->moveStretchPointsAt(index, KyGeVector3d(0, -10, 0)), E_FAIL);
  a->getGeometry(g);
  EXPECT_NEAR(g.circArc()->radius(), 10, 1e-9);
}

TEST_F(AxisSymbolTest, QueriesEndAtTheOwnerWithoutAskingBack) {
  CKyAxis* a = axis(KyrEntityGeometry());
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(a->QueryInterface(KYR_GUID("12345678-0000-0000-0000-000000000000"), &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(a->QueryInterface(IID_IKyDbObject, &out), S_OK);
  static_cast<IKyDbObject*>(out)->Release();
  EXPECT_EQ(a->QueryInterface(IID_IKyAxis, &out), S_OK);
  EXPECT_EQ(out, static_cast<IKyAxis*>(a));
  a->Release();
}
}  // namespace
