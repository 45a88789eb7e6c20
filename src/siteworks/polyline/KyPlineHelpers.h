// The polyline helpers every site object shares: conversions, intersections of lines, segments and
// arcs, tangents and tangent arcs for interactive input, a rectangle along the UCS, the joining of
// two polylines into a contour and the decomposition of a polyline by length.
//
// Planar formulas throughout (Z ignored or 0). A position along a polyline is its distance from
// vertex 0: the helpers divide position differences on an arc by its radius and build positions
// from lengths. Degenerate input answers false, 0 or an empty result, never a NaN.
#pragma once

#include "kygel/KyGe.h"
#include "kytyp/KYRGeometry.h"

class CKyUCSSink;

typedef KyrArray<double, double> KySiteDoubleArray;

// ---- planar formulas ----
double DirectionAngle(const KyGePoint3d& a, const KyGePoint3d& b);
KyGePoint3d PointAtAngle(const KyGePoint3d& p, double angle, double distance);  // Z is 0
double PlanarDistance(const KyGePoint3d& a, const KyGePoint3d& b);

bool IsPickOptionOn(CKyUCSSink* sink);
bool TransformPlineCheckMirror(const KyGeMatrix3d& matrix, kyrPline3d& pline, bool& mirrored);
bool CloseCoincidentEnds(kyrPline3d& pline);
bool OptimizePline(kyrPline3d& pline);
bool JoinPlinesToContour(const kyrPline3d& first, const kyrPline3d& second, kyrPline3d& out);
bool GetLastFixedTangent(const kyrPline3d& pline, KyGeVector3d& direction, KyGePoint3d& point);
bool GetDirectionBeforeLast(const kyrPline3d& pline, KyGeVector3d& direction);
// Modes: 0 line-line, 1 line p1-p2 with segment p3-p4, 2 segment with line, 3 segment-segment.
bool IntersectLines(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3, const KyGePoint3d& p4,
                    KyGePoint3d& out, int mode);
bool ProjectPointOnRay(const KyGePoint3d& p, const KyGeVector3d& u, const KyGePoint3d& q, KyGePoint3d& out);
// Mode 0: full circles; 3: the arcs as they are. Of two points the one nearer to A's start
// (nearStart) or end.
bool IntersectArcArc(const KyGeCircArc3d& a, const KyGeCircArc3d& b, bool nearStart, KyGePoint3d& out, int mode);
// Mode 0: the arc's circle with the line p1-p2; 3: the arc with the segment.
bool IntersectArcLine(const KyGeCircArc3d& arc, const KyGePoint3d& p1, const KyGePoint3d& p2, bool nearStart,
                      KyGePoint3d& out, int mode);
bool IntersectCurveWithSegment(const KyGeCurve3d& curve, const KyGePoint3d& p1, const KyGePoint3d& p2, KyGePoint3d& out);
bool IntersectArcTowardCentre(const KyGeCircArc3d& arc, const KyGePoint3d& p, KyGePoint3d& out);
bool GetArcTangentPoints(const KyGeCircArc3d& arc, const KyGePoint3d& p, kyrPoint3dArray& points);
// The rectangle p1, c1, p2, c2 along the sink's UCS, or the square of side s at p1 when p2 is
// closer than s along an axis; false for s below 0.001.
bool MakeUcsRectangle(const CKyUCSSink& sink, const KyGePoint3d& p1, const KyGePoint3d& p2, double s, kyrPline3d& out);
// The bulge of the arc leaving p1 tangent to t and ending at p2; 0 when there is none.
double GetTangentArcBulge(const KyGeVector3d& t, const KyGePoint3d& p1, const KyGePoint3d& p2);
// Points, bulges and the position of every vertex (params[i] = distance of vertex i, a closed
// polyline's last entry its whole length); the vertex count.
int DecomposePline(const kyrPline3d& pline, kyrPoint3dArray& points, KySiteDoubleArray& bulges, KySiteDoubleArray& params);
// One line or arc entry per segment, the closing one included; the entry count.
int PlineToGeometries(const kyrPline3d& pline, KyrGeomEntArray& out);

// ---- offsets, fillets, parts and splitting ----
typedef KyrArray<bool, bool> KySiteBoolArray;
typedef KyrArray<KyGeCircArc3d, const KyGeCircArc3d&> KySiteArcArray;

bool OffsetPline(kyrPline3d& out, KySiteBoolArray& flags, double angle, double distance, const kyrPline3d& src);
bool OffsetPlineSide(const kyrPline3d& src, double distance, bool keepLonger, kyrPline3d& out);
bool FilletPlineCorners(const KyGeVector3d& normal, kyrPline3d* pline, double r, double s, double w, KySiteArcArray* arcs);
bool SetFilletRadius(kyrPline3d* pline, double r);
bool RemoveFillets(kyrPline3d* pline, double r);
int ExtractPlinePart(const kyrPline3d& src, const kyrPoint3dArray& points, const KySiteDoubleArray& bulges,
                     const KySiteDoubleArray& params, double a, double b, double c, kyrPline3d& out);
int ExtractPlinePartByPoints(const kyrPline3d& src, const kyrPoint3dArray& points, const KySiteDoubleArray& bulges,
                             const KySiteDoubleArray& params, const KyGePoint3d& start, const KyGePoint3d& middle,
                             const KyGePoint3d& end, kyrPline3d& out);
int SplitPlineAtSelfIntersections(const kyrPline3d& pline, kyrPline3dList& out);

// ---- names other parts of the module use for the same helpers ----
inline bool GetContourEndTangent(const kyrPline3d& pline, KyGePoint3d& point, KyGeVector3d& direction) {
  return GetLastFixedTangent(pline, direction, point);
}
inline bool GetEndTangent(const kyrPline3d& pline, KyGeVector3d& direction) { return GetDirectionBeforeLast(pline, direction); }
inline double GetTangentArcBulge(const KyGePoint3d& p1, const KyGeVector3d& t, const KyGePoint3d& p2) {
  return GetTangentArcBulge(t, p1, p2);
}
inline bool BuildRectangleFromCorners(const CKyUCSSink& sink, const KyGePoint3d& p1, const KyGePoint3d& p2, double s,
                                      kyrPline3d& out) {
  return MakeUcsRectangle(sink, p1, p2, s, out);
}
inline bool JoinSidesToContour(const kyrPline3d& first, const kyrPline3d& second, kyrPline3d& out) {
  return JoinPlinesToContour(first, second, out);
}
inline bool TransformPline(const KyGeMatrix3d& matrix, kyrPline3d& pline, bool& mirrored) {
  return TransformPlineCheckMirror(matrix, pline, mirrored);
}
inline bool OffsetPolylineSide(kyrPline3d& out, KySiteBoolArray& flags, double angle, double distance, const kyrPline3d& src) {
  return OffsetPline(out, flags, angle, distance, src);
}
inline bool TrimmedOffsetPline(const kyrPline3d& src, double distance, bool outer, kyrPline3d& out) {
  return OffsetPlineSide(src, distance, outer, out);
}
inline bool FilletCorners(const KyGeVector3d& normal, kyrPline3d* pline, double r, double s, double w, KySiteArcArray* arcs) {
  return FilletPlineCorners(normal, pline, r, s, w, arcs);
}
inline bool FilletPolylineCorners(const KyGeVector3d& normal, kyrPline3d* pline, double r, double s, double w,
                                  KySiteArcArray* arcs) {
  return FilletPlineCorners(normal, pline, r, s, w, arcs);
}
inline int SplitAtSelfCrossings(const kyrPline3d& pline, kyrPline3dList& out) { return SplitPlineAtSelfIntersections(pline, out); }
