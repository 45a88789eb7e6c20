// The editor's filter in front of the formatted edit: undo snapshots before the control's own
// formatting, whole items deleted as items, the Edit menu added to the control's context menu.
#include "editor/CReqedit.h"

namespace {
bool isFormatting(UINT id) {
  return id == kReqCmdSuperscript || id == kReqCmdSubscript || (id >= 40123 && id <= 40126) ||
         (id >= 40128 && id <= 40134) || (id >= 40145 && id <= 40147) || id == 40157 || id == 40169;
}
}  // namespace

LRESULT CReqedit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_CANUNDO:
      return m_undoAvailable;
    case EM_SETEVENTMASK: {
      const DWORD old = GetEventMask();
      if ((old & ~DWORD(lParam)) == ENM_CHANGE) TakeSnapshot();
      break;
    }
    case kyFtContextMenuMsg: {
      CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(wParam));
      if (menu) {
        BuildEditMenu(*menu, false);
        menu->AppendMenu(MF_SEPARATOR);
      }
      break;
    }
    case WM_LBUTTONDOWN: {
      m_noSnap = 1;
      long s0 = 0, e0 = 0;
      GetSel(s0, e0);
      const LRESULT r = CxFtEdit::WindowProc(message, wParam, lParam);
      long s1 = 0, e1 = 0;
      GetSel(s1, e1);
      if (s1 != s0 || e1 != e0) m_newUndoStep = 1;
      CPoint at(short(LOWORD(lParam)), short(HIWORD(lParam)));
      ClientToScreen(&at);
      ShowLinkedPosition(at);
      return r;
    }
    case WM_LBUTTONUP: {
      const LRESULT r = CxFtEdit::WindowProc(message, wParam, lParam);
      m_noSnap = 0;
      long s = 0, e = 0;
      GetSel(s, e);
      if (s != e) SnapSelection(CHARRANGE{LONG(s), LONG(e)});
      return r;
    }
    case WM_HELP:
      if (CWnd* parent = GetParent()) return parent->SendMessage(message, wParam, lParam);
      return 0;
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      if (isFormatting(id)) {
        if (CanEdit(false)) {
          TakeSnapshot();
        } else if (id != kReqCmdSuperscript && id != kReqCmdSubscript) {
          return 0;
        }
        if (id == kReqCmdSuperscript || id == kReqCmdSubscript) {
          RunCommand(id);
          return 0;
        }
        break;
      }
      if (id == kyFtCmdDelete) {
        long s = 0, e = 0;
        GetSel(s, e);
        if (s != e && FindItemStart(s) == s)
          RunCommand(kReqCmdDeleteItems);
        else if (s != e)
          SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        return 0;
      }
      if (id == kyFtCmdSymbol) {
        if (!CanEdit(false)) return 0;
        ReqInternal in(*this);
        return CxFtEdit::WindowProc(message, wParam, lParam);
      }
      if (id == kyFtCmdClearFormatting) {
        TakeSnapshot();
        {
          ReqInternal in(*this);
          SetEffects(0, GetTextLength(), CFE_PROTECTED | CFE_BOLD, 0);
          CxFtEdit::WindowProc(message, wParam, lParam);
        }
        Renumber(0);
        ResetSelectionFormat();
        return 0;
      }
      if (RunCommand(id)) return 0;
      break;
    }
    default:
      break;
  }
  return CxFtEdit::WindowProc(message, wParam, lParam);
}
