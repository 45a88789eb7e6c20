// Contours found among loose curves (chains, crossings, gaps, islands, arcs) and the area and cut
// evaluators.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kytyp/IKyAreaEvaluator.h"
#include "kytyp/IKyContourWizard.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyGeometryServices.h"
#include "KyPolygonKernel.h"
#include "services_test_support.h"

namespace {

KyrEntityGeometry line(double x0, double y0, double x1, double y1) {
  return KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(x0, y0, 0), KyGePoint3d(x1, y1, 0)));
}

class ContourWizard : public ::testing::Test {
 protected:
  void SetUp() override { wizard = make<IKyContourWizard>(kyrCreateContourWizard, IID_IKyContourWizard); }
  void TearDown() override { dynamic_cast<IKyObject*>(wizard)->Release(); }
  IKyContourWizard* wizard = nullptr;
};

struct BuildCase {
  const char* name;
  std::vector<KyrEntityGeometry> entries;
  double tol;
  int contours;
  double area;
};

TEST_F(ContourWizard, BuildsTheOuterContoursOfATableOfCurveSets) {
  const std::vector<BuildCase> cases = {
      {"overlapping loops", {KyrEntityGeometry(rect(0, 0, 2, 2)), KyrEntityGeometry(rect(1, 1, 3, 3))}, 1e-4, 1, 7},
      {"open pieces chained", {line(0, 0, 1, 0), line(1, 0, 1, 1), line(1, 1, 0, 1), line(0, 1, 0, 0)}, 1e-4, 1, 1},
      {"chain with gaps under the tolerance", {line(0, 0, 1, 0), line(1, 0.00005, 1, 1), line(1, 1, 0, 1), line(0, 1, 0, 0)}, 1e-4, 1, 1},
      {"chain with gaps over the tolerance", {line(0, 0, 1, 0), line(1, 0.001, 1, 1), line(1, 1, 0, 1), line(0, 1, 0, 0)}, 1e-4, 0, 0},
      {"loop inside a loop", {KyrEntityGeometry(rect(0, 0, 10, 10)), KyrEntityGeometry(rect(2, 2, 3, 3))}, 1e-4, 1, 100},
      {"apart", {KyrEntityGeometry(rect(0, 0, 1, 1)), KyrEntityGeometry(rect(5, 0, 6, 1))}, 1e-4, 2, 2},
      {"crossing lines close a triangle, tails dropped", {line(-1, 0, 5, 0), line(0, -1, 0, 5), line(-1, 5, 5, -1)}, 1e-4, 1, 8},
      {"circle and a chord line", {KyrEntityGeometry(disc(0, 0, 1)), line(-2, 0, 2, 0)}, 1e-4, 1, kPi},
      {"nothing closed", {line(0, 0, 1, 0), line(1, 0, 1, 1)}, 1e-4, 0, 0},
      {"zero-length line alone", {line(1, 1, 1, 1)}, 1e-4, 0, 0},
      {"empty", {}, 1e-4, 0, 0},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGeomEntArray entries;
    for (const KyrEntityGeometry& e : c.entries) entries.Add(e);
    kyrPline3dArray contours;
    ASSERT_EQ(wizard->BuildContours(contours, entries, c.tol, nullptr), S_OK);
    ASSERT_EQ(contours.GetSize(), c.contours);
    double area = 0;
    for (const kyrPline3d& p : contours) area += kyrpoly::signedArea(p);
    EXPECT_NEAR(area, c.area, 2e-3);
  }
}

TEST_F(ContourWizard, FindsTheContourAroundASeed) {
  // A hash sign: the middle cell is the only closed contour.
  KyrGeomEntArray entries;
  entries.Add(line(0, 1, 3, 1));
  entries.Add(line(0, 2, 3, 2));
  entries.Add(line(1, 0, 1, 3));
  entries.Add(line(2, 0, 2, 3));
  kyrPline3d contour;
  ASSERT_EQ(wizard->FindContourAt(contour, entries, KyGePoint3d(1.5, 1.5, 0), 1e-5, nullptr, true), S_OK);
  EXPECT_NEAR(kyrpoly::signedArea(contour), 1, 1e-9);
  EXPECT_EQ(wizard->FindContourAt(contour, entries, KyGePoint3d(0.5, 0.5, 0), 1e-5, nullptr, true), S_FALSE);
  EXPECT_EQ(wizard->FindContourAt(contour, entries, KyGePoint3d(1.5, 1.5, 0), std::nan(""), nullptr, true), E_INVALIDARG);
  EXPECT_EQ(wizard->FindContourAt(contour, entries, KyGePoint3d(1.5, 1.5, 0), -1, nullptr, true), E_INVALIDARG);

  // The arc of a circle cut by a line comes back as an arc.
  KyrGeomEntArray half;
  half.Add(KyrEntityGeometry(disc(0, 0, 2)));
  half.Add(line(-3, 0, 3, 0));
  ASSERT_EQ(wizard->FindContourAt(contour, half, KyGePoint3d(0, 1, 0), 1e-4, nullptr, true), S_OK);
  EXPECT_NEAR(kyrpoly::signedArea(contour), 2 * kPi, 1e-3);
  EXPECT_LE(contour.numVerts(), 3);
}

struct FixedGeometry : IKyGeometryFilter {
  HRESULT ExplodeObjects(const kyrWorkIDArray&, KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& geometries,
                         kyrWorkIDArray*) override {
    ++calls;
    for (const KyrEntityGeometry& e : entries) geometries.Add(e);
    return S_OK;
  }
  KyrGeomEntArray entries;
  int calls = 0;
};

TEST_F(ContourWizard, TracesAContourWithItsIslandsThroughTheFilter) {
  FixedGeometry filter;
  filter.entries.Add(KyrEntityGeometry(rect(0, 0, 10, 10)));
  filter.entries.Add(KyrEntityGeometry(rect(4, 4, 6, 6)));      // island
  filter.entries.Add(KyrEntityGeometry(rect(4.5, 4.5, 5, 5)));  // inside the island: not an island of the outer
  filter.entries.Add(line(0, 12, 10, 12));                         // outside, open
  kyrPline3dArray contours;
  ASSERT_EQ(wizard->TraceContours(KyGePoint3d(1, 1, 0), 1, contours, 1e-4, 0, false, false, &filter), S_OK);
  EXPECT_EQ(filter.calls, 1);
  ASSERT_EQ(contours.GetSize(), 2);
  EXPECT_NEAR(kyrpoly::signedArea(contours[0]), 100, 1e-9);
  EXPECT_NEAR(kyrpoly::signedArea(contours[1]), -4, 1e-9);
  ASSERT_EQ(wizard->TraceContours(KyGePoint3d(1, 1, 0), 0, contours, 1e-4, 0, false, false, &filter), S_OK);
  EXPECT_EQ(contours.GetSize(), 1);
  ASSERT_EQ(wizard->TraceContours(KyGePoint3d(4.2, 4.2, 0), 1, contours, 1e-4, 0, true, true, &filter), S_OK);
  ASSERT_EQ(contours.GetSize(), 2);
  EXPECT_NEAR(kyrpoly::signedArea(contours[0]), 4, 1e-9);
  EXPECT_EQ(wizard->TraceContours(KyGePoint3d(20, 20, 0), 1, contours, 1e-4, 0, false, false, &filter), S_FALSE);
  EXPECT_EQ(contours.GetSize(), 0);
}

TEST_F(ContourWizard, OutlineOfASet) {
  KyrGeomEntArray entries;
  entries.Add(KyrEntityGeometry(rect(0, 0, 1, 1)));
  entries.Add(KyrEntityGeometry(rect(1, 0, 2, 1)));
  kyrPline3d outline;
  ASSERT_EQ(wizard->OutlineOf(entries, 0.001, nullptr, outline), S_OK);
  EXPECT_NEAR(kyrpoly::signedArea(outline), 2, 1e-9);
  entries.Add(KyrEntityGeometry(rect(5, 5, 6, 6)));
  EXPECT_EQ(wizard->OutlineOf(entries, 0.001, nullptr, outline), S_FALSE);
}

// A working document of three drawn squares, seen through a stand-in objects manager.
struct DrawnSquares : IKyObjectsManager {
  DrawnSquares() {
    for (int i = 0; i < 3; ++i) {
      kyrWorkID id;
      id.m_guid.Data1 = uint32_t(i + 1);
      id.m_lFlag = i;
      ids.Add(id);
    }
    s_self = this;
    m_previous = gpKyObjManager;
    gpKyObjManager = this;
    kyrSetObjGeomResolver(resolve);
  }
  ~DrawnSquares() {
    gpKyObjManager = m_previous;
    kyrSetObjGeomResolver(nullptr);
    s_self = nullptr;
  }
  HRESULT getObjectsByFilter(kyrWorkIDArray& out, const SelectOptions&) override {
    out = ids;
    return S_OK;
  }
  HRESULT eraseObject(const kyrWorkID&) override { return E_NOTIMPL; }
  static bool resolve(const kyrWorkID& id, KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& out) {
    static const kyrPline3d shapes[3] = {rect(0, 0, 10, 10), rect(4, 4, 6, 6), rect(20, 0, 22, 2)};
    for (int i = 0; i < 3; ++i)
      if (s_self && id.m_guid == s_self->ids[i].m_guid) {
        out.Add(KyrEntityGeometry(shapes[i]));
        return true;
      }
    return false;
  }
  kyrWorkIDArray ids;
  IKyObjectsManager* m_previous = nullptr;
  static DrawnSquares* s_self;
};
DrawnSquares* DrawnSquares::s_self = nullptr;

TEST_F(ContourWizard, TracesAndPicksAmongTheDrawnObjects) {
  DrawnSquares drawing;
  kyrPline3dArray contours;
  ASSERT_EQ(wizard->TraceContours(KyGePoint3d(8, 8, 0), 1, contours, 1e-4, 0, false, false, nullptr), S_OK);
  EXPECT_EQ(contours.GetSize(), 2);

  IKyAreaEvaluator* area = nullptr;
  ASSERT_EQ(GetContourByPickPoint(KyGePoint3d(8, 8, 0), kyrWorkIDArray(), &area), S_OK);
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->isPointInside(KyGePoint3d(5, 5, 0)));  // the island is taken away
  EXPECT_NEAR(area->getLength() * area->getLength() * kPi, 96, 1e-9);
  dynamic_cast<IKyObject*>(area)->Release();

  kyrWorkIDArray excluded;
  excluded.Add(drawing.ids[1]);
  ASSERT_EQ(GetContourByPickPoint(KyGePoint3d(8, 8, 0), excluded, &area), S_OK);
  EXPECT_TRUE(area->isPointInside(KyGePoint3d(5, 5, 0)));
  dynamic_cast<IKyObject*>(area)->Release();

  EXPECT_EQ(GetContourByPickPoint(KyGePoint3d(15, 15, 0), kyrWorkIDArray(), &area), S_FALSE);
  EXPECT_EQ(area, nullptr);
  EXPECT_EQ(GetContourByPickPoint(KyGePoint3d(8, 8, 0), kyrWorkIDArray(), nullptr), E_POINTER);
}

// ---- area and cut evaluators ----

class AreaEvaluator : public ::testing::Test {
 protected:
  void SetUp() override {
    area = make<IKyAreaEvaluator>(kyrCreateAreaEvaluator, IID_IKyAreaEvaluator);
    ASSERT_EQ(area->unite(rect(0, 0, 10, 10)), S_OK);
    ASSERT_EQ(area->subtract(rect(4, 4, 6, 6)), S_OK);
  }
  void TearDown() override { dynamic_cast<IKyObject*>(area)->Release(); }
  double size(IKyAreaEvaluator* a) {
    void* p = nullptr;
    EXPECT_EQ(dynamic_cast<IKyObject*>(a)->QueryInterface(IID_IKyCutEvaluator, &p), S_OK);
    IKyCutEvaluator* cut = static_cast<IKyCutEvaluator*>(p);
    double value = -1;
    EXPECT_EQ(cut->getArea(value), S_OK);
    dynamic_cast<IKyObject*>(cut)->Release();
    return value;
  }
  IKyAreaEvaluator* area = nullptr;
};

TEST_F(AreaEvaluator, OperationsContoursAndQueries) {
  EXPECT_NEAR(size(area), 96, 1e-9);
  EXPECT_NEAR(area->getLength() * area->getLength() * kPi, 96, 1e-9);
  KyrGeomEntArray contours;
  ASSERT_EQ(area->getContours(contours), S_OK);
  EXPECT_EQ(contours.GetSize(), 2);
  kyrPline3dArray outlines, holes;
  area->getOuterContours(outlines);
  area->getHoleContours(holes);
  EXPECT_EQ(outlines.GetSize(), 1);
  EXPECT_EQ(holes.GetSize(), 1);
  EXPECT_TRUE(area->isPointInside(KyGePoint3d(1, 1, 0)));
  EXPECT_TRUE(area->isPointInside(KyGePoint3d(0, 5, 0)));  // on the boundary
  EXPECT_FALSE(area->isPointInside(KyGePoint3d(5, 5, 0)));
  KyGePoint3d ref;
  double extent = 0;
  ASSERT_EQ(area->getReferencePoint(ref), S_OK);
  ASSERT_EQ(area->getExtent(extent), S_OK);
  EXPECT_TRUE(ref.isEqualTo(KyGePoint3d(5, 5, 0)));
  EXPECT_NEAR(extent, std::sqrt(200.0) / 2, 1e-12);

  EXPECT_EQ(area->exclusiveOr(rect(8, 8, 12, 12)), S_OK);
  EXPECT_NEAR(size(area), 96 - 4 + 12, 1e-9);
  EXPECT_EQ(area->intersect(rect(0, 0, 5, 5)), S_OK);
  EXPECT_NEAR(size(area), 25 - 1, 1e-9);
  EXPECT_EQ(area->subtract(rect(-1, -1, 6, 6)), S_FALSE);  // nothing left
  EXPECT_NEAR(size(area), 0, 1e-12);
  EXPECT_EQ(area->getReferencePoint(ref), E_FAIL);

  kyrPline3d open;
  open.addVertex(KyGePoint3d(0, 0, 0));
  open.addVertex(KyGePoint3d(1, 0, 0));
  open.addVertex(KyGePoint3d(1, 1, 0));
  EXPECT_EQ(area->unite(open), E_INVALIDARG);
  EXPECT_EQ(area->unite(rect(0, 0, 3, 0)), E_INVALIDARG);  // flat
}

TEST_F(AreaEvaluator, OffsetsMoveEveryBoundary) {
  IKyAreaEvaluator* inward = nullptr;
  ASSERT_EQ(area->copy(&inward), S_OK);
  ASSERT_EQ(inward->offset(-1), S_OK);
  EXPECT_NEAR(size(inward), 64 - 16, 1e-6);  // the outline shrinks, the hole grows
  EXPECT_NEAR(size(area), 96, 1e-9);          // the copy is a copy
  ASSERT_EQ(area->offset(1), S_OK);
  EXPECT_NEAR(size(area), 144, 1e-6);  // the hole closes up
  ASSERT_EQ(inward->offset(-10), S_FALSE);
  dynamic_cast<IKyObject*>(inward)->Release();

  IKyAreaEvaluator* round = make<IKyAreaEvaluator>(kyrCreateAreaEvaluator, IID_IKyAreaEvaluator);
  ASSERT_EQ(round->unite(disc(0, 0, 2)), S_OK);
  ASSERT_EQ(round->offset(-0.5), S_OK);
  EXPECT_NEAR(size(round), kPi * 1.5 * 1.5, 1e-3);
  EXPECT_EQ(round->offset(std::nan("")), E_INVALIDARG);
  dynamic_cast<IKyObject*>(round)->Release();
}

TEST_F(AreaEvaluator, TidyingAndTheSeparateCutEvaluator) {
  IKyCutEvaluator* cut = make<IKyCutEvaluator>(kyrCreateCutEvaluator, IID_IKyCutEvaluator);
  double value = -1;
  EXPECT_EQ(cut->getArea(value), S_FALSE);  // no area yet
  EXPECT_EQ(cut->setArea(nullptr), E_POINTER);
  ASSERT_EQ(cut->setArea(area), S_OK);
  ASSERT_EQ(cut->getArea(value), S_OK);
  EXPECT_NEAR(value, 96, 1e-9);
  dynamic_cast<IKyObject*>(cut)->Release();

  ASSERT_EQ(area->unite(rect(20, 0, 21, 1)), S_OK);
  ASSERT_EQ(area->prepare(), S_OK);
  ASSERT_EQ(area->Opt(false, true), S_OK);  // the largest part only
  EXPECT_NEAR(size(area), 96, 1e-9);
  ASSERT_EQ(area->Opt(true, false), S_OK);  // holes filled
  EXPECT_NEAR(size(area), 100, 1e-9);
}

}  // namespace
