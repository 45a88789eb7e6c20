#include "dialogs/ReqeditDlg.h"

#include <algorithm>
#include <mutex>

#include "bindings/OutsideModules.h"
#include "editor/ReqStrings.h"
#include "kyrnctl/KyWindowPlacement.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui_resources.h"
#include "kyui/kyui_richedit.h"

namespace {
constexpr wchar_t kSettings[] = L"KYRTT", kPlacement[] = L"ReqeditDialog", kRulerOn[] = L"ReqeditDialog.RulerOn";
constexpr UINT kPasteNotification = 1335;

struct SettingsSection {
  IKyrSettingsStore* p = gpKyContext ? gpKyContext->getSettingsSection(kSettings) : nullptr;
  ~SettingsSection() {
    if (p) p->Release();
  }
};

void registerEditorDialog() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterStrings(kReqeditorModule,
                        {
                            {1, {L"Place text automatically", L"Разместить текст автоматически", L"Colocar texto automáticamente"}},
                            {2, {L"Cancel editing", L"Отменить редактирование", L"Cancelar edición"}},
                            {51, {L"Edit", L"Правка", L"Edición"}},
                            {12015, {L"Place text manually", L"Разместить текст вручную", L"Colocar texto manualmente"}},
                            {32865, {L"Apply corrections?", L"Применить исправления?", L"¿Aplicar correcciones?"}},
                        });
    const DWORD child = WS_CHILD | WS_VISIBLE;
    KyUiDialogTemplate t;
    t.id = IDD_REQEDIT;
    t.caption = KyUiText(L"Technical conditions editor", L"Редактор технических требований",
                         L"Editor de condiciones técnicas");
    t.cx = 318;
    t.cy = 201;
    t.font = L"Microsoft Sans Serif";
    t.controls = {
        {KYUI_RICHEDIT, IDC_REQEDIT_EDITOR, {}, 5, 30, 306, 150,
         child | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL},
        {KYUI_BUTTON, IDC_REQEDIT_PLACE, KyUiText(L"Place", L"Разместить", L"Colocar"), 162, 183, 50, 14,
         child | WS_TABSTOP},
        {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 217, 183, 47, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 266, 183, 46, 14, child | WS_TABSTOP},
        {KYUI_STATIC, IDC_REQEDIT_HELPBAR, {}, 5, 182, 17, 14, child},
        {KYUI_STATIC, IDC_REQEDIT_MAINBAR, {}, 5, 0, 228, 8, child},
        {KYUI_STATIC, IDC_REQEDIT_NOTEBOOKBAR, {}, 295, 0, 16, 12, child},
        {KYUI_STATIC, IDC_REQEDIT_LINE, {}, 5, 20, 310, 1, child | SS_ETCHEDFRAME},
    };
    kyUiRegisterDialog(kReqeditorModule, t);
  });
}
}  // namespace

ReqeditDlg::ReqeditDlg(CWnd* parent) : CxDialog(IDD_REQEDIT, parent) { registerEditorDialog(); }

ReqeditDlg::~ReqeditDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

void ReqeditDlg::SetText(const wchar_t* text, int mode, const TTLinkArray* links) {
  Text = text ? text : L"";
  TextMode = mode;
  if (links) m_editor.m_oldLinks.Copy(*links);
}

void ReqeditDlg::GetText(KyrStringW& text, TTLinkArray* links) const {
  text = Text;
  if (links) links->Copy(m_editor.m_oldLinks);
}

void ReqeditDlg::SetCaption(const wchar_t* caption, int kind) {
  Caption = caption ? caption : L"";
  Kind = kind;
}

BOOL ReqeditDlg::CreateHidden(CWnd* parent) {
  KyUiResourceScope scope(kReqeditorModule);
  if (!Create(IDD_REQEDIT, parent)) return FALSE;
  ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL ReqeditDlg::OnInitDialog() {
  CxDialog::OnInitDialog();
  KyUiResourceScope scope(kReqeditorModule);
  if (gpKyContext) gpKyContext->DialogOpened(GetSafeHwnd());
  m_editor.SubclassDlgItem(IDC_REQEDIT_EDITOR, this);
  {
    SettingsSection settings;
    if (settings.p) {
      KyRestoreWindowPlacement(settings.p, this, kPlacement);
      uint32_t on = 1;
      if (settings.p->ReadNumber(kRulerOn, on) == S_OK) m_rulerOn = on;
    }
  }
  const bool bars = m_editor.CreateToolBar(this, &m_mainBar, IDC_REQEDIT_MAINBAR) &&
                    m_helpBar.Create(this, IDC_REQEDIT_HELPBAR, 0, FALSE) &&
                    m_notebookBar.Create(this, IDC_REQEDIT_NOTEBOOKBAR, 0, FALSE);
  if (bars) {
    m_helpBar.AddButton(57670, 0);
    m_notebookBar.AddButton(32801, 227);
  }
  m_menuBar.CreateMenu();
  CMenu file, view, tools, edit;
  file.CreatePopupMenu();
  file.AppendMenu(MF_STRING, 57600, L"C&lear");
  file.AppendMenu(MF_STRING, 57601, L"&Open");
  file.AppendMenu(MF_STRING, 57604, L"&Save");
  file.AppendMenu(MF_SEPARATOR);
  file.AppendMenu(MF_STRING, 57602, L"&Close");
  view.CreatePopupMenu();
  view.AppendMenu(MF_STRING, 32826, L"&Ruler");
  tools.CreatePopupMenu();
  tools.AppendMenu(MF_STRING, 32801, L"Note&pad");
  tools.AppendMenu(MF_STRING, 32945, L"&Calculator");
  m_menuBar.AppendMenu(MF_POPUP, UINT_PTR(file.Detach()), L"&File");
  m_menuBar.AppendMenu(MF_POPUP, UINT_PTR(view.Detach()), L"&View");
  m_menuBar.AppendMenu(MF_POPUP, UINT_PTR(tools.Detach()), L"&Tools");
  edit.CreatePopupMenu();
  m_editor.BuildEditMenu(edit, true);
  m_menuBar.InsertMenu(1, MF_BYPOSITION | MF_POPUP, UINT_PTR(edit.Detach()), ReqString(51).c_str());
  m_editor.m_menu = m_menuBar.GetSubMenu(1);
  if (gpKyContext->GetProductKind() == kyProductThisSystem) {
    m_mainBar.DeleteButton(32807);
    m_menuBar.DeleteMenu(2, MF_BYPOSITION);
    m_editor.m_menu->DeleteMenu(32807, MF_BYCOMMAND);
    m_editor.m_menu->ModifyMenu(32809, MF_BYCOMMAND | MF_STRING, 32809, ReqString(9).c_str());
  }
  bool tips = m_tips.Create(this) != FALSE;
  if (tips) {
    m_tips.Activate(TRUE);
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
      const int id = child->GetDlgCtrlID();
      if (id == -1) continue;
      std::wstring tip = ReqString(UINT(id));
      if (tip.size() > 254) tip.resize(254);
      if (!tip.empty()) m_tips.AddTool(child, tip.c_str());
    }
  }
  const bool ruler = m_ruler.Create(this, WS_CHILD, IDC_REQEDIT_RULER) != 0;
  if (!bars || !tips || !ruler) return TRUE;
  m_ruler.SetEditor(&m_editor);
  m_editor.m_ruler = &m_ruler;
  if (m_rulerOn != 0) ShowRuler(true);
  SetWindowText(Caption.IsEmpty() ? ReqString(32844).c_str() : static_cast<const wchar_t*>(Caption));
  m_editor.InitEditor();
  if (!Text.IsEmpty())
    m_editor.SetEditorText(Text, TextMode);
  else
    m_editor.Clear();
  if (SelectedItem != -1) m_editor.SelectItem(SelectedItem);
  if (!(m_editor.m_flags & 0x1000))
    if (CWnd* place = GetDlgItem(IDC_REQEDIT_PLACE)) place->EnableWindow(FALSE);
  Layout();
  m_editor.SetFocus();
  m_editor.SetModify(FALSE);
  m_editor.TakeSnapshot(0);
  m_editor.UpdateCommandUI();
  return FALSE;
}

void ReqeditDlg::readBack() {
  m_editor.GetEditorText(Text, TextMode);
}

void ReqeditDlg::Place() {
  readBack();
  Result = 0;
  if (gpKyContext) gpKyContext->DialogClosed();
  EndDialog(IDOK);
}

void ReqeditDlg::OnOK() {
  SelectedItem = m_editor.CurrentItemNumber();
  readBack();
  Result = 1;
  if (gpKyContext) gpKyContext->DialogClosed();
  EndDialog(IDOK);
}

void ReqeditDlg::OnCancel() {
  if (gpKyContext) gpKyContext->DialogClosed();
  EndDialog(IDCANCEL);
}

void ReqeditDlg::CloseAsked() {
  if (!m_editor.GetModify()) return OnCancel();
  const int answer = AfxMessageBox(ReqString(32865).c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDYES) OnOK();
  if (answer == IDNO) OnCancel();
}

BOOL ReqeditDlg::OnHelpCall() {
  gpKyContext->Help(Kind == 1 ? L"KYR_HELP_TD" : L"KYR_HELP_TT");
  return TRUE;
}

int ReqeditDlg::RunNotebook() {
  auto run = reinterpret_cast<RunNotebookFn>(BindModuleExport(L"Reqeditor.dll", "RunNotebook"));
  if (!run) {
    AfxMessageBox(L"Reqeditor.dll can't be loaded.", MB_OK | MB_ICONSTOP);
    return -1;
  }
  return run(this, nullptr, 16, nullptr);
}

bool ReqeditDlg::editorCommand(UINT id) { return m_editor.RunCommand(id); }

void ReqeditDlg::Layout() {
  if (!m_editor.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  int top = 0;
  if (m_mainBar.GetSafeHwnd() && (m_mainBar.GetStyle() & WS_VISIBLE)) {
    if (CWnd* line = GetDlgItem(IDC_REQEDIT_LINE)) line->MoveWindow(client.left, client.top, client.Width(), 2);
    CRect bar;
    m_mainBar.GetWindowRect(&bar);
    m_mainBar.MoveWindow(client.left, client.top + 2, bar.Width(), bar.Height());
    if (m_notebookBar.GetSafeHwnd()) {
      CRect nb;
      m_notebookBar.GetWindowRect(&nb);
      m_notebookBar.MoveWindow(client.right - 2 - nb.Width(), client.top + 2, nb.Width(), nb.Height());
    }
    top = bar.Height() + 6;
  }
  if (m_ruler.GetSafeHwnd() && (m_ruler.GetStyle() & WS_VISIBLE)) {
    m_ruler.MoveWindow(client.left, top, client.Width(), 23);
    top += 23;
  } else {
    top += 1;
  }
  int right = client.right - 5, buttonsTop = client.bottom - 5;
  for (UINT id : {UINT(IDCANCEL), UINT(IDOK), UINT(IDC_REQEDIT_PLACE)}) {
    CWnd* button = GetDlgItem(id);
    if (!button || !(button->GetStyle() & WS_VISIBLE)) continue;
    CRect r;
    button->GetWindowRect(&r);
    button->MoveWindow(right - r.Width(), client.bottom - 5 - r.Height(), r.Width(), r.Height());
    buttonsTop = std::min(buttonsTop, int(client.bottom - 5 - r.Height()));
    right -= r.Width() + 10;
  }
  if (m_helpBar.GetSafeHwnd()) {
    CRect hb;
    m_helpBar.GetWindowRect(&hb);
    m_helpBar.MoveWindow(client.left + 5, buttonsTop, hb.Width(), hb.Height());
  }
  m_editor.MoveWindow(client.left, top, client.Width(), std::max(0, buttonsTop - 5 - top));
  if (m_ruler.GetSafeHwnd()) m_ruler.OnUpdateCmdUI();
}

void ReqeditDlg::ShowRuler(bool on) {
  if (!m_ruler.GetSafeHwnd()) return;
  m_ruler.ShowWindow(on ? SW_SHOW : SW_HIDE);
  m_menuBar.CheckMenuItem(32826, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  Layout();
}

LRESULT ReqeditDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT r = CxDialog::WindowProc(message, wParam, lParam);
      Layout();
      return r;
    }
    case WM_GETMINMAXINFO:
      if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam)) {
        info->ptMinTrackSize.x = 250;
        info->ptMinTrackSize.y = 200;
      }
      return 0;
    case WM_PASTE:
      if (m_editor.GetSafeHwnd()) m_editor.RunCommand(40122);
      return 0;
    case WM_NOTIFY:
      if (lParam && reinterpret_cast<const NMHDR*>(lParam)->code == kPasteNotification && m_editor.GetSafeHwnd()) {
        m_editor.RunCommand(40122);
        return 0;
      }
      if (lParam && reinterpret_cast<const NMHDR*>(lParam)->code == TTN_NEEDTEXTW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        if (info->uFlags & TTF_IDISHWND) break;
        const std::wstring tip = CReqedit::ToolTipText(UINT(info->hdr.idFrom));
        const size_t n = std::min(tip.size(), std::size(info->szText) - 1);
        tip.copy(info->szText, n);
        info->szText[n] = 0;
        info->lpszText = info->szText;
        return TRUE;
      }
      break;
    case kyFtContextMenuMsg:
      return m_editor.GetSafeHwnd() ? m_editor.SendMessage(message, wParam, lParam) : 0;
    case WM_CLOSE:
      CloseAsked();
      return 0;
    case WM_DESTROY: {
      SettingsSection settings;
      if (settings.p) {
        KySaveWindowPlacement(settings.p, this, kPlacement);
        // The window-visible style bit, as the setting has always been kept.
        if (m_ruler.GetSafeHwnd())
          settings.p->WriteNumber(kRulerOn, (m_ruler.GetStyle() & WS_VISIBLE) ? 0x10000000u : 0u);
      }
      m_editor.m_ruler = nullptr;
      break;
    }
    default:
      break;
  }
  return CxDialog::WindowProc(message, wParam, lParam);
}

BOOL ReqeditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (m_editor.GetSafeHwnd() && editorCommand(id)) return TRUE;
  switch (id) {
    case IDC_REQEDIT_PLACE: Place(); return TRUE;
    case 57602: CloseAsked(); return TRUE;
    case 32801: RunNotebook(); return TRUE;
    case 57670: OnHelpCall(); return TRUE;
    case 32826: ShowRuler(!(m_ruler.GetStyle() & WS_VISIBLE)); return TRUE;
    default: break;
  }
  return CxDialog::OnCommand(wParam, lParam);
}
