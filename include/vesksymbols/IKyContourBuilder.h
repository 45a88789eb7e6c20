// The outline picker of the symbols module: the user outlines one or several closed areas (a point
// inside a region, a rectangle, a picked polyline, a drawn contour or a magnet trace). Other
// modules create it through the objects manager by its id.
#pragma once

#include "kytyp/KYRGeomContours.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IKyContourBuilder = KYR_GUID("9262CA83-E459-46BB-8AA1-AB9CB3D2CD74");
inline constexpr CLSID CLSID_KyContourBuilder = IID_IKyContourBuilder;

// Modes of picking (the keyword of a mode is its number + 1).
enum KyContourMode : int {
  kyContourClear = 0,
  kyContourFull = 1,
  kyContourRectangle = 2,
  kyContourPolyline = 3,
  kyContourDraw = 4,
  kyContourMagnet = 5,
};

// One picked area: its outer outline and its islands.
struct KyContour {
  kyrPline3d outer;
  kyrPline3dArray inner;

  KyContour() = default;
  // The first polyline is the outline, the others its islands; an empty list gives an empty record.
  explicit KyContour(const kyrPline3dArray& plines) {
    for (int i = 0; i < plines.GetSize(); ++i) {
      if (i == 0)
        outer = plines[0];
      else
        inner.Add(plines[i]);
    }
  }
};
typedef KyrArray<KyContour, const KyContour&> KyContourArray;

class IKyContourBuilder : public virtual IKyObject {
 public:
  // One contour; its outline and islands are then read with Polylines.
  virtual HRESULT PickContour(int mode) = 0;
  // Appends one record per contour; the user may switch to several contours.
  virtual HRESULT PickContours(KyContourArray& contours, int mode) = 0;
  // The outline followed by its islands, of the last PickContour.
  virtual const kyrPline3dArray& Polylines() = 0;
  // The mode of the last prompt.
  virtual int LastMode() = 0;
  // Objects the boundary search must not use.
  virtual HRESULT SetExcluded(const kyrWorkIDArray& ids) = 0;
  // Classes whose objects the boundary search must not use.
  virtual HRESULT SetClassFilter(const KyrArray<IID, const IID&>& classIds) = 0;

  // Names other parts of the system use.
  HRESULT Build(int mode) { return PickContour(mode); }
  const kyrPline3dArray& GetContours() { return Polylines(); }
  int GetBuildMethod() { return LastMode(); }
};
