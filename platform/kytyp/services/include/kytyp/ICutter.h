// The cutter: polylines and drawn geometry cut by closed polylines, keeping the pieces inside,
// outside or both as the options ask. Also known as the overlap tool and the clipper.
// Pieces of polylines keep the vertex data of the segments they come from; where a source and a
// cutter coincide the source wins.
//
// Slots (0-based): 0 SetOptions  1 (unused)  2 Cut  3 CutGeometry  4 CutGeometryByContours
//   5 CutGeometryByContour  6 CutPolylines  7 GetResult  8 GetRemainder  9-11 (unused)
#pragma once

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_ICutter = KYR_GUID("00000001-0009-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyCutter = IID_ICutter;

// Options of a cut. With only one of inside and outside set, GetResult gives those pieces and
// GetRemainder the others; with both (or neither) GetResult gives the inside pieces and
// GetRemainder the outside ones. With m_bClose, closed sources are cut as areas (closed pieces);
// otherwise as curves. Pieces on a cutter's boundary count as inside.
struct PolylineOpParams {
  bool m_bInside = true;
  bool m_bOutside = true;
  bool m_bClose = false;
  bool m_bFlag4 = false;  // recorded, not read
  bool m_bFlag5 = false;  // recorded, not read
  kyrIntArray m_values;   // recorded, not read
  KyGeTol m_tol{1e-5, 1e-5};
  bool m_bLast = true;  // recorded, not read

  PolylineOpParams() { m_values.SetSize(0, 4); }
};
typedef PolylineOpParams KyTrimOptions;

struct ICutter {
  // Copies the options (none: the defaults). Called first.
  virtual void SetOptions(const PolylineOpParams* options) = 0;
  virtual HRESULT _unused1() { return E_NOTIMPL; }
  // The one closed source minus the closed cutters: clockwise outlines to pieces, counter-clockwise
  // holes to holes. E_NOTIMPL unless there is exactly one source; E_FAIL for an open polyline.
  virtual HRESULT Cut(const kyrPline3dArray& sources, const kyrPline3dArray& cutters, kyrPline3dArray& holes, kyrPline3dArray& pieces) = 0;
  // Cuts the entries by the closed polylines; the pieces come from GetResult and GetRemainder.
  virtual HRESULT CutGeometry(KyrGeomEntArray& entries, const kyrPline3dArray& closed) = 0;
  // The same with the cutters given as entries (closed polylines and circles); closed entries are
  // always cut as areas here. 0 on success.
  virtual HRESULT CutGeometryByContours(const KyrGeomEntArray& entries, const KyrGeomEntArray& contours) = 0;
  virtual bool CutGeometryByContour(const KyrGeomEntArray& entries, const KyrEntityGeometry& contour) = 0;
  // The polylines cut: inside pieces to inside, outside pieces to outside. The closed sources are
  // one area (a polyline inside another is its hole) and come back as clockwise outlines each
  // followed by its counter-clockwise holes; open sources come back as curve pieces.
  virtual HRESULT CutPolylines(const kyrPline3dArray& sources, const kyrPline3dArray& cutters, kyrPline3dArray& inside,
                               kyrPline3dArray& outside) = 0;
  virtual HRESULT GetResult(KyrGeomEntArray& out) = 0;
  virtual HRESULT GetRemainder(KyrGeomEntArray& out) = 0;
  virtual HRESULT _unused9() { return E_NOTIMPL; }
  virtual HRESULT _unused10() { return E_NOTIMPL; }
  virtual void _unused11() {}

  // Names other parts of the system use.
  void SetParams(const PolylineOpParams* options) { SetOptions(options); }
  HRESULT Split(const kyrPline3dArray& sources, const kyrPline3dArray& cutters, kyrPline3dArray& inside, kyrPline3dArray& outside) {
    return CutPolylines(sources, cutters, inside, outside);
  }
  HRESULT TakeResult(KyrGeomEntArray& out) { return GetResult(out); }

 protected:
  ~ICutter() = default;
};
typedef ICutter IKyOverlapTool;
