// Value helpers: tolerance comparisons, rounding, two-way maps, enumeration mappers, settings.
#include <gtest/gtest.h>

#include "kyrcore/EnumDwordMapper.h"
#include "kytyp/KYRGeometry.h"
#include "kyrcore/lsUtils.h"
#include "testsupport/KyReportCollector.h"

namespace {
TEST(Values, ToleranceComparisons) {
  EXPECT_TRUE(FEQ(1.0, 1.000005));
  EXPECT_FALSE(FEQ(1.0, 1.00002));
  EXPECT_TRUE(FNE(1.0, 1.00002));
  EXPECT_TRUE(FGT(1.00002, 1.0));
  EXPECT_FALSE(FGT(1.000005, 1.0));
  EXPECT_TRUE(FLE(1.000005, 1.0));
  EXPECT_TRUE(FLT(-1.1e-5, 0));
  EXPECT_FALSE(FLT(-0.9e-5, 0));
  EXPECT_TRUE(kyrEqualTol(1.0, 1.001, 0.001));
  EXPECT_FALSE(kyrEqualTol(1.0, 1.0011, 0.001));
  EXPECT_TRUE(KyrDoubleEqual()(&(const double&)1.00005, &(const double&)1.0001));
  const double a = 1.0, b = 1.0002;
  EXPECT_FALSE(KyrDoubleEqual()(&a, &b));
  EXPECT_EQ(kyrSign(-0.0), 0);
}

TEST(Values, Rounding) {
  struct Case {
    double x;
    int n;
    double expected;
  };
  for (const Case& c : {Case{1.26, 1, 1.3}, {2.5, 0, 3}, {-2.5, 0, -2}, {1234, -2, 1200}, {-1.25, 1, -1.2}, {0.0, 3, 0.0}})
    EXPECT_DOUBLE_EQ(kyrRound(c.x, c.n), c.expected) << c.x << " " << c.n;
  EXPECT_TRUE(std::isinf(kyrRound(INFINITY, 2)));
  for (const Case& c : {Case{2.5, 1, 3}, {-2.5, 1, -3}, {0, 1, 0}, {0.4999989, 1, 0}, {0.49999901, 1, 1}, {7.0, 0, 7.0}})
    EXPECT_DOUBLE_EQ(kyrRoundToStep(c.x, c.n), c.expected) << c.x;
}

TEST(Values, PointHelpers) {
  KyGePoint3d p(1, 2, 3);
  kyrSwapPoints(p, p);
  EXPECT_EQ(p, KyGePoint3d(1, 2, 3));
  EXPECT_TRUE(kyrPointLess({1, 5, 0}, {1, 6, 0}));
  EXPECT_FALSE(kyrPointLess({1, 6, 0}, {1, 5, 0}));
  EXPECT_FALSE(kyrPointLess({1, 6, 0}, {1, 6, 0}));
  kyrOptPoint opt;
  EXPECT_FALSE(opt.Exist());
  opt.Set(p);
  opt.Reset();
  EXPECT_FALSE(opt.Exist());
  EXPECT_EQ(opt.Get(), p);
  EXPECT_EQ(2.0 * KyGeVector3d(1, 2, 3), KyGeVector3d(2, 4, 6));
}

TEST(TwoWayMap, KeepsBothDirections) {
  const int defA = -1, defB = -2;
  TwoWayMap<int, int> m(&defA, &defB);
  EXPECT_TRUE(m.Add(1, 10));
  EXPECT_FALSE(m.Add(1, 20));
  EXPECT_FALSE(m.ExistSecond(20));
  EXPECT_FALSE(m.Add(2, 10));
  EXPECT_EQ(*m.GetSecond(1), 10);
  EXPECT_EQ(*m.GetFirst(10), 1);
  EXPECT_EQ(*m.GetSecond(5), -2);
  EXPECT_FALSE(m.Remove(5));
  EXPECT_TRUE(m.Remove(1));
  EXPECT_FALSE(m.ExistSecond(10));
}

// A fixed underlying type, so an unmapped value such as Shade(9) is a valid Shade.
enum Shade : int { kLight, kMid, kDark, kBlack, kWhite };
KYR_ENUM_MAPPER(ShadeMapper, Shade, kDark) {
  for (int i = 0; i < 5; ++i) Add(Shade(i), uint32_t(i));
}

TEST(EnumDwordMapper, DefaultsAndDuplicates) {
  AssertionsOn on;
  ReportCollector reports;
  EXPECT_EQ(ShadeMapper::ToEnum(7), kDark);
  EXPECT_TRUE(reports.saw(L"(map.Exist(dw))"));
  EXPECT_EQ(ShadeMapper::ToDword(Shade(9)), 0xFFFFFFFFu);
  ShadeMapper m;
  m.Add(kBlack, 3);
  EXPECT_TRUE(reports.saw(L"(!map.Exist(e))"));
  EXPECT_EQ(m.GetDword(kBlack), 3u);
  EXPECT_EQ(ShadeMapper::ToDword(kWhite), 4u);
}

TEST(KyrSettingsSection, RoundTripsSubSectionsAndKeepsDefaults) {
  kyrResetSettingsStore();
  {
    KyrSettingsSection s(L"Dererazavizire\\ReinforcedArea");
    ASSERT_TRUE(s.IsOpen());
    s.Write(L"Step", 0.25);
    s.Write(L"Flag", true);
    s.Write(L"Count", int32_t(2));
    s.Write(L"Mode", uint32_t(7));
    s.Write(L"Size\\Width", 12.5);
    s.Write(L"A\\B\\Key", KyrStringW(L"deep"));
    s.Write(L"\\Lead", 1.0);
  }
  KyrSettings s(L"Dererazavizire\\ReinforcedArea");
  double step = 0, width = 0, missing = 4.5, lead = 0;
  bool flag = false, unset = true, two = false;
  int32_t count = 0;
  KyrStringW deep;
  s.Read(L"Step", step);
  s.ReadBool(L"Flag", flag);
  s.ReadBool(L"Count", two);
  s.ReadBool(L"Nothing", unset);
  s.Read(L"Count", count);
  s.Read(L"Size\\Width", width);
  s.Read(L"A\\B\\Key", deep);
  s.Read(L"Missing", missing);
  s.Read(L"\\Lead", lead);
  EXPECT_EQ(step, 0.25);
  EXPECT_TRUE(flag);
  EXPECT_TRUE(two);
  EXPECT_TRUE(unset);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(width, 12.5);
  EXPECT_EQ(deep.str(), L"deep");
  EXPECT_EQ(missing, 4.5);
  EXPECT_EQ(lead, 1.0);
  Shade shade = kLight;
  s.ReadEnum(L"Mode", shade, [](int32_t v) { return v >= 0 && v <= 4; });
  EXPECT_EQ(shade, kLight);
  s.ReadEnum(L"Count", shade, [](int32_t v) { return v >= 0 && v <= 4; });
  EXPECT_EQ(shade, kDark);
  double plain = 0;
  KyrSettings(L"Dererazavizire\\ReinforcedArea\\Size").Read(L"Width", plain);
  EXPECT_EQ(plain, 12.5);
}
}  // namespace
