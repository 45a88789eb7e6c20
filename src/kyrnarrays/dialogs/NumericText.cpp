// Text-to-number routines of the array dialogs.
#include "dialogs/NumericText.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cwchar>

bool IsNumericText(const std::wstring& text, wchar_t separator) {
  if (text.empty()) return true;
  size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  if (i == text.size()) return false;
  const size_t first = i;
  const wchar_t locale = LocaleDecimalPoint();
  bool exponent = false, decimal = false;
  for (; i < text.size(); ++i) {
    const wchar_t c = text[i];
    const bool last = i + 1 == text.size();
    if (c >= L'0' && c <= L'9') continue;
    if (c == L'+' || c == L'-') {
      const bool afterExponent = i > first && (text[i - 1] == L'e' || text[i - 1] == L'E');
      if ((i == first || afterExponent) && !last) continue;
      return false;
    }
    if ((c == L'e' || c == L'E') && !exponent) {
      const bool digitBefore = i > 0 && text[i - 1] >= L'0' && text[i - 1] <= L'9';
      if (!last && (i >= 2 || digitBefore)) {
        exponent = true;
        continue;
      }
      return false;
    }
    if ((c == separator || c == locale) && !exponent && !decimal) {
      decimal = true;
      continue;
    }
    return false;
  }
  return true;
}

bool FilterNumericEdit(CWnd* edit, wchar_t separator) {
  if (!edit) return false;
  CString read;
  edit->GetWindowText(read);
  std::wstring text = read.GetString();
  if (text.size() > 98) text.resize(98);
  if (text.empty() || IsNumericText(text, separator)) return false;
  // The headless interface has no sound: the cut text is the whole answer to the user.
  DWORD selection = DWORD(edit->SendMessage(EM_GETSEL, 0, 0));
  while (!text.empty() && !IsNumericText(text, separator)) text.pop_back();
  edit->SetWindowText(text.c_str());
  const int n = int(text.size());
  const int start = std::min(int(LOWORD(selection)), n), end = std::min(int(HIWORD(selection)), n);
  edit->SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end));
  return true;
}

wchar_t LocaleDecimalPoint() {
  const std::lconv* conv = std::localeconv();
  if (!conv || !conv->decimal_point || !*conv->decimal_point) return L'.';
  return wchar_t(static_cast<unsigned char>(*conv->decimal_point));
}

double StrToDouble(const std::wstring& text, wchar_t separator) {
  const wchar_t locale = LocaleDecimalPoint();
  if (separator == locale) {
    const double v = std::wcstod(text.c_str(), nullptr);
    if (v != 0) return v;
    separator = L',';
  }
  std::wstring copy = text;
  for (wchar_t& c : copy)
    if (c == separator) c = locale;
  return std::wcstod(copy.c_str(), nullptr);
}

int ReadWholeNumber(const std::wstring& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  size_t end = text.size();
  while (end > i && (text[end - 1] == L' ' || text[end - 1] == L'\t' || text[end - 1] == L'\r' || text[end - 1] == L'\n')) --end;
  if (i == end) return 0;
  size_t j = i;
  if (text[j] == L'+' || text[j] == L'-') ++j;
  if (j == end) return 0;
  for (size_t k = j; k < end; ++k)
    if (text[k] < L'0' || text[k] > L'9') return 0;
  const long long v = std::wcstoll(text.substr(i, end - i).c_str(), nullptr, 10);
  return v > 2147483647LL || v < -2147483648LL ? 0 : int(v);
}

bool IsQuantityText(const std::wstring& text) {
  for (wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  return true;
}
