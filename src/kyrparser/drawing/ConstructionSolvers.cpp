#include "ConstructionSolvers.h"

#include <algorithm>
#include <cmath>

namespace kyrdraw {

namespace {

std::wstring gMessage;
constexpr double kPi = 3.141592653589793;
constexpr double kTiny = 1e-10;
// Crossings count as one point within this distance (the kernel's default point tolerance).
constexpr double kCrossTol = 1e-10;

using V = KyGeVector3d;

V dir(double a) { return {std::cos(a), std::sin(a), 0}; }
V left(const V& v) { return {-v.y, v.x, 0}; }
V right(const V& v) { return {v.y, -v.x, 0}; }
V vec(const Pt& from, const Pt& to) { return {to.x - from.x, to.y - from.y, to.z - from.z}; }
Pt add(const Pt& p, const V& v) { return {p.x + v.x, p.y + v.y, p.z + v.z}; }
V mul(const V& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
double len(const V& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Pt midXY(const Pt& a, const Pt& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, 0}; }
// A zero vector stays zero whatever the length.
V scaledTo(const V& v, double l) {
  const double n = len(v);
  return n < 1e-300 ? V(0, 0, 0) : mul(v, l / n);
}
V turned(const V& v, double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
double polar(const V& v) {
  double a = std::atan2(v.y, v.x);
  if (a < 0) a += 2 * kPi;
  return a;
}
// Unsigned angle between two vectors, 0 to pi.
double between(const V& a, const V& b) {
  const double la = len(a), lb = len(b);
  if (la < 1e-300 || lb < 1e-300) return 0;
  return std::acos(std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb), -1.0, 1.0));
}
bool fail(const wchar_t* text) {
  gMessage = text;
  return false;
}

// Crossing of two lines in the plane; false for parallel lines or lines at different heights.
bool crossLines(const Pt& p1, const V& d1, const Pt& p2, const V& d2, Pt& x) {
  const double det = d1.x * d2.y - d1.y * d2.x;
  if (std::fabs(det) < kTiny * len(d1) * len(d2) || std::fabs(p1.z - p2.z) > kCrossTol) return false;
  const double t = ((p2.x - p1.x) * d2.y - (p2.y - p1.y) * d2.x) / det;
  x = add(p1, mul(d1, t));
  return true;
}

int crossCircles(double r1, const Pt& c1, double r2, const Pt& c2, Pt& x1, Pt& x2) {
  r1 = std::fabs(r1), r2 = std::fabs(r2);
  const V d = vec(c1, c2);
  const double dl = std::hypot(d.x, d.y);
  if (dl < kCrossTol || std::fabs(c1.z - c2.z) > kCrossTol) return 0;
  if (dl > r1 + r2 + kCrossTol || dl < std::fabs(r1 - r2) - kCrossTol) return 0;
  const double a = (r1 * r1 - r2 * r2 + dl * dl) / (2 * dl);
  const double h2 = r1 * r1 - a * a;
  const V u = mul(d, 1 / dl);
  const Pt m = add(c1, mul(u, a));
  if (h2 <= kCrossTol * kCrossTol) {
    x1 = m;
    return 1;
  }
  const double h = std::sqrt(h2);
  x1 = add(m, mul(left(u), h));
  x2 = add(m, mul(right(u), h));
  return 2;
}

int crossCircleLine(double r, const Pt& c, const Pt& p, const V& u0, Pt& x1, Pt& x2) {
  r = std::fabs(r);
  const V u = scaledTo(u0, 1);
  if (len(u) < 0.5 || std::fabs(p.z - c.z) > kCrossTol) return 0;
  const V pc = vec(p, c);
  const Pt f = add(p, mul(u, pc.x * u.x + pc.y * u.y));
  const double h = len(vec(f, c));
  if (h > r + kCrossTol) return 0;
  if (std::fabs(h - r) <= kCrossTol) {
    x1 = f;
    return 1;
  }
  const double s = std::sqrt(r * r - h * h);
  x1 = add(f, mul(u, -s));
  x2 = add(f, mul(u, s));
  return 2;
}

double choiceAngle(const V& v) {
  const double a = polar(v);
  return std::fabs(2 * kPi - a) <= 0.00001 ? 0 : a;
}

Pt choose(int n, const Pt& x1, const Pt& x2, const Pt& about, int choice) {
  if (n == 1) return x1;
  const double a1 = choiceAngle(vec(about, x1)), a2 = choiceAngle(vec(about, x2));
  if (choice == 1) return a1 < a2 ? x1 : x2;
  if (choice == 2) return a1 > a2 ? x1 : x2;
  return x2;
}

}  // namespace

const std::wstring& SolverMessage() { return gMessage; }
void SetSolverMessage(const wchar_t* text) { gMessage = text ? text : L""; }

// ---- intersections and direct points ----

bool asLinesIntersect(const Pt& p1, double a1, const Pt& p2, double a2, Pt& x) {
  if (!crossLines(p1, dir(a1), p2, dir(a2), x)) return fail(L"asLinesIntersect: no cross point;\n");
  return true;
}

bool asLinesIntersectAxis(double c, double f, const Pt& p2, double a2, Pt& x) {
  const bool horizontal = f == 0;
  const Pt p1 = horizontal ? Pt(0, c, 0) : Pt(c, 0, 0);
  const V d1 = horizontal ? V(1, 0, 0) : V(0, 1, 0);
  if (!crossLines(p1, d1, p2, dir(a2), x)) return fail(L"asLinesIntersect: no cross point;\n");
  return true;
}

bool asArcArcIntersect(double r1, const Pt& c1, double r2, const Pt& c2, int choice, Pt& x) {
  Pt x1, x2;
  const int n = crossCircles(r1, c1, r2, c2, x1, x2);
  if (n == 0) return fail(L"asArcArcIntersect: no cross point;\n");
  const Pt m((c1.x + c2.x) / 2, (c1.y + c2.y) / 2, (c1.z + c2.z) / 2);
  x = choose(n, x1, x2, m, choice);
  return true;
}

bool asArcLineIntersect(double r, const Pt& c, const Pt& p, double a, int choice, Pt& x) {
  Pt x1, x2;
  const int n = crossCircleLine(r, c, p, dir(a), x1, x2);
  if (n == 0) return fail(L"asArcLineIntersect: no cross point;\n");
  x = choose(n, x1, x2, c, choice);
  return true;
}

bool asArcLineIntersectAxis(double r, const Pt& c, double cc, double f, int choice, Pt& x) {
  if (f == 0) return asArcLineIntersect(r, c, Pt(0, cc, 0), 0, choice, x);
  return asArcLineIntersect(r, c, Pt(cc, 0, 0), 1.5707963267948966, choice, x);
}

bool asHVTanget(double d, const Pt& p, int q, Pt& o1, Pt& o2, Pt& o3) {
  const double r = std::fabs(d);
  const V vy(0, q < 3 ? r : -r, 0);
  const V vx(q == 1 || q == 4 ? r : -r, 0, 0);
  o1 = add(p, vy);
  o2 = add(p, vx);
  o3 = add(add(p, vy), vx);
  if (q > 4) return fail(L"asHVTanget: non-correct quarter;\n");
  return true;
}

bool asPointOfContact(double r, const Pt& p, double a, int side, Pt& o) {
  const V n(-r * std::sin(a), r * std::cos(a), 0);
  o = side == 0 ? add(p, n) : add(p, mul(n, -1));
  return true;
}

bool asRemotePointTo(const Pt& p, const Pt& t, double d, Pt& o) {
  const V v = vec(p, t);
  if (len(v) < kTiny) return fail(L"asRemotePoint: the direction point is the start point;\n");
  o = add(p, scaledTo(v, d));
  return true;
}

bool asRemotePointAt(const Pt& p, double a, double d, Pt& o) {
  o = add(p, mul(dir(a), d));
  return true;
}

bool asAxisNumbers(double c1, double c2, int mode, Pt& o1, Pt& o2, double& angle) {
  const double m = (c1 + c2) / 2;
  if (mode == 0) {
    o1 = Pt(m, 0, 0), o2 = Pt(m, 1, 0), angle = 90;
  } else {
    o1 = Pt(0, m, 0), o2 = Pt(1, m, 0), angle = 0;
  }
  return true;
}

bool asAxisPoints(const Pt& a, const Pt& b, Pt& o1, Pt& o2, double& angle) {
  o1 = midXY(a, b);
  V n = left(vec(a, b));
  if (len(n) < kTiny) return fail(L"asAxis: the two points coincide;\n");
  const double pa = polar(n);
  if (pa > kPi || std::fabs(pa - kPi) <= 0.00001) n = mul(n, -1);
  n = scaledTo(n, 1);
  o2 = add(o1, n);
  angle = polar(n) * 180 / kPi;
  return true;
}

bool asEllPoint(const Pt& c, double ra, double rb, double a, double b, Pt& o) {
  const Pt e(c.x, c.y, 0);
  const V u = dir(b), v = left(u), w = dir(b + a);
  const double wu = w.x * u.x + w.y * u.y, wv = w.x * v.x + w.y * v.y;
  if (std::fabs(ra) < kTiny || std::fabs(rb) < kTiny) return true;
  const double q = (wu / ra) * (wu / ra) + (wv / rb) * (wv / rb);
  const double t = 1 / std::sqrt(q);
  if (t <= 2 * std::fabs(ra) + kCrossTol) {
    o = add(e, mul(w, t));
    o.z = 0;
  }
  return true;
}

// ---- tangents and corner fillets ----

namespace {
// Half the corner angle, or false with the message and the substitute angle.
bool halfCorner(const V& v1, const V& v2, double& phi) {
  phi = between(v1, v2) / 2;
  if (std::fabs(kPi / 2 - phi) <= 0.0001) {
    phi = 57.29;
    return fail(L"asTanget: uncorrect argument of tanges func;\n");
  }
  return true;
}
bool degenerateCorner(double phi) { return std::fabs(std::sin(phi)) < kTiny || std::fabs(std::tan(phi)) < kTiny; }
}  // namespace

bool asTangetCorner(const V& v1, const V& v2, double r, const Pt& p, Pt& o1, Pt& o2, Pt& o3) {
  double phi;
  bool ok = halfCorner(v1, v2, phi);
  if (degenerateCorner(phi)) return fail(L"asTanget: uncorrect argument of tanges func;\n");
  const double t = r / std::tan(phi);
  o1 = add(p, scaledTo(v1, t));
  o2 = add(p, scaledTo(v2, t));
  o3 = add(p, scaledTo(vec(p, midXY(o1, o2)), r / std::sin(phi)));
  return ok;
}

bool asTangetCornerThrough(const V& v1, const V& v2, const Pt& p1, const Pt& p2, double& r, Pt& o2, Pt& o3) {
  double phi;
  bool ok = halfCorner(v1, v2, phi);
  if (degenerateCorner(phi)) return fail(L"asTanget: uncorrect argument of tanges func;\n");
  const double d = len(vec(p1, p2));
  r = d * std::tan(phi);
  o2 = add(p1, scaledTo(v2, d));
  o3 = add(p1, scaledTo(vec(p1, midXY(p2, o2)), r / std::sin(phi)));
  return ok;
}

bool asTangetCircles(const Pt& c1, const Pt& c2, double r1, double r2, int type, Pt& o1, Pt& o2) {
  if (type < 4) {
    const bool leftSide = type == 1 || type == 3;
    if (std::fabs(r2 - r1) <= 0.00001) {
      V n = scaledTo(left(vec(c2, c1)), r1);
      if (leftSide) n = mul(n, -1);
      o1 = add(c1, n);
      o2 = add(c2, n);
      return true;
    }
    const bool exchanged = r2 > r1;
    const Pt& a = exchanged ? c2 : c1;
    const Pt& b = exchanged ? c1 : c2;
    const double ra = exchanged ? r2 : r1, rb = exchanged ? r1 : r2;
    const double delta = ra - rb, d = len(vec(a, b));
    if (delta > d || d < kTiny) return fail(L"asTanget: uncorrect argument;\n");
    const double l = std::sqrt(std::fabs(d * d - delta * delta));
    const double theta = std::asin(delta / d);
    const bool ccw = leftSide ? exchanged : !exchanged;
    const V v = mul(turned(vec(b, a), ccw ? theta : -theta), l / d);
    const V w = vec(a, add(b, v));
    const Pt ta = add(a, mul(w, ra / delta)), tb = add(b, mul(w, rb / delta));
    o1 = exchanged ? tb : ta;
    o2 = exchanged ? ta : tb;
    return true;
  }
  const double s = std::fabs(r1 + r2), d = len(vec(c1, c2));
  if (s > d || d < kTiny) return fail(L"asIntTanget: uncorrect argument;\n");
  if (s < kTiny) {
    o1 = c1, o2 = c2;
    return true;
  }
  const double l = std::sqrt(std::fabs(d * d - s * s));
  const double theta = std::asin(s / d);
  const V v = mul(turned(vec(c1, c2), type == 5 ? -theta : theta), l / d);
  const V w = vec(c2, add(c1, v));
  o1 = add(c1, mul(w, -r1 / s));
  o2 = add(c2, mul(w, r2 / s));
  return true;
}

// ---- triangles, arc heights, angles ----

bool asIsoscelesTriangle(double a, double b, double w, const Pt& p, int mode, Pt& o1, Pt& o2, Pt& o3) {
  const V u = dir(a);
  const double h = w / 2;
  double height;
  bool ok = true;
  if (mode == 0) {
    if (std::fabs(kPi - b) <= 0.0001) {
      b = 57.29;
      ok = fail(L"asIsoscelesTriangle: uncorrect argument of tanges func;\n");
    }
    const double t = std::tan(b / 2);
    if (std::fabs(t) < kTiny) return fail(L"asIsoscelesTriangle: uncorrect argument of tanges func;\n");
    height = h / t;
  } else {
    height = std::sqrt(std::fabs(b * b - h * h));
    if (std::fabs(h) > std::fabs(b)) ok = fail(L"asIsoscelesTriangle: sqrt from negative number;\n");
  }
  const Pt f = add(p, mul(u, height));
  o1 = add(f, mul(left(u), h));
  o2 = add(f, mul(left(u), -h));
  o3 = f;
  return ok;
}

bool asIsoscelesApex(const Pt& p1, const Pt& p2, double x, int mode, Pt& o) {
  const V m = mul(vec(p1, p2), 0.5);
  const double a = len(m);
  const Pt middle = add(p1, m);
  if (a < kTiny) return fail(mode == 0 ? L"asIsoscelesTriangle: sqrt from negative number;\n"
                                       : L"asIsoscelesTriangle: uncorrect argument of tanges func;\n");
  if (mode == 0) {
    o = add(middle, scaledTo(left(m), std::sqrt(std::fabs(x * x - a * a))));
    if (a > std::fabs(x)) return fail(L"asIsoscelesTriangle: sqrt from negative number;\n");
    return true;
  }
  // x is the apex angle: the apex stands a / tan(x / 2) from the middle of the base.
  const double t = std::tan(x / 2);
  if (!(x > 0 && x < kPi) || std::fabs(t) < kTiny) {
    o = middle;
    return fail(L"asIsoscelesTriangle: uncorrect argument of tanges func;\n");
  }
  o = add(middle, scaledTo(left(m), a / t));
  return true;
}

bool asRightTriangleAxis(const Pt& p, double e, double a, double c, int axis, Pt& o) {
  const V u = dir(a);
  const Pt q = add(p, scaledTo(left(u), e));
  const bool ok = axis == 0 ? crossLines(q, u, Pt(c, 0, 0), V(0, 1, 0), o) : crossLines(q, u, Pt(0, c, 0), V(1, 0, 0), o);
  if (!ok) return fail(L"asRightTriangle: no cross point;\n");
  return true;
}

bool asRightTriangleTwo(double x, const Pt& p1, const Pt& p2, Pt& o1, Pt& o2) {
  const V d = vec(p1, p2);
  const double dl = len(d), l = std::sqrt(std::fabs(dl * dl - x * x));
  bool ok = true;
  double s = dl < 0.0000001 ? 2 : x / dl;
  if (dl < 0.0000001 || std::fabs(s) > 1 || std::fabs(x) > std::fabs(dl)) {
    ok = fail(L"asRightTriangle: uncorrect argument;\n");
    s = 1;
  }
  const double theta = std::asin(s);
  o1 = add(p1, scaledTo(turned(d, theta), l));
  o2 = add(p1, scaledTo(turned(d, -theta), l));
  return ok;
}

bool asRightTriangleOne(double x, const Pt& p1, const Pt& p2, int mode, Pt& o) {
  V n = left(vec(p1, p2));
  if (mode == 3) n = mul(n, -1);
  o = add(p2, scaledTo(n, x));
  return true;
}

bool asArcHeigth(const Pt& p1, const Pt& p2, double h, Pt& centre, Pt& middle, Pt& chordMiddle, double& radius) {
  const double s = len(vec(p1, p2)) / 2, c = std::sqrt(std::fabs(h * h + s * s));
  const V n = left(vec(p1, p2));
  chordMiddle = midXY(p1, p2);
  if (c < kTiny) return fail(L"asArcHeigth: uncorrect argument;\n");
  const double q = h / c;
  const double beta = kPi - 2 * std::acos(std::clamp(q, -1.0, 1.0));
  middle = add(chordMiddle, scaledTo(n, h));
  // No radius for a zero height or a zero chord: the centre is not computed.
  if (std::fabs(std::sin(beta)) < kTiny || s < kTiny) return fail(L"asArcHeigth: uncorrect argument;\n");
  radius = s / std::sin(beta);
  centre = add(chordMiddle, scaledTo(n, h - radius));
  if (h < 0 || std::fabs(q) > 1) return fail(L"asArcHeigth: uncorrect argument;\n");
  return true;
}

bool asTrmCos(double a, double b, double c, double& angle) {
  if (std::fabs(a) < 0.0000000001 || std::fabs(b) < 0.0000000001) {
    angle = 0;
    return fail(L"asTrmCos: uncorrect argument of acos func;\n");
  }
  const double k = (a * a + b * b - c * c) / (2 * a * b);
  if (std::fabs(k) > 1) {
    angle = k * 180 / kPi;
    return fail(L"asTrmCos: uncorrect argument of acos func;\n");
  }
  angle = std::acos(k) * 180 / kPi;
  return true;
}

// ---- circle-to-line smoothing ----

namespace {
// Foot of the perpendicular from p to the line through q along u, and its distance (-1: no line).
double footOf(const Pt& p, const Pt& q, const V& u, Pt& f) {
  const auto cut = [](double v) { return std::fabs(v) <= 0.0001 ? 0.0 : v; };
  const double a = cut(u.y), b = cut(-u.x), c = cut(-(q.x * a + q.y * b));
  const double k = a * p.x + b * p.y + c, n = a * a + b * b;
  if (n < 0.0000000001) return -1;
  f = Pt(p.x - a * k / n, p.y - b * k / n, 0);
  return std::fabs(k) / std::sqrt(n);
}
}  // namespace

bool asSmoothnessPoint(const Pt& p, double a, double b, double alpha, const Pt& q, int mode, Pt& o1, Pt& o2, Pt& o3) {
  const V u = dir(alpha);
  Pt f;
  const double h = footOf(p, q, u, f);
  const V pf = vec(p, f);
  if (mode == 0 || mode == 13) {
    const wchar_t* const msg = L"asSmoothness: unexpected negative value;\n";
    const double delta = std::fabs(a - b);
    if (h < kTiny || delta < kTiny) return fail(msg);
    bool ok = true;
    if (mode == 0) {
      const double e = h - b, s = std::sqrt(std::fabs(delta * delta - e * e));
      if (std::fabs(e) > delta) ok = fail(msg);
      const Pt t = add(f, mul(u, s));
      const Pt m = add(t, mul(pf, -b / h));
      o1 = t, o3 = m, o2 = add(p, mul(vec(p, m), a / (a - b)));
      return ok;
    }
    const double g = h + b, s = std::sqrt(std::fabs(delta * delta - g * g));
    if (std::fabs(g) > delta) ok = fail(msg);
    const Pt m = add(add(p, mul(pf, g / h)), mul(u, s));
    o3 = m, o1 = add(m, mul(pf, -b / h)), o2 = add(m, mul(vec(p, m), b / delta));
    return ok;
  }
  if (mode == 16 || mode == 17) {
    const double delta = std::fabs(a - b), s = std::sqrt(std::fabs(delta * delta - b * b));
    bool ok = true;
    if (std::fabs(b) > delta) ok = fail(L"asSmoothness: sqrt from negative value;\n");
    if (delta < kTiny) return fail(L"asSmoothness: sqrt from negative value;\n");
    const Pt t = add(p, mul(u, s));
    const Pt m = add(t, mul(mode == 16 ? left(u) : right(u), b));
    o1 = t, o3 = m, o2 = add(m, mul(vec(p, m), b / delta));
    return ok;
  }
  if (mode == 1 || mode == 5 || mode == 7 || mode == 8) {
    const double sum = a + b, g = mode == 1 ? h + b : h - b, bigG = std::fabs(g);
    const double s = std::sqrt(std::fabs(sum * sum - bigG * bigG));
    bool ok = true;
    if (h < 0 || bigG > std::fabs(sum)) ok = fail(L"asInflectionSmoothness: unexpected negative value;\n");
    if ((mode == 7 || mode == 8) && std::fabs(h) < 0.00001) ok = fail(L"asInflectionSmoothness: unstable topology!;\n");
    const V v = mul(u, s);
    Pt m, t;
    if (mode == 1 || mode == 5) {
      if (h < kTiny) return fail(L"asInflectionSmoothness: unexpected negative value;\n");
      m = add(add(p, v), mul(pf, bigG / h));
      t = add(f, v);
    } else {
      t = add(p, v);
      m = add(t, mul(mode == 7 ? left(u) : right(u), b));
    }
    o1 = t, o3 = m, o2 = add(m, scaledTo(vec(m, p), b));
    return ok;
  }
  if (mode == 2) {
    if (std::fabs(a) < kTiny) return fail(L"asSmoothness: unexpected negative value;\n");
    const Pt m = add(q, mul(vec(q, p), b / a));
    o1 = add(m, mul(left(u), b)), o2 = m;
    return true;
  }
  if (mode == 3) {
    const Pt m = add(q, mul(left(u), b));
    o1 = add(p, scaledTo(vec(m, p), a)), o2 = m;
    return true;
  }
  return true;
}

bool asSmoothnessNumber(const Pt& p, double a, double b, double alpha, double x, int mode, Pt& o1, Pt& o2, Pt& o3) {
  if (mode == 0) {
    const V u = dir(alpha);
    const double delta = a - b, e = x - b, s = std::sqrt(std::fabs(delta * delta - e * e));
    bool ok = true;
    if (std::fabs(e) > std::fabs(delta)) ok = fail(L"asSmoothness: sqrt from negative value;\n");
    if (std::fabs(x) < kTiny || std::fabs(delta) < kTiny) return fail(L"asSmoothness: sqrt from negative value;\n");
    const V n = mul(left(u), x);
    const Pt t = add(add(p, n), mul(u, s));
    const Pt m = add(t, mul(n, -b / std::fabs(x)));
    o1 = t, o3 = m, o2 = add(p, mul(vec(p, m), a / delta));
    return ok;
  }
  static const struct {
    int mode, construction;
    bool onY;
  } kTable[] = {{1, 0, false},  {2, 0, true},   {14, 13, false}, {15, 13, true}, {18, 16, false}, {19, 16, true},
                {20, 17, false}, {21, 17, true}, {3, 1, false},   {4, 1, true},   {5, 5, false},   {6, 5, true},
                {9, 7, false},   {10, 7, true},  {11, 8, false},  {12, 8, true}};
  for (const auto& row : kTable)
    if (row.mode == mode)
      return asSmoothnessPoint(p, a, b, alpha, row.onY ? Pt(0, x, 0) : Pt(x, 0, 0), row.construction, o1, o2, o3);
  return true;
}

bool asSmoothnessThrough(const Pt& p, double a, double b, const Pt& q, int mode, Pt& o1, Pt& o2) {
  const double l = len(vec(p, q));
  const bool outer = mode < 4;
  const double s = outer ? std::fabs(a + b) : std::fabs(a - b);
  const wchar_t* const msg =
      outer ? L"asInflectionSmoothness: uncorrect argument of acos func;\n" : L"asSmoothness: uncorrect argument of acos func;\n";
  if (std::fabs(l) < 0.0000000001 || std::fabs(b) < 0.0000000001 || s < kTiny) return fail(msg);
  const double k = (l * l + b * b - s * s) / (2 * l * b);
  if (std::fabs(k) > 1) return fail(msg);
  const double phi = std::acos(k);
  const bool ccw = outer ? mode == 0 : mode == 4;
  const Pt m = add(q, turned(scaledTo(vec(q, p), b), ccw ? phi : -phi));
  o2 = m;
  o1 = outer ? add(m, mul(vec(m, p), b / s)) : add(m, mul(vec(p, m), b / s));
  return true;
}

// ---- circle-to-circle and circle-to-axis smoothing ----

bool asASmoothing(const Pt& c1, const Pt& c2, double r1, double f, double r2, int type, Pt& o1, Pt& o2, Pt& o3) {
  if (type < 0 || type > 5) type = 1;
  static const struct {
    bool d1Abs, d1Plus, d2Abs, d2Plus, out1Minus, out2Plus;
  } kTypes[] = {{true, false, false, false, true, true},  {false, true, false, true, false, false},
                {true, false, false, true, false, false}, {false, true, true, false, false, false},
                {false, true, true, false, true, true},   {true, false, false, true, true, true}};
  const auto& t = kTypes[type];
  const double d1 = t.d1Plus ? f + r1 : std::fabs(f - r1);
  const double d2 = t.d2Plus ? f + r2 : t.d2Abs ? std::fabs(f - r2) : f - r2;
  const double d = len(vec(c1, c2));
  if (std::fabs(d) < 0.0000000001 || std::fabs(d1) < 0.0000000001) return fail(L"asASmoothing: uncorrect argument;\n");
  const double k = (d * d + d1 * d1 - d2 * d2) / (2 * d * d1);
  if (std::fabs(k) > 1) return fail(L"asASmoothing: uncorrect argument;\n");
  const Pt m = add(c1, mul(turned(vec(c1, c2), std::acos(k)), d1 / d));
  o3 = m;
  o1 = add(c1, mul(vec(c1, m), (t.out1Minus ? -r1 : r1) / d1));
  if (std::fabs(d2) < kTiny) return fail(L"asASmoothing: uncorrect argument;\n");
  o2 = add(c2, mul(vec(m, c2), (t.out2Plus ? r2 : -r2) / d2));
  return true;
}

bool asTASmoothing(const Pt& p, double r, double f, double c, int type, Pt& o1, Pt& o2) {
  if (type < 0) type = 1;
  if (type > 15) type = 15;
  const bool vertical = type == 0 || type == 1 || type == 4 || type == 5 || type == 8 || type == 9 || type == 12 || type == 13;
  const bool minus = type % 2 == 0;
  const bool inside = type >= 4 && type <= 11;
  const bool kFirst = type <= 3 || (type >= 8 && type <= 11);
  const double dp = type <= 3 ? r + f : inside ? std::fabs(r - f) : std::fabs(r + f);
  const double l = vertical ? std::fabs(c - p.x) : std::fabs(c - p.y);
  double t = std::sqrt(std::fabs(dp * dp - l * l));
  bool ok = true;
  if (std::fabs(dp) < l) ok = fail(L"asTASmoothing: sqrt from negative value;\n");
  if (std::fabs(dp) < kTiny) return fail(L"asTASmoothing: sqrt from negative value;\n");
  if (minus) t = -t;
  Pt m = vertical ? Pt(c, p.y + t, 0) : Pt(p.x + t, c, 0);
  if (std::fabs(t) < 0.00001) {
    if (vertical) m.y = p.y;
    else m.x = p.x;
  }
  const Pt k = inside ? add(m, mul(vec(p, m), f / dp)) : add(m, mul(vec(m, p), f / dp));
  o1 = kFirst ? k : m;
  o2 = kFirst ? m : k;
  return ok;
}

}  // namespace kyrdraw
