// The script reader's reads, seeks and number conversion.
#include "ScriptReader.h"

#include <cwchar>
#include <cwctype>

void CScriptReader::ReadUpTo(wchar_t stop, std::wstring& out) {
  out.clear();
  if (!InRange()) return;
  const size_t end = m_text.find(stop, size_t(m_pos));
  const size_t last = end == std::wstring::npos ? m_text.size() : end;
  out.assign(m_text, size_t(m_pos), last - size_t(m_pos));
  m_pos = int64_t(last);
}

void CScriptReader::ReadThrough(wchar_t stop, std::wstring& out) {
  ReadUpTo(stop, out);
  wchar_t c;
  Read(c);
}

void CScriptReader::ReadNumber(double& out) {
  out = 0;
  if (!InRange()) return;
  // Only the decimal form is taken: the runtime's conversion knows no hexadecimal, infinity or NaN.
  const size_t start = size_t(m_pos);
  size_t i = start;
  const size_t n = m_text.size();
  auto digit = [&](size_t k) { return k < n && m_text[k] >= L'0' && m_text[k] <= L'9'; };
  bool any = false;
  while (digit(i)) ++i, any = true;
  if (i < n && m_text[i] == L'.') {
    ++i;
    while (digit(i)) ++i, any = true;
  }
  if (any && i < n && (m_text[i] == L'e' || m_text[i] == L'E')) {
    size_t k = i + 1;
    if (k < n && (m_text[k] == L'+' || m_text[k] == L'-')) ++k;
    if (digit(k)) {
      while (digit(k)) ++k;
      i = k;
    }
  }
  if (!any) {
    ++m_pos;
    return;
  }
  const std::wstring literal(m_text, start, i - start);
  out = std::wcstod(literal.c_str(), nullptr);
  m_pos = int64_t(i);
}

void CScriptReader::SkipBlanks() {
  while (InRange() && std::iswspace(wint_t(m_text[size_t(m_pos)]))) ++m_pos;
}

bool CScriptReader::Excerpt(int64_t pos, int64_t count, std::wstring& out) const {
  out.clear();
  if (pos < 0 || pos >= int64_t(m_text.size()) || count <= 0) return pos >= 0 && pos < int64_t(m_text.size());
  out.assign(m_text, size_t(pos), size_t(count));
  return true;
}

wchar_t CScriptReader::PrevNonCr(int64_t before) const {
  for (int64_t i = before - 1; i >= 0 && i < int64_t(m_text.size()); --i)
    if (m_text[size_t(i)] != L'\r') return m_text[size_t(i)];
  return 0;
}

KyrLexed* CScriptReader::StoreLexed(int64_t pos, KyrLexed&& lexed) {
  if (pos < 0 || pos >= int64_t(m_text.size())) return nullptr;
  if (m_lexIndex.empty()) m_lexIndex.assign(m_text.size(), nullptr);
  // The same text read in the other mode gets an entry of its own: the old one may still be held.
  m_lexed.push_back(std::move(lexed));
  return m_lexIndex[size_t(pos)] = &m_lexed.back();
}
