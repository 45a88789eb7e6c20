// Allocator access of the core headers, the out-of-memory report and the element helpers with
// which every container constructs, destroys, copies and compares its elements.
#pragma once

#include <concepts>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "kyrrt/KyrRuntime.h"
#include "kyrrt/kyrdebug.h"

#define KYRTEMPL "kyrtempl.h"

// Identifier keys (a 16-byte GUID plus extra fields) opt in by specialising this with
// `static const GUID& get(const T&)`; they then hash and compare by the GUID bytes alone.
template <class T>
struct KyrGuidKeyOf;

template <class T>
concept KyrGuidKeyed = requires(const T& t) {
  { KyrGuidKeyOf<T>::get(t) } -> std::convertible_to<const GUID&>;
};

template <class T>
inline bool kyrSameGuid(const T& a, const T& b) {
  return std::memcmp(&KyrGuidKeyOf<T>::get(a), &KyrGuidKeyOf<T>::get(b), sizeof(GUID)) == 0;
}

// Element equality as the containers see it: identifiers by their GUID, everything else by ==.
template <class TYPE, class ARG>
inline bool kyrElementEquals(const TYPE& a, const ARG& b) {
  if constexpr (KyrGuidKeyed<TYPE> && std::is_same_v<std::remove_cvref_t<ARG>, TYPE>)
    return kyrSameGuid(a, b);
  else
    return a == b;
}

// "E_CHECK_OUT_OF_MEMORY" to the monitor (whatever the assertion switch), then E_OUTOFMEMORY thrown.
[[noreturn]] inline void kyrOutOfMemory(const char* file, int line) {
  kyrDebugReportA("E_CHECK_OUT_OF_MEMORY", kyrFlagsReport, kyrColourAlarm, file, line, kyrFamilyAlert);
  throw HRESULT(E_OUTOFMEMORY);
}

// Allocation of the core headers; a failed request of more than 0 bytes reports with the next line.
inline void* kyrAlloc(size_t size, const char* file, int line) {
  void* p = KyrMem::instance()->alloc(size, file, line, false);
  if (!p && size > 0) kyrOutOfMemory(file, line + 1);
  return p;
}
inline void* kyrRealloc(void* block, size_t size, const char* file, int line) {
  void* p = KyrMem::instance()->realloc(block, size, file, line);
  if (!p && size > 0) kyrOutOfMemory(file, line + 1);
  return p;
}
inline void kyrFree(void* block, const char* file, int line) {
  if (block) KyrMem::instance()->free(block, file, line, 0);
}

// Class-level operators through the runtime allocator, with the class's own tag.
#define KYR_DECLARE_CLASS_ALLOC(file, line)                                                   \
  static void* operator new(size_t size) {                                                    \
    void* p = KyrMem::instance()->alloc(size, file, line, false);                             \
    if (!p) throw std::bad_alloc();                                                           \
    return p;                                                                                 \
  }                                                                                           \
  static void operator delete(void* p) {                                                      \
    if (p) KyrMem::instance()->free(p, file, line, 0);                                        \
  }

// The global file-and-line operators (flag 1); the fourth argument is accepted and ignored.
inline void* operator new(size_t size, const char* file, int line, int) {
  void* p = KyrMem::instance()->alloc(size, file, line, true);
  if (!p) throw std::bad_alloc();
  return p;
}
inline void operator delete(void* p, const char* file, int line, int) {
  if (p) KyrMem::instance()->free(p, file, line, 1);
}
inline void kyrFreeTagged(void* p, const char* file, int line) {
  if (p) KyrMem::instance()->free(p, file, line, 1);
}

inline void kyrFillDead(void* p, size_t bytes) {
  if (p && bytes && (kyrArraySwitches() & kyrSwitchDefecateMem)) std::memset(p, 0xFC, bytes);
}

// One element at a known good address, by the same rule: zeroed bytes, then the default constructor.
template <class TYPE>
inline void KyrConstructElement(TYPE* pElement) {
  std::memset(static_cast<void*>(pElement), 0, sizeof(TYPE));
  if constexpr (!std::is_trivially_default_constructible_v<TYPE>) ::new (static_cast<void*>(pElement)) TYPE;
}

template <class TYPE>
inline void KyrConstructElements(TYPE* pElements, int64_t nCount) {
  if (kyrFailIf(nCount < 0, KYRTEMPL, 206, "(nCount<0)") || nCount == 0) return;
  if (!kyrCheck(!kyrIsBadPtr(pElements, UINT_PTR(nCount) * sizeof(TYPE)), KYRTEMPL, 209,
                "((!IsBadReadPtr((const void*)(pElements), nCount * sizeof(TYPE))))"))
    return;
  std::memset(static_cast<void*>(pElements), 0, size_t(nCount) * sizeof(TYPE));
  if constexpr (!std::is_trivially_default_constructible_v<TYPE>)
    for (int64_t i = 0; i < nCount; ++i) ::new (static_cast<void*>(pElements + i)) TYPE;
}

template <class TYPE>
inline void KyrDestructElements(TYPE* pElements, int64_t nCount) {
  if (kyrFailIf(nCount < 0, KYRTEMPL, 224, "(nCount<0)") || nCount == 0) return;
  if (!kyrCheck(nCount == 0 || !kyrIsBadPtr(pElements, UINT_PTR(nCount) * sizeof(TYPE)), KYRTEMPL, 230,
                "(nCount == 0 || (!IsBadReadPtr((const void*)(pElements), nCount * sizeof(TYPE))))"))
    return;
  if constexpr (!std::is_trivially_destructible_v<TYPE>) {
    try {
      for (int64_t i = 0; i < nCount; ++i) pElements[i].~TYPE();
    } catch (...) {
      kyrCheck(false, KYRTEMPL, 238, "(\"FATAL in KyrDestructElements\")");
    }
  }
  kyrFillDead(static_cast<void*>(pElements), size_t(nCount) * sizeof(TYPE));
}

template <class TYPE>
inline void KyrCopyElements(TYPE* pDest, const TYPE* pSrc, int64_t nCount) {
  if (kyrFailIf(nCount < 0, KYRTEMPL, 249, "(nCount<0)") || nCount == 0) return;
  const UINT_PTR bytes = UINT_PTR(nCount) * sizeof(TYPE);
  if (!kyrCheck(!kyrIsBadPtr(pDest, bytes), KYRTEMPL, 252, "((!IsBadReadPtr((const void*)(pDest), nCount * sizeof(TYPE))))"))
    return;
  if (!kyrCheck(!kyrIsBadPtr(pSrc, bytes), KYRTEMPL, 253, "((!IsBadReadPtr((const void*)(pSrc), nCount * sizeof(TYPE))))"))
    return;
  for (int64_t i = 0; i < nCount; ++i) pDest[i] = pSrc[i];
}

template <class TYPE, class ARG_TYPE>
inline bool KyrCompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  if (!kyrCheck(pElement1 && !kyrIsBadPtr(pElement1, sizeof(TYPE)), KYRTEMPL, 263,
                "((!IsBadReadPtr((const void*)(pElement1), sizeof(TYPE))))"))
    return false;
  if (!kyrCheck(pElement2 && !kyrIsBadPtr(pElement2, sizeof(ARG_TYPE)), KYRTEMPL, 264,
                "((!IsBadReadPtr((const void*)(pElement2), sizeof(ARG_TYPE))))"))
    return false;
  return kyrElementEquals(*pElement1, *pElement2);
}
