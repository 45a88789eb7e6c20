// The grid module's entity interfaces as the axis code sees them: a construction line holds one
// axis, a grid two families (chunks) of axes.
#pragma once

#include "kytyp/IKyEntity.h"

class CAxis;

inline constexpr IID IID_IVeskEntityCLine = KYR_GUID("00000001-0008-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IVeskGrid = KYR_GUID("00000006-0008-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IVeskAxis = KYR_GUID("00000009-0008-AAAA-AAAA-050B00000000");

// The chunk of a grid: X and Y of a rectangular grid, radial and angular of a polar one.
enum GridAxisKind : int32_t {
  GridAxisKind_X = 0,
  GridAxisKind_Y = 1,
  GridAxisKind_Radial = 0,
  GridAxisKind_Angular = 1,
};

class IVeskEntityCLine : public virtual IKyEntity {
 public:
  // The line's own axis object; null when it has none.
  virtual CAxis* getAxis() = 0;
};

class IVeskGrid : public virtual IKyEntity {
 public:
  virtual int32_t getAxesCount(GridAxisKind kind) = 0;
  // The axis object of the chunk at index; null for a bad kind or index.
  virtual CAxis* getChunkAxis(GridAxisKind kind, int32_t index) = 0;
};
