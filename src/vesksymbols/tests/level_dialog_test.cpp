// The elevation mark's dialog driven headless: the associative state, detaching the marks measured
// from the mark, the scale, and Cancel putting the mark back.
#include "kyui/kyui.h"
#include "level/dlgLevel.h"
#include "level_fixture.h"

class LevelDialogTest : public LevelTest {
 protected:
  void TearDown() override {
    KyUiDriver::instance().setModalHook(nullptr);
    LevelTest::TearDown();
  }
  static void script(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK) << l;
  }
};

TEST_F(LevelDialogTest, AssociativeMarkEditsItsValueOnlyWhenReleased) {
  VeskLevel* a = mark();
  a->setAssociative(false);
  a->setValue(0);
  VeskLevel* b = mark(KyGePoint3d(0, 1500, 0));
  b->setBaseLevel(a->ID());
  bool enabledAtStart = true;
  CString shown;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    enabledAtStart = w.GetDlgItem(dlgLevel::kValue)->IsWindowEnabled();
    w.GetDlgItemText(dlgLevel::kValue, shown);
  });
  script({"@click 32801", "@set 7056 7,5", "@press OK"});
  EXPECT_EQ(b->onEdit(KyGePoint3d::kOrigin, 0), S_OK);
  EXPECT_FALSE(enabledAtStart);
  EXPECT_EQ(shown, CString(L"+1,500"));
  EXPECT_FALSE(b->isAssociative());
  EXPECT_DOUBLE_EQ(b->getValue(), 7.5);

  // OK keeps the typed value in the field's history, newest first.
  std::vector<std::wstring> history;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    CxFtEdit probe;
    probe.SetHistory(L"VeskSymols", L"LevelValue");
    history = probe.GetHistory();
    (void)w;
  });
  script({"@press OK"});
  EXPECT_EQ(b->onEdit(KyGePoint3d::kOrigin, 0), S_OK);
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(history.front(), L"7,5");
}

TEST_F(LevelDialogTest, DetachOwnedMarkersOnce) {
  VeskLevel* a = mark();
  VeskLevel* b = mark(KyGePoint3d(0, 100, 0));
  b->setBaseLevel(a->ID());
  bool enabledAfter = true;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    w.SendMessage(WM_COMMAND, dlgLevel::kCmdDetach, 0);
    dlgLevel& dialog = static_cast<dlgLevel&>(w);
    enabledAfter = dialog.markBar().FindButton(dlgLevel::kCmdDetach)->window->IsWindowEnabled();
  });
  script({"@press OK"});
  a->onEdit(KyGePoint3d::kOrigin, 0);
  EXPECT_FALSE(enabledAfter);
  EXPECT_FALSE(b->isAssociative());

  // A mark on which nothing depends opens with the button disabled.
  bool enabledAtStart = true;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    enabledAtStart = static_cast<dlgLevel&>(w).markBar().FindButton(dlgLevel::kCmdDetach)->window->IsWindowEnabled();
  });
  script({"@press OK"});
  b->onEdit(KyGePoint3d::kOrigin, 0);
  EXPECT_FALSE(enabledAtStart);
}

TEST_F(LevelDialogTest, ScaleOfAnAssociativeMarkRefreshesItsValue) {
  VeskLevel* m = mark(KyGePoint3d(0, 1000, 0));
  CString shown;
  KyUiDriver::instance().setModalHook([&](CWnd&) {});
  script({"@set 7009 2", "@press OK"});
  ASSERT_EQ(m->onEdit(KyGePoint3d::kOrigin, 0), S_OK);
  EXPECT_DOUBLE_EQ(m->getMeasureScale(), 2.0);
  EXPECT_EQ(text(m->getValueText()), L"+2,000");
}

TEST_F(LevelDialogTest, CancelPutsTheMarkBack) {
  VeskLevel* m = mark();
  m->setAssociative(false);
  m->setValue(1);
  m->setComment(L"before");
  script({"@set 7003 after", "@set 7056 9", "@press Cancel"});
  EXPECT_EQ(m->onEdit(KyGePoint3d::kOrigin, 0), S_FALSE);
  EXPECT_EQ(text(m->getComment()), L"before");
  EXPECT_DOUBLE_EQ(m->getValue(), 1.0);
}
