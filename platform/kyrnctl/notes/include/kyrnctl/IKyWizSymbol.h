// IKyWizSymbol: what the part scripts' symbol wizard asks of a symbol: its text form, its
// characteristic points and its texts.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kyrcore/kyrarray.h"
#include "kygel/KyGePoint3d.h"
#include "kyrrt/KyrStringW.h"

inline constexpr IID IID_IKyWizSymbol = KYR_GUID("00000023-0001-AAAA-AAAA-050B00000000");

struct IKyWizSymbol : virtual IKyObject {
  // The symbol's stream block as text, and back.
  virtual HRESULT saveToString(KyrStringW& text) = 0;
  virtual HRESULT loadFromString(const wchar_t* text) = 0;
  virtual HRESULT getPoints(KyrArray<KyGePoint3d>& points) = 0;
  virtual HRESULT setPoints(const KyrArray<KyGePoint3d>& points) = 0;
  virtual HRESULT getTexts(KyrArray<KyrStringW>& texts) = 0;
  virtual HRESULT setTexts(const KyrArray<KyrStringW>& texts) = 0;
  virtual int32_t getWizardKind() = 0;
  // S_OK for the modes the symbol supports.
  virtual HRESULT checkWizardMode(DWORD mode) = 0;
};
