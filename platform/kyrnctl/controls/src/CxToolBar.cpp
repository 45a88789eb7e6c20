// The flat dialog tool bar on the headless user interface.
#include "kyrnctl/CxToolBar.h"

#include "kytyp/IKyContext.h"

namespace {
// Captions of the flat tool bar's buttons, as the platform's resource names them.
const wchar_t* captionOf(UINT picture) {
  switch (picture) {
    case kyToolOptions: return L"Options";
    case kyToolGost: return L"GOST";
    case kyToolHelp: return L"Help";
    default: return L"";
  }
}
}  // namespace

CxToolBar::~CxToolBar() {
  for (Button& b : m_buttons) {
    if (b.window && ::IsWindow(b.window->m_hWnd)) b.window->DestroyWindow();
    delete b.window;
  }
  m_buttons.clear();
  if (::IsWindow(m_tips.m_hWnd)) m_tips.DestroyWindow();
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CxToolBar::PostNcDestroy() {}

BOOL CxToolBar::Create(CWnd* parent, UINT placeholderId, DWORD setting, BOOL flag) {
  if (!parent || m_hWnd) return FALSE;
  CWnd* placeholder = parent->GetDlgItem(int(placeholderId));
  if (!placeholder) return FALSE;
  CRect r;
  placeholder->GetWindowRect(&r);
  parent->ScreenToClient(&r);
  placeholder->DestroyWindow();
  if (!CWnd::Create(L"ToolbarWindow32", L"", WS_CHILD | WS_VISIBLE, r, parent, placeholderId)) return FALSE;
  m_tips.Create(this);
  m_setting = setting;
  m_flag = flag;
  return TRUE;
}

BOOL CxToolBar::AddButton(UINT command, UINT picture, LPCTSTR text, int) {
  if (!m_hWnd || command == 0 || FindButton(command)) return FALSE;
  auto* button = new CButton;
  const RECT none{0, 0, kButtonSize, kButtonSize};
  if (!button->Create(text ? text : L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, none, this, command)) {
    delete button;
    return FALSE;
  }
  m_buttons.push_back(Button{command, picture, button});
  m_tips.AddTool(this, LPSTR_TEXTCALLBACK, nullptr, command);
  return TRUE;
}

BOOL CxToolBar::AddSeparator() {
  if (!m_hWnd) return FALSE;
  m_buttons.push_back(Button{0, 0, nullptr});
  return TRUE;
}

BOOL CxToolBar::AddLeftBottomButons(UINT optionsCommand, UINT gostCommand, UINT helpCommand, UINT extra) {
  if (!m_hWnd) return FALSE;
  const bool noGost = gpKyContext && (gpKyContext->getProductFlags() & kyProductNoGost) != 0;
  BOOL ok = TRUE;
  if (optionsCommand) ok &= AddButton(optionsCommand, kyToolOptions, captionOf(kyToolOptions));
  if (gostCommand && !noGost) ok &= AddButton(gostCommand, kyToolGost, captionOf(kyToolGost));
  if (helpCommand) ok &= AddButton(helpCommand, kyToolHelp, captionOf(kyToolHelp));
  if (extra) ok &= AddButton(extra, 0);
  return ok;
}

void CxToolBar::UpdatePosition(int) {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int x = client.left;
  for (Button& b : m_buttons) {
    // A separator is a gap of a third of a button.
    if (!b.window) {
      x += kButtonSize / 3;
      continue;
    }
    b.window->MoveWindow(x, client.bottom - kButtonSize, kButtonSize, kButtonSize);
    x += kButtonSize;
  }
}

const CxToolBar::Button* CxToolBar::GetButton(int index) const {
  return index >= 0 && index < int(m_buttons.size()) ? &m_buttons[size_t(index)] : nullptr;
}

const CxToolBar::Button* CxToolBar::FindButton(UINT command) const {
  for (const Button& b : m_buttons)
    if (b.command == command) return &b;
  return nullptr;
}

CString CxToolBar::GetToolTipText(UINT command) {
  if (!FindButton(command)) return CString();
  return kyUiRequestToolTip(GetParent(), command, 0, m_tips.m_hWnd);
}

BOOL CxToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (FindButton(LOWORD(wParam)) && GetParent()) {
    GetParent()->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
