// A set of attribute definitions in an order of its own, with its XML file form. Definitions
// handed out carry a reference for the caller.
#pragma once

#include <cstdint>

#include "kyrcore/KyObject.h"
#include "qdparams/IAttributeDef.h"

struct IAttributeDefs : IMObject {
  // Replaces the contents with new copies of the source's definitions.
  virtual int32_t CopyFrom(IAttributeDefs* source) = 0;
  virtual IAttributeDef* GetAt(int32_t index) = 0;
  // By name ignoring case, else by description ignoring case.
  virtual IAttributeDef* Find(const wchar_t* text) = 0;
  virtual int32_t GetCount() = 0;
  virtual int32_t Swap(int32_t a, int32_t b) = 0;
  virtual int32_t IndexOf(const wchar_t* text) = 0;
  virtual IAttributeDef* FindOrAdd(const wchar_t* name) = 0;
  virtual int32_t Remove(IAttributeDef* definition) = 0;
  virtual int32_t RemoveAll() = 0;
  // Merges the file's definitions and groups into the set.
  virtual HRESULT Load(const wchar_t* path) = 0;
  virtual HRESULT Save(const wchar_t* path) = 0;
};
