// Geometry of the symbols drawn along a user polyline: joined offsets, connecting arcs, corner
// fillets, tangent bulges, transforms that may turn the path over, segment tangents, and
// intersections of lines and arcs that choose one of two points. Planar in XY; no state.
#pragma once

#include "kygel/KyGe.h"
#include "kytyp/kyrPline3d.h"

typedef KyrArray<bool, bool> KyJoinedVertices;
typedef KyrArray<KyGeCircArc3d, const KyGeCircArc3d&> KyCircArcArray;

// Kinds of IntersectLinear: which of the two entities are bounded segments.
enum KyLinearKind : int { kyLineLine = 0, kyLineSegment = 1, kySegmentLine = 2, kySegmentSegment = 3 };

// q becomes p shifted sideways by d at angle a from each piece's course, consecutive pieces joined
// at their intersection (J set for each moved vertex). False, q untouched, when a is 0 within 1e-4.
// A closed p gives n + 1 vertices, the last repeating the first; q is not marked closed.
bool OffsetPlineJoined(kyrPline3d& q, KyJoinedVertices& joined, double a, double d, const kyrPline3d& p);
// Connecting arcs in q (made by OffsetPlineJoined from p with the same a and d) where the offset
// pieces did not meet next to an arc, and an open q tied to p's ends.
bool AddRoundJoins(const kyrPline3d& p, kyrPline3d& q, const KyJoinedVertices& joined, double a, double d);
// Every corner between two straight segments replaced by a tangent arc of radius r (shift angle s
// and extra distance e widen the radius where the shifted leg passes the corner). False for a null
// polyline, r of 0, or a corner too short for its fillet (the other corners are still filleted).
bool FilletPlineCorners(const KyGeVector3d& normal, kyrPline3d* pline, double r, double s, double e, KyCircArcArray* arcs);
// The bulge of the arc from p0 to p1 that leaves p0 along t; 0 when p1 lies on the line along t.
double TangentArcBulge(const KyGePoint3d& p0, const KyGePoint3d& p1, const KyGeVector3d& t);
// Transforms the polyline; flipped tells whether its frame was turned over (a mirror). False,
// untransformed, for an empty polyline or one without a start direction.
bool TransformPlineCheckFlip(const KyGeMatrix3d& m, kyrPline3d& pline, bool& flipped);
// Unit tangents near the two ends of segment k, insets in the segment's own parameter; both +X
// and false when there is no such segment.
bool SegmentEndTangents(const kyrPline3d& pline, int k, double startInset, double endInset, KyGeVector3d& t0, KyGeVector3d& t1);
bool IntersectLinear(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3, const KyGePoint3d& p4,
                     KyGePoint3d& out, int kind);
// Kind 0 the arc's full circle with the line, 3 the arc with the segment; of two points the one
// nearer the arc's start (nearStart) or end.
bool IntersectArcLine(const KyGeCircArc3d& arc, const KyGePoint3d& p1, const KyGePoint3d& p2, bool nearStart, KyGePoint3d& out,
                      int kind);
bool IntersectArcs(const KyGeCircArc3d& a, const KyGeCircArc3d& b, bool nearStart, KyGePoint3d& out, int kind);
bool IntersectArcSegment(const KyGeCircArc3d& arc, const KyGePoint3d& p1, const KyGePoint3d& p2, KyGePoint3d& out);
double Distance3d(const KyGePoint3d& p, const KyGePoint3d& q);
// The directions from p3 to p2 and to p1 differ: for p3 on the line p1-p2, p3 lies between them.
bool DirectionsDiffer(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3);
// Segment i of the polyline as an arc running in the polyline's direction (a clockwise segment
// gets the -Z normal); false for a segment that is no arc.
bool KyDirectedArcAt(const kyrPline3d& pline, int i, KyGeCircArc3d& arc);
// The bulge of a directed arc: tan(sweep / 4), negative about -Z.
double KyBulgeOfArc(const KyGeCircArc3d& arc);

// Names other parts of the system use.
inline bool offsetPolyline(kyrPline3d& q, KyJoinedVertices& joined, double a, double d, const kyrPline3d& p) {
  return OffsetPlineJoined(q, joined, a, d, p);
}
inline bool closeBandOutline(const kyrPline3d& p, kyrPline3d& q, const KyJoinedVertices& joined, double a, double d) {
  return AddRoundJoins(p, q, joined, a, d);
}
inline bool filletPolylineCorners(const KyGeVector3d& n, kyrPline3d* pline, double r, double s, double e, KyCircArcArray* arcs) {
  return FilletPlineCorners(n, pline, r, s, e, arcs);
}
inline bool transformPolyline(const KyGeMatrix3d& m, kyrPline3d& pline, bool& mirrored) {
  return TransformPlineCheckFlip(m, pline, mirrored);
}
inline bool segmentEndTangents(const kyrPline3d& pline, int k, double s0, double s1, KyGeVector3d& t0, KyGeVector3d& t1) {
  return SegmentEndTangents(pline, k, s0, s1, t0, t1);
}
inline bool intersectLines(const KyGePoint3d& a1, const KyGePoint3d& a2, const KyGePoint3d& b1, const KyGePoint3d& b2,
                           KyGePoint3d& out, int mode) {
  return IntersectLinear(a1, a2, b1, b2, out, mode);
}
inline bool intersectCurveWithSegment(const KyGeCircArc3d& arc, const KyGePoint3d& p, const KyGePoint3d& q, KyGePoint3d& out) {
  return IntersectArcSegment(arc, p, q, out);
}
