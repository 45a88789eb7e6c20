// The common body of the drilling point pages.
#include "GNBPointsPage.h"

#include <string>

#include "CKyGNBEditManager.h"
#include "module/CKyGNBManager.h"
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
constexpr int kRightClick = -5;
constexpr int kBatchEnd = 1025;
constexpr wchar_t kNewRow[] = L"*";
enum MenuCommand : UINT { kInsertRow = 1, kDeleteRow = 2, kRowCount = 3 };
}  // namespace

MObjPtr<IKyObject> GNBSurfaceOf(IKyGNBGrid* grid) {
  IKyGNBProfile* surface = nullptr;
  if (!grid || grid->GetSurfaceProfile(&surface) < 0 || !surface) return MObjPtr<IKyObject>();
  return MObjPtr<IKyObject>(dynamic_cast<IKyObject*>(surface), false);
}

double GNBDepthOf(IKyObject* surface, const KyGePoint3d& point) {
  auto* profile = GNBFace<IKyGNBProfile>(surface, IID_IKyGNBProfile);
  return profile ? profile->GetDepthBelowSurface(point) : -point.z;
}

void GNBSetDepth(IKyObject* surface, KyGePoint3d& point, double depth) {
  auto* profile = GNBFace<IKyGNBProfile>(surface, IID_IKyGNBProfile);
  if (profile) point.z -= depth - profile->GetDepthBelowSurface(point);
  else point.z = -depth;
}

CGNBPointsPage::CGNBPointsPage(const Kind& kind, CWnd* parent) : CxDialog(kind.templateId, parent), m_kind(kind) {
  GNBRegisterDialogs();
}

CGNBPointsPage::~CGNBPointsPage() { destroyTable(); }

BOOL CGNBPointsPage::CreatePageWindow() {
  KyUiResourceScope scope(kGNBModule);
  return CxDialog::Create(m_kind.templateId, nullptr);
}

KyrStringW CGNBPointsPage::getText() { return LoadModuleText(m_kind.title); }

IKyGNBGrid* CGNBPointsPage::grid() const { return m_controller ? m_controller->GetGrid() : nullptr; }

CListBox* CGNBPointsPage::GetList() const {
  return GetSafeHwnd() ? dynamic_cast<CListBox*>(GetDlgItem(int(m_kind.listId))) : nullptr;
}

KyrStringW CGNBPointsPage::number(double value) { return FormatNumber(value, 3); }

void CGNBPointsPage::destroyTable() {
  if (!m_table) return;
  m_table->DeleteAllItems();
  if (m_table->GetSafeHwnd()) m_table->DestroyWindow();
  delete m_table;
  m_table = nullptr;
}

BOOL CGNBPointsPage::OnInitDialog() {
  CxDialog::OnInitDialog();
  EnableToolTips(TRUE);
  if (!m_table) {
    CGridCtrl::RegisterClass();
    m_table = new CGridCtrl;
    m_table->Create(CRect(300, 300, 500, 500), this, m_kind.tableId, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    const std::vector<KyrStringW> titles = headers();
    const std::vector<int> sizes = widths();
    m_table->SetColumnCount(int(sizes.size()));
    m_table->SetRowCount(1);
    m_table->SetFixedRowCount(1);
    for (int c = 0; c < int(sizes.size()); ++c) {
      m_table->SetColumnWidth(c, sizes[size_t(c)]);
      if (c > 0 && size_t(c - 1) < titles.size()) m_table->SetItemText(0, c, titles[size_t(c - 1)].c_str());
    }
  }
  if (m_toolBar.Create(this, IDC_GNB_PAGE_TOOLBAR, 0, FALSE)) {
    m_toolBar.AddButton(m_kind.addCommand, 477);
    m_toolBar.AddButton(m_kind.deleteCommand, 478);
    m_toolBar.AddSeparator();
    m_toolBar.AddButton(m_kind.drawCommand, m_kind.drawImage);
    m_toolBar.UpdatePosition(0);
  }
  FillList();
  return TRUE;
}

void CGNBPointsPage::FillList() {
  CListBox* list = GetList();
  if (list) list->ResetContent();
  m_ids.RemoveAll();
  IKyGNBGrid* g = grid();
  if (!g || !list || !gpKyObjManager) return onSelChange();
  listFilled();
  kyrWorkIDArray all;
  g->GetChildObjects(all, m_kind.classId, true);
  const kyrWorkID wanted = m_controller->GetCurrentObject();
  int wantedIndex = -1;
  for (int i = 0; i < all.GetSize(); ++i) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(all[i]), false);
    KyrStringW text;
    if (!object || !entryText(object.p, i, text)) continue;
    const int entry = list->AddString(text.c_str());
    const int index = m_ids.Add(all[i]);
    list->SetItemData(entry, DWORD_PTR(index));
    if (all[i] == wanted) wantedIndex = index;
  }
  // A sorted list moves entries as later ones come: look the wanted one up by its data.
  int select = 0;
  for (int entry = 0; entry < list->GetCount(); ++entry)
    if (int(list->GetItemData(entry)) == wantedIndex) select = entry;
  if (m_ids.GetSize() > 0) list->SetCurSel(select);
  onSelChange();
}

void CGNBPointsPage::onSelChange() {
  if (!grid()) return;
  m_current = kyrWorkID();
  m_currentObject = MObjPtr<IKyObject>();
  if (m_table) {
    while (m_table->GetRowCount() > 1) m_table->DeleteRow(m_table->GetRowCount() - 1);
  }
  CListBox* list = GetList();
  const int selection = list ? list->GetCurSel() : LB_ERR;
  const bool any = selection != LB_ERR && selection >= 0;
  if (m_table) m_table->EnableWindow(any);
  if (CWnd* button = m_toolBar.FindButton(m_kind.deleteCommand) ? m_toolBar.FindButton(m_kind.deleteCommand)->window
                                                                 : nullptr)
    button->EnableWindow(any);
  if (!any) return;
  const int index = int(list->GetItemData(selection));
  if (index < 0 || index >= m_ids.GetSize()) return;
  m_current = m_ids[index];
  m_currentObject = MObjPtr<IKyObject>(gpKyObjManager->getObject(m_current), false);
  fillTable();
}

void CGNBPointsPage::highlightCurrent() {
  if (gpKyObjManager && !m_current.IsNull()) gpKyObjManager->highlightObject(m_current);
}

void CGNBPointsPage::fillTable() {
  if (!m_table) return;
  while (m_table->GetRowCount() > 1) m_table->DeleteRow(m_table->GetRowCount() - 1);
  KyrArray<KyGePoint3d> points;
  if (!readPoints(points)) return;
  highlightCurrent();
  for (int i = 0; i < points.GetSize(); ++i) {
    const int row = m_table->InsertRow(L"");
    fillRow(row, points[i]);
  }
  appendNewRow();
}

void CGNBPointsPage::fillRow(int row, const KyGePoint3d& point) {
  m_table->SetItemText(row, 0, std::to_wstring(row).c_str());
  const std::vector<KyrStringW> texts = cells(point);
  for (size_t c = 0; c < texts.size(); ++c) m_table->SetItemText(row, int(c + 1), texts[c].c_str());
}

void CGNBPointsPage::appendNewRow() { m_table->InsertRow(kNewRow); }

KyGePoint3d CGNBPointsPage::absoluteFromRow(int row, int xColumn, int hColumn, double y) const {
  return KyGePoint3d(kyrParseDouble(m_table->GetItemText(row, xColumn).GetString()), y,
                     kyrParseDouble(m_table->GetItemText(row, hColumn).GetString()));
}

void CGNBPointsPage::updateCurrent() {
  if (auto* db = GNBFace<IKyDbObject>(m_currentObject.p, IID_IKyDbObject)) db->update();
}

LRESULT CGNBPointsPage::onEndEdit(int row, int column) {
  if (!grid() || !m_currentObject || column <= 0 || row < 1) return 1;
  const CString text = m_table->GetItemText(row, column);
  if (text.IsEmpty()) return 1;
  KyrArray<KyGePoint3d> points;
  readPoints(points);
  const bool newRow = m_table->GetItemText(row, 0) == kNewRow;
  const int index = newRow ? points.GetSize() : row - 1;
  if (!newRow && index >= points.GetSize()) return 1;
  KyGePoint3d before, point;
  if (newRow) {
    // An object without points starts at the grid's origin.
    if (points.GetSize() > 0) point = points[points.GetSize() - 1], point.x += 1.0;
  } else {
    point = before = points[index];
  }
  if (!applyValue(row, column, kyrParseDouble(text.GetString()), point)) return 1;
  if (point.isEqualTo(before)) return 0;
  if (newRow) {
    points.Add(point);
    m_table->SetItemText(row, 0, std::to_wstring(points.GetSize()).c_str());
    const CCellID focus = m_table->GetFocusCell();
    appendNewRow();
    m_table->SetFocusCell(focus);
  } else {
    points[index] = point;
  }
  writePoints(points);
  readPoints(points);
  if (index < points.GetSize()) fillRow(row, points[index]);
  updateCurrent();
  return 0;
}

LRESULT CGNBPointsPage::onRightClick(int row) {
  if (row < 1) return 0;
  if (!grid() || !m_currentObject) return 1;
  const bool pointRow = m_table->GetItemText(row, 0) != kNewRow;
  CMenu menu;
  menu.CreatePopupMenu();
  if (pointRow) {
    menu.AppendMenu(MF_STRING, kInsertRow, LoadModuleText(IDS_GNB_INSERT_ROW).c_str());
    menu.AppendMenu(MF_STRING, kDeleteRow, LoadModuleText(IDS_GNB_DELETE_ROW).c_str());
  }
  menu.AppendMenu(MF_STRING, kRowCount, LoadModuleText(IDS_GNB_SET_ROW_COUNT).c_str());
  const UINT command = UINT(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, this));
  if (command) onMenu(command, row - 1);
  return 0;
}

void CGNBPointsPage::onMenu(UINT command, int index) {
  KyrArray<KyGePoint3d> points;
  readPoints(points);
  if (command == kInsertRow || command == kDeleteRow) {
    if (index < 0 || index >= points.GetSize()) return;
    if (command == kDeleteRow) {
      points.RemoveAt(index);
    } else {
      KyGePoint3d added = points[index];
      int at = index;
      if (index == 0) {
        added.x -= 1.0;
      } else if (index == points.GetSize() - 1) {
        // The last point: one 1.0 beyond it, after it.
        added.x += 1.0;
        at = index + 1;
      } else {
        added.x = (points[index].x + points[index - 1].x) / 2.0;
      }
      points.InsertAt(at, added);
    }
  } else if (command == kRowCount) {
    KyrStringW text(std::to_wstring(points.GetSize()).c_str());
    if (InputText(text, LoadModuleText(IDS_GNB_ROW_COUNT).c_str(), nullptr, GetSafeHwnd()) < 0) return;
    int count = int(kyrParseDouble(text.c_str()));
    if (count < 0) count = 0;
    while (points.GetSize() < count) {
      KyGePoint3d next = points.GetSize() > 0 ? points[points.GetSize() - 1] : KyGePoint3d();
      next.x += 1.0;
      points.Add(next);
    }
    while (points.GetSize() > count) points.RemoveAt(points.GetSize() - 1);
  } else {
    return;
  }
  writePoints(points);
  updateCurrent();
  fillTable();
}

BOOL CGNBPointsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != m_kind.tableId || !m_table) return CxDialog::OnNotify(wParam, lParam, result);
  const auto& nm = *reinterpret_cast<const NM_GRIDVIEW*>(lParam);
  switch (int(header->code)) {
    case kEndEdit: *result = onEndEdit(nm.iRow, nm.iColumn); return TRUE;
    case kRightClick: *result = onRightClick(nm.iRow); return TRUE;
    case kSelChange: *result = 1; return TRUE;
    case kBatchEnd:
      updateCurrent();
      *result = 1;
      return TRUE;
    default: return CxDialog::OnNotify(wParam, lParam, result);
  }
}

void CGNBPointsPage::addObject(bool interactive) {
  IKyGNBGrid* g = grid();
  if (!g || !gpKyObjManager) return;
  if (interactive) gpKyObjManager->unhighlightAll();
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(m_kind.classId, 0), false);
  if (!object || !object->isKindOf(m_kind.classId)) return;
  if (!interactive && m_controller->AddToGridDocument(object.p) < 0) return;
  attachNew(object.p, interactive);
  FillList();
}

BOOL CGNBPointsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == m_kind.listId && HIWORD(wParam) == LBN_SELCHANGE) {
    onSelChange();
    return TRUE;
  }
  if (id == m_kind.addCommand || id == m_kind.drawCommand) {
    addObject(id == m_kind.drawCommand);
    return TRUE;
  }
  if (id == m_kind.deleteCommand) {
    if (auto* db = GNBFace<IKyDbObject>(m_currentObject.p, IID_IKyDbObject)) {
      db->erase();
      FillList();
    }
    return TRUE;
  }
  return CxDialog::OnCommand(wParam, lParam);
}

void CGNBPointsPage::OnCancel() {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_CLOSE);
}

HRESULT CGNBPointsPage::onNotice(int code, INT_PTR argument, INT_PTR window) {
  switch (code) {
    case kGNBPageCreate:
      if (!GetSafeHwnd()) CreatePageWindow();
      break;
    case kGNBPageApply:
      if (GetSafeHwnd()) SetFocus();
      break;
    case kGNBPageReload:
      if (argument == 0) FillList();
      break;
    case kGNBPageLayout:
      if (argument == 0) highlightCurrent();
      if (argument == 2 && GetSafeHwnd()) kyrDialogLayout().Register(this, m_kind.templateId, TRUE, FALSE, 0, FALSE, 0);
      break;
    case kGNBPageHelp:
      if (gpKyContext) gpKyContext->Help(m_kind.help, reinterpret_cast<KyUiWindow*>(window));
      break;
    case kGNBPageOptions: KyOpenParamDialog(reinterpret_cast<KyUiWindow*>(window), m_kind.options); break;
    default: break;
  }
  return S_OK;
}
