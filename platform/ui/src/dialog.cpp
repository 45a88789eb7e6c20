// CDialog: creation from the module's template, the modal run and the standard OK and Cancel.
#include <algorithm>

#include "kyui_controldata.h"
#include "kyui/kyui_dialog.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
  ON_COMMAND(IDOK, &CDialog::KyUiOnOkCommand)
  ON_COMMAND(IDCANCEL, &CDialog::KyUiOnCancelCommand)
END_MESSAGE_MAP()

namespace {
// The first control that takes the focus when the dialog opens.
HWND firstTabStop(HWND dlg) {
  for (HWND c : dlg->children)
    if ((c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) return c;
  return nullptr;
}
RECT dluRect(int x, int y, int cx, int cy) {
  return RECT{kyUiDluToPixelsX(x), kyUiDluToPixelsY(y), kyUiDluToPixelsX(x + cx), kyUiDluToPixelsY(y + cy)};
}
}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}
CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
    : m_nIDHelp(IS_INTRESOURCE(templateName) ? UINT(ULONG_PTR(templateName)) : 0), m_pParentWnd(parent) {}
CDialog::~CDialog() {
  if (m_hWnd && IsWindow(m_hWnd) && m_hWnd->object == this) ::DestroyWindow(m_hWnd);
}

BOOL CDialog::KyUiCreateFromTemplate(CWnd* parent, BOOL child) {
  const KyUiDialogTemplate* tmpl = kyUiFindDialog(m_nIDHelp);
  if (!tmpl || (m_hWnd && IsWindow(m_hWnd))) return FALSE;
  const int language = kyUiLanguage();
  DWORD style = tmpl->style;
  if (child) style = (style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE)) | WS_CHILD;
  RECT rect{0, 0, kyUiDluToPixelsX(tmpl->cx), kyUiDluToPixelsY(tmpl->cy)};
  HWND parentHwnd = parent && IsWindow(parent->m_hWnd) ? parent->m_hWnd : nullptr;
  if (child && !parentHwnd) return FALSE;
  HWND dlg = kyUiCreateWindow(0, KYUI_DIALOG, tmpl->caption.pick(language), style, rect, parentHwnd, 0, this);
  if (!dlg) return FALSE;
  dlg->templateId = m_nIDHelp;
  for (const KyUiControlDef& def : tmpl->controls) {
    RECT r = dluRect(def.x, def.y, def.cx, def.cy);
    HWND c = kyUiCreateWindow(def.exStyle, def.cls, def.text.pick(language), def.style | WS_CHILD, r, dlg, def.id, nullptr);
    if (!c || !def.image) continue;
    // A picture control shows its resource and takes its size.
    if (auto* pic = kyUiData<KyUiStaticData>(c)) {
      SIZE size{};
      if ((def.style & SS_TYPEMASK) == SS_BITMAP && kyUiFindBitmap(def.image, &size)) {
        pic->owned = pic->bitmap = kyUiNewBitmap(def.image, size.cx, size.cy);
        c->rect.right = c->rect.left + size.cx;
        c->rect.bottom = c->rect.top + size.cy;
      } else if ((def.style & SS_TYPEMASK) == SS_ICON) {
        int iconSize = 32;
        kyUiFindIcon(def.image, &iconSize);
        pic->icon = AfxGetApp()->LoadIcon(def.image);
        c->rect.right = c->rect.left + iconSize;
        c->rect.bottom = c->rect.top + iconSize;
      }
    }
  }
  // TRUE from the initialisation: the first tab stop gets the focus unless the handler placed it here.
  if (SendMessage(WM_INITDIALOG, 0, 0) && IsWindow(dlg)) {
    HWND focus = ::GetFocus();
    bool inside = false;
    for (HWND p = focus; p && !inside; p = p->parent) inside = p == dlg;
    if (!inside)
      if (HWND first = firstTabStop(dlg)) ::SetFocus(first);
  }
  return IsWindow(dlg) ? TRUE : FALSE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

INT_PTR CDialog::DoModal() {
  KyUiDriver& driver = KyUiDriver::instance();
  if (m_hWnd && IsWindow(m_hWnd)) return -1;
  m_modalRunning = TRUE;
  m_modalEnded = FALSE;
  m_modalResult = 0;
  CWnd* owner = m_pParentWnd;
  const bool ownerEnabled = owner && IsWindow(owner->m_hWnd) && owner->IsWindowEnabled();
  if (!kyUiFindDialog(m_nIDHelp)) {
    m_modalRunning = FALSE;
    driver.reportError(0, "dialog " + std::to_string(m_nIDHelp) + " has no template");
    driver.raise();
    return -1;
  }
  if (ownerEnabled) owner->EnableWindow(FALSE);
  HWND focusBefore = ::GetFocus();
  const BOOL created = [&] {
    // Modal dialogs show whatever their template says.
    const BOOL ok = KyUiCreateFromTemplate(owner, FALSE);
    if (ok && IsWindow(m_hWnd)) m_hWnd->style |= WS_VISIBLE;
    return ok;
  }();
  if (created && !m_modalEnded && IsWindow(m_hWnd)) driver.runModal(this);
  m_modalRunning = FALSE;
  const INT_PTR result = created ? m_modalResult : -1;
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow();
  if (ownerEnabled && owner && IsWindow(owner->m_hWnd)) owner->EnableWindow(TRUE);
  // The window that had the focus gets it back, as when the owner is activated again.
  if (IsWindow(focusBefore)) ::SetFocus(focusBefore);
  driver.raise();
  return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDHelp = templateId;
  m_pParentWnd = parent;
  return KyUiCreateFromTemplate(parent, FALSE);
}
BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent) {
  return Create(IS_INTRESOURCE(templateName) ? UINT(ULONG_PTR(templateName)) : 0, parent);
}

void CDialog::EndDialog(int result) {
  if (m_modalRunning) KyUiEndModal(result);
  if (IsWindow(m_hWnd)) ::ShowWindow(m_hWnd, SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}
void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (!control || !IsWindow(control->m_hWnd)) return;
  control->SetFocus();
  if (kyUiClassIs(control->m_hWnd, KYUI_EDIT)) control->SendMessage(EM_SETSEL, 0, -1);
}
namespace {
void moveFocus(HWND dlg, bool forward) {
  std::vector<HWND> stops;
  for (HWND c : dlg->children)
    if ((c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) stops.push_back(c);
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), GetFocus());
  size_t i = it == stops.end() ? 0 : size_t(it - stops.begin());
  i = it == stops.end() ? 0 : (forward ? (i + 1) % stops.size() : (i + stops.size() - 1) % stops.size());
  SetFocus(stops[i]);
}
}  // namespace
void CDialog::NextDlgCtrl() const {
  if (IsWindow(m_hWnd)) moveFocus(m_hWnd, true);
}
void CDialog::PrevDlgCtrl() const {
  if (IsWindow(m_hWnd)) moveFocus(m_hWnd, false);
}
void CDialog::SetDefID(UINT id) {
  if (!IsWindow(m_hWnd)) return;
  for (HWND c : m_hWnd->children) {
    if (!kyUiClassIs(c, KYUI_BUTTON)) continue;
    const DWORD type = c->style & BS_TYPEMASK;
    if (c->id == int(id) && type == BS_PUSHBUTTON) c->style = (c->style & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON;
    else if (c->id != int(id) && type == BS_DEFPUSHBUTTON) c->style = (c->style & ~BS_TYPEMASK) | BS_PUSHBUTTON;
  }
}
DWORD CDialog::GetDefID() const {
  if (!IsWindow(m_hWnd)) return 0;
  for (HWND c : m_hWnd->children)
    if (kyUiClassIs(c, KYUI_BUTTON) && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return DWORD(MAKELONG(c->id, 0x534B));
  return 0;
}
