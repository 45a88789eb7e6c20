// The contour wizard: closed contours found among loose curves (lines, arcs, circles, polylines)
// that touch, cross or chain into loops: all outer contours, the contour around a point with its
// islands, and the outline of a whole set.
//
// Slots (0-based): 0 BuildContours  1 TraceContours  2 FindContourAt  3 OutlineOf
#pragma once

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IKyContourWizard = KYR_GUID("00000001-0010-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyContourWizard = IID_IKyContourWizard;

// Turns object ids into the geometry a contour search works on; ids that gave geometry go to usedIds.
struct IKyGeometryFilter {
  virtual HRESULT ExplodeObjects(const kyrWorkIDArray& ids, KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& geometries,
                                 kyrWorkIDArray* usedIds) = 0;

 protected:
  ~IKyGeometryFilter() = default;
};

// Curves closer than tol join; tol 0 joins only coincident ends. Contours come back as closed
// polylines with their arcs, outlines counter-clockwise and islands clockwise.
struct IKyContourWizard {
  // The outer contours of the area the curves bound: overlapping loops give their common outline,
  // chains of open pieces their loop; a contour inside another does not come back. S_OK, also
  // when there is none; E_INVALIDARG for a bad tolerance or coordinate.
  virtual HRESULT BuildContours(kyrPline3dArray& contours, const KyrGeomEntArray& geometry, double tol, void* reserved) = 0;
  // The contour around the point among the drawn objects of the working document (through the
  // filter when one is given), followed by its islands unless mode is 0. S_OK when found,
  // S_FALSE (contours empty) when the point is in no closed contour. flag1 and flag2 are recorded.
  virtual HRESULT TraceContours(const KyGePoint3d& point, int32_t mode, kyrPline3dArray& contours, double tol, int32_t reserved,
                                bool flag1, bool flag2, IKyGeometryFilter* filter) = 0;
  // The smallest closed contour holding the seed: S_OK when found, S_FALSE when none.
  virtual HRESULT FindContourAt(kyrPline3d& contour, const KyrGeomEntArray& geometry, const KyGePoint3d& seed, double tol,
                                const kyrIntArray* options, bool flag) = 0;
  // The outline of everything the curves enclose as one closed polyline: S_OK when it is one piece
  // without holes, S_FALSE otherwise.
  virtual HRESULT OutlineOf(const KyrGeomEntArray& geometry, double tol, const kyrIntArray* options, kyrPline3d& outline) = 0;

 protected:
  ~IKyContourWizard() = default;
};
