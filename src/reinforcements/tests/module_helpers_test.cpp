// The module's helpers, the node cache and explode record, the node factory and node-type sets and
// the deferred eraser.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyContextForwarder.h"
#include "kytyp/KyManagerSwap.h"
#include "module/rfCache.h"
#include "module/rfDeferredEraser.h"
#include "module/rfFactory.h"
#include "module/rfHelpers.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyPropertySource.h"

namespace {

std::wstring str(const KyrStringW& s) { return s.c_str(); }

TEST(ModuleHelpers, NumberedNames) {
  EXPECT_EQ(str(addNumber(L"Bar", 12)), L"Bar 12");
  struct Case {
    const wchar_t* text;
    const wchar_t* name;
    int number;  // -1: untouched
  };
  const Case cases[] = {
      {L"Bar 12", L"Bar", 12},
      {L"Bar", L"Bar", -1},
      {L"Step 1", L"Step", 1},
      {L"12", L"", 12},
      // A run that does not fit an int is no number: nothing changes.
      {L"Bar 99999999999", L"Bar 99999999999", -1},
      {L"Bar 2147483647", L"Bar", 2147483647},
  };
  for (const Case& c : cases) {
    int n = -1;
    EXPECT_EQ(str(removeNumber(c.text, n)), c.name) << c.text;
    EXPECT_EQ(n, c.number) << c.text;
  }
  int n = 0;
  EXPECT_EQ(str(removeNumber(addNumber(L"Range", 7), n)), L"Range");
  EXPECT_EQ(n, 7);
}

TEST(ModuleHelpers, PluralForms) {
  const KyrStringW one(L"1"), two(L"2"), five(L"5");
  struct Case {
    int n;
    const KyrStringW* form;
  };
  const Case cases[] = {{1, &one},   {21, &one},  {101, &one}, {2, &two},   {4, &two},   {22, &two},  {-3, &two},
                        {0, &five},  {5, &five},  {11, &five}, {12, &five}, {19, &five}, {20, &five}, {112, &five},
                        {114, &five}, {111, &five}};
  for (const Case& c : cases) EXPECT_EQ(&SelectPluralFormFor(c.n, one, two, five), c.form) << c.n;
}

TEST(ModuleHelpers, FixedFormattingTrimsOnlyTheFraction) {
  struct Case {
    double value;
    unsigned decimals;
    bool trim;
    const wchar_t* text;
  };
  const Case cases[] = {
      {1.5, 2, true, L"1.5"},   {2.0, 2, true, L"2"},     {2.0, 2, false, L"2.00"}, {10.0, 7, true, L"10"},
      {12.5, 7, true, L"12.5"}, {100.0, 0, true, L"100"}, {100.0, 2, true, L"100"}, {0.0, 0, true, L"0"},
      {-0.25, 2, true, L"-0.25"},
  };
  for (const Case& c : cases) EXPECT_EQ(str(FormatRealFixed(c.value, c.decimals, c.trim)), c.text) << c.value;
  EXPECT_EQ(str(FormatDouble(2500.0, 7, true)), L"2500");
}

TEST(ModuleHelpers, RoundingMirroringAndBits) {
  EXPECT_EQ(RoundToStep(12.5, 5), 15.0);
  EXPECT_EQ(RoundToStep(-2.5, 5), 0.0);
  EXPECT_EQ(RoundToStep(7.3, 0.5), 7.5);
  // A zero step leaves the value: never a division by zero.
  EXPECT_EQ(RoundToStep(7.3, 0.0), 7.3);
  EXPECT_EQ(roundTo(3.0, 2.0), 4.0);
  const int mirrored[][2] = {{0, 0}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 1}, {6, 2}, {7, 3}, {8, 4}, {9, 9}, {-1, -1}};
  for (const auto& m : mirrored) EXPECT_EQ(MirrorEndCode(m[0]), m[1]) << m[0];
  EXPECT_EQ(MirrorAnkerType(3), 7);
  EXPECT_EQ(RealFromBits(BitsFromReal(-1234.5678)), -1234.5678);
  EXPECT_EQ(BitsFromReal(1.0), int64_t(0x3FF0000000000000));
}

// A property source that keeps what it is given.
class Props : public IKyPropertySource {
 public:
  HRESULT getPropertyNames(KyrArray<KyrStringW>&, DWORD) override { return S_OK; }
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override {
    if (kind != kyPropsObject || std::wstring(name) != L"Mark") return E_FAIL;
    value = stored;
    return S_OK;
  }
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override {
    if (refuse || kind != kyPropsObject) return E_ACCESSDENIED;
    written = name;
    stored = value;
    return S_OK;
  }
  HRESULT getPropertyInfo(const wchar_t*, KyPropertyInfo&, DWORD) override { return E_NOTIMPL; }
  KYRVariant stored;
  std::wstring written;
  bool refuse = false;
};

TEST(ModuleHelpers, CopyPropertyCarriesOneValue) {
  MObjPtr<Props> from(new Props(), false), to(new Props(), false);
  from->stored = KYRVariant(L"K-1");
  EXPECT_EQ(CopyProperty(from, L"Mark", to, L"Position"), S_OK);
  EXPECT_EQ(to->written, L"Position");
  EXPECT_EQ(std::wstring(to->stored.GetAsString().c_str()), L"K-1");
  EXPECT_EQ(CopyProperty(from, L"Missing", to, L"Position"), E_FAIL);
  to->refuse = true;
  EXPECT_EQ(CopyProperty(from, L"Mark", to, L"Position"), E_ACCESSDENIED);
  EXPECT_EQ(CopyProperty(nullptr, L"Mark", to, L"Position"), E_INVALIDARG);
  EXPECT_EQ(GetTopDocument(nullptr), nullptr);
}

// ---- the node cache and the explode record ----

class TestNode : public IRFBase {
 public:
  explicit TestNode(const GUID& guid) : m_id(guid) {
    RegisterInterface(IID_IRFBase, static_cast<IRFBase*>(this));
  }
  const kyrWorkID& ID() override { return m_id; }
  HRESULT Erase() override { return S_OK; }
  bool IsErased() override { return false; }
  bool IsActive() override { return false; }
  HRESULT Activate() override { return S_FALSE; }
  IRFProject* GetProject() override { return nullptr; }
  HRESULT SaveToRegistry() override { return S_FALSE; }
  HRESULT LoadFromRegistry() override { return S_FALSE; }

 private:
  kyrWorkID m_id;
};

const GUID kA = KYR_GUID("AAAAAAAA-0000-4000-8000-000000000001");
const GUID kB = KYR_GUID("BBBBBBBB-0000-4000-8000-000000000002");
const GUID kC = KYR_GUID("CCCCCCCC-0000-4000-8000-000000000003");
const GUID kD = KYR_GUID("DDDDDDDD-0000-4000-8000-000000000004");

TEST(NodeCache, KeepsOneReferencePerNode) {
  MObjPtr<TestNode> first(new TestNode(kA), false), second(new TestNode(kA), false), other(new TestNode(kB), false);
  RFCache cache;
  EXPECT_TRUE(cache.IsEmpty());
  cache.Add(first);
  cache.Add(second);  // the same id: the second replaces the first
  cache.Add(other);
  cache.Add(nullptr);
  MObjPtr<TestNode> unnamed(new TestNode(GUID{}), false);
  cache.Add(unnamed);
  EXPECT_EQ(cache.GetCount(), 2);
  EXPECT_EQ(first->getRefCount(), 1);
  EXPECT_EQ(second->getRefCount(), 2);
  MObjPtr<IRFBase> got;
  cache.Get(kA, got);
  EXPECT_EQ(got.p, static_cast<IRFBase*>(second.p));
  got = MObjPtr<IRFBase>();
  EXPECT_TRUE(cache.Remove(kA));
  EXPECT_FALSE(cache.Exist(kA));
  EXPECT_FALSE(cache.Remove(kA));
  EXPECT_EQ(second->getRefCount(), 1);
  int walked = 0;
  for (POSITION pos = cache.GetStartPosition(); pos;) {
    MObjPtr<IRFBase> node;
    cache.GetNext(pos, node);
    walked += node ? 1 : 0;
  }
  EXPECT_EQ(walked, 1);
  cache.RemoveAll();
  EXPECT_TRUE(cache.IsEmpty());
  EXPECT_EQ(cache.GetStartPosition(), nullptr);
  EXPECT_EQ(other->getRefCount(), 1);
}

TEST(ExplodeRecord, FindsTheRootSourceAndForgetsAtTheEndOfACommand) {
  ExplodeHelper helper;
  RFIdArray fromB, fromA;
  fromB.Add(kA);
  fromA.Add(kC);
  helper.SetProducts(kB, fromB);  // A came out of B
  helper.SetProducts(kA, fromA);  // C came out of A
  helper.SetOrigin(kB, kyrWorkID(kD));
  EXPECT_EQ(helper.FindSource(kC), kyrWorkID(kB));
  EXPECT_EQ(helper.GetOrigin(kC), kyrWorkID(kD));
  EXPECT_TRUE(helper.FindSource(kD).IsNull());
  EXPECT_TRUE(helper.GetOrigin(kD).IsNull());
  EXPECT_EQ(helper.GetProducts(kA).GetSize(), 1);
  // A cycle ends the walk instead of looping.
  RFIdArray fromC;
  fromC.Add(kB);
  helper.SetProducts(kC, fromC);
  helper.FindSource(kC);
  helper.onCommand(L"EXPLODE", true);
  EXPECT_EQ(helper.GetProducts(kA).GetSize(), 1);
  helper.onCommand(L"EXPLODE", false);
  EXPECT_EQ(helper.GetProducts(kA).GetSize(), 0);
  EXPECT_TRUE(helper.FindSource(kC).IsNull());
}

// ---- the factory and the node-type sets ----

int g_created = 0, g_deleted = 0;
class CountingCreator : public IRFFactory::Creator {
 public:
  MObjPtr<IRFBaseInternal> Create() override {
    ++g_created;
    return MObjPtr<IRFBaseInternal>();
  }
  ~CountingCreator() override { ++g_deleted; }
};

TEST(NodeFactory, RegistersEachTypeOnce) {
  RFObjectsFactory factory;
  KyrArray<KyrStringW> types;
  EXPECT_FALSE(factory.GetNodeTypes(types));
  g_created = g_deleted = 0;
  struct Case {
    const wchar_t* type;
    HRESULT result;
  };
  const Case cases[] = {{L"Item", S_OK}, {L"Item", DISP_E_OVERFLOW}, {L"", E_INVALIDARG}, {L"Link", S_OK}, {L"item", S_OK}};
  for (const Case& c : cases) EXPECT_EQ(factory.RegisterObject4NodeType(c.type, new CountingCreator()), c.result) << c.type;
  EXPECT_EQ(g_deleted, 2);  // the refused creators are freed at once
  EXPECT_FALSE(factory.IsRegistered(L""));
  EXPECT_TRUE(factory.IsRegistered(L"Item"));
  EXPECT_FALSE(factory.IsRegistered(L"ITEM"));
  ASSERT_TRUE(factory.GetNodeTypes(types));
  ASSERT_EQ(types.GetSize(), 3);
  EXPECT_EQ(str(types[0]), L"Item");
  EXPECT_EQ(str(types[1]), L"Link");
  EXPECT_EQ(str(types[2]), L"item");
  EXPECT_FALSE(factory.Create(L"View"));
  EXPECT_EQ(g_created, 0);
  factory.Create(L"Item");
  EXPECT_EQ(g_created, 1);
}

TEST(NodeTypeSets, FollowTheLatestRegistration) {
  RFNodeTypes sets;
  const IID a = kA, b = kB, c = kC;
  KyrArray<IID, const IID&> ab, bc;
  ab.Add(a);
  ab.Add(b);
  bc.Add(b);
  bc.Add(c);
  EXPECT_EQ(sets.SetInterfacesForNodeType(nullptr, ab), E_INVALIDARG);
  EXPECT_TRUE(sets.GetNodeTypesForInterface(a).IsEmpty());
  ASSERT_EQ(sets.SetInterfacesForNodeType(L"View", ab), S_OK);
  ASSERT_EQ(sets.SetInterfacesForNodeType(L"Link", ab), S_OK);
  ASSERT_EQ(sets.SetInterfacesForNodeType(L"View", bc), S_OK);
  EXPECT_FALSE(sets.GetNodeTypesForInterface(a).Exist(L"View"));
  EXPECT_TRUE(sets.GetNodeTypesForInterface(a).Exist(L"Link"));
  EXPECT_TRUE(sets.GetNodeTypesForInterface(b).Exist(L"View"));
  EXPECT_TRUE(sets.GetNodeTypesForInterface(c).Exist(L"View"));
  EXPECT_EQ(sets.GetNodeTypesForInterface(b).GetCount(), 2);
  // An empty type is a type like any other; an unknown id makes no entry.
  EXPECT_EQ(sets.SetInterfacesForNodeType(L"", bc), S_OK);
  EXPECT_TRUE(sets.GetNodeTypesForInterface(c).Exist(L""));
  EXPECT_TRUE(sets.GetNodeTypesForInterface(kD).IsEmpty());
  EXPECT_EQ(&sets.GetNodeTypesForInterface(kD), &sets.GetNodeTypesForInterface(KYR_GUID("EEEEEEEE-0000-4000-8000-000000000005")));
}

// ---- the deferred eraser ----

class SinkContext : public KyContextForwarder {
 public:
  SinkContext() : KyContextForwarder(kyrDefaultContext()) {}
  HRESULT AttachEventsSink(IKyEventsSink* sink, int, HMODULE) override {
    sinks.insert(sink);
    ++attached;
    return S_OK;
  }
  HRESULT DetachEventsSink(IKyEventsSink* sink, int) override { return sinks.erase(sink) ? S_OK : S_FALSE; }
  std::set<IKyEventsSink*> sinks;
  int attached = 0;
};

class ErasingManager : public IKyObjectsManager {
 public:
  HRESULT eraseObject(const kyrWorkID& id) override {
    erased.Add(id);
    return S_OK;
  }
  kyrWorkIDArray erased;
};

TEST(DeferredEraser, ErasesEachObjectOnceWhenTheCommandEnded) {
  SinkContext context;
  ErasingManager manager;
  KyManagerSwap<IKyContext> c(gpKyContext, &context);
  KyManagerSwap<IKyObjectsManager> m(gpKyObjManager, &manager);
  DeferredEraser* eraser = GetDeferredEraser();
  EXPECT_EQ(GetDeferredEraser(), eraser);
  eraser->Add(kA);
  eraser->Add(kA);
  eraser->Add(kB);
  EXPECT_EQ(context.sinks.size(), 1u);
  EXPECT_EQ(eraser->onCommandFinished(), S_OK);
  ASSERT_EQ(manager.erased.GetSize(), 2);
  EXPECT_EQ(manager.erased[0], kyrWorkID(kA));
  EXPECT_EQ(manager.erased[1], kyrWorkID(kB));
  EXPECT_TRUE(context.sinks.empty());
  EXPECT_EQ(PeekDeferredEraser(), nullptr);
  // The next request makes a fresh eraser, attached again.
  DeferredEraser* next = GetDeferredEraser();
  EXPECT_EQ(context.attached, 2);
  next->onCommandFinished();
}

}  // namespace
