// Polygon operations on platform polylines: subtraction, union, clipping and the point test.
// Created per step by class id through the objects manager; keeps nothing between calls.
// Result segments that are pieces of input segments keep those segments' vertex data (data word
// and real value); where inputs coincide the first input in argument order wins.
//
// Slots (0-based): 0 combine  1 (unused)  2 unite  3 clip  4 clipAll  5 isPointInside
//   6-10 (unused)  11 uniteAll
#pragma once

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IKyPolylineOps = KYR_GUID("E313130A-5BB8-4A71-A4E6-9B1B33B1D0EB");
inline constexpr CLSID CLSID_KyPolylineOps = IID_IKyPolylineOps;

struct IKyPolylineOps {
  // The area of the closed sources (a source inside another is its hole) with the closed tools
  // taken away: each outline then its holes, outlines turning as the first source does and holes
  // the other way. 1 when the tools take nothing away (result untouched), S_OK with the new
  // polylines, negative on failure.
  virtual HRESULT combine(const kyrPline3dArray& sources, const kyrPline3dArray& tools, kyrPline3dArray& result) = 0;
  virtual HRESULT _unused1() { return E_NOTIMPL; }
  // The union of two closed polylines, the largest piece first, each outline followed by its holes;
  // an empty a gives b.
  virtual HRESULT unite(const kyrPline3d& a, const kyrPline3d& b, kyrPline3dArray& result) = 0;
  // The pieces of a inside the closed b: closed pieces for a closed a, curve pieces for an open one.
  virtual HRESULT clip(const kyrPline3d& a, const kyrPline3d& b, kyrPline3dArray& result) = 0;
  // The pieces of every polyline inside the area of the outlines (an outline inside another is its
  // hole).
  virtual HRESULT clipAll(const kyrPline3dArray& plines, const kyrPline3dArray& outlines, kyrPline3dArray& result) = 0;
  // True strictly inside; onBoundary set (and false answered) on the boundary.
  virtual bool isPointInside(const kyrPline3d& closed, const KyGePoint3d& point, bool& onBoundary) = 0;
  virtual HRESULT _unused6() { return E_NOTIMPL; }
  virtual HRESULT _unused7() { return E_NOTIMPL; }
  virtual HRESULT _unused8() { return E_NOTIMPL; }
  virtual HRESULT _unused9() { return E_NOTIMPL; }
  virtual HRESULT _unused10() { return E_NOTIMPL; }
  // The outline of the union of the closed polylines: 1 when the union is one piece (outline set to
  // its outer boundary, inner courts left out), 0 otherwise.
  virtual int uniteAll(const kyrPline3dArray& plines, kyrPline3d& outline) = 0;

  // Names other parts of the system use.
  HRESULT intersect(const kyrPline3d& a, const kyrPline3d& b, kyrPline3dArray& result) { return clip(a, b, result); }
  HRESULT subtract(const kyrPline3dArray& sources, const kyrPline3dArray& tools, kyrPline3dArray& result) {
    return combine(sources, tools, result);
  }

 protected:
  ~IKyPolylineOps() = default;
};
