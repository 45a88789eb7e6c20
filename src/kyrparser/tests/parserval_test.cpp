#include <gtest/gtest.h>

#include <cmath>

#include "TestHost.h"

namespace {
ParserVal num(double x) { return ParserVal(x); }
ParserVal text(const wchar_t* s) { return ParserVal(s); }
ParserVal pnt(double x, double y, double z) { return ParserVal(KyGePoint3d(x, y, z)); }
ParserVal vec(double x, double y, double z) { return ParserVal(KyGeVector3d(x, y, z)); }
}  // namespace

TEST(ParserVal, DefaultIsTheUnknownNumber) {
  const ParserVal v;
  EXPECT_EQ(v.m_ValType, KYRNUM);
  EXPECT_EQ(v.m_Num, -0.12345);
  EXPECT_TRUE(v.m_Str.IsEmpty());
  EXPECT_EQ(v.m_Pnt, KyGePoint3d(0, 0, 0));
  EXPECT_EQ(v.m_Vec, KyGeVector3d(0, 0, 0));
}

TEST(ParserVal, TextPlusNumberRoundsToThousandths) {
  TestHost host;
  const struct {
    double x;
    const wchar_t* expected;
  } cases[] = {{5, L"a5"}, {0.0004, L"a0"}, {2.5, L"a2.5"}, {1.0 / 3, L"a0.333"}, {-1.2346, L"a-1.235"},
                {-7, L"a-7"},           {0, L"a0"},        {123456789, L"a123456789"}, {1234.0004, L"a1234"},
                {0.9999999, L"a1"},     {1e10, L"a10000000000"}, {-2e9, L"a-2000000000"}};
  for (const auto& c : cases) {
    const ParserVal r = text(L"a") + num(c.x);
    EXPECT_EQ(r.m_ValType, KYRSTR);
    EXPECT_EQ(r.m_Str.str(), c.expected) << c.x;
  }
  EXPECT_EQ((text(L"ab") + text(L"cd")).m_Str.str(), L"abcd");
  EXPECT_TRUE(host.valueErrors.empty());
}

TEST(ParserVal, TypeErrorsReportAndYieldTheTableValue) {
  TestHost host;
  EXPECT_TRUE((text(L"a") - text(L"b")).IsUnknown());
  EXPECT_TRUE(host.valueErrors.empty());
  EXPECT_TRUE((text(L"a") + pnt(1, 2, 3)).IsUnknown());
  const ParserVal p = pnt(1, 2, 3) + num(4);
  EXPECT_EQ(p.m_ValType, KYRPNT);
  EXPECT_EQ(p.m_Pnt, KyGePoint3d(1, 2, 3));
  EXPECT_TRUE((pnt(1, 2, 3) * num(2)).IsUnknown());
  const ParserVal neg = -text(L"t");
  EXPECT_EQ(neg.m_ValType, KYRPNT);
  EXPECT_FALSE(text(L"a") > text(L"b"));
  EXPECT_FALSE(num(1) <= vec(1, 0, 0));
  const std::vector<std::pair<int, int>> expected = {{1, 16}, {1, 1}, {8, 10000}, {7, 2}, {4, 16}, {3, 4}};
  EXPECT_EQ(host.valueErrors, expected);
}

TEST(ParserVal, GeometryArithmetic) {
  TestHost host;
  const ParserVal d = pnt(3, 4, 5) - pnt(1, 1, 1);
  EXPECT_EQ(d.m_ValType, KYRVEC);
  EXPECT_EQ(d.m_Vec, KyGeVector3d(2, 3, 4));
  const ParserVal back = vec(1, 1, 1) - pnt(3, 4, 5);
  EXPECT_EQ(back.m_ValType, KYRPNT);
  EXPECT_EQ(back.m_Pnt, KyGePoint3d(2, 3, 4));
  const ParserVal same = -pnt(1, 2, 3);
  EXPECT_EQ(same.m_Pnt, KyGePoint3d(1, 2, 3));
  const ParserVal plane = ParserVal::Plane(KyGePoint3d(0, 0, 1), KyGeVector3d(0, 0, 1));
  EXPECT_DOUBLE_EQ((plane - pnt(5, 5, 4)).m_Num, 3);
  EXPECT_DOUBLE_EQ((pnt(5, 5, 4) - plane).m_Num, -3);
  EXPECT_EQ((plane + num(2)).m_Pnt, KyGePoint3d(0, 0, 3));
  EXPECT_EQ((vec(1, 2, 3) * vec(2, 2, 2)).m_Vec, KyGeVector3d(2, 4, 6));
  EXPECT_EQ((num(2) * vec(1, 2, 3)).m_Vec, KyGeVector3d(2, 4, 6));
  EXPECT_EQ((vec(2, 4, 6) / num(0)).m_Vec, KyGeVector3d(2, 4, 6));
  EXPECT_EQ(host.valueErrors.back(), std::make_pair(11, 2));
}

TEST(ParserVal, PowerEdgeCases) {
  TestHost host;
  EXPECT_NEAR((num(-8) ^ num(1.0 / 3)).m_Num, 2, 1e-12);
  EXPECT_EQ(host.valueErrors.back(), std::make_pair(13, 100000));
  EXPECT_EQ((num(0) ^ num(-1)).m_Num, 1);
  EXPECT_EQ(host.valueErrors.back(), std::make_pair(12, 100000));
  host.valueErrors.clear();
  EXPECT_TRUE(std::isnan((num(-2) ^ num(2.5)).m_Num));  // handed to pow unchanged
  EXPECT_EQ((num(2) ^ num(10)).m_Num, 1024);
  EXPECT_TRUE(host.valueErrors.empty());
  EXPECT_EQ((text(L"x") ^ num(2)).m_Num, 1);
}

TEST(ParserVal, ComparisonsAndTolerances) {
  TestHost host;
  EXPECT_TRUE(num(1.00005) == num(1));
  EXPECT_FALSE(num(1.0002) == num(1));
  EXPECT_TRUE(num(1) != text(L"1"));
  EXPECT_FALSE(text(L"A") == text(L"a"));
  const ParserVal five = vec(5, 0, 0), shorter = vec(0, 4.9995, 0);
  EXPECT_TRUE(five <= shorter);
  EXPECT_FALSE(shorter >= five);
  EXPECT_TRUE(num(1) >= num(1.00009));
  EXPECT_TRUE(pnt(1, 2, 3) == pnt(1, 2, 3 + 1e-9));
  EXPECT_FALSE(ParserVal::Cylinder({}, {}, 1) == ParserVal::Cylinder({}, {}, 1));
}
