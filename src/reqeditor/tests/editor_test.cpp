// The editor's item structure: renumbering in its three modes, item selection and growth, adding
// and normalising items, the protection of headers and the markup parsers.
#include "tests/EditorFixture.h"

TEST(ItemHeader, ParsesNumbersAndMarks) {
  struct Case {
    const wchar_t* text;
    int length, number, ref;
  } cases[] = {
      {L"3. text", 3, 3, 0},
      {L"3.*<iref id=\"7\"/> text", 18, 3, 7},
      {L"3.*<iref id=\"7\"/>", 17, 3, 7},
      {L"12. x", 4, 12, 0},
      {L"3.", 0, 3, 0},
      {L"3.a", 0, 3, 0},
      {L"3.*<iref id=\"7\" text", 0, 3, 0},
      {L"a. text", 0, 0, 0},
      {L". text", 0, 0, 0},
  };
  for (const Case& c : cases) {
    int n = -1, k = -1;
    EXPECT_EQ(ParseItemHeader(c.text, &n, &k), c.length) << c.text;
    if (c.length) {
      EXPECT_EQ(n, c.number) << c.text;
      EXPECT_EQ(k, c.ref) << c.text;
    }
  }
  EXPECT_EQ(FormatItemRef(7), L"*<iref id=\"7\"/>");
}

TEST(ItemHeader, OlderLinksBecomePositionLinks) {
  EXPECT_EQ(ConvertOldLinks(L"a <ref obj=\"Specification\" id=\"4\">pos. 4</ref> b <ref obj=\"Specification\" "
                            L"id=\"5\">pos. 5</ref>"),
            L"a <spcref id=\"4\">pos. 4</spcref> b <spcref id=\"5\">pos. 5</spcref>");
  EXPECT_EQ(ConvertOldLinks(L"<ref obj=\"Specification\" id=\"4\">open"), L"<ref obj=\"Specification\" id=\"4\">open");
}

TEST_F(EditorTest, RenumberRewritesHeadersAndMarksReferencedItems) {
  load(L"Header\r1. one\r2. two\r5. five");
  EXPECT_EQ(text(), L"Header\r1. one\r2. two\r3. five");
  for (long p : {7L, 8L, 9L, 14L, 21L, 22L, 23L}) {
    EXPECT_TRUE(has(p, CFE_BOLD | CFE_PROTECTED)) << p;
    EXPECT_EQ(ed.ColorAt(p), kReqNumberColor) << p;
  }
  EXPECT_FALSE(has(0, CFE_BOLD));
  EXPECT_FALSE(has(10, CFE_PROTECTED)) << "item text stays free";

  // Mode 1 marks item 2; deleting item 1 then mode 2 turns the reference into 1 and drops the mark.
  kyrIntArray refs;
  refs.Add(2);
  refs.Add(0);
  ed.SetReferencedItems(refs);
  EXPECT_EQ(ed.Renumber(1), 3);
  EXPECT_EQ(text(), L"Header\r1. one\r2.*<iref id=\"2\"/> two\r3. five");
  const long star = 16;
  EXPECT_TRUE(has(star, CFE_EMBOSS | CFE_PROTECTED));
  EXPECT_FALSE(has(star, CFE_HIDDEN));
  EXPECT_TRUE(has(star + 1, CFE_HIDDEN | CFE_EMBOSS));
  ASSERT_EQ(ed.SelectItem(1), 1);
  ed.DeleteItems();
  EXPECT_EQ(text(), L"Header\r1.*<iref id=\"2\"/> two\r2. five");
  EXPECT_EQ(ed.Renumber(2), 2);
  EXPECT_EQ(text(), L"Header\r1. two\r2. five");
  ed.GetReferencedItems(refs);
  ASSERT_EQ(refs.GetSize(), 2);
  EXPECT_EQ(refs[0], 1);
  EXPECT_EQ(refs[1], 0) << "an element already 0 stays 0";

  // The referenced item itself deleted: its number becomes 0.
  refs.RemoveAll();
  refs.Add(2);
  ed.SetReferencedItems(refs);
  ed.Renumber(1);
  ASSERT_EQ(ed.SelectItem(2), 2);
  ed.DeleteItems();
  ed.Renumber(2);
  ed.GetReferencedItems(refs);
  EXPECT_EQ(refs[0], 0);
  EXPECT_EQ(text(), L"Header\r1. two\r") << "the last item goes, its paragraph mark before it stays";
}

TEST_F(EditorTest, SelectingItems) {
  load(L"Head line one\rHead line two\r1. one\rmore of one\r2. two");
  EXPECT_EQ(ed.SelectItem(3), 0);
  EXPECT_EQ(sel(), std::make_pair(0L, 0L)) << "a missing item changes nothing";
  EXPECT_EQ(ed.SelectItem(1), 1);
  EXPECT_EQ(sel(), std::make_pair(28L, 47L));
  EXPECT_EQ(ed.SelectItem(2), 2);
  EXPECT_EQ(sel(), std::make_pair(47L, 53L));
  caret(40);
  EXPECT_EQ(ed.CurrentItemNumber(), 1);
  caret(3);
  EXPECT_EQ(ed.CurrentItemNumber(), 0);
  EXPECT_EQ(ed.FindNextItemStart(3), 28);
  EXPECT_EQ(ed.FindNextItemStart(30), 47);
  EXPECT_EQ(ed.FindNextItemStart(48), -1);
  EXPECT_EQ(ed.FindItemStart(45), 28);
  EXPECT_EQ(ed.FindItemStart(3), 0);

  // A mouse selection from inside item 1 into item 2 grows to both whole items.
  ed.m_internal = 0;
  ed.SetSel(38, 50);
  EXPECT_EQ(sel(), std::make_pair(28L, 53L));
}

TEST_F(EditorTest, AddingAndNormalisingItems) {
  ed.ClearText(true);
  EXPECT_EQ(text(), L"1. ") << "an empty text gets the header of item 1 alone";
  type(L"first");
  ed.AddItem();
  EXPECT_EQ(text(), L"1. first\r2. ");
  caret(3);
  ed.AddItem();
  EXPECT_EQ(text(), L"1. first\r2. \r3. ");
  EXPECT_EQ(sel(), std::make_pair(12L, 12L));

  load(L"");
  {
    ReqInternal in(ed);
    ed.SetSel(0, -1);
    ed.ReplaceSel(L"12.\tA\r3.B\rA. c");
  }
  ed.NormalizeItemNumbers();
  EXPECT_EQ(text(), L"12. A\r3. B\rA. c");
  for (long p : {0L, 1L, 2L, 3L, 6L, 7L, 8L}) EXPECT_TRUE(has(p, CFE_BOLD | CFE_PROTECTED)) << p;
  EXPECT_FALSE(has(11, CFE_BOLD));
}

TEST_F(EditorTest, HeadersAreProtectedFromTheUser) {
  load(L"1. one\r2. two");
  ed.m_internal = 0;
  caret(1);
  type(L"x");
  EXPECT_EQ(text(), L"1. one\r2. two");
  caret(3);
  type(L"z");
  EXPECT_EQ(text(), L"1. zone\r2. two");
  EXPECT_EQ(ed.ColorAt(3), kReqTextColor) << "typed text is in the text colour";
  caret(3);
  EXPECT_EQ(ed.CanEdit(true), 0);
  EXPECT_EQ(ed.CanEdit(false), 1);
  caret(0);
  EXPECT_EQ(ed.CanEdit(false), 0);
}

TEST_F(EditorTest, RedrawLockNests) {
  ed.LockRedraw();
  ed.LockRedraw();
  const int before = kyUiRichEditRepaints(ed.m_hWnd);
  ed.UnlockRedraw();
  EXPECT_EQ(ed.m_redrawLock, 1);
  ed.UnlockRedraw();
  EXPECT_EQ(ed.m_redrawLock, 0);
  ed.UnlockRedraw();
  EXPECT_EQ(ed.m_redrawLock, 0);
  EXPECT_GE(kyUiRichEditRepaints(ed.m_hWnd), before);
}

TEST_F(EditorTest, ItemsMoveUpAndDown) {
  load(L"1. first\r2. second\r3. third");
  caret(3);
  ed.MoveItemUp();  // the first item stays
  EXPECT_EQ(text(), L"1. first\r2. second\r3. third");
  caret(long(text().find(L"third")));
  ed.MoveItemDown();  // the last item stays
  EXPECT_EQ(text(), L"1. first\r2. second\r3. third");
  caret(3);
  ed.MoveItemDown();
  EXPECT_EQ(text(), L"1. second\r2. first\r3. third");
  caret(long(text().find(L"third")));
  ed.MoveItemUp();
  EXPECT_EQ(text(), L"1. second\r2. third\r3. first");
  caret(long(text().find(L"third")));
  ed.MoveItemUp();
  EXPECT_EQ(text(), L"1. third\r2. second\r3. first");
}

// All items cut from one editor go into another after its current item and are numbered on.
TEST_F(EditorTest, WholeItemsTravelByTheClipboard) {
  load(L"1. alpha\r2. beta");
  ed.SetSel(0, -1);
  ed.CutItems();
  EXPECT_TRUE(CReqedit::ItemsOnClipboard());
  const std::wstring left = text();
  EXPECT_EQ(left.find(L"alpha"), std::wstring::npos);

  CReqedit second;
  ASSERT_TRUE(second.CreateEditor(&owner));
  second.InitEditor();
  {
    ReqInternal in(second);
    second.SetSel(0, -1);
    second.ReplaceSel(L"1. first\r2. second");
    second.Renumber(0);
    second.SetSel(2, 2);
  }
  second.PasteItems();
  EXPECT_EQ(second.Text(), L"1. first\r2. alpha\r3. beta\r4. second");
  second.DestroyWindow();

  // A part of an item goes as text and clears the mark.
  load(L"1. alpha");
  ed.SetSel(3, 5);
  ed.CopyItems();
  EXPECT_FALSE(CReqedit::ItemsOnClipboard());
}

TEST_F(EditorTest, EditMenuFollowsTheFlags) {
  struct Case {
    DWORD flags;
    bool full;
    std::vector<UINT> ids;  // 0 a separator, 1 the spacing popup
  };
  const Case cases[] = {
      {0, false, {32812, 32813, 32827, 1}},
      {0x08 | 0x10, false, {32812, 32813, 32827, 1, 0, 32807, 32809}},
      {0x08 | 0x20 | 0x40, true, {40139, 0, 40121, 40120, 40122, 0, 32812, 32813, 32827, 1, 0, 32806, 32811, 32807}},
  };
  for (const Case& c : cases) {
    ed.m_flags = c.flags;
    CMenu menu;
    menu.CreatePopupMenu();
    ed.BuildEditMenu(menu, c.full);
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) ids.push_back(menu.GetSubMenu(i) ? 1 : menu.GetMenuItemID(i));
    EXPECT_EQ(ids, c.ids) << c.flags;
    menu.DestroyMenu();
  }
}

// The filter in front of the control: the context menu gets the short Edit menu, the control's Delete
// removes whole items as items, its formatting does nothing in protected text and the undo query
// answers the editor's own undo.
TEST_F(EditorTest, FilterInFrontOfTheControl) {
  ed.m_flags = 0;
  CMenu menu;
  menu.CreatePopupMenu();
  ed.SendMessage(kyFtContextMenuMsg, reinterpret_cast<WPARAM>(menu.m_hMenu), 0);
  ASSERT_GT(menu.GetMenuItemCount(), 1);
  EXPECT_EQ(menu.GetMenuItemID(0), kReqCmdAddItem);
  EXPECT_EQ(menu.GetMenuItemID(menu.GetMenuItemCount() - 1), 0u);
  menu.DestroyMenu();

  load(L"1. alpha\r2. beta\r3. gamma");
  const long beta = long(text().find(L"2. beta"));
  ed.SetSel(beta, long(text().find(L"3. ")));
  ed.SendMessage(WM_COMMAND, kyFtCmdDelete, 0);
  EXPECT_EQ(text(), L"1. alpha\r2. gamma");

  ed.SetSel(0, 2);  // the protected header
  ed.SendMessage(WM_COMMAND, kyFtCmdItalic, 0);
  EXPECT_FALSE(has(0, CFE_ITALIC));

  ed.m_undoAvailable = 0;
  EXPECT_EQ(ed.SendMessage(EM_CANUNDO, 0, 0), 0);
  ed.m_undoAvailable = 1;
  EXPECT_EQ(ed.SendMessage(EM_CANUNDO, 0, 0), 1);
}
