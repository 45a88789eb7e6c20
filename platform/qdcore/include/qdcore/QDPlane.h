// Plane geometry functions of the floor-plan core (angles in degrees; sides as QDGeometry.h fixes).
#pragma once

#include "qdcore/QDGeometry.h"

class kyrPline3d;

// The bulge of the counter-clockwise arc about `center` from `start` to `end`; with `fourth`
// given, the arc from start to end about center that passes on fourth's side of the chord (its
// sign gives the turn). 0 when start, end or center coincide.
double MCalcBulge(const FPoint& center, const FPoint& start, const FPoint& end, const FPoint* fourth = nullptr);
// The side of p relative to the directed line start->end: 1 right, -1 left, 0 on the line within
// kQDEqualPoint (and for equal start and end).
int MCalcPoint2LineDisposition(const FPoint& start, const FPoint& end, const FPoint& p);
// The counter-clockwise turn from angle a1 to angle a2, degrees in [0, 360).
double MCalcDAngle(double a1, double a2);
// The circle through three points; false (outputs unchanged) when two coincide or all are collinear.
bool MGetCircleBy3Points(FPoint& center, double& radius, const FPoint& p1, const FPoint& p2, const FPoint& p3);
// The crossings of the circle with the infinite line through l1 and l2, ordered along l1->l2; a
// tangent gives the touching point in both outputs. False when they do not meet or l1 == l2.
bool MCrossCircleByLine(FPoint& first, FPoint& second, const FPoint& center, double radius, const FPoint& l1, const FPoint& l2);
// The point at `distance` from p in the direction `angle` (degrees).
FPoint MGetPoint(const FPoint& p, double angle, double distance);
// The point on the line l1->l2 at `distance` from `from` along the line's direction; `from` itself
// for l1 == l2.
FPoint MGetLinePointAtDistance(const FPoint& l1, const FPoint& l2, const FPoint& from, double distance);

namespace VRMath {
// The point of the circle about center at the angle (degrees).
FPoint GetPoint(const FPoint& center, double radius, double angle);
}  // namespace VRMath

// Areas of a circular segment (between an arc and its chord) from two of chord, height (the
// arc's rise over the chord) and arc length; 0 for input that makes no segment.
double MCalcArcAreaCH(double chord, double height);
double MCalcArcAreaHL(double height, double length);
double MCalcArcAreaCL(double chord, double length);

// The segments of a polyline (bulges kept, the closing segment when it is closed) appended to out;
// zero-length segments are skipped. The number appended.
int MPoly2MLines(const kyrPline3d& polyline, MLineArray& out);
