// The registry saver: named text values of one section of the settings store, for callers that keep
// a few strings under a key of their own ("RegSaverTest"). Every operation answers 0 on success.
#pragma once

#include <cstddef>
#include <memory>

#include "wincompat/wincompat.h"

struct IKyRegSaver {
  // Selects the section the values go to; E_INVALIDARG for an empty or null name.
  virtual HRESULT InitKey(const wchar_t* name) = 0;
  // E_UNEXPECTED before InitKey; E_INVALIDARG for an empty name or a null text.
  virtual HRESULT WriteString(const wchar_t* name, const wchar_t* text) = 0;
  // Copies the value with its terminator; E_OUTOFMEMORY (buffer untouched) when it does not fit,
  // S_FALSE when there is no such text value.
  virtual HRESULT ReadString(const wchar_t* name, wchar_t* buffer, size_t capacity) = 0;
  virtual ~IKyRegSaver() = default;
};

std::unique_ptr<IKyRegSaver> kyrCreateRegSaver();
