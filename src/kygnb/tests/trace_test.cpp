// The bore trace: properties, stream, the built geometry, pickets, bend checks, grips, the
// segment menu and the node popup, and its drawing with shaft, collisions and labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "objects/trace/CKyGNBTrace.h"
#include "objects/utility/CKyGNBUtilityLines.h"
#include "dialogs/CNodePropsDlg.h"
#include "objects/trace/TraceGrips.h"
#include "gnb_fixture.h"
#include "kytyp/IKyrStream.h"
#include "kyui/kyui_driver.h"

namespace {

class TraceTest : public GNBTest {
 protected:
  void SetUp() override {
    GNBTest::SetUp();
    m_gridObject = makeGrid();
  }
  CKyGNBTrace* makeTrace(std::initializer_list<KyGePoint3d> values, int32_t kind = CKyGNBTrace::kSpline) {
    auto* t = dynamic_cast<CKyGNBTrace*>(make(IID_IKyGNBTrace));
    t->AttachToGrid(m_gridObject->ID(), 0);
    KyrArray<KyGePoint3d> pts;
    for (const KyGePoint3d& v : values) pts.Add(v);
    t->SetVertices(pts, false);
    for (int32_t i = 0; i < t->Vertices().GetSize(); ++i) t->Vertices()[i].kind = kind;
    t->Rebuild();
    return t;
  }
  void TearDown() override {
    KyUiDriver::instance().clear();
    KyUiDriver::instance().clearErrors();
    GNBTest::TearDown();
  }
  static void queue(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(line.c_str()), S_OK) << line;
  }
  IKyObject* m_gridObject = nullptr;
};

KyrArray<KyGePoint3d> pts(std::initializer_list<KyGePoint3d> values) {
  KyrArray<KyGePoint3d> out;
  for (const KyGePoint3d& v : values) out.Add(v);
  return out;
}

TEST_F(TraceTest, PicketsFallAtTheStepAndAtTheEnd) {
  const struct {
    double length;
    std::vector<double> xs, distances;
  } cases[] = {{10, {0, 2, 4, 6, 8, 10}, {2, 2, 2, 2, 2, 2}},
               {10.8, {0, 2, 4, 6, 8, 10, 10.8}, {2, 2, 2, 2, 2, 2, 0.8}},
               {10.5, {0, 2, 4, 6, 8, 10.5}, {2, 2, 2, 2, 2, 2.5}}};
  for (const auto& c : cases) {
    CKyGNBTrace* t = makeTrace({KyGePoint3d(1, 0, -2), KyGePoint3d(1 + c.length, 0, -2)}, CKyGNBTrace::kArc);
    GNBPicketArray pickets;
    ASSERT_EQ(t->GetPickets(pickets, 2.0, 1), S_OK);
    ASSERT_EQ(size_t(pickets.GetSize()), c.xs.size()) << c.length;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_NEAR(pickets[int32_t(i)].point.x, 1 + c.xs[i], 1e-6) << c.length << " #" << i;
      EXPECT_NEAR(pickets[int32_t(i)].distance, c.distances[i], 1e-6) << c.length << " #" << i;
    }
  }
  // Step 0 is the label step.
  CKyGNBTrace* t = makeTrace({KyGePoint3d(1, 0, -2), KyGePoint3d(11, 0, -2)}, CKyGNBTrace::kArc);
  GNBPicketArray pickets;
  ASSERT_EQ(t->GetPickets(pickets, 0.0, 1), S_OK);
  EXPECT_EQ(pickets.GetSize(), 6);
  CKyGNBTrace lone;
  EXPECT_EQ(lone.GetPickets(pickets, 2.0, 1), E_FAIL);
}

TEST_F(TraceTest, AUShapedTraceHasAPicketAtItsLowestPointAndOneAtEachControlPoint) {
  CKyGNBTrace* t = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(12, 0, -6), KyGePoint3d(22, 0, 0)});
  GNBPicketArray pickets;
  ASSERT_EQ(t->GetPickets(pickets, 3.0, 1), S_OK);
  double lowest = 0.0;
  for (int32_t i = 0; i < pickets.GetSize(); ++i) lowest = std::min(lowest, pickets[i].point.z);
  double bottom = 0.0;
  for (int32_t i = 0; i < t->TracePoints().GetSize(); ++i) bottom = std::min(bottom, t->TracePoints()[i].point.z);
  EXPECT_NEAR(lowest, bottom, 1e-3) << "the turning point is a picket";
  GNBPicketArray atVertices;
  ASSERT_EQ(t->GetPickets(atVertices, 0.0, 3), S_OK);
  ASSERT_EQ(atVertices.GetSize(), 3);
  EXPECT_NEAR(atVertices[1].point.x, 12.0, 1e-6);
  EXPECT_NEAR(std::tan(atVertices[1].angleH), 0.0, 1e-3) << "level at the bottom";
  EXPECT_GT(std::tan(atVertices[2].angleH), 0.0) << "rising at the exit";
  // Completing given pickets reads the levels at their X.
  GNBPicketArray given;
  GNBPicket p;
  p.point.x = 12.0;
  given.Add(p);
  ASSERT_EQ(t->GetPickets(given, 0.0, 2), S_OK);
  EXPECT_NEAR(given[0].point.z, -6.0, 1e-2);
}

TEST_F(TraceTest, ArcRunsFilletTheirCornersAsFarAsTheyFit) {
  // A right-angle corner with legs of 10: the largest fillet touches the middle of the shorter leg.
  CKyGNBTrace* t = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(12, 0, 0), KyGePoint3d(12, 0, -10)},
                             CKyGNBTrace::kArc);
  const double fits = 5.0;  // the tangent length 5 at a right angle
  EXPECT_NEAR(t->Vertices()[1].maxRadius, fits, 1e-9);
  EXPECT_NEAR(t->Vertices()[1].radius, fits, 1e-9) << "automatic: the largest that fits";
  EXPECT_NEAR(t->Length(), 5 + 5 + fits * 3.14159265358979 / 2, 1e-6);
  // A user radius larger than fits keeps its value but the fillet is the largest that fits; one
  // in range is used; one below the permissible becomes automatic.
  const double quarter = 3.14159265358979 / 2;
  const struct {
    double user, minimum, stored, used;
  } cases[] = {{-8, 1, -8, fits}, {-3, 1, -3, 3}, {-3, 4, fits, fits}};
  for (const auto& c : cases) {
    t->setProperty(L"MinRadius", 0, KYRVariant(c.minimum));
    t->Vertices()[1].radius = c.user;
    t->Rebuild();
    EXPECT_NEAR(t->Vertices()[1].radius, c.stored, 1e-9) << c.user << " " << c.minimum;
    EXPECT_NEAR(t->Length(), 20 - 2 * c.used + c.used * quarter, 1e-6) << c.user << " " << c.minimum;
  }
  // Three points in line: no arc, the middle fits nothing.
  CKyGNBTrace* line = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(6, 0, 0), KyGePoint3d(9, 0, 0)}, CKyGNBTrace::kArc);
  EXPECT_EQ(line->Vertices()[1].maxRadius, 0.0);
  EXPECT_NEAR(line->Length(), 7.0, 1e-9);
}

TEST_F(TraceTest, RunsSamplesAndBendMarks) {
  // The first vertex takes the second's kind: one spline run.
  CKyGNBTrace* t = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(10, 0, -4), KyGePoint3d(20, 0, -4)});
  t->Vertices()[0].kind = CKyGNBTrace::kArc;
  t->Rebuild();
  ASSERT_EQ(t->Segments().GetSize(), 1);
  EXPECT_EQ(t->Segments()[0].geometryType(), kKyrSpline);
  // A spline run then an arc run: two segments meeting at vertex 2, no repeated sample.
  t->SetVertices(pts({KyGePoint3d(2, 0, 0), KyGePoint3d(10, 0, -4), KyGePoint3d(20, 0, -4), KyGePoint3d(30, 0, -4),
                      KyGePoint3d(40, 0, 0)}),
                 false);
  t->Vertices()[3].kind = CKyGNBTrace::kArc;
  t->Vertices()[4].kind = CKyGNBTrace::kArc;
  t->Rebuild();
  ASSERT_EQ(t->Segments().GetSize(), 2);
  EXPECT_EQ(t->Segments()[1].geometryType(), kKyrPolyline);
  const GNBTraceVertexArray& p = t->TracePoints();
  for (int32_t i = 1; i < p.GetSize(); ++i) EXPECT_FALSE(p[i].point.isEqualTo(p[i - 1].point)) << i;
  // A single vertex builds nothing.
  CKyGNBTrace* one = makeTrace({KyGePoint3d(2, 0, 0)});
  EXPECT_TRUE(one->Segments().IsEmpty());
  EXPECT_EQ(one->Length(), 0.0);

  // A corner whose largest fillet is 20 (a right angle, legs of 40): under a permissible 20 it is
  // not marked, under 20.001 it is.
  CKyGNBTrace* bend = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(42, 0, 0), KyGePoint3d(42, 0, -40)},
                                CKyGNBTrace::kArc);
  for (double minimum : {20.0, 20.001}) {
    bend->setProperty(L"MinRadius", 0, KYRVariant(minimum));
    bend->Rebuild();
    EXPECT_NEAR(bend->Vertices()[1].maxRadius, 20.0, 1e-9);
    const bool marked = (bend->DrawFlags() & CKyGNBTrace::kBendConflict) != 0;
    EXPECT_EQ(marked, minimum > 20.0) << minimum;
  }
}

TEST_F(TraceTest, PropertiesRoundClampAndReportConflicts) {
  CKyGNBTrace* t = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(12, 0, -2)});
  KYRVariant v;
  t->getProperty(L"Name", 0, v);
  EXPECT_EQ(v.GetAsString(), KyrStringW(L"Trace 1"));
  CKyGNBTrace* second = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(12, 0, -2)});
  CKyGNBTrace* third = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(12, 0, -2)});
  third->getProperty(L"Name", 0, v);
  EXPECT_EQ(v.GetAsString(), KyrStringW(L"Trace 3"));
  (void)second;
  const struct {
    const wchar_t* name;
    double in, out;
  } numbers[] = {{L"LabelStep", 0.2, 0.5}, {L"LabelStep", 1.23456, 1.235}, {L"ShaftDiameter", 300, 300},
                 {L"ShaftOffsetY", 200, 150}, {L"ShaftOffsetH", 20, 20}, {L"MinRadius", 12.3456, 12.346}};
  for (const auto& n : numbers) {
    ASSERT_EQ(t->setProperty(n.name, 0, KYRVariant(n.in)), S_OK);
    t->getProperty(n.name, 0, v);
    EXPECT_NEAR(v.GetAsDouble(), n.out, 1e-12) << n.name << " " << n.in;
  }
  t->setProperty(L"Name", 0, KYRVariant(L""));
  t->getProperty(L"Name", 0, v);
  EXPECT_EQ(v.GetAsString(), KyrStringW(L"Trace"));
  t->setProperty(L"TraceType", 0, KYRVariant(L"whatever"));
  t->getProperty(L"TraceType", 0, v);
  EXPECT_EQ(v.GetAsString(), KyrStringW(L"Actual"));
  EXPECT_EQ(t->setProperty(L"Length", 0, v), E_FAIL);
  EXPECT_EQ(t->setProperty(L"Collision", 0, v), E_FAIL);
  t->DrawFlags() &= ~(CKyGNBTrace::kZoneConflict | CKyGNBTrace::kBendConflict);
  t->getProperty(L"Collision", 0, v);
  EXPECT_EQ(v.GetAsString(), KyrStringW(L""));
  t->DrawFlags() |= CKyGNBTrace::kZoneConflict | CKyGNBTrace::kBendConflict;
  t->getProperty(L"Collision", 0, v);
  EXPECT_EQ(v.GetAsString(), KyrStringW(L"\nThe intersection of trace  with utility lines\nBend radius less than the "
                                        L"permissible"));
}

TEST_F(TraceTest, TheStreamKeepsBothVertexArraysAndRefusesNewerBlocks) {
  CKyGNBTrace* t = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(12, 0, -4), KyGePoint3d(22, 0, 0)});
  t->Vertices()[1].radius = -7;
  t->SetTangents(KyGeVector3d(1, 0, -1), true, KyGeVector3d(), false);
  t->Rebuild();
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(t->onWrite(s), S_OK);
  s->seekStart();
  CKyGNBTrace copy;
  ASSERT_EQ(copy.onRead(s), S_OK);
  ASSERT_EQ(copy.Vertices().GetSize(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(copy.Vertices()[i] == t->Vertices()[i]) << i;
  ASSERT_EQ(copy.TracePoints().GetSize(), t->TracePoints().GetSize());
  for (int32_t i = 0; i < copy.TracePoints().GetSize(); ++i)
    EXPECT_TRUE(copy.TracePoints()[i] == t->TracePoints()[i]) << i;
  EXPECT_EQ(copy.Length(), t->Length());
  EXPECT_EQ(copy.Segments().GetSize(), 1);

  MObjPtr<IKyrStream> newer(kyrCreateStream(), false);
  newer->putVersion(3, 0);
  newer->writeVersionBlockEnd();
  newer->seekStart();
  CKyGNBTrace fresh;
  EXPECT_EQ(fresh.onRead(newer), KYR_E_NEWER_VERSION);
}

TEST_F(TraceTest, GripsMergeInsertMoveSidewaysAndSetDirections) {
  CKyGNBTrace* t = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(12, 0, -4), KyGePoint3d(22, 0, -4),
                              KyGePoint3d(32, 0, 0)});
  auto drag = [&](INT_PTR id, const KyGeVector3d& by) {
    KyGripDataArray grips;
    t->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
    KyGripDataArray one;
    for (int32_t i = 0; i < grips.GetSize(); ++i)
      if (grips[i]->m_id == id) one.Add(grips[i]);
    ASSERT_EQ(one.GetSize(), 1) << id;
    t->moveGrips(one, by, 0);
  };
  KyGripDataArray grips;
  t->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
  int tangents = 0, segments = 0;
  for (int32_t i = 0; i < grips.GetSize(); ++i) {
    tangents += dynamic_cast<CKyGNBTraceTangent*>(grips[i]) != nullptr;
    segments += dynamic_cast<CKyGNBTraceSegment*>(grips[i]) != nullptr;
  }
  EXPECT_EQ(tangents, 4) << "profile and plan, start and end";
  EXPECT_EQ(segments, 3);

  drag(2, KyGeVector3d(10000, 4000, 0));  // onto control point 3
  EXPECT_EQ(t->Vertices().GetSize(), 3);
  drag(2001, KyGeVector3d(0, -500, 0));  // the middle of the first segment
  ASSERT_EQ(t->Vertices().GetSize(), 4);
  EXPECT_EQ(t->Vertices()[1].kind, CKyGNBTrace::kSpline);
  const KyGePoint3d before = t->Vertices()[0].point;
  drag(1000, KyGeVector3d(500, 700, 0));  // the plan grip: only Y follows
  EXPECT_EQ(t->Vertices()[0].point.x, before.x);
  EXPECT_EQ(t->Vertices()[0].point.z, before.z);
  EXPECT_NEAR(t->Vertices()[0].point.y, 0.7, 1e-9);
  t->Rebuild();
  drag(5000, KyGeVector3d(0, 1000, 0));
  t->Rebuild();
  KyGePoint3d first;
  ASSERT_TRUE(t->Segments()[0].spline()->getFitPointAt(0, first));
  KyGeVector3d start, end;
  bool sd = false, ed = false;
  t->Segments()[0].spline()->getFitTangents(start, end, sd, ed);
  EXPECT_TRUE(sd) << "the start direction is fixed";
  EXPECT_LT(start.z, 0.0) << "from the raised grip down towards the first point";
}

TEST_F(TraceTest, TheSegmentMenuSwitchesKindsAndTheNodePopupSetsTheRadius) {
  CKyGNBTrace* t = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(22, 0, -4), KyGePoint3d(42, 0, 0)});
  CKyGNBTraceSegment segment(KyGePoint3d(), 3001, t, 1, 1);
  KyContextMenuItemArray items;
  segment.GetMenu(items);
  ASSERT_EQ(items.GetSize(), 2);
  EXPECT_EQ(items[0].m_nImage, 130) << "the spline is the kind now";
  segment.OnCommand(2);
  EXPECT_EQ(t->Vertices()[1].kind, CKyGNBTrace::kArc);
  EXPECT_EQ(t->Vertices()[0].kind, CKyGNBTrace::kArc);
  CKyGNBTraceSegment second(KyGePoint3d(), 3002, t, 2, 1);
  second.OnCommand(2);
  t->Rebuild();

  t->setProperty(L"MinRadius", 0, KYRVariant(20.0));
  t->Rebuild();
  CKyGNBTraceSegment node(KyGePoint3d(), 4001, t, 1, 0);
  const struct {
    const char* typed;
    double stored;
  } cases[] = {{"15,25", -20.0}, {"30.5", -30.5}};
  for (const auto& c : cases) {
    queue({"@dialog 4152", std::string("@set 3062 ") + c.typed, "@press OK"});
    node.OnCommand(0);
    EXPECT_TRUE(KyUiDriver::instance().errors().empty()) << KyUiDriver::instance().error();
    EXPECT_EQ(t->Vertices()[1].radius, c.stored) << c.typed;
  }
  queue({"@dialog 4152", "@set 3062 40", "@press Cancel"});
  node.OnCommand(0);
  EXPECT_EQ(t->Vertices()[1].radius, -30.5) << "a dismissed popup changes nothing";

  CNodePropsDlg dialog;
  dialog.m_minRadius = 10;
  for (const auto& [shown, value] : {std::pair{L"12.5", 12.5}, {L"40", 40.0}, {L"0.123", 0.1234}})
    EXPECT_EQ(CNodePropsDlg::FormatRadius(value), KyrStringW(shown));
}

TEST_F(TraceTest, TheShaftMeetsAZoneAndTheSharpestBendIsLabelled) {
  CKyGNBTrace* t = makeTrace({KyGePoint3d(2, 0, 0), KyGePoint3d(20, 0, -5), KyGePoint3d(40, 0, -5),
                              KyGePoint3d(58, 0, 0)}, CKyGNBTrace::kArc);
  t->setProperty(L"MinRadius", 0, KYRVariant(500.0));
  t->Rebuild();
  auto* u = dynamic_cast<CKyGNBUtilityLines*>(make(IID_IKyGNBUtilityLines));
  u->AttachToGrid(m_gridObject->ID(), 0);
  KyGePoint3d at(30, 0, -5);
  u->SetPoint(at, false);
  const kyrGeomEntArray all = drawn(t);
  EXPECT_TRUE(t->DrawFlags() & CKyGNBTrace::kZoneConflict);
  int regions = 0;
  for (const KyrEntityGeometry& e : all)
    regions += e.geometryType() == kKyrHatch;
  EXPECT_GE(regions, 1);
  const std::vector<std::wstring> t1 = labels(t);
  int radiusLabels = 0;
  for (const std::wstring& s : t1) radiusLabels += !s.empty() && s[0] == L'R';
  EXPECT_GE(radiusLabels, 1);
  // The outline stands 150 to each side of the line at an H scale of 1000: at X 30 the trace lies
  // at H -5, drawn at y 5000.
  bool outline = false;
  for (const KyrEntityGeometry& e : all)
    if (e.geometryType() == kKyrPolyline && e.pline()->isClosed() && !outline) {
      outline = true;
      int above = 0, below = 0;
      for (int i = 0; i < e.pline()->numVerts(); ++i) {
        const KyGePoint3d q = e.pline()->getPointAt(i);
        if (std::fabs(q.x - 30000) > 100) continue;
        above += std::fabs(q.y - 5150) < 1e-6;
        below += std::fabs(q.y - 4850) < 1e-6;
      }
      EXPECT_GT(above, 0);
      EXPECT_GT(below, 0);
    }
  EXPECT_TRUE(outline);
  // Erasing the grid's link leaves the levels of the control points.
  t->onReactor(nullptr, 2);
  const std::vector<std::wstring> levels = labels(t);
  EXPECT_NE(std::find(levels.begin(), levels.end(), L"-5.0"), levels.end());
}

}  // namespace
