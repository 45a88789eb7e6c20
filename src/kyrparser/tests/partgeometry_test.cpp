// Part geometry functions of part scripts: a part placed on a stepped shaft, polar points, nearest
// candidates, a turned basis and grid rounding.
#include <gtest/gtest.h>

#include <cmath>

#include "CMNTAnalyzer.h"
#include "TestHost.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "testsupport/KyDocumentTest.h"

namespace {

class PartGeometryTest : public KyDocumentTest {
 protected:
  void run(const wchar_t* text) {
    a.SetMode(2);
    a.CMAnalyzer::Run(text);
  }
  double num(const wchar_t* name) { return a.CMAnalyzer::GetDouble(name); }
  KyGePoint3d pnt(const wchar_t* name) { return a.CMAnalyzer::GetPoint(name); }
  TestHost host;
  CMNTAnalyzer a;
};

TEST_F(PartGeometryTest, ShaftPlacement) {
  // Two sections 10 and 20 long; at the shared boundary the smaller diameter wins.
  const wchar_t* shaft =
      L"rOutValLen = 30; rNSection = 2; rS0 = 10; rS1 = 20; rInc = 1; pntParentStart = Point(100, 0, 0); "
      L"vecParentStart = Vector(0, 1, 0);";
  struct Case {
    const wchar_t* more;
    double section, offset;
  } cases[] = {
      {L"rSD0 = 30; rSD1 = 20; rXcoord = 10;", 1, 0},
      {L"rSD0 = 20; rSD1 = 30; rXcoord = 10;", 0, 10},
      {L"rSD0 = -1; rSD1 = 30; rXcoord = 5;", -1, 0},
      {L"rSD0 = 20; rSD1 = 30; rXcoord = -1000;", 1, 20},
      {L"rSD0 = 20; rSD1 = 30; rXcoord = -5;", 0, 0},
  };
  for (const Case& c : cases) {
    a.CMAnalyzer::ResetVariables();
    run((std::wstring(shaft) + c.more + L" connectToVal; ").c_str());
    EXPECT_EQ(num(L"rSection"), c.section) << c.more;
    EXPECT_EQ(num(L"rOffsetX"), c.offset) << c.more;
  }
  // Counted from the end when rInc is missing: position 5 lies in the last section.
  a.CMAnalyzer::ResetVariables();
  run(L"rOutValLen = 30; rNSection = 2; rS0 = 10; rS1 = 20; rSD0 = 1; rSD1 = 1; rXcoord = 5; "
      L"pntParentStart = Point(0, 0, 0); vecParentStart = Vector(1, 0, 0); connectToVal; ");
  EXPECT_EQ(num(L"rSection"), 1);
  EXPECT_EQ(num(L"rOffsetX"), 5);
  EXPECT_TRUE(pnt(L"pntStartThis").isEqualTo(KyGePoint3d(5, 0, 0)));
  run(L"rInc = 1; rSection = 1; rOffsetX = 2; getPntOnVal; ");
  EXPECT_TRUE(pnt(L"pntStartThis").isEqualTo(KyGePoint3d(12, 0, 0)));
}

TEST_F(PartGeometryTest, PolarPointsAndAngles) {
  run(L"p = GetNextPoint(Point(1, 1, 5), 90, 2); a1 = CalcAngle(Point(1, 1, 0), Point(1, 1, 0)); "
      L"a2 = CalcAngle(Point(0, 0, 0), Point(-1, 0, 0));");
  EXPECT_TRUE(pnt(L"p").isEqualTo(KyGePoint3d(1, 3, 0)));
  EXPECT_EQ(num(L"a1"), 0);
  EXPECT_NEAR(num(L"a2"), 180, 1e-12);
}

TEST_F(PartGeometryTest, NearestCandidates) {
  run(L"m3 = Point(10, 0, 0); m4 = Point(5, 0, 0); m5 = Point(1, 0, 0); m6 = 7; "
      L"i = findNearest(Point(0, 0, 0), m, 3, 4); n = nearestPlaneName(Point(0, 0, 0), m, 3, 4); "
      L"one = findNearest(Point(0, 0, 0), m3); j = findNearest(Point(0, 0, 0), m3, m4, m5); "
      L"k = nearestPlaneName(Point(0, 0, 0), m3, m4, m5); none = findNearest(Point(0, 0, 0), m6, \"x\"); zero = findNearest(Point(0, 0, 0), m6);");
  EXPECT_EQ(num(L"i"), 5);
  EXPECT_EQ(a.CMAnalyzer::GetString(L"n"), KyrStringW(L"m5"));
  EXPECT_EQ(num(L"one"), 0);
  EXPECT_EQ(num(L"j"), 2);
  EXPECT_EQ(a.CMAnalyzer::GetString(L"k"), KyrStringW(L"m5"));
  EXPECT_EQ(num(L"none"), -0.12345);
  EXPECT_EQ(num(L"zero"), 0);
}

TEST_F(PartGeometryTest, BasisTurnAndGridRound) {
  run(L"d = Vector(1, 0, 0); v = Vector(0, 1, 0); restoreBasis(d, v, Vector(0, 0, 1));");
  EXPECT_TRUE(a.CMAnalyzer::GetVector(L"d").isEqualTo(KyGeVector3d(0, 0, 1)));
  EXPECT_TRUE(a.CMAnalyzer::GetVector(L"v").isEqualTo(KyGeVector3d(0, 1, 0)));
  run(L"d = Vector(1, 0, 0); v = Vector(0, 1, 0); restoreBasis(d, v, Vector(1, 0, 0));");
  EXPECT_TRUE(a.CMAnalyzer::GetVector(L"v").isEqualTo(KyGeVector3d(0, 1, 0)));
  KySetParam(14154, KYRVariant(5.0));
  KySetParam(14155, KYRVariant(true));
  run(L"g1 = GridRound(7.4); g2 = GridRound(7.5); g3 = GridRound(-7.4); g4 = GridRound(-7.5);");
  EXPECT_EQ(num(L"g1"), 5);
  EXPECT_EQ(num(L"g2"), 10);
  EXPECT_EQ(num(L"g3"), -5);
  EXPECT_EQ(num(L"g4"), -10);
  KySetParam(14155, KYRVariant(false));
  run(L"g5 = GridRound(7.4);");
  EXPECT_EQ(num(L"g5"), 7.4);
}

}  // namespace
