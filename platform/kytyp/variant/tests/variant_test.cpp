// KYRVariant: kinds, conversions, arrays and comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "kytyp/KYRVariant.h"

TEST(Variant, KindNumbersAreTheStoredOnes) {
  EXPECT_EQ(0, KYRVariant().GetType());
  EXPECT_EQ(1, KYRVariant(int32_t(1)).GetType());
  EXPECT_EQ(3, KYRVariant(1.0).GetType());
  EXPECT_EQ(5, KYRVariant(KyrArray<int32_t, int32_t>()).GetType());
  EXPECT_EQ(7, KYRVariant(KyrStringArray()).GetType());
  EXPECT_EQ(8, KYRVariant(true).GetType());
  EXPECT_EQ(9, KYRVariant(L"x").GetType());
  EXPECT_EQ(20, KYRVariant(kyrWorkID()).GetType());
  EXPECT_EQ(21, KYRVariant(KyGePoint3d()).GetType());
  EXPECT_EQ(22, KYRVariant(KyGeVector3d()).GetType());
  EXPECT_EQ(23, KYRVariant(int64_t(1)).GetType());
  EXPECT_EQ(25, KYRVariant(kyrWorkIDArray()).GetType());
}

TEST(Variant, TextForms) {
  struct Case {
    KYRVariant value;
    const wchar_t* text;
  } cases[] = {
      {KYRVariant(), L""},
      {KYRVariant(int32_t(-42)), L"-42"},
      {KYRVariant(0.1), L"0.1"},
      {KYRVariant(1e21), L"1e+21"},
      {KYRVariant(2.0), L"2"},
      {KYRVariant(true), L"1"},
      {KYRVariant(false), L"0"},
      {KYRVariant(int64_t(-1) << 40), L"-1099511627776"},
      {KYRVariant(KyGePoint3d(1, 2.5, -3)), L"1;2.5;-3"},
      {KYRVariant(kyrWorkID(KYR_GUID("12345678-9ABC-DEF0-1122-334455667788"))), L"{12345678-9ABC-DEF0-1122-334455667788}"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.text, c.value.GetAsString().c_str());
  KYRVariant list;
  list.Add(KYRVariant(L"a"));
  list.Add(KYRVariant(L"b c"));
  EXPECT_STREQ(L"a;b c", list.GetAsString().c_str());
  // Every kind gives a text pointer, which stays valid while the variant is unchanged.
  EXPECT_STREQ(L"1", KYRVariant(true).GetAsStringPtr());
  const KYRVariant s(L"held");
  EXPECT_EQ(s.GetAsStringPtr(), s.GetAsStringPtr());
}

TEST(Variant, NumberConversions) {
  EXPECT_EQ(3, KYRVariant(3.99).GetAsInt());
  EXPECT_EQ(-3, KYRVariant(-3.99).GetAsInt());
  EXPECT_EQ(0, KYRVariant(std::nan("")).GetAsInt());
  EXPECT_EQ(std::numeric_limits<int32_t>::max(), KYRVariant(1e30).GetAsInt());
  EXPECT_EQ(std::numeric_limits<int32_t>::min(), KYRVariant(int64_t(-1) << 50).GetAsInt());
  EXPECT_EQ(2.5, KYRVariant(L"2,5").GetAsDouble());
  EXPECT_EQ(2.5, KYRVariant(L" 2.5 ").GetAsDouble());
  EXPECT_EQ(0.0, KYRVariant(L"2.5x").GetAsDouble());
  EXPECT_EQ(7, KYRVariant(L"7").GetAsInt());
  EXPECT_TRUE(KYRVariant(L"TRUE").GetAsBool());
  EXPECT_TRUE(KYRVariant(L"1").GetAsBool());
  EXPECT_FALSE(KYRVariant(L"0").GetAsBool());
  EXPECT_FALSE(KYRVariant(L"no").GetAsBool());
  EXPECT_EQ(1.0, KYRVariant(true).GetAsDouble());
  // Unsigned words keep their bits.
  EXPECT_EQ(0xFFFFFF, KYRVariant(uint32_t(0xFFFFFF)).GetAsInt());
  EXPECT_EQ(-1, KYRVariant(uint32_t(0xFFFFFFFF)).GetAsInt());
}

TEST(Variant, EightByteValuesTravelBitExact) {
  const double d = -0.0;
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  EXPECT_EQ(bits, KYRVariant(d).GetBits64());
  EXPECT_EQ(uint64_t(int64_t(-5)), KYRVariant(int64_t(-5)).GetBits64());
}

TEST(Variant, ArraysGrowByTheirElementKind) {
  KYRVariant v;
  EXPECT_EQ(0, v.GetSize());
  EXPECT_TRUE(v.Add(KYRVariant(int32_t(4))));
  EXPECT_EQ(KYRVariant::kIntArray, v.GetType());
  EXPECT_FALSE(v.Add(KYRVariant(L"x")));
  EXPECT_TRUE(v.Add(KYRVariant(int32_t(5))));
  EXPECT_EQ(2, v.GetSize());
  EXPECT_TRUE(v.GetAt(1) == KYRVariant(int32_t(5)));
  EXPECT_TRUE(v.GetAt(2).IsEmpty());
  EXPECT_TRUE(v.GetAt(-1).IsEmpty());
  EXPECT_EQ(1, KYRVariant(2.0).GetSize());
  KYRVariant ids;
  ids.Add(KYRVariant(kyrWorkID(KYR_GUID("12345678-9ABC-DEF0-1122-334455667788"))));
  EXPECT_EQ(KYRVariant::kWorkIDArray, ids.GetType());
}

TEST(Variant, EqualityIsKindAndValue) {
  EXPECT_TRUE(KYRVariant(int32_t(1)) == KYRVariant(int32_t(1)));
  EXPECT_FALSE(KYRVariant(int32_t(1)) == KYRVariant(1.0));
  EXPECT_FALSE(KYRVariant(int32_t(1)) == KYRVariant(true));
  EXPECT_TRUE(KYRVariant(L"a") != KYRVariant(L"b"));
  EXPECT_TRUE(KYRVariant() == KYRVariant());
  KYRVariant a(L"text");
  KYRVariant b;
  b = a;
  EXPECT_TRUE(a == b);
  b = KYRVariant(3.0);  // assignment replaces kind and value
  EXPECT_EQ(KYRVariant::kDouble, b.GetType());
  EXPECT_STREQ(L"", KYRVariant().GetAsStringPtr());
}
