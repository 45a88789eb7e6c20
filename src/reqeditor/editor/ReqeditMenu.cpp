// The editor's Edit menu: its commands in groups, those the editor's flags do not offer left out.
#include <mutex>

#include "editor/CReqedit.h"
#include "editor/ReqStrings.h"
#include "kyrnctl/CxToolBar.h"
#include "kyui/kyui_resources.h"

namespace {
void registerMenuStrings() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterStrings(
        kReqeditorModule,
        {
            {33, {L"Spacing Interval", L"Межстрочный интервал", L"Interlineado"}},
            {35, {L"Single", L"Одинарный", L"Sencillo"}},
            {37, {L"One and a half", L"Полуторный", L"Uno y medio"}},
            {39, {L"Double", L"Двойной", L"Doble"}},
            {42, {L"Add &header", L"Добавить &заголовок", L"Añadir &encabezado"}},
            {47, {L"Cut", L"Вырезать", L"Cortar"}},
            {48, {L"Copy", L"Копировать", L"Copiar"}},
            {50, {L"Paste", L"Вставить", L"Pegar"}},
            {32806, {L"Insert tolerance", L"Вставить допуск", L"Insertar tolerancia"}},
            {32807, {L"Insert position", L"Вставить позицию", L"Insertar posición"}},
            {32809, {L"Insert view/profile/section", L"Вставить вид/профиль/сечение", L"Insertar vista/perfil/sección"}},
            {32811, {L"Insert material", L"Вставить материал", L"Insertar material"}},
            {32812, {L"Add technical condition", L"Добавить пункт", L"Añadir condición técnica"}},
            {32813, {L"Delete technical condition", L"Удалить пункт", L"Eliminar condición técnica"}},
        });
  });
}

struct FlaggedCommand {
  UINT id;
  DWORD bit;
};
// Commands a clear flag bit takes away.
constexpr FlaggedCommand kFlagged[] = {{32804, 0x80},  {32811, 0x20},  {32806, 0x40}, {32803, 0x200},
                                       {32809, 0x10},  {32807, 0x08},  {32810, 0x100}};
}  // namespace

void CReqedit::BuildEditMenu(CMenu& menu, bool full) {
  registerMenuStrings();
  auto add = [&](UINT id, unsigned text) { menu.AppendMenu(MF_STRING, id, ReqString(text).c_str()); };
  if (full) {
    menu.AppendMenu(MF_STRING, kReqCmdUndo, ReqString(6).c_str());
    menu.AppendMenu(MF_SEPARATOR);
    add(40121, 47);
    add(40120, 48);
    add(40122, 50);
  }
  menu.AppendMenu(MF_SEPARATOR);
  add(kReqCmdAddItem, 32812);
  add(kReqCmdDeleteItems, 32813);
  add(kReqCmdAddHeader, 42);
  CMenu spacing;
  spacing.CreatePopupMenu();
  spacing.AppendMenu(MF_STRING, 32, ReqString(35).c_str());
  spacing.AppendMenu(MF_STRING, 34, ReqString(37).c_str());
  spacing.AppendMenu(MF_STRING, 36, ReqString(39).c_str());
  menu.AppendMenu(MF_POPUP, UINT_PTR(spacing.Detach()), ReqString(33).c_str());
  menu.AppendMenu(MF_SEPARATOR);
  add(32806, 32806);
  add(32811, 32811);
  add(32807, 32807);
  add(32809, 32809);
  for (const FlaggedCommand& c : kFlagged)
    if (!(m_flags & c.bit)) {
      menu.DeleteMenu(c.id, MF_BYCOMMAND);
      if (m_toolBar) m_toolBar->DeleteButton(c.id);
    }
  if (m_toolBar) {
    // Neither two separators in a row nor one at an end.
    for (int i = m_toolBar->GetButtonCount() - 1; i >= 0; --i) {
      const bool gap = m_toolBar->GetButton(i)->command == 0;
      const bool nextGap = i + 1 >= m_toolBar->GetButtonCount() || m_toolBar->GetButton(i + 1)->command == 0;
      if (gap && (nextGap || i == 0)) m_toolBar->DeleteSeparator(i);
    }
    m_toolBar->UpdatePosition(0);
  }
  // A group emptied by the flags leaves no separator behind.
  int n = menu.GetMenuItemCount();
  while (n > 0 && menu.GetMenuItemID(n - 1) == 0 && !menu.GetSubMenu(n - 1)) menu.DeleteMenu(UINT(--n), MF_BYPOSITION);
  if (n > 0 && menu.GetMenuItemID(0) == 0 && !menu.GetSubMenu(0)) menu.DeleteMenu(0, MF_BYPOSITION);
  UpdateCommandUI(&menu);
}
