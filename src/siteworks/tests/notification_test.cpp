// Road change notifications: posting, showing in order, hovering, closing and a link whose object
// is gone.
#include <gtest/gtest.h>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/SiteModule.h"
#include "roadtools/KyRoadNotificationReactor.h"
#include "roadtools/RoadText.h"

namespace {
kyrWorkID Id(uint32_t n) {
  kyrWorkID id;
  id.m_guid.Data1 = n;
  return id;
}

struct NotificationTest : ::testing::Test {
  void SetUp() override {
    RegisterSiteStrings();
    RegisterRoadToolStrings();
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    m_savedNotificator = gpKyNotificator;
    if (!gpKyNotificator) gpKyNotificator = kyrDefaultNotificator();
    m_saved = gpRoadNotificationReactor;
    gpRoadNotificationReactor = m_reactor = new KyRoadNotificationReactor;
  }
  void TearDown() override {
    gpRoadNotificationReactor = m_saved;
    while (gpKyNotificator->getOpenCount() > 0) gpKyNotificator->EndNotification(kyrNotificatorLastHandle());
    m_reactor->Release();
    gpKyNotificator = m_savedNotificator;
    kyrStopObjectManagers();
  }
  KyRoadNotificationReactor* m_reactor = nullptr;
  KyRoadNotificationReactor* m_saved = nullptr;
  IKyNotificator* m_savedNotificator = nullptr;
};
}  // namespace

TEST_F(NotificationTest, NothingIsPostedWithoutPlatesOrObjectOrReactor) {
  kyrWorkID nullGuid;
  nullGuid.m_lFlag = 7;
  EXPECT_FALSE(PostRoadChangeNotification(nullGuid, L"R1", 3, 0));
  EXPECT_FALSE(PostRoadChangeNotification(Id(1), L"R1", 0, 0));
  EXPECT_FALSE(PostCrossChangeNotification(Id(1), 0, 1));
  gpRoadNotificationReactor = nullptr;
  EXPECT_FALSE(PostRoadChangeNotification(Id(1), L"R1", 3, 0));
  gpRoadNotificationReactor = m_reactor;
  EXPECT_EQ(m_reactor->PendingCount(), 0);
}

TEST_F(NotificationTest, PostsAreShownTogetherInOrder) {
  ASSERT_TRUE(PostRoadChangeNotification(Id(1), L"North %d %s", 4, 0));
  ASSERT_TRUE(PostCrossingChangeNotification(Id(2), 1, 1));
  EXPECT_EQ(m_reactor->PendingCount(), 2);
  EXPECT_TRUE(m_reactor->Shown().IsEmpty());

  ASSERT_TRUE(m_reactor->ShowQueuedNotifications());
  EXPECT_EQ(m_reactor->PendingCount(), 0);
  ASSERT_EQ(m_reactor->Shown().GetSize(), 2);
  EXPECT_EQ(m_reactor->Shown()[0].text, KyrStringW(L"The road <North %d %s> geometry was changed."));
  EXPECT_EQ(m_reactor->Shown()[0].kind, 1);
  EXPECT_EQ(m_reactor->Shown()[1].text, KyrStringW(L"The crossroad construction was changed."));
  EXPECT_EQ(m_reactor->Shown()[1].kind, 2);
  EXPECT_NE(m_reactor->Shown()[0].handle, 0);
  EXPECT_NE(m_reactor->Shown()[0].handle, m_reactor->Shown()[1].handle);
  EXPECT_FALSE(m_reactor->ShowQueuedNotifications());
}

TEST_F(NotificationTest, HoverHighlightsOneObjectAndClosingHighlightsTheRest) {
  PostRoadChangeNotification(Id(1), L"A", 2, 1);
  PostRoadChangeNotification(Id(2), L"B", 2, 1);
  ASSERT_TRUE(m_reactor->ShowQueuedNotifications());
  const KyNotificationHandle first = m_reactor->Shown()[0].handle;
  const KyNotificationHandle second = m_reactor->Shown()[1].handle;

  ASSERT_TRUE(kyrNotificatorHover(first, true));
  ASSERT_EQ(m_reactor->Highlighted().GetSize(), 1);
  EXPECT_TRUE(m_reactor->Highlighted()[0] == Id(1));
  ASSERT_TRUE(kyrNotificatorHover(second, true));
  ASSERT_EQ(m_reactor->Highlighted().GetSize(), 1);
  EXPECT_TRUE(m_reactor->Highlighted()[0] == Id(2));
  EXPECT_FALSE(m_reactor->OnHover(9999, true));

  ASSERT_EQ(gpKyNotificator->EndNotification(second), S_OK);
  EXPECT_TRUE(m_reactor->Highlighted().IsEmpty());
  ASSERT_EQ(m_reactor->Shown().GetSize(), 1);
  EXPECT_TRUE(kyrNotificatorHover(first, false));
  EXPECT_TRUE(m_reactor->Highlighted().IsEmpty());
}

TEST_F(NotificationTest, ALinkWhoseObjectIsGoneLeavesTheNotification) {
  PostRoadChangeNotification(Id(5), L"Gone", 1, 0);
  ASSERT_TRUE(m_reactor->ShowQueuedNotifications());
  const KyNotificationHandle handle = m_reactor->Shown()[0].handle;
  EXPECT_FALSE(kyrNotificatorClickLink(handle));
  EXPECT_EQ(m_reactor->Shown().GetSize(), 1);
  EXPECT_EQ(gpKyNotificator->getOpenCount(), 1);
}
