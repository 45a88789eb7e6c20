// The "Reports" page of the drilling property dialog.
#include "CReportDlg.h"

#include <filesystem>
#include <string>

#include "CKyGNBEditManager.h"
#include "module/CKyGNBManager.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui_layout.h"

namespace {
constexpr wchar_t kSettings[] = L"KyGNB";
constexpr wchar_t kLayoutKey[] = L"Dlg.Report.listTable";
constexpr int kBorder = 30;
constexpr COLORREF kSelection = 0xFF0000;
constexpr int kEscape = 27;
constexpr int32_t kPositionMask = 15;
constexpr int32_t kVertical = 0x40;
constexpr int32_t kKeepOwnSettings = 7;

bool sameName(IXMLDOMNode* node, const wchar_t* name) {
  std::wstring own;
  node->get_nodeName(&own);
  return kyrFoldCase(own) == kyrFoldCase(name);
}

IXMLDOMNodePtr firstChild(IXMLDOMNode* node) {
  IXMLDOMNode* raw = nullptr;
  IXMLDOMNodePtr child;
  if (node && node->get_firstChild(&raw) == S_OK) child.Attach(raw);
  return child;
}

IXMLDOMNodePtr nextSibling(IXMLDOMNode* node) {
  IXMLDOMNode* raw = nullptr;
  IXMLDOMNodePtr next;
  if (node->get_nextSibling(&raw) == S_OK) next.Attach(raw);
  return next;
}

// The first element of that name in document order.
IXMLDOMNodePtr findElement(IXMLDOMNode* node, const wchar_t* name) {
  for (IXMLDOMNodePtr child = firstChild(node); child; child = nextSibling(child)) {
    DOMNodeType type = NODE_INVALID;
    if (FAILED(child->get_nodeType(&type)) || type != NODE_ELEMENT) continue;
    if (sameName(child, name)) return child;
    if (IXMLDOMNodePtr inner = findElement(child, name)) return inner;
  }
  return IXMLDOMNodePtr();
}

struct ColumnDef {
  unsigned title;
  int width;
};
const ColumnDef kColumnDefs[] = {{0, 20},
                                 {IDS_GNB_FIELD, 150},
                                 {IDS_GNB_TEXT_ALIGNMENT, 150},
                                 {IDS_GNB_TEXT_DIRECTION, 150},
                                 {IDS_GNB_DATA_OUTPUT, 150},
                                 {IDS_GNB_VALUE, 150}};
}  // namespace

CReportDlg::CReportDlg(CWnd* parent) : CxDialog(IDD_GNB_REPORT_PAGE, parent) { GNBRegisterDialogs(); }

BOOL CReportDlg::CreatePageWindow() {
  KyUiResourceScope scope(kGNBModule);
  return CxDialog::Create(IDD_GNB_REPORT_PAGE, nullptr);
}

KyrStringW CReportDlg::getText() { return LoadModuleText(IDS_GNB_REPORTS_PAGE); }

IKyGNBGrid* CReportDlg::grid() const { return m_controller ? m_controller->GetGrid() : nullptr; }

KyrStringW CReportDlg::PositionLabel(int32_t flags) {
  switch (flags & kPositionMask) {
    case 1: return LoadModuleText(IDS_GNB_TEXT_CENTER);
    case 2: return LoadModuleText(IDS_GNB_TEXT_RIGHT);
    case 3: return LoadModuleText(IDS_GNB_TEXT_OVER);
    default: return KyrStringW();
  }
}

KyrStringW CReportDlg::DirectionLabel(int32_t flags) {
  return LoadModuleText((flags & kVertical) ? IDS_GNB_TEXT_VERTICAL : IDS_GNB_TEXT_HORIZONTAL);
}

BOOL CReportDlg::OnInitDialog() {
  CxDialog::OnInitDialog();
  EnableToolTips(TRUE);
  m_list = CxTreeListCtrl::FromDialogItem(this, IDC_GNB_REPORT_LIST);
  if (m_list) {
    m_list->SetImageList(16);
    m_list->SetSelectionType(1, kSelection);
    m_list->EnableDlgKey(kEscape);
    for (int c = 0; c < kColumns; ++c) {
      const ColumnDef& def = kColumnDefs[c];
      m_list->InsertColumn(c, def.title ? LoadModuleText(def.title).c_str() : L"", 0, def.width);
      m_list->SetItemBorder(nullptr, c, kBorder);
      if (c == kAlignment || c == kDirection) m_list->SetItemEditCtrl(nullptr, c, TLE_DROPDOWN);
    }
    m_list->SetTreeColumn(12, 1);
    m_list->LoadState(kSettings, kLayoutKey);
  }
  loadDefaults();
  FillReportList();
  kyrDialogLayout().Register(this, IDD_GNB_REPORT_PAGE, TRUE, FALSE, 0, FALSE, 0);
  return TRUE;
}

void CReportDlg::loadDefaults() {
  m_entry = IXMLDOMNodePtr();
  m_document = IXMLDOMDocumentPtr();
  const KyrStringW path = gpKyContext ? gpKyContext->getPath(CKyGNBManager::kDefaultsFile) : KyrStringW();
  std::error_code error;
  if (path.IsEmpty() || !std::filesystem::exists(std::filesystem::path(path.c_str()), error)) return;
  IXMLDOMDocumentPtr document;
  bool loaded = false;
  if (FAILED(document.CreateInstance(L"Microsoft.xmldom")) || !document ||
      FAILED(document->raw_load(path.c_str(), &loaded)) || !loaded)
    return;
  m_document = document;
  // Names are compared as the defaults loader compares them, so that every report it defines shows.
  m_entry = findElement(m_document, L"ReportEntry");
}

IXMLDOMElementPtr CReportDlg::reportElement(const KyrStringW& id) const {
  for (IXMLDOMNodePtr child = firstChild(m_entry); child; child = nextSibling(child)) {
    IXMLDOMElementPtr element(child);
    if (element && sameName(child, L"Report") && CKyGNBManager::ReadAttributeString(element, L"id") == id)
      return element;
  }
  return IXMLDOMElementPtr();
}

void CReportDlg::FillReportList() {
  if (!m_list) return;
  m_list->DeleteAllItems();
  m_filled = false;
  m_reports.RemoveAll();
  IKyGNBGrid* g = grid();
  if (!m_entry || !g) return;
  g_GNBManager.GetReportEntries(m_reports);
  GNBReportEntryArray current;
  g->GetReports(current);
  for (int i = 0; i < m_reports.GetSize(); ++i) {
    GNBReportEntry& report = m_reports[i];
    HTLITEM row = m_list->InsertItem(std::to_wstring(i + 1).c_str());
    m_list->SetItemData(row, i);
    bool checked = false;
    for (int k = 0; k < current.GetSize(); ++k) {
      const GNBReportEntry& own = current[k];
      if (own.id != report.id) continue;
      checked = true;
      if (own.pointType == kKeepOwnSettings) continue;
      report.textFlags = own.textFlags;
      report.pointType = own.pointType;
      report.formulaId = own.formulaId;
      report.objectId = own.objectId;
    }
    m_list->SetItemText(row, kField, report.name.c_str());
    m_list->SetItemCheckState(row, kField, checked ? TL_CHECKED : TL_UNCHECKED);
    m_list->SetItemText(row, kAlignment, PositionLabel(report.textFlags).c_str());
    m_list->SetItemText(row, kDirection, DirectionLabel(report.textFlags).c_str());
    IXMLDOMElementPtr element = reportElement(report.id);
    if (!element) continue;
    KyrArray<KyrStringW> titles, formulas, suffixes;
    kyrIntArray codes, ids;
    int chosen = 0;
    if (SUCCEEDED(CKyGNBManager::ReadPointTypes(element, titles, codes, chosen))) {
      for (int k = 0; k < codes.GetSize(); ++k)
        if (codes[k] == report.pointType) m_list->SetItemText(row, kDataOutput, titles[k].c_str());
      if (codes.GetSize() > 1) m_list->SetItemEditCtrl(row, kDataOutput, TLE_DROPDOWN);
    }
    titles.RemoveAll();
    if (SUCCEEDED(CKyGNBManager::ReadFormulas(element, titles, formulas, suffixes, ids, chosen))) {
      for (int k = 0; k < ids.GetSize(); ++k) {
        if (ids[k] != report.formulaId) continue;
        m_list->SetItemText(row, kValue, titles[k].c_str());
        report.formula = formulas[k];
        report.titleSuffix = suffixes[k];
      }
      if (ids.GetSize() > 1) m_list->SetItemEditCtrl(row, kValue, TLE_DROPDOWN);
    }
  }
  m_filled = true;
}

void CReportDlg::onBeginEdit(const TLNM_ITEM& nm) {
  auto& choices = m_list->GetInPlaceChoices();
  choices.clear();
  if (!grid()) return;
  const int index = int(nm.itemData);
  if (nm.iSubItem == kAlignment) {
    for (int32_t position : {2, 1, 3}) choices.push_back(PositionLabel(position).c_str());
  } else if (nm.iSubItem == kDirection) {
    choices = {DirectionLabel(kVertical).c_str(), DirectionLabel(0).c_str()};
  } else if ((nm.iSubItem == kDataOutput || nm.iSubItem == kValue) && index >= 0 && index < m_reports.GetSize()) {
    IXMLDOMElementPtr element = reportElement(m_reports[index].id);
    KyrArray<KyrStringW> titles, formulas, suffixes;
    kyrIntArray codes, ids;
    int chosen = 0;
    if (element && nm.iSubItem == kDataOutput) CKyGNBManager::ReadPointTypes(element, titles, codes, chosen);
    if (element && nm.iSubItem == kValue) CKyGNBManager::ReadFormulas(element, titles, formulas, suffixes, ids, chosen);
    for (int k = 0; k < titles.GetSize(); ++k) choices.push_back(titles[k].c_str());
  }
}

void CReportDlg::onEndEdit(const TLNM_ITEM& nm) {
  const int index = int(nm.itemData);
  if (!grid() || index < 0 || index >= m_reports.GetSize()) return;
  GNBReportEntry& report = m_reports[index];
  const KyrStringW text(nm.editText.c_str());
  if (nm.iSubItem == kAlignment || nm.iSubItem == kDirection) {
    for (int32_t position : {1, 2, 3})
      if (text == PositionLabel(position)) report.textFlags = (report.textFlags & ~kPositionMask) | position;
    if (text == DirectionLabel(kVertical)) report.textFlags |= kVertical;
    if (text == DirectionLabel(0)) report.textFlags &= ~kVertical;
    return;
  }
  IXMLDOMElementPtr element = reportElement(report.id);
  if (!element) return;
  KyrArray<KyrStringW> titles, formulas, suffixes;
  kyrIntArray codes, ids;
  int chosen = 0;
  if (nm.iSubItem == kDataOutput && SUCCEEDED(CKyGNBManager::ReadPointTypes(element, titles, codes, chosen))) {
    for (int k = 0; k < titles.GetSize(); ++k)
      if (titles[k] == text) {
        report.pointType = codes[k];
        break;
      }
  } else if (nm.iSubItem == kValue &&
             SUCCEEDED(CKyGNBManager::ReadFormulas(element, titles, formulas, suffixes, ids, chosen))) {
    for (int k = 0; k < titles.GetSize(); ++k)
      if (titles[k] == text) {
        report.formulaId = ids[k];
        report.formula = formulas[k];
        report.titleSuffix = suffixes[k];
        break;
      }
  }
}

void CReportDlg::Apply() {
  IKyGNBGrid* g = grid();
  // An unfilled list says nothing about what the grid should output: it keeps its reports.
  if (!g || !m_list || !m_filled) return;
  GNBReportEntryArray chosen;
  for (int r = 0; r < m_list->GetItemCount(); ++r) {
    HTLITEM row = m_list->GetItem(r);
    const int index = int(m_list->GetItemData(row));
    if (index >= 0 && index < m_reports.GetSize() && m_list->GetItemCheckState(row, kField) == TL_CHECKED)
      chosen.Add(m_reports[index]);
  }
  // Reports the defaults do not define are not shown, so the page leaves them as they are.
  GNBReportEntryArray current;
  g->GetReports(current);
  for (int k = 0; k < current.GetSize(); ++k) {
    bool shown = false;
    for (int i = 0; i < m_reports.GetSize() && !shown; ++i) shown = m_reports[i].id == current[k].id;
    if (!shown) chosen.Add(current[k]);
  }
  g->SetReports(chosen);
}

BOOL CReportDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != IDC_GNB_REPORT_LIST || !m_list) return CxDialog::OnNotify(wParam, lParam, result);
  const auto& nm = *reinterpret_cast<const TLNM_ITEM*>(lParam);
  *result = 0;
  if (header->code == TLN_PREPAREEDIT) onBeginEdit(nm);
  else if (header->code == TLN_ENDEDIT) onEndEdit(nm);
  return TRUE;
}

void CReportDlg::OnCancel() {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_CLOSE);
}

HRESULT CReportDlg::onNotice(int code, INT_PTR argument, INT_PTR window) {
  switch (code) {
    case kGNBPageCreate:
      if (!GetSafeHwnd()) CreatePageWindow();
      break;
    case kGNBPageApply:
      if (GetSafeHwnd()) {
        SetFocus();
        Apply();
        if (m_list) m_list->SaveState(kSettings, kLayoutKey);
      }
      break;
    case kGNBPageReload:
      if (argument == 0) FillReportList();
      break;
    case kGNBPageHelp:
      if (gpKyContext) gpKyContext->Help(L"KYR_HELP_GNB_REPORT", reinterpret_cast<KyUiWindow*>(window));
      break;
    case kGNBPageOptions: KyOpenParamDialog(reinterpret_cast<KyUiWindow*>(window), L"GNBALL"); break;
    default: break;
  }
  return S_OK;
}
