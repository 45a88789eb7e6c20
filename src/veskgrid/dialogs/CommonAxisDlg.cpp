// The axis property dialog and its two pages.
#include "dialogs/CommonAxisDlg.h"

#include "dialogs/GridToolBars.h"
#include "dialogs/NameDialogs.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "lines/GridStrings.h"
#include "naming/NamingRangeCache.h"

namespace {
constexpr UINT kCopyToolBar = 2103;
constexpr UINT kCopyImage = 6;

IVeskAxis* counted(IVeskAxis* axis) {
  void* part = nullptr;
  if (!axis || FAILED(axis->QueryInterface(IID_IVeskAxis, &part))) return nullptr;
  return static_cast<IVeskAxis*>(part);
}
}  // namespace

// ---- pages ----

CAxisPropertyDlg::CAxisPropertyDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {
  RegisterGridDialogs();
}

void CAxisPropertyDlg::setAxis(IVeskAxis* axis) {
  m_pAxis.Attach(counted(axis));
  loadFrom(m_pAxis);
}

void CAxisPropertyDlg::enable(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

// Enter and Escape in a page belong to the dialog around it.
void CAxisPropertyDlg::OnOK() {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, IDOK, 0);
}
void CAxisPropertyDlg::OnCancel() {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

BOOL CAxisPropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id != IDOK && id != IDCANCEL && HIWORD(wParam) == BN_CLICKED) updateEnabled();
  return CDialog::OnCommand(wParam, lParam);
}

void CLAxisPropertyDlg::loadFrom(IVeskAxis* axis) {
  if (!axis) return;
  const bool e = axis->isMarkerHidden(), s = axis->isStartMarkerHidden();
  check(IDC_L_HIDE_MARKER, e && s);
  check(IDC_L_TWO_SIDE, !e && !s);
  check(IDC_L_MOVE_MARKER, e && !s);
  check(IDC_L_HIDE_AXIS, !axis->isAxisVisible());
  updateEnabled();
}

void CLAxisPropertyDlg::updateEnabled() {
  if (checked(IDC_L_HIDE_MARKER)) {
    for (UINT id : {IDC_L_MOVE_MARKER, IDC_L_TWO_SIDE, IDC_L_HIDE_AXIS}) enable(id, false);
    return;
  }
  enable(IDC_L_HIDE_MARKER, !checked(IDC_L_HIDE_AXIS));
  enable(IDC_L_HIDE_AXIS, true);
  enable(IDC_L_TWO_SIDE, true);
  enable(IDC_L_MOVE_MARKER, !checked(IDC_L_TWO_SIDE));
}

bool CLAxisPropertyDlg::apply() {
  IVeskAxis* a = m_pAxis;
  if (!a) return false;
  if (checked(IDC_L_HIDE_MARKER)) {
    if (!a->isMarkerHidden() && !a->setMarkerHidden(true)) return false;
    if (!a->isStartMarkerHidden() && !a->setStartMarkerHidden(true)) return false;
  } else if (checked(IDC_L_TWO_SIDE)) {
    if (a->isMarkerHidden() && !a->setMarkerHidden(false)) return false;
    if (a->isStartMarkerHidden() && !a->setStartMarkerHidden(false)) return false;
  } else {
    const bool m = checked(IDC_L_MOVE_MARKER);
    if (a->isMarkerHidden() != m && !a->setMarkerHidden(m)) return false;
    if (a->isStartMarkerHidden() != !m && !a->setStartMarkerHidden(!m)) return false;
  }
  const bool hideAxis = checked(IDC_L_HIDE_AXIS);
  if (hideAxis == a->isAxisVisible() && !a->setAxisVisible(!hideAxis)) return false;
  return true;
}

void CAAxisPropertyDlg::loadFrom(IVeskAxis* axis) {
  if (!axis) return;
  check(IDC_A_HIDE_MARKER, axis->isMarkerHidden());
  check(IDC_A_HIDE_AXIS, !axis->isAxisVisible());
  updateEnabled();
}

void CAAxisPropertyDlg::updateEnabled() {
  enable(IDC_A_HIDE_AXIS, !checked(IDC_A_HIDE_MARKER));
  enable(IDC_A_HIDE_MARKER, !checked(IDC_A_HIDE_AXIS));
}

bool CAAxisPropertyDlg::apply() {
  IVeskAxis* a = m_pAxis;
  if (!a) return false;
  const bool hide = checked(IDC_A_HIDE_MARKER);
  if (a->isMarkerHidden() != hide && !a->setMarkerHidden(hide)) return false;
  const bool hideAxis = checked(IDC_A_HIDE_AXIS);
  if (hideAxis == a->isAxisVisible() && !a->setAxisVisible(!hideAxis)) return false;
  return true;
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(CCommonAxisDlg, CDialog)
  ON_WM_HELPINFO()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CCommonAxisDlg::OnToolTip)
END_MESSAGE_MAP()

CCommonAxisDlg::CCommonAxisDlg(IVeskAxis* axis, CWnd* parent) : CDialog(IDD_COMMON_AXIS, parent) {
  RegisterGridDialogs();
  m_pCLine.Attach(counted(axis));
}

CCommonAxisDlg::~CCommonAxisDlg() {
  if (m_page && ::IsWindow(m_page->m_hWnd)) m_page->DestroyWindow();
}

BOOL CCommonAxisDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(GridString(32866).c_str());
  GridDialogOpened(this);
  if (CWnd* hidden = GetDlgItem(2145)) hidden->ShowWindow(SW_HIDE);
  SingleButtonToolBar(this, m_copyBar, kCopyToolBar, 2139, kGridCmdCopyProperty, kCopyImage);
  DialogToolBar(this, m_helpBar, kGridHelpToolBar, 2161);

  CRect place;
  if (CWnd* placeholder = GetDlgItem(IDC_GRID_PLACE)) {
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
    placeholder->ShowWindow(SW_HIDE);
  }
  m_grid.Create(place, this, IDC_AXIS_GRID);
  m_grid.SetColumnCount(1);
  m_grid.SetFixedRowCount(1);
  // The column spans the place less a vertical scroll bar, four borders and a pixel.
  m_grid.SetColumnWidth(0, place.Width() - 16 - 4 - 1);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  m_grid.EnableTitleTips(FALSE);
  m_grid.SetItemText(0, 0, GridString(32865).c_str());
  m_grid.SetItemFgColour(0, 0, 0xFF0000);

  if (m_pCLine) {
    const int type = m_pCLine->getType();
    const bool straight = type == 1 || type == 2;
    if (straight) m_page = std::make_unique<CLAxisPropertyDlg>(this);
    else m_page = std::make_unique<CAAxisPropertyDlg>(this);
    SetDlgItemText(IDC_AXIS_FRAME, GridString(type == 1 ? 32867 : type == 2 ? 32868 : 33111).c_str());
    if (m_page->Create(straight ? IDD_LAXIS_PAGE : IDD_AAXIS_PAGE, this)) {
      CRect frame;
      if (CWnd* box = GetDlgItem(IDC_AXIS_FRAME)) {
        box->GetWindowRect(&frame);
        ScreenToClient(&frame);
      }
      m_page->MoveWindow(frame.left + 4, frame.top + 16, frame.Width() - 8, frame.Height() - 20);
      m_page->ShowWindow(SW_SHOW);
      m_page->setAxis(m_pCLine);
    }
    fillGrid();
  }
  LayoutBottomRow(this, true, kGridHelpToolBar);
  GotoDlgCtrl(&m_grid);
  return FALSE;
}

void CCommonAxisDlg::fillGrid() {
  const int n = m_pCLine->getMarkersCount();
  m_grid.SetRowCount(n + 2);
  for (int i = 0; i < n; ++i) m_grid.SetItemText(i + 1, 0, m_pCLine->getMarker(i).c_str());
  m_grid.SetItemText(n + 1, 0, L"");
  m_grid.SetFocusCell(1, 0);
  m_grid.SetSelectedRange(1, 0, 1, 0);
}

BOOL CCommonAxisDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NM_GRIDVIEW*>(lParam);
  if (!nm || nm->hdr.idFrom != IDC_AXIS_GRID) return CDialog::OnNotify(wParam, lParam, result);
  switch (nm->hdr.code) {
    case LVN_BEGINLABELEDITW:
      *result = 0;
      return TRUE;
    case LVN_ENDLABELEDITW:
      // Typing into the last row opens another empty one.
      if (nm->iRow == m_grid.GetRowCount() - 1) m_grid.SetRowCount(m_grid.GetRowCount() + 1);
      *result = 0;
      return TRUE;
    case NM_RCLICK:
      onRightClick(nm->iRow, nm->iColumn);
      return TRUE;
    default:
      return CDialog::OnNotify(wParam, lParam, result);
  }
}

void CCommonAxisDlg::onRightClick(int row, int column) {
  if (!m_grid.IsValid(row, column) || row == m_grid.GetRowCount() - 1) return;
  m_grid.SetFocusCell(row, column);
  m_menu.DestroyMenu();
  m_menu.CreatePopupMenu();
  m_menu.AppendMenu(MF_STRING, kGridCmdAddRow, GridString(32773).c_str());
  if (!(row == 1 && m_grid.GetRowCount() <= 3)) {
    m_menu.AppendMenu(MF_STRING, kGridCmdDeleteRow, GridString(32774).c_str());
    m_menu.AppendMenu(MF_STRING, kGridCmdDeleteAll, GridString(32775).c_str());
  }
  m_popup = true;
  CRect cell;
  m_grid.GetCellRect(row, column, cell);
  m_grid.ClientToScreen(&cell);
  m_menu.TrackPopupMenu(TPM_RIGHTBUTTON, cell.right, cell.bottom, this);
}

void CCommonAxisDlg::addRow() {
  const CCellID focus = m_grid.GetFocusCell();
  if (!focus.IsValid()) return;
  KyrStringW text(m_grid.GetItemText(focus.row, focus.col).GetString());
  if (gpKyStyleManager) text = gpKyStyleManager->toPlainText(text.c_str());
  KyrStringW previous;
  NamingRangeCache::instance().getPrevName(text, previous);
  const int row = m_grid.InsertRow(previous.c_str(), focus.row);
  m_grid.SetFocusCell(row, 0);
  m_grid.SetSelectedRange(row, 0, row, 0);
}

void CCommonAxisDlg::copyProperty() {
  ShowWindow(SW_HIDE);
  kyrWorkIDArray ids;
  if (gpKyObjManager &&
      gpKyObjManager->selectObjects(ids, 1, GridString(32856).c_str(), &IID_IVeskEntityCLine) == S_OK &&
      ids.GetSize() > 0) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(ids[0]), false);
    void* part = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(IID_IVeskAxis, &part)) && part) {
      MObjPtr<IVeskAxis> other(static_cast<IVeskAxis*>(part), false);
      if (m_page) m_page->loadFrom(other);
    }
  }
  ShowWindow(SW_SHOW);
}

BOOL CCommonAxisDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const bool fromMenu = m_popup;
  m_popup = false;
  if (fromMenu && (id == kGridCmdAddRow || id == kGridCmdDeleteRow || id == kGridCmdDeleteAll)) {
    if (id == kGridCmdAddRow) addRow();
    if (id == kGridCmdDeleteRow) m_grid.DeleteRow(m_grid.GetFocusCell().row);
    if (id == kGridCmdDeleteAll) {
      m_grid.SetRowCount(3);
      m_grid.SetItemText(2, 0, L"");
    }
    return TRUE;
  }
  switch (id) {
    case kGridCmdCopyProperty:
      copyProperty();
      return TRUE;
    case kGridCmdOptions:
      KyOpenParamDialog(this, L"18038");
      return TRUE;
    case kGridCmdGost:
      if (gpKyContext) gpKyContext->Help(L"KYR_GOST_AXIS", nullptr);
      return TRUE;
    case kGridCmdHelp:
      if (gpKyContext) gpKyContext->Help(L"KYR_HELP_AXIS_DLG", nullptr);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CCommonAxisDlg::OnHelpInfo(HELPINFO*) {
  const int type = m_pCLine ? m_pCLine->getType() : 0;
  const wchar_t* topic = type == 1   ? L"KYR_HELP_LINEAR_AXIS_DLG"
                         : type == 2 ? L"KYR_HELP_ARC_AXIS_DLG"
                         : type == 3 ? L"KYR_HELP_CIRC_AXIS_DLG"
                                     : L"KYR_HELP_AXIS_DLG";
  if (gpKyContext) gpKyContext->Help(topic, nullptr);
  return TRUE;
}

BOOL CCommonAxisDlg::OnToolTip(UINT id, NMHDR* notification, LRESULT* result) {
  return ToolTipText(id, notification, result);
}

void CCommonAxisDlg::OnOK() {
  if (!m_pCLine) {
    KYR_ASSERT(m_pCLine);
    EndDialog(IDOK);
    return;
  }
  KyrStringWList names;
  for (int r = 1; r <= m_grid.GetRowCount() - 2; ++r) names.Add(KyrStringW(m_grid.GetItemText(r, 0).GetString()));
  const KyrStringWList current = m_pCLine->getMarkers();
  bool same = names.GetCount() == current.GetCount();
  for (int i = 0; same && i < names.GetCount(); ++i) same = names[i] == current[i];
  if (!same && !m_pCLine->setMarkers(names)) return;
  if (m_page && !m_page->apply()) return;
  GridDialogClosed();
  EndDialog(IDOK);
}

void CCommonAxisDlg::OnCancel() {
  GridDialogClosed();
  EndDialog(IDCANCEL);
}
