// The reference counting and interface query shared by the standards database objects.
#pragma once

#include <atomic>

#include "wincompat.h"

namespace kyr::db {

// I is the one interface the object implements.
template <class I>
class DbObject : public I {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != I::iid) return E_NOINTERFACE;
    *out = static_cast<I*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 protected:
  DbObject() = default;
  virtual ~DbObject() = default;

 private:
  std::atomic<ULONG> m_refs{1};
};

// The database is read-only; every writing operation answers this.
inline constexpr HRESULT kReadOnly = E_ACCESSDENIED;

}  // namespace kyr::db
