// Safe interface calls and the counted smart pointers MObjPtr and MComQIPtr.
//
// A pointer to a platform object may outlive the object. Every call here first probes the pointer
// against the runtime's registry of live objects (KyrObjRuntime.h) and never dereferences one that
// fails: misuse is reported as an "ALERT!" to the debug monitor, breaks into an attached debugger,
// and the operation answers null, false or E_UNEXPECTED. Exceptions thrown by AddRef, Release or
// QueryInterface are caught where they happen. An access fault cannot be caught here; the probe is
// what keeps a dead object from being touched.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "kyrrt/KyrObjRuntime.h"
#include "kyrrt/kyrdebug.h"
#include "wincompat/wincompat.h"

#define KYRTYPES "KYRTypes.h"

// The alert report: the monitor (no source, line 0), then an attached debugger.
inline void kyrAlert(const wchar_t* text) {
  kyrDebugReportW(text, kyrFlagsReport, kyrColourAlarm, nullptr, 0, kyrFamilyAlert);
  kyrBreakIfDebugged();
}

// Null is valid; any other pointer must lie in a live registered object.
template <class T>
inline bool KyrIsValidPtr(const T* p) {
  return !p || kyrIsLiveObject(static_cast<const void*>(p));
}

namespace kyr::detail {
// The object's IUnknown part: through the base when there is one unambiguous IUnknown base, else
// through the run-time type (null when the object has none).
template <class T>
inline IUnknown* unknownOf(T* p) {
  using U = std::remove_cv_t<T>;
  U* q = const_cast<U*>(p);
  if constexpr (std::is_convertible_v<U*, IUnknown*>)
    return static_cast<IUnknown*>(q);
  else if constexpr (std::is_polymorphic_v<U>)
    return dynamic_cast<IUnknown*>(q);
  else
    return nullptr;
}

// AddRef / Release through the IUnknown part, or the object's own counting (IMObject bases).
template <class T>
inline bool callAddRef(T* p) {
  using U = std::remove_cv_t<T>;
  U* q = const_cast<U*>(p);
  if constexpr (std::is_convertible_v<U*, IUnknown*>) {
    static_cast<IUnknown*>(q)->AddRef();
    return true;
  } else if constexpr (requires { q->AddRef(); }) {
    q->AddRef();
    return true;
  } else {
    IUnknown* u = unknownOf(q);
    if (!u) return false;
    u->AddRef();
    return true;
  }
}
template <class T>
inline bool callRelease(T* p) {
  using U = std::remove_cv_t<T>;
  U* q = const_cast<U*>(p);
  if constexpr (std::is_convertible_v<U*, IUnknown*>) {
    static_cast<IUnknown*>(q)->Release();
    return true;
  } else if constexpr (requires { q->Release(); }) {
    q->Release();
    return true;
  } else {
    IUnknown* u = unknownOf(q);
    if (!u) return false;
    u->Release();
    return true;
  }
}
}  // namespace kyr::detail

template <class T>
inline bool _safe_addref4ptr(T* p) {
  if (!p) return true;
  if (!KyrIsValidPtr(p)) {
    kyrAlert(L"ALERT! _safe_addref4ptr, [pUnk] is invalid");
    return false;
  }
  bool done = false;
  try {
    done = kyr::detail::callAddRef(p);
  } catch (...) {
    done = false;
  }
  if (!done) kyrAlert(L"ALERT! _safe_addref4ptr, calling [pUnk]->AddRef()");
  return done;
}

template <class T>
inline bool _safe_release4ptr(T* p) {
  if (!p) return true;
  if (!KyrIsValidPtr(p)) {
    kyrAlert(L"ALERT! _safe_release4ptr, [pUnk] is invalid");
    return false;
  }
  bool done = false;
  try {
    done = kyr::detail::callRelease(p);
  } catch (...) {
    done = false;
  }
  if (!done) kyrAlert(L"ALERT! _safe_release4ptr, calling [pUnk]->Release()");
  return done;
}

// The interface iid of the object, carrying the reference QueryInterface took; null on any failure.
template <class T>
inline void* _safe_qi4ptr(T* p, REFIID iid, HRESULT* phr = nullptr) {
  if (!p) {
    if (phr) *phr = E_POINTER;
    return nullptr;
  }
  if (!KyrIsValidPtr(p)) {
    kyrAlert(L"ALERT! _safe_qi4ptr, [ptr] is invalid");
    if (phr) *phr = E_UNEXPECTED;
    return nullptr;
  }
  IUnknown* unk = nullptr;
  try {
    unk = kyr::detail::unknownOf(p);
  } catch (...) {
    unk = nullptr;
  }
  if (!unk) {
    kyrAlert(L"ALERT! _safe_qi4ptr, can't change type of [ptr] to <IUnknown*>");
    if (phr) *phr = E_UNEXPECTED;
    return nullptr;
  }
  HRESULT hr = E_FAIL;
  void* out = nullptr;
  try {
    hr = unk->QueryInterface(iid, &out);
  } catch (...) {
    kyrAlert(L"ALERT! _safe_qi4ptr, calling [pUnk]->QueryInterface(..)");
    out = nullptr;
    hr = E_UNEXPECTED;
  }
  if (phr) *phr = hr;
  return out;
}

// A counted reference to an object of interface type T; the holder owns one reference.
template <class T>
class MObjPtr {
 public:
  T* p = nullptr;

  MObjPtr() = default;
  MObjPtr(std::nullptr_t) {}
  MObjPtr(T* ptr, bool bAddRef = true) {
    if (!bAddRef) {
      Attach(ptr);
      return;
    }
    if (_safe_addref4ptr(ptr)) p = ptr;
  }
  // For interfaces that are not IUnknown themselves (window interfaces on IMObject): the object
  // must be a T by its run-time type.
  template <class U>
    requires(std::is_same_v<U, IUnknown> && !std::is_same_v<T, IUnknown> && std::is_polymorphic_v<T>)
  MObjPtr(U* pUnk, bool bAddRef) {
    T* converted = nullptr;
    if (pUnk && KyrIsValidPtr(pUnk)) converted = dynamic_cast<T*>(pUnk);
    if (!bAddRef) {
      Attach(converted);
      return;
    }
    if (converted && _safe_addref4ptr(pUnk)) p = converted;
  }
  MObjPtr(const MObjPtr& src) {
    if (_safe_addref4ptr(src.p)) p = src.p;
  }
  MObjPtr(MObjPtr&& src) noexcept : p(std::exchange(src.p, nullptr)) {}
  ~MObjPtr() { Release(); }

  MObjPtr& operator=(T* ptr) {
    // The new reference first, so that assigning the pointer already held keeps the object alive.
    T* taken = _safe_addref4ptr(ptr) ? ptr : nullptr;
    Release();
    p = taken;
    return *this;
  }
  MObjPtr& operator=(const MObjPtr& src) { return *this = src.p; }
  MObjPtr& operator=(MObjPtr&& src) noexcept {
    if (this != std::addressof(src)) {
      Release();
      p = std::exchange(src.p, nullptr);
    }
    return *this;
  }
  MObjPtr& operator=(std::nullptr_t) {
    Release();
    return *this;
  }

  // Takes over a reference the caller owns.
  void Attach(T* ptr) {
    Release();
    if (KyrIsValidPtr(ptr))
      p = ptr;
    else
      kyrAlert(L"ALERT! MObjPtr::Attach(ptr), [ptr] is invalid");
  }
  // Hands the reference over to the caller.
  T* Detach() { return std::exchange(p, nullptr); }
  bool Release() {
    T* old = std::exchange(p, nullptr);
    return _safe_release4ptr(old);
  }
  // True when an object is held and still alive; no alert.
  bool IsValid() const { return p && KyrIsValidPtr(p); }

  operator T*() const {
    if (!p) return nullptr;
    if (KyrIsValidPtr(p)) return p;
    kyrAlert(L"ALERT! MObjPtr::operator T*(), this->p is invalid");
    return nullptr;
  }
  T* operator->() const {
    kyrCheck(p != nullptr, KYRTYPES, 1361, "(p!=0)");
    if (!p) return nullptr;
    if (KyrIsValidPtr(p)) return p;
    kyrAlert(L"ALERT! MObjPtr::operator ->(), this->p is invalid");
    return nullptr;
  }
  bool operator!() const {
    if (!p) return true;
    if (KyrIsValidPtr(p)) return false;
    kyrAlert(L"ALERT! MObjPtr::operator bool(), this->p is invalid");
    return true;
  }
  // The address of the field, for out arguments; whatever is held is not released.
  T** operator&() {
    kyrCheck(p == nullptr, KYRTYPES, 522, "(p==0)");
    return &p;
  }
  bool operator==(T* other) const { return p == other; }
  // Same held address; a template so that a plain pointer never converts into a smart one here.
  template <class U>
    requires std::is_same_v<U, MObjPtr>
  bool operator==(const U& other) const {
    return p == other.p;
  }
  bool operator==(std::nullptr_t) const { return p == nullptr; }
};

// A counted reference to interface T of an object, always obtained by asking the object for *piid.
template <class T, const IID* piid>
class MComQIPtr {
 public:
  T* p = nullptr;

  MComQIPtr() = default;
  MComQIPtr(std::nullptr_t) {}
  MComQIPtr(const MComQIPtr& src) {
    if (_safe_addref4ptr(src.p)) p = src.p;
  }
  MComQIPtr(MComQIPtr&& src) noexcept : p(std::exchange(src.p, nullptr)) {}
  template <class U>
  MComQIPtr(U* ptr) : p(static_cast<T*>(_safe_qi4ptr(ptr, *piid))) {}
  template <class U>
  MComQIPtr(const MObjPtr<U>& src) : p(static_cast<T*>(_safe_qi4ptr(src.p, *piid))) {}
  template <class U, const IID* piid2>
  MComQIPtr(const MComQIPtr<U, piid2>& src) : p(static_cast<T*>(_safe_qi4ptr(src.p, *piid))) {}
  ~MComQIPtr() { Release(); }

  template <class U>
  MComQIPtr& operator=(U* ptr) {
    T* taken = static_cast<T*>(_safe_qi4ptr(ptr, *piid));
    Release();
    p = taken;
    return *this;
  }
  // A smart pointer of the same type is asked again rather than copied.
  MComQIPtr& operator=(const MComQIPtr& src) { return *this = src.p; }
  MComQIPtr& operator=(MComQIPtr&& src) noexcept {
    if (this != std::addressof(src)) {
      Release();
      p = std::exchange(src.p, nullptr);
    }
    return *this;
  }
  template <class U>
  MComQIPtr& operator=(const MObjPtr<U>& src) {
    return *this = src.p;
  }
  template <class U, const IID* piid2>
  MComQIPtr& operator=(const MComQIPtr<U, piid2>& src) {
    return *this = src.p;
  }
  MComQIPtr& operator=(std::nullptr_t) {
    Release();
    return *this;
  }

  void Attach(T* ptr) {
    Release();
    if (KyrIsValidPtr(ptr))
      p = ptr;
    else
      kyrAlert(L"ALERT! MComQIPtr::Attach(ptr), [ptr] is invalid");
  }
  T* Detach() { return std::exchange(p, nullptr); }
  bool Release() {
    T* old = std::exchange(p, nullptr);
    return _safe_release4ptr(old);
  }
  bool IsValid() const { return p && KyrIsValidPtr(p); }

  operator T*() const {
    if (!p) return nullptr;
    if (KyrIsValidPtr(p)) return p;
    kyrAlert(L"ALERT! MComQIPtr::operator T*(), this->p is invalid");
    return nullptr;
  }
  T* operator->() const {
    kyrCheck(p != nullptr, KYRTYPES, 527, "(p!=0)");
    if (!p) return nullptr;
    if (KyrIsValidPtr(p)) return p;
    kyrAlert(L"ALERT! MComQIPtr::operator ->(), this->p is invalid");
    return nullptr;
  }
  // The object itself; null when none is held or it is gone (callers test before using it).
  T* operator*() const {
    kyrCheck(p != nullptr, KYRTYPES, 509, "(p != 0)");
    if (!p) return nullptr;
    if (KyrIsValidPtr(p)) return p;
    kyrAlert(L"ALERT! MComQIPtr::operator *(), this->p is invalid");
    return nullptr;
  }
  bool operator!() const {
    if (!p) return true;
    if (KyrIsValidPtr(p)) return false;
    kyrAlert(L"ALERT! MComQIPtr::operator bool(), this->p is invalid");
    return true;
  }
  T** operator&() {
    kyrCheck(p == nullptr, KYRTYPES, 522, "(p==0)");
    return &p;
  }
  bool operator==(T* other) const { return p == other; }
  template <class U>
    requires std::is_same_v<U, MComQIPtr>
  bool operator==(const U& other) const {
    return p == other.p;
  }
  bool operator==(std::nullptr_t) const { return p == nullptr; }
};
