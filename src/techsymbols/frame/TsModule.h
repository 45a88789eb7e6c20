// The module-wide state of Techsymbols, its string table and its start and end: the registrations
// KYRInit makes in their order, and the factory every class of the module is registered with.
#pragma once

#include <new>

#include "kyrcore/KyObject.h"
#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

// The name the module's resources are registered under.
inline constexpr const char* kTsModule = "Techsymbols";

// True when the platform reported product kind 2 at KYRInit; the coordinate-system dialog reads it.
extern bool g_bTsProductKind2;

// The string of the module's table in the platform's language; empty (and a warning) when missing.
KyrStringW LoadModuleString(UINT id);
// The module's string table; registering again replaces it.
void RegisterTsStrings();

// What KYRInit does, step by step; KYRUnInit answers the result of detaching the module sink.
void TechsymbolsInit();
HRESULT TechsymbolsUnInit();

// The captions of the property keys the symbols share, in registration order ("Width" twice).
struct TsPropertyCaption {
  const wchar_t* key;
  UINT stringId;
};
extern const TsPropertyCaption kTsPropertyCaptions[68];

// The factory of the module's classes: a new T with the caller owning its reference, E_OUTOFMEMORY
// when the object cannot be had (never S_OK with no object).
template <class T>
HRESULT KyTsCreate(IKyObject** ppObject) {
  if (!ppObject) return E_POINTER;
  *ppObject = nullptr;
  void* block = kyrObjectBlockAlloc(sizeof(T));
  if (!block) return E_OUTOFMEMORY;
  T* object = nullptr;
  try {
    object = ::new (block) T();
  } catch (...) {
    kyrObjectBlockFree(block);
    return E_OUTOFMEMORY;
  }
  *ppObject = static_cast<IKyObject*>(object);
  return S_OK;
}
