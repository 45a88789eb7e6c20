// CString: the dialogs' wide string, with printf-style formatting and the module's string table.
#pragma once

#include <cstdarg>
#include <string>

#include "kyui/kyui_messages.h"

class CString {
 public:
  CString() = default;
  // A resource number passed as MAKEINTRESOURCE(id) loads that string, as the Windows form does.
  CString(const wchar_t* s);
  CString(const wchar_t* s, int length) : m_s(s ? std::wstring(s, size_t(length < 0 ? 0 : length)) : std::wstring()) {}
  CString(wchar_t ch, int repeat = 1) : m_s(size_t(repeat < 0 ? 0 : repeat), ch) {}
  // Narrow text is taken as UTF-8.
  CString(const char* s);
  CString(const std::wstring& s) : m_s(s) {}
  CString(std::wstring&& s) : m_s(std::move(s)) {}

  operator const wchar_t*() const { return m_s.c_str(); }
  const wchar_t* GetString() const { return m_s.c_str(); }
  const std::wstring& str() const { return m_s; }
  std::string utf8() const;

  int GetLength() const { return int(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  wchar_t GetAt(int i) const { return i >= 0 && i < GetLength() ? m_s[size_t(i)] : L'\0'; }
  void SetAt(int i, wchar_t ch) {
    if (i >= 0 && i < GetLength()) m_s[size_t(i)] = ch;
  }
  wchar_t operator[](int i) const { return GetAt(i); }

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString SpanIncluding(const wchar_t* chars) const;
  CString SpanExcluding(const wchar_t* chars) const;
  CString Tokenize(const wchar_t* delimiters, int& start) const;

  // -1 when absent; a start outside the text finds nothing.
  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* chars) const;

  int Replace(wchar_t from, wchar_t to);
  int Replace(const wchar_t* from, const wchar_t* to);
  int Remove(wchar_t ch);
  int Insert(int index, wchar_t ch);
  int Insert(int index, const wchar_t* text);
  int Delete(int index, int count = 1);

  CString& Trim();
  CString& Trim(wchar_t ch);
  CString& Trim(const wchar_t* chars);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t ch);
  CString& TrimLeft(const wchar_t* chars);
  CString& TrimRight();
  CString& TrimRight(wchar_t ch);
  CString& TrimRight(const wchar_t* chars);
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  int Compare(const wchar_t* s) const;
  int CompareNoCase(const wchar_t* s) const;

  // printf-style: %s and %ls take wide text, %hs narrow (UTF-8); %I64d/%I64u/%I64X 64-bit integers.
  void Format(const wchar_t* format, ...);
  void FormatV(const wchar_t* format, va_list args);
  void AppendFormat(const wchar_t* format, ...);
  void Format(UINT formatId, ...);

  // From the string table of the current resource module, in the current language.
  BOOL LoadString(UINT id);

  // Direct buffer access as callers fill it by hand; ReleaseBuffer cuts at the first terminator or at length.
  wchar_t* GetBuffer(int minLength = 0);
  wchar_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  void Append(const wchar_t* s) {
    if (s) m_s += s;
  }
  void Append(const wchar_t* s, int length) {
    if (s && length > 0) m_s.append(s, size_t(length));
  }
  void AppendChar(wchar_t ch) { m_s += ch; }
  void SetString(const wchar_t* s) { m_s = s ? s : L""; }
  void SetString(const wchar_t* s, int length) {
    m_s = s && length > 0 ? std::wstring(s, size_t(length)) : std::wstring();
  }

  CString& operator=(const wchar_t* s) {
    m_s = s ? s : L"";
    return *this;
  }
  CString& operator=(const std::wstring& s) {
    m_s = s;
    return *this;
  }
  CString& operator=(wchar_t ch) {
    m_s.assign(1, ch);
    return *this;
  }
  CString& operator=(const char* s) { return *this = CString(s); }
  CString& operator+=(const CString& s) {
    m_s += s.m_s;
    return *this;
  }
  CString& operator+=(const wchar_t* s) {
    if (s) m_s += s;
    return *this;
  }
  CString& operator+=(wchar_t ch) {
    m_s += ch;
    return *this;
  }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const wchar_t* b) { return CString(a.m_s + (b ? b : L"")); }
  friend CString operator+(const wchar_t* a, const CString& b) { return CString((a ? a : L"") + b.m_s); }
  friend CString operator+(const CString& a, wchar_t b) { return CString(a.m_s + b); }
  friend CString operator+(wchar_t a, const CString& b) { return CString(a + b.m_s); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.m_s == (b ? b : L""); }
  friend bool operator==(const wchar_t* a, const CString& b) { return b == a; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
  friend bool operator!=(const wchar_t* a, const CString& b) { return !(b == a); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }

 private:
  std::wstring m_s;
};
typedef CString CStringW;

// Case mapping of one character, the same on every machine: ASCII, Latin-1 and Cyrillic letters.
wchar_t kyUiCharLower(wchar_t c);
wchar_t kyUiCharUpper(wchar_t c);

// printf-style formatting with the conventions of CString::Format.
std::wstring kyUiFormatV(const wchar_t* format, va_list args);
std::wstring kyUiFormat(const wchar_t* format, ...);
