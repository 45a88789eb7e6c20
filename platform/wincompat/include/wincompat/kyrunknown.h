// The reference counting and interface query of an object that implements one interface.
#pragma once

#include <atomic>

#include "wincompat/wincompat.h"

// kIid is the interface's identifier (I::iid where the interface names it). The object starts with
// one reference, which its creator holds.
template <class I, const IID& kIid = I::iid>
class KyrUnknownImpl : public I {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != kIid) return E_NOINTERFACE;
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
  KyrUnknownImpl() = default;
  virtual ~KyrUnknownImpl() = default;

 private:
  std::atomic<ULONG> m_refs{1};
};
