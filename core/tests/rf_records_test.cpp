// Value, grouping and keyed records of the reinforcement module.
#include <gtest/gtest.h>

#include <vector>

#include "reinforcement/rfKeyedRecords.h"
#include "reinforcement/rfValueRecords.h"
#include "testsupport/KyReportCollector.h"

namespace {

LONG refs(IKyObject* o) { return o->getRefCount(); }

int countNodes(const RFTextTreeNode& node) {
  int n = 1;
  for (const RFTextTreeNode& child : node.m_children) n += countNodes(child);
  return n;
}

TEST(RfValueRecords, TextTreeNodesCopyDeep) {
  RFTextTreeNode root;
  EXPECT_EQ(root.m_value2, -1);
  EXPECT_EQ(root.m_children.GetSize(), 0);
  root.m_text1 = L"root";
  root.m_children.SetSize(2);
  root.m_children.SetSize(2, 7);
  for (RFTextTreeNode& child : root.m_children) {
    child.m_children.SetSize(1);
    child.m_children[0].m_text2 = L"leaf";
  }
  RFTextTreeNode copy(root);
  EXPECT_EQ(countNodes(copy), 5);
  EXPECT_EQ(copy.m_children.GetGrowBy(), 7);
  copy.m_children[1].m_children[0].m_text2 = L"changed";
  EXPECT_EQ(root.m_children[1].m_children[0].m_text2, L"leaf");  // no shared child

  RFTextTreeNode assigned;
  assigned = root;
  EXPECT_EQ(countNodes(assigned), 5);
  const auto& self = assigned;
  assigned = self;
  EXPECT_EQ(countNodes(assigned), 5);
  EXPECT_EQ(assigned.m_text1, L"root");
}

TEST(RfValueRecords, DotRecordDefaultsAndCountedCopies) {
  RFDotDrawRecord<> record;
  EXPECT_EQ(record.m_color, 0xFF00FF);
  EXPECT_EQ(record.m_pObject.p, nullptr);
  IKyObject* object = nullptr;
  ASSERT_EQ(CreateAnything<IKyObject>(&object), S_OK);
  record.m_pObject = object;
  record.m_text = L"d12";
  record.m_geometry.SetSize(2);
  RFDotDrawRecord<> copy;
  copy = record;
  EXPECT_EQ(copy.m_pObject.p, object);
  EXPECT_EQ(copy.m_text, L"d12");
  EXPECT_EQ(copy.m_geometry.GetSize(), 2);
  EXPECT_EQ(refs(object), 3);
  copy = RFDotDrawRecord<>();
  record.m_pObject = nullptr;
  EXPECT_EQ(refs(object), 1);
  object->Release();
}

TEST(RfValueRecords, ClampKnotTakesTheReferenceOver) {
  IKyObject* dot = nullptr;
  ASSERT_EQ(CreateAnything<IKyObject>(&dot), S_OK);
  MObjPtr<IKyObject> source(dot, false);
  {
    ClampKnot knot(std::move(source));
    EXPECT_EQ(source.p, nullptr);
    EXPECT_EQ(knot.m_pDot.p, dot);
    EXPECT_EQ(knot.m_pEntity.p, nullptr);
    EXPECT_EQ(knot.m_diameter, 0);
    EXPECT_EQ(refs(dot), 1);
    dot->AddRef();
    ClampKnot snapped(MObjPtr<IKyObject>(dot, false), KyGePoint3d(1, 2, 3), 12);
    EXPECT_EQ(snapped.m_pDot.p, nullptr);
    EXPECT_EQ(snapped.m_pEntity.p, dot);
    EXPECT_EQ(snapped.m_point, KyGePoint3d(1, 2, 3));
    EXPECT_EQ(refs(dot), 2);
    dot->AddRef();  // outlives both knots
  }
  EXPECT_EQ(refs(dot), 1);
  dot->Release();
}

TEST(RfValueRecords, IndexSetKeyHashesTheSortedSet) {
  const RFIndexSetKey a{3, 1, 2}, b{1, 2, 3}, c{1, 2, 4};
  EXPECT_EQ(a.Hash(), 3002001u);
  EXPECT_EQ(b.Hash(), 3002001u);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_EQ(RFIndexSetKey({7, 0, 0, 0, 5}).Hash(), uint32_t(5ULL * 1000000000ULL + 7ULL * 1000000000000ULL));
  KyrMapEx<RFIndexSetKey, const RFIndexSetKey&, int32_t, int32_t> indicators;
  indicators[a] = 5;
  indicators[c] = 6;
  int32_t found = 0;
  EXPECT_TRUE(indicators.Lookup(b, found));
  EXPECT_EQ(found, 5);
  EXPECT_EQ(indicators.GetCount(), 2);
}

// A metal-rolling object answering the identifier of metal rolling.
struct ITestMetal : virtual IKyObject {
  virtual HRESULT SetMaterial(const wchar_t* material) = 0;
  virtual HRESULT SetLength(double length) = 0;
};
class TestMetal : public ITestMetal {
 public:
  explicit TestMetal(HRESULT answer = S_OK) : m_answer(answer) {
    RegisterInterface(IID_IRFMetalRolling, static_cast<ITestMetal*>(this));
  }
  HRESULT SetMaterial(const wchar_t* material) override {
    m_material = material;
    return m_answer;
  }
  HRESULT SetLength(double length) override {
    m_length = length;
    return m_answer;
  }
  KYR_QUERY_OWN_IID(ITestMetal, IID_IRFMetalRolling, IKyObject)
  HRESULT m_answer;
  KyrStringW m_material;
  double m_length = 0;
};

TEST(RfValueRecords, SettersReachOnlyObjectsThatAnswerTheInterface) {
  auto* good = new TestMetal();
  auto* failing = new TestMetal(E_FAIL);
  IKyObject* other = nullptr;
  ASSERT_EQ(CreateAnything<IKyObject>(&other), S_OK);
  KyrArray<MObjPtr<IKyObject>> objects;
  objects << MObjPtr<IKyObject>(other) << MObjPtr<IKyObject>(failing) << MObjPtr<IKyObject>(good);
  auto material = rfSetMaterialOnEach<ITestMetal>(L"C245");
  objects.ForEach(material);
  EXPECT_EQ(material.result, S_OK);
  EXPECT_EQ(good->m_material, L"C245");
  EXPECT_EQ(failing->m_material, L"C245");

  KyrArray<MObjPtr<IKyObject>> failingOnly;
  failingOnly << MObjPtr<IKyObject>(failing);
  auto length = rfSetLengthOnEach<ITestMetal>(1500.0);
  failingOnly.ForEach(length);
  EXPECT_EQ(length.result, E_FAIL);
  EXPECT_EQ(failing->m_length, 1500.0);

  KyrArray<MObjPtr<IKyObject>> none;
  none << MObjPtr<IKyObject>(other);
  auto nothing = rfSetLengthOnEach<ITestMetal>(1.0);
  none.ForEach(nothing);
  EXPECT_EQ(nothing.result, S_FALSE);

  objects.RemoveAll();
  failingOnly.RemoveAll();
  none.RemoveAll();
  EXPECT_EQ(refs(good), 1);
  good->Release();
  failing->Release();
  other->Release();
}

// Criteria equal by their key.
class TestCriteria : public IRFGroupCriteria {
 public:
  explicit TestCriteria(int key) : m_key(key) { RegisterInterface(IID_IRFGroupCriteria, static_cast<IRFGroupCriteria*>(this)); }
  bool IsEqual(IRFGroupCriteria* other) override {
    auto* o = dynamic_cast<TestCriteria*>(other);
    return o && o->m_key == m_key;
  }
  int32_t GetKind() override { return 0; }
  KYR_QUERY_OWN_IID(IRFGroupCriteria, IID_IRFGroupCriteria, IKyObject)
  int m_key;
};

TEST(RfKeyedRecords, GroupingByCriterionKeepsFirstSeenOrder) {
  ReportCollector reports;
  std::vector<IKyObject*> objects;
  KyrArray<MObjPtr<IKyObject>> units;
  for (int i = 0; i < 5; ++i) {
    IKyObject* o = nullptr;
    ASSERT_EQ(CreateAnything<IKyObject>(&o), S_OK);
    objects.push_back(o);
    units.Add(o);
    o->Release();
  }
  units[4] = nullptr;  // an empty unit has no criterion
  // Units 0 and 2 have equal criteria held by different objects; 3 and 4 have none.
  auto* a1 = new TestCriteria(1);
  auto* b = new TestCriteria(2);
  auto* a2 = new TestCriteria(1);
  IRFGroupCriteria* criteria[] = {a1, b, a2, nullptr, nullptr};
  RFCriteriaGroupList groups;
  groups.Rebuild(units, [&](const MObjPtr<IKyObject>& unit) {
    for (int i = 0; i < 5; ++i)
      if (unit.p == objects[size_t(i)] || (!unit.p && i == 4)) return RFGroupCriteriaPtr(criteria[i]);
    return RFGroupCriteriaPtr();
  });
  ASSERT_EQ(groups.GetSize(), 3);
  EXPECT_EQ(groups[0].m_pCriteria.p, static_cast<IRFGroupCriteria*>(a1));
  EXPECT_EQ(groups[0].m_indices, (kyrIntArray() << 0 << 2));
  EXPECT_EQ(groups[1].m_indices, (kyrIntArray() << 1));
  EXPECT_EQ(groups[2].m_pCriteria.p, nullptr);
  EXPECT_EQ(groups[2].m_indices, (kyrIntArray() << 3 << 4));
  EXPECT_FALSE(rfSameCriteria(a1, nullptr));
  EXPECT_TRUE(reports.records.empty());

  RFCriteriaGroup copy(groups[0]);
  EXPECT_EQ(copy.m_pCriteria.p, static_cast<IRFGroupCriteria*>(a1));
  copy.Clear();
  EXPECT_EQ(copy.m_indices.GetSize(), 0);
  EXPECT_EQ(groups[0].m_indices.GetSize(), 2);

  groups.RemoveAll();
  copy.m_pCriteria = nullptr;
  EXPECT_EQ(refs(a1), 1);
  a1->Release();
  b->Release();
  a2->Release();
}

TEST(RfKeyedRecords, KeyGroupsAndKeysCollectedByValue) {
  KyrArray<RFWorkIDQuad> quads;
  quads.SetSize(3);
  EXPECT_TRUE(quads[0].m_id4.IsNull());
  EXPECT_EQ(quads[0].m_id1.m_lFlag, -1);
  quads[0].m_key = 5;
  quads[1].m_key = 3;
  quads[2].m_key = 5;
  RFKeyGroupList groups;
  groups.Rebuild(quads);
  ASSERT_EQ(groups.GetSize(), 2);
  EXPECT_EQ(groups[0].m_key, 5);
  EXPECT_EQ(groups[0].m_indices, (kyrIntArray() << 0 << 2));
  EXPECT_EQ(groups[1].m_indices, (kyrIntArray() << 1));

  const kyrWorkID k1(KYR_GUID("00000001-0000-0000-0000-000000000001")), k2(KYR_GUID("00000002-0000-0000-0000-000000000002")),
      k3(KYR_GUID("00000003-0000-0000-0000-000000000003"));
  const GUID target = KYR_GUID("000000AA-0000-0000-0000-0000000000AA");
  KyrMapEx<kyrWorkID, const kyrWorkID&, GUID, const GUID&> owners(10, true);
  owners[k1] = target;
  owners[k2] = KYR_GUID("000000BB-0000-0000-0000-0000000000BB");
  owners[k3] = target;
  kyrWorkIDArray keys;
  rfCollectKeysByValue(owners, target, keys);
  EXPECT_EQ(keys, (kyrWorkIDArray() << k1 << k3));
}

TEST(RfKeyedRecords, DistributionCounts) {
  struct Case {
    double remainder;
    int32_t total, last;
  } cases[] = {{0, 5, -1}, {0.5, 6, 5}, {-0.5, 6, 0}, {0.000001, 5, -1}, {-0.000001, 5, -1}};
  for (const Case& c : cases) {
    RFDistributionSteps<> steps;
    steps.m_runs.SetSize(2);
    steps.SetRun(0, RFStepRun{3, {100, 0, 0}});
    steps.SetRun(1, RFStepRun{2, {200, 0, 0}});
    steps.m_remainder = c.remainder;
    EXPECT_EQ(steps.GetTotalCount(), c.total) << c.remainder;
    EXPECT_EQ(steps.GetLastIndex(), c.last) << c.remainder;
  }
  RFDistributionSteps<> empty;
  EXPECT_EQ(empty.GetTotalCount(), 0);
  EXPECT_EQ(empty.GetLastIndex(), -1);
}

TEST(RfKeyedRecords, StepRangeShiftOptionalValuesAndTexts) {
  RFStepRange range{2, 7, 1};
  range.Shift(0);
  EXPECT_EQ(range.m_sign, 1);
  range.Shift(-3);
  EXPECT_EQ(range.m_first, -1);
  EXPECT_EQ(range.m_second, 4);
  EXPECT_EQ(range.m_sign, -1);
  range.Shift(2);
  EXPECT_EQ(range.m_first, 1);
  EXPECT_EQ(range.m_sign, 1);

  RFOptional<double> total;
  EXPECT_FALSE(total.Exist());
  total = 12.5;
  EXPECT_TRUE(total.Exist());
  total.Reset();
  EXPECT_FALSE(total.Exist());
  EXPECT_EQ(total.Get(), 12.5);  // reset keeps the value
  RFOptionalPair<int32_t> pair;
  EXPECT_FALSE(pair.m_first.Exist() || pair.m_second.Exist());

  RFItemTextsMap texts;
  RFItemTexts t;
  t.m_texts[6] = L"last";
  t.m_value2 = 4;
  texts.Set(L"item", t);
  t.m_texts[6] = L"again";
  texts.Set(L"item", t);
  EXPECT_EQ(texts.GetCount(), 1);
  EXPECT_EQ(texts[L"item"].m_texts[6], L"again");
  EXPECT_EQ(texts[L"item"].m_value2, 4);
}

struct Tally {
  int32_t sum = 0;
  void add(const int32_t& v) { sum += v; }
};

// Objects whose base part answers both identifiers.
using Link = RFIndicatorLink<IKyObject, IKyObject>;

TEST(RfKeyedRecords, SmallHelpersAndLinks) {
  kyrIntArray values;
  values << 4 << 9 << 4 << 1;
  Tally tally;
  rfForEachElement(tally, &Tally::add, values);
  EXPECT_EQ(tally.sum, 18);
  auto set = rfKeyedSetOf<int32_t, int32_t>(values);
  EXPECT_EQ(set.GetCount(), 3);
  EXPECT_TRUE(set.Exist(9));
  EXPECT_TRUE(RFBelowBound{5}(4));
  EXPECT_FALSE(RFBelowBound{5}(5));

  IKyObject* object = nullptr;
  ASSERT_EQ(CreateAnything<IKyObject>(&object), S_OK);
  object->Register(IID_IRFItem, 0);  // answers the project item identifier with its base part
  Link link(1, 2);
  link.m_pItem = object;
  EXPECT_EQ(link.m_pIndicator.p, nullptr);  // no indicator interface
  Link copy(link), assigned;
  assigned = link;
  EXPECT_EQ(copy.m_pItem.p, object);
  EXPECT_EQ(assigned.m_pItem.p, object);
  EXPECT_EQ(assigned.m_value2, 2);
  EXPECT_EQ(refs(object), 4);
  link = Link();
  copy = Link();
  assigned = Link();
  EXPECT_EQ(refs(object), 1);
  object->Release();

  RFIndicatorContours<> contours;
  contours.m_points.Add(KyGePoint3d(1, 1, 0));
  contours.m_fourth.Add(2.5);
  RFIndicatorContours<> contoursCopy(contours);
  EXPECT_EQ(contoursCopy.m_points.GetSize(), 1);
  EXPECT_EQ(contoursCopy.m_fourth[0], 2.5);
  RodAxisVertex vertex, vertexCopy;
  vertex.m_data2 = 42;
  vertex.m_flag = true;
  vertexCopy = vertex;
  EXPECT_EQ(vertexCopy.m_data2, 42);
  EXPECT_TRUE(vertexCopy.m_flag);
}

}  // namespace
