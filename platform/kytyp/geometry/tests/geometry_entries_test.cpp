// Geometry entries: kinds, deep copies, accessors, transformation, blocks and intersections.
#include <gtest/gtest.h>

#include <cmath>

#include "kytyp/KYRGeometry.h"
#include "testsupport/KyReportCollector.h"

namespace {
const KyGeTol kTol(1e-9, 1e-9);

TEST(KyrEntityGeometry, FreshEntryHasTheDefaults) {
  const KyrEntityGeometry e;
  EXPECT_TRUE(e.isNull());
  EXPECT_EQ(e.geometryType(), 0);
  EXPECT_EQ(e.color(), 0);
  EXPECT_EQ(e.lineType(), 2);
  EXPECT_EQ(e.lineWeight(), -3);
  EXPECT_TRUE(e.extendedProps().IsEmpty());
}

TEST(KyrEntityGeometry, SetterReplacesTheHeldRecordAndKeepsAttributes) {
  KyrEntityGeometry e;
  e = kyrText(L"abc", KyGePoint3d(1, 2, 0), 2.5);
  e.setColor(5);
  e.setLineWeight(40);
  e.extendedProps().setIProperty(kKyGeomPropDrawId, 7);
  ASSERT_NE(e.text(), nullptr);
  e = KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(e.geometryType(), kKyrLine);
  EXPECT_EQ(e.color(), 5);
  EXPECT_EQ(e.lineWeight(), 40);
  int32_t id = 0;
  EXPECT_TRUE(e.extendedProps().getIProperty(kKyGeomPropDrawId, id));
  EXPECT_EQ(id, 7);
}

TEST(KyrEntityGeometry, AccessorsAnswerOnlyTheirKinds) {
  AssertionsOn on;
  ReportCollector reports;
  KyrEntityGeometry e(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  EXPECT_EQ(e.pline(), nullptr);
  EXPECT_TRUE(reports.saw(L"(_entType!=kKyrPolyline)"));
  EXPECT_EQ(static_cast<const void*>(e.line()), static_cast<const void*>(&e));
  e.setGeometryType(kKyrPolyline);
  EXPECT_EQ(static_cast<const void*>(e.pline()), static_cast<const void*>(&e));
  KyrEntityGeometry p(KyGePoint3d(1, 2, 3), kKyrVertex), q(KyGePoint3d(4, 5, 6));
  EXPECT_NE(p.point(), nullptr);
  EXPECT_NE(q.point(), nullptr);

  KyrEntityGeometry plane;
  plane = KyGePlane();
  EXPECT_EQ(plane.asCurve(), nullptr);
  EXPECT_EQ(plane.asEntity3d(), static_cast<const KyGeEntity3d*>(plane.planeSegment()));
  KyrEntityGeometry off;
  off = KyGeOffsetCurve3d(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0)), KyGeVector3d::kZAxis, 1.0);
  EXPECT_EQ(off.asCurve(), off.offsetCurve());
}

TEST(KyrEntityGeometry, CopiesAreDeepForEveryKind) {
  kyrPline3d pl;
  pl.addVertex(KyGePoint3d(0, 0, 0), 1.0);
  pl.addVertex(KyGePoint3d(2, 0, 0));
  kyrHatch hatch;
  hatch.addLoop(pl);
  kyrRepeatedShape shape;
  shape.m_shape = KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0));
  shape.m_copies.Add(KyrEntityGeometry(KyGePoint3d(3, 3, 3)));
  kyrObjGeomRef ref;
  ref.m_id = kyrWorkID(KYR_GUID("11111111-2222-3333-4444-555555555555"), 4);
  ref.m_matrix = KyGeMatrix3d::translation({1, 2, 3});
  ref.m_flag = 9;
  kyrCylinder cyl{KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 2), 1.0};

  std::vector<KyrEntityGeometry> sources;
  sources.emplace_back(KyGePoint3d(1, 2, 3));
  sources.emplace_back(pl);
  sources.emplace_back(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0));
  KyrEntityGeometry h;
  h = hatch;
  sources.push_back(h);
  KyrEntityGeometry r;
  r = shape;
  sources.push_back(r);
  KyrEntityGeometry g;
  g = ref;
  sources.push_back(g);
  KyrEntityGeometry c;
  c = cyl;
  sources.push_back(c);
  KyrEntityGeometry t;
  t = kyrTriangle(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0), KyGePoint3d(0, 1, 0));
  sources.push_back(t);

  const KyGeMatrix3d move = KyGeMatrix3d::translation({10, 0, 0});
  for (const KyrEntityGeometry& src : sources) {
    SCOPED_TRACE(src.geometryType());
    KyrEntityGeometry copy(src);
    EXPECT_TRUE(copy.isEqualTo(src, kTol));
    const _kyrBoundBlock before = src.getBoundBlock();
    ASSERT_TRUE(copy.transformBy(move));
    // The source does not move with its copy.
    EXPECT_TRUE(src.getBoundBlock().isEqualTo(before, kTol));
    EXPECT_FALSE(copy.isEqualTo(src, kTol));
    if (before.isValid()) {
      _kyrBoundBlock moved(before);
      moved.transformBy(move);
      EXPECT_TRUE(copy.getBoundBlock().getOrthogonal().isEqualTo(moved.getOrthogonal(), KyGeTol(1e-6, 1e-6)));
    }
  }
  EXPECT_EQ(KyrEntityGeometry(g).objGeomRef()->m_flag, 9);
  EXPECT_EQ(KyrEntityGeometry(g).objGeomRef()->m_id, ref.m_id);
}

TEST(KyrEntityGeometry, UnknownKindCopiesOnlyTheAttributes) {
  KyrEntityGeometry e;
  e.setGeometryType(4);
  e.setColor(3);
  const KyrEntityGeometry copy(e);
  EXPECT_EQ(copy.geometryType(), 4);
  EXPECT_EQ(copy.color(), 3);
  EXPECT_EQ(copy.asCurve(), nullptr);
}

TEST(KyrEntityGeometry, OffsetCurveCopyOwnsItsBaseCurve) {
  KyrEntityGeometry* src = new KyrEntityGeometry;
  KyGeOffsetCurve3d off(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0), KyGeVector3d::kZAxis, 0.5);
  off.reverseParam();
  *src = off;
  const KyrEntityGeometry copy(*src);
  const KyGePoint3d expected = src->asCurve()->evalPoint(1.0);
  delete src;
  ASSERT_NE(copy.offsetCurve(), nullptr);
  EXPECT_EQ(copy.offsetCurve()->offsetDistance(), 0.5);
  EXPECT_FALSE(copy.offsetCurve()->paramDirection());
  EXPECT_TRUE(copy.asCurve()->evalPoint(1.0).isEqualTo(expected, KyGeTol(1e-9, 1e-9)));
}

TEST(KyrEntityGeometry, CurveAssignmentChoosesTheKindOrRefuses) {
  AssertionsOn on;
  ReportCollector reports;
  KyrEntityGeometry e;
  e = static_cast<const KyGeCurve3d&>(KyGeRay3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis));
  EXPECT_EQ(e.geometryType(), kKyrRay);
  const KyGeLineSeg3d seg(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  const KyGeCompositeCurve3d chain({&seg});
  e = static_cast<const KyGeCurve3d&>(chain);
  EXPECT_EQ(e.geometryType(), kKyrRay);
  EXPECT_TRUE(reports.saw(L"0x80070057"));
  e = static_cast<const KyGeCurve3d&>(kyrPline3d());
  EXPECT_EQ(e.geometryType(), kKyrPolyline);
}

struct IntersectCase {
  const char* name;
  KyrEntityGeometry a, b;
  size_t count;
};

TEST(KyrEntityGeometry, IntersectionsBetweenKinds) {
  const KyGeLineSeg3d crossing(KyGePoint3d(-5, 1, 0), KyGePoint3d(5, 1, 0));
  const KyGeLineSeg3d parallel(KyGePoint3d(-5, 0, 0), KyGePoint3d(5, 0, 0));
  const KyGeLineSeg3d vertical(KyGePoint3d(0, -5, 0), KyGePoint3d(0, 5, 0));
  const KyGeLineSeg3d tangent(KyGePoint3d(-5, 2, 0), KyGePoint3d(5, 2, 0));
  const KyGeCircArc3d circle(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0);
  KyGePoint3d sq[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1.5, 0}, {-1, 1.5, 0}};
  kyrPline3d square(sq, 4, KyGeVector3d::kZAxis, true);
  KyrEntityGeometry tri, sphere, plane, text, hatch;
  tri = kyrTriangle(KyGePoint3d(0, 0, -1), KyGePoint3d(0, 0, 1), KyGePoint3d(0, 3, 0));
  sphere = kyrSphere{KyGePoint3d(0, 0, 0), 1.0};
  plane = KyGePlane(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis);
  text = kyrText(L"x", KyGePoint3d(), 1.0);
  const KyGeLineSeg3d diag(KyGePoint3d(-4, 1, 0), KyGePoint3d(4, 1, 0));

  std::vector<IntersectCase> cases;
  cases.push_back({"line x line", KyrEntityGeometry(vertical), KyrEntityGeometry(crossing), 1});
  cases.push_back({"parallel lines", KyrEntityGeometry(crossing), KyrEntityGeometry(parallel), 0});
  cases.push_back({"circle x line through centre", KyrEntityGeometry(circle), KyrEntityGeometry(parallel), 2});
  cases.push_back({"tangent line x circle", KyrEntityGeometry(tangent), KyrEntityGeometry(circle), 1});
  cases.push_back({"polyline x line", KyrEntityGeometry(square), KyrEntityGeometry(vertical), 2});
  cases.push_back({"line x polyline", KyrEntityGeometry(vertical), KyrEntityGeometry(square), 2});
  cases.push_back({"triangle x segment", tri, KyrEntityGeometry(diag), 1});
  cases.push_back({"triangle x arc", tri, KyrEntityGeometry(circle), 0});
  cases.push_back({"sphere x line", sphere, KyrEntityGeometry(parallel), 2});
  cases.push_back({"plane x circle", plane, KyrEntityGeometry(circle), 2});
  cases.push_back({"text x line", text, KyrEntityGeometry(parallel), 0});
  for (const IntersectCase& c : cases) {
    SCOPED_TRACE(c.name);
    kyrPoint3dArray pts;
    pts.Add(KyGePoint3d(99, 99, 99));  // emptied first
    EXPECT_EQ(c.a.intersectBy(c.b, pts, KyGeTol(1e-7, 1e-7)), c.count > 0);
    EXPECT_EQ(size_t(pts.GetSize()), c.count);
  }
  kyrPoint3dArray pts;
  KyrEntityGeometry(vertical).intersectBy(KyrEntityGeometry(crossing), pts);
  ASSERT_EQ(pts.GetSize(), 1);
  EXPECT_TRUE(pts[0].isEqualTo(KyGePoint3d(0, 1, 0)));
  tri.intersectBy(KyrEntityGeometry(diag), pts);
  ASSERT_EQ(pts.GetSize(), 1);
  EXPECT_TRUE(pts[0].isEqualTo(KyGePoint3d(0, 1, 0), KyGeTol(1e-9, 1e-9)));
}

TEST(KyrEntityGeometry, NotImplementedPairsAreReportedOnce) {
  AssertionsOn on;
  ReportCollector reports;
  KyrEntityGeometry hatch;
  hatch.setGeometryType(kKyrHatch);
  kyrPoint3dArray pts;
  pts.Add(KyGePoint3d());
  EXPECT_FALSE(hatch.intersectBy(KyrEntityGeometry(KyGeLineSeg3d()), pts));
  EXPECT_TRUE(pts.IsEmpty());
  EXPECT_FALSE(hatch.intersectBy(KyrEntityGeometry(KyGeLineSeg3d()), pts));
  int seen = 0;
  for (const auto& t : reports.texts()) seen += t.find(L"0x80004001") != std::wstring::npos;
  EXPECT_EQ(seen, 1);
}

TEST(KyrGeomArrays, BlocksOfEmptyAndTransformedSets) {
  const kyrPline3dArray none;
  EXPECT_TRUE(none.getBoundBlock().isEqualTo(_kyrBoundBlock(false)));
  KyGePoint3d a[2] = {{0, 0, 0}, {2, 1, 0}}, b[2] = {{-1, 3, 0}, {1, 4, 0}}, c[2] = {{5, 0, 1}, {6, 0, 1}};
  kyrPline3dArray three;
  three.Add(kyrPline3d(a, 2));
  three.Add(kyrPline3d(b, 2));
  three.Add(kyrPline3d(c, 2));
  _kyrBoundBlock one(false);
  one.mergeWith(three[0].kyr_boundBlock());
  EXPECT_TRUE(one.isEqualTo(three[0].kyr_boundBlock()));
  three.transformBy(KyGeMatrix3d::translation({1, 1, 1}));
  KyGePoint3d mn, mx;
  ASSERT_TRUE(three.getBoundBlock().getMinMaxPoints(mn, mx));
  EXPECT_TRUE(mn.isEqualTo(KyGePoint3d(0, 1, 1)));
  EXPECT_TRUE(mx.isEqualTo(KyGePoint3d(7, 5, 2)));

  PlineRegion region;
  region.m_outer = kyrPline3d(a, 2);
  region.m_holes.Add(kyrPline3d(b, 2));
  region.m_holes.Add(kyrPline3d(c, 2));
  PlineRegion copy(region);
  copy.m_outer.setPointAt(0, KyGePoint3d(9, 9, 9));
  copy.m_holes[1].setPointAt(0, KyGePoint3d(9, 9, 9));
  EXPECT_TRUE(region.m_outer.getPointAt(0).isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(region.m_holes[1].getPointAt(0).isEqualTo(KyGePoint3d(5, 0, 1)));

  kyrGeomEntArray ents;
  EXPECT_FALSE(ents.getOrthoBoundBlock().isValid());
  ents.Add(KyrEntityGeometry(KyGePoint3d(1, 1, 1)));
  ents.Add(KyrEntityGeometry(KyGePoint3d(-1, 0, 3)));
  ents.setColor(7);
  EXPECT_EQ(ents[1].color(), 7);
  ASSERT_TRUE(ents.getOrthoBoundBlock().getMinMaxPoints(mn, mx));
  EXPECT_TRUE(mx.isEqualTo(KyGePoint3d(1, 1, 3)));
}

TEST(KyGeometryParam, EmptyCopiesAndAssignment) {
  const KyGeometryParam fresh;
  EXPECT_TRUE(fresh.isNull());
  EXPECT_EQ(fresh.m_id.m_lFlag, -1);
  EXPECT_EQ(fresh.m_id2.m_lFlag, -1);
  KyGeometryParam* src = new KyGeometryParam;
  src->m_id = kyrWorkID(KYR_GUID("11111111-2222-3333-4444-555555555555"), 2);
  src->m_complexId.m_path.Add(src->m_id);
  src->m_complexId.m_subent.m_type = 2;
  src->m_param1 = 1.5;
  src->m_kind = 1;
  const KyGeometryParam copy(*src);
  EXPECT_TRUE(copy == *src);
  KyGeometryParam other;
  other = *src;
  delete src;
  EXPECT_TRUE(other == copy);
  EXPECT_EQ(other.m_complexId.m_path.GetSize(), 1);
  KyGePoint3d pt;
  const KyrEntityGeometry line(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0)));
  EXPECT_EQ(copy.getPoint(pt, &line), S_OK);
  EXPECT_EQ(fresh.getPoint(pt, &line), E_FAIL);
}

TEST(KyPickResult, FreshRecordAndCancelledPointInput) {
  const KyPickResult r;
  EXPECT_EQ(r.m_type, 0);
  EXPECT_TRUE(r.m_geometry.isNull());
  EXPECT_TRUE(r.m_id.IsNull());
  EXPECT_FALSE(r.m_flag);
  EXPECT_TRUE(r.m_param.isNull());
  KyGePoint3d pt(1, 2, 3);
  EXPECT_FALSE(KyrGetPoint(pt, L"Point"));  // nothing answers: cancelled
  EXPECT_EQ(pt, KyGePoint3d(1, 2, 3));
}
}  // namespace

// Lines and ellipses are bounded exactly; other curves by samples whose number and tolerance follow
// the curve's size, so a huge curve costs no more than a small one.
TEST(KyrEntityGeometry, CurveBoundsAreExactOrBounded) {
  struct Case {
    const char* name;
    KyrEntityGeometry entry;
    KyGePoint3d min, max;
    double tol;
  };
  const double big = 1e12;
  KyGePoint3dArray fit;
  for (int i = 0; i <= 8; ++i) fit.push_back(KyGePoint3d(big * i, big * ((i % 2) ? 1 : -1), 0));
  const Case cases[] = {
      {"line", KyrEntityGeometry(static_cast<const KyGeCurve3d&>(KyGeLineSeg3d(KyGePoint3d(3, -1, 2), KyGePoint3d(-1, 4, 0)))),
       {-1, -1, 0}, {3, 4, 2}, 0.0},
      {"quarter ellipse",
       KyrEntityGeometry(static_cast<const KyGeCurve3d&>(
           KyGeEllipArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 4, 2, 0.25, KyGe::kPi * 0.75))),
       {-4 * std::cos(KyGe::kPi * 0.25), 2 * std::sin(0.25), 0}, {4 * std::cos(0.25), 2, 0}, 1e-12},
      {"huge ellipse",
       KyrEntityGeometry(static_cast<const KyGeCurve3d&>(
           KyGeEllipArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, big, big / 3))),
       {-big, -big / 3, 0}, {big, big / 3, 0}, 1.0},
      {"huge spline", KyrEntityGeometry(static_cast<const KyGeCurve3d&>(KyGeNurbCurve3d(fit))), {0, -big * 1.2, 0},
       {big * 8, big * 1.2, 0}, big * 0.3},
  };
  for (const Case& c : cases) {
    KyGePoint3d mn, mx;
    ASSERT_TRUE(c.entry.getBoundBlock().getMinMaxPoints(mn, mx)) << c.name;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(mn[k], c.min[k], c.tol) << c.name << " min " << k;
      EXPECT_NEAR(mx[k], c.max[k], c.tol) << c.name << " max " << k;
    }
  }
}

TEST(KyGeCurveSamples, AskingTooFineATolerancePaysAFixedPrice) {
  const KyGeEllipArc3d huge(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 1e12, 1e11);
  KyGePoint3dArray pts;
  huge.getSamplePoints(-1e9, 1e9, 1e-6, pts);
  EXPECT_GT(pts.size(), 1000u);
  EXPECT_LE(pts.size(), size_t(1 << 16) + 1);
}
