#include <gtest/gtest.h>

#include "kyrcore/KYRTypes.h"
#include "kyrcore/sharedptr.h"
#include "testsupport/KyReportCollector.h"

namespace {

constexpr IID IID_ITestShape = KYR_GUID("7A3C0001-0000-4000-8000-00000000AA01");
constexpr IID IID_ITestOther = KYR_GUID("7A3C0002-0000-4000-8000-00000000AA02");

struct ITestShape : virtual IKyObject {
  virtual int sides() = 0;
};

// A shape answering its own interface and passing the rest on, as every interface part does.
class TestShape : public ITestShape {
 public:
  TestShape() { RegisterInterface(IID_ITestShape, static_cast<ITestShape*>(this)); }
  int sides() override { return 4; }
  const IID& getClassID() override { return IID_ITestShape; }
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(iid, IID_ITestShape)) {
      *ppv = static_cast<ITestShape*>(this);
      AddRef();
      return S_OK;
    }
    return IKyObject::QueryInterface(iid, ppv);
  }
  static int s_destroyed;
  ~TestShape() override { ++s_destroyed; }
};
int TestShape::s_destroyed = 0;

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { TestShape::s_destroyed = 0; }
  ReportCollector reports;
};

TEST_F(ObjectTest, FreshObjectAnswersBaseIdentifiers) {
  IKyObject* object = nullptr;
  ASSERT_EQ(CreateAnything<IKyObject>(&object), S_OK);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->getRefCount(), 1);
  void* out = nullptr;
  EXPECT_EQ(object->QueryInterface(IID_IUnknown, &out), S_OK);
  EXPECT_EQ(out, object);
  EXPECT_EQ(object->QueryInterface(IID_IKyObject, &out), S_OK);
  EXPECT_EQ(object->getRefCount(), 3);
  EXPECT_EQ(object->QueryInterface(IID_ITestOther, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(IsEqualIID(object->getClassID(), IID_IKyObject));
  EXPECT_TRUE(object->ID().IsNull());
  EXPECT_EQ(object->ID().m_lFlag, -1);

  KyrIIDArray iids;
  object->GetIIDs(iids);
  ASSERT_EQ(iids.GetSize(), 2);
  EXPECT_TRUE(IsEqualIID(iids[0], IID_IUnknown));
  EXPECT_TRUE(IsEqualIID(iids[1], IID_IKyObject));
  object->Release();
  object->Release();
  object->Release();
  EXPECT_FALSE(KyrIsValidPtr(object));
  EXPECT_TRUE(reports.records.empty());
}

TEST_F(ObjectTest, CreateAnythingRejectsNullOut) { EXPECT_EQ(CreateAnything<TestShape>(nullptr), E_INVALIDARG); }

TEST_F(ObjectTest, InterfacePartsRegisterInOrderAndAnswerQueries) {
  IKyObject* object = nullptr;
  ASSERT_EQ(CreateAnything<TestShape>(&object), S_OK);
  KyrIIDArray iids;
  object->GetIIDs(iids);
  ASSERT_EQ(iids.GetSize(), 3);
  EXPECT_TRUE(IsEqualIID(iids[2], IID_ITestShape));
  EXPECT_TRUE(object->isKindOf(IID_ITestShape));
  EXPECT_FALSE(object->isKindOf(IID_ITestOther));

  MComQIPtr<ITestShape, &IID_ITestShape> shape(object);
  ASSERT_TRUE(shape.IsValid());
  EXPECT_EQ(shape->sides(), 4);
  EXPECT_EQ(object->getRefCount(), 2);
  // Asked again through the base's query, the registered part answers too.
  void* out = nullptr;
  EXPECT_EQ(object->getInterface(IID_ITestShape, &out), S_OK);
  EXPECT_EQ(out, static_cast<void*>(shape.p));
  object->Release();

  EXPECT_TRUE(object->RemoveIID(IID_ITestShape));
  EXPECT_FALSE(object->isKindOf(IID_ITestShape));
  shape = nullptr;
  object->Release();
  EXPECT_EQ(TestShape::s_destroyed, 1);
}

TEST_F(ObjectTest, CopyIsANewObjectWithItsOwnCountAndWeakBlock) {
  TestShape source;
  source.AddRef();
  KyWeakPtr<TestShape> weakSource(&source);
  {
    TestShape copy(source);
    EXPECT_EQ(copy.getRefCount(), 1);
    EXPECT_TRUE(copy.isKindOf(IID_ITestShape));
    KyWeakPtr<TestShape> weakCopy(&copy);
    EXPECT_NE(weakCopy.m_pData.p, weakSource.m_pData.p);
    // Pointers into the copy pass the probe while it lives.
    EXPECT_TRUE(KyrIsValidPtr(static_cast<ITestShape*>(&copy)));
  }
  EXPECT_TRUE(weakSource.IsValid());
  EXPECT_EQ(source.getRefCount(), 2);
}

TEST_F(ObjectTest, WeakReferencesOutliveTheirObject) {
  IKyObject* object = nullptr;
  ASSERT_EQ(CreateAnything<TestShape>(&object), S_OK);
  TestShape* shape = dynamic_cast<TestShape*>(object);
  KyWeakPtr<TestShape> first(shape);
  KyWeakPtr<TestShape> second(shape);
  EXPECT_EQ(first.m_pData.p, second.m_pData.p);  // one block per object
  EXPECT_TRUE(first.IsValid());
  {
    MObjPtr<TestShape> locked = first.Lock();
    EXPECT_EQ(locked.p, shape);
    EXPECT_EQ(object->getRefCount(), 2);
  }
  auto counted = first.get<ITestShape, &IID_ITestShape>();
  EXPECT_NE(counted.p, nullptr);
  counted = nullptr;

  object->Release();
  EXPECT_EQ(TestShape::s_destroyed, 1);
  EXPECT_FALSE(first.IsValid());
  EXPECT_FALSE(second.IsValid());
  EXPECT_EQ(first.Lock().p, nullptr);
  EXPECT_EQ((first.get<ITestShape, &IID_ITestShape>().p), nullptr);
  EXPECT_TRUE(reports.records.empty());
}

TEST_F(ObjectTest, WeakRestorerPutsTheValueBack) {
  TestShape a, b;
  KyWeakPtr<TestShape> variable(&a);
  {
    KyWeakPtrRestorer<TestShape> restorer(&variable, variable);
    variable = &b;
    EXPECT_EQ(variable.GetPtr(), &b);
  }
  EXPECT_EQ(variable.GetPtr(), &a);
}

TEST_F(ObjectTest, SmartPointerCounts) {
  TestShape shape;
  {
    MObjPtr<TestShape> a(&shape);
    EXPECT_EQ(shape.getRefCount(), 2);
    MObjPtr<TestShape> b(a);
    EXPECT_EQ(shape.getRefCount(), 3);
    b = a.p;  // the pointer already held keeps the object alive
    EXPECT_EQ(shape.getRefCount(), 3);
    const auto& same = b;
    b = same;
    EXPECT_EQ(shape.getRefCount(), 3);
    MObjPtr<TestShape> attached;
    shape.AddRef();
    attached.Attach(&shape);
    EXPECT_EQ(shape.getRefCount(), 4);
    EXPECT_TRUE(attached == &shape);
    EXPECT_FALSE(!attached);
  }
  EXPECT_EQ(shape.getRefCount(), 1);
  EXPECT_TRUE(reports.records.empty());
}

TEST_F(ObjectTest, QueryPointerThatFindsNoInterfaceEndsEmptyAndReleasesOld) {
  TestShape shape;
  IKyObject plain;
  MComQIPtr<ITestShape, &IID_ITestShape> p(static_cast<IKyObject*>(&shape));
  EXPECT_EQ(shape.getRefCount(), 2);
  p = &plain;
  EXPECT_EQ(p.p, nullptr);
  EXPECT_EQ(shape.getRefCount(), 1);
  EXPECT_EQ(plain.getRefCount(), 1);
}

TEST_F(ObjectTest, NullPointersAreQuiet) {
  EXPECT_TRUE(_safe_addref4ptr(static_cast<IKyObject*>(nullptr)));
  EXPECT_TRUE(_safe_release4ptr(static_cast<IKyObject*>(nullptr)));
  HRESULT hr = S_OK;
  EXPECT_EQ(_safe_qi4ptr(static_cast<IKyObject*>(nullptr), IID_IKyObject, &hr), nullptr);
  EXPECT_EQ(hr, E_POINTER);
  MObjPtr<IKyObject> empty;
  empty.Attach(nullptr);
  EXPECT_EQ(static_cast<IKyObject*>(empty), nullptr);
  EXPECT_TRUE(!empty);
  EXPECT_TRUE(reports.records.empty());
}

TEST_F(ObjectTest, ArrowOnEmptyPointerAssertsWithoutAlert) {
  AssertionsOn on;
  MObjPtr<IKyObject> empty;
  EXPECT_EQ(empty.operator->(), nullptr);
  EXPECT_TRUE(reports.saw(L"(p!=0)"));
  EXPECT_FALSE(reports.saw(L"ALERT!"));
}

TEST_F(ObjectTest, AddressOfHeldPointerAssertsAndKeepsReference) {
  AssertionsOn on;
  TestShape shape;
  MComQIPtr<ITestShape, &IID_ITestShape> p(static_cast<IKyObject*>(&shape));
  ITestShape** field = &p;
  EXPECT_EQ(field, &p.p);
  EXPECT_TRUE(reports.saw(L"(p==0)"));
  EXPECT_EQ(shape.getRefCount(), 2);
}

TEST_F(ObjectTest, DeadObjectIsNeverTouched) {
  IKyObject* object = nullptr;
  ASSERT_EQ(CreateAnything<TestShape>(&object), S_OK);
  ITestShape* shape = dynamic_cast<ITestShape*>(object);
  MObjPtr<ITestShape> held;
  held.p = shape;  // a reference that was never counted: the object dies under it
  object->Release();
  ASSERT_EQ(TestShape::s_destroyed, 1);

  EXPECT_FALSE(KyrIsValidPtr(shape));
  EXPECT_EQ(static_cast<ITestShape*>(held), nullptr);
  EXPECT_TRUE(reports.saw(L"ALERT! MObjPtr::operator T*(), this->p is invalid"));
  EXPECT_TRUE(!held);
  EXPECT_TRUE(reports.saw(L"ALERT! MObjPtr::operator bool(), this->p is invalid"));
  EXPECT_FALSE(held.Release());
  EXPECT_EQ(held.p, nullptr);
  EXPECT_TRUE(reports.saw(L"ALERT! _safe_release4ptr, [pUnk] is invalid"));
  HRESULT hr = S_OK;
  EXPECT_EQ(_safe_qi4ptr(shape, IID_IKyObject, &hr), nullptr);
  EXPECT_EQ(hr, E_UNEXPECTED);
  MObjPtr<ITestShape> copy(shape);
  EXPECT_EQ(copy.p, nullptr);
  EXPECT_TRUE(reports.saw(L"ALERT! _safe_addref4ptr, [pUnk] is invalid"));
  MObjPtr<ITestShape> attached;
  attached.Attach(shape);
  EXPECT_EQ(attached.p, nullptr);
  EXPECT_TRUE(reports.saw(L"ALERT! MObjPtr::Attach(ptr), [ptr] is invalid"));
  for (const auto& r : reports.records) {
    EXPECT_EQ(r.flags & 0xFFFFFEFFu, kyrFlagsReport);
    EXPECT_EQ(r.colour, kyrColourAlarm);
    EXPECT_TRUE(r.file.empty());
  }
}

TEST_F(ObjectTest, ThrowingQueryIsAbsorbed) {
  struct Throwing : IKyObject {
    HRESULT QueryInterface(REFIID, void**) override { throw 1; }
  } object;
  HRESULT hr = S_OK;
  EXPECT_EQ(_safe_qi4ptr(static_cast<IKyObject*>(&object), IID_IKyObject, &hr), nullptr);
  EXPECT_EQ(hr, E_UNEXPECTED);
  EXPECT_TRUE(reports.saw(L"ALERT! _safe_qi4ptr, calling [pUnk]->QueryInterface(..)"));
}

TEST_F(ObjectTest, LiveRegistryForgetsEveryObject) {
  const int64_t before = kyrLiveObjectCount();
  {
    TestShape a;
    TestShape b(a);
    KyWeakPtr<TestShape> w(&a);
    EXPECT_GT(kyrLiveObjectCount(), before);
  }
  EXPECT_EQ(kyrLiveObjectCount(), before);
}

struct Record {
  virtual ~Record() { ++s_deleted; }
  static int s_deleted;
};
int Record::s_deleted = 0;

TEST(SharedPtrTest, LastCopyDeletesTheObject) {
  Record::s_deleted = 0;
  {
    SharedPtr<Record> a(new Record);
    {
      SharedPtr<Record> b(a);
      EXPECT_EQ(a.use_count(), 2);
      EXPECT_EQ(b.get(), a.get());
    }
    EXPECT_EQ(Record::s_deleted, 0);
    SharedPtr<Record> c;
    c = a;
    EXPECT_EQ(a.use_count(), 2);
  }
  EXPECT_EQ(Record::s_deleted, 1);
  SharedPtr<Record> empty;
  EXPECT_EQ(empty.get(), nullptr);
}

TEST(CommandTest, NamesAreCutTo49Characters) {
  const std::wstring exact(49, L'a');
  const std::wstring longer(60, L'b');
  kyrCmd cmd(nullptr, exact.c_str());
  EXPECT_EQ(std::wstring(cmd.GetName()), exact);
  EXPECT_EQ(std::wstring(cmd.GetAltName()), exact);
  cmd.SetNames(longer.c_str(), L"alt");
  EXPECT_EQ(std::wstring(cmd.GetName()), longer.substr(0, 49));
  EXPECT_STREQ(cmd.GetAltName(), L"alt");
  cmd.SetNames(L"rfCmd", nullptr);
  EXPECT_STREQ(cmd.GetAltName(), L"rfCmd");
}

int g_handled = 0;
void handler(void* argument) { g_handled += *static_cast<int*>(argument); }

TEST(CommandTest, ExecuteCallsTheHandler) {
  kyrCmd empty;
  int value = 5;
  EXPECT_EQ(empty.Execute(&value), E_NOTIMPL);
  EXPECT_EQ(empty.GetFlags(), 4u);
  EXPECT_STREQ(empty.GetHelpKey(), L"");
  EXPECT_STREQ(empty.GetName(), L"");
  kyrCmd cmd(handler, L"rfTest", L"help", 8);
  g_handled = 0;
  EXPECT_EQ(cmd.Execute(&value), S_OK);
  EXPECT_EQ(g_handled, 5);
  EXPECT_EQ(cmd.GetFlags(), 8u);
}

TEST(EventsSinkTest, DefaultsAnswerNotImplemented) {
  IKyEventsSink sink;
  EXPECT_EQ(sink.priority(), 1);
  EXPECT_EQ(sink.onDocumentOpened(nullptr, false, 0), E_NOTIMPL);
  EXPECT_EQ(sink.onNotify(4, 0, 0), E_NOTIMPL);
  EXPECT_EQ(sink.onCommandFinished(), E_NOTIMPL);
  EXPECT_EQ(sink.onObjectErased(kyrNullWorkID()), E_NOTIMPL);
  EXPECT_EQ(sink._notify27(), E_NOTIMPL);
  KyEntityMonitorParams params;
  EXPECT_EQ(params.m_bFlag1, 0);
  EXPECT_EQ(params.m_bFlag2, 1);
  EXPECT_EQ(params.m_nInt3, 1);
  EXPECT_EQ(params.m_bFlag4, 1);
  EXPECT_EQ(params.m_bFlag6, 0);
}

}  // namespace
