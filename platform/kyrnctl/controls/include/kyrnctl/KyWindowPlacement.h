// A window's place kept in a settings section under a key, as "left,top,right,bottom" in pixels, so a
// dialog opens where the user last left it.
#pragma once

#include <cstdio>
#include <cwchar>

#include "kyrrt/KyrSettingsStore.h"
#include "kyui/kyui_wnd.h"

inline HRESULT KySaveWindowPlacement(IKyrSettingsStore* section, CWnd* window, const wchar_t* key) {
  if (!section || !window || !window->GetSafeHwnd() || !key) return E_INVALIDARG;
  RECT r{};
  window->GetWindowRect(&r);
  wchar_t text[64];
  std::swprintf(text, 64, L"%ld,%ld,%ld,%ld", long(r.left), long(r.top), long(r.right), long(r.bottom));
  return section->WriteString(key, text);
}

// S_FALSE when nothing is kept under the key (or it is no placement): the window stays where it is.
inline HRESULT KyRestoreWindowPlacement(IKyrSettingsStore* section, CWnd* window, const wchar_t* key) {
  if (!section || !window || !window->GetSafeHwnd() || !key) return E_INVALIDARG;
  KyrStringW text;
  if (section->ReadString(key, text) != S_OK) return S_FALSE;
  long l = 0, t = 0, r = 0, b = 0;
  if (std::swscanf(text.c_str(), L"%ld,%ld,%ld,%ld", &l, &t, &r, &b) != 4 || r < l || b < t) return S_FALSE;
  window->MoveWindow(int(l), int(t), int(r - l), int(b - t));
  return S_OK;
}
