// The array dialog.
#include "dialogs/ArrayDlg.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dialogs/NumericText.h"
#include "dialogs/PreviewDlg.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/KyNotifyWindows.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyUndoRecord.h"
#include "kytyp/KyGeometryServices.h"
#include "kyui/kyui_layout.h"
#include "module/ArraysModule.h"
#include "module/ArraysResources.h"

namespace {
constexpr int kCoverMask = 0xFFF;
constexpr int kCoverRotate = 0x1000, kCoverHidden = 0x2000, kCoverErase = 0x4000;
constexpr int kMessageError = 1, kMessageObject = 5;
const wchar_t* const kHelpKeys[CArrayDlg::kTabs] = {L"KYR_HELP_CURVE_ARRAY_TAB", L"KYR_HELP_POLAR_ARRAY_TAB",
                                                    L"KYR_HELP_RECHT_ARRAY_TAB", L"KYR_HELP_STAIRS_ARRAY_TAB"};

// The settings section of the dialog, released with the holder.
struct SectionStore {
  IKyrSettingsStore* p = gpKyContext ? gpKyContext->getSettingsSection(L"KyrnArrays") : nullptr;
  ~SectionStore() {
    if (p) p->Release();
  }
};

CWnd* mainWindow() { return gpKyContext ? CWnd::FromHandle(gpKyContext->getMainWindow()) : nullptr; }
}  // namespace

CArrayDlg::CArrayDlg(CWnd* parent) : CxDialog(IDD_ARRAY, parent) {}

CArrayDlg::~CArrayDlg() {
  DestroyPages();
  if (m_pBuilderObject) m_pBuilderObject->Release();
}

IKyObject* CArrayDlg::TakeBuilderObject() {
  if (m_pBuilderObject) m_pBuilderObject->AddRef();
  return m_pBuilderObject;
}

// ---- opening and closing ----

BOOL CArrayDlg::OnInitDialog() {
  m_themed = ArraysThemeActive();
  if (gpKyObjManager) m_pBuilderObject = gpKyObjManager->createObject(CLSID_KyArrayBuilder, 0);
  void* face = nullptr;
  if (m_pBuilderObject && SUCCEEDED(m_pBuilderObject->QueryInterface(IID_IKyArrayBuilder, &face)) && face) {
    m_pBuilder = static_cast<IKyArrayBuilder*>(face);
    m_pBuilderObject->Release();  // the interface counts on the object's own reference
  }
  if (!m_pBuilder) {
    KYR_TRACE_E(E_FAIL, L"ArrayDlg1: No array builder available. Terminating dialog");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CxDialog::OnInitDialog();
  if (gpKyContext) SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(gpKyContext->getSmallIcon()));

  CRect r(0, 0, 16, 16);
  m_help.Create(L"?", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, r, this, ID_HELP_BUTTON);
  m_help.SetFlat(true);
  m_sourceBar.Create(this, IDC_SOURCE_BAR, 0xE800, FALSE);
  if (m_barImages.Create(16, 15, ILC_COLOR24 | ILC_MASK, 3, 1)) {
    KyUiResourceScope scope(kArraysModule);
    CBitmap bitmap;
    if (bitmap.LoadBitmap(IDB_SOURCE_BAR)) m_barImages.Add(&bitmap, RGB(192, 192, 192));
    m_sourceBar.SetImageList(&m_barImages);
  }
  m_sourceBar.AddButton(ID_SELECT_SOURCES, 0, (std::wstring(LoadResString(IDS_SELECTION).c_str()) + L"         ").c_str());
  m_sourceBar.AddButton(32793, 1);
  m_sourceBar.AddButton(32794, 2);
  m_sourceBar.DeleteButton(32793);
  m_sourceBar.DeleteButton(32794);
  m_sourceBar.UpdatePosition(0);

  if (auto* cover = static_cast<CComboBox*>(GetDlgItem(IDC_COVER))) {
    if (m_coverImages.Create(14, 14, ILC_COLOR24 | ILC_MASK, kCoverModes, 1)) {
      KyUiResourceScope scope(kArraysModule);
      CBitmap bitmap;
      if (bitmap.LoadBitmap(IDB_COVER)) m_coverImages.Add(&bitmap, RGB(255, 0, 255));
    }
    for (int i = 0; i < kCoverModes; ++i) cover->AddString(LoadResString(IDS_COVER_TRANSPARENT + UINT(i)).c_str());
    cover->SetCurSel(0);
  }
  GetDlgItem(IDC_HIDDEN_LINES)->EnableWindow(FALSE);

  CreatePages();
  kyrDialogLayout().Register(this, IDD_ARRAY, TRUE, TRUE, 1, FALSE, 1);
  kyrDialogLayout().Register(this, IDD_ARRAY, FALSE, FALSE, 1, FALSE, 1);
  LoadSettings();
  EnableToolTips(TRUE);
  InitSources();
  UpdateOkState();
  return TRUE;
}

void CArrayDlg::CreatePages() {
  if (auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))) {
    {
      KyUiResourceScope scope(kArraysModule);
      CBitmap bitmap;
      if (m_tabImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, kTabs, 1) && bitmap.LoadBitmap(IDB_TABS))
        m_tabImages.Add(&bitmap, RGB(192, 192, 192));
    }
    tab->SetImageList(&m_tabImages);
    const UINT texts[kTabs] = {IDS_CLONE_ON_TRAJECTORY_TAB, IDS_POLAR_TAB, IDS_RECTANGLE_TAB, IDS_STAIRS_TAB};
    for (int i = 0; i < kTabs; ++i) {
      const std::wstring text = LoadResString(texts[i]).c_str();
      TCITEMW item{};
      item.mask = TCIF_TEXT | TCIF_IMAGE;
      item.pszText = const_cast<wchar_t*>(text.c_str());
      item.iImage = i;
      tab->InsertItem(i, &item);
    }
  }
  m_curve = new TabCurve(this);
  m_circle = new TabCircle(this);
  m_rect = new TabRectangle(this);
  m_stairs = new TabStairs(this);
  CRect place;
  if (CWnd* placeholder = GetDlgItem(IDC_PAGE_PLACE)) {
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  for (int i = 0; i < kTabs; ++i) {
    CArrayPage* page = Page(i);
    KyUiResourceScope scope(kArraysModule);
    page->Create(page->KyUiTemplateId(), this);
    page->ShowWindow(SW_HIDE);
    page->SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
}

void CArrayDlg::DestroyPages() {
  for (int i = 0; i < kTabs; ++i) {
    CArrayPage* page = Page(i);
    if (!page) continue;
    if (::IsWindow(page->m_hWnd)) page->DestroyWindow();
    delete page;
  }
  m_curve = nullptr;
  m_circle = nullptr;
  m_rect = nullptr;
  m_stairs = nullptr;
}

CArrayPage* CArrayDlg::Page(int tab) const {
  switch (tab) {
    case kTabCurve:
      return m_curve;
    case kTabCircle:
      return m_circle;
    case kTabRectangle:
      return m_rect;
    case kTabStairs:
      return m_stairs;
    default:
      return nullptr;
  }
}

int CArrayDlg::CurrentTab() const {
  auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  return tab ? tab->GetCurSel() : -1;
}

LRESULT CArrayDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY && !m_saved) SaveSettings();
  return CxDialog::WindowProc(message, wParam, lParam);
}

void CArrayDlg::LoadSettings() {
  SectionStore store;
  if (!store.p) return;
  uint32_t v = 0;
  const int tab = store.p->ReadNumber(L"Tab", v) == S_OK ? int32_t(v) : 0;
  if (store.p->ReadNumber(L"CoverMode", v) == S_OK) {
    if (auto* cover = static_cast<CComboBox*>(GetDlgItem(IDC_COVER))) cover->SetCurSel(int(v & kCoverMask));
    CheckDlgButton(IDC_ROTATE, (v & kCoverRotate) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HIDDEN_LINES, (v & kCoverHidden) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ERASE_SOURCES, (v & kCoverErase) ? BST_CHECKED : BST_UNCHECKED);
    OnSelChangeCover();
  }
  for (int i = 0; i < kTabs; ++i) Page(i)->LoadFromRegistry(store.p);
  for (int i = 0; i < kTabs; ++i) Page(i)->ShowWindow(SW_HIDE);
  if (auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))) tabs->SetCurSel(tab >= 0 && tab < kTabs ? tab : 0);
  OnTabChanged();
}

void CArrayDlg::SaveSettings() {
  m_saved = true;
  SectionStore store;
  if (!store.p || !m_curve) return;
  store.p->SelectSection(L"KyrnArrays");
  auto* cover = static_cast<CComboBox*>(GetDlgItem(IDC_COVER));
  uint32_t mode = cover ? uint32_t(std::max(cover->GetCurSel(), 0)) : 0;
  if (IsDlgButtonChecked(IDC_ROTATE) == BST_CHECKED) mode |= kCoverRotate;
  if (IsDlgButtonChecked(IDC_HIDDEN_LINES) == BST_CHECKED) mode |= kCoverHidden;
  if (IsDlgButtonChecked(IDC_ERASE_SOURCES) == BST_CHECKED) mode |= kCoverErase;
  store.p->WriteNumber(L"CoverMode", mode);
  store.p->WriteNumber(L"Tab", uint32_t(std::max(CurrentTab(), 0)));
  for (int i = 0; i < kTabs; ++i) Page(i)->SaveToRegistry(store.p);
}

// ---- sources, base point, trajectory ----

void CArrayDlg::LabelSourceButton() {
  std::wstring label = LoadResString(IDS_SELECTION).c_str();
  if (m_sources.GetSize()) label += L" (" + std::to_wstring(m_sources.GetSize()) + L")";
  m_sourceBar.SetButtonText(ID_SELECT_SOURCES, label.c_str());
  m_sourceBar.CheckButton(ID_SELECT_SOURCES, m_sources.GetSize() > 0);
}

void CArrayDlg::InitSources() {
  kyrWorkIDArray picked;
  if (gpKyObjManager) gpKyObjManager->getPickFirstSelection(picked);
  // The pick-first selection answers the selection without a prompt as it stands.
  if (picked.GetSize()) m_sources.Copy(picked);
  LabelSourceButton();
}

void CArrayDlg::SelectOnDrawing() {
  HideDialogForPick(true);
  kyrWorkIDArray ids;
  if (gpKyObjManager) gpKyObjManager->selectObjects(ids, 0, LoadResString(IDS_SELECT_OBJECTS_TO_CLONE).c_str());
  m_sources.Copy(ids);
  LabelSourceButton();
  m_sourceBar.UpdatePosition(0);
  ShowDialogAfterPick();
  UpdateOkState();
}

KyGePoint3d CArrayDlg::GetBasePoint() const { return m_curve ? m_curve->m_basePoint : KyGePoint3d::kOrigin; }

void CArrayDlg::SetBasePoint(const KyGePoint3d& point) {
  if (m_curve) m_curve->m_basePoint = point;
  if (m_circle) m_circle->m_center = point;
}

void CArrayDlg::HideDialogForPick(bool hide) {
  if (CWnd* main = mainWindow()) main->EnableWindow(TRUE);
  if (hide) ShowWindow(SW_HIDE);
}

void CArrayDlg::ShowDialogAfterPick() {
  if (CWnd* main = mainWindow()) main->EnableWindow(FALSE);
  ShowWindow(SW_SHOW);
  EnableWindow(TRUE);
}

bool CArrayDlg::PickPoint(KyGePoint3d& point, UINT prompt, const KyGePoint3d& ref, bool keep) {
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!monitor) return false;
  HideDialogForPick(true);
  KyEntityMonitorParams params;
  monitor->Init(nullptr, params);
  if (!ref.isEqualTo(KyGePoint3d::kOrigin)) monitor->SetBasePoint(ref);
  KyPickResult result;
  const bool picked = monitor->GetInput(LoadResString(prompt).c_str(), kyInputPoint, result) == S_OK;
  if (picked) point = result.m_point;
  if (keep || !picked) ShowDialogAfterPick();
  return picked;
}

void CArrayDlg::PickBasePoint() {
  KyGePoint3d p;
  if (PickPoint(p, IDS_SELECT_BASE_POINT, KyGePoint3d::kOrigin, true)) SetBasePoint(p);
  ShowDialogAfterPick();
  UpdateOkState();
}

void CArrayDlg::SelectTrajectory() {
  HideDialogForPick(true);
  if (gpKyNativeGate) gpKyNativeGate->SetPickFirstSelection(kyrWorkIDArray(), 0);
  kyrWorkIDArray ids;
  if (gpKyObjManager) gpKyObjManager->selectObjects(ids, 1, LoadResString(IDS_SELECT_TRAJECTORY).c_str());
  if (ids.GetSize()) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(ids[0]), false);
    MComQIPtr<IKyGeometry, &IID_IKyGeometry> curve(object.p);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(object.p);
    kyrPline3d path;
    bool outlineOk = true;
    if (curve) {
      KyrEntityGeometry entry;
      if (SUCCEEDED(curve->getGeometry(entry))) kyrEntryToPline(entry, path);
    } else if (entity) {
      kyrGeomEntArray parts;
      outlineOk = SUCCEEDED(entity->getGeometry(parts));
      for (int i = 0; outlineOk && i < parts.GetSize() && path.numVerts() < 2; ++i) kyrEntryToPline(parts[i], path);
    }
    if (path.numVerts() >= 2 && outlineOk) {
      m_trajectory = path;
    } else if (gpKyNotificator) {
      gpKyNotificator->Notify(LoadResString(IDS_NOT_A_TRAJECTORY).c_str(), kMessageObject, 0, nullptr,
                              NW_EditObjectButton(ids[0]));
    }
  }
  ShowDialogAfterPick();
  UpdateOkState();
}

// ---- state of the controls ----

void CArrayDlg::EnableOkButtons(bool valid) {
  bool enable = valid && m_sources.GetSize() > 0;
  if (CurrentTab() == kTabCurve && m_trajectory.numVerts() < 2) enable = false;
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(enable);
  if (CWnd* preview = GetDlgItem(3)) preview->EnableWindow(enable);
  if (CWnd* erase = GetDlgItem(IDC_ERASE_SOURCES)) erase->EnableWindow(TRUE);
}

void CArrayDlg::UpdateOkState() {
  CArrayPage* page = Page(CurrentTab());
  EnableOkButtons(page && page->IsAllParamsDefined());
}

void CArrayDlg::OnSelChangeCover() {
  auto* cover = static_cast<CComboBox*>(GetDlgItem(IDC_COVER));
  if (!cover || !m_pBuilder) return;
  m_pBuilder->SetCoverMode(cover->GetCurSel());
  GetDlgItem(IDC_HIDDEN_LINES)->EnableWindow(m_pBuilder->GetCoverMode() != 0);
}

void CArrayDlg::OnTabChanging() {
  for (int i = 0; i < kTabs; ++i)
    if (CArrayPage* page = Page(i)) page->ShowWindow(SW_HIDE);
}

void CArrayDlg::OnTabChanged() {
  const int tab = CurrentTab();
  OnTabChanging();
  if (CArrayPage* page = Page(tab)) page->ShowWindow(SW_SHOW);
  GetDlgItem(IDC_BASE_POINT)->ShowWindow(tab == kTabCurve || tab == kTabCircle ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_SELECT_TRAJECTORY)->ShowWindow(tab == kTabCurve ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_BASE_POINT)->EnableWindow(TRUE);
  SetDlgItemText(IDC_BASE_POINT, LoadResString(tab == kTabCircle ? IDS_ARRAY_CENTER : IDS_BASE_POINT).c_str());
  GetDlgItem(IDC_ROTATE)->EnableWindow(tab == kTabCurve || tab == kTabCircle);
  UpdateOkState();
}

// ---- building ----

int CArrayDlg::PageCount() {
  switch (CurrentTab()) {
    case kTabCurve:
      return m_curve->GetCount(m_pBuilder, m_trajectory.numVerts() ? &m_trajectory : nullptr);
    case kTabCircle:
      m_circle->m_center = GetBasePoint();
      return m_circle->GetCount();
    case kTabRectangle:
      return m_rect->GetCount();
    case kTabStairs:
      return m_stairs->GetCount();
    default:
      return -1;
  }
}

HRESULT CArrayDlg::ApplyPage() {
  switch (CurrentTab()) {
    case kTabCurve:
      return m_curve->ApplyToBuilder(m_pBuilder, m_trajectory.numVerts() ? &m_trajectory : nullptr);
    case kTabCircle:
      m_circle->m_center = GetBasePoint();
      return m_circle->ApplyToBuilder(m_pBuilder);
    case kTabRectangle:
      return m_rect->ApplyToBuilder(m_pBuilder);
    case kTabStairs:
      return m_stairs->ApplyToBuilder(m_pBuilder);
    default:
      return E_UNEXPECTED;
  }
}

bool CArrayDlg::ConfirmBigArray(int copies) {
  if (std::abs(copies) <= kArrayQuestionLimit) return true;
  const std::wstring prefix = copies < 0 ? LoadResString(IDS_ABOUT).c_str() : L"";
  KyrStringW text;
  text.Format(LoadResString(IDS_ARRAY_TOO_BIG).c_str(), prefix.c_str(), std::abs(copies));
  const UINT style = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL;
  const int answer = gpKyContext ? gpKyContext->MessageBox(text.c_str(), style, nullptr) : IDNO;
  return answer == IDYES;
}

bool CArrayDlg::MakeArray(bool final) {
  if (!m_pBuilder) return false;
  const int c = PageCount();
  if (c == 0) {
    KYR_ASSERT(c != 0);
    return false;
  }
  const int excluded = int(m_excluded.GetSize());
  const int m = c < 0 ? -(std::abs(c) - excluded) : c - excluded;
  if (!ConfirmBigArray(m)) return false;
  ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  m_pBuilder->SetExcludedCopies(m_excluded);
  const int cover = m_pBuilder->GetCoverMode();
  if (!final) m_pBuilder->SetCoverMode(0);
  m_pBuilder->SetRotateCopies(IsDlgButtonChecked(IDC_ROTATE) == BST_CHECKED);
  m_pBuilder->SetShowHiddenLines(IsDlgButtonChecked(IDC_HIDDEN_LINES) == BST_CHECKED);
  HRESULT hr = ApplyPage();
  if (SUCCEEDED(hr)) hr = m_pBuilder->Build(m_sources, true, &m_created);
  m_pBuilder->SetCoverMode(cover);
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return SUCCEEDED(hr);
}

void CArrayDlg::ShowBuildError() {
  KyrStringW text;
  if (m_pBuilder) m_pBuilder->GetLastErrorText(text);
  if (gpKyNotificator && !text.IsEmpty()) gpKyNotificator->Notify(text.c_str(), kMessageError, 0, nullptr, nullptr);
}

void CArrayDlg::EraseSources() {
  if (IsDlgButtonChecked(IDC_ERASE_SOURCES) != BST_CHECKED || !gpKyObjManager) return;
  for (const kyrWorkID& id : m_sources) gpKyObjManager->eraseObject(id);
  gpKyObjManager->updateAll();
}

void CArrayDlg::OnOK() {
  if (!GetDlgItem(IDOK)->IsWindowEnabled()) return;
  if (!MakeArray(true)) {
    ShowBuildError();
    return;
  }
  EraseSources();
  CxDialog::OnOK();
}

void CArrayDlg::OnCancel() { CxDialog::OnCancel(); }

void CArrayDlg::MarkExcluded() {
  std::vector<int32_t> list(m_excluded.begin(), m_excluded.end());
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  m_excluded.RemoveAll();
  for (int32_t v : list) m_excluded.Add(v);
  const int n = std::max(int(m_sources.GetSize()), 1);
  if (!gpKyObjManager) return;
  for (int i = 0; i < m_created.GetSize(); ++i) {
    if (std::binary_search(list.begin(), list.end(), i / n)) gpKyObjManager->highlightObject(m_created[i], 0);
    else gpKyObjManager->unhighlightObject(m_created[i]);
  }
  gpKyObjManager->updateAll();
}

void CArrayDlg::Preview() {
  if (!GetDlgItem(3)->IsWindowEnabled()) return;
  m_excluded.RemoveAll();
  m_created.RemoveAll();
  MObjPtr<IKyObject> group(gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyUndoRecord, 0) : nullptr, false);
  MComQIPtr<IKyUndoRecord, &IID_IKyUndoRecord> undo(group.p);
  if (undo) undo->begin();
  if (!MakeArray(false)) {
    ShowBuildError();
    if (undo) undo->cancel(1);
    return;
  }
  if (gpKyObjManager) gpKyObjManager->updateAll();
  ShowWindow(SW_HIDE);
  const int n = std::max(int(m_sources.GetSize()), 1);
  for (;;) {
    CPreviewDlg preview(m_excluded, int(m_created.GetSize()) / n, mainWindow());
    const INT_PTR result = preview.DoModal();
    if (result == IDOK) {
      // The preview copies stay; the final build takes them over.
      undo = MComQIPtr<IKyUndoRecord, &IID_IKyUndoRecord>();
      if (gpKyObjManager) gpKyObjManager->unhighlightAll();
      if (MakeArray(true)) {
        EraseSources();
      } else {
        ShowBuildError();
      }
      EndDialog(IDOK);
      return;
    }
    if (result == IDCANCEL) {
      m_created.RemoveAll();
      if (undo) undo->cancel(1);
      EndDialog(IDCANCEL);
      return;
    }
    if (result == 3) {
      m_created.RemoveAll();
      if (undo) undo->cancel(1);
      if (gpKyObjManager) gpKyObjManager->updateAll();
      ShowDialogAfterPick();
      return;
    }
    if (result == 4) {
      m_excluded.RemoveAll();
      if (gpKyObjManager) {
        for (int i = 0; i < m_created.GetSize(); i += n) gpKyObjManager->unhighlightObject(m_created[i]);
        kyrWorkIDArray chosen;
        gpKyObjManager->selectObjects(chosen, 0, nullptr);
        for (const kyrWorkID& id : chosen) {
          int32_t at = -1;
          if (m_created.Find(id, at)) m_excluded.Add(at / n);
        }
      }
      MarkExcluded();
      continue;
    }
    if (result == IDC_EXCLUDE_MENU) {
      MarkExcluded();
      continue;
    }
    EndDialog(int(result));
    return;
  }
}

void CArrayDlg::OnHelpKey() {
  const int tab = CurrentTab();
  if (gpKyContext && tab >= 0 && tab < kTabs) gpKyContext->Help(kHelpKeys[tab], nullptr);
}

BOOL CArrayDlg::OnHelpCall() {
  OnHelpKey();
  return TRUE;
}

BOOL CArrayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == EN_CHANGE) {
    FilterNumericEdit(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), LocaleDecimalPoint());
    return TRUE;
  }
  if (id == IDC_COVER && code == CBN_SELCHANGE) {
    OnSelChangeCover();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case 3:
        Preview();
        return TRUE;
      case IDC_BASE_POINT:
      case IDC_ARRAY_CENTER:
        PickBasePoint();
        return TRUE;
      case IDC_SELECT_TRAJECTORY:
        SelectTrajectory();
        return TRUE;
      case ID_SELECT_SOURCES:
        SelectOnDrawing();
        return TRUE;
      case ID_HELP_BUTTON:
        OnHelpKey();
        return TRUE;
      default:
        break;
    }
  }
  return CxDialog::OnCommand(wParam, lParam);
}

BOOL CArrayDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->idFrom == IDC_TAB) {
    if (header->code == TCN_SELCHANGING) {
      OnTabChanging();
      return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
      OnTabChanged();
      return TRUE;
    }
  }
  if (header && header->code == TTN_NEEDTEXTW && header->idFrom == 9) {
    auto* tip = reinterpret_cast<TOOLTIPTEXTW*>(header);
    wcsncpy(tip->szText, LoadResString(IDS_HELP).c_str(), 79);
    tip->szText[79] = 0;
    return TRUE;
  }
  return CxDialog::OnNotify(wParam, lParam, result);
}
