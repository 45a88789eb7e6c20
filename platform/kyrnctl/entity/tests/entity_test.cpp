#include <gtest/gtest.h>

#include "kytyp/IKyObjects.h"
#include "kytyp/KyGeometryParam.h"
#include "kyrnctl/KyGrips.h"
#include "test_objects.h"

namespace {

class EntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.AddRef();
    entity.setDbObject(&db);
    db.m_pEntity = &entity;
  }
  void TearDown() override { entity.setDbObject(nullptr); }
  TestDbObject db;
  TestCdEntity entity;
};

TEST_F(EntityTest, QueryAnswersOwnPartsAndDelegatesTheRest) {
  void* out = nullptr;
  ASSERT_EQ(entity.QueryInterface(IID_IKyCdEntity, &out), S_OK);
  EXPECT_EQ(out, static_cast<IKyCdEntity*>(&entity));
  ASSERT_EQ(entity.QueryInterface(IID_IKyEntity, &out), S_OK);
  EXPECT_EQ(out, static_cast<IKyEntity*>(&entity));
  ASSERT_EQ(entity.QueryInterface(IID_IKyDbObject, &out), S_OK);
  EXPECT_EQ(out, static_cast<IKyDbObject*>(&db));
  EXPECT_EQ(entity.getRefCount(), 3);
  EXPECT_EQ(db.getRefCount(), 3);
  // The database object hands unknown queries back to the entity: the guard ends the loop.
  db.m_bBounce = true;
  db.m_nQueries = 0;
  EXPECT_EQ(entity.QueryInterface(IID_ITestUnknown, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(db.m_nQueries, 1);
  db.m_bThrow = true;
  EXPECT_EQ(entity.QueryInterface(IID_ITestUnknown, &out), E_NOINTERFACE);
}

TEST_F(EntityTest, IdentityAndDefaultsComeFromTheDatabaseObject) {
  EXPECT_TRUE(entity.ID() == db.m_id);
  EXPECT_TRUE(IsEqualIID(entity.getClassID(), IID_IKyCdEntity));
  EXPECT_EQ(entity.getStandard(), 7u);
  EXPECT_EQ(entity.getParameterSource(), nullptr);
  entity.setScale(2.5);
  EXPECT_DOUBLE_EQ(entity.getScale(), 2.5);
  entity.setUnitScale(0.001);
  EXPECT_DOUBLE_EQ(entity.getUnitScale(), 0.001);
  EXPECT_EQ(entity.writeEnabled(), S_OK);
  EXPECT_EQ(db.m_nUpdates, 1);
  EXPECT_TRUE(entity.isKindOf(IID_IKyDbObject));
  EXPECT_TRUE(entity.isKindOf(IID_IKyCdEntity));
  EXPECT_FALSE(entity.isKindOf(IID_ITestUnknown));
}

TEST(EntityDefaultsTest, WithoutDatabaseObject) {
  TestCdEntity entity;
  EXPECT_TRUE(entity.ID().IsNull());
  EXPECT_EQ(entity.getStandard(), 1u);
  EXPECT_DOUBLE_EQ(entity.getScale(), 1.0);
  entity.setScale(3.0);  // nowhere to keep it
  EXPECT_DOUBLE_EQ(entity.getUnitScale(), 1.0);
  void* out = nullptr;
  EXPECT_EQ(entity.QueryInterface(IID_IKyDbObject, &out), E_NOINTERFACE);
  EXPECT_EQ(entity.entityFlags() & kKyEntityFlag_Custom, kKyEntityFlag_Custom);
  EXPECT_EQ(entity.getEntityMode(), 0);
  entity.entityFlags() |= kKyEntityFlag_Mode513;
  EXPECT_EQ(entity.getEntityMode(), 513);
  EXPECT_TRUE(entity.isKindOfEntity());
  EXPECT_FALSE(entity.isIndependentOf());
  EXPECT_EQ(entity._slot40(), 0);
  int32_t text = 9;
  EXPECT_EQ(entity.getTextProperty(1, text), E_NOTIMPL);
  EXPECT_EQ(text, 0);
  KyrArray<KyrStringW> names;
  names.Add(KyrStringW(L"x"));
  EXPECT_EQ(entity.getPropertyNames(names, 0), E_NOTIMPL);
  EXPECT_EQ(names.GetSize(), 0);
  EXPECT_EQ(entity.onEdit(KyGePoint3d(0, 0, 0), 0), S_FALSE);
  EXPECT_TRUE(IsEqualIID(entity.getDbInterfaceId(), IID_IKyDbEntity));
  KyrIIDArray iids;
  entity.GetIIDs(iids);
  ASSERT_EQ(iids.GetSize(), 5);
  EXPECT_TRUE(IsEqualIID(iids[2], IID_IKyEntity));
  EXPECT_TRUE(IsEqualIID(iids[3], IID_IKyPropertySource));
  EXPECT_TRUE(IsEqualIID(iids[4], IID_IKyCdEntity));
}

KyrEntityGeometry pointOfColor(int32_t color, double x = 0) {
  KyrEntityGeometry g;
  g.setPoint(KyGePoint3d(x, 0, 0));
  g.setColor(color);
  return g;
}

std::vector<int32_t> colors(const KyrEntityGeometryArray& a) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < a.GetSize(); ++i) out.push_back(a[i].color());
  return out;
}

TEST(CachedGeometryTest, GroupsByColour) {
  TestCdEntity entity;
  for (int32_t c : {0, 1, 5, 19, 20, 21, 537, 555, -3}) entity.cachedGeometry().Add(pointOfColor(c, c));
  struct Case {
    int32_t color;
    std::vector<int32_t> taken;
  } cases[] = {
      {1, {0, 1}},
      {5, {5, 537}},
      {555, {21, 537, 555, -3}},
      {7, {537}},
  };
  for (const Case& c : cases) {
    KyrEntityGeometryArray out;
    EXPECT_EQ(entity.getCachedGeometry(out, c.color, nullptr), S_OK) << c.color;
    EXPECT_EQ(colors(out), c.taken) << c.color;
  }
  EXPECT_EQ(entity.cachedGeometry().GetSize(), 9);
}

TEST(CachedGeometryTest, CopiesAreTransformedAndEmptyGroupsSayFalse) {
  TestCdEntity entity;
  entity.cachedGeometry().Add(pointOfColor(3, 1.0));
  KyrEntityGeometryArray out;
  KyGeMatrix3d shift;
  shift.setToTranslation(KyGeVector3d(10, 0, 0));
  ASSERT_EQ(entity.getCachedGeometry(out, 3, &shift), S_OK);
  EXPECT_DOUBLE_EQ(out[0].point()->x, 11.0);
  EXPECT_DOUBLE_EQ(entity.cachedGeometry()[0].point()->x, 1.0);
  EXPECT_EQ(entity.getCachedGeometry(out, 4, nullptr), S_FALSE);
  EXPECT_EQ(out.GetSize(), 1);
}

TEST(CachedGeometryTest, Erase) {
  TestCdEntity entity;
  for (int32_t c : {0, 1, 5, 19, 20, 537, -3}) entity.cachedGeometry().Add(pointOfColor(c));
  EXPECT_EQ(entity.eraseCachedGeometry(-1), S_OK);
  EXPECT_EQ(colors(entity.cachedGeometry()), (std::vector<int32_t>{20, 537, -3}));
  EXPECT_EQ(entity.eraseCachedGeometry(20), S_OK);
  EXPECT_EQ(colors(entity.cachedGeometry()), (std::vector<int32_t>{-3}));
}

TEST(GripTest, DefaultsAndMenuItems) {
  KyGripData* grip = new KyGripData;
  EXPECT_DOUBLE_EQ(grip->GetPoint().x, 0.0);
  EXPECT_TRUE(grip->m_sTooltip.IsEmpty());
  EXPECT_EQ(grip->m_nKind, 0);
  EXPECT_EQ(grip->m_color, 0xFC000000u);
  KyContextMenuItemArray items;
  items.Add(KyContextMenuItem(L"keep", nullptr));
  EXPECT_EQ(grip->GetMenu(items), E_NOTIMPL);
  EXPECT_EQ(items.GetSize(), 1);
  EXPECT_EQ(grip->OnCommand(1), E_NOTIMPL);
  EXPECT_EQ(grip->GetMode(), 0);
  delete grip;

  const KyGePoint3d alt(1, 2, 3);
  KyGripData full(KyGePoint3d(5, 0, 0), 42, 6, 3.14159265358979323846 / 2, 2, &alt, L"tip", 0xFFBF00);
  EXPECT_EQ(full.m_id, 42);
  EXPECT_EQ(full.m_nKind, 2 + KyGripData::kKindHasAltPoint);
  EXPECT_NEAR(full.m_vecX.y, 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(full.m_vecZ.z, 1.0);
  EXPECT_STREQ(full.m_sTooltip.c_str(), L"tip");

  KyContextMenuItem item(L"Caption", L"rfSetContour", 0, -1);
  EXPECT_STREQ(item.m_sCommand.c_str(), L"rfSetContour");
  EXPECT_EQ(item.m_nCmdId, 0u);
  EXPECT_EQ(item.m_bChecked, 0);
  item.m_subItems.Add(KyContextMenuItem(L"sub", 7));
  KyContextMenuItem copy(item);
  ASSERT_EQ(copy.m_subItems.GetSize(), 1);
  EXPECT_EQ(copy.m_subItems[0].m_nCmdId, 7u);
}

TEST_F(EntityTest, MirrorGripHandsItsOwnerDataToTheEntity) {
  KyGripMirror* grip = new KyGripMirror(KyGePoint3d(1, 1, 0), -2, &entity, 0.0, L"Mirror");
  EXPECT_EQ(grip->OnCommand(0), S_OK);
  EXPECT_EQ(entity.m_lastGripId, -2);
  EXPECT_EQ(db.m_nUpdates, 1);
  delete grip;
  EXPECT_EQ(entity.getRefCount(), 1);
}

TEST(GripTest, ArrowMenuOffersKindsAndSetsTheChoice) {
  TestArrows arrows;
  KyGripArrowMenu grip(KyGePoint3d(0, 0, 0), &arrows, 1);
  KyContextMenuItemArray items;
  ASSERT_EQ(grip.GetMenu(items), S_OK);
  ASSERT_EQ(items.GetSize(), 4);
  // Captions name what the code draws: 0 closed, 1 open, 2 dot, 5 tick.
  EXPECT_STREQ(items[0].m_sCaption.c_str(), L"Closed");
  EXPECT_STREQ(items[1].m_sCaption.c_str(), L"Open");
  EXPECT_STREQ(items[3].m_sCaption.c_str(), L"Tick");
  EXPECT_EQ(grip.OnCommand(items[2].m_nCmdId), S_OK);
  EXPECT_EQ(arrows.m_lastArrow, 2);
  EXPECT_EQ(arrows.m_lastSegment, 1);
  EXPECT_EQ(grip.OnCommand(KyGripArrowMenu::kCmdBase + 7), E_INVALIDARG);
}

TEST(GripTest, AddLeaderFollowsTheCursor) {
  KyGripBLAddLeader grip(KyGePoint3d(0, 0, 0), 3, KyGePoint3d(7, 7, 0));
  EXPECT_EQ(grip.m_id, 3);
  EXPECT_DOUBLE_EQ(grip.m_pntAlt.x, 7.0);
  KyPickResult drag;
  drag.m_point = KyGePoint3d(4, 5, 0);
  EXPECT_EQ(grip.OnPick(drag), S_OK);
  EXPECT_DOUBLE_EQ(grip.m_pnt.y, 5.0);
}

TEST_F(EntityTest, EraseGuard) {
  TestObjectsManager manager;
  IKyObjectsManager* saved = gpKyObjManager;
  gpKyObjManager = &manager;
  {
    KyrEraseGuard guard(&entity);
    guard.Clear();
  }
  EXPECT_TRUE(manager.m_erased.empty());
  { KyrEraseGuard guard(&entity); }
  ASSERT_EQ(manager.m_erased.size(), 1u);
  EXPECT_TRUE(manager.m_erased[0] == db.m_id);
  { KyrEraseGuard guard(nullptr); }
  EXPECT_EQ(manager.m_erased.size(), 1u);
  gpKyObjManager = saved;
}

}  // namespace
