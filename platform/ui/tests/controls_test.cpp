// Controls: items, selection, check boxes and the notifications that programs and users raise.
#include <algorithm>
#include <map>

#include "ui_test_support.h"

namespace uitest {
namespace {
enum : int { IDC_COMBO = 10, IDC_LIST = 11, IDC_VIEW = 12, IDC_TREE = 13, IDC_TABS = 14, IDC_SPIN = 15, IDC_BUDDY = 16 };

// A window that records every control notification it gets, with the answer it was told to give.
class Recorder : public CWnd {
 public:
  std::vector<std::string> log;
  UINT refuse = 0;  // a notification code answered TRUE
  int lazyChildren = 0;
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    log.push_back("cmd " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
    return TRUE;
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    auto* h = reinterpret_cast<NMHDR*>(lParam);
    std::string entry = "ntf " + std::to_string(h->idFrom) + " " + std::to_string(int(h->code));
    if (h->code == LVN_ITEMCHANGED || h->code == LVN_ITEMCHANGING) {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
      entry += " row " + std::to_string(nm->iItem) + " " + std::to_string(nm->uOldState) + "->" + std::to_string(nm->uNewState);
    }
    if (h->code == TVN_SELCHANGEDW) {
      auto* nm = reinterpret_cast<NMTREEVIEWW*>(lParam);
      entry += " data " + std::to_string(nm->itemNew.lParam) + " action " + std::to_string(nm->action);
    }
    if (h->code == TVN_ITEMEXPANDINGW && lazyChildren > 0) {
      // Lazy rows: children are made when the parent opens.
      auto* nm = reinterpret_cast<NMTREEVIEWW*>(lParam);
      auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(h->hwndFrom));
      for (int i = 0; i < lazyChildren; ++i) tree->InsertItem((L"child " + std::to_wstring(i)).c_str(), nm->itemNew.hItem);
    }
    if (h->code == UDN_DELTAPOS) reinterpret_cast<NMUPDOWN*>(lParam)->iDelta *= 2;
    log.push_back(entry);
    *result = h->code == refuse ? TRUE : FALSE;
    return TRUE;
  }
};

class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, L"Frame", L"Controls", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
  }
  Recorder parent;
};

TEST_F(ControlsTest, ComboBoxKeepsItemsSortedFindsThemAndNotifiesOnlyForTheUser) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 100, 200), &parent, IDC_COMBO));
  for (const wchar_t* s : {L"Pine", L"oak", L"Birch"}) combo.AddString(s);
  CString t;
  combo.GetLBText(0, t);
  EXPECT_EQ(t, L"Birch");
  combo.GetLBText(1, t);
  EXPECT_EQ(t, L"oak");
  EXPECT_EQ(combo.InsertString(-1, L"Ash"), 3) << "insert with -1 appends, unsorted";
  EXPECT_EQ(combo.InsertString(9, L"x"), CB_ERR);
  EXPECT_EQ(combo.FindString(-1, L"p"), 2);
  EXPECT_EQ(combo.FindString(2, L"b"), 0) << "the search wraps";
  EXPECT_EQ(combo.FindStringExact(-1, L"OAK"), 1);
  EXPECT_EQ(combo.FindStringExact(-1, L"oa"), CB_ERR);
  combo.SetItemData(2, 77);
  EXPECT_EQ(combo.GetItemData(2), 77u);
  EXPECT_EQ(combo.GetItemData(8), DWORD_PTR(CB_ERR));
  EXPECT_EQ(combo.SetCurSel(2), 2);
  combo.GetWindowText(t);
  EXPECT_EQ(t, L"Pine");
  EXPECT_TRUE(parent.log.empty()) << "SetCurSel raises nothing";
  EXPECT_EQ(combo.SetCurSel(17), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), -1);
  combo.DeleteString(0);
  EXPECT_EQ(combo.GetCount(), 3);
  ASSERT_EQ(driver().perform(&parent, "@select 10 \"pine\""), S_OK) << driver().error();
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(parent.log, (std::vector<std::string>{"cmd 10 3", "cmd 10 7", "cmd 10 1", "cmd 10 9", "cmd 10 8"}))
      << "focus, drop-down, selection change, end ok, close-up";
  EXPECT_EQ(driver().perform(&parent, "@set 10 abc"), E_INVALIDARG) << "a list takes no typed text";
  EXPECT_EQ(driver().perform(&parent, "@select 10 5"), E_INVALIDARG);
  EXPECT_NE(driver().error().find("has no item 5"), std::string::npos);
}

TEST_F(ControlsTest, ListBoxSingleAndMultipleSelection) {
  CListBox single, multi;
  ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &parent, IDC_LIST));
  ASSERT_TRUE(multi.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, CRect(0, 100, 100, 200), &parent, IDC_LIST + 100));
  for (const wchar_t* s : {L"a", L"b", L"c"}) {
    single.AddString(s);
    multi.AddString(s);
  }
  EXPECT_EQ(single.SetCurSel(1), 1);
  EXPECT_EQ(multi.SetCurSel(1), LB_ERR);
  multi.SetSel(0);
  multi.SetSel(2);
  int items[3] = {};
  EXPECT_EQ(multi.GetSelItems(3, items), 2);
  EXPECT_EQ(items[1], 2);
  multi.SetSel(-1, FALSE);
  EXPECT_EQ(multi.GetSelCount(), 0);
  ASSERT_EQ(driver().perform(&parent, "@dblclick 11 c"), S_OK);
  EXPECT_EQ(single.GetCurSel(), 2);
  EXPECT_EQ(parent.log.back(), "cmd 11 2") << "LBN_DBLCLK";
  parent.log.clear();
  ASSERT_EQ(driver().perform(&parent, "@select 111 1"), S_OK);
  EXPECT_EQ(multi.GetSel(1), 1);
  for (const std::string& e : parent.log) EXPECT_EQ(e.rfind("cmd 111 ", 0), std::string::npos) << "no LBS_NOTIFY: " << e;
}

TEST_F(ControlsTest, ListViewRaisesItemChangedRefusalsAndChecks) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 200), &parent, IDC_VIEW));
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
  list.InsertColumn(1, L"Size", LVCFMT_RIGHT, 60);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
  for (int i = 0; i < 3; ++i) {
    const int row = list.InsertItem(i, (L"r" + std::to_wstring(i)).c_str());
    list.SetItemText(row, 1, std::to_wstring(i * 10).c_str());
    list.SetItemData(row, DWORD_PTR(100 + i));
  }
  EXPECT_FALSE(list.SetItemText(0, 5, L"x")) << "no such column";
  EXPECT_EQ(list.GetItemText(2, 1), L"20");
  parent.log.clear();
  ASSERT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
  const std::string sel = std::to_string(LVIS_SELECTED);
  const std::string unchecked = std::to_string(INDEXTOSTATEIMAGEMASK(1));
  const std::string both = std::to_string(INDEXTOSTATEIMAGEMASK(1) | LVIS_SELECTED);
  EXPECT_EQ(parent.log, (std::vector<std::string>{"ntf 12 -100 row 1 " + unchecked + "->" + both,
                                                  "ntf 12 -101 row 1 " + unchecked + "->" + both}));
  ASSERT_TRUE(list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(list.GetSelectedCount(), 1u) << "single selection clears the other row";
  POSITION pos = list.GetFirstSelectedItemPosition();
  EXPECT_EQ(list.GetNextSelectedItem(pos), 2);
  EXPECT_EQ(pos, nullptr);
  parent.refuse = LVN_ITEMCHANGING;
  EXPECT_FALSE(list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), 0u);
  parent.refuse = 0;
  ASSERT_EQ(driver().perform(&parent, "@check 12 1 \"r0\""), S_OK) << driver().error();
  EXPECT_TRUE(list.GetCheck(0));
  parent.log.clear();
  ASSERT_EQ(driver().perform(&parent, "@dblclick 12 0"), S_OK);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(parent.log.back(), "ntf 12 " + std::to_string(int(LVN_ITEMACTIVATE)));
  EXPECT_EQ(parent.log[parent.log.size() - 2], "ntf 12 -3") << "NM_DBLCLK";
  LVFINDINFO find{LVFI_PARAM, nullptr, 102};
  EXPECT_EQ(list.FindItem(&find), 2);
  list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return int(b - a); }, 0);
  EXPECT_EQ(list.GetItemText(0, 0), L"r2");
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ControlsTest, TreeSelectsByPathExpandsLazilyAndReportsDeletes) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 200, 200), &parent, IDC_TREE));
  HTREEITEM floors = tree.InsertItem(L"Floors");
  HTREEITEM walls = tree.InsertItem(L"Walls");
  HTREEITEM second = tree.InsertItem(L"Second", floors);
  HTREEITEM first = tree.InsertItem(L"First", floors, TVI_FIRST);
  tree.SetItemData(second, 2);
  EXPECT_EQ(tree.GetChildItem(floors), first);
  EXPECT_EQ(tree.GetNextSiblingItem(first), second);
  EXPECT_EQ(tree.GetParentItem(second), floors);
  EXPECT_EQ(tree.GetParentItem(floors), nullptr);
  EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_ROOT), floors);
  EXPECT_EQ(tree.GetCount(), 4u);
  EXPECT_FALSE(tree.Expand(reinterpret_cast<HTREEITEM>(&parent), TVE_EXPAND)) << "a foreign handle is refused";
  parent.log.clear();
  ASSERT_EQ(driver().perform(&parent, "@row 13 Floors/Second"), S_OK) << driver().error();
  EXPECT_EQ(tree.GetSelectedItem(), second);
  EXPECT_EQ(parent.log, (std::vector<std::string>{"ntf 13 -454", "ntf 13 -455", "ntf 13 -450",
                                                  "ntf 13 -451 data 2 action 1", "ntf 13 -2"}))
      << "the collapsed parent opened as a user opens it, then selection, then the click";
  parent.refuse = TVN_SELCHANGINGW;
  EXPECT_FALSE(tree.SelectItem(first));
  EXPECT_EQ(tree.GetSelectedItem(), second);
  parent.refuse = 0;
  parent.lazyChildren = 2;
  ASSERT_EQ(driver().perform(&parent, "@row 13 0/1/1"), S_OK) << driver().error();
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), L"child 1");
  ASSERT_EQ(driver().perform(&parent, "@check 13 1 \"Walls\""), S_OK);
  EXPECT_TRUE(tree.GetCheck(walls));
  EXPECT_EQ(driver().perform(&parent, "@row 13 Floors/Third"), E_INVALIDARG);
  EXPECT_NE(driver().error().find("has no item \"Third\""), std::string::npos);
  parent.log.clear();
  EXPECT_TRUE(tree.DeleteItem(floors));
  EXPECT_EQ(std::count(parent.log.begin(), parent.log.end(), "ntf 13 -458"), 5);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  EXPECT_FALSE(tree.KyUiIsItem(second));
  EXPECT_EQ(tree.GetItemText(second), L"") << "a deleted handle reads as nothing";
}

TEST_F(ControlsTest, TabsSpinsAndProgress) {
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, IDC_TABS));
  tabs.InsertItem(0, L"One");
  tabs.InsertItem(1, L"Two");
  EXPECT_EQ(tabs.GetCurSel(), 0) << "the first tab is selected";
  parent.refuse = TCN_SELCHANGING;
  ASSERT_EQ(driver().perform(&parent, "@select 14 Two"), S_OK);
  EXPECT_EQ(tabs.GetCurSel(), 0);
  parent.refuse = 0;
  ASSERT_EQ(driver().perform(&parent, "@select 14 1"), S_OK);
  EXPECT_EQ(tabs.GetCurSel(), 1);
  EXPECT_EQ(parent.log.back(), "ntf 14 -551");

  CEdit buddy;
  CSpinButtonCtrl spin;
  ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 50, 120), &parent, IDC_BUDDY));
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(50, 100, 60, 120), &parent, IDC_SPIN));
  spin.SetBuddy(&buddy);
  spin.SetRange32(0, 10);
  spin.SetPos(4);
  CString t;
  buddy.GetWindowText(t);
  EXPECT_EQ(t, L"4");
  ASSERT_EQ(driver().perform(&parent, "@spin 15 2"), S_OK);
  EXPECT_EQ(spin.GetPos(), 8) << "the owner doubled the step";
  ASSERT_EQ(driver().perform(&parent, "@spin 15 5"), S_OK);
  EXPECT_EQ(spin.GetPos(), 10) << "clamped to the range";
  buddy.SetWindowText(L"3");
  EXPECT_EQ(spin.GetPos(), 3) << "the buddy's text is the position";

  CProgressCtrl bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 130, 100, 140), &parent, 17));
  bar.SetRange32(0, 30);
  bar.SetStep(10);
  bar.StepIt();
  bar.StepIt();
  bar.StepIt();
  EXPECT_EQ(bar.GetPos(), 30);
  bar.StepIt();
  EXPECT_EQ(bar.GetPos(), 10) << "past the end it starts again";
  EXPECT_EQ(bar.SetPos(-5), 10);
  EXPECT_EQ(bar.GetPos(), 0);
}

TEST_F(ControlsTest, EditLimitsReadOnlyDigitsAndClipboard) {
  CEdit edit, number;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 20));
  ASSERT_TRUE(number.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(0, 30, 100, 50), &parent, 21));
  edit.SetLimitText(4);
  parent.log.clear();
  ASSERT_EQ(driver().perform(&parent, "@set 20 \"abcdef\""), S_OK);
  CString t;
  edit.GetWindowText(t);
  EXPECT_EQ(t, L"abcd") << "typing stops at the limit";
  EXPECT_EQ(parent.log.back(), "cmd 20 " + std::to_string(EN_MAXTEXT));
  edit.SetWindowText(L"longer than four");
  edit.GetWindowText(t);
  EXPECT_EQ(t, L"longer than four") << "the program is not limited";
  EXPECT_EQ(driver().perform(&parent, "@set 21 12a"), E_INVALIDARG);
  ASSERT_EQ(driver().perform(&parent, "@set 21 120"), S_OK);
  edit.SetReadOnly();
  EXPECT_EQ(driver().perform(&parent, "@set 20 x"), E_INVALIDARG);
  EXPECT_NE(driver().error().find("read-only"), std::string::npos);

  edit.SetReadOnly(FALSE);
  edit.SetWindowText(L"copy me");
  edit.SetSel(0, 4);
  edit.SendMessage(WM_COPY);
  std::wstring clip;
  ASSERT_TRUE(kyUiClipboardGetText(&clip));
  EXPECT_EQ(clip, L"copy");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(kyUiClipboardNodes));
  edit.SetSel(-1, 0);
  edit.SetSel(7, 7);
  edit.SendMessage(WM_PASTE);
  edit.GetWindowText(t);
  EXPECT_EQ(t, L"copy mecopy");
  kyUiClipboardSetNodes({1, 2, 3});
  EXPECT_FALSE(kyUiClipboardGetText(nullptr)) << "a new copy replaces the clipboard";
  std::vector<BYTE> nodes;
  ASSERT_TRUE(kyUiClipboardGetNodes(&nodes));
  EXPECT_EQ(nodes.size(), 3u);
}

TEST_F(ControlsTest, PopupMenuAnsweredByScriptAndToolTipsAskTheOwner) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 501, L"Copy");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, 502, L"Paste");
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, 503, L"Deep");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"More");
  menu.CheckMenuItem(501, MF_CHECKED);
  EXPECT_EQ(menu.GetMenuState(501, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(menu.GetMenuItemCount(), 4);
  EXPECT_EQ(menu.GetSubMenu(3)->GetMenuItemID(0), 503u);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &parent), 0) << "nothing scripted: dismissed";
  script({"@menu 503"});
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &parent), 503);
  script({"@menu 501"});
  parent.log.clear();
  EXPECT_TRUE(menu.TrackPopupMenu(0, 0, 0, &parent));
  kyUiPumpMessages();
  EXPECT_EQ(parent.log.back(), "cmd 501 0") << "without TPM_RETURNCMD the command is posted";
  script({"@menu 502"});
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &parent), 0);
  EXPECT_NE(driver().error().find("line 1: @menu: command 502 is disabled"), std::string::npos);

  class Owner : public CWnd {
   public:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
      auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      if (info->hdr.code != TTN_NEEDTEXTW || (info->uFlags & TTF_IDISHWND)) return FALSE;
      wcscpy(info->szText, (L"Tip " + std::to_wstring(info->hdr.idFrom)).c_str());
      *result = TRUE;
      return TRUE;
    }
  } owner;
  ASSERT_TRUE(owner.CreateEx(0, L"Frame", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&owner));
  tips.AddTool(&owner, LPSTR_TEXTCALLBACK, nullptr, 10001);
  tips.AddTool(&owner, L"Fixed", nullptr, 10002);
  CString text;
  tips.GetText(text, &owner, 10001);
  EXPECT_EQ(text, L"Tip 10001");
  tips.GetText(text, &owner, 10002);
  EXPECT_EQ(text, L"Fixed");
  EXPECT_EQ(kyUiRequestToolTip(&owner, 10003), L"Tip 10003");
  EXPECT_EQ(kyUiRequestToolTip(&owner, 10003, TTF_IDISHWND), L"");
}

// A later library's control: its own class, its own notification record, its own script actions.
struct NMGRID {
  NMHDR hdr;
  int row;
};
class Grid : public CWnd {
 public:
  int chosen = -1;
};

TEST_F(ControlsTest, LaterControlClassesPlugInWithTheirNotificationsAndScriptActions) {
  kyUiRegisterWindowClass(L"KyTestGrid", [] { return new Grid; });
  driver().setControlActions(L"KyTestGrid", [](CWnd& c, const std::string& action, const std::string& arg,
                                               std::string* error) -> HRESULT {
    if (action != "row") {
      *error = "takes rows only";
      return E_INVALIDARG;
    }
    NMGRID nm{};
    nm.row = std::stoi(arg);
    if (kyUiNotifyOwner(&c, &nm.hdr, 1120)) {
      *error = "the owner kept the old row";
      return E_INVALIDARG;
    }
    static_cast<Grid&>(c).chosen = nm.row;
    return S_OK;
  });
  CWnd maker;
  ASSERT_TRUE(maker.Create(L"KyTestGrid", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 30));
  HWND raw = maker.Detach();
  auto* grid = dynamic_cast<Grid*>(CWnd::FromHandle(raw));
  ASSERT_NE(grid, nullptr) << "the class's wrapper answers for the window";
  ASSERT_EQ(driver().perform(&parent, "@row 30 4"), S_OK) << driver().error();
  EXPECT_EQ(grid->chosen, 4);
  EXPECT_EQ(parent.log.back(), "ntf 30 1120");
  parent.refuse = 1120;
  EXPECT_EQ(driver().perform(&parent, "@row 30 5", 12), E_INVALIDARG);
  EXPECT_EQ(driver().error(), "line 12: @row 30 5: the owner kept the old row");
  EXPECT_EQ(driver().perform(&parent, "@set 30 x"), E_INVALIDARG);
  driver().setControlActions(L"KyTestGrid", nullptr);
  ::DestroyWindow(raw);

  // z-order by handle, as a tool tip raises itself
  CStatic a, b;
  a.Create(L"a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &parent, 31);
  b.Create(L"b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &parent, 32);
  EXPECT_TRUE(::SetWindowPos(b.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_EQ(parent.GetWindow(GW_CHILD), &b);
  EXPECT_FALSE(::SetWindowPos(nullptr, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE));
}

TEST_F(ControlsTest, SvgShowsControlsAtTheirPositions) {
  SampleDlg dlg;
  std::string svg;
  driver().setModalHook([&](CWnd& w) {
    w.SetDlgItemText(IDC_NAME, L"a<b>&c");
    svg = kyUiDialogToSvg(w);
  });
  dlg.DoModal();
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_NE(svg.find(">Sample</text>"), std::string::npos);
  EXPECT_NE(svg.find("a&lt;b&gt;&amp;c"), std::string::npos) << "texts are escaped";
  EXPECT_NE(svg.find("data-id=\"1001\""), std::string::npos);
  EXPECT_NE(svg.find("x=\"150\" y=\"8\" width=\"90\" height=\"20\""), std::string::npos) << "the edit's frame";
  EXPECT_NE(svg.find("bitmap 2008"), std::string::npos);
  EXPECT_EQ(svg.find("hidden"), std::string::npos) << "hidden controls are not drawn";
  EXPECT_EQ(kyUiDialogToSvg(CWnd()), "");
}

TEST_F(ControlsTest, SvgFitsCaptionsInTheirBoxesAndFramesPictures) {
  SampleDlg dlg;
  std::string svg;
  driver().setModalHook([&](CWnd& w) {
    w.SetDlgItemText(IDC_MORE, L"Options and more settings");
    svg = kyUiDialogToSvg(w);
  });
  dlg.DoModal();
  auto group = [&svg](int id) {
    const size_t at = svg.find("data-id=\"" + std::to_string(id) + "\"");
    return at == std::string::npos ? std::string() : svg.substr(at, svg.find("</g>", at) - at);
  };
  // The button is 60 pixels wide: the long caption is drawn small and squeezed into it, the short one as it is.
  EXPECT_NE(group(IDC_MORE).find("textLength=\"56\" lengthAdjust=\"spacingAndGlyphs\""), std::string::npos) << group(IDC_MORE);
  EXPECT_EQ(group(IDOK).find("textLength"), std::string::npos) << group(IDOK);
  const std::string picture = group(IDC_PICTURE);
  EXPECT_NE(picture.find("data-image=\"2008\""), std::string::npos) << picture;
  EXPECT_NE(picture.find("<rect"), std::string::npos) << "a framed box";
  EXPECT_NE(picture.find(">bitmap 2008</text>"), std::string::npos) << picture;
}

TEST_F(ControlsTest, RegisteredDialogsNameTheKindOfEachControl) {
  const std::vector<KyUiRegisteredDialog> all = kyUiRegisteredDialogs();
  auto sample = std::find_if(all.begin(), all.end(), [](const KyUiRegisteredDialog& d) { return d.dialog.id == kSampleDialog; });
  ASSERT_NE(sample, all.end());
  EXPECT_EQ(sample->module, "ui_tests");
  std::map<int, std::string> kinds;
  for (const KyUiControlDef& c : sample->dialog.controls) kinds[c.id] = kyUiControlKind(c);
  EXPECT_EQ(kinds[IDC_NAME], "edit");
  EXPECT_EQ(kinds[IDC_PICTURE], "picture");
  EXPECT_EQ(kinds[IDC_FLAG], "check box");
  EXPECT_EQ(kinds[IDC_R1], "radio button");
  EXPECT_EQ(kinds[IDC_KIND], "combo box");
  EXPECT_EQ(kinds[IDC_MORE], "button");
  EXPECT_EQ(kinds[IDOK], "default button");
  EXPECT_EQ(kinds[IDC_STATIC], "label");
  EXPECT_EQ(kyUiControlKind(KyUiControlDef{L"SomeGrid", 1, {}, 0, 0, 1, 1}), "SomeGrid");
}
}  // namespace
}  // namespace uitest
