// The elevation mark's dialog.
#include "level/dlgLevel.h"

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyScaleCtrl.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyUndoRecord.h"
#include "module/VeskSymbols.h"

namespace {
// The section the dialogs' value histories are kept in; its spelling is the stored key.
constexpr wchar_t kHistorySection[] = L"VeskSymols";
constexpr int kHistoryEntries = 10;
constexpr int kHistoryMode = 7;

void refreshHost(IVeskLevel* mark) {
  if (IKyDbObject* host = mark ? mark->getDbObject() : nullptr) host->update();
}
}  // namespace

BEGIN_MESSAGE_MAP(dlgLevel, CDialog)
  ON_WM_DESTROY()
  ON_WM_HELPINFO()
  ON_COMMAND(dlgLevel::kCmdHelp, &dlgLevel::OnHelp)
  ON_COMMAND(dlgLevel::kCmdPickBase, &dlgLevel::OnPickBase)
  ON_COMMAND(dlgLevel::kCmdAssociative, &dlgLevel::OnAssociative)
  ON_COMMAND(dlgLevel::kCmdDetach, &dlgLevel::OnDetach)
  ON_COMMAND(dlgLevel::kCmdStandard, &dlgLevel::OnStandard)
  ON_COMMAND(dlgLevel::kCmdGlobal, &dlgLevel::OnGlobal)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &dlgLevel::OnToolTipText)
  ON_EN_CHANGE(dlgLevel::kValue, &dlgLevel::OnApplyTexts)
  ON_EN_CHANGE(dlgLevel::kComment, &dlgLevel::OnApplyTexts)
  ON_MESSAGE(kyScaleSet, &dlgLevel::OnScaleChanged)
END_MESSAGE_MAP()

dlgLevel::dlgLevel(CWnd* parent) : CDialog(IDD, parent) { KyScaleCtrl::RegisterClass(); }

dlgLevel::~dlgLevel() {
  m_scope = nullptr;
  m_scopeObject = nullptr;
}

BOOL dlgLevel::OnInitDialog() {
  CDialog::OnInitDialog();
  if (gpKyContext) {
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(gpKyContext->getSmallIcon()));
    gpKyContext->DialogOpened(nullptr);
  }
  m_valueEdit.SubclassDlgItem(kValue, this);
  m_commentEdit.SubclassDlgItem(kComment, this);
  m_valueEdit.SetHistory(kHistorySection, L"LevelValue", kHistoryEntries, kHistoryMode);
  m_commentEdit.SetHistory(kHistorySection, L"LevelComment", kHistoryEntries, kHistoryMode);
  m_frameBar.Create(this, kFrameBar, 0xE800, FALSE);
  m_frameBar.AddLeftBottomButons(kCmdGlobal, kCmdStandard, kCmdHelp);
  m_frameBar.UpdatePosition(0);
  m_markBar.Create(this, kMarkBar, 0xE800, FALSE);
  m_markBar.AddButton(kCmdAssociative, 112);
  m_markBar.AddButton(kCmdDetach, 154);
  m_markBar.UpdatePosition(0);

  if (CWnd* scale = GetDlgItem(kScale)) {
    scale->ShowWindow(KyVESKLikeScale(nullptr, KYR_STD_CUSTOM) ? SW_HIDE : SW_SHOW);
    double value = m_mark ? m_mark->getMeasureScale() : 1.0;
    scale->SendMessage(kyScaleSet, reinterpret_cast<WPARAM>(&value), 0);
  }
  if (m_mark) {
    showState();
    kyrWorkIDArray dependents;
    m_mark->getDependents(dependents);
    enableButton(kCmdDetach, dependents.GetSize() > 0);
    MObjPtr<IKyObject> object;
    void* part = nullptr;
    if (SUCCEEDED(m_mark->QueryInterface(IID_IKyObject, &part)) && part) object.Attach(static_cast<IKyObject*>(part));
    m_commentEdit.SetObject(object, 2, 0);
    const bool ready = m_ready;
    m_ready = false;
    m_commentEdit.SetText(m_mark->getComment().c_str());
    m_ready = ready;
  }
  if (gpKyObjManager) {
    m_scopeObject = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyUndoRecord), false);
    void* part = nullptr;
    if (m_scopeObject && SUCCEEDED(m_scopeObject->QueryInterface(IID_IKyUndoRecord, &part)) && part) {
      m_scope = static_cast<IKyUndoRecord*>(part);
      m_scopeObject->Release();  // the part lives as long as the object held
      m_scope->begin();
    }
  }
  m_ready = true;
  return TRUE;
}

void dlgLevel::setButtonPressed(UINT command, bool pressed) {
  if (const CxToolBar::Button* b = m_markBar.FindButton(command))
    if (b->window) b->window->SetCheck(pressed ? 1 : 0);
}

void dlgLevel::enableButton(UINT command, bool enabled) {
  if (const CxToolBar::Button* b = m_markBar.FindButton(command))
    if (b->window) b->window->EnableWindow(enabled ? TRUE : FALSE);
}

// The value edit and the associative button as the mark stands.
void dlgLevel::showState() {
  const bool associative = m_mark->isAssociative();
  setButtonPressed(kCmdAssociative, associative);
  const bool ready = m_ready;
  m_ready = false;
  m_valueEdit.SetText((associative ? m_mark->getValueText() : m_mark->getText()).c_str());
  m_ready = ready;
  if (CWnd* value = GetDlgItem(kValue)) value->EnableWindow(associative ? FALSE : TRUE);
}

void dlgLevel::refreshValue() {
  const bool ready = m_ready;
  m_ready = false;
  m_valueEdit.SetText(m_mark->getValueText().c_str());
  m_ready = ready;
}

void dlgLevel::OnApplyTexts() {
  if (!m_mark || !m_ready) return;
  m_mark->setLevelText(m_valueEdit.GetText().c_str());
  m_mark->setComment(m_commentEdit.GetText().c_str());
  refreshHost(m_mark);
}

LRESULT dlgLevel::OnScaleChanged(WPARAM wParam, LPARAM) {
  const double* scale = reinterpret_cast<const double*>(wParam);
  if (!m_mark || !scale) return 1;
  m_mark->setMeasureScale(*scale);
  if (m_mark->isAssociative()) refreshValue();
  refreshHost(m_mark);
  return 1;
}

void dlgLevel::OnPickBase() {
  if (!m_mark || !gpKyObjManager) return;
  if (CWnd* parent = GetParent()) parent->EnableWindow(TRUE);
  ShowWindow(SW_HIDE);
  kyrWorkIDArray ids;
  HRESULT hr = S_FALSE;
  for (int tries = 0; hr == S_FALSE && tries < 100; ++tries) hr = gpKyObjManager->selectObjects(ids, 1, LS(57702).c_str(), nullptr);
  if (ids.GetSize() == 1 && m_mark->setBaseLevel(ids[0]) == S_OK) refreshValue();
  ShowWindow(SW_SHOW);
  EnableWindow(TRUE);
  if (CWnd* value = GetDlgItem(kValue)) value->EnableWindow(m_mark->isAssociative() ? FALSE : TRUE);
  setButtonPressed(kCmdAssociative, m_mark->isAssociative());
}

void dlgLevel::OnAssociative() {
  if (!m_mark) return;
  if (m_mark->isAssociative()) {
    m_mark->setBaseLevel(kyrWorkID());
    setButtonPressed(kCmdAssociative, false);
    if (CWnd* value = GetDlgItem(kValue)) value->EnableWindow(TRUE);
  } else {
    OnPickBase();
  }
  OnApplyTexts();
}

void dlgLevel::OnDetach() {
  if (!m_mark) return;
  m_mark->removeAllDependents();
  enableButton(kCmdDetach, false);
}

void dlgLevel::OnGlobal() { KyOpenParamDialog(this, L"16029"); }
void dlgLevel::OnHelp() {
  if (gpKyContext) gpKyContext->Help(L"KYR_HELP_LEVEL_DLG", GetSafeHwnd());
}
void dlgLevel::OnStandard() {
  if (gpKyContext) gpKyContext->Help(L"KYR_GOST_LEVEL", GetSafeHwnd());
}
BOOL dlgLevel::OnHelpInfo(HELPINFO*) {
  OnHelp();
  return TRUE;
}

BOOL dlgLevel::OnToolTipText(UINT, NMHDR* notification, LRESULT*) {
  auto* tip = reinterpret_cast<TOOLTIPTEXTW*>(notification);
  if (!tip || tip->hdr.idFrom == 0) return FALSE;
  const KyrStringW text = LS(UINT(tip->hdr.idFrom));
  lstrcpynW(tip->szText, text.c_str(), 80);
  return TRUE;
}

void dlgLevel::OnOK() {
  if (m_mark) {
    if (!m_mark->isAssociative()) m_valueEdit.AddToHistory();
    m_commentEdit.AddToHistory();
  }
  CDialog::OnOK();
}

void dlgLevel::OnCancel() {
  if (m_scope) m_scope->cancel(1);
  m_scope = nullptr;
  CDialog::OnCancel();
}

void dlgLevel::OnDestroy() {
  CDialog::OnDestroy();
  if (gpKyContext) gpKyContext->DialogClosed();
}

HRESULT RunLevelDialog(IVeskLevel* mark) {
  KyUiResourceScope scope(kVeskSymbolsModule);
  dlgLevel dialog(nullptr);
  dialog.m_mark = mark;
  return dialog.DoModal() == IDOK ? S_OK : S_FALSE;
}

void RegisterLevelDialog() {
  kyUiRegisterStrings(kVeskSymbolsModule,
                      {{32801, KyUiText(L"Associative", L"Ассоциативная", L"Asociativa")},
                       {32832, KyUiText(L"Detach owned markers", L"Отсоединить зависимые отметки", L"Separar marcas dependientes")},
                       {32849, KyUiText(L"Global properties", L"Глобальные свойства", L"Propiedades globales")},
                       {32848, KyUiText(L"State Standard", L"ГОСТ", L"Norma estatal")},
                       {57670, KyUiText(L"Help", L"Справка", L"Ayuda")}});
  KyUiDialogTemplate t;
  t.id = dlgLevel::IDD;
  t.caption = KyUiText(L"Level mark", L"Отметка уровня", L"Marca de cota");
  t.cx = 169;
  t.cy = 71;
  t.font = L"Microsoft Sans Serif";
  t.fontSize = 8;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const DWORD edit = child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  t.controls = {
      {KYUI_STATIC, dlgLevel::kLabelValue, KyUiText(L"Level mark:", L"Отметка:", L"Cota:"), 4, 7, 38, 8, child},
      {KYUI_RICHEDIT, dlgLevel::kValue, {}, 70, 4, 62, 13, edit},
      {KYUI_STATIC, dlgLevel::kMarkBar, {}, 132, 4, 33, 11, child},
      {KYUI_STATIC, dlgLevel::kLabelComment, KyUiText(L"Comment:", L"Комментарий:", L"Comentario:"), 4, 27, 32, 8, child},
      {KYUI_RICHEDIT, dlgLevel::kComment, {}, 70, 25, 95, 13, edit},
      {kyScaleClass, dlgLevel::kScale, KyUiText(L"Scale", L"Масштаб", L"Escala"), 37, 52, 48, 15, child | WS_TABSTOP},
      {KYUI_STATIC, dlgLevel::kFrameBar, {}, 4, 53, 30, 14, child},
      {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 93, 53, 34, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 133, 53, 32, 14, child | WS_TABSTOP | BS_PUSHBUTTON},
  };
  kyUiRegisterDialog(kVeskSymbolsModule, std::move(t));
}
