// The test drawing object: its defaults, grips, notification, stream and radius dialog.
#include <gtest/gtest.h>

#include "entry/ModuleEntry.h"
#include "stdpart/KyStdEntity.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kyui/kyui_driver.h"
#include "testsupport/KyDocumentTest.h"

namespace {

class TestEntityTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    KyrParserInit();
  }
  void TearDown() override {
    KyrParserUnInit();
    KyDocumentTest::TearDown();
  }
  CKyStdEntity* entity() {
    IKyObject* o = make(IID_IKyStdEntity);
    return o ? face<CKyStdEntity>(o, IID_IKyStdEntity) : nullptr;
  }
};

TEST_F(TestEntityTest, GripsMoveTheCentreOrTheRim) {
  CKyStdEntity* e = entity();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetRadius(), 100);
  KyrArray<KyGePoint3d> grips;
  e->getGripPoints(grips);
  ASSERT_EQ(grips.GetSize(), 2);
  EXPECT_EQ(grips[1], KyGePoint3d(100, 0, 0));

  kyrIntArray rim;
  rim.Add(1);
  e->moveGripPointsAt(rim, KyGeVector3d(0, 50, 0));  // straight up: only x counts
  EXPECT_EQ(e->GetRadius(), 100);
  e->moveGripPointsAt(rim, KyGeVector3d(-30, 0, 0));
  EXPECT_EQ(e->GetRadius(), 70);
  kyrIntArray both;
  both.Add(0);
  both.Add(1);
  e->moveGripPointsAt(both, KyGeVector3d(5, 5, 0));
  KyGePoint3d c;
  e->GetCenter(c);
  EXPECT_EQ(c, KyGePoint3d(5, 5, 0));
  EXPECT_EQ(e->moveGripPointsAt(kyrIntArray(), KyGeVector3d(1, 0, 0)), 1);
  EXPECT_EQ(e->onReactor(nullptr, 2), 1);
  e->GetCenter(c);
  EXPECT_EQ(c, KyGePoint3d(5, 5, 0));
}

TEST_F(TestEntityTest, StreamReadsBackAndRefusesNewerAndShortRecords) {
  CKyStdEntity* e = entity();
  CKyStdEntity* other = entity();
  e->SetCenter(KyGePoint3d(1, 2, 3));
  e->SetRadius(42);
  e->m_linkedId = other->ID();
  MObjPtr<IKyrStream> s(kyrCreateStream(DWORD(0)), false);
  ASSERT_EQ(e->onWrite(s.p), S_OK);
  s->seekStart();
  CKyStdEntity back;
  ASSERT_EQ(back.onRead(s.p), S_OK);
  EXPECT_EQ(back.m_centre, KyGePoint3d(1, 2, 3));
  EXPECT_EQ(back.m_radius, 42);
  EXPECT_EQ(back.m_linkedId, other->ID());

  MObjPtr<IKyrStream> newer(kyrCreateStream(DWORD(0)), false);
  newer->putVersion(2, 0);
  newer->writeVersionBlockEnd();
  newer->seekStart();
  EXPECT_EQ(back.onRead(newer.p), KYR_E_NEWER_VERSION);
  MObjPtr<IKyrStream> cut(kyrCreateStream(DWORD(0)), false);
  cut->setBuffer(s->buffer(), s->size() - 10);
  EXPECT_NE(back.onRead(cut.p), S_OK);
  EXPECT_EQ(back.m_radius, 42);
}

TEST_F(TestEntityTest, EditPassesTheRadiusToTheLinkedObject) {
  CKyStdEntity* e = entity();
  CKyStdEntity* other = entity();
  e->m_linkedId = other->ID();
  KyUiDriver& ui = KyUiDriver::instance();
  ui.queueLine("@dialog 4107");
  ui.queueLine("@set 3711 0");
  ui.queueLine("@press OK");
  ASSERT_EQ(e->onEdit(KyGePoint3d(), 0), S_OK);
  EXPECT_EQ(e->GetRadius(), 0);
  EXPECT_EQ(other->GetRadius(), 0);
}

}  // namespace
