// The cutter over the shared polygon kernel.
#include <cmath>

#include "kytyp/ICutter.h"
#include "kytyp/KyGeometryServices.h"
#include "KyPolygonKernel.h"
#include "kyrcore/kyrtrace.h"

namespace {

using kyrpoly::AreaOp;
using kyrpoly::RegionList;
using kyrpoly::Shape;

constexpr double kTol = 1e-6;

KyrEntityGeometry withLook(const KyrEntityGeometry& piece, const KyrEntityGeometry& source) {
  KyrEntityGeometry e(piece);
  e.setColor(source.color());
  e.setLineType(source.lineType());
  e.setLineWeight(source.lineWeight());
  e.extendedProps() = source.extendedProps();
  return e;
}

// A piece of a curve entry in the source's own kind where it has one (lines stay lines, arcs arcs).
KyrEntityGeometry pieceEntry(const kyrPline3d& piece, const KyrEntityGeometry& source) {
  if (piece.numVerts() == 2 && !piece.isClosed()) {
    const KyGePoint3d a = piece.getPointAt(0), b = piece.getPointAt(1);
    if (source.geometryType() == kKyrLine) return withLook(KyrEntityGeometry(KyGeLineSeg3d(a, b)), source);
    if (source.geometryType() == kKyrCircArc && piece.getBulgeAt(0) != 0) {
      KyGeCircArc3d arc;
      if (arc.setFromBulge(a, b, piece.getBulgeAt(0))) return withLook(KyrEntityGeometry(static_cast<const KyGeCurve3d&>(arc)), source);
    }
  }
  return withLook(KyrEntityGeometry(piece), source);
}

class KyCutter : public IKyObject, public ICutter {
 public:
  KyCutter() { RegisterInterface(IID_ICutter, static_cast<ICutter*>(this)); }
  const IID& getClassID() override { return IID_ICutter; }

  void SetOptions(const PolylineOpParams* options) override {
    kyrpoly::journal(L"cutter", L"SetOptions");
    m_options = options ? *options : PolylineOpParams();
  }

  HRESULT Cut(const kyrPline3dArray& sources, const kyrPline3dArray& cutters, kyrPline3dArray& holes, kyrPline3dArray& pieces) override {
    kyrpoly::journal(L"cutter", L"Cut");
    // Built apart and handed over at the end: callers may hand the same array in and out.
    kyrPline3dArray newHoles, newPieces;
    const HRESULT hr = cut(sources, cutters, newHoles, newPieces);
    holes = newHoles;
    pieces = newPieces;
    return hr;
  }

  HRESULT CutGeometry(KyrGeomEntArray& entries, const kyrPline3dArray& closed) override {
    kyrpoly::journal(L"cutter", L"CutGeometry");
    RegionList area;
    RETERRIF(FAILED(cutterArea(closed, area)), E_INVALIDARG);
    return cutEntries(entries, area, m_options.m_bClose);
  }

  HRESULT CutGeometryByContours(const KyrGeomEntArray& entries, const KyrGeomEntArray& contours) override {
    kyrpoly::journal(L"cutter", L"CutGeometryByContours");
    kyrPline3dArray closed;
    for (const KyrEntityGeometry& c : contours) {
      kyrPline3d p;
      if (kyrpoly::entryToPline(c, p) && p.isClosedLogically()) closed.Add(p);
    }
    RegionList area;
    RETERRIF(FAILED(cutterArea(closed, area)), E_INVALIDARG);
    return cutEntries(entries, area, true);
  }

  bool CutGeometryByContour(const KyrGeomEntArray& entries, const KyrEntityGeometry& contour) override {
    kyrpoly::journal(L"cutter", L"CutGeometryByContour");
    KyrGeomEntArray contours;
    contours.Add(contour);
    return SUCCEEDED(CutGeometryByContours(entries, contours));
  }

  HRESULT CutPolylines(const kyrPline3dArray& sources, const kyrPline3dArray& cutters, kyrPline3dArray& inside,
                       kyrPline3dArray& outside) override {
    kyrpoly::journal(L"cutter", L"CutPolylines");
    // Built apart and handed over at the end: callers may take an output as the sources' array.
    kyrPline3dArray newInside, newOutside;
    const HRESULT hr = cutPolylines(sources, cutters, newInside, newOutside);
    inside = newInside;
    outside = newOutside;
    return hr;
  }

  HRESULT GetResult(KyrGeomEntArray& out) override {
    kyrpoly::journal(L"cutter", L"GetResult");
    out = onlyOutside() ? m_outside : m_inside;
    return S_OK;
  }
  HRESULT GetRemainder(KyrGeomEntArray& out) override {
    kyrpoly::journal(L"cutter", L"GetRemainder");
    out = onlyOutside() ? m_inside : m_outside;
    return S_OK;
  }

 private:
  bool onlyOutside() const { return m_options.m_bOutside && !m_options.m_bInside; }

  static HRESULT cut(const kyrPline3dArray& sources, const kyrPline3dArray& cutters, kyrPline3dArray& holes, kyrPline3dArray& pieces) {
    if (sources.GetSize() != 1) return E_NOTIMPL;
    if (cutters.IsEmpty()) {
      pieces.Add(sources[0]);
      return S_OK;
    }
    RETERRIF(!sources[0].isClosed(), E_FAIL);
    for (const kyrPline3d& c : cutters) RETERRIF(!c.isClosed(), E_FAIL);
    std::vector<Shape> subj{Shape{&sources[0], false}}, clip;
    kyrpoly::addOutlines(clip, cutters);
    RegionList rest;
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kDifference, subj, clip, rest)), E_FAIL);
    appendOriented(rest, pieces, &holes);
    return S_OK;
  }

  static HRESULT cutPolylines(const kyrPline3dArray& sources, const kyrPline3dArray& cutters, kyrPline3dArray& inside,
                              kyrPline3dArray& outside) {
    RegionList area;
    RETERRIF(FAILED(cutterArea(cutters, area)), E_INVALIDARG);
    // Closed sources are one area (one inside another is its hole); open ones are cut as curves.
    std::vector<Shape> closedSources;
    for (const kyrPline3d& s : sources) {
      RETERRIF(!kyrpoly::isUsable(s), E_INVALIDARG);
      if (s.isClosed()) {
        closedSources.push_back(Shape{&s, false});
        continue;
      }
      KyrArray<kyrPline3d, const kyrPline3d&> in, out;
      kyrpoly::splitCurve(s, area, kTol, in, out);
      for (const kyrPline3d& p : in) inside.Add(p);
      for (const kyrPline3d& p : out) outside.Add(p);
    }
    if (closedSources.empty()) return S_OK;
    std::vector<Shape> clip;
    for (const PlineRegion& r : area) kyrpoly::addRegion(clip, r);
    RegionList in, out;
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kIntersection, closedSources, clip, in, kyrpoly::Fill::kEvenOdd)), E_INVALIDARG);
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kDifference, closedSources, clip, out, kyrpoly::Fill::kEvenOdd)), E_INVALIDARG);
    appendOriented(in, inside, nullptr);
    appendOriented(out, outside, nullptr);
    return S_OK;
  }

  // Closed outlines clockwise and holes counter-clockwise, each outline followed by its holes (or
  // the holes into a list of their own).
  static void appendOriented(RegionList& regions, kyrPline3dArray& outlines, kyrPline3dArray* holes) {
    for (PlineRegion& r : regions) {
      kyrpoly::orient(r.m_outer, false);
      outlines.Add(r.m_outer);
      for (kyrPline3d& h : r.m_holes) {
        kyrpoly::orient(h, true);
        (holes ? *holes : outlines).Add(h);
      }
    }
  }

  static HRESULT cutterArea(const kyrPline3dArray& closed, RegionList& area) {
    kyrPline3dArray outlines;
    for (const kyrPline3d& c : closed) {
      if (!c.isClosedLogically()) return E_INVALIDARG;
      kyrPline3d copy(c);
      copy.setClosed(true);
      outlines.Add(copy);
    }
    std::vector<Shape> subj;
    kyrpoly::addOutlines(subj, outlines);
    return kyrpoly::areaOperation(AreaOp::kUnion, subj, {}, area);
  }

  static HRESULT areaSplit(const kyrPline3d& source, const RegionList& area, RegionList& in, RegionList& out) {
    std::vector<Shape> subj{Shape{&source, false}}, clip;
    for (const PlineRegion& r : area) kyrpoly::addRegion(clip, r);
    HRESULT hr = kyrpoly::areaOperation(AreaOp::kIntersection, subj, clip, in);
    if (SUCCEEDED(hr)) hr = kyrpoly::areaOperation(AreaOp::kDifference, subj, clip, out);
    return hr;
  }

  HRESULT cutEntries(const KyrGeomEntArray& entries, const RegionList& area, bool closedAsAreas) {
    m_inside.RemoveAll();
    m_outside.RemoveAll();
    for (const KyrEntityGeometry& e : entries) {
      kyrPline3d curve;
      if (!kyrpoly::entryToPline(e, curve)) {
        m_outside.Add(e);  // texts, hatches, points: kept whole with what is not cut
        continue;
      }
      RETERRIF(!kyrpoly::isUsable(curve), E_INVALIDARG);
      if (closedAsAreas && curve.isClosed()) {
        RegionList in, out;
        RETERRIF(FAILED(areaSplit(curve, area, in, out)), E_INVALIDARG);
        kyrPline3dArray inPlines, outPlines;
        appendOriented(in, inPlines, nullptr);
        appendOriented(out, outPlines, nullptr);
        for (const kyrPline3d& p : inPlines) m_inside.Add(withLook(KyrEntityGeometry(p), e));
        for (const kyrPline3d& p : outPlines) m_outside.Add(withLook(KyrEntityGeometry(p), e));
        continue;
      }
      KyrArray<kyrPline3d, const kyrPline3d&> in, out;
      kyrpoly::splitCurve(curve, area, kTol, in, out);
      if (in.GetSize() + out.GetSize() == 1 && std::fabs((in.IsEmpty() ? out : in)[0].length() - curve.length()) <= kTol) {
        (in.IsEmpty() ? m_outside : m_inside).Add(e);  // not cut: the entry as it was
        continue;
      }
      for (const kyrPline3d& p : in) m_inside.Add(pieceEntry(p, e));
      for (const kyrPline3d& p : out) m_outside.Add(pieceEntry(p, e));
    }
    return S_OK;
  }

  PolylineOpParams m_options;
  KyrGeomEntArray m_inside, m_outside;
};

}  // namespace

HRESULT kyrCreateCutter(IKyObject** object) { return CreateAnything<KyCutter>(object); }
