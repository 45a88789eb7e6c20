// A window moved under another parent keeps its place on the screen and becomes the parent's child.
#include <gtest/gtest.h>

#include "kyui/kyui.h"
#include "kyui/kyui_reparent.h"

TEST(SetParent, AdoptsAWindowMadeWithoutAParent) {
  CWnd parent, page;
  ASSERT_TRUE(parent.Create(L"Static", L"parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
  ASSERT_TRUE(page.Create(L"Static", L"page", WS_POPUP, CRect(150, 120, 250, 220), nullptr, 0));
  page.ModifyStyle(WS_POPUP, WS_CHILD);  // as a dialog page made from a child template
  EXPECT_EQ(::SetParent(page.GetSafeHwnd(), parent.GetSafeHwnd()), nullptr) << "it had no parent";
  EXPECT_TRUE(parent.IsChild(&page));
  CRect r;
  page.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(150, 120, 250, 220)) << "the same place on the screen";
  EXPECT_EQ(::SetParent(parent.GetSafeHwnd(), page.GetSafeHwnd()), nullptr) << "a parent under its child is refused";
  EXPECT_EQ(::SetParent(page.GetSafeHwnd(), nullptr), parent.GetSafeHwnd());
  EXPECT_FALSE(parent.IsChild(&page));
  page.DestroyWindow();
  EXPECT_EQ(::SetParent(page.GetSafeHwnd(), parent.GetSafeHwnd()), nullptr) << "no window";
  parent.DestroyWindow();
}
