#include "kyrnctl/CxToolBar.h"

BOOL CxToolBar::DeleteSeparator(int index) {
  if (index < 0 || index >= int(m_buttons.size()) || m_buttons[size_t(index)].command != 0) return FALSE;
  m_buttons.erase(m_buttons.begin() + index);
  return TRUE;
}
