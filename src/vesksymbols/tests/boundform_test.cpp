// Bound forms: the record and its defaults, properties, the picture of each type, the pattern
// files and the stored block.
#include <cmath>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "boundform/KyBoundForm.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyui/kyui.h"
#include "kyrrt/KyrText.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyContextForwarder.h"
#include "vesk_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class BoundFormTest : public VeskTest {
 protected:
  CKyBoundForm* form(std::initializer_list<KyGePoint3d> points, int type, bool closed = false) {
    IKyObject* o = make(CLSID_KyBoundForm);
    CKyBoundForm* f = dynamic_cast<CKyBoundForm*>(as<IKyBoundForm>(o, IID_IKyBoundForm));
    kyrPline3d& p = f->polyline();
    for (const KyGePoint3d& v : points) p.addVertex(v);
    p.setClosed(closed);
    f->SetType(type);
    return f;
  }
  static std::vector<KyGeLineSeg3d> lines(CKyBoundForm* f) {
    kyrGeomEntArray parts;
    kyrDrawnParts(f, parts);
    std::vector<KyGeLineSeg3d> out;
    for (const KyrEntityGeometry& e : parts)
      if (e.geometryType() == kKyrLine) out.push_back(*e.line());
    return out;
  }
  static std::vector<const kyrHatch*> hatches(const kyrGeomEntArray& parts) {
    std::vector<const kyrHatch*> out;
    for (const KyrEntityGeometry& e : parts)
      if (e.geometryType() == kKyrHatch) out.push_back(e.hatch());
    return out;
  }
};

MObjPtr<IKyrStream> newStream() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST_F(BoundFormTest, DashBandOfTwentyOneDashesOnEitherSide) {
  for (int side : {0, 1}) {
    CKyBoundForm* f = form({{0, 0, 0}, {100, 0, 0}}, BF_DASHBAND);
    f->SetSide(side);
    const std::vector<KyGeLineSeg3d> all = lines(f);
    ASSERT_EQ(all.size(), 22u) << "21 dashes and the outer edge";
    const double y = side == 0 ? 10.0 : -10.0;
    for (int k = 0; k <= 20; ++k) {
      EXPECT_NEAR_POINT(all[k].startPoint(), KyGePoint3d(5.0 * k, 0, 0));
      EXPECT_NEAR_POINT(all[k].endPoint(), KyGePoint3d(5.0 * k, y, 0));
    }
    EXPECT_NEAR_POINT(all[21].startPoint(), KyGePoint3d(0, y, 0));
    EXPECT_NEAR_POINT(all[21].endPoint(), KyGePoint3d(100, y, 0));
  }
}

TEST_F(BoundFormTest, RangeShorterThanThePitchHasOneDashInTheMiddle) {
  const std::vector<KyGeLineSeg3d> all = lines(form({{0, 0, 0}, {3, 0, 0}}, BF_DASHBAND));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NEAR_POINT(all[0].startPoint(), KyGePoint3d(1.5, 0, 0));
}

TEST_F(BoundFormTest, RightAngleCorners) {
  // Turning left with the band on the left: an inner corner; the dashes end at the perpendicular feet.
  const std::vector<KyGeLineSeg3d> inner = lines(form({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, BF_DASHBAND));
  ASSERT_EQ(inner.size(), 19u + 1 + 19 + 1);
  EXPECT_NEAR_POINT(inner[18].startPoint(), KyGePoint3d(90, 0, 0));
  EXPECT_NEAR_POINT(inner[19].endPoint(), KyGePoint3d(90, 10, 0)) << "the outer edges meet where the offsets cross";
  EXPECT_NEAR_POINT(inner[20].startPoint(), KyGePoint3d(100, 10, 0));
  EXPECT_NEAR_POINT(inner[39].startPoint(), KyGePoint3d(90, 10, 0));
  // Turning right: an outer corner; the ranges keep their length and the edges meet at the mitre.
  const std::vector<KyGeLineSeg3d> outer = lines(form({{0, 0, 0}, {100, 0, 0}, {100, -100, 0}}, BF_DASHBAND));
  ASSERT_EQ(outer.size(), 21u + 1 + 21 + 1);
  EXPECT_NEAR_POINT(outer[21].endPoint(), KyGePoint3d(110, 10, 0));
  EXPECT_NEAR_POINT(outer[43].startPoint(), KyGePoint3d(110, 10, 0));
}

TEST_F(BoundFormTest, DashesOnAnArcPointToTheCentreWhenTheBandIsInside) {
  // A half circle of radius 50 turning left, band on the left: the band lies inside the arc.
  CKyBoundForm* f = form({}, BF_DASHBAND);
  f->polyline().addVertex(KyGePoint3d(50, 0, 0), 1.0);
  f->polyline().addVertex(KyGePoint3d(-50, 0, 0));
  const std::vector<KyGeLineSeg3d> all = lines(f);
  ASSERT_GT(all.size(), 30u);
  for (const KyGeLineSeg3d& dash : all) EXPECT_NEAR(dash.endPoint().distanceTo(KyGePoint3d::kOrigin), 40.0, 1e-6);
}

TEST_F(BoundFormTest, HeatInsulationLoopsFillTheLengthExactly) {
  kyrGeomEntArray parts;
  kyrDrawnParts(form({{0, 0, 0}, {100, 0, 0}}, BF_HEAT_ISOLATION), parts);
  std::vector<const KyGeCircArc3d*> arcs;
  std::vector<KyGeLineSeg3d> segs;
  for (const KyrEntityGeometry& e : parts) {
    if (e.geometryType() == kKyrCircArc) arcs.push_back(e.circArc());
    if (e.geometryType() == kKyrLine) segs.push_back(*e.line());
  }
  // Pitch 15 fitted to 100: six elements of 100/6, each three arcs and two tangent lines.
  ASSERT_EQ(arcs.size(), 18u);
  ASSERT_EQ(segs.size(), 13u);
  for (const KyGeCircArc3d* a : arcs) EXPECT_NEAR(a->radius(), 2.0, 1e-9);
  EXPECT_NEAR_POINT(arcs[1]->center(), KyGePoint3d(100.0 / 12, 8, 0));
  EXPECT_NEAR_POINT(arcs[17]->center(), KyGePoint3d(100, 2, 0));
  // The rising line leaves both circles at right angles to their radii.
  const KyGeLineSeg3d& rise = segs[0];
  const KyGeVector3d along = rise.endPoint() - rise.startPoint();
  EXPECT_NEAR(along.dotProduct(rise.startPoint() - arcs[0]->center()), 0.0, 1e-6);
  EXPECT_NEAR(along.dotProduct(rise.endPoint() - arcs[1]->center()), 0.0, 1e-6);
  EXPECT_NEAR_POINT(segs[12].endPoint(), KyGePoint3d(100, 10, 0));
}

TEST_F(BoundFormTest, HeatInsulationRoundsAnInnerCornerWithALoop) {
  kyrGeomEntArray parts;
  kyrDrawnParts(form({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, BF_HEAT_ISOLATION), parts);
  int loops = 0;
  for (const KyrEntityGeometry& e : parts) {
    std::vector<KyGePoint3d> points;
    if (e.geometryType() == kKyrLine) points = {e.line()->startPoint(), e.line()->endPoint()};
    if (e.geometryType() == kKyrCircArc) {
      points = {e.circArc()->startPoint(), e.circArc()->endPoint()};
      const KyGePoint3d c = e.circArc()->center();
      if (std::fabs(c.x + c.y - 100) < 1e-6 && c.x < 100 - 1e-6) ++loops;
    }
    for (const KyGePoint3d& p : points) {
      EXPECT_GT(p.y, -1e-6);
      EXPECT_LT(p.x, 100 + 1e-6) << "everything stays inside the corner";
    }
  }
  EXPECT_GE(loops, 1) << "a loop on the corner's bisector";
}

TEST_F(BoundFormTest, WaterproofingDashRunsOnAcrossAJoinedCorner) {
  // Dash 8, space 6, width 2; the first range ends at 17, where a dash of 3 has 5 still to run.
  kyrGeomEntArray parts;
  kyrDrawnParts(form({{0, 0, 0}, {19, 0, 0}, {19, 20, 0}}, BF_WATER_ISOLATION), parts);
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> dashes;
  int triangles = 0;
  for (const KyrEntityGeometry& e : parts) {
    if (e.geometryType() == kKyrHatch) ++triangles;
    if (e.geometryType() != kKyrPolyline || e.pline()->numVerts() != 2) continue;
    double w0 = 0, w1 = 0;
    e.pline()->getWidthsAt(0, w0, w1);
    if (w0 == 2.0) dashes.emplace_back(e.pline()->getPointAt(0), e.pline()->getPointAt(1));
  }
  ASSERT_EQ(dashes.size(), 4u);
  EXPECT_NEAR_POINT(dashes[0].second, KyGePoint3d(8, 1, 0));
  EXPECT_NEAR_POINT(dashes[1].first, KyGePoint3d(14, 1, 0));
  EXPECT_NEAR_POINT(dashes[1].second, KyGePoint3d(17, 1, 0));
  EXPECT_NEAR_POINT(dashes[2].first, KyGePoint3d(18, 2, 0)) << "the rest of the dash, less the corner";
  EXPECT_NEAR_POINT(dashes[2].second, KyGePoint3d(18, 5, 0));
  EXPECT_NEAR_POINT(dashes[3].first, KyGePoint3d(18, 11, 0));
  EXPECT_EQ(triangles, 2) << "the corner is closed from both sides";
}

TEST_F(BoundFormTest, HeatInsulationRoundsTheCornersOfAnArcFromBothSides) {
  // Lines meet a quarter arc about (25, 25) at corners turning 45 degrees into the band: the arc's
  // range gets its own corner loops, on the same lines to the outer vertices as the lines' loops.
  CKyBoundForm* f = form({}, BF_HEAT_ISOLATION);
  kyrPline3d& p = f->polyline();
  p.addVertex(KyGePoint3d(0, 0, 0));
  p.addVertex(KyGePoint3d(50, 0, 0), std::tan(kPi / 8));
  p.addVertex(KyGePoint3d(50, 50, 0));
  p.addVertex(KyGePoint3d(0, 50, 0));
  kyrGeomEntArray parts;
  kyrDrawnParts(f, parts);
  // The outer line y = 10 (and y = 40) meets the outer arc of radius R - 10 at the outer vertices.
  const double x = 25 + std::sqrt(std::pow(25 * std::sqrt(2.0) - 10, 2) - 15 * 15);
  const KyGeVector3d bisector0 = KyGePoint3d(x, 10, 0) - KyGePoint3d(50, 0, 0), bisector1 = KyGePoint3d(x, 40, 0) - KyGePoint3d(50, 50, 0);
  int loops0 = 0, loops1 = 0;
  for (const KyrEntityGeometry& e : parts) {
    if (e.geometryType() != kKyrCircArc) continue;
    const KyGeCircArc3d& a = *e.circArc();
    if (std::fabs(a.radius() - 2) > 1e-6) continue;
    const KyGeVector3d v0 = a.center() - KyGePoint3d(50, 0, 0), v1 = a.center() - KyGePoint3d(50, 50, 0);
    if (v0.length() < 10 && std::fabs(v0.x * bisector0.y - v0.y * bisector0.x) < 1e-4) ++loops0;
    if (v1.length() < 10 && std::fabs(v1.x * bisector1.y - v1.y * bisector1.x) < 1e-4) ++loops1;
  }
  EXPECT_GE(loops0, 2);
  EXPECT_GE(loops1, 2);
}

TEST_F(BoundFormTest, WaterproofingOnAnArcRunsHalfwayAcrossTheBand) {
  // A quarter arc about (25, 25) between two lines, each corner turning 45 degrees into the band:
  // the dashes on the arc keep half the width 2 inside it and stay between its corners.
  const double R = 25 * std::sqrt(2.0);
  for (const bool openStart : {false, true}) {
    CKyBoundForm* f = form({}, BF_WATER_ISOLATION);
    kyrPline3d& p = f->polyline();
    if (!openStart) p.addVertex(KyGePoint3d(0, 0, 0));
    p.addVertex(KyGePoint3d(50, 0, 0), std::tan(kPi / 8));
    p.addVertex(KyGePoint3d(50, 50, 0));
    p.addVertex(KyGePoint3d(0, 50, 0));
    kyrGeomEntArray parts;
    kyrDrawnParts(f, parts);
    int onArc = 0;
    for (const KyrEntityGeometry& e : parts) {
      if (e.geometryType() != kKyrPolyline || e.pline()->numVerts() != 2) continue;
      const kyrPline3d& dash = *e.pline();
      if (dash.getBulgeAt(0) == 0.0) continue;
      ++onArc;
      for (int j = 0; j < 2; ++j) {
        const KyGePoint3d q = dash.getPointAt(j);
        EXPECT_NEAR(q.distanceTo(KyGePoint3d(25, 25, 0)), R - 1, 1e-6) << (openStart ? "open" : "joined");
        EXPECT_LT(std::fabs(std::atan2(q.y - 25, q.x - 25)), kPi / 4 + 1e-6) << "the dashes stay between the arc's corners";
      }
    }
    EXPECT_GE(onArc, 3) << (openStart ? "open" : "joined");
  }
}

TEST_F(BoundFormTest, PreviewAndFreshFormsDrawTwoPolylines) {
  CKyBoundForm* f = form({{0, 0, 0}, {100, 0, 0}}, BF_HEAT_ISOLATION);
  f->SetPreview(1);
  kyrGeomEntArray parts;
  ASSERT_EQ(kyrDrawnParts(f, parts), S_OK);
  ASSERT_EQ(parts.GetSize(), 2);
  EXPECT_EQ(parts[0].geometryType(), kKyrPolyline);
  EXPECT_EQ(parts[1].geometryType(), kKyrPolyline);
  EXPECT_NEAR_POINT(parts[1].pline()->getPointAt(1), KyGePoint3d(100, 10, 0));
  CKyBoundForm* empty = form({{5, 5, 0}, {5, 5, 0}}, BF_DASHBAND);
  EXPECT_EQ(empty->onDraw(nullptr), E_POINTER);
  parts.RemoveAll();
  kyrDrawnParts(empty, parts);
  EXPECT_EQ(parts.GetSize(), 0) << "coincident vertices draw nothing";
}

TEST_F(BoundFormTest, HatchBandsRotateAndScaleTheirPatterns) {
  struct Case {
    int type;
    double angle, pitch, rotation, scale;
    const wchar_t* pattern;
  } cases[] = {{BF_BOUND_HATCH, 45, 9, 0.0, 2.0, L"BoundHatch"},
               {BF_BOUND_HATCH, 0, 4.5, -kPi / 4, 1.0, L"BoundHatch"},
               {BF_GROUND_BORDER, 90, 4.5, kPi / 4, 1.0, L"GroundBorder"}};
  for (const Case& c : cases) {
    CKyBoundForm* f = form({{0, 0, 0}, {50, 0, 0}, {50, 30, 0}}, c.type);
    f->SetValue(c.type == BF_BOUND_HATCH ? kBfHatchDashAngle : kBfBorderDashAngle, c.angle);
    f->SetValue(c.type == BF_BOUND_HATCH ? kBfHatchDashPitch : kBfBorderDashPitch, c.pitch);
    kyrGeomEntArray parts;
    kyrDrawnParts(f, parts);
    const std::vector<const kyrHatch*> h = hatches(parts);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_STREQ(h[0]->m_pattern.c_str(), c.pattern);
    EXPECT_NEAR(h[0]->m_angle, c.rotation, 1e-9);
    EXPECT_NEAR(h[0]->m_scale, c.scale, 1e-9);
    EXPECT_EQ(h[0]->m_patternKind, 2);
  }
}

TEST_F(BoundFormTest, FirstBoundaryHatchWritesItsPatternFileOnce) {
  const std::string path = kyrWideToUtf8(gpKyContext->getPath(32).c_str());
  std::remove(path.c_str());
  resetBoundFormPatterns();
  EXPECT_TRUE(ensureBoundHatchPattern());
  EXPECT_EQ(fileBytes(path),
            ";;\r\n;; Created with Kyrano\r\n;; Pattern of the construction symbols\r\n;;\r\n"
            "*KyrHatchBH,KyrHatchBH\r\n45, 0, 0, 0, 3.175\r\n");
  // An existing file of other content stays as it is, also after the module starts again.
  { std::ofstream(path, std::ios::binary) << "mine"; }
  resetBoundFormPatterns();
  EXPECT_TRUE(ensureBoundHatchPattern());
  EXPECT_EQ(fileBytes(path), "mine");
  std::remove(path.c_str());
  // A folder that cannot be written: false on each try, and the hatch is still drawn.
  if (::geteuid() == 0) return;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  resetBoundFormPatterns();
  EXPECT_FALSE(ensureBoundHatchPattern());
  EXPECT_FALSE(ensureBoundHatchPattern());
  kyrGeomEntArray parts;
  kyrDrawnParts(form({{0, 0, 0}, {10, 0, 0}}, BF_BOUND_HATCH), parts);
  EXPECT_EQ(hatches(parts).size(), 1u);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_TRUE(ensureBoundHatchPattern());
  std::remove(path.c_str());
}

TEST_F(BoundFormTest, ProductWithoutPatternFilesWritesNone) {
  struct NoPatterns : KyContextForwarder {
    using KyContextForwarder::KyContextForwarder;
    DWORD getProductKind() override { return 0x4000; }
  } context(gpKyContext);
  IKyContext* previous = gpKyContext;
  const std::string hatch = kyrWideToUtf8(gpKyContext->getPath(32).c_str());
  const std::string border = kyrWideToUtf8(gpKyContext->getPath(33).c_str());
  std::remove(hatch.c_str());
  std::remove(border.c_str());
  gpKyContext = &context;
  resetBoundFormPatterns();
  EXPECT_TRUE(ensureBoundHatchPattern());
  EXPECT_TRUE(ensureGroundBorderPattern());
  gpKyContext = previous;
  EXPECT_FALSE(std::filesystem::exists(hatch));
  EXPECT_FALSE(std::filesystem::exists(border));
  resetBoundFormPatterns();
}

TEST_F(BoundFormTest, SizesFallBackToTheDefaults) {
  CKyBoundForm* f = form({{0, 0, 0}, {10, 0, 0}}, BF_HEAT_ISOLATION);
  KyBoundFormParams p;
  p.dElHeight = 12;
  f->SetParams(p);
  EXPECT_DOUBLE_EQ(f->GetElHeight(), 12.0);
  EXPECT_DOUBLE_EQ(f->GetDashHeight(), 10.0);
  EXPECT_DOUBLE_EQ(f->GetHatchDashPitch(), 4.5);
  f->SetParams(KyBoundFormParams());
  EXPECT_DOUBLE_EQ(f->GetElHeight(), 10.0) << "a fresh record brings back every default";
  kyrIntArray ids;
  f->SetType(BF_WATER_ISOLATION);
  f->getParamIds(ids);
  ASSERT_EQ(ids.GetSize(), 4);
  EXPECT_EQ(ids[3], 9036);
}

TEST_F(BoundFormTest, PropertiesFollowTheType) {
  CKyBoundForm* f = form({{0, 0, 0}, {10, 0, 0}}, BF_HEAT_ISOLATION);
  KyrArray<KyrStringW> names;
  f->getPropertyNames(names, 0);
  ASSERT_EQ(names.GetSize(), 5);
  EXPECT_STREQ(names[1].c_str(), L"ElHeight");
  KYRVariant v;
  EXPECT_EQ(f->getProperty(L"DashHeight", 0, v), E_INVALIDARG);
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_EQ(f->setProperty(L"BFType", 0, KYRVariant(int32_t(1))), E_INVALIDARG) << "its own index";
  EXPECT_EQ(f->setProperty(L"BFType", 0, KYRVariant(int32_t(2))), HRESULT(0x0004BA0C));
  EXPECT_EQ(f->GetType(), BF_WATER_ISOLATION);
  f->SetType(BF_GROUND_BORDER);
  EXPECT_EQ(f->getProperty(L"DashHeight", 0, v), S_OK);
  EXPECT_DOUBLE_EQ(v.GetAsDouble(), 4.0);
  f->setProperty(L"DashPitch", 0, KYRVariant(0.0001));
  EXPECT_DOUBLE_EQ(f->GetBorderDashPitch(), 4.5);
  f->setProperty(L"DashPitch", 0, KYRVariant(0.2));
  EXPECT_DOUBLE_EQ(f->GetBorderDashPitch(), 0.2);
  f->setProperty(L"DashAngle", 0, KYRVariant(10.0));
  f->setProperty(L"DashAngle", 0, KYRVariant(-30.0));
  EXPECT_DOUBLE_EQ(f->GetBorderDashAngle(), 45.0) << "a negative angle resets";
  EXPECT_EQ(f->getProperty(L"Length", 0, v), S_OK);
  EXPECT_EQ(f->setProperty(L"Length", 0, KYRVariant(3.0)), E_INVALIDARG);
}

TEST_F(BoundFormTest, MirrorFlipsTheSide) {
  CKyBoundForm* f = form({{0, 0, 0}, {10, 0, 0}}, BF_DASHBAND);
  f->onTransform(KyGeMatrix3d::rotation(1.0, KyGeVector3d::kZAxis));
  EXPECT_EQ(f->GetSide(), 0);
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis));
  f->onTransform(mirror);
  EXPECT_EQ(f->GetSide(), 1);
}

TEST_F(BoundFormTest, StoredBlockAndOlderBlocks) {
  CKyBoundForm* f = form({{0, 0, 0}, {10, 0, 0}}, BF_BOUND_HATCH);
  f->SetSide(1);
  MObjPtr<IKyrStream> s = newStream();
  ASSERT_EQ(f->onWrite(s), S_OK);
  s->seekStart();
  CKyBoundForm* g = form({}, BF_NONE);
  ASSERT_EQ(g->onRead(s), S_OK);
  EXPECT_EQ(g->GetSide(), 1);
  EXPECT_EQ(g->GetType(), BF_BOUND_HATCH);
  EXPECT_EQ(g->polyline().numVerts(), 2);

  // Blocks 2.0 (with sixteen values), 3.1 (old pattern names renamed) and 4.0 (refused).
  for (WORD major : {2, 3, 4}) {
    MObjPtr<IKyrStream> old = newStream();
    CKyPolylineBasedEntity base;
    base.polyline() = f->polyline();
    base.onWrite(old);
    old->putVersion(major, major == 3 ? 1 : 0);
    old->putDword(0);
    old->putDword(BF_BOUND_HATCH);
    old->putDword(0);
    if (major == 2) {
      for (int i = 0; i < kBfValueCount; ++i) old->putDouble(i == 10 ? 9.0 : -1.0);
      old->putGE(KyrEntityGeometry(f->polyline()));
    }
    old->writeVersionBlockEnd();
    old->seekStart();
    CKyBoundForm* h = form({}, BF_NONE);
    kyrHatch pattern;
    pattern.m_pattern = L"veskHatchBH";
    KyrEntityGeometry entry;
    entry = pattern;
    h->cachedGeometry().Add(entry);
    const HRESULT hr = h->onRead(old);
    if (major == 4) {
      EXPECT_EQ(hr, HRESULT(0x8004BA10));
      continue;
    }
    ASSERT_EQ(hr, S_OK) << major;
    EXPECT_EQ(h->GetType(), BF_BOUND_HATCH);
    EXPECT_STREQ(h->cachedGeometry()[0].hatch()->m_pattern.c_str(), L"BoundHatch");
    if (major == 2) {
      EXPECT_DOUBLE_EQ(h->GetHatchDashPitch(), 9.0);
      EXPECT_DOUBLE_EQ(h->GetDashHeight(), 10.0);
    }
  }
}

TEST_F(BoundFormTest, MirrorAndTypeMenuGrips) {
  CKyBoundForm* f = form({{0, 0, 0}, {100, 0, 0}}, BF_DASHBAND);
  KyrArray<KyGePoint3d> points;
  f->getGripPoints(points);
  ASSERT_EQ(points.GetSize(), 3);
  EXPECT_NEAR_POINT(points[2], KyGePoint3d(50, 20, 0));
  KyGripDataArray grips;
  f->getGrips(grips, 1.0, 10, KyGeVector3d::kZAxis, 0);
  KyBoundFormTypeMenu* menu = nullptr;
  KyGripData* mirror = nullptr;
  for (KyGripData* g : grips) {
    if (auto* m = dynamic_cast<KyBoundFormTypeMenu*>(g)) menu = m;
    if (g->m_id == -1) mirror = g;
  }
  ASSERT_TRUE(menu && mirror);
  EXPECT_NEAR_POINT(mirror->m_pnt, KyGePoint3d(50, 40, 0));
  EXPECT_NEAR_POINT(menu->m_pnt, KyGePoint3d(-40, 0, 0));
  // A drag of the mirror grip that stays on the band side keeps it; one across the path flips it.
  kyrIntArray mirrorIndex;
  mirrorIndex.Add(2);
  f->moveGripPointsAt(mirrorIndex, KyGeVector3d(0, 5, 0));
  EXPECT_EQ(f->GetSide(), 0);
  f->moveGripPointsAt(mirrorIndex, KyGeVector3d(0, -30, 0));
  EXPECT_EQ(f->GetSide(), 1);
  KyGripDataArray clicked;
  clicked.Add(mirror);
  f->moveGrips(clicked, KyGeVector3d(0, 0, 0), 0);
  EXPECT_EQ(f->GetSide(), 0);
  // The type menu ticks the current type and switches to the chosen one.
  f->SetType(BF_HEAT_ISOLATION);
  KyContextMenuItemArray items;
  ASSERT_EQ(menu->GetMenu(items), S_OK);
  ASSERT_EQ(items.GetSize(), 5);
  EXPECT_EQ(items[1].m_bChecked, 1);
  EXPECT_EQ(items[0].m_bChecked, 0);
  menu->OnCommand(4);
  EXPECT_EQ(f->GetType(), BF_BOUND_HATCH);
  for (KyGripData* g : grips) delete g;
}

namespace {
void script(const std::vector<std::string>& lines) {
  int n = 0;
  for (const std::string& l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK) << l;
}
}  // namespace

TEST_F(BoundFormTest, DialogSwitchesTypeAndSideAndCancelPutsThemBack) {
  CKyBoundForm* f = form({{0, 0, 0}, {100, 0, 0}}, BF_DASHBAND);
  script({"@click 15324", "@click 15330", "@press OK"});
  EXPECT_EQ(f->onEdit(KyGePoint3d::kOrigin, 0), S_OK);
  EXPECT_EQ(f->GetType(), BF_BOUND_HATCH);
  EXPECT_EQ(f->GetSide(), 1);
  script({"@click 15313", "@click 15330", "@press Cancel"});
  EXPECT_EQ(f->onEdit(KyGePoint3d::kOrigin, 0), S_FALSE);
  EXPECT_EQ(f->GetType(), BF_BOUND_HATCH);
  EXPECT_EQ(f->GetSide(), 1);
}
