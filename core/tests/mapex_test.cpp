// KyrMapEx: storage, growth, copying, bucket order and the insertion-order view.
#include <gtest/gtest.h>

#include "kyrcore/kyrtempl.h"
#include "testsupport/KyReportCollector.h"

namespace {
using IntMap = KyrMapEx<int32_t, int32_t, int32_t, int32_t>;

struct WorkId {
  GUID guid{};
  int32_t extra = -1;
};

// Keys that all fall into one bucket.
struct Clash {
  int32_t v = 0;
  bool operator==(const Clash&) const = default;
};
uint32_t KyrHashKey(const Clash&) { return 0; }

std::vector<int32_t> forward(IntMap& m) {
  std::vector<int32_t> keys;
  for (KyrRawPosition pos = m.GetRawStartPosition(); pos.iLogical < m.GetCount(); ++pos)
    if (const int32_t* k = m.K(pos)) keys.push_back(*k);
  return keys;
}
std::vector<int32_t> backward(IntMap& m) {
  std::vector<int32_t> keys;
  for (KyrRawPosition pos = m.GetRawEndPosition(); pos.iLogical >= 0; pos--)
    if (const int32_t* k = m.K(pos)) keys.push_back(*k);
  return keys;
}
}  // namespace
template <>
struct KyrGuidKeyOf<WorkId> {
  static const GUID& get(const WorkId& id) { return id.guid; }
};

TEST(KyrMapEx, NewMapHoldsNothingAndLookupsAllocateNothing) {
  const int64_t live = kyrMemLiveBlocks();
  IntMap m;
  EXPECT_EQ(m.GetHashTableSize(), 97u);
  int32_t v;
  EXPECT_FALSE(m.Lookup(1, v));
  EXPECT_FALSE(m.RemoveKey(1));
  EXPECT_FALSE(m.Exist(1));
  EXPECT_EQ(m.PLookup(1), nullptr);
  EXPECT_FALSE(m.HasHashTable());
  EXPECT_EQ(m.GetStartPosition(), nullptr);
  EXPECT_EQ(kyrMemLiveBlocks(), live + 1);  // only the shared iteration block
  m[5] = 6;
  EXPECT_TRUE(m.HasHashTable());
  EXPECT_TRUE(m.RemoveKey(5));
  EXPECT_FALSE(m.HasHashTable());
  EXPECT_EQ(kyrMemLiveBlocks(), live + 1);
}

TEST(KyrMapEx, SixthEntryOfAChainGrowsTheTableAndSpreadsTheKeys) {
  IntMap m;
  for (int i = 0; i < 6; ++i) m[97 * i] = i;
  EXPECT_EQ(m.GetHashTableSize(), 97u);
  m[97 * 6] = 6;
  EXPECT_EQ(m.GetHashTableSize(), 997u);
  for (int i = 0; i <= 6; ++i) {
    int32_t v = -1;
    EXPECT_TRUE(m.Lookup(97 * i, v));
    EXPECT_EQ(v, i);
  }
  // Removing everything keeps the grown size for the next table.
  for (int i = 0; i <= 6; ++i) m.RemoveKey(97 * i);
  EXPECT_FALSE(m.HasHashTable());
  m[1] = 1;
  EXPECT_EQ(m.GetHashTableSize(), 997u);
}

TEST(KyrMapEx, LongChainsAtTheTopSizeReportOnce) {
  ReportCollector reports;
  KyrMapEx<Clash, const Clash&, int, int> m;
  for (int i = 0; i < 8; ++i) m[Clash{i}] = i;
  EXPECT_EQ(m.GetHashTableSize(), 1000003u);
  EXPECT_EQ(m.GetCount(), 8);
  const auto texts = reports.texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Increase size of hash table or optimize KyrHashKey function"), 1);
}

TEST(KyrMapEx, InitHashTableFitsTheSizeOnlyWhenEmpty) {
  AssertionsOn on;
  ReportCollector reports;
  IntMap m;
  EXPECT_TRUE(m.InitHashTable(500, true));
  EXPECT_EQ(m.GetHashTableSize(), 599u);
  m[1] = 1;
  EXPECT_FALSE(m.InitHashTable(5000, true));
  EXPECT_EQ(m.GetHashTableSize(), 599u);
  EXPECT_TRUE(reports.saw(L"' (IsEmpty()) '"));
  IntMap lazy;
  EXPECT_FALSE(lazy.InitHashTable(2000, false));
  EXPECT_EQ(lazy.GetHashTableSize(), 2999u);
  EXPECT_FALSE(lazy.HasHashTable());
}

TEST(KyrMapEx, IdentifierKeysCompareByGuidOnly) {
  KyrMapEx<WorkId, const WorkId&, int, int> m;
  WorkId a;
  a.guid.Data1 = 0x1234;
  a.extra = 1;
  WorkId b = a;
  b.extra = 2;
  m[a] = 10;
  m[b] = 20;
  EXPECT_EQ(m.GetCount(), 1);
  EXPECT_EQ(*m.PLookup(a), 20);
  POSITION pos = m.GetStartPosition();
  WorkId key;
  int value;
  m.GetNextAssoc(pos, key, value);
  EXPECT_EQ(key.extra, 1);  // the stored key keeps the first insertion's extra field
}

TEST(KyrMapEx, CopiesKeepTheInsertionOrderOrTheBucketOrder) {
  IntMap ordered(10, true);
  for (int k : {500, 3, 97, 1}) ordered[k] = k * 2;
  IntMap copy(ordered);
  EXPECT_EQ(forward(copy), std::vector<int32_t>({500, 3, 97, 1}));
  EXPECT_TRUE(copy == ordered);
  copy[3] = 0;
  EXPECT_FALSE(copy == ordered);

  IntMap plain;
  for (int k : {500, 3, 97, 1}) plain[k] = k;
  IntMap fromPlain(10, true);
  fromPlain = plain;
  EXPECT_FALSE(fromPlain.GetRawStartPosition().IsValid());  // the copy takes the source's flags
  std::vector<int32_t> buckets;
  for (POSITION p = fromPlain.GetStartPosition(); p;) {
    int32_t k = 0, v = 0;
    fromPlain.GetNextAssoc(p, k, v);
    buckets.push_back(k);
  }
  EXPECT_EQ(buckets, std::vector<int32_t>({97, 1, 3, 500}));  // bucket order: 0, 1, 3, 15
}

TEST(KyrMapEx, BucketOrderVisitsEveryEntryOnceNewestFirstInAChain) {
  IntMap m;
  for (int k : {1, 98, 195, 2}) m[k] = 0;
  std::vector<int32_t> keys;
  for (POSITION p = m.GetStartPosition(); p;) {
    int32_t k = 0, v = 0;
    m.GetNextAssoc(p, k, v);
    keys.push_back(k);
  }
  EXPECT_EQ(keys, std::vector<int32_t>({195, 98, 1, 2}));
  AssertionsOn on;
  ReportCollector reports;
  POSITION none = nullptr;
  int32_t k = 7, v = 7;
  m.GetNextAssoc(none, k, v);
  EXPECT_EQ(k, 7);
  EXPECT_TRUE(reports.saw(L"(pAssocRet != 0)"));
}

TEST(KyrMapEx, InsertionOrderWalksSkipHoles) {
  IntMap m(10, true);
  for (int k : {1, 2, 3, 4, 5}) m[k] = k;
  m.RemoveKey(2);
  m.RemoveKey(3);
  EXPECT_EQ(forward(m), std::vector<int32_t>({1, 4, 5}));
  EXPECT_EQ(backward(m), std::vector<int32_t>({5, 4, 1}));
  KyrArray<int32_t, int32_t> values;
  EXPECT_TRUE(m.GetValues(values, 1, 2));
  EXPECT_EQ(values, (KyrArray<int32_t, int32_t>() << 4 << 5));
  AssertionsOn on;
  ReportCollector reports;
  EXPECT_FALSE(m.GetValues(values, 2, 1));
  EXPECT_TRUE(values.IsEmpty());
  EXPECT_TRUE(reports.saw(L"(idxUpTo < idxFrom)"));
}

TEST(KyrMapEx, RemovingDuringWalks) {
  IntMap m(10, true);
  for (int k : {1, 2, 3}) m[k] = k;
  std::vector<int32_t> seen;
  for (KyrRawPosition pos = m.GetRawEndPosition(); pos.iLogical >= 0; pos--) {
    const int32_t* k = m.K(pos);
    ASSERT_NE(k, nullptr);
    seen.push_back(*k);
    m.RemoveKey(*k);
  }
  EXPECT_EQ(seen, std::vector<int32_t>({3, 2, 1}));
  EXPECT_TRUE(m.IsEmpty());

  for (int k : {1, 2, 3}) m[k] = k;
  seen.clear();
  for (KyrRawPosition pos = m.GetRawStartPosition(); pos.iLogical < m.GetCount(); ++pos) {
    const int32_t key = *m.K(pos);
    seen.push_back(key);
    m.RemoveKey(key);
  }
  EXPECT_EQ(seen, std::vector<int32_t>({1, 2}));
}

TEST(KyrMapEx, PackingThresholdsAndLivePositions) {
  struct Case {
    int slots, holes;
    bool force;
    int removed;
  } cases[] = {{21, 11, false, 11}, {20, 15, false, 0}, {20, 15, true, 15}, {21, 10, false, 0}};
  for (const Case& c : cases) {
    IntMap m(10, true);
    for (int i = 0; i < c.slots; ++i) m[i] = i;
    for (int i = 0; i < c.holes; ++i) m.RemoveKey(i);
    ASSERT_EQ(m.GetCount(), c.slots - c.holes);
    EXPECT_EQ(m.Pack(c.force), c.removed) << c.slots << "/" << c.holes;
    EXPECT_EQ(forward(m).size(), size_t(c.slots - c.holes));
  }
  IntMap m(10, true);
  for (int i = 0; i < 21; ++i) m[i] = i;
  for (int i = 0; i < 11; ++i) m.RemoveKey(i);
  {
    KyrRawPosition alive = m.GetRawStartPosition();
    EXPECT_EQ(m.Pack(true), 0);
  }
  KyrRawPosition pos = m.GetRawStartPosition(true);
  EXPECT_EQ(pos.iPhysical, 0);
  EXPECT_EQ(*m.K(pos), 11);
  KyrArray<KyrRawPosition> positions;
  EXPECT_TRUE(m.GetRawPositions(positions));
  ASSERT_EQ(positions.GetSize(), 10);
  EXPECT_EQ(positions[9].iPhysical, 9);
  EXPECT_EQ(*m.K(positions[9]), 20);
}

TEST(KyrMapEx, PositionOutlivesItsMap) {
  const int64_t live = kyrMemLiveBlocks();
  KyrRawPosition kept;
  {
    IntMap m(10, true);
    m[1] = 1;
    kept = m.GetRawStartPosition();
  }
  EXPECT_EQ(kyrMemLiveBlocks(), live + 1);
  KyrRawPosition copy(kept);
  kept.release();
  copy.release();
  EXPECT_EQ(kyrMemLiveBlocks(), live);
}

TEST(KyrMapEx, RawAccessOffAnswersInvalidPositions) {
  AssertionsOn on;
  ReportCollector reports;
  IntMap m;
  m[1] = 1;
  KyrRawPosition pos = m.GetRawStartPosition();
  EXPECT_FALSE(pos.IsValid());
  EXPECT_EQ(m.K(pos), nullptr);
  KyrArray<KyrRawPosition> positions;
  EXPECT_FALSE(m.GetRawPositions(positions));
  EXPECT_TRUE(reports.saw(L"(!m_fRawAccessEnabled)"));
}

TEST(KyrMapEx, HistogramCountsInOrderOfFirstAppearance) {
  IntMap m;
  m.Histogram(KyrArray<int32_t, int32_t>() << 4 << 2 << 4 << 4 << 9);
  EXPECT_EQ(forward(m), std::vector<int32_t>({4, 2, 9}));
  EXPECT_EQ(*m.PLookup(4), 3);
}

TEST(KyrMapEx, OutOfMemoryLeavesTheMapAsItWas) {
  IntMap m(2, true);
  m[1] = 1;
  m[2] = 2;
  kyrMemFailAfter(1);
  EXPECT_THROW(m[3] = 3, HRESULT);
  kyrMemFailAfter(0);
  EXPECT_EQ(m.GetCount(), 2);
  EXPECT_FALSE(m.Exist(3));
  EXPECT_EQ(forward(m), std::vector<int32_t>({1, 2}));
  m[3] = 3;
  EXPECT_EQ(forward(m), std::vector<int32_t>({1, 2, 3}));
}

TEST(KyrMapEx, OwnedValuesAreDeleted) {
  KyrMapEx<int, int, std::string*, std::string*> m;
  m[1] = new std::string("a");
  m[2] = nullptr;
  m.DeleteAllValues();
  EXPECT_TRUE(m.IsEmpty());
}
