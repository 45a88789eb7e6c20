// CString and the printf-style formatter behind Format.
#include <algorithm>
#include <cwctype>
#include <vector>

#include "kyui/kyui_resources.h"
#include "kyui/kyui_string.h"

namespace {
const wchar_t kSpaces[] = L" \t\r\n\v\f";

std::wstring pad(std::wstring body, int width, bool left) {
  if (width > int(body.size())) {
    const size_t n = size_t(width) - body.size();
    if (left) body.append(n, L' ');
    else body.insert(0, n, L' ');
  }
  return body;
}
}  // namespace

wchar_t kyUiCharLower(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return wchar_t(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return wchar_t(c + 32);
  if (c >= 0x410 && c <= 0x42F) return wchar_t(c + 32);
  if (c >= 0x400 && c <= 0x40F) return wchar_t(c + 80);
  return c;
}
wchar_t kyUiCharUpper(wchar_t c) {
  if (c >= L'a' && c <= L'z') return wchar_t(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return wchar_t(c - 32);
  if (c >= 0x430 && c <= 0x44F) return wchar_t(c - 32);
  if (c >= 0x450 && c <= 0x45F) return wchar_t(c - 80);
  return c;
}

std::wstring kyUiFormatV(const wchar_t* format, va_list args) {
  std::wstring out;
  if (!format) return out;
  va_list ap;
  va_copy(ap, args);
  for (const wchar_t* p = format; *p; ++p) {
    if (*p != L'%') {
      out += *p;
      continue;
    }
    const wchar_t* start = p++;
    if (*p == L'%') {
      out += L'%';
      continue;
    }
    std::wstring flags;
    while (*p && std::wcschr(L"-+ #0", *p)) flags += *p++;
    int width = -1, precision = -1;
    if (*p == L'*') {
      width = va_arg(ap, int);
      if (width < 0) flags += L'-', width = -width;
      ++p;
    } else {
      for (width = 0; *p >= L'0' && *p <= L'9'; ++p) width = std::min(width * 10 + (*p - L'0'), 4096);
      if (width == 0) width = -1;
    }
    if (*p == L'.') {
      ++p;
      if (*p == L'*') {
        precision = va_arg(ap, int);
        ++p;
      } else {
        for (precision = 0; *p >= L'0' && *p <= L'9'; ++p) precision = std::min(precision * 10 + (*p - L'0'), 4096);
      }
    }
    enum { kInt, kLong, kLongLong, kShort, kChar, kSize } size = kInt;
    bool narrowText = false, wideText = false, longDouble = false;
    if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') size = kLongLong, p += 3;
    else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') size = kInt, p += 3;
    else if (*p == L'I' || *p == L'z' || *p == L'j' || *p == L't') size = kSize, ++p;
    else if (p[0] == L'l' && p[1] == L'l') size = kLongLong, p += 2;
    else if (*p == L'l') size = kLong, wideText = true, ++p;
    else if (p[0] == L'h' && p[1] == L'h') size = kChar, p += 2;
    else if (*p == L'h') size = kShort, narrowText = true, ++p;
    else if (*p == L'L') longDouble = true, ++p;
    (void)wideText;
    const wchar_t conv = *p;
    if (!conv) {
      out.append(start);
      break;
    }
    const bool left = flags.find(L'-') != std::wstring::npos;
    switch (conv) {
      case L's':
      case L'S': {
        std::wstring text;
        if (narrowText) {
          const char* s = va_arg(ap, const char*);
          text = s ? kyrUtf8ToWide(s) : L"(null)";
        } else {
          const wchar_t* s = va_arg(ap, const wchar_t*);
          text = s ? s : L"(null)";
        }
        if (precision >= 0 && size_t(precision) < text.size()) text.resize(size_t(precision));
        out += pad(text, width, left);
        break;
      }
      case L'c':
      case L'C':
        out += pad(std::wstring(1, wchar_t(va_arg(ap, int))), width, left);
        break;
      case L'd':
      case L'i':
      case L'o':
      case L'u':
      case L'x':
      case L'X': {
        std::wstring one = L"%" + flags;
        if (width >= 0) one += std::to_wstring(width);
        if (precision >= 0) one += L"." + std::to_wstring(precision);
        one += L"ll";
        one += conv;
        const bool isSigned = conv == L'd' || conv == L'i';
        long long sv = 0;
        unsigned long long uv = 0;
        switch (size) {
          case kLongLong: isSigned ? sv = va_arg(ap, long long) : uv = va_arg(ap, unsigned long long); break;
          case kLong: isSigned ? sv = va_arg(ap, long) : uv = va_arg(ap, unsigned long); break;
          case kSize: isSigned ? sv = va_arg(ap, intptr_t) : uv = va_arg(ap, uintptr_t); break;
          case kShort: isSigned ? sv = short(va_arg(ap, int)) : uv = (unsigned short)(va_arg(ap, unsigned)); break;
          case kChar: isSigned ? sv = (signed char)(va_arg(ap, int)) : uv = (unsigned char)(va_arg(ap, unsigned)); break;
          default: isSigned ? sv = va_arg(ap, int) : uv = va_arg(ap, unsigned); break;
        }
        wchar_t buf[128];
        const int n = isSigned ? std::swprintf(buf, 128, one.c_str(), sv) : std::swprintf(buf, 128, one.c_str(), uv);
        if (n > 0) out.append(buf, size_t(n));
        break;
      }
      case L'e':
      case L'E':
      case L'f':
      case L'F':
      case L'g':
      case L'G':
      case L'a':
      case L'A': {
        std::wstring one = L"%" + flags;
        if (width >= 0) one += std::to_wstring(width);
        if (precision >= 0) one += L"." + std::to_wstring(precision);
        const long double v = longDouble ? va_arg(ap, long double) : (long double)va_arg(ap, double);
        one += L"L";
        one += conv;
        std::vector<wchar_t> buf(size_t(std::max(width, 0) + std::max(precision, 0)) + 512);
        const int n = std::swprintf(buf.data(), buf.size(), one.c_str(), v);
        if (n > 0) out.append(buf.data(), size_t(n));
        break;
      }
      case L'p': {
        wchar_t buf[64];
        const int n = std::swprintf(buf, 64, L"%p", va_arg(ap, void*));
        if (n > 0) out.append(buf, size_t(n));
        break;
      }
      case L'n':
        (void)va_arg(ap, int*);  // never written: a format from data must not write memory
        break;
      default:
        out.append(start, size_t(p - start + 1));
        break;
    }
  }
  va_end(ap);
  return out;
}

std::wstring kyUiFormat(const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::wstring r = kyUiFormatV(format, ap);
  va_end(ap);
  return r;
}

CString::CString(const wchar_t* s) {
  if (!s) return;
  if (IS_INTRESOURCE(s)) {
    LoadString(UINT(ULONG_PTR(s)));
    return;
  }
  m_s = s;
}

CString::CString(const char* s) : m_s(s ? kyrUtf8ToWide(s) : std::wstring()) {}

std::string CString::utf8() const { return kyrWideToUtf8(m_s); }

CString CString::Left(int count) const { return CString(m_s.substr(0, size_t(std::clamp(count, 0, GetLength())))); }
CString CString::Right(int count) const {
  const int n = std::clamp(count, 0, GetLength());
  return CString(m_s.substr(size_t(GetLength() - n)));
}
CString CString::Mid(int first) const { return Mid(first, GetLength()); }
CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(m_s.substr(size_t(first), size_t(count)));
}
CString CString::SpanIncluding(const wchar_t* chars) const {
  return Left(int(m_s.find_first_not_of(chars ? chars : L"") == std::wstring::npos ? m_s.size()
                                                                                   : m_s.find_first_not_of(chars)));
}
CString CString::SpanExcluding(const wchar_t* chars) const {
  const size_t at = m_s.find_first_of(chars ? chars : L"");
  return Left(int(at == std::wstring::npos ? m_s.size() : at));
}
CString CString::Tokenize(const wchar_t* delimiters, int& start) const {
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return CString();
  }
  const std::wstring d = delimiters ? delimiters : L"";
  size_t from = m_s.find_first_not_of(d, size_t(start));
  if (from == std::wstring::npos) {
    start = -1;
    return CString();
  }
  size_t to = m_s.find_first_of(d, from);
  if (to == std::wstring::npos) to = m_s.size();
  start = int(to) + 1;
  return CString(m_s.substr(from, to - from));
}

int CString::Find(wchar_t ch, int start) const {
  if (start < 0 || start > GetLength()) return -1;
  const size_t at = m_s.find(ch, size_t(start));
  return at == std::wstring::npos ? -1 : int(at);
}
int CString::Find(const wchar_t* sub, int start) const {
  if (!sub || start < 0 || start > GetLength()) return -1;
  const size_t at = m_s.find(sub, size_t(start));
  return at == std::wstring::npos ? -1 : int(at);
}
int CString::ReverseFind(wchar_t ch) const {
  const size_t at = m_s.rfind(ch);
  return at == std::wstring::npos ? -1 : int(at);
}
int CString::FindOneOf(const wchar_t* chars) const {
  const size_t at = m_s.find_first_of(chars ? chars : L"");
  return at == std::wstring::npos ? -1 : int(at);
}

int CString::Replace(wchar_t from, wchar_t to) {
  int n = 0;
  for (wchar_t& c : m_s)
    if (c == from) c = to, ++n;
  return n;
}
int CString::Replace(const wchar_t* from, const wchar_t* to) {
  if (!from || !*from) return 0;
  const std::wstring f = from, t = to ? to : L"";
  int n = 0;
  for (size_t at = m_s.find(f); at != std::wstring::npos; at = m_s.find(f, at + t.size())) {
    m_s.replace(at, f.size(), t);
    ++n;
  }
  return n;
}
int CString::Remove(wchar_t ch) {
  const size_t before = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
  return int(before - m_s.size());
}
int CString::Insert(int index, wchar_t ch) { return Insert(index, std::wstring(1, ch).c_str()); }
int CString::Insert(int index, const wchar_t* text) {
  m_s.insert(size_t(std::clamp(index, 0, GetLength())), text ? text : L"");
  return GetLength();
}
int CString::Delete(int index, int count) {
  if (index >= 0 && index < GetLength() && count > 0) m_s.erase(size_t(index), size_t(count));
  return GetLength();
}

CString& CString::TrimLeft(const wchar_t* chars) {
  const size_t at = m_s.find_first_not_of(chars ? chars : L"");
  m_s.erase(0, at == std::wstring::npos ? m_s.size() : at);
  return *this;
}
CString& CString::TrimRight(const wchar_t* chars) {
  const size_t at = m_s.find_last_not_of(chars ? chars : L"");
  m_s.erase(at == std::wstring::npos ? 0 : at + 1);
  return *this;
}
CString& CString::Trim(const wchar_t* chars) { return TrimLeft(chars).TrimRight(chars); }
CString& CString::Trim() { return Trim(kSpaces); }
CString& CString::Trim(wchar_t ch) {
  const wchar_t s[2] = {ch, 0};
  return Trim(s);
}
CString& CString::TrimLeft() { return TrimLeft(kSpaces); }
CString& CString::TrimLeft(wchar_t ch) {
  const wchar_t s[2] = {ch, 0};
  return TrimLeft(s);
}
CString& CString::TrimRight() { return TrimRight(kSpaces); }
CString& CString::TrimRight(wchar_t ch) {
  const wchar_t s[2] = {ch, 0};
  return TrimRight(s);
}
CString& CString::MakeUpper() {
  for (wchar_t& c : m_s) c = kyUiCharUpper(c);
  return *this;
}
CString& CString::MakeLower() {
  for (wchar_t& c : m_s) c = kyUiCharLower(c);
  return *this;
}
CString& CString::MakeReverse() {
  std::reverse(m_s.begin(), m_s.end());
  return *this;
}

int CString::Compare(const wchar_t* s) const { return lstrcmpW(m_s.c_str(), s ? s : L""); }
int CString::CompareNoCase(const wchar_t* s) const {
  CString a(*this), b(s);
  return a.MakeLower().Compare(b.MakeLower());
}

void CString::FormatV(const wchar_t* format, va_list args) { m_s = kyUiFormatV(format, args); }
void CString::Format(const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  m_s = kyUiFormatV(format, ap);
  va_end(ap);
}
void CString::AppendFormat(const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  m_s += kyUiFormatV(format, ap);
  va_end(ap);
}
void CString::Format(UINT formatId, ...) {
  std::wstring format;
  if (!kyUiLoadString(formatId, &format)) {
    m_s.clear();
    return;
  }
  va_list ap;
  va_start(ap, formatId);
  m_s = kyUiFormatV(format.c_str(), ap);
  va_end(ap);
}

BOOL CString::LoadString(UINT id) {
  std::wstring text;
  if (!kyUiLoadString(id, &text)) return FALSE;
  m_s = std::move(text);
  return TRUE;
}

wchar_t* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_s.resize(size_t(minLength));
  return m_s.data();
}
wchar_t* CString::GetBufferSetLength(int length) {
  m_s.resize(size_t(std::max(length, 0)));
  return m_s.data();
}
void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) newLength = int(std::wcslen(m_s.c_str()));
  m_s.resize(size_t(std::min(newLength, GetLength())));
}
