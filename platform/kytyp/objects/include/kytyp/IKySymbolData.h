// IKySymbolData, the data face of an annotation symbol that a drawing script fills after creating the
// symbol by its class id: a kind (0 accepted), one text, a list of value texts and a list of points.
#pragma once

#include <cstdint>

#include "kygel/KyGePoint3d.h"
#include "kyrcore/KyObject.h"
#include "kyrcore/kyrarray.h"

inline constexpr IID IID_IKySymbolData = KYR_GUID("00000023-0001-AAAA-AAAA-050B00000000");

class IKySymbolData : public virtual IKyObject {
 public:
  virtual HRESULT setKind(int16_t kind) = 0;
  virtual HRESULT setStringData(const wchar_t* text) = 0;
  virtual HRESULT setValues(const KyrArray<KyrStringW>& values) = 0;
  virtual HRESULT setPoints(const KyrArray<KyGePoint3d>& points) = 0;
};
