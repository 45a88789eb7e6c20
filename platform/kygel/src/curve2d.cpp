// Line segments and circular arcs in the plane.
#include <algorithm>
#include <cmath>

#include "kygel/KyGeCurve2d.h"
#include "kygeutil.h"

double KyGeLineSeg2d::paramOf(const KyGePoint2d& p) const {
  const KyGeVector2d v = m_end - m_start;
  const double vv = v.lengthSqrd();
  return vv == 0.0 ? 0.0 : std::clamp((p - m_start).dotProduct(v) / vv, 0.0, 1.0);
}

bool KyGeLineSeg2d::isParallelTo(const KyGeLineSeg2d& s, const KyGeTol& tol) const { return (m_end - m_start).isParallelTo(s.m_end - s.m_start, tol); }

bool KyGeLineSeg2d::intersectWith(const KyGeLineSeg2d& s, KyGePoint2d& pt, const KyGeTol& tol) const {
  const KyGeVector2d a = m_end - m_start, b = s.m_end - s.m_start;
  if (a.isZeroLength(tol) || b.isZeroLength(tol) || isParallelTo(s, tol)) return false;
  const double den = a.crossProduct(b);
  const double t = (s.m_start - m_start).crossProduct(b) / den;
  const KyGePoint2d x = m_start + a * t;
  if (!isOn(x, tol) || !s.isOn(x, tol)) return false;
  pt = x;
  return true;
}

KyGeLineSeg2d& KyGeLineSeg2d::transformBy(const KyGeMatrix2d& m) {
  m_start.transformBy(m);
  m_end.transformBy(m);
  return *this;
}

KyGeCircArc2d::KyGeCircArc2d(const KyGePoint2d& c, double r, double a0, double a1, const KyGeVector2d& ref, bool cw) { set(c, r, a0, a1, ref, cw); }

KyGeCircArc2d& KyGeCircArc2d::set(const KyGePoint2d& c, double r, double a0, double a1, const KyGeVector2d& ref, bool cw) {
  const KyGeVector2d u = ref.normal();
  if (!(r > 0.0) || !std::isfinite(r) || u.isZeroLength() || !std::isfinite(a0) || !std::isfinite(a1)) return *this;
  m_center = c, m_radius = r, m_ref = u, m_clockwise = cw;
  setAngles(a0, a1);
  return *this;
}

bool KyGeCircArc2d::setAngles(double a0, double a1) {
  if (!std::isfinite(a0) || !std::isfinite(a1)) return false;
  const double sweep = kyge::normSweep(a0, a1);
  m_start = kyge::normAngle(a0);
  m_end = m_start + sweep;
  return true;
}

KyGeCircArc2d& KyGeCircArc2d::set(const KyGePoint2d& p1, const KyGePoint2d& p2, const KyGePoint2d& p3, KyGe::ErrorCondition& err) {
  const KyGeTol& tol = KyGeContext::gTol;
  err = p1.isEqualTo(p2, tol) ? KyGe::kEqualArg1Arg2 : p1.isEqualTo(p3, tol) ? KyGe::kEqualArg1Arg3 : p2.isEqualTo(p3, tol) ? KyGe::kEqualArg2Arg3 : KyGe::kOk;
  if (err != KyGe::kOk) return *this;
  const KyGeVector2d a = p2 - p1, b = p3 - p1;
  const double cross = a.crossProduct(b);
  if (std::fabs(cross) / b.length() <= tol.equalPoint() || cross == 0.0) {
    err = KyGe::kLinearlyDependentArg1Arg2Arg3;
    return *this;
  }
  const double aa = a.lengthSqrd(), bb = b.lengthSqrd();
  const KyGePoint2d c = p1 + KyGeVector2d(b.y * aa - a.y * bb, a.x * bb - b.x * aa) / (2.0 * cross);
  const double r = c.distanceTo(p1);
  const double s = (p1 - c).angle(), e = (p3 - c).angle();
  // Counter-clockwise when p2 lies to the left of p1->p3's turn.
  if (cross > 0) set(c, r, s, e, KyGeVector2d::kXAxis, false);
  else set(c, r, e, s, KyGeVector2d::kXAxis, true);
  return *this;
}

bool KyGeCircArc2d::set(const KyGePoint2d& start, const KyGePoint2d& end, double bulge) {
  if (bulge == 0.0 || !std::isfinite(bulge) || start.isEqualTo(end)) return false;
  const double sweep = 4.0 * std::atan(std::fabs(bulge));
  const KyGePoint2d& from = bulge > 0 ? start : end;
  const KyGePoint2d& to = bulge > 0 ? end : start;
  const double chord = from.distanceTo(to);
  const double r = chord / (2.0 * std::sin(0.5 * sweep));
  const KyGeVector2d left = (to - from).perpVector().normal();
  const KyGePoint2d c = from + (to - from) * 0.5 + left * (r * std::cos(0.5 * sweep));
  const double a0 = (from - c).angle();
  set(c, r, a0, a0 + sweep, KyGeVector2d::kXAxis, bulge < 0);
  return true;
}

bool KyGeCircArc2d::isClosed(const KyGeTol& tol) const { return (KyGe::kTwoPi - (m_end - m_start)) * m_radius <= tol.equalPoint(); }

KyGePoint2d KyGeCircArc2d::evalAngle(double t) const {
  const KyGeVector2d y = m_ref.perpVector();
  return m_center + (m_ref * std::cos(t) + y * std::sin(t)) * m_radius;
}

bool KyGeCircArc2d::containsAngle(double angle, const KyGeTol& tol) const {
  const double eps = tol.equalPoint() / m_radius;
  const double a = kyge::normAngle(angle);
  for (int k = -1; k <= 1; ++k)
    if (a + k * KyGe::kTwoPi >= m_start - eps && a + k * KyGe::kTwoPi <= m_end + eps) return true;
  return false;
}

namespace {
double localAngle(const KyGeCircArc2d& arc, const KyGePoint2d& p) {
  const KyGeVector2d w = p - arc.center(), y = arc.refVec().perpVector();
  return kyge::normAngle(std::atan2(w.dotProduct(y), w.dotProduct(arc.refVec())));
}
}  // namespace

bool KyGeCircArc2d::isOn(const KyGePoint2d& p, const KyGeTol& tol) const {
  return std::fabs(p.distanceTo(m_center) - m_radius) <= tol.equalPoint() && containsAngle(localAngle(*this, p), tol);
}

KyGePoint2d KyGeCircArc2d::closestPointTo(const KyGePoint2d& p) const {
  if (p.isEqualTo(m_center) || !containsAngle(localAngle(*this, p))) {
    const KyGePoint2d s = evalAngle(m_start), e = evalAngle(m_end);
    if (p.isEqualTo(m_center) || !containsAngle(localAngle(*this, p))) return p.distanceTo(s) <= p.distanceTo(e) ? s : e;
  }
  return m_center + (p - m_center).normal() * m_radius;
}

bool KyGeCircArc2d::intersectWith(const KyGeLineSeg2d& s, int& n, KyGePoint2d& p1, KyGePoint2d& p2, const KyGeTol& tol) const {
  n = 0;
  const KyGeVector2d d = s.endPoint() - s.startPoint();
  if (d.isZeroLength(tol)) {
    if (isOn(s.startPoint(), tol)) p1 = s.startPoint(), n = 1;
    return n > 0;
  }
  const KyGeVector2d u = d.normal(), w = s.startPoint() - m_center;
  const double along = w.dotProduct(u), h = std::fabs(w.crossProduct(u));
  KyGePoint2d cand[2];
  int count = 0;
  const KyGePoint2d foot = s.startPoint() - u * along;
  if (std::fabs(h - m_radius) <= tol.equalPoint()) cand[count++] = foot;
  else if (h < m_radius) {
    const double q = std::sqrt(m_radius * m_radius - h * h);
    cand[count++] = foot - u * q;
    cand[count++] = foot + u * q;
  }
  for (int i = 0; i < count; ++i)
    if (s.isOn(cand[i], tol) && containsAngle(localAngle(*this, cand[i]), tol)) (n == 0 ? p1 : p2) = cand[i], ++n;
  return n > 0;
}

bool KyGeCircArc2d::intersectWith(const KyGeCircArc2d& a, int& n, KyGePoint2d& p1, KyGePoint2d& p2, const KyGeTol& tol) const {
  n = 0;
  KyGeVector2d u = a.m_center - m_center;
  const double dist = u.length();
  if (dist <= tol.equalPoint()) return false;
  u = u / dist;
  const double sum = m_radius + a.m_radius, diff = std::fabs(m_radius - a.m_radius);
  KyGePoint2d cand[2];
  int count = 0;
  if (std::fabs(dist - sum) <= tol.equalPoint()) cand[count++] = m_center + u * m_radius;
  else if (std::fabs(dist - diff) <= tol.equalPoint()) cand[count++] = m_center + u * (m_radius >= a.m_radius ? m_radius : -m_radius);
  else if (dist < sum && dist > diff) {
    const double along = (dist * dist + m_radius * m_radius - a.m_radius * a.m_radius) / (2.0 * dist);
    const double h = std::sqrt(std::max(0.0, m_radius * m_radius - along * along));
    cand[count++] = m_center + u * along - u.perpVector() * h;
    cand[count++] = m_center + u * along + u.perpVector() * h;
  }
  for (int i = 0; i < count; ++i)
    if (containsAngle(localAngle(*this, cand[i]), tol) && a.containsAngle(localAngle(a, cand[i]), tol)) (n == 0 ? p1 : p2) = cand[i], ++n;
  return n > 0;
}
