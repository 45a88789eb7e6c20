// The four drawing forms of the gradient sign: on a plan, on a cone's axis, along its line, on a shelf.
#include <cmath>

#include "gradient/KyGradient.h"
#include "kytyp/IKyGeometryBuilder.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

KyGeVector3d perp(const KyGeVector3d& t) { return KyGeVector3d(-t.y, t.x, 0.0); }

KyGeVector3d readable(KyGeVector3d t) { return t.x < 0 ? -t : t; }
}  // namespace

HRESULT CKyGradient::onDraw(IKyGeometryBuilder* b) {
  if (!b) return E_POINTER;
  const double s = scale();
  const double a = real(kGpTextHeight), bi = real(kGpVerticalIndent), c = real(kGpShelfIndent), d = real(kGpArrowSize);
  const uint32_t std = standard();
  const KyrStringW style = GetTextStyle();
  b->setTextHeight(a * s);
  b->setTextStyle(style.c_str());
  b->setMode(2);
  b->setLineWeight(-4);
  const uint32_t c0 = (std & 0x402) ? 0xFC000000u : 0xFF000000u;
  const uint32_t textColour = uint32_t(integer(kGpTextColour));
  b->setColor(c0);
  const double w = b->getTextWidth(m_text.c_str(), a * s);
  // The side code names the text among the sign's drawn pieces.
  auto text = [&](const KyGePoint3d& at, const KyGeVector3d& dir, int side) {
    b->setColor(textColour);
    b->addText(at, dir, m_text.c_str(), nullptr, 0, 2, false, side < 0 ? 1 : 0);
    b->setColor(c0);
  };
  if (IsOnPlan()) {
    const double L = w + 2 * c * s;
    b->addLine(m_point, m_point + m_lineDir * L);
    b->addArrow(m_point + m_lineDir * (L + d * s), m_point + m_lineDir * L, 0, d * s);
    KyGeVector3d t = m_lineDir;
    KyGePoint3d base = m_point;
    if (t.x < 0) {
      t = -t;
      base = m_point + m_lineDir * w;
    }
    text(base + (m_lineDir * c + perp(t) * bi) * s, t, 1);
    return S_OK;
  }
  const KyGePoint3d A = IsTextLeader() ? m_textPoint : m_point;
  if ((m_flags & (kGrConeAxis | kGrTaper)) == (kGrConeAxis | kGrTaper)) {
    const KyGeVector3d axis = m_baseDir.length() > 0 ? m_baseDir.normal() : KyGeVector3d(1, 0, 0);
    const KyGePoint3d F = m_point + axis * ((A - m_point).dotProduct(axis));
    const KyGeVector3d t = readable(axis);
    text(F + perp(t) * s * bi, t, -1);
    return S_OK;
  }
  // C: the foot of A on the sloped line.
  const KyGePoint3d C = m_point + m_lineDir * ((A - m_point).dotProduct(m_lineDir));
  if ((std & 0x84) == 0 && C.distanceTo(A) <= d * s) {
    const KyGeVector3d t = readable(m_lineDir);
    text(C + perp(t) * s * bi, t, -1);
    return S_OK;
  }
  double h = 0;
  if ((m_flags & kGrTaper) && (std & 0x84)) {
    h = 2 * b->getTextHeight();
    b->setMode(1);
    b->setLineWeight(-3);
    double ang = std::atan2(m_lineDir.y, m_lineDir.x) - std::atan2(m_baseDir.y, m_baseDir.x);
    while (ang < 0) ang += 2 * kPi;
    const bool first = ang < kPi / 2 || (ang > kPi && ang < 3 * kPi / 2);
    const bool toMinusX = IsAssociative() ? first : !IsRightToLeft();
    const KyGePoint3d T = m_textPoint;
    KyGePoint3d pts[4];
    if (toMinusX) {
      pts[0] = T + KyGeVector3d(0.5 * h, 0, 0), pts[1] = T + KyGeVector3d(1.5 * h, 0.25 * h, 0);
      pts[2] = T + KyGeVector3d(1.5 * h, -0.25 * h, 0), pts[3] = pts[0];
    } else {
      pts[0] = T + KyGeVector3d(0.5 * h, 0.25 * h, 0), pts[1] = T + KyGeVector3d(1.5 * h, 0, 0);
      pts[2] = T + KyGeVector3d(0.5 * h, -0.25 * h, 0), pts[3] = pts[0];
    }
    b->addPolyline(pts, nullptr, 4);
    b->setMode(2);
  }
  KyGePoint3d E;
  const KyGeVector3d run(2 * c * s + w + 1.5 * h, 0, 0);
  if ((std & 0x84) || C.x <= A.x) {
    E = A + run;
    text(A + KyGeVector3d(c * s + 1.5 * h, bi * s, 0), KyGeVector3d(1, 0, 0), 1);
  } else {
    E = A - run;
    text(E + KyGeVector3d(c * s + 1.5 * h, bi * s, 0), KyGeVector3d(1, 0, 0), -1);
  }
  b->addLine(E, A);
  b->addLeader(C, A, 0, d * s);
  if (m_point.distanceTo(C) > 1e-9) b->addLine(m_point, C + (C - m_point).normal() * (d * s / 3));
  return S_OK;
}
