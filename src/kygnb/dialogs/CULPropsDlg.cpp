// The "Utility lines" page of the drilling property dialog.
#include "CULPropsDlg.h"

#include <string>

#include "CKyGNBEditManager.h"
#include "module/CKyGNBManager.h"
#include "CProfilePropsDlg.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrNumbers.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui_layout.h"

namespace {
constexpr int kEndEdit = -176;
constexpr int kSelChange = -101;
constexpr int kClick = -2;
constexpr int kRightClick = -5;
constexpr int kBatchEnd = 1025;
constexpr wchar_t kNewRow[] = L"*";
enum MenuCommand : UINT { kInsertRow = 1, kDeleteRow = 2, kRowCount = 3 };
const int kWidths[] = {20, 90, 70, 50, 50, 70, 70, 70};

IKyGNBUtilityLines* lineOf(IKyObject* object) { return GNBFace<IKyGNBUtilityLines>(object, IID_IKyGNBUtilityLines); }

void updateInDrawing(IKyObject* object) {
  if (auto* db = GNBFace<IKyDbObject>(object, IID_IKyDbObject)) db->update();
}
}  // namespace

CULPropsDlg::CULPropsDlg(CWnd* parent) : CxDialog(IDD_GNB_UL_PAGE, parent) { GNBRegisterDialogs(); }

CULPropsDlg::~CULPropsDlg() {
  if (!m_table) return;
  if (m_table->GetSafeHwnd()) m_table->DestroyWindow();
  delete m_table;
}

BOOL CULPropsDlg::CreatePageWindow() {
  KyUiResourceScope scope(kGNBModule);
  return CxDialog::Create(IDD_GNB_UL_PAGE, nullptr);
}

KyrStringW CULPropsDlg::getText() { return LoadModuleText(IDS_GNB_UL_PAGE); }

IKyGNBGrid* CULPropsDlg::grid() const { return m_controller ? m_controller->GetGrid() : nullptr; }

BOOL CULPropsDlg::OnInitDialog() {
  CxDialog::OnInitDialog();
  EnableToolTips(TRUE);
  if (!m_table) {
    CGridCtrl::RegisterClass();
    m_table = new CGridCtrl;
    m_table->Create(CRect(300, 300, 500, 500), this, IDC_GNB_UL_TABLE, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    m_table->SetColumnCount(kColumns);
    m_table->SetRowCount(1);
    m_table->SetFixedRowCount(1);
    const std::wstring titles[] = {L"",
                                   LoadModuleText(IDS_GNB_UL_TYPE).c_str(),
                                   LoadModuleText(IDS_GNB_LABEL).c_str(),
                                   LoadModuleText(IDS_GNB_X_CAPTION).c_str(),
                                   LoadModuleText(IDS_GNB_H_CAPTION).c_str(),
                                   GNBAbsoluteCaption(L"X").c_str(),
                                   GNBAbsoluteCaption(L"H").c_str(),
                                   LoadModuleText(IDS_GNB_FROM_SURFACE).c_str()};
    for (int c = 0; c < kColumns; ++c) {
      m_table->SetColumnWidth(c, kWidths[c]);
      m_table->SetItemText(0, c, titles[c].c_str());
    }
  }
  ReloadLines();
  return TRUE;
}

void CULPropsDlg::ReloadLines() {
  if (!m_table) return;
  while (m_table->GetRowCount() > 1) m_table->DeleteRow(m_table->GetRowCount() - 1);
  m_rows.assign(1, -1);
  m_ids.RemoveAll();
  IKyGNBGrid* g = grid();
  if (!g) return;
  g->GetChildObjects(m_ids, IID_IKyGNBUtilityLines, true);
  m_surface = GNBSurfaceOf(g);
  fillTable();
}

int CULPropsDlg::rowIndex(int row) const { return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : -1; }

void CULPropsDlg::fillTable() {
  int select = 1;
  const kyrWorkID wanted = m_controller->GetCurrentObject();
  for (int i = 0; i < m_ids.GetSize(); ++i) {
    MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(m_ids[i]) : nullptr, false);
    IKyGNBUtilityLines* line = lineOf(object.p);
    if (!line) continue;
    const int row = m_table->InsertRow(L"");
    m_rows.push_back(i);
    fillRow(row, line);
    if (m_ids[i] == wanted) select = row;
  }
  m_table->InsertRow(kNewRow);
  m_rows.push_back(-1);
  SelectCell(select, 0);
}

void CULPropsDlg::fillRow(int row, IKyGNBUtilityLines* line) {
  IKyGNBGrid* g = grid();
  if (!g || !line) return;
  KyGePoint3d position, absolute;
  line->GetPosition(position, false);
  g->ConvertPoint(absolute, position, 2);
  KYRVariant type, label;
  line->GetProperty(L"ULType", type);
  line->GetProperty(L"ULLabel", label);
  m_table->SetItemText(row, kNumber, std::to_wstring(row).c_str());
  m_table->SetItemText(row, kType, type.GetAsString().c_str());
  m_table->SetItemText(row, kLabel, label.GetAsString().c_str());
  const double numbers[] = {position.x, position.z, absolute.x, absolute.z, GNBDepthOf(m_surface.p, position)};
  for (int c = kX; c <= kDepth; ++c) m_table->SetItemText(row, c, FormatNumber(numbers[c - kX], 3).c_str());
}

void CULPropsDlg::SelectCell(int row, int column) {
  if (!m_table || !m_table->IsValid(row, column)) return;
  m_table->SetFocusCell(row, column);
  m_table->SetSelectedRange(row, column, row, column);
  onSelect(row);
}

LRESULT CULPropsDlg::onSelect(int row) {
  const int index = rowIndex(row);
  kyrWorkIDArray highlight;
  if (index < 0 || index >= m_ids.GetSize()) {
    m_current = kyrWorkID();
  } else {
    if (!m_current.IsNull() && m_current == m_ids[index]) return 0;
    m_current = m_ids[index];
    highlight.Add(m_current);
  }
  if (gpKyObjManager) {
    gpKyObjManager->unhighlightAll();
    for (int i = 0; i < highlight.GetSize(); ++i) gpKyObjManager->highlightObject(highlight[i]);
  }
  return 0;
}

bool CULPropsDlg::addLine() {
  IKyObject* gridObject = m_controller ? m_controller->GetGridObject() : nullptr;
  if (!gridObject || !gpKyObjManager) return false;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyGNBUtilityLines, 0), false);
  IKyGNBUtilityLines* line = lineOf(object.p);
  if (!line || m_controller->AddToGridDocument(object.p) != S_OK) return false;
  line->AttachToGrid(gridObject->ID(), 0);
  line->SetPosition(KyGePoint3d(), false);
  updateInDrawing(object.p);
  return true;
}

void CULPropsDlg::reloadKeepingFocus() {
  const CCellID focus = m_table->GetFocusCell();
  ReloadLines();
  SelectCell(focus.row, focus.col);
}

LRESULT CULPropsDlg::onEndEdit(int row, int column) {
  IKyGNBGrid* g = grid();
  IKyObject* gridObject = m_controller ? m_controller->GetGridObject() : nullptr;
  if (!g || !gridObject || !gpKyObjManager) return 1;
  const CString text = m_table->GetItemText(row, column);
  int index = rowIndex(row);
  const bool newRow = m_table->GetItemText(row, kNumber) == kNewRow;
  MObjPtr<IKyObject> object;
  if (newRow) {
    object = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyGNBUtilityLines, 0), false);
    IKyGNBUtilityLines* created = lineOf(object.p);
    // The link to the grid needs the line's identity in the document, so it joins the document first.
    if (!created || m_controller->AddToGridDocument(object.p) != S_OK) return 1;
    created->AttachToGrid(gridObject->ID(), 0);
    created->SetPosition(KyGePoint3d(), false);
    index = m_ids.Add(object->ID());
  } else if (index >= 0 && index < m_ids.GetSize()) {
    object = MObjPtr<IKyObject>(gpKyObjManager->getObject(m_ids[index]), false);
  }
  IKyGNBUtilityLines* line = lineOf(object.p);
  if (!line) return 0;
  KyGePoint3d point;
  line->GetPosition(point, false);
  const double value = kyrParseDouble(text.GetString());
  switch (column) {
    case kLabel: line->SetProperty(L"ULLabel", KYRVariant(KyrStringW(text.GetString()))); break;
    case kX: point.x = value; break;
    case kH: point.z = value; break;
    case kAbsX:
    case kAbsH:
      g->ConvertPoint(point,
                      KyGePoint3d(kyrParseDouble(m_table->GetItemText(row, kAbsX).GetString()), 0.0,
                                  kyrParseDouble(m_table->GetItemText(row, kAbsH).GetString())),
                      1);
      break;
    case kDepth: GNBSetDepth(m_surface.p, point, value); break;
    default: break;
  }
  if (column >= kX && column <= kDepth) line->SetPosition(point, false);
  if (newRow) {
    m_table->SetItemText(row, kNumber, std::to_wstring(index + 1).c_str());
    m_rows[size_t(row)] = index;
    const CCellID focus = m_table->GetFocusCell();
    m_table->InsertRow(kNewRow);
    m_rows.push_back(-1);
    SelectCell(focus.row, focus.col);
  }
  updateInDrawing(object.p);
  fillRow(row, line);
  return 0;
}

LRESULT CULPropsDlg::onRightClick(int row) {
  if (row < 1) return 0;
  if (!grid()) return 1;
  CMenu menu;
  menu.CreatePopupMenu();
  if (rowIndex(row) != -1) {
    menu.AppendMenu(MF_STRING, kInsertRow, LoadModuleText(IDS_GNB_INSERT_ROW).c_str());
    menu.AppendMenu(MF_STRING, kDeleteRow, LoadModuleText(IDS_GNB_DELETE_ROW).c_str());
  }
  menu.AppendMenu(MF_STRING, kRowCount, LoadModuleText(IDS_GNB_SET_ROW_COUNT).c_str());
  const UINT command = UINT(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, this));
  if (command == kInsertRow) {
    if (!addLine()) return 1;
  } else if (command == kDeleteRow) {
    // The line shown is the one erased, whichever row was clicked.
    MObjPtr<IKyObject> object(m_current.IsNull() ? nullptr : gpKyObjManager->getObject(m_current), false);
    auto* db = GNBFace<IKyDbObject>(object.p, IID_IKyDbObject);
    if (!db) return 1;
    db->erase();
  } else if (command == kRowCount) {
    KyrStringW text(std::to_wstring(m_ids.GetSize()).c_str());
    if (InputText(text, LoadModuleText(IDS_GNB_ROW_COUNT).c_str(), nullptr, GetSafeHwnd()) < 0) return 0;
    int count = int(kyrParseDouble(text.c_str()));
    if (count < 0) count = 0;
    if (count == m_ids.GetSize()) return 0;
    for (int n = m_ids.GetSize(); n < count; ++n)
      if (!addLine()) return 1;
    for (int i = m_ids.GetSize() - 1; i >= count; --i) {
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(m_ids[i]), false);
      if (auto* db = GNBFace<IKyDbObject>(object.p, IID_IKyDbObject)) db->erase();
    }
  } else {
    return 0;
  }
  reloadKeepingFocus();
  return 0;
}

void CULPropsDlg::refreshLine(IKyObject* object) {
  IKyGNBUtilityLines* line = lineOf(object);
  if (!m_table || !line) return;
  for (int row = 1; row < int(m_rows.size()); ++row) {
    const int index = m_rows[size_t(row)];
    if (index >= 0 && index < m_ids.GetSize() && m_ids[index] == object->ID()) fillRow(row, line);
  }
}

BOOL CULPropsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != IDC_GNB_UL_TABLE || !m_table) return CxDialog::OnNotify(wParam, lParam, result);
  const auto& nm = *reinterpret_cast<const NM_GRIDVIEW*>(lParam);
  switch (int(header->code)) {
    case kEndEdit: *result = onEndEdit(nm.iRow, nm.iColumn); return TRUE;
    case kRightClick: *result = onRightClick(nm.iRow); return TRUE;
    case kSelChange:
    case kClick: *result = onSelect(nm.iRow); return TRUE;
    case kBatchEnd: *result = onSelect(nm.iRow); return TRUE;
    default: return CxDialog::OnNotify(wParam, lParam, result);
  }
}

BOOL CULPropsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == ID_GNB_ADD_UL) {
    if (addLine()) reloadKeepingFocus();
    return TRUE;
  }
  if (id == ID_GNB_DELETE_UL) {
    MObjPtr<IKyObject> object(m_current.IsNull() || !gpKyObjManager ? nullptr : gpKyObjManager->getObject(m_current),
                              false);
    if (auto* db = GNBFace<IKyDbObject>(object.p, IID_IKyDbObject)) {
      db->erase();
      reloadKeepingFocus();
    }
    return TRUE;
  }
  if (id == ID_GNB_DRAW_UL) {
    IKyObject* gridObject = m_controller ? m_controller->GetGridObject() : nullptr;
    if (!gridObject || !gpKyObjManager) return TRUE;
    gpKyObjManager->unhighlightAll();
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyGNBUtilityLines, 0), false);
    if (IKyGNBUtilityLines* line = lineOf(object.p)) {
      line->AttachToGrid(gridObject->ID(), 0);
      if (auto* entity = dynamic_cast<IKyEntity*>(object.p)) entity->placeObject(0, nullptr);
    }
    reloadKeepingFocus();
    return TRUE;
  }
  return CxDialog::OnCommand(wParam, lParam);
}

void CULPropsDlg::OnCancel() {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_CLOSE);
}

HRESULT CULPropsDlg::onNotice(int code, INT_PTR argument, INT_PTR window) {
  switch (code) {
    case kGNBPageCreate:
      if (!GetSafeHwnd()) CreatePageWindow();
      break;
    case kGNBPageApply:
      if (GetSafeHwnd()) SetFocus();
      break;
    case kGNBPageReload:
      if (argument == 0) ReloadLines();
      else refreshLine(reinterpret_cast<IKyObject*>(argument));
      break;
    case kGNBPageLayout:
      if (argument == 0 && gpKyObjManager && !m_current.IsNull()) gpKyObjManager->highlightObject(m_current);
      if (argument == 2 && GetSafeHwnd()) kyrDialogLayout().Register(this, IDD_GNB_UL_PAGE, TRUE, FALSE, 0, FALSE, 0);
      break;
    case kGNBPageHelp:
      if (gpKyContext) gpKyContext->Help(L"KYR_HELP_GNB_UL", reinterpret_cast<KyUiWindow*>(window));
      break;
    case kGNBPageOptions: KyOpenParamDialog(reinterpret_cast<KyUiWindow*>(window), L"UTILITY_LINES"); break;
    default: break;
  }
  return S_OK;
}
