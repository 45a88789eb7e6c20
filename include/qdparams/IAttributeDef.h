// An attribute definition: the name, caption, type and value list of an attribute that plan objects
// may carry, its flags and the user profiles in which it is hidden or read-only.
#pragma once

#include <cstdint>

#include "kyrcore/KyObject.h"

struct IAttributeDef : IMObject {
  virtual int32_t CopyFrom(IAttributeDef* source) = 0;
  virtual const wchar_t* GetName() = 0;
  virtual int32_t SetName(const wchar_t* name) = 0;
  virtual const wchar_t* GetDescription() = 0;
  virtual int32_t SetDescription(const wchar_t* description) = 0;
  virtual int32_t GetType() = 0;
  virtual int32_t SetType(int32_t type) = 0;
  virtual int32_t GetValueCount() = 0;
  virtual const wchar_t* GetValue(int32_t index) = 0;
  virtual int32_t AddValue(const wchar_t* value) = 0;
  // -1 when no entry equals the text exactly.
  virtual int32_t RemoveValue(const wchar_t* value) = 0;
  virtual int32_t RemoveAllValues() = 0;
  virtual int32_t GetHidden() = 0;
  virtual int32_t SetHidden(int32_t flag) = 0;
  virtual const wchar_t* GetHiddenInProfile() = 0;
  virtual int32_t SetHiddenInProfile(const wchar_t* profiles) = 0;
  // The own flag when set, else whether the current profile is named in the hidden list.
  virtual int32_t IsHidden() = 0;
  virtual int32_t GetReadOnly() = 0;
  virtual int32_t SetReadOnly(int32_t flag) = 0;
  virtual const wchar_t* GetReadOnlyInProfile() = 0;
  virtual int32_t SetReadOnlyInProfile(const wchar_t* profiles) = 0;
  virtual int32_t IsReadOnly() = 0;
  virtual int32_t GetUnique() = 0;
  virtual int32_t SetUnique(int32_t flag) = 0;
  virtual int32_t GetSystem() = 0;
  virtual int32_t SetSystem(int32_t flag) = 0;
  virtual int32_t GetGroup() = 0;
  virtual int32_t SetGroup(int32_t group) = 0;
};
