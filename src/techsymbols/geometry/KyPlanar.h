// Planar geometry of the symbols in the XY plane of the given points, and text measurement with the
// platform's text primitive. Free functions without state.
#pragma once

#include <cstdint>

#include "kygel/KyGeMatrix3d.h"
#include "kygel/KyGePoint3d.h"
#include "kyrcore/kyrarray.h"
#include "kytyp/KYRGeometry.h"

// atan2(to.y - from.y, to.x - from.x).
double angle2d(const KyGePoint3d& from, const KyGePoint3d& to);
// The foot of the perpendicular from p to the line ab; writes X and Y of out only. A line within
// 1e-4 of horizontal (or vertical) counts as exactly so.
void PerpendicularFoot2d(KyGePoint3d& out, const KyGePoint3d& p, const KyGePoint3d& a, const KyGePoint3d& b);
// The foot clamped into the box spanned by a and b; writes X and Y of out only.
void NearestPointOnSegment2d(KyGePoint3d& out, const KyGePoint3d& p, const KyGePoint3d& a, const KyGePoint3d& b);
// Appends the crossings of the line p1p2 with the circle (0, 1 or 2; touching within 1e-6 gives one).
int IntersectLineCircle2d(KyrArray<KyGePoint3d>& points, const KyGePoint3d& centre, double radius, const KyGePoint3d& p1,
                          const KyGePoint3d& p2);
// The direction of the user coordinate system's X axis in the world XY plane (0 when it is vertical);
// with a matrix, the rotation by that angle about world Z through the user origin.
double UcsXAngle(KyGeMatrix3d* rotation = nullptr);
// The width of the text laid out by the platform's text primitive; 0 for an empty text.
double MeasureTextExtent(const wchar_t* text, const wchar_t* style, double height);
// The width of the last text entry of the list tagged with the draw id (extended property 256).
bool FindTextExtentByTag(double& out, const kyrGeomEntArray& entries, int32_t tag);

// Names other parts of the system use.
inline void ProjectPointToSegment(KyGePoint3d& out, const KyGePoint3d& p, const KyGePoint3d& a, const KyGePoint3d& b) {
  NearestPointOnSegment2d(out, p, a, b);
}
inline double GetUcsRotationAngle(KyGeMatrix3d* rotation = nullptr) { return UcsXAngle(rotation); }
