// Windows: message maps and routing, reflection, command-state updates, posted messages, timers, geometry
// and the live-object counts.
#include "ui_test_support.h"

namespace uitest {
namespace {
// A parent that logs what reaches it; the derived class overrides one entry of the base map.
class Base : public CWnd {
 public:
  std::vector<std::string> log;
  LRESULT notifyAnswer = 0;
  void OnGo() { log.push_back("base go"); }
  void OnStop() { log.push_back("base stop"); }
  void OnClick(NMHDR* h, LRESULT* r) {
    log.push_back("click " + std::to_string(h->idFrom));
    *r = notifyAnswer;
  }
  BOOL OnAnyChanging(UINT id, NMHDR*, LRESULT* r) {
    log.push_back("changing " + std::to_string(id));
    *r = TRUE;
    return id == 7;  // handled only for 7; others go on to later entries
  }
  void OnLater(NMHDR* h, LRESULT*) { log.push_back("later " + std::to_string(h->idFrom)); }
  void OnRange(UINT id) { log.push_back("range " + std::to_string(id)); }
  void OnUpdateGo(CCmdUI* ui) { ui->Enable(FALSE); }
  void OnTimer(UINT_PTR id) {
    log.push_back("timer " + std::to_string(id) + " at " + std::to_string(kyUiPumpTime()));
    if (id == 2 && ++twoFired == 2) KillTimer(2);
  }
  void OnDestroy() { log.push_back("destroy"); }
  int twoFired = 0;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Base, CWnd)
  ON_COMMAND(100, &Base::OnGo)
  ON_COMMAND(101, &Base::OnStop)
  ON_NOTIFY(NM_CLICK, 5, &Base::OnClick)
  ON_NOTIFY_EX_RANGE(LVN_ITEMCHANGING, 1, 9, &Base::OnAnyChanging)
  ON_NOTIFY(LVN_ITEMCHANGING, 8, &Base::OnLater)
  ON_COMMAND_RANGE(200, 210, &Base::OnRange)
  ON_UPDATE_COMMAND_UI(100, &Base::OnUpdateGo)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

class Derived : public Base {
 public:
  void OnStopHere() { log.push_back("derived stop"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Derived, Base)
  ON_COMMAND(101, &Derived::OnStopHere)
END_MESSAGE_MAP()

// A control that handles its own click before the parent sees it.
class SelfClick : public CButton {
 public:
  int clicks = 0;
  BOOL OnReflectedClick() {
    ++clicks;
    return clicks == 1;  // the second click is passed on to the parent too
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SelfClick, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &SelfClick::OnReflectedClick)
END_MESSAGE_MAP()

class Poster : public CWnd {
 public:
  std::vector<WPARAM> got;
  bool forever = false;
  LRESULT OnPing(WPARAM w, LPARAM) {
    got.push_back(w);
    if (forever) PostMessage(WM_APP, w + 1);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Poster, CWnd)
  ON_MESSAGE(WM_APP, &Poster::OnPing)
END_MESSAGE_MAP()

using WindowTest = UiTest;

TEST_F(WindowTest, MessageMapsRouteCommandsAndNotificationsWithTheirCodes) {
  Derived w;
  ASSERT_TRUE(w.CreateEx(0, L"Frame", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  w.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0));
  w.SendMessage(WM_COMMAND, MAKEWPARAM(101, 0));
  w.SendMessage(WM_COMMAND, MAKEWPARAM(205, BN_CLICKED));
  w.SendMessage(WM_COMMAND, MAKEWPARAM(100, EN_CHANGE)) ;  // another code: no entry
  NMHDR h{nullptr, 5, NM_CLICK};
  w.notifyAnswer = 3;
  EXPECT_EQ(w.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&h)), 3) << "the handler's result word";
  NMHDR c7{nullptr, 7, LVN_ITEMCHANGING}, c8{nullptr, 8, LVN_ITEMCHANGING};
  EXPECT_EQ(w.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&c7)), TRUE);
  w.SendMessage(WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&c8));
  EXPECT_EQ(w.log, (std::vector<std::string>{"base go", "derived stop", "range 205", "click 5", "changing 7",
                                             "changing 8", "later 8"}));
  EXPECT_EQ(LVN_ITEMCHANGED, 0xFFFFFF9Bu);
  EXPECT_EQ(TVN_SELCHANGEDW, UINT(-451));
  EXPECT_EQ(WM_COMMAND, 0x111u);
  EXPECT_EQ(WM_NOTIFY, 0x4Eu);
  EXPECT_EQ(EN_CHANGE, 0x300u);
  w.DestroyWindow();
  EXPECT_EQ(w.log.back(), "destroy");
}

TEST_F(WindowTest, ReflectionUpdateUiAndSubclassingKeepControlState) {
  Base parent;
  ASSERT_TRUE(parent.CreateEx(0, L"Frame", L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  SelfClick self;
  ASSERT_TRUE(self.Create(L"Go", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 200));
  KyUiDriver& d = driver();
  ASSERT_EQ(d.perform(&parent, "@click 200"), S_OK);
  ASSERT_EQ(d.perform(&parent, "@click 200"), S_OK);
  EXPECT_EQ(self.clicks, 2);
  EXPECT_EQ(parent.log, (std::vector<std::string>{"range 200"})) << "only the second click reached the parent";

  CButton plain;
  ASSERT_TRUE(plain.Create(L"Go", WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50), &parent, 100));
  parent.UpdateDialogControls(&parent, FALSE);
  EXPECT_FALSE(plain.IsWindowEnabled()) << "the update handler disabled command 100";

  // A check box's state survives when a class takes it over by id.
  CButton maker;
  ASSERT_TRUE(maker.Create(L"x", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 60, 50, 80), &parent, 300));
  HWND raw = maker.Detach();
  parent.CheckDlgButton(300, BST_CHECKED);
  CButton* wrapper = static_cast<CButton*>(parent.GetDlgItem(300));
  EXPECT_EQ(wrapper->GetCheck(), BST_CHECKED);
  CButton mine;
  ASSERT_TRUE(mine.SubclassDlgItem(300, &parent));
  EXPECT_EQ(mine.m_hWnd, raw);
  EXPECT_EQ(parent.GetDlgItem(300), &mine);
  EXPECT_EQ(mine.GetCheck(), BST_CHECKED);
  EXPECT_FALSE(CButton().SubclassDlgItem(300, &parent)) << "one object per window";
  parent.DestroyWindow();
  EXPECT_EQ(mine.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(raw));
}

TEST_F(WindowTest, TimersFireOnlyAsThePumpAdvancesInTimeOrder) {
  Base w;
  ASSERT_TRUE(w.CreateEx(0, L"Frame", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  const ULONGLONG t0 = kyUiPumpTime();
  w.SetTimer(1, 100);
  w.SetTimer(2, 40);
  w.SetTimer(3, 0);  // too short: the minimum period
  EXPECT_EQ(kyUiPump(0), S_OK);
  EXPECT_TRUE(w.log.empty()) << "no time, no timer";
  w.KillTimer(3);
  EXPECT_EQ(kyUiPump(250), S_OK);
  std::vector<std::string> want;
  auto at = [&](int id, ULONGLONG t) { return "timer " + std::to_string(id) + " at " + std::to_string(t0 + t); };
  want = {at(2, 40), at(2, 80), at(1, 100), at(1, 200)};
  EXPECT_EQ(w.log, want) << "timer 2 killed itself after two runs";
  EXPECT_EQ(kyUiPumpTime(), t0 + 250);
  w.SetTimer(1, 100);  // setting it again restarts it from now
  kyUiPump(99);
  EXPECT_EQ(w.log.size(), 4u);
  kyUiPump(1);
  EXPECT_EQ(w.log.back(), at(1, 350));
  w.DestroyWindow();
  kyUiPump(1000);
  EXPECT_EQ(w.log.back(), "destroy") << "a destroyed window's timers are gone";
}

TEST_F(WindowTest, PostedMessagesKeepOrderAndARunawayQueueStops) {
  Poster p;
  ASSERT_TRUE(p.CreateEx(0, L"Frame", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  for (WPARAM i = 1; i <= 3; ++i) p.PostMessage(WM_APP, i);
  EXPECT_EQ(kyUiPostedCount(), 3u);
  EXPECT_EQ(kyUiPumpMessages(), S_OK);
  EXPECT_EQ(p.got, (std::vector<WPARAM>{1, 2, 3}));
  p.forever = true;
  p.PostMessage(WM_APP, 0);
  EXPECT_EQ(kyUiPumpMessages(), E_ABORT) << "bounded, never endless";
  p.DestroyWindow();
  EXPECT_EQ(kyUiPostedCount(), 0u) << "messages for a destroyed window are dropped";
}

class Hover : public CStatic {
 public:
  int left = 0;
  void OnMouseMoveHere(UINT, CPoint) {
    TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    TrackMouseEvent(&t);
  }
  void OnMouseLeave() { ++left; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Hover, CStatic)
  KYUI_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMoveHere)
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

TEST_F(WindowTest, MouseLeaveCaptureAndRegisteredMessages) {
  Base top;
  ASSERT_TRUE(top.CreateEx(0, L"Frame", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
  Hover hover;
  ASSERT_TRUE(hover.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 50, 50), &top, 40));
  CButton other;
  ASSERT_TRUE(other.Create(L"b", WS_CHILD | WS_VISIBLE, CRect(100, 100, 150, 150), &top, 205));
  ASSERT_EQ(driver().perform(&top, "@clickat 40 5,5"), S_OK);
  EXPECT_EQ(hover.left, 0);
  ASSERT_EQ(driver().perform(&top, "@click 205"), S_OK);
  EXPECT_EQ(hover.left, 1) << "the mouse went to another window";
  SetCapture(hover.m_hWnd);
  ASSERT_EQ(driver().perform(&top, "@click 205"), S_OK);
  EXPECT_EQ(top.log.back(), "range 205") << "the earlier click; the captured one went to the picture";
  EXPECT_EQ(std::count(top.log.begin(), top.log.end(), "range 205"), 1);
  ReleaseCapture();
  const UINT find = RegisterWindowMessage(L"commdlg_FindReplace");
  EXPECT_GE(find, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage(L"commdlg_FindReplace"), find);
  EXPECT_NE(RegisterWindowMessage(L"other"), find);
}

TEST_F(WindowTest, GeometryConvertsDialogUnitsAndCoordinates) {
  EXPECT_EQ(kyUiDluToPixelsX(186), 279);
  EXPECT_EQ(kyUiDluToPixelsY(95), 154);
  EXPECT_EQ(kyUiDluToPixelsY(5), 8);
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, L"Frame", L"", WS_POPUP, CRect(100, 50, 400, 250), nullptr, 0));
  CStatic child;
  ASSERT_TRUE(child.Create(L"x", WS_CHILD | WS_VISIBLE, CRect(10, 20, 60, 40), &top));
  CRect r;
  child.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(110, 70, 160, 90));
  top.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(10, 20, 60, 40));
  child.GetClientRect(&r);
  EXPECT_EQ(r, CRect(0, 0, 50, 20));
  child.SetWindowPos(nullptr, 0, 0, 7, 7, SWP_NOMOVE | SWP_NOZORDER);
  child.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(110, 70, 117, 77));
  CRect dlu(4, 4, 8, 8);
  top.MapDialogRect(&dlu);
  EXPECT_EQ(dlu, CRect(6, 7, 12, 13));
}

TEST_F(WindowTest, GuiResourcesCountLiveObjectsAndShowLeaks) {
  const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  {
    CBitmap bmp;
    EXPECT_FALSE(bmp.LoadBitmap(999999)) << "no such resource";
    ASSERT_TRUE(bmp.LoadBitmap(kPicture));
    BITMAP info{};
    bmp.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 85);
    CImageList images;
    images.Create(16, 16, ILC_COLOR32, 0, 4);
    EXPECT_EQ(images.Add(&bmp, RGB(0, 0, 0)), 0);
    EXPECT_EQ(images.GetImageCount(), 5) << "an 85-pixel strip holds five 16-pixel images";
    CMenu menu;
    menu.CreatePopupMenu();
    CWnd w;
    w.CreateEx(0, L"Frame", L"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi + 2);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user + 2);
  }
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user);
  CBitmap* leaked = new CBitmap;
  leaked->CreateBitmap(4, 4);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi + 1) << "a forgotten bitmap shows";
  delete leaked;
}
}  // namespace
}  // namespace uitest
