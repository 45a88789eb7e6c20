// Geometry entries assigned over one another: same kind, another kind, an empty entry, and a
// shape read out of the entry itself.
#include <gtest/gtest.h>

#include "kytyp/KYRGeometry.h"

namespace {
const KyGeTol kTol(1e-9, 1e-9);

KyGeLineSeg3d seg(double x0, double x1) { return KyGeLineSeg3d(KyGePoint3d(x0, 0, 0), KyGePoint3d(x1, 1, 0)); }

kyrPline3d path(int vertices) {
  kyrPline3d p;
  for (int i = 0; i < vertices; ++i) p.addVertex(KyGePoint3d(i, i % 2, 0));
  return p;
}

TEST(KyrEntityGeometry, AssignedShapesAreOwnCopiesWhateverTheEntryHeldBefore) {
  KyrEntityGeometry source(seg(0, 1));
  source.setColor(3);
  source.setLineWeight(25);
  KyrEntityGeometry fresh, sameKind(seg(5, 9)), otherKind(path(4));
  for (KyrEntityGeometry* target : {&fresh, &sameKind, &otherKind}) {
    *target = source;
    ASSERT_EQ(target->geometryType(), kKyrLine);
    EXPECT_TRUE(target->line()->endPoint().isEqualTo(KyGePoint3d(1, 1, 0), kTol));
    EXPECT_EQ(target->color(), 3);
    EXPECT_EQ(target->lineWeight(), 25);
  }
  // Changing the source afterwards leaves every copy alone.
  *source.line() = seg(7, 8);
  for (KyrEntityGeometry* target : {&fresh, &sameKind, &otherKind})
    EXPECT_TRUE(target->line()->startPoint().isEqualTo(KyGePoint3d(0, 0, 0), kTol));

  // Polylines of another length over one another, both ways.
  KyrEntityGeometry shortPath(path(2)), longPath(path(5));
  shortPath = longPath;
  EXPECT_EQ(shortPath.pline()->numVerts(), 5);
  longPath = kyrPline3d(path(3));
  EXPECT_EQ(longPath.pline()->numVerts(), 3);
  EXPECT_EQ(shortPath.pline()->numVerts(), 5);
}

TEST(KyrEntityGeometry, ShapeAssignedFromTheEntryItselfOrOverAnotherKind) {
  KyrEntityGeometry e(seg(0, 2));
  e = *e.line();
  ASSERT_EQ(e.geometryType(), kKyrLine);
  EXPECT_TRUE(e.line()->endPoint().isEqualTo(KyGePoint3d(2, 1, 0), kTol));
  e = seg(3, 4);
  EXPECT_TRUE(e.line()->startPoint().isEqualTo(KyGePoint3d(3, 0, 0), kTol));
  e = KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0);
  ASSERT_EQ(e.geometryType(), kKyrCircArc);
  EXPECT_NEAR(e.circArc()->radius(), 2.0, 1e-12);
  e.setPoint(KyGePoint3d(1, 2, 3));
  KyrEntityGeometry vertex(KyGePoint3d(0, 0, 0), kKyrVertex);
  vertex = e;
  EXPECT_EQ(vertex.geometryType(), kKyrPoint);
  EXPECT_TRUE(vertex.point()->isEqualTo(KyGePoint3d(1, 2, 3), kTol));
}

}  // namespace
