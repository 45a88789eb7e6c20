// The attribute-field substitution on a made-up attribute set, and the small plan helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/PlanFunctions.h"
#include "qdobjects/QDPlanHelpers.h"
#include "qdparams/IAttributes.h"
#include "tests/PlanObjectDouble.h"

TEST(SubstituteAttributeFields, TableOfFields) {
  PlanObjectDouble object({{L"A", L"", L"12"}, {L"B2", L"A", L"second"}, {L"N", L"", L"1"}, {L"N", L"", L"2"},
                           {L"N", L"", L"3"}, {L"", L"Caption", L"by caption"}});
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  };
  const Case cases[] = {
      {L"Area {A} of {B}", L"Area 12 of "},
      {L"{A}{A}", L"1212"},
      {L"{A,2}", L"second"},
      {L"{A,5}", L""},
      {L"{A,0}|{A,1}", L"12|12"},
      {L"{N+}", L"1+2+3"},
      {L"{.A}", L"12"},
      {L"{Caption}", L"by caption"},
      {L"x{NOTAGUID.A}y", L"xy"},
      {L"{12345678-1234-1234-1234-123456789012.A}", L""},
      {L"open {A", L"open {A"},
      {L"no fields", L"no fields"},
      {L"{}", L"{}"},
  };
  for (const Case& c : cases) {
    KyrStringW text(c.in);
    substituteAttributeFields(text, &object);
    EXPECT_EQ(std::wstring(text.c_str()), std::wstring(c.out)) << c.in;
  }
}

TEST(SubstituteAttributeFields, WithoutAnObjectFieldsGo) {
  KyrStringW text(L"Area {A} m");
  substituteAttributeFields(text, nullptr);
  EXPECT_EQ(std::wstring(text.c_str()), L"Area  m");
}

TEST(PlanHelpers, SignAnglesAndPlaneGeometry) {
  EXPECT_EQ(signWithTolerance(1e-6, 1e-5), 0.0);
  EXPECT_EQ(signWithTolerance(-0.5, 1e-5), -1.0);
  EXPECT_EQ(signWithTolerance(2, 1e-5), 1.0);
  for (const auto& [in, out] : {std::pair<double, double>{-90, 270}, {360, 0}, {-0.000001, -0.000001}, {719, 359},
                                {-7.0, 353}, {-725, 355}, {1080.5, 0.5}}) {
    EXPECT_NEAR(normalizeAngle(in), out, 1e-9) << in;
  }
  EXPECT_NEAR(normalizeAngleRadians(-7.0), -7.0 + 4 * 3.14159265358979323846, 1e-12);
  EXPECT_DOUBLE_EQ(circlePower2d(KyGePoint3d(1, 1, 0), KyGePoint3d(1, 1, 5), 2), -4.0);
  EXPECT_EQ(angle2d(KyGePoint3d(3, 3, 0), KyGePoint3d(3, 3, 0)), 0.0);
  KyGePoint3d m;
  midPoint(m, KyGePoint3d(0, 0, 0), KyGePoint3d(2, 4, 6));
  EXPECT_EQ(m, KyGePoint3d(1, 2, 3));
  KyrStringW braced;
  EXPECT_EQ(std::wstring(bracedText(braced, L"x").c_str()), L"{x}");
}

TEST(PlanHelpers, FloorNameCacheRebuildsOnlyWhenTheStampMoves) {
  static int rebuilds = 0;
  FloorNameCache cache;
  auto rebuild = [](KyrStringArray& names) {
    ++rebuilds;
    names.RemoveAll();
    names.Add(KyrStringW(L"1"));
  };
  EXPECT_EQ(cache.getNames(rebuild, 5).GetSize(), 1);
  cache.getNames(rebuild, 5);
  EXPECT_EQ(rebuilds, 1);
  cache.getNames(rebuild, 6);
  EXPECT_EQ(rebuilds, 2);
}
