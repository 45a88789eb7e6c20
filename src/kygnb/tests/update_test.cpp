// The drilling manager's update at the end of a host command: by kind and position, each object
// once, other classes left out; and the grid's linked objects in their order.
#include <gtest/gtest.h>

#include "gnb_fixture.h"
#include "kytyp/IKyContext.h"

namespace {

class UpdateTest : public GNBTest {
 protected:
  // The objects the native gate was asked to update, in order.
  static std::vector<std::wstring> updated() {
    std::vector<std::wstring> out;
    for (const KyJournalEntry& e : KyJournal::instance().entries())
      if (e.text.rfind(L"updateEntity ", 0) == 0) out.push_back(e.text.substr(13));
    return out;
  }
  static std::wstring key(IKyObject* o) { return GuidToString(o->ID().m_guid); }
};

TEST_F(UpdateTest, TheQueueIsUpdatedByKindAndPositionOnceAtTheEndOfACommand) {
  CKyGNBManager manager;
  IKyObject* grid = makeGrid();
  GNBTestObject* trace = makeLinked(3, 0, nullptr);
  GNBTestObject* line10 = makeLinked(4, 10, nullptr);
  GNBTestObject* line30 = makeLinked(4, 30, nullptr);
  GNBTestObject* profile5 = makeLinked(2, 5, nullptr);
  GNBTestObject* profile8 = makeLinked(2, 8, nullptr);
  GNBTestObject::s_kind = 0;
  IKyObject* other = make(kTestObjectClass);
  for (IKyObject* o : std::vector<IKyObject*>{grid, trace, line10, profile5, line30, other, profile8, grid, trace})
    manager.QueueUpdate(o->ID());
  EXPECT_EQ(manager.PendingUpdates().GetSize(), 7) << "an object is queued once";

  KyJournal::instance().clear();
  EXPECT_EQ(manager.OnCommandEvent(L"LINE", true), S_OK);
  EXPECT_EQ(manager.PendingUpdates().GetSize(), 7) << "the start of a command changes nothing";
  EXPECT_EQ(manager.OnCommandEvent(L"LINE", false), S_OK);
  EXPECT_EQ(updated(), (std::vector<std::wstring>{key(profile8), key(profile5), key(line30), key(line10), key(grid),
                                                  key(trace)}));
  EXPECT_TRUE(manager.PendingUpdates().IsEmpty()) << "the other class left the queue too";
  EXPECT_EQ(manager.GetPriority(), 1001);
}

TEST_F(UpdateTest, AHostCommandEndsWithTheUpdateOfTheGridsThatDrew) {
  gpKyContext->AttachEventsSink(&g_GNBManager, 0);
  g_GNBManager.OnCommandEvent(L"", false);  // what other tests left
  IKyObject* grid = makeGrid();
  drawn(grid);
  drawn(grid);
  ASSERT_EQ(g_GNBManager.PendingUpdates().GetSize(), 1);
  KyJournal::instance().clear();
  g_GNBManager.OnCommandEvent(L"MOVE", false);
  EXPECT_EQ(updated(), std::vector<std::wstring>{key(grid)});
  gpKyContext->DetachEventsSink(&g_GNBManager, 0);
}

TEST_F(UpdateTest, LinkedObjectsComeInTheGridsOrder) {
  IKyObject* grid = makeGrid();
  GNBTestObject* low = makeLinked(2, 1, grid);
  GNBTestObject* high = makeLinked(2, 9, grid);
  GNBTestObject* line = makeLinked(4, 3, grid);
  makeLinked(3, 0, grid);
  IKyGNBGrid* g = gridOf(grid);
  kyrWorkIDArray ids;
  ASSERT_EQ(g->GetLinkedObjects(ids, IID_IKyGNBProfile, true), S_OK);
  ASSERT_EQ(ids.GetSize(), 2);
  EXPECT_EQ(ids[0], high->ID()) << "the highest profile first";
  EXPECT_EQ(ids[1], low->ID());
  EXPECT_EQ(g->GetLinkedObjects(ids, GUID{}, false), S_OK);
  EXPECT_EQ(ids.GetSize(), 4);
  EXPECT_EQ(g->GetLinkedObjects(ids, IID_IKyGNBUtilityLines, true), S_OK);
  EXPECT_EQ(ids[0], line->ID());
  EXPECT_EQ(g->GetChildObjects(ids, IID_KyGNBReportTable, true), 1) << "no tables";
}

}  // namespace
