// The area evaluator: an area of outlines with holes grown by polyline operations, offset, and
// asked for its contours, extent and inside points; the cut evaluator gives an area's size.
//
// Slots of IKyAreaEvaluator (0-based): 0 unite  1 intersect  2 exclusiveOr  3 subtract  4 offset
//   5 copy  6 getContours  7 getOuterContours  8 getHoleContours  9 getReferencePoint  10 getExtent
//   11 isPointInside  12 getLength  13 prepare  14 Opt
// Slots of IKyCutEvaluator: 0 setArea  1 getArea
#pragma once

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IKyAreaEvaluator = KYR_GUID("FF000001-0002-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyAreaEvaluator = IID_IKyAreaEvaluator;
inline constexpr IID IID_IKyCutEvaluator = KYR_GUID("FF000001-0003-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyCutEvaluator = IID_IKyCutEvaluator;

// The palette colour 255 as an entry or entity colour word.
inline constexpr int32_t kKyAreaHoleColour = int32_t(0xC30000FFu);

struct IKyAreaEvaluator {
  // Each operation takes a closed polyline with area: S_OK when the area changed or holds the
  // result, S_FALSE when the result is empty, E_INVALIDARG for an open or flat polyline (the area
  // stays as it was).
  virtual HRESULT unite(const kyrPline3d& pline) = 0;
  virtual HRESULT intersect(const kyrPline3d& pline) = 0;
  virtual HRESULT exclusiveOr(const kyrPline3d& pline) = 0;
  virtual HRESULT subtract(const kyrPline3d& pline) = 0;
  // Moves every boundary by the distance: positive grows the area, negative shrinks it (parts
  // narrower than twice the distance vanish). Corners are extended.
  virtual HRESULT offset(double distance) = 0;
  virtual HRESULT copy(IKyAreaEvaluator** out) = 0;
  // Each outline followed by its holes, as polyline entries; holes carry colour kKyAreaHoleColour.
  virtual HRESULT getContours(KyrGeomEntArray& entries) = 0;
  virtual HRESULT getOuterContours(kyrPline3dArray& outlines) = 0;
  virtual HRESULT getHoleContours(kyrPline3dArray& holes) = 0;
  // The centre of the area's box, and the distance from it to the box's corners: the area lies
  // within that distance of the point. E_FAIL for an empty area.
  virtual HRESULT getReferencePoint(KyGePoint3d& point) = 0;
  virtual HRESULT getExtent(double& extent) = 0;
  // Inside or on the boundary.
  virtual bool isPointInside(const KyGePoint3d& point) = 0;
  // The radius of the circle of the same size: its square times pi is the area.
  virtual double getLength() = 0;
  // Brings the area to its plain form (outlines united, holes inside them) before a new choice.
  virtual HRESULT prepare() = 0;
  // Tidies the contours: collinear pieces merged and zero-length ones dropped; with dropHoles the
  // holes are filled, with largestOnly only the largest outline is kept. With both flags clear the
  // tidied contours are also put into the working document as polylines (outlines in the current
  // colour, holes in palette colour 255), as one undo step.
  virtual HRESULT Opt(bool dropHoles, bool largestOnly) = 0;

  // Names other parts of the system use.
  HRESULT addBoundary(const kyrPline3d& pline) { return unite(pline); }
  HRESULT addHole(const kyrPline3d& pline) { return subtract(pline); }
  HRESULT setPolyline(const kyrPline3d& pline) { return unite(pline); }

 protected:
  ~IKyAreaEvaluator() = default;
};

struct IKyCutEvaluator {
  // Takes (a copy of) the area; E_POINTER for none.
  virtual HRESULT setArea(IKyAreaEvaluator* area) = 0;
  // The size of the area: outlines less holes.
  virtual HRESULT getArea(double& area) = 0;

 protected:
  ~IKyCutEvaluator() = default;
};

// Puts the area's contours into the working document as polylines (see Opt); S_FALSE for an empty area.
HRESULT kyrDrawAreaContours(IKyAreaEvaluator& area);

// The closed contour around the point among the drawn objects of the working document, the
// excluded objects left out, as a new area (its islands taken away): S_OK with the area, S_FALSE
// when the point lies in no closed contour.
HRESULT GetContourByPickPoint(const KyGePoint3d& point, const kyrWorkIDArray& excluded, IKyAreaEvaluator** area);
