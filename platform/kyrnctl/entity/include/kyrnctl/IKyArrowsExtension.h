// IKyArrowsExtension: arrows at the ends of a symbol's leaders, as the arrow-menu grip uses them.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kygel/KyGePoint3d.h"

inline constexpr IID IID_IKyArrowsExtension = KYR_GUID("00000001-0004-AAAA-AAAA-050B00000000");

struct IKyArrowsExtension : virtual IKyObject {
  // S_OK with the kind and leader index of the arrow end within tolerance of the point, else S_FALSE.
  virtual HRESULT GetArrowByPoint(const KyGePoint3d& point, int32_t& arrow, int32_t& segment, double tolerance) = 0;
  // The arrow kinds the symbol offers: a table it keeps and its length.
  virtual HRESULT GetAllowedArrows(const int32_t*& arrows, int32_t& count) = 0;
  virtual HRESULT SetArrow(int32_t arrow, int32_t segment) = 0;

  // Names other parts of the system use.
  HRESULT getArrowAt(const KyGePoint3d& point, int32_t& arrow, int32_t& segment, double tolerance) {
    return GetArrowByPoint(point, arrow, segment, tolerance);
  }
  HRESULT getArrowKinds(const int32_t*& arrows, int32_t& count) { return GetAllowedArrows(arrows, count); }
};
