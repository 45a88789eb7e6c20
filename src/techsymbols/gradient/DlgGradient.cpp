#include "gradient/DlgGradient.h"

#include "frame/TsModule.h"
#include <cmath>

#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui.h"
#include "kyui/kyui_controls.h"
#include "kyui/kyui_resources.h"

namespace {
const UINT kRepresentationTexts[6] = {32867, 32862, 32863, 32864, 32865, 32866};
}  // namespace

BEGIN_MESSAGE_MAP(DlgGradient, CKyrDialog)
  ON_EN_CHANGE(DlgGradient::kValue, &DlgGradient::OnValueChanged)
  ON_CBN_SELCHANGE(DlgGradient::kRepresentation, &DlgGradient::OnRepresentation)
  ON_BN_CLICKED(DlgGradient::kSign, &DlgGradient::OnSignButton)
  ON_BN_CLICKED(DlgGradient::kAssociative, &DlgGradient::OnAssociative)
  ON_BN_CLICKED(DlgGradient::kFromAngle, &DlgGradient::OnFromAngle)
  ON_BN_CLICKED(DlgGradient::kOnSection, &DlgGradient::OnSection)
  ON_BN_CLICKED(DlgGradient::kOnPlane, &DlgGradient::OnPlane)
  ON_BN_CLICKED(DlgGradient::kLeader, &DlgGradient::OnLeader)
END_MESSAGE_MAP()

DlgGradient::DlgGradient(CWnd* parent) : CKyrDialog(IDD, parent) {}

DlgGradient::~DlgGradient() {
  m_undo = nullptr;
  m_undoObject.Release();
}

HRESULT DlgGradient::SetGradient(IKyObject* object) {
  m_gradient = object;
  if (!m_gradient) return E_POINTER;
  m_nIDHelp = (m_gradient->getStandard() & 0xBFD) ? IDD : IDD_SECTIONS;
  return S_OK;
}

INT_PTR DlgGradient::Run() {
  if (!m_gradient) return E_POINTER;
  KyUiResourceScope scope(kTsModule);
  return DoModal();
}

BOOL DlgGradient::OnInitDialog() {
  CKyrDialog::OnInitDialog();
  SetWindowText(LoadModuleString(40183).c_str());
  m_value.SubclassDlgItem(kValue, this);
  CComboBox* list = static_cast<CComboBox*>(GetDlgItem(kRepresentation));
  if (list) {
    list->ResetContent();
    for (UINT id : kRepresentationTexts) list->AddString(LoadModuleString(id).c_str());
  }
  IKyGradient* g = m_gradient.p;
  if (CWnd* sign = GetDlgItem(kSign)) sign->ShowWindow(g->IsOnPlan() ? SW_HIDE : SW_SHOW);
  CheckDlgButton(g->IsOnPlan() ? kOnPlane : kOnSection, BST_CHECKED);
  m_value.SetWindowText(g->GetValue().c_str());
  if (list) list->SetCurSel(g->GetRepresentation() / 16);
  CheckDlgButton(kLeader, g->IsTextLeader() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kAssociative, g->IsAssociative() ? BST_CHECKED : BST_UNCHECKED);
  enableByAssociative();
  m_undo = startUndoRecord(m_undoObject);
  m_ready = true;
  return TRUE;
}

void DlgGradient::enableByAssociative() {
  const bool on = m_gradient->IsAssociative();
  m_value.EnableWindow(!on);
  if (CWnd* angle = GetDlgItem(kFromAngle)) angle->EnableWindow(!on);
  if (CWnd* sign = GetDlgItem(kSign)) sign->EnableWindow((m_gradient->getStandard() & 0x84) == 0);
}

void DlgGradient::redraw() {
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(static_cast<IKyObject*>(m_gradient.p));
  if (db) db->refresh();
}

void DlgGradient::OnValueChanged() {
  if (!m_ready || m_gradient->IsAssociative()) return;
  CString text;
  m_value.GetWindowText(text);
  m_gradient->SetValue(text.GetString());
  redraw();
}

void DlgGradient::OnRepresentation() {
  if (!m_ready) return;
  CComboBox* list = static_cast<CComboBox*>(GetDlgItem(kRepresentation));
  const int sel = list ? list->GetCurSel() : -1;
  if (sel >= 0) m_gradient->SetRepresentation(sel * 16);
  redraw();
  m_ready = false;
  m_value.SetWindowText(m_gradient->GetValue().c_str());
  m_ready = true;
}

// The sign kinds in a menu at the button; the mirrored kinds only for a free value.
void DlgGradient::OnSignButton() {
  if (!m_ready) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, kNoGlyph, LoadModuleString(kNoGlyph).c_str());
  for (UINT id : {UINT(kKind0), UINT(kKind1), UINT(kKind2), UINT(kKind3)})
    if (!(m_gradient->IsAssociative() && (id == kKind1 || id == kKind3)))
      menu.AppendMenu(MF_STRING, id, LoadModuleString(id).c_str());
  CRect at;
  if (CWnd* sign = GetDlgItem(kSign)) sign->GetWindowRect(&at);
  const UINT command = UINT(menu.TrackPopupMenu(TPM_RETURNCMD, at.left, at.bottom, this));
  if (command == kNoGlyph) {
    m_gradient->SetSignKind(0);
    m_gradient->SetGlyphShown(false);
  } else if (command >= kKind0 && command <= kKind3) {
    m_gradient->SetSignKind(int32_t(command - kKind0));
    m_gradient->SetGlyphShown(true);
  }
  OnRepresentation();
}

void DlgGradient::OnAssociative() {
  if (!m_ready) return;
  const bool on = !m_gradient->IsAssociative();
  if (on) {
    CString text;
    m_value.GetWindowText(text);
    m_gradient->SetValue(text.GetString());
  }
  m_gradient->SetAssociative(on);
  CheckDlgButton(kAssociative, on ? BST_CHECKED : BST_UNCHECKED);
  enableByAssociative();
  m_ready = false;
  m_value.SetWindowText(m_gradient->GetValue().c_str());
  m_ready = true;
  redraw();
}

void DlgGradient::OnFromAngle() {
  if (!m_ready || m_gradient->IsAssociative()) return;
  SuspendModal();
  ShowWindow(SW_HIDE);
  double degrees = 0.0;
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  const bool taken = monitor && monitor->GetDouble(L"", degrees, 0.0) == S_OK;
  if (taken) {
    IKyGradient* g = m_gradient.p;
    const KyGeVector3d line = g->GetLineDirection(), base = g->GetBaseDirection();
    const double a = degrees * 3.141592653589793 / 180.0;
    g->SetBaseDirection(KyGeVector3d(1, 0, 0));
    g->SetLineDirection(KyGeVector3d(std::cos(a), std::sin(a), 0));
    g->SetAssociative(true);
    std::wstring text = g->GetText().str();
    g->SetAssociative(false);
    g->SetLineDirection(line);
    g->SetBaseDirection(base);
    // Escapes of glyphs go, but the unbounded one; then the sign glyph in front.
    for (size_t at = text.find(L"\\U+"); at != std::wstring::npos; at = text.find(L"\\U+", at)) {
      const std::wstring code = text.substr(at + 3, 4);
      if (code.size() == 4 && wcscasecmp(code.c_str(), L"E713") == 0) {
        at += 7;
        continue;
      }
      text.erase(at, 7);
    }
    if (!text.empty() && text[0] > L'\xE6FF') text.erase(0, 1);
    m_value.SetWindowText(text.c_str());
    g->SetValue(text.c_str());
  }
  ShowWindow(SW_SHOW);
  ResumeModal();
  redraw();
}

void DlgGradient::OnSection() {
  m_gradient->SetOnPlan(false);
  if (CWnd* sign = GetDlgItem(kSign)) sign->ShowWindow(SW_SHOW);
  redraw();
}

void DlgGradient::OnPlane() {
  m_gradient->SetOnPlan(true);
  if (CWnd* sign = GetDlgItem(kSign)) sign->ShowWindow(SW_HIDE);
  redraw();
}

void DlgGradient::OnLeader() {
  m_gradient->SetTextLeader(IsDlgButtonChecked(kLeader) == BST_CHECKED);
  redraw();
}

void DlgGradient::OnOK() {
  m_undo = nullptr;
  m_undoObject.Release();
  CKyrDialog::OnOK();
}

// Every change made while the dialog was open goes back through the undo record.
void DlgGradient::OnCancel() {
  if (m_undo) {
    m_undo->cancel(1);
    m_undo = nullptr;
    m_undoObject.Release();
    redraw();
  }
  CKyrDialog::OnCancel();
}

void RegisterGradientDialog() {
  kyUiRegisterStrings(kTsModule, {{40183, KyUiText(L"Gradient symbol")},
                                  {139, KyUiText(L"No sign")},
                                  {57996, KyUiText(L"Slope")},
                                  {57997, KyUiText(L"Slope, mirrored")},
                                  {57998, KyUiText(L"Taper")},
                                  {57999, KyUiText(L"Taper, mirrored")},
                                  {58004, KyUiText(L"Associative")},
                                  {57995, KyUiText(L"Value from an angle")}});
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const DWORD edit = child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  const DWORD combo = child | WS_TABSTOP | CBS_DROPDOWNLIST;
  const DWORD check = child | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD radio = child | WS_TABSTOP | BS_AUTORADIOBUTTON;
  using D = DlgGradient;
  for (const bool sections : {false, true}) {
    KyUiDialogTemplate t;
    t.id = sections ? D::IDD_SECTIONS : D::IDD;
    t.caption = KyUiText(L"Gradient symbol", L"Уклон", L"Símbolo de pendiente");
    t.cx = 178;
    t.cy = sections ? 119 : 68;
    t.font = L"Microsoft Sans Serif";
    t.fontSize = 8;
    const int bottom = sections ? 100 : 50;
    t.controls = {
        {KYUI_BUTTON, D::kSign, KyUiText(L"Sign"), sections ? 44 : 55, sections ? 3 : 4, 10, 10, child | WS_TABSTOP},
        {KYUI_STATIC, 5867, KyUiText(L"Value"), 4, 6, 40, 8, child},
        {KYUI_EDIT, D::kValue, {}, 71, 3, 69, 14, edit},
        {KYUI_BUTTON, D::kFromAngle, KyUiText(L"<"), 143, 4, 14, 13, child | WS_TABSTOP},
        {KYUI_BUTTON, D::kAssociative, KyUiText(L"Associative"), 158, 4, 16, 13, check | BS_PUSHLIKE},
        {KYUI_STATIC, 5866, KyUiText(L"Representation"), 4, 26, 60, 8, child},
        {KYUI_COMBOBOX, D::kRepresentation, {}, 71, 24, 103, 63, combo},
        {KYUI_BUTTON, D::kLeader, KyUiText(L"&Text on leader"), sections ? 4 : 79, sections ? 36 : 46, 80, 10, check},
        {KYUI_BUTTON, IDOK, KyUiText(L"OK"), 90, bottom, 40, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel"), 133, bottom, 41, 14, child | WS_TABSTOP | BS_PUSHBUTTON},
    };
    if (sections) {
      t.controls.push_back({KYUI_BUTTON, 5868, KyUiText(L"Gradient type"), 4, 44, 170, 48, child | BS_GROUPBOX});
      t.controls.push_back({KYUI_BUTTON, D::kOnSection, KyUiText(L"On section"), 24, 59, 80, 10, radio | WS_GROUP});
      t.controls.push_back({KYUI_BUTTON, D::kOnPlane, KyUiText(L"On plane"), 24, 72, 80, 10, radio});
    }
    kyUiRegisterDialog(kTsModule, std::move(t));
  }
}
