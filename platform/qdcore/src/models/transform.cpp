// Placement and base transforms of plan points and lines.
#include <cmath>

#include "../ArcMath.h"
#include "qdcore/QDPlane.h"
#include "qdcore/QDTransform.h"

namespace {

bool isFiniteValue(double v) { return std::isfinite(v); }

// The line through three points: an arc when they are not collinear, else straight.
MLine throughThree(const FPoint& s, const FPoint& m, const FPoint& e, uint32_t flags) {
  MLine out(s, e, 0.0, flags);
  FPoint c;
  double r = 0.0;
  if (!MGetCircleBy3Points(c, r, s, m, e)) return out;
  // A middle within tolerance of the chord makes no arc worth keeping.
  if (MCalcPoint2LineDisposition(s, e, m) == 0) return out;
  out.bulge = MCalcBulge(c, s, e, &m);
  return out;
}

}  // namespace

void MTfm::set(const FPoint& base, const FPoint& position, double angle, double sx, double sy) {
  m_base = base;
  m_position = position;
  m_cos = isFiniteValue(angle) ? std::cos(angle) : 1.0;
  m_sin = isFiniteValue(angle) ? std::sin(angle) : 0.0;
  m_sx = isFiniteValue(sx) ? sx : 1.0;
  m_sy = isFiniteValue(sy) ? sy : 1.0;
  m_bent = false;
}

void MTfm::set(const FPoint& base, const FPoint& position, const FPoint& center, double angle, double sx,
               double sy, double radius) {
  set(base, position, angle, sx, sy);
  const double d = center.distance(position);
  if (!qd::finite(center) || d <= kQDEqualPoint) return;
  m_center = center;
  m_radius = isFiniteValue(radius) && radius > kQDEqualPoint ? radius : d;
  // The left normal of the placed x axis.
  const FPoint n{-m_sin, m_cos};
  m_side = qd::dot(center - position, n) >= 0 ? 1.0 : -1.0;
  m_bent = true;
}

FPoint MTfm::transform(const FPoint& p) const {
  const double u = m_sx * (p.x - m_base.x), v = m_sy * (p.y - m_base.y);
  if (!m_bent) return {m_position.x + m_cos * u - m_sin * v, m_position.y + m_sin * u + m_cos * v};
  // Arc length u along the circle, v across it: towards the centre when the centre is on the left.
  const double phi = m_side * u / m_radius;
  const double k = (m_radius - m_side * v) / m_radius;
  const FPoint r = m_position - m_center;
  const double c = std::cos(phi), s = std::sin(phi);
  return {m_center.x + (r.x * c - r.y * s) * k, m_center.y + (r.x * s + r.y * c) * k};
}

MLine MTfm::transform(const MLine& line) const {
  if (!m_bent) {
    MLine out(transform(line.start), transform(line.end), line.bulge, line.flags);
    if (isMirror()) out.bulge = -out.bulge;
    return out;
  }
  // Bending: straight pieces along the x axis become arcs, so every line goes through three points.
  return throughThree(transform(line.start), transform(line.getPointOnLine(0.5)), transform(line.end), line.flags);
}

void MTfm::transform(MLineArray& lines) const {
  for (MLine& l : lines) l = transform(l);
}

void MLine::transformBy(const MTfm& tfm) { *this = tfm.transform(*this); }

bool CMTfm::SetBase(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& q1, const FPoint& q2,
                    const FPoint& q3) {
  const FPoint u = p2 - p1, v = p3 - p1;
  const double den = qd::cross(u, v);
  if (!std::isfinite(den) || std::fabs(den) <= kQDEqualPoint2) return false;
  const FPoint U = q2 - q1, V = q3 - q1;
  // Solve [a b; d e] * [u v] = [U V].
  const double a = (U.x * v.y - V.x * u.y) / den, b = (V.x * u.x - U.x * v.x) / den;
  const double d = (U.y * v.y - V.y * u.y) / den, e = (V.y * u.x - U.y * v.x) / den;
  const double c = q1.x - a * p1.x - b * p1.y, f = q1.y - d * p1.x - e * p1.y;
  if (!isFiniteValue(a) || !isFiniteValue(b) || !isFiniteValue(c) || !isFiniteValue(d) || !isFiniteValue(e) || !isFiniteValue(f)) return false;
  m_a = a, m_b = b, m_c = c, m_d = d, m_e = e, m_f = f;
  return true;
}

bool CMTfm::SetOrtoBase(const FPoint& p1, const FPoint& p2, const FPoint& q1, const FPoint& q2) {
  const FPoint u = p2 - p1, U = q2 - q1;
  const double len2 = qd::dot(u, u);
  if (len2 <= kQDEqualPoint2 || qd::dot(U, U) <= kQDEqualPoint2 || !qd::finite(q1) || !qd::finite(p1)) return false;
  // The complex ratio U / u is the turn with the scale.
  const double cr = qd::dot(U, u) / len2, ci = qd::cross(u, U) / len2;
  m_a = cr, m_b = -ci, m_d = ci, m_e = cr;
  m_c = q1.x - m_a * p1.x - m_b * p1.y;
  m_f = q1.y - m_d * p1.x - m_e * p1.y;
  return true;
}

bool CMTfm::Invert() {
  const double dt = det();
  if (!isFiniteValue(dt) || std::fabs(dt) <= 1e-300) return false;
  const double a = m_e / dt, b = -m_b / dt, d = -m_d / dt, e = m_a / dt;
  const double c = -(a * m_c + b * m_f), f = -(d * m_c + e * m_f);
  m_a = a, m_b = b, m_c = c, m_d = d, m_e = e, m_f = f;
  return true;
}

FPoint CMTfm::transform(const FPoint& p) const { return {m_a * p.x + m_b * p.y + m_c, m_d * p.x + m_e * p.y + m_f}; }

MLine CMTfm::transform(const MLine& line) const {
  MLine out(transform(line.start), transform(line.end), line.bulge, line.flags);
  if (isMirror()) out.bulge = -out.bulge;
  return out;
}

double CMTfm::transformAngle(double degrees) const {
  const double r = degrees * qd::kPi / 180.0;
  const double x = std::cos(r), y = std::sin(r);
  const double tx = m_a * x + m_b * y, ty = m_d * x + m_e * y;
  if (!isFiniteValue(tx) || !isFiniteValue(ty) || tx * tx + ty * ty <= 1e-24) return degrees;
  double a = qd::toDegrees(std::atan2(ty, tx));
  // Directions that land within rounding of a full turn read as 0.
  if (a >= 360.0 - 1e-9) a = 0.0;
  return a;
}

double CMTfm::transformAxisAngle(double radians) const {
  const double x = std::cos(radians), y = std::sin(radians);
  const double tx = m_a * x + m_b * y, ty = m_d * x + m_e * y;
  if (!isFiniteValue(tx) || !isFiniteValue(ty) || tx * tx + ty * ty <= 1e-24) return radians;
  double a = std::atan2(ty, tx);
  if (a < 0) a += qd::kPi;
  if (a >= qd::kPi - 1e-12) a = 0.0;
  return a;
}

double CMTfm::scale() const { return std::sqrt(std::fabs(det())); }
