// Elevation mark values, chains of marks on an origin, notifications and the class refresh.
#include <clocale>
#include <cstdio>

#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "level_fixture.h"

class LevelValueTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    ASSERT_TRUE(UseCommaLocale()) << "no locale with a decimal comma could be had";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    ASSERT_STREQ(buffer, "1,5") << "the locale really writes a comma";
  }
  void TearDown() override {
    std::setlocale(LC_NUMERIC, "C");
    LevelTest::TearDown();
  }
};

TEST_F(LevelValueTest, NumbersAreFormattedWithPrecisionPlusAndDelimiter) {
  struct Case {
    double value;
    const wchar_t* delimiter;
    const wchar_t* shown;
    double read;  // the value the shown text gives back
  };
  const Case cases[] = {
      {1.2, L",", L"+1,200", 1.2}, {0.0004, L",", L"0,000", 0.0}, {-0.5, L",", L"-0,500", -0.5}, {1.2, L".", L"+1.200", 1.2}};
  for (const Case& c : cases) {
    VeskLevel* m = mark();
    m->setAssociative(false);
    m->PR()->SetString(kLvDelimiter, c.delimiter);
    ASSERT_EQ(m->setValue(c.value), S_OK);
    EXPECT_EQ(text(m->getValueText()), c.shown) << c.value;
    EXPECT_DOUBLE_EQ(m->getValue(), c.read);
  }
  VeskLevel* m = mark();
  m->setAssociative(false);
  m->setText(L"1,5");
  EXPECT_DOUBLE_EQ(m->getValue(), 1.5);
  EXPECT_TRUE(m->flags() & kLvNumeric);
}

TEST_F(LevelValueTest, AssociativeMarkMeasuresFromItsZeroPoint) {
  struct Case {
    double height, scale;
    const wchar_t* shown;
  };
  for (const Case& c : {Case{1500, 1, L"+1,500"}, Case{-1500, 1, L"-1,500"}, Case{0, 1, L"0,000"}, Case{1500, 2, L"+3,000"}}) {
    VeskLevel* m = mark(KyGePoint3d(0, c.height, 0));
    ASSERT_TRUE(m->isAssociative());
    ASSERT_EQ(m->setMeasureScale(c.scale), S_OK);
    m->setZeroPoint(KyGePoint3d(5, 0, 0));
    EXPECT_EQ(text(m->getValueText()), c.shown) << c.height << " at scale " << c.scale;
  }
  VeskLevel* m = mark();
  EXPECT_EQ(m->setMeasureScale(-2), S_OK);
  EXPECT_DOUBLE_EQ(m->getMeasureScale(), 2.0);
  EXPECT_EQ(m->setMeasureScale(0.00005), DISP_E_OVERFLOW);
}

TEST_F(LevelValueTest, NumberTestAcceptsAndRefuses) {
  for (const wchar_t* yes : {L"", L"-1.5e3", L"12,5", L"  7", L"+3"}) EXPECT_TRUE(VeskLevel::isRealNumber(yes, L',')) << yes;
  for (const wchar_t* no : {L"   ", L"1.5 ", L"e5", L"1e", L"1.2.3", L"12a"}) EXPECT_FALSE(VeskLevel::isRealNumber(no, L',')) << no;
}

TEST_F(LevelValueTest, ZeroPointOfANumericMark) {
  VeskLevel* m = mark(KyGePoint3d(0, 2000, 0));
  m->setAssociative(false);
  m->setValue(1.5);
  EXPECT_NEAR_POINT(m->getZeroPoint(), KyGePoint3d(0, 500, 0));
}

TEST_F(LevelValueTest, ChainsAreAlwaysBasedOnTheRoot) {
  VeskLevel* a = mark();
  a->setAssociative(false);
  a->setValue(0);
  VeskLevel* b = mark(KyGePoint3d(0, 1000, 0));
  VeskLevel* c = mark(KyGePoint3d(0, 2500, 0));
  ASSERT_EQ(b->setBaseLevel(a->ID()), S_OK);
  ASSERT_EQ(c->setBaseLevel(b->ID()), S_OK);
  EXPECT_EQ(c->getBaseLevel(), a->ID());
  const kyrWorkIDArray ids = links(a);
  EXPECT_TRUE(ids.Find(b->ID()));
  EXPECT_TRUE(ids.Find(c->ID()));
  EXPECT_EQ(links(b).GetSize(), 0);
  EXPECT_EQ(text(c->getValueText()), L"+2,500");
  EXPECT_EQ(c->setBaseLevel(c->ID()), E_FAIL);
  EXPECT_EQ(a->addDependent(c->ID()), S_FALSE);

  // Moving the origin moves every dependent's zero: the anchor forwards the change.
  a->onTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 500, 0)));
  gpKyObjManager->updateAll();
  EXPECT_EQ(text(b->getValueText()), L"+0,500");
  EXPECT_EQ(text(c->getValueText()), L"+2,000");

  // Erasing the origin detaches its marks; they keep their last value as a number.
  gpKyObjManager->eraseObject(a->ID());
  gpKyObjManager->updateAll();
  EXPECT_FALSE(b->isAssociative());
  EXPECT_TRUE(b->getBaseLevel().IsNull());
  EXPECT_EQ(text(b->getValueText()), L"+0,500");
  EXPECT_DOUBLE_EQ(b->getValue(), 0.5);
}

TEST_F(LevelValueTest, BasingAnOriginMovesItsMarksToTheNewRoot) {
  VeskLevel* a = mark();
  VeskLevel* b = mark(KyGePoint3d(0, 100, 0));
  VeskLevel* c = mark(KyGePoint3d(0, 200, 0));
  c->setBaseLevel(b->ID());
  const kyrWorkID bAnchor = b->anchorId();
  ASSERT_FALSE(bAnchor.IsNull());
  b->setBaseLevel(a->ID());
  EXPECT_EQ(c->getBaseLevel(), a->ID());
  EXPECT_TRUE(links(a).Find(c->ID()));
  MObjPtr<IKyObject> gone(gpKyObjManager->getObject(bAnchor), false);
  EXPECT_FALSE(gone) << "the new root's anchor lists them; the old one is erased";
}

TEST_F(LevelValueTest, TextThatIsNoNumberOnAnOriginIsReportedWithItsButton) {
  VeskLevel* a = mark();
  a->setAssociative(false);
  a->setValue(0);
  VeskLevel* b = mark(KyGePoint3d(0, 100, 0));
  b->setBaseLevel(a->ID());
  KyJournal::instance().clear();
  a->setLevelText(L"floor");
  const std::vector<std::wstring> lines = journal(L"notificator");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(L"Notify(3,0)"), std::wstring::npos);
  EXPECT_NE(lines[0].find(L"Inserted string is not a real number."), std::wstring::npos);
  EXPECT_NE(lines[0].find(L"["), std::wstring::npos) << "the line carries the button that opens the mark";
  EXPECT_EQ(text(a->getValueText()), L"floor");
}

TEST_F(LevelValueTest, SetValueAndTextAreRefusedWhileAssociative) {
  VeskLevel* m = mark();
  ASSERT_TRUE(m->isAssociative());
  EXPECT_EQ(m->setValue(2), E_ACCESSDENIED);
  EXPECT_EQ(m->setLevelText(L"2"), E_ACCESSDENIED);
  EXPECT_EQ(m->setLeaderPoint(KyGePoint3d(0, 5, 0)), DISP_E_OVERFLOW);
  EXPECT_EQ(m->setDirection(KyGeVector3d(0, 0, 0)), DISP_E_DIVBYZERO);
  KYRVariant v;
  EXPECT_EQ(m->getProperty(L"Name", 0, v), S_OK);
  KyPropertyInfo info;
  ASSERT_EQ(m->getPropertyInfo(L"Text", info, 0), S_OK);
  EXPECT_TRUE(info.m_nFlags & kyPropsReadOnly);
  m->setAssociative(false);
  KyPropertyInfo plus;
  ASSERT_EQ(m->getPropertyInfo(L"Show plus", plus, 0), S_OK);
  EXPECT_TRUE(plus.m_nFlags & kyPropsReadOnly);
}

TEST_F(LevelValueTest, LeaderSizeProperty) {
  VeskLevel* m = mark();
  m->setLeaderPoint(KyGePoint3d(10, 0, 0));
  KYRVariant v;
  ASSERT_EQ(m->getProperty(L"Size", 0, v), S_OK);
  EXPECT_DOUBLE_EQ(v.GetAsDouble(), 6.0) << "a leader on the base line answers the minimum height";
  ASSERT_EQ(m->setProperty(L"Size", 0, KYRVariant(0.0)), S_OK);
  EXPECT_NEAR_POINT(m->getLeaderPoint(), KyGePoint3d(10, 0.01, 0));
}

// A change of the class defaults refreshes each mark once; later events leave the drawing alone.
TEST_F(LevelValueTest, ChangedDefaultsRefreshEachMarkOnce) {
  VeskLevel* m = mark();
  gpKyObjManager->updateAll();
  const int64_t quiet = gpKyObjManager->getChangeStamp();
  m->onNotify(kVeskEventDefaults, nullptr);
  EXPECT_EQ(gpKyObjManager->getChangeStamp(), quiet) << "no change of defaults, no refresh";
  setParam(12230, KYRVariant(int32_t(2)));
  m->onNotify(kVeskEventDefaults, nullptr);
  EXPECT_GT(gpKyObjManager->getChangeStamp(), quiet);
  gpKyObjManager->updateAll();
  const int64_t after = gpKyObjManager->getChangeStamp();
  m->onNotify(kVeskEventDefaults, nullptr);
  m->onNotify(kVeskEventDefaults, nullptr);
  EXPECT_EQ(gpKyObjManager->getChangeStamp(), after);
  setParam(12235, KYRVariant(int32_t(1)));
  m->onNotify(kVeskEventDefaults, nullptr);
  EXPECT_EQ(gpKyObjManager->getChangeStamp(), after) << "a parameter of another class changes nothing";
  gpKyDefParamManager->resetValue(KyParamRef(12230), KYR_STD_CUSTOM);
}

TEST_F(LevelValueTest, ReferenceToTheBaseLevel) {
  VeskLevel* a = mark();
  a->setAssociative(false);
  a->setValue(1);
  VeskLevel* b = mark(KyGePoint3d(0, 500, 0));
  KyrArray<IKyReference*> refs;
  EXPECT_EQ(b->getReferences(refs), S_FALSE);
  b->setBaseLevel(a->ID());
  ASSERT_EQ(b->getReferences(refs), S_OK);
  ASSERT_EQ(refs.GetSize(), 1);
  EXPECT_EQ(refs[0]->getSource(), a->ID());
  EXPECT_EQ(refs[0]->getReferrer(), b->ID());
  EXPECT_EQ(refs[0]->getKind(), 1);
  EXPECT_EQ(text(refs[0]->getText()), L"Text = 1+0.5");
  refs[0]->Release();
}

// Detaching an origin from its own base (or making it not associative) keeps the chain it heads.
TEST_F(LevelValueTest, DetachingAnOriginKeepsItsChain) {
  VeskLevel* a = mark();
  VeskLevel* b = mark(KyGePoint3d(0, 100, 0));
  VeskLevel* c = mark(KyGePoint3d(0, 300, 0));
  b->setBaseLevel(a->ID());
  c->setBaseLevel(b->ID());
  ASSERT_EQ(c->getBaseLevel(), a->ID());
  a->setAssociative(false);
  EXPECT_FALSE(a->anchorId().IsNull());
  EXPECT_EQ(links(a).GetSize(), 2);
  EXPECT_TRUE(b->isAssociative());
}
