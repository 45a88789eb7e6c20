// Tolerances, vectors, points and matrices of the geometry kernel.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "kygel/KyGe.h"

namespace {
constexpr double kPi = KyGe::kPi;

TEST(KyGeTolerance, PointAndVectorComparisons) {
  struct Case { KyGePoint3d a, b; double tol; bool equal; };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 1e-10, true},
      {{1, 2, 3}, {1, 2, 3 + 5e-11}, 1e-10, true},
      {{1, 2, 3}, {1, 2, 3 + 2e-10}, 1e-10, false},
      {{0, 0, 0}, {0.0006, 0.0008, 0}, 1e-3, true},  // distance 0.001 is still equal
      {{0, 0, 0}, {0.0006, 0.0008001, 0}, 1e-3, false},
  };
  for (const Case& c : cases) {
    KyGeTol tol;
    tol.setEqualPoint(c.tol);
    EXPECT_EQ(c.a.isEqualTo(c.b, tol), c.equal) << c.b.z << " " << c.tol;
  }
  EXPECT_DOUBLE_EQ(KyGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_DOUBLE_EQ(KyGeContext::gTol.equalVector(), 1e-10);
}

TEST(KyGeVector, ParallelCodirectionalAndZero) {
  const KyGeVector3d x = KyGeVector3d::kXAxis, zero;
  EXPECT_TRUE(x.isParallelTo({-3, 0, 0}));
  EXPECT_FALSE(x.isCodirectionalTo({-3, 0, 0}));
  EXPECT_TRUE(x.isCodirectionalTo({5, 0, 0}));
  EXPECT_FALSE(x.isParallelTo(zero)) << "a zero vector is parallel to nothing";
  EXPECT_FALSE(zero.isCodirectionalTo(zero));
  EXPECT_EQ(zero.normal(), zero) << "normalising zero gives zero, not NaN";
  KyGe::ErrorCondition err;
  KyGeVector3d z = zero;
  z.normalize(KyGeContext::gTol, err);
  EXPECT_EQ(err, KyGe::k0This);
  EXPECT_EQ(KyGeVector3d::kIdentity, zero);
  EXPECT_EQ(2.0 * KyGeVector3d(1, 2, 3), KyGeVector3d(2, 4, 6));
}

TEST(KyGeVector, FiniteVectorsOfExtremeSizeKeepTheirLengthAndNormal) {
  // Their squares overflow or vanish; a table read such an axis and wrote back a zero one.
  const double huge = -2.7e303, tiny = 1e-170;
  EXPECT_DOUBLE_EQ(KyGeVector3d(huge, 1e-300, 0).length(), -huge);
  EXPECT_DOUBLE_EQ(KyGeVector3d(0, 0, tiny).length(), tiny);
  EXPECT_DOUBLE_EQ(KyGeVector2d(huge, huge).length(), -huge * std::sqrt(2.0));
  const KyGeVector3d normals[] = {KyGeVector3d(huge, 1e-300, 0).normal(), KyGeVector3d(DBL_MAX, DBL_MAX, -DBL_MAX).normal()};
  EXPECT_TRUE(normals[0].isEqualTo({-1, 0, 0}));
  EXPECT_TRUE(normals[1].isUnitLength()) << normals[1].x << "," << normals[1].y << "," << normals[1].z;
  EXPECT_TRUE(KyGeVector2d(0, huge).normal().isEqualTo({0, -1}));
  EXPECT_TRUE(KyGeVector2d(DBL_MAX, -DBL_MAX).normal().isEqualTo(KyGeVector2d(1, -1).normal()));
}

TEST(KyGeVector, PerpVectorIsTheCounterClockwiseQuarterTurnInThePlane) {
  struct Case { KyGeVector3d v, perp; };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {-1, 0, 0}}, {{3, 4, 0}, {-4, 3, 0}}, {{-2, 0, 0}, {0, -2, 0}},
      {{0, 0, 1}, {1, 0, 0}},  // along Z the Y axis is crossed instead
  };
  for (const Case& c : cases) {
    const KyGeVector3d p = c.v.perpVector();
    EXPECT_TRUE(p.isEqualTo(c.perp)) << p.x << "," << p.y << "," << p.z;
    EXPECT_NEAR(p.dotProduct(c.v), 0.0, 1e-12);
  }
}

TEST(KyGeVector, AnglesAndRotation) {
  struct Case { KyGeVector3d a, b; double plain, aboutZ; };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, kPi / 2, kPi / 2},
      {{1, 0, 0}, {0, -1, 0}, kPi / 2, 3 * kPi / 2},
      {{1, 0, 0}, {-1, 0, 0}, kPi, kPi},
      {{1, 0, 0}, {1, 0, 0}, 0, 0},
      {{1, 0, 0}, {1, -1e-12, 0}, 1e-12, 0},  // never 2pi itself
      {{0, 0, 0}, {1, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.a.angleTo(c.b), c.plain, 1e-12);
    const double r = c.a.angleTo(c.b, KyGeVector3d::kZAxis);
    EXPECT_TRUE(r >= 0 && r < 2 * kPi);
    if (c.aboutZ != 0) {
      EXPECT_NEAR(r, c.aboutZ, 1e-12);
    }
  }
  KyGeVector3d v = KyGeVector3d::kXAxis;
  v.rotateBy(kPi / 2, KyGeVector3d::kZAxis);
  EXPECT_TRUE(v.isEqualTo(KyGeVector3d::kYAxis));
  v.rotateBy(1.0, KyGeVector3d());
  EXPECT_TRUE(v.isEqualTo(KyGeVector3d::kYAxis)) << "a zero axis leaves the vector";
}

TEST(KyGeMatrix, CompositionsAndInverses) {
  const KyGePoint3d p(1, 2, 3);
  const KyGeMatrix3d t = KyGeMatrix3d::translation({10, 0, 0});
  const KyGeMatrix3d r = KyGeMatrix3d::rotation(kPi / 2, KyGeVector3d::kZAxis, {1, 1, 0});
  const KyGeMatrix3d s = KyGeMatrix3d::scaling(2.0, {0, 0, 1});
  struct Case { KyGeMatrix3d m; KyGePoint3d image; };
  const Case cases[] = {
      {t, {11, 2, 3}},
      {r, {0, 1, 3}},
      {s, {2, 4, 5}},
      {t * r, {10, 1, 3}},  // r first, then t
      {r * t, {0, 11, 3}},
      {KyGeMatrix3d::mirroring(KyGePlane(KyGePoint3d(0, 0, 1), KyGeVector3d::kZAxis)), {1, 2, -1}},
      {KyGeMatrix3d::mirroring(KyGeLine3d(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis)), {1, -2, -3}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE((c.m * p).isEqualTo(c.image, KyGeTol(1e-9, 1e-9))) << (c.m * p).x << "," << (c.m * p).y << "," << (c.m * p).z;
    KyGeMatrix3d inv;
    ASSERT_TRUE(c.m.inverse(inv));
    EXPECT_TRUE((c.m * inv).isEqualTo(KyGeMatrix3d::kIdentity, KyGeTol(1e-9, 1e-9)));
  }
  EXPECT_TRUE(r.isUniScaledOrtho());
  EXPECT_TRUE(s.isUniScaledOrtho());
  EXPECT_DOUBLE_EQ(s.scale(), 2.0);
  EXPECT_LT(cases[5].m.det(), 0.0) << "a mirroring flips orientation";
}

TEST(KyGeMatrix, SingularMatrixIsReportedAndLeftAlone) {
  KyGeMatrix3d flat;
  flat.setCoordSystem({1, 2, 3}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d());
  KyGeMatrix3d out;
  EXPECT_FALSE(flat.inverse(out));
  EXPECT_TRUE(flat.isSingular());
  const KyGeMatrix3d before = flat;
  flat.invert();
  EXPECT_EQ(flat, before);
  EXPECT_FALSE(KyGeMatrix3d::scaling(1e-4).isSingular()) << "small but regular";
}

TEST(KyGeMatrix, CoordSystemsAndAlignment) {
  KyGeMatrix3d m;
  m.setCoordSystem({5, 0, 0}, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
  EXPECT_TRUE((m * KyGePoint3d(1, 0, 0)).isEqualTo({5, 1, 0}));
  KyGePoint3d o;
  KyGeVector3d x, y, z;
  m.getCoordSystem(o, x, y, z);
  EXPECT_EQ(o, KyGePoint3d(5, 0, 0));
  EXPECT_EQ(x, KyGeVector3d::kYAxis);
  const KyGeMatrix3d a = KyGeMatrix3d::alignCoordSys({5, 0, 0}, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis, KyGeVector3d::kZAxis,
                                                     KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
  EXPECT_TRUE((a * m).isEqualTo(KyGeMatrix3d::kIdentity));
  KyGeMatrix2d m2;
  m2.setToRotation(kPi / 2, {1, 0});
  EXPECT_TRUE((m2 * KyGePoint2d(2, 0)).isEqualTo({1, 1}));
  EXPECT_TRUE((m2 * m2.inverse()).isEqualTo(KyGeMatrix2d::kIdentity));
  KyGeMatrix2d sing;
  sing.setCoordSystem({0, 0}, {1, 1}, {2, 2});
  KyGeMatrix2d out;
  EXPECT_FALSE(sing.inverse(out));
}

TEST(KyGePlaneBasics, ProjectionAndSignedDistance) {
  const KyGePlane plane(KyGePoint3d(0, 0, 2), KyGeVector3d(0, 0, 5));
  EXPECT_DOUBLE_EQ(plane.signedDistanceTo({7, 8, 5}), 3.0);
  EXPECT_DOUBLE_EQ(plane.signedDistanceTo({7, 8, -1}), -3.0);
  EXPECT_EQ(KyGePoint3d(7, 8, 5).orthoProject(plane), KyGePoint3d(7, 8, 2));
  KyGeLine3d common;
  EXPECT_FALSE(plane.intersectWith(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis), common)) << "parallel planes";
  ASSERT_TRUE(plane.intersectWith(KyGePlane(KyGePoint3d(1, 0, 0), KyGeVector3d::kXAxis), common));
  EXPECT_TRUE(common.isOn({1, 5, 2}));
}
}  // namespace
