// The region tool: outlines with holes (PlineRegion) built, combined, cut, split and checked.
// Created per step by class id through the objects manager; keeps nothing between calls.
// Result segments that are pieces of input segments keep those segments' vertex data; where inputs
// coincide the polylines being cut win over the cutters.
//
// Slots (0-based): 0 (reserved)  1 cutByPolylines  2 cutByPolyline  3 regionsFromPolyline
//   4 splitByRegions  5 subtract  6 intersect  7 unite  8 buildRegions  9 isValid
#pragma once

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IKyPlineRegionTool = KYR_GUID("1C723385-1A2A-4EDC-9C6D-BDF07C3E815B");
inline constexpr CLSID CLSID_KyPlineRegionTool = IID_IKyPlineRegionTool;

typedef KyrArray<PlineRegion, const PlineRegion&> PlineRegionArray;

struct IKyPlineRegionTool {
  virtual HRESULT _reserved0() { return E_NOTIMPL; }
  // Cuts closed outlines in place: they become what remains of their area outside the cutters, each
  // outline followed by its holes. An outline inside another is its hole; outlines keep the turning
  // sense of the first source, holes the other. Polylines whose ends meet count as closed.
  // S_FALSE (nothing done) without outlines or cutters; E_INVALIDARG for an open one.
  virtual HRESULT cutByPolylines(kyrPline3dArray& outlines, const kyrPline3dArray& cutters) = 0;
  virtual HRESULT cutByPolyline(kyrPline3dArray& outlines, const kyrPline3d& cutter) = 0;
  // Adds a closed polyline to the list: a hole of the innermost region whose area holds it, else a
  // new region. Contours are nested in the order given (an outline before its holes).
  virtual HRESULT regionsFromPolyline(const kyrPline3d& closed, PlineRegionArray& regions) = 0;
  // Splits the curves (lines, arcs, polylines) at the region boundaries: the pieces outside, and the
  // pieces inside or on a boundary, as polyline entries with the source's appearance. Other kinds
  // go to outside unchanged.
  virtual HRESULT splitByRegions(const kyrGeomEntArray& entries, const PlineRegionArray& regions, kyrGeomEntArray& outside,
                                 kyrGeomEntArray& inside) = 0;
  // The regions with the cutter's area taken away, in place (a region may fall into several).
  virtual HRESULT subtract(PlineRegionArray& regions, const PlineRegion& cutter) = 0;
  // The parts of the regions inside the cutter.
  virtual HRESULT intersect(const PlineRegionArray& regions, const PlineRegion& cutter, PlineRegionArray& pieces) = 0;
  virtual HRESULT unite(const PlineRegionArray& regions, PlineRegionArray& out) = 0;
  // The regions bounded by the two closed contours taken together: nested contours give an outline
  // with a hole; one contour given twice gives nothing.
  virtual HRESULT buildRegions(const kyrPline3d& a, const kyrPline3d& b, PlineRegionArray& out) = 0;
  // A closed outline with area and without self-crossings; every hole of that kind inside it, and
  // no two holes overlapping.
  virtual bool isValid(const PlineRegion& region) = 0;

  // Names other parts of the system use.
  HRESULT addPolyline(const kyrPline3d& closed, PlineRegionArray& regions) { return regionsFromPolyline(closed, regions); }
  HRESULT splitCurves(const kyrGeomEntArray& entries, const PlineRegionArray& regions, kyrGeomEntArray& outside, kyrGeomEntArray& inside) {
    return splitByRegions(entries, regions, outside, inside);
  }

 protected:
  ~IKyPlineRegionTool() = default;
};
// The wall code knows the same object as its component cutter.
typedef IKyPlineRegionTool IKyComponentCutter;
inline constexpr IID IID_IKyComponentCutter = IID_IKyPlineRegionTool;
