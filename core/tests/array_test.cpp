// KyrArray storage: growth rules, bad indexes, self-insertion, debug switches, out of memory.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kyrcore/kyrtempl.h"
#include "testsupport/KyReportCollector.h"

namespace {
struct Point3 {
  double x = 0, y = 0, z = 0;
  bool operator==(const Point3&) const = default;
};

struct Id {
  GUID guid{};
  int32_t extra = -1;
};
}  // namespace
template <>
struct KyrGuidKeyOf<Id> {
  static const GUID& get(const Id& id) { return id.guid; }
};

TEST(KyrArrayGrowth, FirstAllocationAndLaterSteps) {
  struct Case {
    int32_t growBy, from, to, capacity;
  } cases[] = {
      {0, 0, 5, 5},         {16, 0, 5, 16},           {0, 100, 101, 150},      {0, 10, 11, 20},
      {0, 1000, 1001, 1500}, {0, 400000, 400001, 531072}, {7, 100, 101, 107},
  };
  for (const Case& c : cases) {
    KyrArray<int64_t, int64_t> a;
    a.SetSize(c.from, c.growBy);
    a.SetSize(c.to);
    EXPECT_EQ(a.GetCapacity(), c.capacity) << c.from << "->" << c.to << " step " << c.growBy;
    EXPECT_EQ(a.GetSize(), c.to);
  }
  KyrArray<Point3> points;  // 24-byte elements: the step is capped at 1 MiB of elements
  points.SetSize(1000000);
  points.SetSize(1000001);
  EXPECT_EQ(points.GetCapacity(), 1000000 + 43690);
}

TEST(KyrArrayGrowth, AppendingGrowsAsSetSizeDoes) {
  SwitchesSet fill(kyrSwitchDefecateMem);
  for (const int32_t growBy : {0, 7}) {
    KyrArray<int, int> added, sized;
    added.SetSize(0, growBy);
    sized.SetSize(0, growBy);
    for (int i = 0; i < 300; ++i) {
      added.Add(i);
      sized.SetSize(i + 1);
      ASSERT_EQ(added.GetCapacity(), sized.GetCapacity()) << "after " << i << ", step " << growBy;
    }
    EXPECT_EQ(added[299], 299);
    ASSERT_GT(added.GetCapacity(), added.GetSize());
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(added.end())[0], 0xFC);  // grown capacity holds the fill byte
  }
}

TEST(KyrArrayGrowth, SizeZeroKeepsTheBlockRemoveAllReleasesIt) {
  const int64_t live = kyrMemLiveBlocks();
  {
    KyrArray<int, int> a;
    a.SetSize(10, 4);
    a.SetSize(0);
    EXPECT_EQ(a.GetCapacity(), 10);
    EXPECT_EQ(kyrMemLiveBlocks(), live + 1);
    a.RemoveAll();
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetGrowBy(), 4);
    EXPECT_EQ(kyrMemLiveBlocks(), live);
    a.Add(1);
  }
  EXPECT_EQ(kyrMemLiveBlocks(), live);
}

TEST(KyrArrayGrowth, NewElementsAreDefaultAndSetAtGrowFillsTheGap) {
  KyrArray<Id> ids;
  ids.SetSize(3);
  EXPECT_EQ(ids[2].extra, -1);
  KyrArray<int, int> a;
  a << 1 << 2 << 3;
  a.SetAtGrow(10, 9);
  ASSERT_EQ(a.GetSize(), 11);
  for (int i = 3; i < 10; ++i) EXPECT_EQ(a[i], 0);
  EXPECT_EQ(a[10], 9);
}

TEST(KyrArrayAccess, BadIndexesAnswerTheMarkerAndReport) {
  AssertionsOn on;
  ReportCollector reports;
  KyrArray<int, int> a;
  EXPECT_TRUE(a.IsMarker(a.GetData()));
  EXPECT_TRUE(a.IsMarker(a.GetLast()));
  a << 1 << 2;
  EXPECT_TRUE(a.IsMarker(&a.ElementAt(-1)));
  EXPECT_TRUE(a.IsMarker(&a[2]));
  EXPECT_TRUE(a.IsMarker(&a.ElementAt(0x100000000LL)));
  a[5] = 99;  // lands on the marker, not in the array
  EXPECT_EQ(a.GetAt(7), 0);
  a.SetAt(-1, 4);
  EXPECT_EQ(a, (KyrArray<int, int>() << 1 << 2));
  EXPECT_EQ(*a.GetLast(), 2);
  EXPECT_TRUE(reports.saw(L"' (m_nSize<=0) '"));
  EXPECT_TRUE(reports.saw(L"' (nIndex >= 0 && nIndex < m_nSize) '"));
  EXPECT_TRUE(reports.saw(L"' (nIndex)<0x100000000L '"));
}

TEST(KyrArrayAccess, BadSizesAndCountsChangeNothing) {
  AssertionsOn on;
  ReportCollector reports;
  KyrArray<int, int> a;
  a << 0 << 1 << 2 << 3 << 4 << 5;
  const KyrArray<int, int> before(a);
  a.RemoveAt(2, 0);
  EXPECT_TRUE(reports.records.empty());
  a.RemoveAt(2, 5);
  a.RemoveAt(-1, 1);
  a.SetSize(-3);
  a.SetSize(0x100000000LL);
  a.SetAtGrow(-1, 7);
  EXPECT_EQ(a, before);
  EXPECT_EQ(reports.records.size(), 5u);
  EXPECT_TRUE(reports.saw(L"' (nIndex + nCount <= m_nSize) '"));
  EXPECT_TRUE(reports.saw(L"' (nNewSize >= 0) '"));
}

TEST(KyrArraySelfInsert, SetAtGrowFromOwnElementWarnsAndStoresTheValue) {
  ReportCollector reports;
  KyrArray<KyrStringW, const KyrStringW&> a;
  a.Add(KyrStringW(L"first"));
  a.Add(KyrStringW(L"second"));
  a.FreeExtra();  // the next growth must move the block
  a.SetAtGrow(40, a[0]);
  EXPECT_EQ(a[40], L"first");
  EXPECT_EQ(reports.texts(), std::vector<std::wstring>({L"KyrArray::SetAtGrow --- Self-insert, can cause problems !"}));
  EXPECT_EQ(reports.records[0].colour, 25790u);
}

TEST(KyrArraySelfInsert, AppendingOwnElementWarnsAlsoWithinTheCapacity) {
  ReportCollector reports;
  KyrArray<KyrStringW, const KyrStringW&> a;
  a.SetSize(0, 8);
  a.Add(KyrStringW(L"first"));
  a << a[0];
  a.Add(a[1]);
  EXPECT_EQ(a.GetCapacity(), 8);
  ASSERT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a[2], L"first");
  EXPECT_EQ(reports.records.size(), 2u);
  reports.clear();
  KyrArray<int, int> values;  // an element passed by value is a copy: nothing to warn about
  values << 5;
  values.Add(values[0]);
  EXPECT_EQ(values, (KyrArray<int, int>() << 5 << 5));
  EXPECT_TRUE(reports.records.empty());
}

TEST(KyrArrayAssign, CopyEqualityAndSelfAssignment) {
  KyrArray<KyrStringW, const wchar_t*> a;
  a.Add(L"x");
  a.Add(L"y");
  KyrArray<KyrStringW, const wchar_t*> b(a);
  EXPECT_EQ(a, b);
  b[1] = L"z";
  EXPECT_FALSE(a == b);
  const auto& self = a;  // through a reference, as real self-assignment comes
  a = self;
  EXPECT_EQ(a.GetSize(), 2);
  EXPECT_EQ(a[1], L"y");
  KyrArray<Id> ids1, ids2;
  Id one;
  one.guid.Data1 = 5;
  ids1.Add(one);
  one.extra = 9;
  ids2.Add(one);
  EXPECT_EQ(ids1, ids2);  // identifiers compare by GUID only
}

TEST(KyrArraySwitches, JumpOnAddMovesEveryGrowthJumpOnRemoveEveryRemoval) {
  SwitchesSet jump(kyrSwitchJumpOnAdd | kyrSwitchJumpOnRemove | kyrSwitchDefecateMem);
  KyrArray<int, int> a;
  a.SetSize(4, 4);
  const int* before = a.begin();
  a.SetSize(5);
  EXPECT_NE(a.begin(), before);
  const int* beforeRemove = a.begin();
  a.RemoveAt(0, 1);
  EXPECT_NE(a.begin(), beforeRemove);
  a.RemoveLast();
  const unsigned char* dead = reinterpret_cast<const unsigned char*>(a.end());
  EXPECT_EQ(dead[0], 0xFC);  // capacity beyond the live elements holds the fill byte
}

TEST(KyrArrayMemory, OutOfMemoryThrowsAndKeepsTheArray) {
  ReportCollector reports;
  KyrArray<int, int> a;
  a << 1 << 2 << 3;
  a.FreeExtra();
  kyrMemFailAfter(1);
  try {
    a.Add(4);
    FAIL() << "no exception";
  } catch (HRESULT code) {
    EXPECT_EQ(code, E_OUTOFMEMORY);
  }
  kyrMemFailAfter(0);
  EXPECT_EQ(a, (KyrArray<int, int>() << 1 << 2 << 3));
  EXPECT_EQ(a.GetCapacity(), 3);
  ASSERT_EQ(reports.records.size(), 1u);
  EXPECT_EQ(reports.texts()[0], L"E_CHECK_OUT_OF_MEMORY");
  EXPECT_EQ(reports.records[0].line, 1174u);
}

namespace {
int g_destroyed = 0;
struct Fragile {
  bool throws = false;
  ~Fragile() noexcept(false) {
    if (throws) throw std::runtime_error("boom");
    ++g_destroyed;
  }
};
}  // namespace

TEST(ElementHelpers, DestroyStopsAtAThrowingDestructorAndStillFills) {
  SwitchesSet fill(kyrSwitchDefecateMem);
  alignas(Fragile) unsigned char raw[5 * sizeof(Fragile)] = {};
  auto* run = reinterpret_cast<Fragile*>(raw);
  KyrConstructElements(run, 5);
  run[2].throws = true;
  g_destroyed = 0;
  KyrDestructElements(run, 5);
  EXPECT_EQ(g_destroyed, 2);
  for (unsigned char b : raw) EXPECT_EQ(b, 0xFC);
  KyrConstructElements<Fragile>(nullptr, 0);
  KyrDestructElements<Fragile>(nullptr, -1);
}

TEST(ElementHelpers, CompareByGuidAndProbeNull) {
  Id a, b;
  a.guid.Data2 = 3;
  b.guid.Data2 = 3;
  b.extra = 44;
  EXPECT_TRUE(KyrCompareElements(&a, &b));
  EXPECT_FALSE((KyrCompareElements<Id, Id>(&a, nullptr)));
  EXPECT_TRUE(IsBadReadPtr(reinterpret_cast<const void*>(kyrMarkerAddress), 1));
  EXPECT_FALSE(IsBadReadPtr(nullptr, 0));
}
