// The profile and settings store: typed named values in sections of the user's settings file.
//
// Values live in "settings.ini" in the settings folder, one INI section per section path
// (sub-sections by backslash: "Dererazavizire\Rod"), names and sections compared without regard to
// case. A value keeps its type: it is stored with a type marker, "r:" real, "n:" 32-bit number,
// "i:" 64-bit number, "s:" string, "a:" string array, so that "Width=r:1.5". A read of another type,
// of a missing value or of a value that does not parse fails and leaves the caller's value.
// Strings escape backslash, line ends and (in arrays) the separator "|" with a backslash.
// Every write replaces the file atomically.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

struct IKyrSettingsStore : IUnknown {
  // The interface order of the store.
  virtual HRESULT SelectSection(const wchar_t* path) = 0;  // 0 on success
  virtual HRESULT WriteString(const wchar_t* name, const wchar_t* value) = 0;
  virtual HRESULT WriteReal(const wchar_t* name, double value) = 0;
  virtual HRESULT WriteNumber(const wchar_t* name, uint32_t value) = 0;
  virtual HRESULT WriteStringObject(const wchar_t* name, const KyrStringW& value) = 0;
  virtual HRESULT ReadReal(const wchar_t* name, double& value) = 0;  // 0 when found
  virtual HRESULT ReadNumber(const wchar_t* name, uint32_t& value) = 0;
  virtual HRESULT ReadString(const wchar_t* name, KyrStringW& value) = 0;
  // Further operations.
  virtual HRESULT WriteStringArray(const wchar_t* name, const std::vector<std::wstring>& values) = 0;
  virtual HRESULT ReadStringArray(const wchar_t* name, std::vector<std::wstring>& values) = 0;
  virtual HRESULT WriteInt64(const wchar_t* name, int64_t value) = 0;
  virtual HRESULT ReadInt64(const wchar_t* name, int64_t& value) = 0;
  virtual HRESULT DeleteValue(const wchar_t* name) = 0;
  // Value histories: the newest first, no duplicates, at most capacity entries. The mode is kept
  // as given and not interpreted.
  virtual HRESULT OpenHistory(const wchar_t* section, const wchar_t* key, int capacity, int mode) = 0;
  virtual HRESULT AddToHistory(const wchar_t* text) = 0;
  virtual std::vector<std::wstring> GetHistory() = 0;
  virtual KyrStringW GetSelectedSection() = 0;
};

// A new reference to a store over the settings file, with no section selected (the root section
// "General"); the caller releases it.
IKyrSettingsStore* kyrGetSettingsStore();
// Forgets what the stores have read, so that the file is read again (tests, a changed $KYR_HOME).
void kyrResetSettingsStore();
