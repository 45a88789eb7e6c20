// Bucket counts from the prime tables and the key hashing.
#include <gtest/gtest.h>

#include "kyrcore/kyrtempl.h"
#include "testsupport/KyReportCollector.h"

TEST(HashTableSizing, WantedSizesGiveTheirPrimes) {
  ReportCollector reports;
  const std::pair<uint64_t, uint32_t> cases[] = {
      {0, 97},          {1, 97},           {99, 97},           {100, 199},         {150, 199},
      {999, 997},       {1000, 1999},      {9999, 9973},       {10000, 19997},     {99999, 99991},
      {100000, 199999}, {999999, 999983},  {1000000, 1000003}, {1000002, 1000003}, {5000015, 1000003},
  };
  for (const auto& [wanted, prime] : cases) EXPECT_EQ(_fitHashTableSizeToSimpleNum(wanted), prime) << wanted;
  EXPECT_TRUE(reports.records.empty());
  EXPECT_EQ(_fitHashTableSizeToSimpleNum(5000016), 1000003u);
  ASSERT_EQ(reports.records.size(), 1u);
  EXPECT_EQ(reports.texts()[0], L"_fitHashTableSizeToSimpleNum - Reached top limit of hashtable, optimize yout program");
  EXPECT_EQ(reports.records[0].colour, 25790u);
}

TEST(HashTableSizing, OversizedRequestFallsBackWithAssertion) {
  AssertionsOn on;
  ReportCollector reports;
  EXPECT_EQ(_fitHashTableSizeToSimpleNum(0x100000000ULL), 97u);
  EXPECT_TRUE(reports.saw(L"(desiredHTSize)<0x100000000L"));
}

TEST(HashTableSizing, GrowthChainFrom97) {
  std::vector<uint32_t> chain;
  uint32_t size = 97;
  for (int i = 0; i < 6; ++i) chain.push_back(size = _fitHashTableSizeToSimpleNum(uint64_t(size) * 10));
  EXPECT_EQ(chain, std::vector<uint32_t>({997, 9973, 99991, 999983, 1000003, 1000003}));
}

TEST(KeyHashing, KindsHashAsTheMapsExpect) {
  EXPECT_EQ((KyrKeyTraits<int, int>::hash(-1)), 0xFFFFFFFFu);
  EXPECT_EQ((KyrKeyTraits<int64_t, int64_t>::hash(0x0000000500000003LL)), 6u);
  const double d = 1.5;
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  EXPECT_EQ((KyrKeyTraits<double, double>::hash(d)), uint32_t(bits) + uint32_t(bits >> 32));
  EXPECT_EQ((KyrKeyTraits<double, const double&>::hash(7.9)), 7u);
  EXPECT_EQ((KyrKeyTraits<double, const double&>::hash(-1e300)), 0u);
  EXPECT_EQ((KyrKeyTraits<KyrStringW, const wchar_t*>::hash(L"abc")),
            (KyrKeyTraits<KyrStringW, const KyrStringW&>::hash(KyrStringW(L"abc"))));
  // GUID keys: each signed half through (h * 4096 + 150889) mod 714025, XOR-ed.
  GUID g{};
  g.Data1 = 1;
  const uint32_t first = uint32_t((int64_t(1) * 4096 + 150889) % 714025);
  const uint32_t second = uint32_t(150889 % 714025);
  EXPECT_EQ(kyrHashGuid(g), first ^ second);
  GUID neg;
  std::memset(&neg, 0xFF, sizeof neg);  // both halves -1: remainders keep the dividend's sign
  const uint32_t r = uint32_t(int64_t(-4096 + 150889) % 714025);
  EXPECT_EQ(kyrHashGuid(neg), r ^ r);
}
