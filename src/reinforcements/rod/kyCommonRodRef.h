// The five common rod values of any bar as named properties: "Standard", "Class", "Diameter",
// "Length", "Calculation mode". Every owner passes its own IRod, so its overrides apply.
#pragma once

#include "kyCommonRod.h"
#include "kytyp/IKyPropertySource.h"

class CommonRodRef {
 public:
  explicit CommonRodRef(IRod* rod) : m_rod(rod) {}

  // Empties the list first.
  HRESULT getProperties(KyrArray<KyrStringW>& names) const;
  // E_FAIL for any other name (compared exactly).
  HRESULT getProperty(const wchar_t* name, KYRVariant& value) const;
  HRESULT setProperty(const wchar_t* name, const KYRVariant& value) const;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info) const;

 private:
  IRod* m_rod;
};

// The default flags every property description starts with.
inline constexpr int32_t kRFPropertyInfoFlags = 0x100080;
// The option caption of a calculation mode row in the platform's language.
KyrStringW CalculationModeCaption(int index);
