// Windows-style types, result codes and the small system API the platform's code is written against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <utility>

typedef int32_t HRESULT;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef int BOOL;
typedef unsigned int UINT;
typedef int INT;
typedef wchar_t WCHAR;
typedef const wchar_t* LPCWSTR;
typedef wchar_t* LPWSTR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef void* LPVOID;
typedef uint64_t ULONGLONG;
typedef int64_t LONGLONG;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uint32_t COLORREF;
typedef void* HMODULE;
typedef void* HINSTANCE;
typedef void* HANDLE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define MAKE_HRESULT_CODE(v) static_cast<HRESULT>(static_cast<uint32_t>(v))
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL MAKE_HRESULT_CODE(0x80004001u)
#define E_NOINTERFACE MAKE_HRESULT_CODE(0x80004002u)
#define E_POINTER MAKE_HRESULT_CODE(0x80004003u)
#define E_ABORT MAKE_HRESULT_CODE(0x80004004u)
#define E_FAIL MAKE_HRESULT_CODE(0x80004005u)
#define E_UNEXPECTED MAKE_HRESULT_CODE(0x8000FFFFu)
#define E_ACCESSDENIED MAKE_HRESULT_CODE(0x80070005u)
#define E_HANDLE MAKE_HRESULT_CODE(0x80070006u)
#define E_OUTOFMEMORY MAKE_HRESULT_CODE(0x8007000Eu)
#define E_INVALIDARG MAKE_HRESULT_CODE(0x80070057u)
#define E_PENDING MAKE_HRESULT_CODE(0x8000000Au)
#define DISP_E_MEMBERNOTFOUND MAKE_HRESULT_CODE(0x80020003u)
#define DISP_E_TYPEMISMATCH MAKE_HRESULT_CODE(0x80020005u)
#define DISP_E_OVERFLOW MAKE_HRESULT_CODE(0x8002000Au)
#define DISP_E_BADINDEX MAKE_HRESULT_CODE(0x8002000Bu)
#define DISP_E_DIVBYZERO MAKE_HRESULT_CODE(0x80020012u)
// Success codes of the platform.
#define KYR_S_KEYWORD ((HRESULT)0x0004BA01)        // the entity monitor got a keyword or typed text
#define KYR_S_KEEP_PENDING ((HRESULT)0x0004BA02)   // saving answers "closing"; pending flags kept
#define KYR_S_DRAW_3D ((HRESULT)0x0004BA03)        // drawing left to the 3-D model
#define KYR_S_RESTART_INPUT ((HRESULT)0x0004BA04)  // an input step asks to be asked again
#define KYR_S_LIST_PROPERTY ((HRESULT)0x0004BA07)  // a list-valued property answered by index
#define KYR_S_INFO ((HRESULT)0x0004BA08)           // answer of the property "Info"
#define KYR_S_INPUT_OTHER ((HRESULT)0x0004BA09)    // other input of the entity monitor
#define KYR_E_COMMAND_BLOCKED MAKE_HRESULT_CODE(0x8004BA1Eu)  // the layer is blocked
#define KYR_E_MODULE_MISSING MAKE_HRESULT_CODE(0x8000400Du)   // an outside module is missing
#define KYR_NO_CODE MAKE_HRESULT_CODE(0xCCCCCCCCu)             // traces without a code
#define REGDB_E_CLASSNOTREG MAKE_HRESULT_CODE(0x80040154u)
// A stream written by a newer major version of the class.
#define KYR_E_NEWER_VERSION MAKE_HRESULT_CODE(0x8004BA10u)
// A module or platform library that is not there; never confused with the version code above.
#define KYR_E_NOT_LOADED MAKE_HRESULT_CODE(0x8007007Eu)

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define MAX_PATH 260

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const GUID& REFIID;
typedef const GUID& REFCLSID;

inline bool operator==(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::char_traits<char>::compare(reinterpret_cast<const char*>(a.Data4),
                                         reinterpret_cast<const char*>(b.Data4), 8) == 0;
}
inline bool IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }
inline bool IsEqualIID(const GUID& a, const GUID& b) { return a == b; }
inline bool IsEqualCLSID(const GUID& a, const GUID& b) { return a == b; }
extern const GUID GUID_NULL;
extern const GUID IID_IUnknown;

// The root of every reference-counted interface.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

// What a failing call of a throwing wrapper raises; callers catch it and turn it into a result code.
class _com_error {
 public:
  explicit _com_error(HRESULT hr, std::wstring description = {}) : m_hr(hr), m_description(std::move(description)) {}
  HRESULT Error() const { return m_hr; }
  const std::wstring& Description() const { return m_description; }
  // The description, or a text naming the code when there is none.
  std::wstring ErrorMessage() const {
    if (!m_description.empty()) return m_description;
    wchar_t text[40];
    std::swprintf(text, 40, L"Error 0x%08X", static_cast<unsigned>(m_hr));
    return text;
  }

 private:
  HRESULT m_hr;
  std::wstring m_description;
};

struct SYSTEMTIME {
  WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};
struct FILETIME {
  DWORD dwLowDateTime, dwHighDateTime;
};
// 100-ns ticks since 1601 without a time zone: ticks = seconds * 10 000 000 + 116444736000000000.
BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft);
BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st);
void GetSystemTime(SYSTEMTIME* st);

// Text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hex); buffer holds at least 39 characters.
// Returns the characters written with the terminator, 0 when the buffer is too small.
int StringFromGUID2(const GUID& guid, wchar_t* buffer, int size);
std::wstring GuidToString(const GUID& guid);
std::wstring StringFromGUID(const GUID& guid);
// The braced form only, any hex case; false on any other text.
bool GUIDFromString(const wchar_t* text, GUID* guid);
// Accepts the text form with or without braces, any hex case; E_INVALIDARG otherwise.
HRESULT CLSIDFromString(const wchar_t* text, GUID* guid);
// A random version-4 GUID.
HRESULT CoCreateGuid(GUID* guid);
HRESULT IIDFromString(const wchar_t* text, GUID* guid);
// Parses a GUID literal at compile time: KYR_GUID("00000002-0001-AAAA-AAAA-050B00000000").
constexpr GUID kyrGuidLiteral(const char* s);

extern "C" {
// The platform's collation (names, rows and lists are sorted with it), null before every string:
// case-folded code points first (Latin, Latin-1, Cyrillic; Ё as Е), on a tie lower case before
// upper case, then raw code points. lstrcmpiW is the case-folded comparison alone.
int lstrcmpW(const wchar_t* a, const wchar_t* b);
int lstrcmpiW(const wchar_t* a, const wchar_t* b);
int lstrlenW(const wchar_t* s);
wchar_t* lstrcpynW(wchar_t* dst, const wchar_t* src, int max);
}
// The collation's case folding of one character (Latin, Latin-1, Cyrillic; Ё and ё as е). String
// folding, trimming and the other text helpers are in "kyrrt/KyrText.h".
wchar_t kyrFoldCase(wchar_t c);

// UTF-8 <-> wide conversions used at every edge of the program; bad bytes become U+FFFD.
std::wstring kyrUtf8ToWide(const std::string& text);
std::string kyrWideToUtf8(const std::wstring& text);
// UTF-8 with the XML metacharacters < > & " escaped, for text and attribute values of files we write.
std::string kyrXmlEscape(const std::wstring& text);

extern "C" {
// Module loading. A name such as "KYRParser.dll", "x.arx" or "x.dbx" maps to "KYRParser.so" in the
// module folder; only that absolute path is ever loaded, whatever folder the caller named.
HMODULE LoadLibraryW(const wchar_t* name);
HMODULE GetModuleHandleW(const wchar_t* name);  // null name: the main program
void* GetProcAddress(HMODULE module, const char* name);
// Forgets the handle but leaves the code mapped, so a pointer left registered cannot jump into freed code.
BOOL FreeLibrary(HMODULE module);
DWORD GetModuleFileNameW(HMODULE module, wchar_t* buffer, DWORD size);
DWORD GetLastError();
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
}

namespace kyr {
// The folder holding the platform libraries and modules: $KYR_MODULE_DIR, or the folder of the
// library that carries this code.
std::string moduleFolder();
// The installation: the parent of the module folder ("build/" in a build tree).
std::string installFolder();
// Shipped and generated data: $KYR_DATA_DIR, or <installation>/data.
std::string dataFolder();
// "Name.dll" -> "Name.so"; the folder part of the name is dropped.
std::string mapModuleFileName(const std::string& name);
// Absolute path of the module file that holds the given address, empty when none.
std::string moduleFileOf(const void* address);
}  // namespace kyr

// ---- implementation of the compile-time GUID literal ----
namespace kyr::detail {
constexpr uint32_t hexDigit(char c) {
  return (c >= '0' && c <= '9')   ? uint32_t(c - '0')
         : (c >= 'a' && c <= 'f') ? uint32_t(c - 'a' + 10)
         : (c >= 'A' && c <= 'F') ? uint32_t(c - 'A' + 10)
                                  : throw "bad hex digit in GUID literal";
}
constexpr uint32_t hexRun(const char* s, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 4) | hexDigit(s[i]);
  return v;
}
}  // namespace kyr::detail

constexpr GUID kyrGuidLiteral(const char* s) {
  if (s[0] == '{') ++s;
  GUID g{};
  g.Data1 = kyr::detail::hexRun(s, 8);
  g.Data2 = uint16_t(kyr::detail::hexRun(s + 9, 4));
  g.Data3 = uint16_t(kyr::detail::hexRun(s + 14, 4));
  g.Data4[0] = uint8_t(kyr::detail::hexRun(s + 19, 2));
  g.Data4[1] = uint8_t(kyr::detail::hexRun(s + 21, 2));
  for (int i = 0; i < 6; ++i) g.Data4[2 + i] = uint8_t(kyr::detail::hexRun(s + 24 + 2 * i, 2));
  return g;
}
#define KYR_GUID(text) kyrGuidLiteral(text)
