// Interface queries of classes that add one identifier to what their bases answer: the class's own
// identifier is answered with the object, counted through its IKyObject virtual base; any other
// identifier goes on to the next base.
#pragma once

#include "kyrcore/KyObject.h"

template <class ANSWER, class SELF, class NEXT>
inline HRESULT kyrQueryOwnIID(SELF* self, REFIID own, REFIID iid, void** ppv, NEXT&& next) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (IsEqualIID(iid, own)) {
    *ppv = static_cast<ANSWER*>(self);
    static_cast<IKyObject*>(self)->AddRef();
    return S_OK;
  }
  return next(iid, ppv);
}

// Inside a class: answers OWN_IID with the object as ANSWER*, passes the rest to NEXT_BASE.
#define KYR_QUERY_OWN_IID(ANSWER, OWN_IID, NEXT_BASE)                                                  \
  HRESULT QueryInterface(REFIID iid, void** ppv) override {                                            \
    return kyrQueryOwnIID<ANSWER>(this, OWN_IID, iid, ppv,                                             \
                                  [this](REFIID i, void** p) { return NEXT_BASE::QueryInterface(i, p); }); \
  }

// Inside a class with two bases that answer queries: the first base, and on failure the second.
#define KYR_QUERY_TWO_BASES(FIRST_BASE, SECOND_BASE)          \
  HRESULT QueryInterface(REFIID iid, void** ppv) override {   \
    const HRESULT hr = FIRST_BASE::QueryInterface(iid, ppv);  \
    if (SUCCEEDED(hr)) return hr;                             \
    return SECOND_BASE::QueryInterface(iid, ppv);             \
  }
