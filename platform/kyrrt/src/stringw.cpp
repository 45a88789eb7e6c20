// The runtime half of KyrStringW: shared buffers with a reference count, and formatting.
#include <cwchar>
#include <string>

#include "kyrrt/KyrRuntime.h"
#include "kyrrt/KyrStringW.h"

namespace {
struct EmptyString {
  KyrStringData header;
  wchar_t terminator;
};
EmptyString g_empty = {{-1, 0, 0}, 0};
wchar_t* g_emptyChars = &g_empty.terminator;

KyrStringData* header(wchar_t* p) { return reinterpret_cast<KyrStringData*>(p) - 1; }

// A fresh buffer of length characters with one reference; throws E_OUTOFMEMORY when none is had.
wchar_t* allocate(int length) {
  if (length <= 0) return g_emptyChars;
  const size_t bytes = sizeof(KyrStringData) + (size_t(length) + 1) * sizeof(wchar_t);
  auto* h = static_cast<KyrStringData*>(KyrMem::instance()->alloc(bytes, "KyrStringW", 1, false));
  if (!h) throw HRESULT(E_OUTOFMEMORY);
  h->nRefs = 1;
  h->nDataLength = length;
  h->nAllocLength = length;
  h->data()[length] = 0;
  return h->data();
}

void release(wchar_t*& p) {
  if (p && p != g_emptyChars) {
    KyrStringData* h = header(p);
    if (h->nRefs > 0 && --h->nRefs == 0) KyrMem::instance()->free(h, "KyrStringW", 1, 0);
  }
  p = g_emptyChars;
}

// Windows-style conversions become the C library's wide ones.
std::wstring translateFormat(const wchar_t* f) {
  std::wstring out;
  for (const wchar_t* p = f; *p; ++p) {
    out.push_back(*p);
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') {
      out.push_back(L'%');
      continue;
    }
    while (*p && std::wcschr(L"-+ #0123456789.*", *p)) out.push_back(*p++);
    bool narrow = false, wide = false;
    if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
      out += L"ll";
      p += 3;
    } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
      p += 3;
    } else if (p[0] == L'I') {
      out += L"z";
      p += 1;
    }
    while (*p && std::wcschr(L"hlLqjzt", *p)) {
      if (*p == L'h') narrow = true;
      if (*p == L'l' || *p == L'w') wide = true;
      out.push_back(*p++);
    }
    if (!*p) break;
    const wchar_t c = *p;
    if ((c == L's' || c == L'c') && !narrow && !wide) {
      out.push_back(L'l');
      out.push_back(c);
    } else if (c == L'S' || c == L'C') {
      out.push_back(c == L'S' ? L's' : L'c');
    } else {
      out.push_back(c);
    }
  }
  return out;
}
}  // namespace

wchar_t* const* kyrStrEmpty() { return &g_emptyChars; }

void kyrStrCopyConstruct(wchar_t** dst, wchar_t* const* src) {
  wchar_t* p = (src && *src) ? *src : g_emptyChars;
  if (p != g_emptyChars) ++header(p)->nRefs;
  *dst = p;
}

void kyrStrAssign(wchar_t** dst, wchar_t* const* src) {
  if (!dst || dst == src) return;
  wchar_t* p = (src && *src) ? *src : g_emptyChars;
  if (p == *dst) return;
  if (p != g_emptyChars) ++header(p)->nRefs;
  release(*dst);
  *dst = p;
}

void kyrStrAssignRun(wchar_t** dst, const wchar_t* text, int length) {
  if (!dst) return;
  if (!text || length <= 0) {
    release(*dst);
    return;
  }
  wchar_t* fresh = allocate(length);  // before release: the text may be our own buffer
  std::wmemcpy(fresh, text, size_t(length));
  release(*dst);
  *dst = fresh;
}

wchar_t* kyrStrPrepareRun(wchar_t** p, int length) {
  if (!p) return nullptr;
  if (length <= 0) {
    release(*p);
    return nullptr;
  }
  wchar_t* own = *p;
  if (own && own != g_emptyChars && header(own)->nRefs == 1 && header(own)->nAllocLength >= length) {
    header(own)->nDataLength = length;
    own[length] = 0;
    return own;
  }
  wchar_t* fresh = allocate(length);
  release(*p);
  *p = fresh;
  return fresh;
}

void kyrStrAssignText(wchar_t** dst, const wchar_t* text) {
  kyrStrAssignRun(dst, text, text ? int(std::wcslen(text)) : 0);
}

void kyrStrRelease(wchar_t** p) {
  if (p) release(*p);
}

const wchar_t* kyrStrBuffer(wchar_t* const* p) { return (p && *p) ? *p : g_emptyChars; }

int kyrStrLength(wchar_t* const* p) { return (p && *p) ? header(*p)->nDataLength : 0; }

void kyrStrFormatV(wchar_t** p, const wchar_t* format, va_list args) {
  if (!p) return;
  if (!format) {
    release(*p);
    return;
  }
  const std::wstring f = translateFormat(format);
  std::wstring buffer(256, L'\0');
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vswprintf(buffer.data(), buffer.size(), f.c_str(), copy);
    va_end(copy);
    if (n >= 0) {
      kyrStrAssignRun(p, buffer.data(), n);
      return;
    }
    if (buffer.size() >= (1u << 24)) {  // a bad format, not a short buffer
      release(*p);
      return;
    }
    buffer.resize(buffer.size() * 4);
  }
}
