// The editor's command states in its menu and tool bar, its tool bar and the tips of its buttons.
#include <mutex>

#include "editor/CReqedit.h"
#include "editor/CRulerBar.h"
#include "editor/ReqStrings.h"
#include "kyrnctl/CxToolBar.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui_resources.h"

namespace {
void registerCommandStrings() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterStrings(
        kReqeditorModule,
        {
            {9, {L"Insert view/profile", L"Вставить вид/профиль", L"Insertar vista/perfil"}},
            {10, {L"Insert view/profile/section", L"Вставить вид/профиль/сечение", L"Insertar vista/perfil/sección"}},
            {32803, {L"Insert symbol", L"Вставить символ", L"Insertar símbolo"}},
            {32804, {L"Insert fraction", L"Вставить дробь", L"Insertar fracción"}},
            {32814, {L"Move down", L"Переместить вниз", L"Bajar"}},
            {32815, {L"Move up", L"Переместить вверх", L"Subir"}},
            {32816, {L"Superscript", L"Верхний индекс", L"Superíndice"}},
            {32817, {L"Subscript", L"Нижний индекс", L"Subíndice"}},
            {32945, {L"Calculator", L"Калькулятор", L"Calculadora"}},
            {57600, {L"Clear", L"Очистить", L"Borrar"}},
            {57601, {L"Open", L"Открыть", L"Abrir"}},
            {57604, {L"Save", L"Сохранить", L"Guardar"}},
        });
  });
}

struct Gated {
  UINT id;
  DWORD bit;
};
// Insertion commands: offered by their flag bit, enabled only where the selection may be edited.
constexpr Gated kEditable[] = {{32804, 0x80}, {32811, 0x20}, {32806, 0x40}, {32803, 0x200},
                               {32809, 0x10}, {32807, 0x08}, {40159, 0x400}};

struct Tool {
  UINT command;  // 0: a separator
  UINT picture;
};
constexpr Tool kTools[] = {{57600, 211}, {57601, 666}, {57604, 667}, {0, 0},     {32812, 212}, {32813, 213},
                           {0, 0},       {32814, 214}, {32815, 215}, {0, 0},     {32816, 216}, {32817, 217},
                           {0, 0},       {32803, 46},  {32804, 218}, {32806, 219}, {32811, 220}, {32945, 325},
                           {0, 0},       {32807, 221}, {32809, 222}};
}  // namespace

void CReqedit::UpdateCommandUI(CMenu* menu) {
  if (!GetSafeHwnd()) return;
  if (!menu) menu = m_menu;
  auto enable = [&](UINT id, bool on) {
    if (menu) menu->EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    if (m_toolBar)
      if (const CxToolBar::Button* b = m_toolBar->FindButton(id); b && b->window) b->window->EnableWindow(on);
  };
  auto check = [&](UINT id, bool on) {
    if (menu) menu->CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    if (m_toolBar) m_toolBar->CheckButton(id, on);
  };
  const bool e = CanEdit(false) != 0;
  for (const Gated& g : kEditable) enable(g.id, e && (m_flags & g.bit));
  enable(32810, (m_flags & 0x100) != 0);
  const bool scripts = e && (m_flags & 0x4000);
  enable(kReqCmdSuperscript, scripts);
  enable(kReqCmdSubscript, scripts);
  check(kReqCmdSuperscript, IsSuperscript());
  check(kReqCmdSubscript, !IsSuperscript() && IsSubscript());
  enable(32945, e);
  enable(kReqCmdDeleteItems, GetTextLength() > 0);
  long s = 0, en = 0;
  GetSel(s, en);
  enable(57635, s != en);
  enable(57634, s != en);
  enable(57637, !ClipboardLacksText());
  enable(kReqCmdUndo, m_undoAvailable != 0);
  if (menu && menu->GetMenuItemCount() > 7)
    if (CMenu* spacing = menu->GetSubMenu(7)) {
      const int lines = GetLineSpacing();
      for (auto [id, value] : {std::pair{32u, 20}, {34u, 30}, {36u, 40}})
        spacing->CheckMenuItem(id, MF_BYCOMMAND | (lines == value ? MF_CHECKED : MF_UNCHECKED));
    }
  if (m_ruler) m_ruler->OnUpdateCmdUI();
}

int CReqedit::CreateToolBar(CWnd* owner, CxToolBar* bar, UINT placeholder) {
  if (!bar || !owner) return 0;
  registerCommandStrings();
  if (!bar->Create(owner, placeholder, 0, FALSE)) return 0;
  for (const Tool& t : kTools) {
    if (t.command == 0)
      bar->AddSeparator();
    else
      bar->AddButton(t.command, t.picture);
  }
  m_toolBar = bar;
  bar->UpdatePosition(0);
  return 1;
}

std::wstring CReqedit::ToolTipText(UINT command) {
  registerCommandStrings();
  if (command == 0 || command == 9302) return {};
  if (command == 32809) command = gpKyContext->GetProductKind() == kyProductThisSystem ? 9 : 10;
  std::wstring tip = ReqString(command);
  if (tip.size() > 79) tip.resize(79);
  return tip;
}
