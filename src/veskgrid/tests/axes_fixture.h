// Axis tests: a parameter manager with values of their own, the shipped naming settings, and
// small helpers for points and angles.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "axes/AxisParamManagers.h"
#include "axes/CAxis.h"
#include "testsupport/KyDocumentTest.h"
#include "tests/naming_fixture.h"

struct TestAxisParams : IAxisParamManager {
  double scale = 1.0;
  KyrStringW style = KyrStringW(L"Standard");
  double textHeight = 5.0;
  double radius = 4.0;
  int32_t circleColor = 3, textColor = 5, circleWeight = 25, textWeight = 18;
  double margin = 1.0;
  KyrStringW axisLayer = KyrStringW(L"Axes"), markerLayer = KyrStringW(L"Markers");
  int32_t axisColor = 1, axisWeight = 35;
  double tailRun = 10.0, freeExtension = 5.0, startExtension = 3.0, endExtension = 6.0;

  double getScale() const override { return scale; }
  KyrStringW getTextStyle() const override { return style; }
  double getTextHeight() const override { return textHeight; }
  double getCircleRadius() const override { return radius; }
  int32_t getCircleColor() const override { return circleColor; }
  int32_t getTextColor() const override { return textColor; }
  int32_t getCircleLineWeight() const override { return circleWeight; }
  double getTextMargin() const override { return margin; }
  int32_t getTextLineWeight() const override { return textWeight; }
  KyrStringW getAxisLayer() const override { return axisLayer; }
  KyrStringW getMarkerLayer() const override { return markerLayer; }
  int32_t getAxisColor() const override { return axisColor; }
  int32_t getAxisLineWeight() const override { return axisWeight; }
  double getTailRun() const override { return tailRun; }
  double getFreeExtension() const override { return freeExtension; }
  double getTailExtension(bool atStart) const override { return atStart ? startExtension : endExtension; }
};

// With the platform's managers and a document: axes create cutters and plain entities.
class AxisTest : public KyDocumentTest {
 protected:
  NamingSettingsScope m_names;
  TestAxisParams m_pm;
};

inline KyGePoint3d onCircle(double degrees, double r = 100.0, const KyGePoint3d& c = KyGePoint3d()) {
  const double a = degrees * 3.141592653589793 / 180.0;
  return KyGePoint3d(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z);
}
inline double rad(double degrees) { return degrees * 3.141592653589793 / 180.0; }

#define EXPECT_POINT_NEAR(actual, ex, ey, tol)   \
  do {                                           \
    const KyGePoint3d p_ = (actual);             \
    EXPECT_NEAR(p_.x, (ex), (tol)) << "x";       \
    EXPECT_NEAR(p_.y, (ey), (tol)) << "y";       \
  } while (0)
#define EXPECT_VECTOR_NEAR(actual, ex, ey, tol) EXPECT_POINT_NEAR(KyGePoint3d() + (actual), ex, ey, tol)
