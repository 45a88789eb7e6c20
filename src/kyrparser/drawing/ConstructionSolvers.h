// Plane construction geometry of drawing scripts: each solver fills its output points (and numbers)
// and answers false with a message (SolverMessage) when the construction has no answer. Angles are
// radians. A solver that cannot divide takes its failure path: no infinity or NaN leaves it.
#pragma once

#include <string>

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"

namespace kyrdraw {

// The message of the last failing solver (each failure replaces it).
const std::wstring& SolverMessage();
void SetSolverMessage(const wchar_t* text);

using Pt = KyGePoint3d;

// Lines: form 1 through P1 at a1; with horizontal/vertical set, L1 is y = c (f == 0) or x = c.
bool asLinesIntersect(const Pt& p1, double a1, const Pt& p2, double a2, Pt& x);
bool asLinesIntersectAxis(double c, double f, const Pt& p2, double a2, Pt& x);
bool asArcArcIntersect(double r1, const Pt& c1, double r2, const Pt& c2, int choice, Pt& x);
bool asArcLineIntersect(double r, const Pt& c, const Pt& p, double a, int choice, Pt& x);
bool asArcLineIntersectAxis(double r, const Pt& c, double cc, double f, int choice, Pt& x);
bool asHVTanget(double d, const Pt& p, int quarter, Pt& o1, Pt& o2, Pt& o3);
bool asPointOfContact(double r, const Pt& p, double a, int side, Pt& o);
bool asRemotePointTo(const Pt& p, const Pt& t, double d, Pt& o);
bool asRemotePointAt(const Pt& p, double a, double d, Pt& o);
bool asAxisNumbers(double c1, double c2, int mode, Pt& o1, Pt& o2, double& angle);
bool asAxisPoints(const Pt& a, const Pt& b, Pt& o1, Pt& o2, double& angle);
bool asEllPoint(const Pt& c, double ra, double rb, double a, double b, Pt& o);

bool asTangetCorner(const KyGeVector3d& v1, const KyGeVector3d& v2, double r, const Pt& p, Pt& o1, Pt& o2, Pt& o3);
bool asTangetCornerThrough(const KyGeVector3d& v1, const KyGeVector3d& v2, const Pt& p1, const Pt& p2, double& r, Pt& o2,
                           Pt& o3);
bool asTangetCircles(const Pt& c1, const Pt& c2, double r1, double r2, int type, Pt& o1, Pt& o2);

bool asIsoscelesTriangle(double a, double b, double w, const Pt& p, int mode, Pt& o1, Pt& o2, Pt& o3);
bool asIsoscelesApex(const Pt& p1, const Pt& p2, double x, int mode, Pt& o);
bool asRightTriangleAxis(const Pt& p, double e, double a, double c, int axis, Pt& o);
bool asRightTriangleTwo(double x, const Pt& p1, const Pt& p2, Pt& o1, Pt& o2);
bool asRightTriangleOne(double x, const Pt& p1, const Pt& p2, int mode, Pt& o);
bool asArcHeigth(const Pt& p1, const Pt& p2, double h, Pt& centre, Pt& middle, Pt& chordMiddle, double& radius);
// Degrees; false (with the message) yields the unconverted cosine in degrees, or 0 for a zero side.
bool asTrmCos(double a, double b, double c, double& angle);

bool asSmoothnessPoint(const Pt& p, double a, double b, double alpha, const Pt& q, int mode, Pt& o1, Pt& o2, Pt& o3);
bool asSmoothnessNumber(const Pt& p, double a, double b, double alpha, double x, int mode, Pt& o1, Pt& o2, Pt& o3);
bool asSmoothnessThrough(const Pt& p, double a, double b, const Pt& q, int mode, Pt& o1, Pt& o2);
bool asASmoothing(const Pt& c1, const Pt& c2, double r1, double f, double r2, int type, Pt& o1, Pt& o2, Pt& o3);
bool asTASmoothing(const Pt& p, double r, double f, double c, int type, Pt& o1, Pt& o2);

}  // namespace kyrdraw
