// Arrays of polylines and contours (an outline with holes); included by KYRGeometry.h.
#pragma once

#include "kytyp/KYRGeometry.h"

class kyrPline3dArray : public KyrArray<kyrPline3d, const kyrPline3d&> {
 public:
  kyrPline3dArray() = default;
  kyrPline3dArray(const KyrArray<kyrPline3d, const kyrPline3d&>& o) : KyrArray<kyrPline3d, const kyrPline3d&>(o) {}  // NOLINT

  void transformBy(const KyGeMatrix3d& m) {
    for (int32_t i = GetSize() - 1; i >= 0; --i) ElementAt(i).transformBy(m);
  }
  // The block of all polylines; the empty block for an empty array.
  _kyrBoundBlock getBoundBlock() const {
    _kyrBoundBlock result(false);
    for (int32_t i = GetSize() - 1; i >= 0; --i) result.mergeWith(ElementAt(i).kyr_boundBlock());
    return result;
  }
};

// An outline and its holes.
struct PlineRegion {
  kyrPline3d m_outer;
  kyrPline3dArray m_holes;
};
