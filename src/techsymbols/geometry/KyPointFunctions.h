// Point functions of the symbols that look at X and Y only (distance, line crossing, perpendicular
// foot, polar point), the point comparison and the two break-line helpers. Free functions.
#pragma once

#include "kygel/KyGePoint3d.h"

// sqrt(dx^2 + dy^2); Z is ignored.
double distance2d(const KyGePoint3d& a, const KyGePoint3d& b);
// False (r untouched) when |det| <= 1e-4, a test on the determinant itself, not on the angle; else
// X and Y of r are the crossing of the lines p1p2 and p3p4.
bool intersectLines2d(KyGePoint3d& r, const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3,
                      const KyGePoint3d& p4);
// The foot of the perpendicular from p to the line ab with Z = 0. A line too short to have a direction
// (two equal points) gives its point a (with Z = 0).
KyGePoint3d& dropPerpendicular2d(KyGePoint3d& f, const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& p);
// (p.x + d cos(angle), p.y + d sin(angle), 0).
KyGePoint3d& polarPoint2d(KyGePoint3d& q, const KyGePoint3d& p, double angle, double distance);
// Each coordinate within the tolerance, the bound included; Z counts.
bool IsEqualPoint(const KyGePoint3d& a, const KyGePoint3d& b, double tolerance);
// Writes X and Y of q only: q.x = p.x + d cos(angle), q.y = p.y + d sin(angle).
void setPolarXY(KyGePoint3d& q, const KyGePoint3d& p, double angle, double distance);
// (a + b) / 2 in all three coordinates.
KyGePoint3d& midPoint(KyGePoint3d& m, const KyGePoint3d& a, const KyGePoint3d& b);

// Names other parts of the system use.
inline void SetPolarXY(KyGePoint3d& q, const KyGePoint3d& p, double angle, double distance) { setPolarXY(q, p, angle, distance); }
inline KyGePoint3d& MidPoint3d(KyGePoint3d& m, const KyGePoint3d& a, const KyGePoint3d& b) { return midPoint(m, a, b); }
inline KyGePoint3d PolarPoint2d(const KyGePoint3d& p, double angle, double distance) {
  KyGePoint3d q;
  return polarPoint2d(q, p, angle, distance);
}
