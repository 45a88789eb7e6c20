// The keyed value store: named lists of remembered texts per module, kept in the user's settings
// from one run of the program to the next.
#pragma once

#include <string>
#include <vector>

#include "kyrcore/KyObject.h"

inline constexpr IID IID_IKyValueHistory = KYR_GUID("3C20CAB2-5FEA-4B89-B81D-87D331DF823E");
inline constexpr CLSID CLSID_KyValueHistory = IID_IKyValueHistory;

class IKyValueHistory : public IKyObject {
 public:
  // 0 when the list of the module can be used.
  virtual HRESULT Open(const wchar_t* module, const wchar_t* list) = 0;
  // The text becomes the newest entry.
  virtual HRESULT Add(const wchar_t* text, int flags) = 0;
  // The texts, newest first.
  virtual HRESULT GetValues(std::vector<std::wstring>& values, int kind, int flags) = 0;
  virtual HRESULT Clear(int flags) = 0;
};
