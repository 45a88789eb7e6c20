// The diagnostics kernel every module compiles in: its connection to the debug monitor, its debug
// switches from kyrrt.ini, and the assertion report of the core headers.
//
// The state below is module-local (hidden visibility): each shared library holds its own
// connections and its own switches, read from the kyrrt.ini beside that library at load.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "kyrrt/KyrDebugWire.h"
#include "wincompat/wincompat.h"

#define KYR_MODULE_LOCAL __attribute__((visibility("hidden")))

// Flag words and colours of the reports.
constexpr DWORD kyrFlagsReport = 0x8040000;
constexpr DWORD kyrFlagsTrace = 0xC080000;
constexpr DWORD kyrFlagsVersion = 0x8040001;
constexpr COLORREF kyrColourAlarm = 190;
constexpr COLORREF kyrColourWarning = 25790;
constexpr COLORREF kyrColourPlain = 0;

// Array debug switches of kyrrt.ini.
constexpr DWORD kyrSwitchJumpOnAdd = 1;
constexpr DWORD kyrSwitchJumpOnRemove = 2;
constexpr DWORD kyrSwitchDefecateMem = 4;

extern "C" {
// True when $KYR_DEBMON names a socket that accepts reports right now.
bool kyrDebmonPresent();
}
// The "kyrassert" key and the array switch bits of the kyrrt.ini file at iniPath (missing: 0).
bool kyrReadAssertSwitch(const std::string& iniPath);
DWORD kyrReadDebugSwitches(const std::string& iniPath);
// The kyrrt.ini beside the module file that holds the address; empty when that is unknown.
std::string kyrSwitchesFileOf(const void* address);

// One connection to the debug monitor. A connection that found no monitor, or lost it and found
// none on the one look that follows, stays silent for good.
class KyrDebugMonitor {
 public:
  KyrDebugMonitor() {
    m_socket = kyrDebmonConnect();
    m_processId = GetCurrentProcessId();
    m_exePath[0] = 0;
    GetModuleFileNameW(nullptr, m_exePath, 256);
    const wchar_t* slash = std::wcsrchr(m_exePath, L'/');
    m_exeName = slash ? slash + 1 : m_exePath;
    m_exeNameLength = int32_t(std::wcslen(m_exeName));
  }
  ~KyrDebugMonitor() {
    if (m_socket >= 0) ::close(m_socket);
  }
  KyrDebugMonitor(const KyrDebugMonitor&) = delete;
  KyrDebugMonitor& operator=(const KyrDebugMonitor&) = delete;

  bool HasMonitor() const { return m_socket >= 0; }

  // True when the report left for a monitor.
  bool Report(const wchar_t* text, const char* file, int line, DWORD flags, COLORREF colour) {
    KyrDebugRecord r;
    r.processId = m_processId;
    r.threadId = GetCurrentThreadId();
    r.text = kyrWideToUtf16(text, text ? std::wcslen(text) : 0);
    if (file && *file) {
      r.file = file;
      r.line = uint32_t(line);
    }
    r.flags = flags | 0x100;
    r.colour = colour & 0xFFFFFF;
    r.constant = 1500;
    r.executable = kyrWideToUtf16(m_exeName, size_t(m_exeNameLength));
    kyrDebugCallTap(r);
    if (m_socket < 0) return false;
    std::vector<uint8_t> datagram;
    if (!kyrDebugWireEncode(r, datagram)) return false;
    return kyrDebmonSend(&m_socket, datagram.data(), datagram.size());
  }

  // The same for an 8-bit text of the ANSI code page (UTF-8 here); an empty text is dropped.
  bool ReportA(const char* text, const char* file, int line, DWORD flags, COLORREF colour) {
    if (!text || !*text) return false;
    const std::wstring wide = kyrUtf8ToWide(text);
    if (wide.empty()) return false;
    return Report(wide.c_str(), file, line, flags, colour);
  }

 private:
  DWORD m_processId = 0;
  wchar_t m_exePath[256];
  const wchar_t* m_exeName = nullptr;
  int32_t m_exeNameLength = 0;
  int m_socket = -1;
};

enum KyrDebugFamily { kyrFamilyAssert, kyrFamilyTrace, kyrFamilyAlert, kyrFamilyLoader, kyrFamilyText, kyrFamilyCount };

namespace kyr {
namespace module KYR_MODULE_LOCAL {
// Anchors dladdr on this module.
inline char g_moduleAnchor = 0;

// The family's connection, made on its first report and kept for the module's lifetime.
inline KyrDebugMonitor& connection(KyrDebugFamily family) {
  static KyrDebugMonitor* s_connections[kyrFamilyCount] = {};
  KyrDebugMonitor*& c = s_connections[family < kyrFamilyCount ? family : kyrFamilyText];
  if (!c) c = new KyrDebugMonitor();  // never freed: reports may come from late destructors
  return *c;
}

inline bool assertEnabledRead() {
  static int s_state = -1;  // not yet asked, then 0 off, 1 on
  if (s_state >= 0) return s_state == 1;
  s_state = 0;
  if (!kyrDebmonPresent()) return false;
  const std::string ini = kyrSwitchesFileOf(&g_moduleAnchor);
  if (ini.empty()) return false;
  s_state = kyrReadAssertSwitch(ini) ? 1 : 0;
  return s_state == 1;
}

inline DWORD switchesRead() {
  static bool s_read = false;
  static DWORD s_bits = 0;
  if (s_read) return s_bits;
  s_read = true;
  const std::string ini = kyrSwitchesFileOf(&g_moduleAnchor);
  if (!ini.empty()) s_bits = kyrReadDebugSwitches(ini);
  return s_bits;
}

// Read once at load; the hot paths test these plain flags.
inline bool g_assertOn = assertEnabledRead();
inline DWORD g_switches = switchesRead();
}  // namespace module
}  // namespace kyr

// The cached assertion switch of this module.
inline bool kyrAssertEnabled() { return kyr::module::assertEnabledRead(); }
// The cached array switch bits of this module (1 JumpArrOnAdd, 2 JumpArrOnRemove, 4 DefecateMem).
inline DWORD kyrDebugSwitches() { return kyr::module::switchesRead(); }

// Switch overrides for this module's tests.
inline void kyrSetAssertions(bool on) { kyr::module::g_assertOn = on; }
inline void kyrSetDebugSwitches(DWORD bits) { kyr::module::g_switches = bits; }
inline bool kyrAssertionsOn() { return kyr::module::g_assertOn; }
inline DWORD kyrArraySwitches() { return kyr::module::g_switches; }

// Reports an 8-bit text through the family's connection of this module.
inline bool kyrDebugReportA(const char* text, DWORD flags, COLORREF colour, const char* file, int line,
                            KyrDebugFamily family = kyrFamilyTrace) {
  return kyr::module::connection(family).ReportA(text, file, line, flags, colour);
}

// Reports a wide text through the family's connection of this module.
inline bool kyrDebugReportW(const wchar_t* text, DWORD flags, COLORREF colour, const char* file, int line,
                            KyrDebugFamily family = kyrFamilyTrace) {
  return kyr::module::connection(family).Report(text, file, line, flags, colour);
}

// The assertion report of a failed check; the text is cut at 2047 bytes.
inline void kyrAssertReport(const char* expression, const char* file, int line) {
  char* buffer = static_cast<char*>(std::malloc(2048));
  if (!buffer) return;
  std::snprintf(buffer, 2048, "KyrAssertion failed;\r\nExpression: ' %s '\r\nFile: '%s; Line: %d;\nDebug?",
                expression ? expression : "", file ? file : "", line);
  kyrDebugReportA(buffer, kyrFlagsReport, kyrColourAlarm, file, line, kyrFamilyAssert);
  std::free(buffer);
}

// A check that must hold: reports when it does not (assertions on) and answers whether it held.
inline bool kyrCheck(bool holds, const char* file, int line, const char* text) {
  if (!holds && kyr::module::g_assertOn) kyrAssertReport(text, file, line);
  return holds;
}
// A failure condition: reports when it is true (assertions on) and answers it.
inline bool kyrFailIf(bool failed, const char* file, int line, const char* text) {
  if (failed && kyr::module::g_assertOn) kyrAssertReport(text, file, line);
  return failed;
}

// Checks of module code, with the expression as written.
#define KYR_ASSERT(expr) kyrCheck(bool(expr), __FILE__, __LINE__, "(" #expr ")")
#define KYR_FAILIF(expr) kyrFailIf(bool(expr), __FILE__, __LINE__, "(" #expr ")")
