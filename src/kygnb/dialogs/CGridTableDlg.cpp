// The "Grid" page of the drilling property dialog.
#include "CGridTableDlg.h"

#include <cwchar>
#include <string>

#include "CKyGNBEditManager.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrNumbers.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui_layout.h"

namespace {
constexpr wchar_t kSettings[] = L"KyGNB";
constexpr wchar_t kLayoutKey[] = L"Dlg.Grid.listGrid";
constexpr int kRowImage = 4;
constexpr int kBorder = 30;
constexpr COLORREF kSelection = 0xFF0000;
constexpr int kEscape = 27;
const unsigned kRowLabels[] = {IDS_GNB_X_CAPTION, IDS_GNB_H_CAPTION, IDS_GNB_Y_CAPTION};
const int kLabelMultiples[] = {1, 2, 4, 5, 10};

std::wstring number(double v) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%g", v);
  return buffer;
}

struct ColumnDef {
  unsigned title;
  int width;
  int editor;
  unsigned tip;
};
const ColumnDef kColumnDefs[] = {{0, 30, TLE_NONE, 0},
                              {IDS_GNB_FROM, 60, TLE_EDIT, 0},
                              {IDS_GNB_TO, 60, TLE_EDIT, 0},
                              {IDS_GNB_STEP, 60, TLE_EDIT, 0},
                              {IDS_GNB_LABEL_STEP, 60, TLE_DROPDOWN, 0},
                              {IDS_GNB_SCALE, 60, TLE_EDIT, 0},
                              {IDS_GNB_LEGEND, 90, TLE_EDIT, 0},
                              {IDS_GNB_AXIS, 50, TLE_NONE, IDS_GNB_SHOW_AXIS},
                              {IDS_GNB_LINES, 50, TLE_NONE, IDS_GNB_SHOW_LINES}};
}  // namespace

CGridTableDlg::CGridTableDlg(CWnd* parent) : CxDialog(IDD_GNB_GRID_PAGE, parent) { GNBRegisterDialogs(); }

BOOL CGridTableDlg::CreatePageWindow() {
  KyUiResourceScope scope(kGNBModule);
  return CxDialog::Create(IDD_GNB_GRID_PAGE, nullptr);
}

KyrStringW CGridTableDlg::getText() { return LoadModuleText(IDS_GNB_GRID_PAGE); }

IKyGNBGrid* CGridTableDlg::grid() const { return m_controller ? m_controller->GetGrid() : nullptr; }

BOOL CGridTableDlg::OnInitDialog() {
  CxDialog::OnInitDialog();
  EnableToolTips(TRUE);
  m_list = CxTreeListCtrl::FromDialogItem(this, IDC_GNB_GRID_LIST);
  if (m_list) {
    m_list->SetImageList(16);
    m_list->EnableDlgKey(kEscape);
    m_list->SetSelectionType(1, kSelection);
    for (int c = 0; c < kColumns; ++c) {
      const ColumnDef& def = kColumnDefs[c];
      m_list->InsertColumn(c, def.title ? LoadModuleText(def.title).c_str() : L"", 0, def.width);
      if (def.tip) m_list->SetColumnToolTip(c, LoadModuleText(def.tip).c_str());
      m_list->SetItemBorder(nullptr, c, kBorder);
      if (def.editor != TLE_NONE) m_list->SetItemEditCtrl(nullptr, c, def.editor);
    }
    m_list->SetTreeColumn(12, 1);
    m_list->LoadState(kSettings, kLayoutKey);
  }
  Fill();
  kyrDialogLayout().Register(this, IDD_GNB_GRID_PAGE, TRUE, FALSE, 0, FALSE, 0);
  return TRUE;
}

void CGridTableDlg::showRow(HTLITEM row, const KyGNBAxisParams& a) {
  m_list->SetItemText(row, kFrom, number(a.from).c_str());
  m_list->SetItemText(row, kTo, number(a.to).c_str());
  m_list->SetItemText(row, kStep, number(a.step).c_str());
  m_list->SetItemText(row, kLabelStep, number(a.labelStep).c_str());
  m_list->SetItemText(row, kScale, number(a.scale).c_str());
  m_list->SetItemText(row, kLegend, a.caption.c_str());
  m_list->SetItemCheckState(row, kAxisShown, a.showAxis ? TL_CHECKED : TL_UNCHECKED);
  m_list->SetItemCheckState(row, kLinesShown, a.showLines ? TL_CHECKED : TL_UNCHECKED);
}

void CGridTableDlg::Fill() {
  if (!m_list) return;
  m_list->DeleteAllItems();
  IKyGNBGrid* g = grid();
  if (!g) return;
  for (int index = 0; index < 3; ++index) {
    KyGNBAxisParams a;
    g->GetAxisParams(a, index);
    HTLITEM row = m_list->InsertItem(LoadModuleText(kRowLabels[index]).c_str());
    m_list->SetItemImage(row, 0, kRowImage);
    m_list->SetItemData(row, index);
    showRow(row, a);
  }
  KYRVariant plane, absolute;
  g->GetProperty(L"DrawPlane", plane);
  g->GetProperty(L"DrawAbsCoord", absolute);
  CheckDlgButton(IDC_GNB_DRAW_PLAN, plane.GetAsBool() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_GNB_ABS_COORD, absolute.GetAsBool() ? BST_CHECKED : BST_UNCHECKED);
  KyGePoint3d offset;
  g->GetOriginOffset(offset);
  SetDlgItemText(IDC_GNB_OFFSET_X, number(offset.x).c_str());
  SetDlgItemText(IDC_GNB_OFFSET_H, number(offset.z).c_str());
}

void CGridTableDlg::commitRow(HTLITEM row, KyGNBAxisParams& a) {
  IKyGNBGrid* g = grid();
  a.Normalize(true);
  // The scale is not normalised; one not above zero keeps the grid's own.
  KyGNBAxisParams before;
  const int index = int(m_list->GetItemData(row));
  g->GetAxisParams(before, index);
  if (!(a.scale > 0.0)) a.scale = before.scale;
  g->SetAxisParams(a, index);
  g->Update();
  g->GetAxisParams(a, index);
  showRow(row, a);
}

void CGridTableDlg::onPrepareEdit(const TLNM_ITEM& nm) {
  IKyGNBGrid* g = grid();
  if (nm.iSubItem != kLabelStep || !g) return;
  KyGNBAxisParams a;
  g->GetAxisParams(a, int(nm.itemData));
  auto& choices = m_list->GetInPlaceChoices();
  choices.clear();
  for (int k : kLabelMultiples) choices.push_back(number(a.step * k));
}

void CGridTableDlg::onEndEdit(const TLNM_ITEM& nm) {
  IKyGNBGrid* g = grid();
  if (!g) return;
  KyGNBAxisParams a;
  g->GetAxisParams(a, int(nm.itemData));
  const double v = kyrParseDouble(nm.editText.c_str());
  switch (nm.iSubItem) {
    case kFrom: a.from = v; break;
    case kTo: a.to = v; break;
    case kStep: a.step = v; break;
    case kLabelStep: a.labelStep = v; break;
    case kScale: a.scale = v; break;
    case kLegend: a.caption = nm.editText.c_str(); break;
    default: return;
  }
  commitRow(nm.hItem, a);
}

void CGridTableDlg::onCheck(const TLNM_ITEM& nm) {
  IKyGNBGrid* g = grid();
  if (!g || (nm.iSubItem != kAxisShown && nm.iSubItem != kLinesShown)) return;
  KyGNBAxisParams a;
  g->GetAxisParams(a, int(nm.itemData));
  const bool on = nm.item.iChecked == TL_CHECKED;
  if (nm.iSubItem == kAxisShown) a.showAxis = on;
  else a.showLines = on;
  commitRow(nm.hItem, a);
}

BOOL CGridTableDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != IDC_GNB_GRID_LIST || !m_list) return CxDialog::OnNotify(wParam, lParam, result);
  const auto& nm = *reinterpret_cast<const TLNM_ITEM*>(lParam);
  *result = 0;
  switch (header->code) {
    case TLN_PREPAREEDIT: onPrepareEdit(nm); break;
    case TLN_ENDEDIT: onEndEdit(nm); break;
    case TLN_CHECKED: onCheck(nm); break;
    default: break;
  }
  return TRUE;
}

void CGridTableDlg::applyOffset() {
  CString x, h;
  GetDlgItemText(IDC_GNB_OFFSET_X, x);
  GetDlgItemText(IDC_GNB_OFFSET_H, h);
  if (IKyGNBGrid* g = grid())
    g->SetOriginOffset(KyGePoint3d(kyrParseDouble(x.GetString()), 0.0, kyrParseDouble(h.GetString())));
}

BOOL CGridTableDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  IKyGNBGrid* g = grid();
  if (id == IDC_GNB_DRAW_PLAN || id == IDC_GNB_ABS_COORD) {
    if (!g) return TRUE;
    const bool on = IsDlgButtonChecked(int(id)) == BST_CHECKED;
    g->SetProperty(id == IDC_GNB_DRAW_PLAN ? L"DrawPlane" : L"DrawAbsCoord", KYRVariant(int32_t(on ? 1 : 0)));
    if (id == IDC_GNB_ABS_COORD) applyOffset();
    g->Update();
    return TRUE;
  }
  return CxDialog::OnCommand(wParam, lParam);
}

void CGridTableDlg::OnCancel() {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_CLOSE);
}

HRESULT CGridTableDlg::onNotice(int code, INT_PTR argument, INT_PTR window) {
  switch (code) {
    case kGNBPageCreate:
      if (!GetSafeHwnd()) CreatePageWindow();
      break;
    case kGNBPageApply:
      if (GetSafeHwnd()) {
        SetFocus();
        applyOffset();
        if (m_list) m_list->SaveState(kSettings, kLayoutKey);
      }
      break;
    case kGNBPageReload:
      if (argument == 0) Fill();
      break;
    case kGNBPageHelp:
      if (gpKyContext) gpKyContext->Help(L"KYR_HELP_GNB_GRID", reinterpret_cast<KyUiWindow*>(window));
      break;
    case kGNBPageOptions: KyOpenParamDialog(reinterpret_cast<KyUiWindow*>(window), L"GNB_GRID"); break;
    default: break;
  }
  return S_OK;
}
