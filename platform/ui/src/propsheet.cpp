// Property pages and the sheet that holds them: page changes, Apply, OK and Cancel.
#include <algorithm>

#include "kyui_controldata.h"
#include "kyui/kyui_dialog.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"

namespace {
// Layout of the sheet in pixels: margin, tab strip height, buttons.
constexpr int kMargin = 7, kTabStrip = 24, kButtonW = 75, kButtonH = 23;
}  // namespace

// ---- CPropertyPage ----
CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId, nullptr), m_captionId(captionId) {}
BOOL CPropertyPage::OnSetActive() {
  if (m_firstSetActive) m_firstSetActive = FALSE;
  else UpdateData(FALSE);
  return TRUE;
}
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}
void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
void CPropertyPage::SetModified(BOOL changed) {
  m_modified = changed;
  if (m_sheet) m_sheet->KyUiUpdateApply();
}
CString CPropertyPage::GetTitle() const {
  CString title;
  if (m_captionId && title.LoadString(m_captionId)) return title;
  if (const KyUiDialogTemplate* t = kyUiFindDialog(m_nIDHelp)) return CString(t->caption.pick(kyUiLanguage()));
  return title;
}

// ---- CPropertySheet ----
CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) : m_parent(parent), m_selectPage(selectPage) {
  m_caption.LoadString(captionId);
}
CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : m_caption(caption), m_parent(parent), m_selectPage(selectPage) {}
CPropertySheet::~CPropertySheet() {
  if (m_hWnd && IsWindow(m_hWnd) && m_hWnd->object == this) ::DestroyWindow(m_hWnd);
  for (CPropertyPage* p : m_pages) p->m_sheet = nullptr;
}
void CPropertySheet::PostNcDestroy() { m_active = -1; }

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page || GetPageIndex(page) >= 0) return;
  page->m_sheet = this;
  m_pages.push_back(page);
  if (IsWindow(m_hWnd))
    if (auto* tab = static_cast<CTabCtrl*>(GetTabControl())) tab->InsertItem(tab->GetItemCount(), page->GetTitle());
}
void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }
void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  CPropertyPage* page = m_pages[size_t(index)];
  if (page->m_hWnd && IsWindow(page->m_hWnd)) page->DestroyWindow();
  page->m_sheet = nullptr;
  m_pages.erase(m_pages.begin() + index);
  if (auto* tab = static_cast<CTabCtrl*>(GetTabControl())) tab->DeleteItem(index);
  if (m_active == index) {
    m_active = -1;
    if (!m_pages.empty()) KyUiActivate(std::min(index, GetPageCount() - 1));
  } else if (m_active > index) {
    --m_active;
  }
}
CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)] : nullptr;
}
int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}
CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_active); }
void CPropertySheet::SetTitle(LPCTSTR title) {
  m_caption = title;
  if (IsWindow(m_hWnd)) SetWindowText(title);
}
CWnd* CPropertySheet::GetTabControl() const { return GetDlgItem(AFX_IDC_TAB_CONTROL); }

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (!IsWindow(m_hWnd)) {
    m_selectPage = UINT(index);
    return TRUE;
  }
  if (index == m_active) return TRUE;
  if (CPropertyPage* old = GetActivePage(); old && !old->OnKillActive()) return FALSE;
  return KyUiActivate(index);
}
BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

BOOL CPropertySheet::KyUiActivate(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page || !IsWindow(m_hWnd)) return FALSE;
  if (!page->m_hWnd || !IsWindow(page->m_hWnd)) {
    if (!page->KyUiCreateFromTemplate(this, TRUE)) return FALSE;
    page->SetWindowPos(nullptr, kMargin + 4, kMargin + kTabStrip + 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  if (!page->OnSetActive()) return FALSE;
  if (CPropertyPage* old = GetActivePage(); old && old != page && IsWindow(old->m_hWnd)) old->ShowWindow(SW_HIDE);
  page->ShowWindow(SW_SHOW);
  m_active = index;
  if (auto* tab = static_cast<CTabCtrl*>(GetTabControl())) tab->SetCurSel(index);
  return TRUE;
}

BOOL CPropertySheet::KyUiBuild(CWnd* parent, DWORD style) {
  if (m_hWnd && IsWindow(m_hWnd)) return FALSE;
  int pageW = 0, pageH = 0;
  for (CPropertyPage* p : m_pages)
    if (const KyUiDialogTemplate* t = kyUiFindDialog(p->m_nIDHelp)) {
      pageW = std::max(pageW, kyUiDluToPixelsX(t->cx));
      pageH = std::max(pageH, kyUiDluToPixelsY(t->cy));
    }
  const RECT tabRect{kMargin, kMargin, kMargin + pageW + 8, kMargin + kTabStrip + pageH + 8};
  const int buttonsTop = tabRect.bottom + kMargin;
  const int width = tabRect.right + kMargin, height = buttonsTop + kButtonH + kMargin;
  HWND sheet = kyUiCreateWindow(0, KYUI_DIALOG, m_caption.str(), style, RECT{0, 0, width, height},
                                parent && IsWindow(parent->m_hWnd) ? parent->m_hWnd : nullptr, 0, this);
  if (!sheet) return FALSE;
  HWND tab = kyUiCreateWindow(0, KYUI_TABCONTROL, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, tabRect, sheet, AFX_IDC_TAB_CONTROL, nullptr);
  auto* tabs = static_cast<CTabCtrl*>(CWnd::FromHandle(tab));
  for (int i = 0; i < GetPageCount(); ++i) tabs->InsertItem(i, m_pages[size_t(i)]->GetTitle());
  struct Button {
    int id;
    const wchar_t* text;
    DWORD type;
  };
  std::vector<Button> buttons{{IDOK, L"OK", BS_DEFPUSHBUTTON}, {IDCANCEL, L"Cancel", BS_PUSHBUTTON}};
  if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) buttons.push_back({ID_APPLY_NOW, L"&Apply", BS_PUSHBUTTON});
  int x = width - kMargin - int(buttons.size()) * (kButtonW + 6) + 6;
  for (const Button& b : buttons) {
    HWND h = kyUiCreateWindow(0, KYUI_BUTTON, b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | b.type,
                              RECT{x, buttonsTop, x + kButtonW, buttonsTop + kButtonH}, sheet, b.id, nullptr);
    if (b.id == ID_APPLY_NOW) ::EnableWindow(h, FALSE);
    x += kButtonW + 6;
  }
  if (!m_pages.empty()) KyUiActivate(std::min(int(m_selectPage), GetPageCount() - 1));
  if (IsWindow(sheet)) OnInitDialog();
  return IsWindow(sheet);
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

INT_PTR CPropertySheet::DoModal() {
  KyUiDriver& driver = KyUiDriver::instance();
  if (m_hWnd && IsWindow(m_hWnd)) return -1;
  m_modalRunning = TRUE;
  m_modalEnded = FALSE;
  m_modalResult = 0;
  const BOOL built = KyUiBuild(m_parent, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE);
  if (built && !m_modalEnded && IsWindow(m_hWnd)) driver.runModal(this);
  m_modalRunning = FALSE;
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow();
  m_active = -1;
  for (CPropertyPage* p : m_pages) p->m_firstSetActive = TRUE;
  driver.raise();
  return built ? m_modalResult : -1;
}
BOOL CPropertySheet::Create(CWnd* parent, DWORD style) { return KyUiBuild(parent, style); }

void CPropertySheet::EndDialog(int result) {
  if (m_modalRunning) KyUiEndModal(result);
  else if (IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CPropertySheet::KyUiApplyAll() {
  if (CPropertyPage* active = GetActivePage(); active && !active->OnKillActive()) return FALSE;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* p = m_pages[size_t(i)];
    if (!p->m_hWnd || !IsWindow(p->m_hWnd)) continue;
    if (!p->OnApply()) {
      KyUiActivate(i);
      return FALSE;
    }
    p->m_modified = FALSE;
  }
  KyUiUpdateApply();
  return TRUE;
}
void CPropertySheet::KyUiUpdateApply() {
  if (!IsWindow(m_hWnd)) return;
  const bool any = std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* p) { return p->m_modified; });
  if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(any);
}

BOOL CPropertySheet::PressButton(int button) {
  const int id = button == PSBTN_OK ? IDOK : button == PSBTN_CANCEL ? IDCANCEL : button == PSBTN_APPLYNOW ? ID_APPLY_NOW : 0;
  if (!id || !IsWindow(m_hWnd)) return FALSE;
  SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
  return TRUE;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      if (KyUiApplyAll()) EndDialog(IDOK);
      return TRUE;
    case IDCANCEL: {
      if (CPropertyPage* active = GetActivePage(); active && !active->OnQueryCancel()) return TRUE;
      for (CPropertyPage* p : m_pages)
        if (p->m_hWnd && IsWindow(p->m_hWnd)) p->OnReset();
      EndDialog(IDCANCEL);
      return TRUE;
    }
    case ID_APPLY_NOW:
      KyUiApplyAll();
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->idFrom == UINT_PTR(AFX_IDC_TAB_CONTROL) && IsWindow(header->hwndFrom) && header->hwndFrom->parent == m_hWnd) {
    if (header->code == TCN_SELCHANGING) {
      CPropertyPage* active = GetActivePage();
      if (result) *result = (active && !active->OnKillActive()) ? TRUE : FALSE;
      return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
      auto* tab = static_cast<CTabCtrl*>(GetTabControl());
      const int wanted = tab ? tab->GetCurSel() : -1;
      if (!KyUiActivate(wanted) && tab) tab->SetCurSel(m_active);
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, result);
}
