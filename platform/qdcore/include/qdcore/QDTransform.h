// Mappings of plan points and lines: the placement transform and the affine base transform.
#pragma once

#include "qdcore/QDGeometry.h"

// A placement: a symbol point p is moved from the base point B to the position P, scaled by
// (sx, sy) about B and turned by the angle (radians):
//   P + R(angle) * (sx * (p.x - B.x), sy * (p.y - B.y)).
// The bent form lays the symbol's x axis along the circle about a centre C through P: the local
// x coordinate becomes an arc length along that circle and the local y coordinate a change of the
// radius (towards C for the side C lies on). Identity when nothing is set.
class MTfm {
public:
  MTfm() = default;

  void set(const FPoint& base, const FPoint& position, double angle, double sx, double sy);
  // radius <= 0 takes the distance from the centre to the position; a centre on the position
  // gives the plain placement.
  void set(const FPoint& base, const FPoint& position, const FPoint& center, double angle, double sx, double sy,
           double radius);
  void setIdentity() { *this = MTfm(); }

  bool isBent() const { return m_bent; }
  // The local frame turns the other way (one of the scales is negative).
  bool isMirror() const { return (m_sx < 0) != (m_sy < 0); }

  FPoint transform(const FPoint& p) const;
  // A straight line stays straight unless the mapping bends it; arcs go through the mapped ends
  // and the mapped middle, so their turn follows the mapping.
  MLine transform(const MLine& line) const;
  void transform(MLineArray& lines) const;

private:
  FPoint m_base;
  FPoint m_position;
  double m_cos = 1.0;
  double m_sin = 0.0;
  double m_sx = 1.0;
  double m_sy = 1.0;
  bool m_bent = false;
  FPoint m_center;
  double m_radius = 0.0;
  double m_side = 1.0;  // +1 when the centre lies left of the placed x axis
};

// An affine mapping of the plane given by corresponding points:
//   x' = a x + b y + c,  y' = d x + e y + f.
// Angles are in degrees and are mapped as directions. Identity when nothing is set.
class CMTfm {
public:
  CMTfm() = default;

  // The mapping that takes p1, p2, p3 to q1, q2, q3; false (mapping unchanged) when p1, p2, p3
  // are collinear or a value is not finite.
  bool SetBase(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& q1, const FPoint& q2,
               const FPoint& q3);
  // The turn and uniform scale (no mirroring) that take p1 to q1 and p2 to q2; false (unchanged)
  // when p1 and p2 or q1 and q2 coincide.
  bool SetOrtoBase(const FPoint& p1, const FPoint& p2, const FPoint& q1, const FPoint& q2);
  void SetIdentity() { *this = CMTfm(); }
  // False (unchanged) when the mapping cannot be inverted.
  bool Invert();

  FPoint transform(const FPoint& p) const;
  // Ends mapped; a mirroring turns an arc the other way (exact for turns, uniform scales and
  // mirrors; other mappings move the ends and keep the bulge's size).
  MLine transform(const MLine& line) const;
  // The direction of the angle mapped, degrees in [0, 360); the input angle when the direction
  // collapses.
  double transformAngle(double degrees) const;
  // The mapped direction's angle in radians in [0, pi): a direction without a sense.
  double transformAxisAngle(double radians) const;
  double det() const { return m_a * m_e - m_b * m_d; }
  bool isMirror() const { return det() < 0; }
  // The mean scale of lengths: sqrt(|det|).
  double scale() const;

private:
  double m_a = 1.0, m_b = 0.0, m_c = 0.0;
  double m_d = 0.0, m_e = 1.0, m_f = 0.0;
};
