// The item selection view: a click takes the whole item, a second click on it tells the parent once;
// keys and characters in selection mode leave the text alone.
#include <gtest/gtest.h>

#include "editor/CReqeditView.h"

namespace {
class Parent : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == ReqItemTransmitMessage()) ++chosen;
    if (message == WM_KEYDOWN) ++keys;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int chosen = 0, keys = 0;
};

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyUiDriver::instance().clear();
    ASSERT_TRUE(parent.CreateEx(0, L"Frame", L"Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    ASSERT_TRUE(view.CreateEditor(&parent));
    view.InitEditor();
    ReqInternal in(view);
    view.SetSel(0, -1);
    view.ReplaceSel(L"1. first item\r2. second item\r3. third item");
    view.Renumber(0);
    view.SetSel(0, 0);
  }
  void TearDown() override {
    view.DestroyWindow();
    parent.DestroyWindow();
  }
  void click(long pos) {
    const CPoint p = view.PosFromChar(UINT(pos));
    const LPARAM at = MAKELPARAM(p.x + 1, p.y + 1);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    view.SendMessage(WM_LBUTTONUP, 0, at);
  }
  std::pair<long, long> sel() const {
    long s = 0, e = 0;
    view.GetSel(s, e);
    return {s, e};
  }

  Parent parent;
  CReqeditView view;
};
}  // namespace

TEST_F(ViewTest, AClickTakesTheItemAndASecondOneChoosesIt) {
  const std::wstring text = view.Text();
  const long second = long(text.find(L"2. "));
  const long third = long(text.find(L"3. "));
  click(second + 5);
  EXPECT_EQ(sel(), std::make_pair(second, third));
  EXPECT_EQ(parent.chosen, 0);
  click(second + 5);
  EXPECT_EQ(parent.chosen, 1);
  EXPECT_EQ(sel(), std::make_pair(second, third));
}

TEST_F(ViewTest, TypingInSelectionModeChangesNothing) {
  const std::wstring before = view.Text();
  view.SendMessage(WM_KEYDOWN, 'A', 0);
  view.SendMessage(WM_CHAR, 'a', 0);
  view.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(view.Text(), before);
  EXPECT_EQ(parent.keys, 2);
  view.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(parent.chosen, 1);
}

TEST_F(ViewTest, DisabledInputIgnoresClicksAndKeys) {
  view.SetViewMode(0, 1);
  click(20);
  view.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(sel(), std::make_pair(0L, 0L));
  EXPECT_EQ(parent.chosen, 0);
  // Editable again: typing goes in.
  view.SetViewMode(1, 0);
  view.SetSel(3, 3);
  view.SendMessage(WM_CHAR, 'x', 0);
  EXPECT_NE(view.Text().find(L"x"), std::wstring::npos);
}
