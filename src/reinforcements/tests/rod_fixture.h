// Small bars for the rod model tests and a change counter that watches a common rod.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "kyRodModel.h"

namespace rodtest {

// A bar through the given knots with the given diameter, its axis built.
inline void build(Rod& rod, std::initializer_list<KyGePoint3d> knots, double diameter = 10.0) {
  rod.SetDiameter(diameter);
  for (const KyGePoint3d& p : knots) EXPECT_EQ(rod.addKnot(p), S_OK);
}

inline const kyrPline3d& axisOf(const Rod& rod) { return *rod.axisCache().pline(); }

// Counts the before-change notices of a common rod.
struct ChangeCounter : IKyCommonRodObserver {
  int count = 0;
  void OnCommonRodChanged() override { ++count; }
};

#define EXPECT_POINT_NEAR(actual, x_, y_, tol)   \
  do {                                          \
    const KyGePoint3d p_ = (actual);            \
    EXPECT_NEAR(p_.x, (x_), (tol));             \
    EXPECT_NEAR(p_.y, (y_), (tol));             \
  } while (0)

}  // namespace rodtest
