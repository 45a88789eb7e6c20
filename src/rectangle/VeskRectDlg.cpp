// The axisymmetric rectangle dialog.
#include "VeskRectDlg.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "kytyp/IKyContext.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyui/kyui_layout.h"

namespace {
constexpr wchar_t kHelpTopic[] = L"KYR_HELP_RECTANGLUNAXIS_DLG";
constexpr int kEditLimit = 10;
constexpr int kReadLimit = 50;

const KyGePoint2d kPositions[CVeskRectDlg::kBasePoints] = {{45, 54}, {45, 84}, {45, 24}, {21, 54}, {69, 54},
                                                           {21, 84}, {21, 24}, {69, 24}, {69, 84}};

// Whole drawing units as the edit shows them; values no 32-bit number holds are cut to its range.
std::wstring wholeText(double v) {
  if (!std::isfinite(v)) return L"0";
  const double t = std::trunc(v);
  if (t >= 2147483647.0) return L"2147483647";
  if (t <= -2147483648.0) return L"-2147483648";
  return std::to_wstring(int32_t(t));
}
}  // namespace

BEGIN_MESSAGE_MAP(CVeskRectDlg, CDialog)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_HELPINFO()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CVeskRectDlg::OnToolTipText)
END_MESSAGE_MAP()

CVeskRectDlg::CVeskRectDlg(CWnd* parent) : CDialog(IDD_RECT, parent) {}

CVeskRectDlg::~CVeskRectDlg() {
  m_markerBitmap.DeleteObject();
  m_pictureBitmap.DeleteObject();
  if (m_pMarker) {
    if (::IsWindow(m_pMarker->m_hWnd)) m_pMarker->DestroyWindow();
    delete m_pMarker;
    m_pMarker = nullptr;
  }
}

KyGePoint2d CVeskRectDlg::BasePointPosition(int index) {
  return index >= 0 && index < kBasePoints ? kPositions[index] : kPositions[0];
}

BOOL CVeskRectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The platform's small icon (its icon 101).
  if (gpKyContext) {
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(gpKyContext->getSmallIcon()));
    gpKyContext->DialogOpened(nullptr);
  }
  SetWindowText(LS(IDS_RECT_TITLE));

  m_toolBar.Create(this, IDC_TOOLBAR, 0xE800, FALSE);
  m_toolBar.AddLeftBottomButons(ID_RECT_OPTIONS, 0, ID_RECT_HELP, 0);
  m_toolBar.UpdatePosition(0);

  for (int id : {IDC_WIDTH, IDC_HEIGHT})
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetLimitText(kEditLimit);
  SetDlgItemText(IDC_WIDTH, wholeText(m_settings.width).c_str());
  SetDlgItemText(IDC_HEIGHT, wholeText(m_settings.height).c_str());
  CheckDlgButton(IDC_ROTATE, m_settings.rotate ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_COPY, m_settings.copy ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DIMENSIONS, m_settings.dimensions ? BST_CHECKED : BST_UNCHECKED);

  for (int i = 0; i < kBasePoints; ++i) m_basePoints[i] = kPositions[i];

  auto* picture = static_cast<CStatic*>(GetDlgItem(IDC_PICTURE));
  {
    KyUiResourceScope scope(kVeskModule);
    CBitmap loaded;
    loaded.LoadBitmap(IDB_RECT_PICTURE);
    if (picture && !picture->GetBitmap()) {
      m_pictureBitmap.Attach(loaded.Detach());
      picture->SetBitmap(static_cast<HBITMAP>(m_pictureBitmap.m_hObject));
    }
    m_markerBitmap.LoadBitmap(IDB_BASE_MARKER);
  }
  if (picture) {
    m_pMarker = new CStatic;
    m_pMarker->Create(L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(0, 0, 7, 7), picture, 0xFFFF);
    m_pMarker->SetBitmap(m_markerBitmap);
    MoveMarker(m_settings.basePoint);
    m_pMarker->ShowWindow(SW_SHOW);
  }

  kyrDialogLayout().Register(this, IDD_RECT, TRUE, 0, 1, TRUE, 0);
  return TRUE;
}

void CVeskRectDlg::MoveMarker(int index) {
  if (!m_pMarker || index < 0 || index >= kBasePoints) return;
  const KyGePoint2d& p = m_basePoints[index];
  m_pMarker->MoveWindow(int(p.x) - kMarkerHalf, int(p.y) - kMarkerHalf, 2 * kMarkerHalf + 1, 2 * kMarkerHalf + 1);
}

void CVeskRectDlg::OnOK() {
  if (gpKyContext) gpKyContext->DialogClosed();
  wchar_t text[kReadLimit] = {};
  GetDlgItemText(IDC_WIDTH, text, kReadLimit);
  m_settings.width = VeskParseInt(text);
  GetDlgItemText(IDC_HEIGHT, text, kReadLimit);
  m_settings.height = VeskParseInt(text);
  m_settings.rotate = IsDlgButtonChecked(IDC_ROTATE) == BST_CHECKED;
  m_settings.copy = IsDlgButtonChecked(IDC_COPY) == BST_CHECKED;
  m_settings.dimensions = IsDlgButtonChecked(IDC_DIMENSIONS) == BST_CHECKED;
  CDialog::OnOK();
}

void CVeskRectDlg::OnCancel() {
  if (gpKyContext) gpKyContext->DialogClosed();
  EndDialog(IDCANCEL);
}

BOOL CVeskRectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_RECT_OPTIONS:
      KyOpenParamDialog(this, kRectParamGroup);
      return TRUE;
    case ID_RECT_HELP:
      if (gpKyContext) gpKyContext->Help(kHelpTopic, nullptr);
      break;
    default:
      break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CVeskRectDlg::OnHelpInfo(HELPINFO*) {
  if (gpKyContext) gpKyContext->Help(kHelpTopic, nullptr);
  return TRUE;
}

CRect CVeskRectDlg::PictureRect() const {
  CRect r;
  if (CWnd* picture = GetDlgItem(IDC_PICTURE)) {
    picture->GetWindowRect(&r);
    ScreenToClient(&r);
  }
  return r;
}

void CVeskRectDlg::OnLButtonDown(UINT flags, CPoint point) {
  CDialog::OnLButtonDown(flags, point);
  const CRect picture = PictureRect();
  const int dx = point.x - picture.left, dy = point.y - picture.top;
  if (dx < 0 || dy < 0) return;
  ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
  for (int i = 0; i < kBasePoints; ++i) {
    const int x = int(m_basePoints[i].x), y = int(m_basePoints[i].y);
    if (std::abs(dx - x) < kHitDistance && std::abs(dy - y) < kHitDistance) {
      m_settings.basePoint = i;
      MoveMarker(i);
      break;
    }
  }
}

void CVeskRectDlg::OnMouseMove(UINT flags, CPoint point) {
  const CRect picture = PictureRect();
  if (point.x > picture.left && point.x < picture.right && point.y > picture.top && point.y < picture.bottom) {
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    return;
  }
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  CDialog::OnMouseMove(flags, point);
}

BOOL CVeskRectDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  POINT at{};
  CWnd* picture = GetDlgItem(IDC_PICTURE);
  if (!::GetCursorPos(&at) || !picture) return CDialog::OnSetCursor(window, hitTest, message);
  CRect r;
  picture->GetWindowRect(&r);
  if (at.x > r.left && at.x < r.right && at.y > r.top && at.y < r.bottom) {
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    return TRUE;
  }
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return CDialog::OnSetCursor(window, hitTest, message);
}

BOOL CVeskRectDlg::OnToolTipText(UINT, NMHDR* notification, LRESULT*) {
  auto* tip = reinterpret_cast<TOOLTIPTEXTW*>(notification);
  if (tip->uFlags & TTF_IDISHWND) return FALSE;
  if (notification->code != TTN_NEEDTEXTW) return FALSE;
  const KyrStringW text = LS(UINT(notification->idFrom));
  if (text.IsEmpty()) return FALSE;
  wcsncpy(tip->szText, text.c_str(), 79);
  tip->szText[79] = 0;
  ::SetWindowPos(notification->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
  return TRUE;
}
