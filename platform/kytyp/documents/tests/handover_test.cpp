// An entity whose reader hands its place to another object: the drawing reader, a copy and a read
// into an object of a document all take the stand-in, stored under the class it was read as.
#include "test_thing.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyEntityHandOver.h"
#include "testsupport/KyDrawingRoundTrip.h"

namespace {

inline constexpr IID IID_HandingThing = KYR_GUID("7A3C0F7A-0000-4000-8000-000000000010");

// A negative value read makes a TestOther stand for the thing.
class HandingThing : public TestThing {
 public:
  const IID& getClassID() override { return IID_HandingThing; }
  HRESULT onRead(IKyrStream* s) override {
    const int64_t start = s->tell();
    ERRRET2(TestThing::onRead(s));
    if (m_value >= 0) return S_OK;
    MObjPtr<IKyObject> other(gpKyObjManager->createObject(IID_TestOther, 0), false);
    s->seek(start, KYRSTREAM_SEEK_BEGIN);
    ERRRET2(thingOf<TestOther>(other)->onRead(s));
    return kyrHandOverEntity(this, other);
  }
};

class HandOverTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    gpKyObjManager->registerClass(IID_HandingThing, CreateAnything<HandingThing>, L"Handing thing", -1, L"HandingThing",
                                  0, &m_module);
  }
};

TEST_F(HandOverTest, ReadersTakeTheStandIn) {
  EXPECT_EQ(kyrTakeHandOver(nullptr), nullptr);
  TestThing* thing = add(-3, KyGePoint3d(1, 2, 0), IID_HandingThing);
  ASSERT_TRUE(thing);
  const kyrWorkID id = thing->ID();
  ASSERT_EQ(kyrTestSaveAndReopen(m_doc), S_OK);
  MObjPtr<IKyObject> reopened(gpKyObjManager->getObject(id), false);
  TestThing* standIn = thingOf<TestThing>(reopened);
  ASSERT_TRUE(dynamic_cast<TestOther*>(standIn));
  EXPECT_EQ(standIn->m_value, -3);

  // A copy is made through the stored class and stands in the same way.
  MObjPtr<IKyObject> copy;
  ASSERT_EQ(dbOf(standIn)->clone(&copy.p), S_OK);
  EXPECT_TRUE(dynamic_cast<TestOther*>(thingOf<TestThing>(copy)));

  // A thing of the document reading such a record is replaced where it stands.
  TestThing* plain = add(4, KyGePoint3d(), IID_HandingThing);
  const kyrWorkID plainId = plain->ID();
  MObjPtr<IKyrStream> record(kyrCreateStream(), false);
  standIn->onWrite(record);
  record->seek(0, KYRSTREAM_SEEK_BEGIN);
  ASSERT_EQ(dbOf(plain)->read(record), S_OK);
  MObjPtr<IKyObject> replaced(gpKyObjManager->getObject(plainId), false);
  ASSERT_TRUE(dynamic_cast<TestOther*>(thingOf<TestThing>(replaced)));
  reopened = MObjPtr<IKyObject>();
  replaced = MObjPtr<IKyObject>();
  ASSERT_EQ(kyrTestSaveAndReopen(m_doc), S_OK);
  EXPECT_EQ(m_doc->getUnreadableCount(), 0);
  MObjPtr<IKyObject> again(gpKyObjManager->getObject(plainId), false);
  EXPECT_TRUE(dynamic_cast<TestOther*>(thingOf<TestThing>(again)));
}

}  // namespace
