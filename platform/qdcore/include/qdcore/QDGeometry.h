// Plan geometry of the floor-plan core: points, rectangles and bulge segments in the plane.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kyrcore/kyrtempl.h"

// Conventions of the whole core (every caller relies on them):
// - MLine::bulge is tan(sweep / 4); positive turns counter-clockwise, negative clockwise; a bulge
//   within kQDBulgeTol of 0 is a straight segment.
// - Angles that callers see (MLine::angle, startAngle, MGetPoint, MCalcDAngle) are in degrees,
//   counter-clockwise from the X axis, in [0, 360).
// - The positive side of a directed segment is its RIGHT side: getPointDisposition and
//   MCalcPoint2LineDisposition answer +1 there, and getParallel with a positive offset moves
//   there. On an arc the side is taken against the direction of travel (outside the circle for a
//   counter-clockwise arc, inside it for a clockwise one).
// - Points are equal within kQDEqualPoint (squared distance kQDEqualPoint2).
// - Degenerate input (zero-length lines, three collinear points, parallel carriers) gives the
//   defined answer of each operation (false, -1, 0, an empty result), never NaN.
inline constexpr double kQDEqualPoint = 1e-5;
inline constexpr double kQDEqualPoint2 = 1e-10;
inline constexpr double kQDBulgeTol = 1e-5;

class KyrEntityGeometry;
class KyGeMatrix2d;
class KyGeMatrix3d;
class CVector;
class IKyrStream;
class MTfm;

struct FPoint {
  double x = 0.0;
  double y = 0.0;

  FPoint() = default;
  FPoint(double xx, double yy) : x(xx), y(yy) {}
  bool isEqual(const FPoint& p, double tol = kQDEqualPoint) const { return distance2(p) <= tol * tol; }
  double distance2(const FPoint& p) const { return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y); }
  double distance(const FPoint& p) const;
  double length() const;  // as a vector
  FPoint operator+(const FPoint& p) const { return {x + p.x, y + p.y}; }
  FPoint operator-(const FPoint& p) const { return {x - p.x, y - p.y}; }
  FPoint operator*(double s) const { return {x * s, y * s}; }
  bool operator==(const FPoint& p) const { return x == p.x && y == p.y; }
  bool operator!=(const FPoint& p) const { return !(*this == p); }
  void transformBy(const KyGeMatrix3d& m);  // as the point (x, y, 0), keeping its x and y
};

// An empty rectangle has top < bottom (as built by default); growing it by a point sets it.
struct FRect {
  double top = -1e300;
  double bottom = 1e300;
  double left = 1e300;
  double right = -1e300;

  bool isEmpty() const { return top < bottom || right < left; }
  void add(const FPoint& p) {
    if (isEmpty()) {
      top = bottom = p.y;
      left = right = p.x;
      return;
    }
    top = std::max(top, p.y), bottom = std::min(bottom, p.y);
    left = std::min(left, p.x), right = std::max(right, p.x);
  }
  void add(const FRect& r) {
    if (r.isEmpty()) return;
    add(FPoint(r.left, r.bottom));
    add(FPoint(r.right, r.top));
  }
  bool intersects(const FRect& r, double tol = 0.0) const {
    return !isEmpty() && !r.isEmpty() && left <= r.right + tol && r.left <= right + tol && bottom <= r.top + tol && r.bottom <= top + tol;
  }
  bool contains(const FPoint& p, double tol = 0.0) const {
    return p.x >= left - tol && p.x <= right + tol && p.y >= bottom - tol && p.y <= top + tol;
  }
};

// One segment of a plan outline: straight, or a circular arc given by its bulge.
class MLine {
public:
  MLine() = default;
  MLine(const FPoint& s, const FPoint& e, double b = 0.0, uint32_t f = 0) : start(s), end(e), bulge(b), flags(f) {}
  // From a line (256) or circular-arc (512) entry; any other entry gives an invalid line.
  explicit MLine(const KyrEntityGeometry& g);

  void set(const FPoint& s, const FPoint& e, double b = 0.0) { start = s, end = e, bulge = b; }
  // Sets the arc from s to e about centre c, keeping the present turn (counter-clockwise when the
  // line was straight); equal ends or a centre on the chord give a straight line.
  void setSafeArc(const FPoint& s, const FPoint& e, const FPoint& c);
  // Keeps the ends and the turn; the centre is moved onto the ends' bisector (its projection).
  void setCenter(const FPoint& c);

  bool isArc() const;
  bool isValid() const;  // finite values and ends apart
  double length() const;
  double radius() const;  // 0 for a straight line
  double sweep() const;   // signed, radians; 0 for a straight line
  double angle() const;   // of the chord start->end, degrees
  double startAngle() const;  // arcs: the angle from the centre to the start, degrees; 0 straight
  double endAngle() const;
  FPoint middle() const;  // halfway along the segment
  FPoint center() const;  // arc centre; the middle of a straight line
  bool getCenter(FPoint& c) const;  // false for a straight line
  FPoint asVector() const { return end - start; }
  // The unit normal towards the positive (right) side, at the point of the segment nearest to p
  // (at the start when p is null); zero for a degenerate line.
  FPoint normal(const FPoint* p = nullptr) const;
  // The tangent direction at the parameter t in [0, 1] (unit).
  FPoint tangentAt(double t) const;

  // The point at parameter t in [0, 1] along the segment's length.
  FPoint getPointOnLine(double t) const;
  // The point at distance d along the segment from its start (d < 0 from the end backwards);
  // false (out unchanged) when |d| exceeds the length.
  bool getPointAtDistance(double d, FPoint& out) const;
  // The point at distance d along the carrier measured from `from` towards the end.
  FPoint getPointAtDistance(const FPoint& from, double d) const;
  FPoint getNearestPoint(const FPoint& p) const;  // on the segment
  double getDistance(const FPoint& p) const;      // from p to the segment
  // Signed distance along the carrier from a to b (their projections); arcs along the circle.
  double getDistance(const FPoint& a, const FPoint& b) const;
  // Parameter in [0, 1] of the segment point nearest to p.
  double paramOf(const FPoint& p) const;
  // The parallel segment at a signed offset (positive: right side). An arc whose radius would
  // vanish or turn negative gives an invalid (degenerate) line.
  MLine getParallel(double offset) const;
  int getPointDisposition(const FPoint& p) const;  // -1, 0 (on the carrier within tolerance), 1
  bool isContain(const FPoint& p, double tol = kQDEqualPoint) const;  // on the segment

  // The first crossing of the two segments (arcs included); false when they do not meet or only
  // overlap (collinear or on one circle).
  bool cross(const MLine& other, FPoint& out) const;
  // All crossings of the two segments: 0, 1 or 2 points (overlaps give their shared end points).
  int crossAll(const MLine& other, FPoint& p1, FPoint& p2) const;
  // The crossings of the carriers (infinite line or full circle): 0, 1 (tangent) or 2 points.
  int superCross(const MLine& other, FPoint& p1, FPoint& p2) const;
  bool superCross(const MLine& other, FPoint& p1) const {
    FPoint p2;
    return superCross(other, p1, p2) > 0;
  }

  void reverse();
  // A mirroring (negative determinant in the plane) turns the arc the other way. Non-uniform
  // scaling cannot keep an arc circular: the ends move and the bulge stays.
  void transformBy(const KyGeMatrix2d& m);
  void transformBy(const KyGeMatrix3d& m);  // in the XY plane
  void transformBy(const MTfm& tfm);        // a placement, possibly bent
  FRect extents() const;
  // A new vector path of this segment (one reference for the caller).
  CVector* asCVector() const;
  bool asEntityGeometry(KyrEntityGeometry& out) const;

  // Five doubles (start x, y, end x, y, bulge) and a dword of flags. write answers the stream's
  // first failure; read answers 0 or E_FAIL (short item, wrong tag, a value that is not finite)
  // and then leaves the line as it was.
  long write(IKyrStream* stream) const;
  long read(IKyrStream* stream);

  bool operator==(const MLine& o) const { return start == o.start && end == o.end && bulge == o.bulge && flags == o.flags; }
  bool operator!=(const MLine& o) const { return !(*this == o); }

  FPoint start;
  FPoint end;
  double bulge = 0.0;
  uint32_t flags = 0;
};

// The array of segments of outlines; its stream block is version 1.0, a dword count and the lines,
// without a block end. read refuses a count that the bytes left cannot hold, a newer major
// (0x8004BA10) and any bad line, and then leaves the array as it was.
class MLineArray : public KyrArray<MLine, const MLine&> {
public:
  MLineArray() = default;
  long write(IKyrStream* stream) const;
  long read(IKyrStream* stream);
  FRect extents() const;
};
