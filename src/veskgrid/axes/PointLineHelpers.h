// Plane geometry the axis code shares: the foot of a perpendicular on a line, the distance to a
// line, and whether a point lies inside a band around a segment.
#pragma once

#include "kygel/KyGePoint3d.h"

// The distance from q to the line through p1 and p2, the foot written to foot. With q on p1 the
// foot is p1 and the answer 0; with p1 on p2 the answer is 0 and foot is left as it was.
double projectPointOnLine(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& q, KyGePoint3d& foot);
double distanceToLine(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& q);
// Strictly inside the rectangle of half-width w whose short sides pass through p1 and p2; points
// within 1e-5 of a side are outside.
bool isPointInSegmentBand(const KyGePoint3d& p1, const KyGePoint3d& p2, double w, const KyGePoint3d& q);

// Names other parts of the system use.
inline double ProjectPointOnLine(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& p, KyGePoint3d& foot) {
  return projectPointOnLine(a, b, p, foot);
}
