// The tabbed drilling property dialog.
#include "CContainerDlg.h"

#include <algorithm>

#include "CKyGNBEditManager.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kyrcore/KyrSafePtr.h"
#include "kyui/kyui_layout.h"
#include "kyui/kyui_reparent.h"

namespace {
constexpr int kMinHeightFloor = 250;
}

CContainerDlg::CContainerDlg(CWnd* parent) : CxDialog(IDD_GNB_CONTAINER, parent) { GNBRegisterDialogs(); }

CContainerDlg::~CContainerDlg() {
  if (GetSafeHwnd()) DestroyWindow();
  for (IKyWindow*& page : m_pages)
    if (page) {
      if (auto* wnd = dynamic_cast<CWnd*>(page); wnd && wnd->GetSafeHwnd()) wnd->DestroyWindow();
      page->Release();
      page = nullptr;
    }
}

bool CContainerDlg::AddPage(IKyWindow* page, const wchar_t* title) {
  if (!page || m_pageCount >= kMaxPages) return false;
  page->AddRef();
  m_pages[m_pageCount++] = page;
  m_titles.emplace_back(title ? title : L"");
  return true;
}

void CContainerDlg::NotifyPages(int code, UINT_PTR argument, KyUiWindow* window) {
  for (int i = 0; i < m_pageCount; ++i) m_pages[i]->Notify(code, argument, window);
}

BOOL CContainerDlg::OnInitDialog() {
  CxDialog::OnInitDialog();
  EnableToolTips(TRUE);
  SetWindowText(LoadModuleText(IDS_GNB_TITLE).c_str());
  m_tabs = dynamic_cast<CTabCtrl*>(CWnd::FromHandle(GetDlgItem(IDC_GNB_TABS) ? GetDlgItem(IDC_GNB_TABS)->GetSafeHwnd() : nullptr));
  for (int i = 0; i < m_pageCount; ++i) {
    if (HWND page = m_pages[i]->GetHwnd()) {
      ::SetParent(page, GetSafeHwnd());
      CWnd::FromHandle(page)->SetDlgCtrlID(IDC_GNB_FIRST_PAGE + i);
    }
    if (m_tabs) m_tabs->InsertItem(i, m_titles[size_t(i)].c_str());
  }
  if (m_tabs) m_tabs->SetCurSel(m_currentPage);
  if (!m_hosted) {
    KyUiResourceScope scope(kGNBModule);
    m_toolBar.Create(this, IDC_GNB_TOOLBAR, 0, FALSE);
    m_toolBar.AddLeftBottomButons(ID_GNB_OPTIONS, 0, ID_GNB_HELP);
    m_toolBar.UpdatePosition(0);
    kyrDialogLayout().Register(this, IDD_GNB_CONTAINER, TRUE, FALSE, 1, TRUE, 0);
    if (m_pParentWnd) m_pParentWnd->EnableWindow(TRUE);
  }
  layoutPages();
  NotifyPages(kGNBPageLayout, 1);
  NotifyPages(kGNBPageLayout, 2);
  onTabChange();
  return TRUE;
}

void CContainerDlg::layoutPages() {
  if (!m_tabs) return;
  CRect area;
  if (m_hosted) {
    GetClientRect(&area);
    CRect tabs;
    m_tabs->GetWindowRect(&tabs);
    ScreenToClient(&tabs);
    area.top = tabs.bottom;
  } else if (CWnd* placeholder = GetDlgItem(IDC_GNB_PAGE_AREA)) {
    placeholder->GetWindowRect(&area);
    ScreenToClient(&area);
  } else {
    return;
  }
  for (int i = 0; i < m_pageCount; ++i)
    if (HWND page = m_pages[i]->GetHwnd())
      CWnd::FromHandle(page)->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                                           SWP_NOZORDER | SWP_NOACTIVATE);
}

void CContainerDlg::onTabChange() {
  const int selected = m_tabs ? m_tabs->GetCurSel() : m_currentPage;
  if (m_currentPage >= 0 && m_currentPage < m_pageCount)
    if (HWND page = m_pages[m_currentPage]->GetHwnd()) ::ShowWindow(page, SW_HIDE);
  if (selected >= 0 && selected < m_pageCount) m_currentPage = selected;
  if (m_currentPage < 0 || m_currentPage >= m_pageCount) return;
  m_pages[m_currentPage]->Notify(kGNBPageLayout, 0, nullptr);
  if (HWND page = m_pages[m_currentPage]->GetHwnd()) ::ShowWindow(page, SW_SHOW);
}

// Every way of closing applies first.
void CContainerDlg::OnOK() {
  NotifyPages(kGNBPageApply);
  CxDialog::OnOK();
}

void CContainerDlg::OnCancel() {
  NotifyPages(kGNBPageApply);
  CxDialog::OnCancel();
}

BOOL CContainerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == ID_GNB_OPTIONS) {
    if (IKyWindow* page = GetPage(m_currentPage)) page->Notify(kGNBPageOptions, ID_GNB_OPTIONS, GetSafeHwnd());
    return TRUE;
  }
  if (id == ID_GNB_HELP) {
    OnHelpCall();
    return TRUE;
  }
  return CxDialog::OnCommand(wParam, lParam);
}

BOOL CContainerDlg::OnHelpCall() {
  if (IKyWindow* page = GetPage(m_currentPage)) page->Notify(kGNBPageHelp, 0, GetSafeHwnd());
  return TRUE;
}

BOOL CContainerDlg::OnExitSizeMoving() {
  NotifyPages(kGNBPageLayout, 1);
  return TRUE;
}

BOOL CContainerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == IDC_GNB_TABS && header->code == TCN_SELCHANGE) {
    onTabChange();
    *result = 0;
    return TRUE;
  }
  return CxDialog::OnNotify(wParam, lParam, result);
}

SIZE CContainerDlg::MinimumTrackSize() {
  SIZE size{kMinWidth, kMinHeight};
  if (!GetSafeHwnd() || !GetDlgItem(IDC_GNB_PAGE_AREA)) return size;
  int button = 0;
  if (CWnd* close = GetDlgItem(IDOK)) {
    CRect r;
    close->GetWindowRect(&r);
    button = r.Width();
  }
  size.cx = button * 5 / 2 + 10;
  for (int i = 0; i < m_pageCount; ++i) {
    HWND page = m_pages[i]->GetHwnd();
    if (!page) continue;
    MINMAXINFO info{};
    info.ptMinTrackSize = POINT{kMinWidth, kMinHeight};
    ::SendMessage(page, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    size.cx = std::max<LONG>(size.cx, info.ptMinTrackSize.x);
    size.cy = std::max<LONG>(size.cy, info.ptMinTrackSize.y);
  }
  size.cy = std::max<LONG>(size.cy, kMinHeightFloor);
  return size;
}

LRESULT CContainerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETMINMAXINFO && lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    const SIZE size = MinimumTrackSize();
    info->ptMinTrackSize = POINT{size.cx, size.cy};
    return 0;
  }
  const LRESULT result = CxDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE || message == WM_SIZING) layoutPages();
  return result;
}

// ---- the sheet host's operations ----

bool CContainerDlg::CreateInHost(KyUiWindow* hostWindow) {
  if (GetSafeHwnd()) return true;
  m_hosted = true;
  NotifyPages(kGNBPageCreate, 10);
  KyUiResourceScope scope(kGNBModule);
  m_nIDHelp = IDD_GNB_CONTAINER_HOSTED;
  CxDialog::Create(IDD_GNB_CONTAINER_HOSTED, hostWindow ? CWnd::FromHandle(hostWindow) : nullptr);
  return true;
}

void CContainerDlg::FollowSelection(IMObject* host, const GUID& item) {
  MObjPtr<IKyObject> object;
  if (auto* hostObject = dynamic_cast<IKyHostObject*>(host)) {
    if (auto* items = static_cast<IKyHostItems*>(hostObject->GetHostInterface(IID_IKyHostItems))) {
      MObjPtr<IKyHostItem> found(items->GetItem(item), false);
      if (found) object = MObjPtr<IKyObject>(found->GetDrawingObject(), false);
    }
  }
  if (host) host->Release();
  if (!m_controller) return;
  IKyObject* grid = object && object->isKindOf(IID_IKyGNBGrid) ? object.p : nullptr;
  if (grid == m_controller->GetGridObject()) return;
  m_controller->SetGridObject(grid);
  NotifyPages(kGNBPageReload);
}

void CContainerDlg::Apply(IMObject* host) {
  NotifyPages(kGNBPageApply);
  if (host) host->Release();
}

bool CContainerDlg::Relayout() {
  NotifyPages(kGNBPageLayout, 1);
  return true;
}
