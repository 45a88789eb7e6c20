// KyrArray search, insertion, reordering and sorting, with sources inside the array itself.
#include <gtest/gtest.h>

#include <cwctype>
#include <limits>
#include <string>

#include "kyrcore/kyrtempl.h"
#include "testsupport/KyReportCollector.h"

namespace {
using Chars = KyrArray<wchar_t, wchar_t>;

Chars chars(const std::wstring& s) {
  Chars a;
  for (wchar_t c : s) a.Add(c);
  return a;
}
std::wstring text(const Chars& a) { return std::wstring(a.begin(), a.end()); }
}  // namespace

TEST(KyrArraySearch, FindRemoveValueAddUnique) {
  Chars empty;
  int32_t index = 5;
  EXPECT_FALSE(empty.Find(L'a', index));
  EXPECT_EQ(index, -1);
  Chars a = chars(L"abcab");
  EXPECT_TRUE(a.Find(L'b', index, 2));
  EXPECT_EQ(index, 4);
  EXPECT_FALSE(a.Find(L'c', 3));
  EXPECT_TRUE(a.RemoveValue(L'a', 1));
  EXPECT_EQ(text(a), L"abcb");
  EXPECT_FALSE(a.AddUnique(L'c'));
  EXPECT_TRUE(a.AddUnique(L'd'));
  EXPECT_EQ(text(a), L"abcbd");
  EXPECT_TRUE(a.AddDistinct(chars(L"xay")));
  EXPECT_EQ(text(a), L"abcbdxy");
  EXPECT_FALSE(a.AddDistinct(a));
}

TEST(KyrArraySearch, AddUniqueOfOwnElementIsRefusedWithoutSearch) {
  KyrArray<KyrStringW, const KyrStringW&> a;
  a.Add(KyrStringW(L"x"));
  EXPECT_FALSE(a.AddUnique(a[0]));
  EXPECT_EQ(a.GetSize(), 1);
}

TEST(KyrArrayInsert, CopiesOfOneElement) {
  ReportCollector reports;
  KyrArray<KyrStringW, const KyrStringW&> s;
  for (const wchar_t* t : {L"a", L"b", L"c", L"d"}) s.Add(KyrStringW(t));
  s.FreeExtra();
  s.InsertAt(0, s[2], 3);
  std::wstring joined;
  for (const auto& e : s) joined += e.str();
  EXPECT_EQ(joined, L"cccabcd");
  EXPECT_EQ(reports.texts(), std::vector<std::wstring>({L"KyrArray::InsertAt --- Self-insert, can cause problems !"}));

  Chars a = chars(L"abc");
  a.InsertAt(5, L'x', 2);
  ASSERT_EQ(a.GetSize(), 7);
  EXPECT_EQ(a[3], 0);
  EXPECT_EQ(a[4], 0);
  EXPECT_EQ(a[6], L'x');
  a.InsertAt(1, L'y', 0);
  EXPECT_EQ(a.GetSize(), 7);
}

TEST(KyrArrayInsert, ArraysAndRunsIncludingThemselves) {
  ReportCollector reports;
  Chars a = chars(L"abcd");
  a.Append(a);
  EXPECT_EQ(text(a), L"abcdabcd");
  EXPECT_TRUE(reports.saw(L"Self-insert"));

  reports.clear();
  Chars b = chars(L"abcd");
  b.SetSize(4, 10);
  b.InsertAt(0, 0);  // spare capacity, so only the overlap rule decides
  b.RemoveAt(0, 1);
  b.InsertAt(1, 2, b.begin() + 2);
  EXPECT_EQ(text(b), L"acdbcd");
  EXPECT_TRUE(reports.saw(L"KyrArray::InsertAt --- Self-append, can cause problems !"));

  Chars c = chars(L"ab");
  c.InsertAt(1, chars(L"xyz"), 1, 2);
  EXPECT_EQ(text(c), L"ayzb");
  c.InsertAt(9, chars(L"q"));  // beyond the end: nothing
  EXPECT_EQ(text(c), L"ayzb");
  const wchar_t run[] = L"12";
  c.Append(2, run);
  EXPECT_EQ(text(c), L"ayzb12");
}

TEST(KyrArrayReorder, MoveSwapReverseRotate) {
  struct MoveCase {
    int dest, src, count;
    const wchar_t* expected;
  } moves[] = {
      {0, 3, 2, L"deabc"}, {3, 0, 2, L"cdeab"}, {1, 2, 1, L"acbde"}, {2, 2, 2, L"abcde"}, {0, 3, 3, L"abcde"},
  };
  for (const MoveCase& m : moves) {
    Chars a = chars(L"abcde");
    a.Move(m.dest, m.src, m.count);
    EXPECT_EQ(text(a), m.expected) << m.dest << "," << m.src << "," << m.count;
  }
  AssertionsOn on;
  ReportCollector reports;
  Chars s = chars(L"abcde");
  s.Swap(1, 1).Swap(0, 4);
  EXPECT_EQ(text(s), L"ebcda");
  s.Swap(1, 9);
  EXPECT_EQ(text(s), L"ebcda");
  EXPECT_TRUE(reports.saw(L"(idx1<0 || idx2<0 || idx1>=m_nSize || idx2>=m_nSize)"));
  s.Reverse();
  EXPECT_EQ(text(s), L"adcbe");
  struct RotateCase {
    int n;
    const wchar_t* expected;
  } rotations[] = {{1, L"cab"}, {-1, L"bca"}, {3, L"abc"}, {-7, L"bca"}, {0, L"abc"}};
  for (const RotateCase& r : rotations) {
    Chars t = chars(L"abc");
    t.Rotate(r.n);
    EXPECT_EQ(text(t), r.expected) << r.n;
  }
}

TEST(KyrArraySort, RangesDirectionsAndComparators) {
  struct Case {
    const wchar_t* input;
    bool ascending;
    int from, items;
    const wchar_t* expected;
  } cases[] = {
      {L"dcbaxe", true, 0, 0, L"abcdex"}, {L"dcbaxe", false, 0, 0, L"xedcba"}, {L"dcbaxe", true, 2, 0, L"dcabex"},
      {L"dcbaxe", true, 1, 3, L"dabcxe"}, {L"z", true, 0, 0, L"z"},            {L"dcba", true, 3, 1, L"dcba"},
      {L"aaaa", true, 0, 0, L"aaaa"},     {L"abcdefgh", true, 0, 0, L"abcdefgh"},
  };
  for (const Case& c : cases) {
    Chars a = chars(c.input);
    a.Sort(c.ascending, c.from, c.items);
    EXPECT_EQ(text(a), c.expected) << c.input << " " << c.from << "," << c.items;
  }
  Chars by = chars(L"bAcaB");
  by.Sort([](wchar_t x, wchar_t y) { return std::towlower(x) < std::towlower(y); }, false);
  EXPECT_EQ(std::towlower(by[0]), L'c');
  EXPECT_EQ(std::towlower(by[4]), L'a');

  KyrArray<KyrStringW, const wchar_t*> names;
  for (const wchar_t* t : {L"pear", L"Apple", L"apple", L"fig"}) names.Add(t);
  names.Sort();
  EXPECT_EQ(names[0], L"apple");
  EXPECT_EQ(names[1], L"Apple");
  EXPECT_EQ(names[3], L"pear");
}

TEST(KyrArraySort, LargeAndAdversarialInputsFinish) {
  KyrArray<double, double> a;
  for (int i = 0; i < 200000; ++i) a.Add(double((i * 7919) % 200000));
  a.Sort();
  for (int i = 1; i < a.GetSize(); ++i) ASSERT_LE(a[i - 1], a[i]);
  KyrArray<double, double> nan;
  nan << 3 << std::numeric_limits<double>::quiet_NaN() << 1 << 2;
  nan.Sort();  // no order is promised, only that it ends and stays in bounds
  EXPECT_EQ(nan.GetSize(), 4);
}

TEST(KyrPointerArrays, FindDeleteAllAndDestroyLeavesPointees) {
  int x = 1, y = 2;
  auto* p = new KyrPointerArray<int>();
  p->Add(&x);
  p->Add(&y);
  EXPECT_EQ(p->Find(&y), 1);
  EXPECT_EQ(p->Find(nullptr), -1);
  delete p;
  EXPECT_EQ(x + y, 3);

  const int64_t live = kyrMemLiveBlocks();
  KyrArray<std::string*, std::string*> owned;
  owned.Add(new std::string("a"));
  owned.Add(nullptr);
  owned.Add(new std::string("b"));
  owned.DeleteAll();
  EXPECT_EQ(owned.GetSize(), 0);
  EXPECT_EQ(owned.GetCapacity(), 0);
  EXPECT_EQ(kyrMemLiveBlocks(), live);

  KyrArray<int, int> ints;
  ints << 1 << 2;
  KyrArray<double, double> doubles;
  ints.CopyTo(doubles);
  EXPECT_EQ(doubles.GetSize(), 2);
  EXPECT_EQ(doubles[1], 2.0);
}

TEST(KyrArraySort, RecordsByTextAndSortedSearch) {
  struct Job {
    int id = 0;
    KyrStringW path;
  };
  KyrArray<Job> jobs;
  for (const auto& [id, path] : {std::pair{4, L"b"}, {1, L"d"}, {3, L"a"}, {2, L"c"}}) jobs.Add({id, KyrStringW(path)});
  jobs.SortByText(1, 3, true, &Job::path);
  EXPECT_EQ(jobs[0].id, 4);
  EXPECT_EQ(jobs[1].path, L"a");
  EXPECT_EQ(jobs[3].path, L"d");
  jobs.SortByString(&Job::path, false);
  EXPECT_EQ(jobs[0].path, L"d");

  KyrArray<int, int> ids;
  for (int i = 0; i < 50; ++i) ids.Add(i * 3);
  EXPECT_EQ(ids.FindSorted(27, true), 9);
  EXPECT_EQ(ids.FindSorted(28, true), -1);
  EXPECT_EQ(jobs.FindSorted(3, false, [](const Job& j) { return j.id; }), 3);
}
