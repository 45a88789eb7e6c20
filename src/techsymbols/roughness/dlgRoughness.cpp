// The roughness dialog: every change goes into the sign at once and the drawing follows; Cancel
// reads the sign back from the copy taken at opening, or rolls the document back when no copy could
// be made.
#include "roughness/dlgRoughness.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "frame/TsModule.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyFormatManager.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kyui/kyui_layout.h"
#include "kyui/kyui_resources.h"
#include "roughness/KyMakerRoughness.h"
#include "frame/KyrTextTable.h"
#include "roughness/RoughnessBindings.h"

int CdlgRoughness::s_backupFailAfter = -1;

namespace {
constexpr int32_t kArrowChoices[5] = {0, 1, 2, 10, 8};
constexpr const wchar_t* kValueSections[3] = {L"Rz", L"Ra", L"Rmax"};
// The arrow kinds with their pictures and the commands of the drop-down, in the order of kArrowChoices.
constexpr UINT kArrowImages[5] = {32, 33, 34, 272, 273};
constexpr UINT kArrowCommands[5] = {118, 40058, 40061, 5286, 5287};
constexpr UINT kTypeButtons[6] = {32814, 32815, 32816, 32817, 32818, 32920};

// The value lists of the process, read on first use from the platform's file of path 38.
KyrTextTable& valueLists() {
  static KyrTextTable table;
  if (!table.IsLoaded() && gpKyContext) table.Load(gpKyContext->getPath(38).c_str());
  return table;
}

void enableButton(CxToolBar& bar, UINT command, bool on) {
  if (const CxToolBar::Button* b = bar.FindButton(command); b && b->window) b->window->EnableWindow(on ? TRUE : FALSE);
}
}  // namespace

BEGIN_MESSAGE_MAP(CRoughnessValueEdit, CxFtEdit)
  ON_MESSAGE(kyFtContextMenuMsg, &CRoughnessValueEdit::OnAddValues)
END_MESSAGE_MAP()

// One popup for each section, ten values to a column, then a separator before the edit's own items.
LRESULT CRoughnessValueEdit::OnAddValues(WPARAM menuHandle, LPARAM) {
  m_nextId = kFirstValue;
  CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(menuHandle));
  if (!m_offerValues || !menu) return 0;
  KyrTextTable& table = valueLists();
  UINT position = 0;
  for (const wchar_t* name : kValueSections) {
    const KyrTextSection& section = table.GetSection(table.FindOrAddSection(name));
    CMenu popup;
    popup.CreatePopupMenu();
    for (int32_t i = 0; i < section.lines.GetSize(); ++i)
      popup.AppendMenu(MF_STRING | (i > 0 && i % 10 == 0 ? MF_MENUBREAK : 0), m_nextId++, section.lines[i].c_str());
    menu->InsertMenu(position++, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), name);
  }
  menu->InsertMenu(position, MF_BYPOSITION | MF_SEPARATOR);
  return 0;
}

BOOL CRoughnessValueEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (!m_offerValues || id < kFirstValue || id >= m_nextId) return CxFtEdit::OnCommand(wParam, lParam);
  KyrTextTable& table = valueLists();
  UINT at = kFirstValue;
  for (const wchar_t* name : kValueSections) {
    const KyrTextSection& section = table.GetSection(table.FindOrAddSection(name));
    if (id < at + UINT(section.lines.GetSize())) {
      ReplaceSel(section.lines[int32_t(id - at)].c_str(), TRUE);
      return TRUE;
    }
    at += UINT(section.lines.GetSize());
  }
  return TRUE;
}

BEGIN_MESSAGE_MAP(CdlgRoughness, CKyrDialog)
  ON_EN_CHANGE(CdlgRoughness::kMethod, &CdlgRoughness::OnTextChanged)
  ON_EN_CHANGE(CdlgRoughness::kPar2, &CdlgRoughness::OnTextChanged)
  ON_EN_CHANGE(CdlgRoughness::kPar1, &CdlgRoughness::OnTextChanged)
  ON_EN_CHANGE(CdlgRoughness::kPar3, &CdlgRoughness::OnTextChanged)
  ON_EN_CHANGE(CdlgRoughness::kAllowance, &CdlgRoughness::OnTextChanged)
  ON_CBN_SELCHANGE(CdlgRoughness::kLay, &CdlgRoughness::OnLayChanged)
  ON_BN_CLICKED(CdlgRoughness::kArrow, &CdlgRoughness::OnArrowClicked)
  ON_WM_HELPINFO()
  ON_MESSAGE(CdlgRoughness::kArrowMenuMsg, &CdlgRoughness::OnArrowMenu)
  ON_BN_CLICKED(CdlgRoughness::kExtension, &CdlgRoughness::OnExtension)
  ON_BN_CLICKED(CdlgRoughness::kLayHost, &CdlgRoughness::OnPickLay)
  ON_BN_CLICKED(CdlgRoughness::kMatch, &CdlgRoughness::OnMatch)
END_MESSAGE_MAP()

CdlgRoughness::CdlgRoughness(IKyEntityRoughness* sign, CWnd* parent) : CKyrDialog(IDD, parent) {
  m_sign = static_cast<IKyObject*>(sign);
}

CdlgRoughness::~CdlgRoughness() {
  m_undo = nullptr;
  m_undoObject.Release();
}

BOOL CdlgRoughness::OnInitDialog() {
  CKyrDialog::OnInitDialog();
  SetWindowText(LoadModuleString(57714).c_str());
  if (!m_sign) return TRUE;
  IKyEntity* entity = RoughnessEntityOf(m_sign.p);
  // The live edits go back through the document's undo when no copy of the sign can be had.
  m_undo = startUndoRecord(m_undoObject);
  m_backup = MObjPtr<IKyrStream>(kyrCreateStream(), false);
  if (m_backup && s_backupFailAfter >= 0) m_backup->setFailAfterPuts(s_backupFailAfter);
  if (m_backup && (!entity || FAILED(entity->onWrite(m_backup.p)) || FAILED(m_backup->getError()))) m_backup.Release();
  m_origin = m_sign->getOrigin();
  m_angle = m_sign->getAngle();
  if (gpKyFormatManager) {
    if (IKyFormat* f = gpKyFormatManager->getFormatAt(m_origin)) {
      m_formatId = f->ID();
      KyGePoint3d low;
      f->getBoundBlock().getMinMaxPoints(low, m_corner);
      f->Release();
    }
  }
  // One history for the three parameters, one for the method and one for the allowance; a host of
  // product kind 0x2000 keeps its own.
  const bool ownHost = gpKyContext && gpKyContext->getProductKind() == 0x2000;
  const UINT editIds[5] = {kPar2, kPar1, kPar3, kMethod, kAllowance};
  const wchar_t* keys[5] = {L"Techsymbols_LastValuesRougP", L"Techsymbols_LastValuesRougP", L"Techsymbols_LastValuesRougP",
                            L"Techsymbols_LastValuesRougM", L"Techsymbols_LastValuesRougAll"};
  for (int i = 0; i < 5; ++i) {
    m_edits[i].SubclassDlgItem(editIds[i], this);
    m_edits[i].m_offerValues = i < 3;
    const std::wstring key = std::wstring(keys[i]) + (ownHost ? L"Inv" : L"");
    m_edits[i].SetHistory(L"Techsymbols.dll", key.c_str(), 10, 7);
  }
  const bool iso = entity && entity->getStandard() != 1;
  if (CWnd* allowance = GetDlgItem(kAllowance)) allowance->ShowWindow(iso ? SW_SHOW : SW_HIDE);
  if (auto* lay = static_cast<CComboBox*>(GetDlgItem(kLay)))
    for (UINT id : {40014u, 32808u, 32809u, 32810u, 32811u, 32812u, 32813u, 57784u}) lay->AddString(LoadModuleString(id).c_str());
  createToolBars();
  fill();
  // The allowance edit stands only in the ISO layout.
  const wchar_t* variant = iso ? KYUI_LAYOUT_ISO : KYUI_LAYOUT_ESKD;
  kyrDialogLayout().Register(this, IDD, TRUE, TRUE, 1, TRUE, 0, variant);
  kyrDialogLayout().ApplyVariant(GetSafeHwnd(), variant, 1);
  m_ready = true;
  return TRUE;
}

// The type buttons with their six pictures, the help button at the lower left and the actions with the
// arrow kind last.
void CdlgRoughness::createToolBars() {
  if (m_typeBar.Create(this, kTypeBar, 0, FALSE)) {
    if (m_typeImages.Create(5231, 23, 1, RGB(0xC0, 0xC0, 0xC0))) m_typeBar.SetImageList(&m_typeImages);
    for (int i = 0; i < 6; ++i) {
      if (i == 3) m_typeBar.AddSeparator();
      m_typeBar.AddButton(kTypeButtons[i], UINT(i));
    }
    m_typeBar.UpdatePosition(0);
  }
  if (m_helpBar.Create(this, kHelpBar, 0, FALSE)) {
    m_helpBar.AddLeftBottomButons(0, 0, kHelp, 0);
    m_helpBar.UpdatePosition(0);
  }
  if (m_actionBar.Create(this, kActionBar, 0, FALSE)) {
    m_actionBar.AddButton(kMatch, 42);
    m_actionBar.AddButton(kExtension, 41);
    m_actionBar.AddSeparator();
    m_actionBar.AddButton(kArrow, kArrowImages[1]);
    m_actionBar.UpdatePosition(1);
  }
}

void CdlgRoughness::fill() {
  SetDlgItemText(kMethod, m_sign->getSurfMethod());
  SetDlgItemText(kPar2, m_sign->getSurfPar2());
  SetDlgItemText(kPar1, m_sign->getSurfPar1());
  SetDlgItemText(kPar3, m_sign->getSurfPar3());
  SetDlgItemText(kAllowance, m_sign->getSurfAllowance());
  const int32_t f = m_sign->getFlags();
  m_typeBar.CheckButton(kTypeAny, (f & (kSurfRemove | kSurfNoRemove)) == 0);
  m_typeBar.CheckButton(kTypeRemove, (f & kSurfRemove) != 0);
  m_typeBar.CheckButton(kTypeKeep, (f & kSurfRemove) == 0 && (f & kSurfNoRemove) != 0);
  m_typeBar.CheckButton(kContour, (f & kSurfContour) != 0);
  m_typeBar.CheckButton(kCommon, (f & kSurfCommon) != 0);
  m_typeBar.CheckButton(kBrackets, (f & kSurfBrackets) != 0);
  if (auto* lay = static_cast<CComboBox*>(GetDlgItem(kLay))) lay->SetCurSel(m_sign->getSurfDir());
  for (int i = 0; i < 5; ++i)
    if (kArrowChoices[i] == m_sign->getArrowKind()) m_actionBar.SetButtonImage(kArrow, kArrowImages[i]);
  MComQIPtr<IKyBaseLeader, &IID_IKyBaseLeader> leader(static_cast<IKyObject*>(m_sign.p));
  const bool leaders = leader && leader->getNumSegments() > 0;
  enableButton(m_typeBar, kCommon, !leaders);
  enableButton(m_typeBar, kBrackets, (f & kSurfCommon) != 0);
  enableButton(m_actionBar, kExtension, (f & kSurfCommon) == 0);
  enableButton(m_actionBar, kArrow, leaders);
}

void CdlgRoughness::refill() {
  m_ready = false;
  fill();
  m_ready = true;
  redrawSign();
}

void CdlgRoughness::backFromDrawing() {
  ShowWindow(SW_SHOW);
  ResumeModal();
  refill();
}

void CdlgRoughness::redrawSign() {
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(static_cast<IKyObject*>(m_sign.p));
  if (db) db->update();
}

void CdlgRoughness::OnTextChanged() {
  if (!m_ready || !m_sign) return;
  CString text;
  GetDlgItemText(kMethod, text);
  m_sign->setSurfMethod(text);
  GetDlgItemText(kPar2, text);
  m_sign->setSurfPar2(text);
  GetDlgItemText(kPar1, text);
  m_sign->setSurfPar1(text);
  GetDlgItemText(kPar3, text);
  m_sign->setSurfPar3(text);
  GetDlgItemText(kAllowance, text);
  m_sign->setSurfAllowance(text);
  redrawSign();
}

void CdlgRoughness::applyFlags(int32_t f) {
  const int32_t old = m_sign->getFlags();
  if (!(f & kSurfCommon)) f &= ~kSurfBrackets;
  m_sign->setFlags(f);
  const bool wasCommon = (old & kSurfCommon) != 0, common = (f & kSurfCommon) != 0;
  if (common && !wasCommon) {
    m_sign->setAngle(0.0);
    if (!m_formatId.IsNull()) {
      m_sign->linkFormat(m_formatId);
      m_sign->fitToCorner(m_corner);
    }
  } else if (!common && wasCommon) {
    m_sign->linkFormat(kyrWorkID());
    m_sign->setOrigin(m_origin);
    m_sign->setAngle(m_angle);
  } else if (common && !m_formatId.IsNull()) {
    m_sign->fitToCorner(m_corner);
  }
}

BOOL CdlgRoughness::OnHelpInfo(HELPINFO*) {
  if (gpKyContext) gpKyContext->Help(L"KYR_HELP_SURF", nullptr);
  return TRUE;
}

// The type buttons: three that exclude each other and three that toggle; the help button.
BOOL CdlgRoughness::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kHelp) return OnHelpInfo(nullptr);
  if (std::find(std::begin(kTypeButtons), std::end(kTypeButtons), id) == std::end(kTypeButtons))
    return CKyrDialog::OnCommand(wParam, lParam);
  if (!m_ready || !m_sign) return TRUE;
  int32_t f = m_sign->getFlags() & (kSurfRemove | kSurfNoRemove | kSurfContour | kSurfCommon | kSurfBrackets);
  switch (id) {
    case kTypeAny: f &= ~(kSurfRemove | kSurfNoRemove); break;
    case kTypeRemove: f = (f | kSurfRemove) & ~kSurfNoRemove; break;
    case kTypeKeep: f = (f | kSurfNoRemove) & ~kSurfRemove; break;
    case kContour: f ^= kSurfContour; break;
    case kCommon: f ^= kSurfCommon; break;
    default: f ^= kSurfBrackets; break;
  }
  applyFlags(f);
  refill();
  return TRUE;
}

void CdlgRoughness::OnLayChanged() {
  if (!m_ready || !m_sign) return;
  if (auto* lay = static_cast<CComboBox*>(GetDlgItem(kLay))) {
    const int i = lay->GetCurSel();
    if (i >= 0) m_sign->setSurfDir(i);
  }
  redrawSign();
}

// The arrow kinds of the standard dropped down under the button; nothing chosen keeps the kind.
// The drop-down opens once the button's click is done.
void CdlgRoughness::OnArrowClicked() { PostMessage(kArrowMenuMsg, 0, 0); }

LRESULT CdlgRoughness::OnArrowMenu(WPARAM, LPARAM) {
  if (!m_ready || !m_sign) return 0;
  IKyEntity* entity = RoughnessEntityOf(m_sign.p);
  const int count = entity && entity->getStandard() != 1 ? 5 : 2;
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < count; ++i) menu.AppendMenu(MF_STRING, kArrowCommands[i], LoadModuleString(kArrowCommands[i]).c_str());
  RECT r{};
  if (const CxToolBar::Button* b = m_actionBar.FindButton(kArrow); b && b->window) b->window->GetWindowRect(&r);
  const UINT chosen = UINT(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, r.left, r.bottom, this));
  for (int i = 0; i < count; ++i)
    if (kArrowCommands[i] == chosen) m_sign->setArrowKind(kArrowChoices[i]);
  refill();
  return 0;
}

// The picker of the outside module, at the middle of the button; its 0 (also when it is missing)
// makes the direction "none".
void CdlgRoughness::OnPickLay() {
  if (!m_sign) return;
  RECT r{};
  if (CWnd* button = GetDlgItem(kLayHost)) button->GetWindowRect(&r);
  const int x = r.right - (r.right - r.left) / 2, y = r.bottom - (r.bottom - r.top) / 2;
  m_sign->setSurfDir(PickRoughnessDirection(x, y, GetSafeHwnd()));
  refill();
}

// The values of another sign picked in the drawing: its kind, texts and lay, and its drawing traits.
void CdlgRoughness::OnMatch() {
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(static_cast<IKyObject*>(m_sign.p));
  if (!db || !gpKyObjManager) return;
  SuspendModal();
  ShowWindow(SW_HIDE);
  kyrWorkIDArray ids;
  HRESULT hr = S_FALSE;
  for (int tries = 0; hr == S_FALSE && tries < 100; ++tries)
    hr = gpKyObjManager->selectObjects(ids, 1, LoadModuleString(40066).c_str(), nullptr);
  if (ids.GetSize() == 1) {
    MObjPtr<IKyObject> source(gpKyObjManager->getObject(ids[0]), false);
    MComQIPtr<IKyEntity, &IID_IKyEntity> sourceEntity(source.p);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> sourceDb(source.p);
    if (sourceEntity && sourceDb && !(ids[0] == m_sign->ID())) {
      db->matchProperties(sourceDb.p, 0x20000000);
      if (IKyEntity* entity = RoughnessEntityOf(m_sign.p)) entity->copyFrom(sourceEntity.p, 0x20);
    }
  }
  backFromDrawing();
}

void CdlgRoughness::OnExtension() {
  if (!m_sign || (m_sign->getFlags() & kSurfCommon)) return;
  SuspendModal();
  ShowWindow(SW_HIDE);
  CMakerRoughness maker;
  // A sign on a leader cannot be the common sign.
  if (maker.AddExtensionLine(m_sign.p) == S_OK) m_sign->setFlags(m_sign->getFlags() & ~(kSurfCommon | kSurfBrackets));
  backFromDrawing();
}

void CdlgRoughness::OnOK() {
  for (CxFtEdit& edit : m_edits)
    if (!edit.GetText().IsEmpty()) edit.AddToHistory();
  if (m_pSetNext) *m_pSetNext = IsDlgButtonChecked(kSetNext) != 0;
  m_undo = nullptr;
  m_undoObject.Release();
  CKyrDialog::OnOK();
}

// The sign goes back as it was at opening, and the drawing shows it so.
void CdlgRoughness::OnCancel() {
  if (m_sign) {
    IKyEntity* entity = RoughnessEntityOf(m_sign.p);
    if (m_backup && entity) {
      m_backup->seekStart();
      entity->onRead(m_backup.p);
      m_undo = nullptr;
      m_undoObject.Release();
    } else if (m_undo) {
      m_undo->cancel(0);
      m_undo = nullptr;
    }
    redrawSign();
  }
  CKyrDialog::OnCancel();
}

HRESULT ShowRoughnessDialog(IKyEntityRoughness* sign, bool* setNext, bool formatMode, HWND) {
  RETERRIF(!sign, E_POINTER);
  KyUiResourceScope scope(kTsModule);
  CdlgRoughness dialog(sign, nullptr);
  dialog.m_pSetNext = setNext;
  dialog.m_formatMode = formatMode;
  return dialog.DoModal() == IDOK ? S_OK : S_FALSE;
}

void RegisterRoughnessDialog() {
  kyUiRegisterStrings(kTsModule, {{1205, KyUiText(L"Set next")}, {118, KyUiText(L"None")}, {32817, KyUiText(L"By contour")},
                                  {32818, KyUiText(L"Surface texture not specified")}, {32920, KyUiText(L"Bracked sign")},
                                  {40069, KyUiText(L"Add extension line")}, {40066, KyUiText(L"Match properties")}, {40020, KyUiText(L"Surface lay and orientation")},
                                  {119, KyUiText(L"Arrow type")}, {102, KyUiText(L"Help")},
                                  {32814, KyUiText(L"Any manufacturing process permitted")}, {32815, KyUiText(L"Material should be removed")},
                                  {32816, KyUiText(L"Material sould not be removed")}});
  KyUiDialogTemplate t;
  t.id = CdlgRoughness::IDD;
  t.caption = KyUiText(L"Surface texture");
  t.cx = 172;
  t.cy = 170;
  t.font = L"Microsoft Sans Serif";
  t.fontSize = 8;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const DWORD edit = child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  const DWORD check = child | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD combo = child | WS_TABSTOP | CBS_DROPDOWNLIST;
  using C = CdlgRoughness;
  t.controls = {
      {KYUI_STATIC, C::kPreview, {}, 2, 3, 150, 82, child},
      {KYUI_STATIC, 0, KyUiText(L"Method:"), 7, 10, 50, 8, child},
      {KYUI_EDIT, C::kMethod, {}, 59, 8, 86, 14, edit},
      {KYUI_STATIC, 0, KyUiText(L"First parameter:"), 7, 27, 50, 8, child},
      {KYUI_EDIT, C::kPar2, {}, 59, 25, 86, 14, edit},
      {KYUI_STATIC, 0, KyUiText(L"Second parameter:"), 7, 44, 50, 8, child},
      {KYUI_EDIT, C::kPar1, {}, 59, 42, 86, 14, edit},
      {KYUI_STATIC, 0, KyUiText(L"Third parameter:"), 7, 65, 64, 8, child},
      {KYUI_EDIT, C::kPar3, {}, 73, 63, 86, 14, edit},
      {KYUI_EDIT, C::kAllowance, {}, 7, 52, 28, 14, edit},
      {KYUI_STATIC, C::kTypeBar, {}, 7, 88, 110, 16, child},
      {KYUI_COMBOBOX, C::kLay, KyUiText(L"Surface lay and orientation"), 70, 130, 60, 80, combo},
      {KYUI_BUTTON, C::kLayHost, KyUiText(L"..."), 157, 118, 13, 11, child | WS_TABSTOP},
      {KYUI_STATIC, C::kActionBar, {}, 70, 110, 70, 16, child},
      {KYUI_STATIC, C::kHelpBar, {}, 7, 154, 20, 16, child},
      {KYUI_BUTTON, C::kSetNext, KyUiText(L"Set next"), 30, 157, 45, 10, check},
      {KYUI_BUTTON, IDOK, KyUiText(L"OK"), 79, 154, 40, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel"), 123, 154, 45, 14, child | WS_TABSTOP | BS_PUSHBUTTON},
  };
  kyUiRegisterDialog(kTsModule, std::move(t));
}
