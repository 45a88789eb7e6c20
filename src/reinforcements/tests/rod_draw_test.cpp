// Drawing the bar through the geometry builder.
#include "kytyp/IKyGeometryBuilder.h"
#include "rod_fixture.h"

namespace {
using namespace rodtest;

TEST(RodDraw, OutlinesPerAxisSegmentCapsAndTheAxisOnTop) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  ASSERT_TRUE(builder.p);
  kyrGeomEntList outlines;
  rod.DrawOutline(builder, false, &outlines);
  ASSERT_EQ(outlines.GetSize(), 3);  // leg, bend, leg
  // The bend's outline spans radius 30 to 40 about the bend centre.
  const kyrPline3d* bend = outlines[1].pline();
  ASSERT_TRUE(bend);
  EXPECT_TRUE(bend->isClosed());
  EXPECT_POINT_NEAR(bend->getPointAt(0), 65, -5, 1e-9);
  EXPECT_POINT_NEAR(bend->getPointAt(3), 65, 5, 1e-9);
  EXPECT_EQ(builder->getGeometry().GetSize(), 5);  // three outlines and two caps

  builder.Attach(kyrCreateGeometryBuilder());
  RodDrawStyle style;
  style.m_color = 3;
  rod.Draw(builder, true, true, &style);
  const kyrGeomEntArray& drawn = builder->getGeometry();
  ASSERT_GT(drawn.GetSize(), 5);
  const KyrEntityGeometry& axis = drawn[drawn.GetSize() - 1];
  EXPECT_EQ(axis.geometryType(), kKyrPolyline);
  EXPECT_EQ(uint32_t(axis.color()), 0xff000000u);
  EXPECT_EQ(builder->getColor(), 3u);  // the caller's attributes come back after the axis

  builder.Attach(kyrCreateGeometryBuilder());
  rod.DrawSolid(builder);
  ASSERT_EQ(builder->getGeometry().GetSize(), 1);
  double w0 = 0, w1 = 0;
  ASSERT_TRUE(builder->getGeometry()[0].pline()->getWidthsAt(0, w0, w1));
  EXPECT_EQ(w0, 10.0);
}

}  // namespace
