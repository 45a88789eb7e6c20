// The script reader: a private copy of a script text and a character position in it.
#pragma once

#include <cstdint>
#include <string>

class CScriptReader {
 public:
  explicit CScriptReader(const wchar_t* text) : m_text(text ? text : L"") { update(); }
  CScriptReader(const CScriptReader&) = delete;
  CScriptReader& operator=(const CScriptReader&) = delete;

  bool InRange() { return update(); }
  bool Read(wchar_t& c) {
    if (!update()) return false;
    c = m_text[size_t(m_pos++)];
    return true;
  }
  wchar_t Peek() { return update() ? m_text[size_t(m_pos)] : 0; }
  // Steps back over the character just read.
  void Unget(wchar_t c) {
    if (m_pos <= 0) return;
    --m_pos;
    if (update()) m_text[size_t(m_pos)] = c;
  }
  // The characters up to the stop character (not included); the position ends on it or at the end.
  void ReadUpTo(wchar_t stop, std::wstring& out);
  // ReadUpTo, then the stop character itself.
  void ReadThrough(wchar_t stop, std::wstring& out);
  // Digits, optional fraction, optional exponent; moves at least one character.
  void ReadNumber(double& out);
  void SkipBlanks();
  int64_t Tell() const { return m_pos; }
  void Seek(int64_t pos) {
    m_pos = pos;
    update();
  }
  // Up to count characters from pos; false when pos lies outside the text.
  bool Excerpt(int64_t pos, int64_t count, std::wstring& out) const;
  int64_t Length() const { return int64_t(m_text.size()); }
  const std::wstring& Text() const { return m_text; }
  // The previous character that is not a carriage return, or 0.
  wchar_t PrevNonCr(int64_t before) const;

 private:
  bool update() {
    m_inRange = m_pos >= 0 && m_pos < int64_t(m_text.size());
    return m_inRange;
  }

  std::wstring m_text;
  bool m_inRange = false;
  int64_t m_pos = 0;
};
