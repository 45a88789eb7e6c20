// KyrStringW, the platform's reference-counted wide string, and the inline operations every module
// compiles in (header access, checked character access, comparisons).
//
// Runtime operations (original ordinals): kyrStrEmpty 386, kyrStrCopyConstruct 48, kyrStrAssign 79,
// kyrStrAssignText 80, kyrStrRelease 62, kyrStrBuffer 100, kyrStrLength 289.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "kyrrt/kyrdebug.h"
#include "wincompat/wincompat.h"

// The header that lies directly before the characters; only the runtime writes it.
struct KyrStringData {
  int32_t nRefs;  // -1 for the shared empty string
  int32_t nDataLength;
  int32_t nAllocLength;
  wchar_t* data() { return reinterpret_cast<wchar_t*>(this + 1); }
};
static_assert(sizeof(KyrStringData) == 12);

extern "C" {
wchar_t* const* kyrStrEmpty();
void kyrStrCopyConstruct(wchar_t** dst, wchar_t* const* src);
void kyrStrAssign(wchar_t** dst, wchar_t* const* src);
void kyrStrAssignText(wchar_t** dst, const wchar_t* text);
void kyrStrAssignRun(wchar_t** dst, const wchar_t* text, int length);
void kyrStrRelease(wchar_t** p);
const wchar_t* kyrStrBuffer(wchar_t* const* p);
int kyrStrLength(wchar_t* const* p);
// Ours: the string made length characters long for the caller to fill, terminated; in its own buffer
// when no other string shares it and it has the room (no allocation), else in a fresh one. The old
// characters are not kept. Answers the characters, null when length <= 0 (the string is then empty).
wchar_t* kyrStrPrepareRun(wchar_t** p, int length);
// Formats with the platform's conventions: %s and %c take wide arguments, %S and %C narrow ones,
// %I64d / %I64X / %I64u 64-bit integers.
void kyrStrFormatV(wchar_t** p, const wchar_t* format, va_list args);
}

class KyrStringW {
 public:
  KyrStringW() : m_pchData(*kyrStrEmpty()) {}
  KyrStringW(const KyrStringW& other) { kyrStrCopyConstruct(&m_pchData, &other.m_pchData); }
  KyrStringW(KyrStringW&& other) noexcept : m_pchData(other.m_pchData) { other.m_pchData = *kyrStrEmpty(); }
  KyrStringW(const wchar_t* text) : m_pchData(*kyrStrEmpty()) { kyrStrAssignText(&m_pchData, text); }
  KyrStringW(const wchar_t* text, int length) : m_pchData(*kyrStrEmpty()) { kyrStrAssignRun(&m_pchData, text, length); }
  KyrStringW(const std::wstring& text) : KyrStringW(text.c_str(), int(text.size())) {}
  // An 8-bit text of the ANSI code page (UTF-8 here).
  explicit KyrStringW(const char* text) : KyrStringW(kyrUtf8ToWide(text ? text : "")) {}
  ~KyrStringW() { kyrStrRelease(&m_pchData); }

  KyrStringW& operator=(const KyrStringW& other) {
    kyrStrAssign(&m_pchData, &other.m_pchData);
    return *this;
  }
  KyrStringW& operator=(KyrStringW&& other) noexcept {
    if (this != &other) {
      kyrStrRelease(&m_pchData);
      m_pchData = other.m_pchData;
      other.m_pchData = *kyrStrEmpty();
    }
    return *this;
  }
  KyrStringW& operator=(const wchar_t* text) {
    kyrStrAssignText(&m_pchData, text);
    return *this;
  }

  // The header before the characters, or null when there are no characters at all.
  KyrStringData* GetData() const {
    if (kyrFailIf(m_pchData == nullptr, "kyrtempl.h", 5065, "(m_pchData != 0)")) return nullptr;
    return reinterpret_cast<KyrStringData*>(m_pchData) - 1;
  }
  int GetLength() const { return m_pchData ? GetData()->nDataLength : 0; }
  bool IsEmpty() const { return GetLength() == 0; }
  void Empty() { *this = KyrStringW(); }
  const wchar_t* c_str() const { return m_pchData ? m_pchData : L""; }
  operator const wchar_t*() const { return c_str(); }
  std::wstring str() const { return std::wstring(c_str(), size_t(GetLength())); }

  // Character nIndex (the length gives the terminator), or null.
  const wchar_t* CharPtrAt(int64_t nIndex) const {
    if (!kyrCheck(nIndex < 0x100000000LL, "kyrtempl.h", 5148, "(nIndex)<0x100000000L")) return nullptr;
    if (!kyrCheck(nIndex >= 0, "kyrtempl.h", 5149, "(nIndex >= 0)")) return nullptr;
    if (!m_pchData) return nullptr;
    if (!kyrCheck(nIndex <= GetData()->nDataLength, "kyrtempl.h", 5150, "(nIndex <= GetData()->nDataLength)"))
      return nullptr;
    return m_pchData + nIndex;
  }

  // lstrcmpW order; a null text counts as the empty text.
  int Compare(const wchar_t* text) const {
    if (text == m_pchData) return 0;
    return lstrcmpW(c_str(), text ? text : L"");
  }
  int CompareNoCase(const wchar_t* text) const { return lstrcmpiW(c_str(), text ? text : L""); }

  void Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    kyrStrFormatV(&m_pchData, format, args);
    va_end(args);
  }

  friend bool operator==(const KyrStringW& a, const KyrStringW& b) {
    if (a.m_pchData == b.m_pchData) return true;
    return a.GetLength() == b.GetLength() && lstrcmpW(a.c_str(), b.c_str()) == 0;
  }
  friend bool operator==(const KyrStringW& a, const wchar_t* text) {
    if (text == a.m_pchData) return true;
    return lstrcmpW(a.c_str(), text ? text : L"") == 0;
  }
  friend bool operator==(const wchar_t* text, const KyrStringW& a) { return a == text; }
  friend bool operator!=(const KyrStringW& a, const KyrStringW& b) { return !(a == b); }
  friend bool operator!=(const KyrStringW& a, const wchar_t* text) { return !(a == text); }
  friend bool operator!=(const wchar_t* text, const KyrStringW& a) { return !(a == text); }
  friend bool operator<(const KyrStringW& a, const KyrStringW& b) {
    const wchar_t* other = kyrStrBuffer(&b.m_pchData);
    if (other == a.m_pchData) return false;
    return lstrcmpW(a.c_str(), other ? other : L"") < 0;
  }
  friend bool operator>(const KyrStringW& a, const KyrStringW& b) {
    const wchar_t* other = kyrStrBuffer(&b.m_pchData);
    if (other == a.m_pchData) return false;
    return lstrcmpW(a.c_str(), other ? other : L"") > 0;
  }

  wchar_t* m_pchData;
};

// A pair of strings of the core header.
struct KyrStringPair {
  KyrStringW first;
  KyrStringW second;
};

// Hash of a text for the maps (original ordinal 27).
extern "C" uint32_t kyrHashText(const wchar_t* text);
