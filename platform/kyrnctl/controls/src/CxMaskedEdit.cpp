// The masked number edit.
#include "kyrnctl/CxMaskedEdit.h"

#include <cwchar>
#include <string>

void CxMaskedEdit::SetFormat(int sign, int digits) {
  m_sign = sign;
  m_digits = digits < 1 ? 1 : digits;
  if (m_hWnd) SetValue(GetValue());
}

void CxMaskedEdit::SetValue(int value) {
  if (value < 0 && m_sign < 0) value = 0;
  std::wstring text = std::to_wstring(value < 0 ? -value : value);
  if (int(text.size()) < m_digits) text.insert(0, size_t(m_digits) - text.size(), L'0');
  if (value < 0) text.insert(0, 1, L'-');
  if (m_hWnd) SetWindowText(text.c_str());
}

int CxMaskedEdit::GetValue() const {
  if (!m_hWnd) return 0;
  CString text;
  GetWindowText(text);
  const long n = std::wcstol(text.GetString(), nullptr, 10);
  return m_sign < 0 && n < 0 ? 0 : int(n);
}
