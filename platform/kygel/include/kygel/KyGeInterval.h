// A parameter interval of a curve: bounded, half-bounded or unbounded, with its own tolerance.
#pragma once

class KyGeInterval {
public:
  explicit KyGeInterval(double tol = 1e-12) : m_tol(tol) {}
  // The bounds are ordered on construction, so lower <= upper always holds.
  KyGeInterval(double lower, double upper, double tol = 1e-12);
  // One-sided: boundedBelow chooses which side the bound closes.
  KyGeInterval(bool boundedBelow, double bound, double tol = 1e-12);

  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  // The bound values; meaningful only on the bounded sides.
  void getBounds(double& lower, double& upper) const { lower = m_lower; upper = m_upper; }
  double element() const { return m_lower; }
  double length() const;  // -1 for an interval unbounded on either side
  double tolerance() const { return m_tol; }

  bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isUnBounded() const { return !m_boundedBelow && !m_boundedAbove; }
  // A single value: both bounds equal within the interval's tolerance.
  bool isSingleton() const;
  bool contains(double value) const;
  bool isEqualTo(const KyGeInterval& other) const;

  KyGeInterval& set(double lower, double upper);
  KyGeInterval& set(bool boundedBelow, double bound);
  KyGeInterval& set();  // unbounded
  KyGeInterval& setLower(double lower);
  KyGeInterval& setUpper(double upper);
  KyGeInterval& setTolerance(double tol) { m_tol = tol < 0 ? -tol : tol; return *this; }

  bool operator==(const KyGeInterval& other) const { return isEqualTo(other); }

private:
  double m_lower = 0.0;
  double m_upper = 0.0;
  bool m_boundedBelow = false;
  bool m_boundedAbove = false;
  double m_tol = 1e-12;
};
