// Units of measurement, the table control's members, the requirements manager over other drawing
// objects, and the old position marks turned into links.
#include <gtest/gtest.h>

#include <map>

#include "bindings/DocSpecification.h"
#include "bindings/MeasureUnits.h"
#include "bindings/OutsideModules.h"
#include "bindings/PositionIds.h"
#include "bindings/SpecObjects.h"
#include "bindings/TTManager.h"
#include "bindings/TableCtrl.h"
#include "editor/CReqedit.h"
#include "tests/EditorFixture.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyManagerSwap.h"
#include "testsupport/KyDocumentTest.h"

TEST(MeasureUnits, ParsesMeasurements) {
  struct Case {
    const wchar_t* text;
    bool ok;
    int twips;
  } cases[] = {{L"2.5", true, 1420}, {L"2.5 cm", true, 1420}, {L"2.5CM", true, 1420}, {L"1 inch", true, 1440},
               {L"10 pt", true, 200},  {L"-1", true, -568},      {L"-0.3", true, -170},  {L"1 pi", false, 0},
               {L"1 mm", false, 0},    {L"", false, 0},          {L"cm", false, 0}};
  for (const Case& c : cases) {
    int twips = 0;
    EXPECT_EQ(ParseMeasurement(c.text, twips), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(twips, c.twips) << c.text;
    }
  }
  EXPECT_EQ(GetTPU(), 568);
  EXPECT_EQ(GetTPU(4), 240);
  EXPECT_EQ(GetAbbrev(0), L"inch");
  EXPECT_EQ(GetCurrentUnit().space, 1);
  EXPECT_EQ(GetCurrentUnitIndex(), 2);
}

TEST(TableCtrl, Members) {
  CTableCtrl t;
  EXPECT_EQ(t.ClipboardIsEmpty(), 1);
  EXPECT_EQ(t.CanMove(-5, 7, 100), 1);
  t.m_recordAttributes.SetSize(3);
  t.m_recordLinkedData.SetSize(3);
  t.m_recordLargeData.SetSize(2);
  t.SetRecordAttributes(1, 9);
  EXPECT_EQ(t.GetRecordAttributes(1), 9);
  EXPECT_EQ(t.GetRecordAttributes(3), 0);
  EXPECT_EQ(t.GetRecordAttributes(-1), 0);
  EXPECT_THROW(t.SetRecordAttributes(3, 1), CInvalidArgException);
  EXPECT_NO_THROW(t.SetRecordLinkedData(5, 1, nullptr));
  auto* data = reinterpret_cast<TableLinkedData*>(&t);
  t.SetRecordLinkedData(1, 77, data);
  EXPECT_EQ(t.GetRecordLinkedData(1), 77u);
  EXPECT_EQ(t.GetRecordLinkedLargeData(1), data);
  // The large data array is one short: the number is kept, then the exception comes.
  EXPECT_THROW(t.SetRecordLinkedData(2, 88, data), CInvalidArgException);
  EXPECT_EQ(t.GetRecordLinkedData(2), 88u);
  EXPECT_EQ(t.GetRecordLinkedLargeData(2), nullptr);
  EXPECT_THROW(t.GetRecordLinkedLargeData(-1), CInvalidArgException);
  t.SetLengthLimit(40);
  EXPECT_EQ(t.GetLengthLimit(), 40u);
  int r = 0, c = 0;
  t.m_selectedRow = 2;
  t.m_selectedColumn = 1;
  t.GetSelectedCell(r, c);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(c, 1);
}

namespace {
constexpr IID kViewClass = KYR_GUID("00000009-0004-AAAA-AAAA-050B00000000");
constexpr IID kSectionClass = KYR_GUID("00000006-0004-AAAA-AAAA-050B00000000");

// A view of the drawing with the two properties the requirements text reads and writes.
class TestView final : public IKyEntity {
 public:
  explicit TestView(const IID& cls) : m_cls(cls) {}
  const IID& getClassID() override { return m_cls; }
  bool isKindOf(REFIID iid) override { return iid == m_cls || IKyEntity::isKindOf(iid); }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT getProperty(const wchar_t* name, DWORD, KYRVariant& value) override {
    auto it = props.find(name);
    if (it == props.end()) return E_FAIL;
    value = it->second;
    return S_OK;
  }
  HRESULT setProperty(const wchar_t* name, DWORD, const KYRVariant& value) override {
    ++writes;
    props[name] = value;
    return S_OK;
  }
  std::map<std::wstring, KYRVariant> props;
  int writes = 0;

 private:
  IID m_cls;
};

HRESULT makeView(IKyObject** o) {
  *o = new TestView(kViewClass);
  return S_OK;
}
HRESULT makeSection(IKyObject** o) {
  *o = new TestView(kSectionClass);
  return S_OK;
}

class ManagerTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    gpKyObjManager->registerClass(kViewClass, makeView, L"View", -1, L"TestView", 0, nullptr);
    gpKyObjManager->registerClass(kSectionClass, makeSection, L"Section", -1, L"TestSection", 0, nullptr);
  }
  void TearDown() override {
    ReleaseTTManager();
    gpKyObjManager->unregisterClass(kViewClass);
    gpKyObjManager->unregisterClass(kSectionClass);
    KyDocumentTest::TearDown();
  }
  TestView* view(const IID& cls = kViewClass) {
    IKyObject* o = make(cls);
    return o ? dynamic_cast<TestView*>(o) : nullptr;
  }
};
}  // namespace

TEST_F(ManagerTest, ItemsAndInfosOfOtherObjects) {
  TestView* a = view();
  TestView* b = view(kSectionClass);
  TestView* c = view();
  ASSERT_TRUE(a && b && c);
  b->props[L"TT item"] = KYRVariant(int32_t(4));
  b->props[L"TT info"] = KYRVariant(L"A-A");
  c->props[L"TT item"] = KYRVariant(int32_t(0));
  IKyrTTManager* m = KyrTTManagerAccess();
  EXPECT_EQ(m->GetItem(b->ID()), 4);
  EXPECT_EQ(m->GetItem(c->ID()), -1) << "0 is no item";
  EXPECT_EQ(m->GetItem(kyrWorkID()), -1);
  kyrWorkIDArray ids;
  m->ListItemObjects(ids);
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_EQ(ids[0].GetGUID(), b->ID().GetGUID());
  const int writes = b->writes;
  EXPECT_FALSE(m->SetItem(b->ID(), 4));
  EXPECT_EQ(b->writes, writes) << "the same value is not written";
  EXPECT_TRUE(m->SetItem(b->ID(), 6));
  KyrStringW info;
  EXPECT_TRUE(m->GetInfo(b->ID(), info));
  EXPECT_EQ(info, KyrStringW(L"A-A"));
  EXPECT_FALSE(m->GetInfo(a->ID(), info));
  TTLink link{b->ID(), L""};
  EXPECT_EQ(MakeViewLinkText(link), 1);
  EXPECT_EQ(link.text, KyrStringW(L"A-A"));

  kyrWorkIDArray withNumbers;
  kyrIntArray numbers;
  EXPECT_EQ(GetItemNumbers(withNumbers, numbers), 1);
  ASSERT_EQ(numbers.GetSize(), 1);
  EXPECT_EQ(numbers[0], 6);
  numbers[0] = 0;
  EXPECT_EQ(PutItemNumbers(withNumbers, numbers), 1);
  EXPECT_EQ(m->GetItem(b->ID()), -1) << "number 0 clears the object's item";
  m->Release();
}

namespace {
struct MarkedSpec final : IKyDocSpecification {
  struct Record {
    int number;
    std::vector<int> marks;
  };
  std::vector<Record> records{{3, {0, 2, 302}}, {5, {301}}};
  size_t at = 0;
  void* FirstRecord() override {
    at = 0;
    return &records[0];
  }
  void* NextRecord() override { return ++at < records.size() ? &records[at] : nullptr; }
  void* RecordByNumber(int n) override {
    for (Record& r : records)
      if (r.number == n) return &r;
    return nullptr;
  }
  HRESULT GetRecordProperty(void* record, int property, KYRVariant& value) override {
    auto* r = static_cast<Record*>(record);
    if (property == kSpecPropPosition) value = KYRVariant(int32_t(r->number));
    else if (property == kSpecPropOldMarks) {
      kyrIntArray marks;
      for (int m : r->marks) marks.Add(m);
      value = KYRVariant(marks);
    } else {
      return E_FAIL;
    }
    return S_OK;
  }
  void Release() override {}
};
MarkedSpec g_marked;
IKyDocSpecification* markedSpec(void*) { return &g_marked; }
}  // namespace

TEST_F(ManagerTest, OldPositionMarksBecomeLinks) {
  static const KyrFakeExport exports[] = {{"KYR_GetDocSpecification", reinterpret_cast<void*>(&markedSpec)},
                                          {nullptr, nullptr}};
  HMODULE fake = kyrRegisterFakeModule(L"SpecListDlg", exports);
  ReleaseDocSpecification();
  TTLinkArray links;
  EXPECT_EQ(GetOldPositionLinksImpl(links), 1);
  ASSERT_EQ(links.GetSize(), 301) << "mark 301 fills the last entry";
  EXPECT_EQ(IntFromId(links[1].id), 3);
  EXPECT_EQ(links[1].text, KyrStringW(L"pos. 3"));
  EXPECT_TRUE(links[0].id.IsNull());
  EXPECT_EQ(IntFromId(links[300].id), 5);
  ReleaseDocSpecification();
  kyrUnregisterFakeModule(fake);
  TTLinkArray none;
  EXPECT_EQ(GetOldPositionLinksImpl(none), 0);
  EXPECT_EQ(none.GetSize(), 0);
}

namespace {
class FakeSpecObject : public IKyObject, public IKySpecObject {
 public:
  explicit FakeSpecObject(std::vector<int32_t> links) : m_links(std::move(links)) {
    Register(IID_IKySpecObject, reinterpret_cast<char*>(static_cast<IKySpecObject*>(this)) - reinterpret_cast<char*>(this));
  }
  int32_t getItemCount() override { return int32_t(m_links.size()); }
  HRESULT readItem(int32_t index, SpecItemRecord& record) override {
    record.linkNumber = m_links[size_t(index)];
    return S_OK;
  }

 private:
  std::vector<int32_t> m_links;
};

struct SpecObjectsManager : IKyObjectsManager {
  std::vector<std::pair<kyrWorkID, IKyObject*>> objects;
  kyrWorkIDArray zoomed;
  HRESULT zoomResult = S_OK;
  HRESULT getObjectsByFilter(kyrWorkIDArray& ids, const SelectOptions& options) override {
    if (options.m_classes.GetSize() == 1 && options.m_classes[0] == IID_IKySpecObject)
      for (auto& o : objects) ids.Add(o.first);
    return S_OK;
  }
  IKyObject* getObject(const kyrWorkID& id) override {
    for (auto& o : objects)
      if (o.first.GetGUID() == id.GetGUID()) {
        o.second->AddRef();
        return o.second;
      }
    return nullptr;
  }
  HRESULT zoomTo(const kyrWorkIDArray& ids, double) override {
    zoomed = ids;
    return zoomResult;
  }
  HRESULT eraseObject(const kyrWorkID&) override { return E_NOTIMPL; }
};
}  // namespace

// The item's object is found by its link number and zoomed to; without a view the answer is E_FAIL;
// a number no object holds answers 0.
TEST(ShowSpecificationItem, FindsTheObjectOfTheLink) {
  SpecObjectsManager manager;
  auto* a = new FakeSpecObject({1, 2});
  auto* b = new FakeSpecObject({7});
  manager.objects = {{MakeIntId(101), a}, {MakeIntId(102), b}};
  {
    KyManagerSwap<IKyObjectsManager> swap(gpKyObjManager, &manager);
    EXPECT_EQ(ShowSpecificationItemImpl(7), 1);
    ASSERT_EQ(manager.zoomed.GetSize(), 1);
    EXPECT_EQ(IntFromId(manager.zoomed[0]), 102);
    EXPECT_EQ(ShowSpecificationItemImpl(3), 0);
    manager.zoomResult = S_FALSE;
    EXPECT_EQ(ShowSpecificationItemImpl(1), E_FAIL);
  }
  EXPECT_EQ(a->getRefCount(), 1);
  a->Release();
  b->Release();
}

// A click on a position link shows the position; elsewhere nothing is shown. Of two links in a row
// (their framing spaces side by side) each click shows its own position.
TEST_F(EditorTest, ClickedLinkShowsItsPosition) {
  SpecObjectsManager manager;
  auto* a = new FakeSpecObject({7});
  auto* b = new FakeSpecObject({9});
  manager.objects = {{MakeIntId(103), a}, {MakeIntId(104), b}};
  load(L"1. see ");
  {
    ReqInternal in(ed);
    long end = ed.GetTextLength();
    ed.SetSel(end, end);
    ed.InsertPositionLink(7, L"pos. 7");
    end = ed.GetTextLength();
    ed.SetSel(end, end);
    ed.InsertPositionLink(9, L"pos. 9");
  }
  const std::wstring t = text();
  const long first = long(t.find(L"pos. 7"));
  const long second = long(t.find(L"pos. 9"));
  ASSERT_GT(first, 0) << t;
  ASSERT_GT(second, first) << t;
  auto screenAt = [&](long pos) {
    CPoint p = ed.PosFromChar(UINT(pos));
    p.Offset(1, 1);
    ed.ClientToScreen(&p);
    return p;
  };
  {
    KyManagerSwap<IKyObjectsManager> swap(gpKyObjManager, &manager);
    auto shown = [&](long pos) {
      manager.zoomed.RemoveAll();
      const int r = ed.ShowLinkedPosition(screenAt(pos));
      return r == 1 && manager.zoomed.GetSize() == 1 ? IntFromId(manager.zoomed[0]) : -r;
    };
    EXPECT_EQ(shown(first + 2), 103);
    EXPECT_EQ(shown(second + 2), 104);
    EXPECT_EQ(shown(1), 0);
    EXPECT_EQ(shown(long(t.find(L"see")) + 1), 0);
    manager.zoomed.RemoveAll();
    CPoint click = ed.PosFromChar(UINT(second + 2));
    ed.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x + 1, click.y + 1));
    ed.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(click.x + 1, click.y + 1));
    ASSERT_EQ(manager.zoomed.GetSize(), 1);
    EXPECT_EQ(IntFromId(manager.zoomed[0]), 104);
  }
  a->Release();
  b->Release();
}
