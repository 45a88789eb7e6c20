// The polygon work shared by the geometry services: polylines with arcs go to an integer polygon
// clipper as flattened outlines and come back as polylines with their arcs restored; curves are
// split exactly at region boundaries; points are classified exactly against bulged outlines.
//
// Everything happens in the XY plane (z of the results is the elevation of the first input).
// Results are oriented counter-clockwise for outlines and clockwise for holes.
//
// Vertex data: a segment's data (the data word and the real value of its start vertex) is owned by
// the segment. Every result segment that is a piece of an input segment carries that segment's
// data; where input segments coincide the first input wins (subjects before clips, in order).
// Result segments on no input segment carry 0.
#pragma once

#include <cstdint>
#include <vector>

#include "kytyp/KYRGeometry.h"

namespace kyrpoly {

// One line in the platform's journal for a call a service took.
void journal(const wchar_t* service, const wchar_t* call);

// Integer units per drawing unit: the clipper's grid is 1e-6 drawing units.
constexpr double kScale = 1e6;
// Largest coordinate accepted (drawing units): keeps products of the clipper's integers exact.
constexpr double kMaxCoord = 1e11;
// Flattening of arcs: a chord never leaves its arc by more than kMaxSagitta drawing units, never
// spans more than kMaxStep radians, and an arc never gets more than kMaxChords chords (very large
// radii then get a coarser chord, which restoring absorbs the same way).
constexpr double kMaxSagitta = 1e-3;
constexpr double kMaxStep = 3.14159265358979323846 / 36;
constexpr int kMaxChords = 1024;

typedef std::vector<PlineRegion> RegionList;

// One closed outline handed to an area operation: a hole is reversed against its outline so that
// the non-zero rule leaves it empty.
struct Shape {
  const kyrPline3d* pline = nullptr;
  bool hole = false;
};

enum class AreaOp { kUnion, kIntersection, kDifference, kXor };
enum class Fill { kNonZero, kEvenOdd };

// Area operation of subjects and clips; the resulting regions are appended to out in the clipper's
// order. Under the non-zero rule the subjects (or clips) are united; under the even-odd rule a
// polyline inside another is its hole, whatever their turning. E_INVALIDARG for a coordinate that
// is not finite or out of range; outlines without area contribute nothing.
HRESULT areaOperation(AreaOp op, const std::vector<Shape>& subjects, const std::vector<Shape>& clips, RegionList& out,
                      Fill fill = Fill::kNonZero, Fill clipFill = Fill::kNonZero);

// Shapes of plain polylines (each an outline) and of regions (outline plus holes).
void addOutlines(std::vector<Shape>& shapes, const KyrArray<kyrPline3d, const kyrPline3d&>& plines);
void addRegion(std::vector<Shape>& shapes, const PlineRegion& region);

// 1 inside, 0 within tol of the boundary, -1 outside; exact for bulged segments. An open polyline
// is closed by its chord.
int classifyPoint(const kyrPline3d& outline, const KyGePoint3d& p, double tol);
// Inside a region: inside its outline and not inside a hole (a hole's boundary belongs to the region).
int classifyPoint(const PlineRegion& region, const KyGePoint3d& p, double tol);

// A curve entry (line, arc or circle, polyline) as a polyline; false for other kinds.
bool entryToPline(const KyrEntityGeometry& entry, kyrPline3d& out);

// Splits curve at every crossing with the boundaries and sorts the pieces by the side of their
// middle point: inside (or on) the regions, or outside. A closed curve's pieces that meet at its
// start are joined. Pieces shorter than tol are dropped.
void splitCurve(const kyrPline3d& curve, const RegionList& regions, double tol, KyrArray<kyrPline3d, const kyrPline3d&>& inside,
                KyrArray<kyrPline3d, const kyrPline3d&>& outside);

// The outline oriented counter-clockwise (ccw true) or clockwise about +Z; nothing for an open one.
// Each segment keeps its data.
void orient(kyrPline3d& pline, bool ccw);
// Reverses the polyline so that each segment keeps its own data (a plain reversal moves the data
// with the vertices, which hands it to the neighbouring segment).
void reverseKeepingSegmentData(kyrPline3d& pline);
// A copy closed by flag when its last vertex lies within tol of its first.
kyrPline3d closedCopy(const kyrPline3d& pline, double tol);
// Signed area in XY of the outline (its chord closes an open polyline).
double signedArea(const kyrPline3d& pline);
// True when every coordinate is finite and inside the accepted range.
bool isUsable(const kyrPline3d& pline);

// One segment in the XY plane: from a to b, bulged by bulge.
struct Seg2 {
  KyGePoint2d a, b;
  double bulge = 0;
};
// Segment i of the polyline (the last one runs back to vertex 0).
Seg2 segOf(const kyrPline3d& pline, int i);
// Centre, radius, start angle and signed sweep of a bulged segment; false for a straight one.
bool arcOf(const Seg2& s, double& cx, double& cy, double& r, double& a0, double& sweep);
// Distance from p to the segment itself (not its carrier).
double distToSeg(const Seg2& s, const KyGePoint2d& p);

// The input segments of an operation with their data, to hand the data on to the result pieces.
class SegmentSources {
 public:
  // Sources in priority order: on coincident segments the first added wins. Null is ignored.
  void add(const kyrPline3d* pline);
  // Gives every segment of piece the data of the input segment it lies on, splitting it where the
  // input segments under it differ in data. Nothing happens when no input carries data, so plain
  // geometry comes back exactly as the clipper gave it.
  void carryTo(kyrPline3d& piece) const;

 private:
  struct Source {
    Seg2 seg;
    uint32_t data;
    double rdata;
    double minx, miny, maxx, maxy;
  };
  // The first source under the piece from p0 over mid to p1, within tol; null when none is.
  const Source* sourceUnder(const KyGePoint2d& p0, const KyGePoint2d& mid, const KyGePoint2d& p1, double tol) const;
  std::vector<Source> m_sources;
  bool m_anyData = false;
};

// Restores arcs on an outline given as points that came from flattening the given source arcs;
// used by the contour search, which builds its outlines from flattened curves too.
class ArcRestorer {
 public:
  // Flattens the polyline (closed: the closing segment included) into points, remembering its arcs.
  void flatten(const kyrPline3d& pline, std::vector<KyGePoint2d>& pts, bool closed);
  // A polyline through the points with every run of chords of one remembered arc made an arc again.
  kyrPline3d restore(const std::vector<KyGePoint2d>& pts, bool closed, double z) const;

 private:
  struct Arc {
    double cx, cy, r, a0, sweep, step, sag;
    double minx, miny, maxx, maxy;
    int circle;  // arcs of one circle share this number, so that neighbouring arcs merge
  };
  int arcOfEdge(const KyGePoint2d& a, const KyGePoint2d& b) const;
  std::vector<Arc> m_arcs;
};

}  // namespace kyrpoly
