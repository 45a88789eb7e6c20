// The tool bar's button states: pictures, pressed buttons, captions and removal.
#include <algorithm>

#include "kyrnctl/CxToolBar.h"

CImageList* CxToolBar::SetImageList(CImageList* images) {
  CImageList* previous = m_images;
  m_images = images;
  return previous;
}

BOOL CxToolBar::CheckButton(UINT command, BOOL checked) {
  const Button* b = FindButton(command);
  if (!b || !b->window) return FALSE;
  b->window->SetState(checked);
  m_pressed.erase(std::remove(m_pressed.begin(), m_pressed.end(), command), m_pressed.end());
  if (checked) m_pressed.push_back(command);
  return TRUE;
}

BOOL CxToolBar::IsButtonChecked(UINT command) const {
  return FindButton(command) && std::find(m_pressed.begin(), m_pressed.end(), command) != m_pressed.end();
}

BOOL CxToolBar::SetButtonText(UINT command, LPCTSTR text) {
  const Button* b = FindButton(command);
  if (!b || !b->window) return FALSE;
  b->window->SetWindowText(text ? text : L"");
  return TRUE;
}

CString CxToolBar::GetButtonText(UINT command) const {
  CString text;
  if (const Button* b = FindButton(command); b && b->window) b->window->GetWindowText(text);
  return text;
}

BOOL CxToolBar::DeleteButton(UINT command) {
  auto it = std::find_if(m_buttons.begin(), m_buttons.end(), [command](const Button& b) { return b.command == command; });
  if (it == m_buttons.end() || command == 0) return FALSE;
  if (it->window) {
    if (::IsWindow(it->window->m_hWnd)) it->window->DestroyWindow();
    delete it->window;
  }
  m_buttons.erase(it);
  m_pressed.erase(std::remove(m_pressed.begin(), m_pressed.end(), command), m_pressed.end());
  return TRUE;
}

BOOL CxToolBar::SetButtonImage(UINT command, UINT image) {
  for (Button& b : m_buttons)
    if (command != 0 && b.command == command) {
      b.picture = image;
      if (b.window) b.window->Invalidate();
      return TRUE;
    }
  return FALSE;
}

UINT CxToolBar::GetButtonImage(UINT command) const {
  const Button* b = FindButton(command);
  return b ? b->picture : 0;
}
