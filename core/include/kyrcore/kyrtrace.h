// Error and warning tracing: the two tracers and the macros that decide whether the caller goes on,
// returns, leaves a loop or throws after a traced failure.
#pragma once

#include <string>

#include "kyrrt/KyrRuntime.h"
#include "kyrrt/KyrStringW.h"
#include "kyrrt/kyrdebug.h"

// The code that marks a trace without result code.
#define KYR_NO_CODE MAKE_HRESULT_CODE(0xCCCCCCCCu)

// Reports a platform string through this module's trace connection; the string is released on
// every path since it is taken by value.
inline bool kyrDebugReport(KyrStringW text, DWORD flags, COLORREF colour, const char* file, int line) {
  return kyrDebugReportW(text.c_str(), flags, colour, file, line, kyrFamilyTrace);
}

// Plain texts of the modules' built-in tests.
inline bool kyrDebugReportText(KyrStringW text, const char* file, int line) {
  return kyrDebugReportW(text.c_str(), kyrFlagsReport, kyrColourPlain, file, line, kyrFamilyText);
}

namespace kyr::detail {
inline void trace(int32_t& counter, const wchar_t* kind, HRESULT code, const wchar_t* text, const char* file,
                  int line, COLORREF colour) {
  ++counter;
  const KyrStringW message(text ? text : L"");
  KyrStringW formatted;
  if (code == KYR_NO_CODE)
    formatted.Format(L"%s '%s'", kind, message.c_str());
  else
    formatted.Format(L"%s(%X) '%s'", kind, unsigned(code), message.c_str());
  kyrDebugReport(formatted, kyrFlagsTrace, colour, file, line);
}
}  // namespace kyr::detail

inline void kyrTraceError(HRESULT code, const wchar_t* text, const char* file, int line) {
  kyr::detail::trace(kyrErrorCounter, L"ERROR", code, text, file, line, kyrColourAlarm);
}
inline void kyrTraceWarning(HRESULT code, const wchar_t* text, const char* file, int line) {
  kyr::detail::trace(kyrWarningCounter, L"WARNING", code, text, file, line, kyrColourWarning);
}

// "ERRMRET(0x%x)" and its kin: the macro's name with the code in lower-case hexadecimal.
inline void kyrTraceCoded(const wchar_t* name, HRESULT code, const char* file, int line) {
  KyrStringW text;
  text.Format(L"%s(0x%x)", name, unsigned(code));
  kyrTraceError(code, text.c_str(), file, line);
}

// Every macro is one statement; the trailing `else` keeps `if (...) MACRO(...); else ...` sound and
// lets the loop forms reach the caller's loop.
#define KYR_TRACE_E(hr, text) kyrTraceError((hr), text, __FILE__, __LINE__)
#define KYR_TRACE_W(hr, text) kyrTraceWarning((hr), text, __FILE__, __LINE__)

// Result-code forms: act when the expression's code failed.
#define LOGERR2(expr) \
  if (const HRESULT kyr_hr_ = (expr); FAILED(kyr_hr_)) KYR_TRACE_E(kyr_hr_, L"LOGERR2 vovor, expr:" #expr " "); else ((void)0)
#define ERRRET2(expr)                                                 \
  if (const HRESULT kyr_hr_ = (expr); FAILED(kyr_hr_)) {              \
    KYR_TRACE_E(kyr_hr_, L"ERRRET2 vovor, expr:" #expr " ");          \
    return kyr_hr_;                                                   \
  } else ((void)0)
#define ERRRET3(expr, ret)                                            \
  if (const HRESULT kyr_hr_ = (expr); FAILED(kyr_hr_)) {              \
    KYR_TRACE_E(kyr_hr_, L"ERRRET3 vovor, expr:" #expr " ");          \
    return ret;                                                       \
  } else ((void)0)
#define ERRCONTINUE2(expr)                                            \
  if (const HRESULT kyr_hr_ = (expr); FAILED(kyr_hr_)) {              \
    KYR_TRACE_E(kyr_hr_, L"ERRCONTINUE2 vovor, expr:" #expr " ");     \
    continue;                                                         \
  } else ((void)0)
#define LOGWARN2(expr) \
  if (const HRESULT kyr_hr_ = (expr); FAILED(kyr_hr_)) KYR_TRACE_W(kyr_hr_, L"LOGWARN2 vovor, expr:" #expr " "); else ((void)0)
#define WARNRET2(expr)                                                \
  if (const HRESULT kyr_hr_ = (expr); FAILED(kyr_hr_)) {              \
    KYR_TRACE_W(kyr_hr_, L"WARNRET2 vovor, expr:" #expr " ");         \
    return kyr_hr_;                                                   \
  } else ((void)0)
#define WARNCONTINUE2(expr)                                           \
  if (const HRESULT kyr_hr_ = (expr); FAILED(kyr_hr_)) {              \
    KYR_TRACE_W(kyr_hr_, L"WARNCONTINUE2 vovor, expr:" #expr " ");    \
    continue;                                                         \
  } else ((void)0)

// Condition forms: act when the condition holds, tracing the code given.
#define LOGERRIF(cond, hr) \
  if (cond) KYR_TRACE_E((hr), L"LOGERRIF vovor, expr:" #cond " "); else ((void)0)
#define RETERRIF(cond, hr)                                            \
  if (cond) {                                                         \
    const HRESULT kyr_hr_ = (hr);                                     \
    KYR_TRACE_E(kyr_hr_, L"RETERRIF vovor, expr: " #cond " ");        \
    return kyr_hr_;                                                   \
  } else ((void)0)
#define RETERRIF3(cond, hr, ret)                                      \
  if (cond) {                                                         \
    KYR_TRACE_E((hr), L"RETERRIF3 vovor, expr: " #cond " ");          \
    return ret;                                                       \
  } else ((void)0)
#define RETERRIF3VOID(cond, hr)                                       \
  if (cond) {                                                         \
    KYR_TRACE_E((hr), L"RETERRIF3VOID vovor, expr: " #cond " ");      \
    return;                                                           \
  } else ((void)0)
#define CONTINUEERRIF(cond, hr)                                       \
  if (cond) {                                                         \
    KYR_TRACE_E((hr), L"CONTINUEERRIF vovor, expr: " #cond " ");      \
    continue;                                                         \
  } else ((void)0)
#define BREAKERRIF(cond, hr)                                          \
  if (cond) {                                                         \
    KYR_TRACE_E((hr), L"BREAKERRIF vovor, expr: " #cond " ");         \
    break;                                                            \
  } else ((void)0)
#define THROWERRIF(cond, hr)                                          \
  if (cond) {                                                         \
    const HRESULT kyr_hr_ = (hr);                                     \
    KYR_TRACE_E(kyr_hr_, L"THROWERRIF vovor, expr:" #cond " ");       \
    throw HRESULT(kyr_hr_);                                           \
  } else ((void)0)
#define LOGWARNIF(cond, hr) \
  if (cond) KYR_TRACE_W((hr), L"LOGWARNIF vovor, expr:" #cond " "); else ((void)0)
#define RETWARNIF(cond, hr)                                           \
  if (cond) {                                                         \
    const HRESULT kyr_hr_ = (hr);                                     \
    KYR_TRACE_W(kyr_hr_, L"RETWARNIF vovor, expr: " #cond " ");       \
    return kyr_hr_;                                                   \
  } else ((void)0)
#define RETWARNIF3(cond, hr, ret)                                     \
  if (cond) {                                                         \
    KYR_TRACE_W((hr), L"RETWARNIF3 vovor, expr: " #cond " ");         \
    return ret;                                                       \
  } else ((void)0)
#define RETWARNIF3VOID(cond, hr)                                      \
  if (cond) {                                                         \
    KYR_TRACE_W((hr), L"RETWARNIF3VOID vovor, expr: " #cond " ");     \
    return;                                                           \
  } else ((void)0)
#define CONTINUEWARNIF(cond, hr)                                      \
  if (cond) {                                                         \
    KYR_TRACE_W((hr), L"CONTINUEWARNIF vovor, expr: " #cond " ");     \
    continue;                                                         \
  } else ((void)0)

// Plain forms: act on a code given to them.
#define LOGERR(hr) \
  if (const HRESULT kyr_hr_ = (hr); FAILED(kyr_hr_)) KYR_TRACE_E(kyr_hr_, L"LOGERR vovor"); else ((void)0)
#define ERRRET(hr)                                                    \
  do {                                                                \
    const HRESULT kyr_hr_ = (hr);                                     \
    KYR_TRACE_E(kyr_hr_, L"ERRRET vovor");                            \
    return kyr_hr_;                                                   \
  } while (0)
#define RETERR(hr)                                                    \
  do {                                                                \
    const HRESULT kyr_hr_ = (hr);                                     \
    KYR_TRACE_E(kyr_hr_, L"RETERR vovor");                            \
    return kyr_hr_;                                                   \
  } while (0)
#define ERRCONTINUE(hr)                                               \
  if (const HRESULT kyr_hr_ = (hr); FAILED(kyr_hr_)) {                \
    KYR_TRACE_E(kyr_hr_, L"ERRCONTINUE vovor");                       \
    continue;                                                         \
  } else ((void)0)
#define ERRBREAK(hr)                                                  \
  if (const HRESULT kyr_hr_ = (hr); FAILED(kyr_hr_)) {                \
    KYR_TRACE_E(kyr_hr_, L"ERRBREAK vovor");                          \
    break;                                                            \
  } else ((void)0)
#define LOGWARN(hr) \
  if (const HRESULT kyr_hr_ = (hr); FAILED(kyr_hr_)) KYR_TRACE_W(kyr_hr_, L"LOGWARN vovor"); else ((void)0)

// Coded forms: the text carries the failed code.
#define ERRMRET(hr)                                                   \
  if (const HRESULT kyr_hr_ = (hr); FAILED(kyr_hr_)) {                \
    kyrTraceCoded(L"ERRMRET", kyr_hr_, __FILE__, __LINE__);           \
    return kyr_hr_;                                                   \
  } else ((void)0)
#define ERRMBREAK(hr)                                                 \
  if (const HRESULT kyr_hr_ = (hr); FAILED(kyr_hr_)) {                \
    kyrTraceCoded(L"ERRMBREAK", kyr_hr_, __FILE__, __LINE__);         \
    break;                                                            \
  } else ((void)0)
#define ERRMCONTINUE(hr)                                              \
  if (const HRESULT kyr_hr_ = (hr); FAILED(kyr_hr_)) {                \
    kyrTraceCoded(L"ERRMCONTINUE", kyr_hr_, __FILE__, __LINE__);      \
    continue;                                                         \
  } else ((void)0)
