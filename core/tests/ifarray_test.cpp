// Arrays of counted interface pointers and the chained interface queries.
#include <gtest/gtest.h>

#include <vector>

#include "kyrcore/KYRTypes.h"
#include "kyrcore/kyrtempl.h"
#include "testsupport/KyReportCollector.h"

namespace {

constexpr IID IID_IShape = KYR_GUID("5C1D0001-0000-4000-8000-0000000000A1");
constexpr IID IID_ILabel = KYR_GUID("5C1D0002-0000-4000-8000-0000000000A2");
constexpr IID IID_INone = KYR_GUID("5C1D0003-0000-4000-8000-0000000000A3");

struct IShape : virtual IKyObject {
  virtual int Sides() = 0;
};
struct ILabel : virtual IKyObject {
  virtual int Code() = 0;
};

class Square : public IShape {
 public:
  explicit Square(int sides = 4) : m_sides(sides) { RegisterInterface(IID_IShape, static_cast<IShape*>(this)); }
  int Sides() override { return m_sides; }
  KYR_QUERY_OWN_IID(IShape, IID_IShape, IKyObject)

 private:
  int m_sides;
};

class Label : public ILabel {
 public:
  Label() { RegisterInterface(IID_ILabel, static_cast<ILabel*>(this)); }
  int Code() override { return 9; }
  KYR_QUERY_OWN_IID(ILabel, IID_ILabel, IKyObject)
};

class LabelledSquare : public Square, public ILabel {
 public:
  LabelledSquare() { RegisterInterface(IID_ILabel, static_cast<ILabel*>(this)); }
  int Code() override { return 7; }
  KYR_QUERY_OWN_IID(ILabel, IID_ILabel, Square)
};

// Two bases that each answer their own identifier: the first is asked, then the second.
class SquareAndLabel : public Square, public Label {
 public:
  KYR_QUERY_TWO_BASES(Square, Label)
};

// A plain COM object with two IUnknown parts at different addresses.
struct IPlainA : IUnknown {};
struct IPlainB : IUnknown {};
class Plain : public IPlainA, public IPlainB {
 public:
  Plain() {
    kyrLiveObjectEnter(this, sizeof(*this));
    kyrLiveObjectAddress(this, static_cast<IPlainB*>(this));
  }
  ~Plain() { kyrLiveObjectLeave(this); }
  HRESULT QueryInterface(REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ULONG(++m_refs); }
  ULONG Release() override { return ULONG(--m_refs); }
  int m_refs = 1;
};

LONG refs(IKyObject* o) { return o->getRefCount(); }

class InterfaceArrays : public ::testing::Test {
 protected:
  ReportCollector reports;
};

TEST_F(InterfaceArrays, GetAtGivesCountedCopiesAndEmptyForEmptyOrDeadElements) {
  auto* square = new Square();
  KyrArray<MObjPtr<IShape>> shapes;
  shapes.SetSize(3);
  shapes[0] = square;
  EXPECT_EQ(refs(square), 2);
  {
    MObjPtr<IShape> copy = shapes.GetAt(0);
    EXPECT_EQ(copy.p, static_cast<IShape*>(square));
    EXPECT_EQ(refs(square), 3);
  }
  EXPECT_EQ(shapes.GetAt(1).p, nullptr);
  EXPECT_TRUE(reports.records.empty());

  auto* dead = new Square();
  shapes[2].p = dead;  // a pointer left behind by its owner
  dead->Release();
  EXPECT_EQ(shapes.GetAt(2).p, nullptr);
  EXPECT_TRUE(reports.saw(L"ALERT! _safe_addref4ptr"));
  shapes[2].p = nullptr;
  square->Release();

  KyrArray<MObjPtr<IShape>> none;  // no element: the marker, not an address taken through the smart pointer
  EXPECT_TRUE(KyrArray<MObjPtr<IShape>>::IsMarker(none.GetData()));
  EXPECT_EQ(none.GetLast()->p, nullptr);
}

TEST_F(InterfaceArrays, SetAtAsksForTheElementInterface) {
  auto* square = new Square();
  auto* labelled = new LabelledSquare();
  KyrArray<MComQIPtr<ILabel, &IID_ILabel>> labels;
  labels.SetSize(2);
  labels.SetAt(0, static_cast<IShape*>(labelled));
  labels.SetAt(1, static_cast<IShape*>(square));
  labels.SetAt(5, static_cast<IShape*>(labelled));  // outside: nothing happens
  ASSERT_NE(labels[0].p, nullptr);
  EXPECT_EQ(labels[0]->Code(), 7);
  EXPECT_EQ(labels[1].p, nullptr);
  EXPECT_EQ(labels.GetSize(), 2);
  EXPECT_EQ(refs(labelled), 2);
  labels.RemoveAll();
  EXPECT_EQ(refs(labelled), 1);
  square->Release();
  labelled->Release();
}

TEST_F(InterfaceArrays, CopyToAsksEveryObjectForTheTargetInterface) {
  auto* first = new LabelledSquare();
  auto* plain = new Square();
  auto* third = new LabelledSquare();
  KyrArray<MObjPtr<IShape>> shapes;
  shapes << MObjPtr<IShape>(first) << MObjPtr<IShape>(plain) << MObjPtr<IShape>(nullptr) << MObjPtr<IShape>(third);

  KyrArray<MComQIPtr<ILabel, &IID_ILabel>> queried;
  queried.SetSize(7);  // shrinks to the source's size
  shapes.CopyTo(queried);
  KyrArray<MObjPtr<ILabel>> converted;
  shapes.CopyTo(converted);

  ASSERT_EQ(queried.GetSize(), 4);
  ASSERT_EQ(converted.GetSize(), 4);
  EXPECT_EQ(queried[0].p, static_cast<ILabel*>(first));
  EXPECT_EQ(queried[1].p, nullptr);
  EXPECT_EQ(queried[2].p, nullptr);
  EXPECT_EQ(queried[3].p, static_cast<ILabel*>(third));
  EXPECT_EQ(converted[0].p, static_cast<ILabel*>(first));
  EXPECT_EQ(converted[1].p, nullptr);
  EXPECT_EQ(converted[3].p, static_cast<ILabel*>(third));
  EXPECT_EQ(refs(first), 4);
  EXPECT_EQ(refs(plain), 2);  // no reference left behind by the failed query

  // Back into the first interface: the same objects.
  KyrArray<MComQIPtr<IShape, &IID_IShape>> back;
  queried.CopyTo(back);
  EXPECT_EQ(back[0].p, static_cast<IShape*>(first));
  EXPECT_EQ(back[1].p, nullptr);
  EXPECT_TRUE(reports.records.empty());

  shapes.RemoveAll();
  queried.RemoveAll();
  converted.RemoveAll();
  back.RemoveAll();
  EXPECT_EQ(refs(first), 1);
  first->Release();
  plain->Release();
  third->Release();
}

TEST_F(InterfaceArrays, EqualityAndSearchCompareHeldAddresses) {
  Plain object;
  IUnknown* viaA = static_cast<IPlainA*>(&object);
  IUnknown* viaB = static_cast<IPlainB*>(&object);
  ASSERT_NE(viaA, viaB);
  KyrArray<MObjPtr<IUnknown>> x, y, z;
  x.Add(viaA);
  y.Add(viaA);
  z.Add(viaB);
  EXPECT_TRUE(x == y);
  EXPECT_FALSE(x == z);  // the same object through another interface pointer
  EXPECT_TRUE(x.Find(viaA));
  EXPECT_FALSE(x.Find(viaB));
  EXPECT_FALSE(x.AddUnique(viaA));
  EXPECT_TRUE(x.AddUnique(viaB));
  EXPECT_EQ(x.GetSize(), 2);
  x.RemoveAll();
  y.RemoveAll();
  z.RemoveAll();
  EXPECT_EQ(object.m_refs, 1);
}

TEST_F(InterfaceArrays, SortCallsTheComparatorWithPlainPointersAndKeepsCounts) {
  std::vector<Square*> objects;
  KyrArray<MObjPtr<IShape>> shapes;
  for (int sides : {5, 3, 8, 3, 4}) {
    objects.push_back(new Square(sides));
    shapes.Add(objects.back());
  }
  shapes.Sort([](IShape* a, IShape* b) { return a->Sides() < b->Sides(); });
  std::vector<int> order;
  for (IShape* s : shapes) order.push_back(s->Sides());
  EXPECT_EQ(order, std::vector<int>({3, 3, 4, 5, 8}));
  for (Square* s : objects) EXPECT_EQ(refs(s), 2);
  shapes.Sort([](IShape* a, IShape* b) { return a->Sides() < b->Sides(); }, false);
  EXPECT_EQ(shapes[0]->Sides(), 8);
  shapes.RemoveAll();
  for (Square* s : objects) s->Release();
  EXPECT_TRUE(reports.records.empty());
}

namespace {
int g_destroyed = 0;
struct Owned {
  virtual ~Owned() = default;
};
struct OwnedLeaf : Owned {
  ~OwnedLeaf() override { ++g_destroyed; }
};
}  // namespace

TEST_F(InterfaceArrays, DeleteAllSkipsNullsAndPointerArraysLeavePointeesAlone) {
  g_destroyed = 0;
  KyrArray<Owned*, Owned*> owned;
  owned << new OwnedLeaf() << nullptr << new OwnedLeaf() << nullptr;
  owned.DeleteAll();
  EXPECT_EQ(g_destroyed, 2);
  EXPECT_EQ(owned.GetSize(), 0);
  EXPECT_EQ(owned.GetCapacity(), 0);

  OwnedLeaf kept;
  auto* view = new KyrPointerArray<Owned>();
  view->Add(&kept);
  delete view;
  EXPECT_EQ(g_destroyed, 2);
}

TEST_F(InterfaceArrays, ChainedQueriesAnswerOwnIdentifierAndPassTheRestOn) {
  auto* labelled = new LabelledSquare();
  void* out = nullptr;
  EXPECT_EQ(labelled->QueryInterface(IID_ILabel, &out), S_OK);
  EXPECT_EQ(out, static_cast<ILabel*>(labelled));
  EXPECT_EQ(labelled->QueryInterface(IID_IShape, &out), S_OK);  // from the next base
  EXPECT_EQ(out, static_cast<IShape*>(labelled));
  EXPECT_EQ(labelled->QueryInterface(IID_IKyObject, &out), S_OK);
  EXPECT_EQ(refs(labelled), 4);
  EXPECT_EQ(labelled->QueryInterface(IID_INone, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(labelled->QueryInterface(IID_ILabel, nullptr), E_POINTER);
  for (int i = 0; i < 4; ++i) labelled->Release();

  auto* twin = new SquareAndLabel();
  EXPECT_EQ(twin->QueryInterface(IID_ILabel, &out), S_OK);  // the second base answers
  EXPECT_EQ(out, static_cast<ILabel*>(twin));
  EXPECT_EQ(twin->QueryInterface(IID_IShape, &out), S_OK);
  EXPECT_EQ(out, static_cast<IShape*>(twin));
  EXPECT_EQ(refs(twin), 3);
  for (int i = 0; i < 3; ++i) twin->Release();
}

}  // namespace
