// The grid module's entity interfaces as the axis code sees them: a construction line holds one
// axis, a grid two families (chunks) of axes.
#pragma once

#include "kytyp/IKyEntity.h"
#include "veskgrid/IVeskAxis.h"

class CAxis;

inline constexpr IID IID_IVeskGrid = KYR_GUID("00000006-0008-AAAA-AAAA-050B00000000");

// The chunk of a grid: X and Y of a rectangular grid, radial and angular of a polar one.
enum GridAxisKind : int32_t {
  GridAxisKind_X = 0,
  GridAxisKind_Y = 1,
  GridAxisKind_Radial = 0,
  GridAxisKind_Angular = 1,
};

// The axis object of a construction line, or null (no line, or no axis).
CAxis* cLineAxis(IVeskEntityCLine* line);

class IVeskGrid : public virtual IKyEntity {
 public:
  virtual int32_t getAxesCount(GridAxisKind kind) = 0;
  // The axis object of the chunk at index; null for a bad kind or index.
  virtual CAxis* getChunkAxis(GridAxisKind kind, int32_t index) = 0;
};
