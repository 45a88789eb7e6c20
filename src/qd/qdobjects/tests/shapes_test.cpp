// Segments to polylines and back, circles of the vector walk, the rectangle's tolerance, the
// enumerated-property look-up and the hatch helpers on the platform's builder.
#include <gtest/gtest.h>

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrGeomPrims.h"
#include "module/PlanShapes.h"
#include "qdobjects/QDPlanTemplates.h"
#include "qdcore/QDHatchParams.h"
#include "qdcore/QDStorages.h"

TEST(PlanShapes, SquareSegmentsCloseOnePolylineAndAnOpenTailIsDropped) {
  MLineArray lines;
  const FPoint p[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  for (int i = 0; i < 4; ++i) lines.Add(MLine(p[i], p[(i + 1) % 4]));
  lines.Add(MLine(FPoint(10, 10), FPoint(20, 10)));
  kyrPline3dList out;
  ASSERT_EQ(linesToPolylines(lines, out), 1);
  EXPECT_EQ(out[0].numVerts(), 4);
  EXPECT_TRUE(out[0].isClosed());

  MLineArray back;
  linesFromPolylines(back, out);
  ASSERT_EQ(back.GetSize(), 4);
  EXPECT_TRUE(back[3].end.isEqual(FPoint(0, 0)));
}

TEST(PlanShapes, ACircleOfTheWalkBecomesTwoHalfCircles) {
  IVectorStorage* storage = CreateVectorStorage();
  CVector* circle = CreateCircleVector(FPoint(5, 5), 2);
  storage->add(circle);
  circle->Release();
  MLineArray lines;
  lines.Add(MLine(FPoint(0, 0), FPoint(1, 0)));
  ASSERT_EQ(addLinesFromVectors(lines, storage), S_OK);
  storage->Release();
  ASSERT_EQ(lines.GetSize(), 3);
  EXPECT_TRUE(lines[1].start.isEqual(FPoint(3, 5)) && lines[1].end.isEqual(FPoint(7, 5)));
  EXPECT_TRUE(lines[2].start.isEqual(FPoint(7, 5)) && lines[2].end.isEqual(FPoint(3, 5)));
  EXPECT_EQ(lines[1].bulge, 1.0);
  EXPECT_EQ(lines[2].bulge, 1.0);
}

TEST(PlanShapes, RectangleSidesMoveOnlyBeyondTheTolerance) {
  FRect r;
  r.left = r.bottom = 0;
  r.right = r.top = 10;
  addPointToRect(r, FPoint(10.000001, -0.000001));
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.bottom, 0);
  addPointToRect(r, FPoint(12, -3));
  EXPECT_EQ(r.right, 12);
  EXPECT_EQ(r.bottom, -3);
}

TEST(PlanShapes, EnumIndexOfAnIntegerIsTheIntegerWithoutAnEntity) {
  EXPECT_EQ(getEnumPropertyIndex(nullptr, L"Type", KYRVariant(int32_t(4))), 4);
  EXPECT_EQ(getEnumPropertyIndex(nullptr, L"Type", KYRVariant(2.5)), -1);
  EXPECT_EQ(getEnumPropertyIndex(nullptr, L"Type", KYRVariant(L"x")), -1);
}

TEST(PlanShapes, HatchHelpers) {
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  ASSERT_TRUE(builder.p);
  kyrPline3d outline;
  outline.addVertex(KyGePoint3d(0, 0, 0));
  outline.addVertex(KyGePoint3d(4, 0, 0));
  outline.addVertex(KyGePoint3d(4, 4, 0));
  outline.setClosed(true);
  QD_HatchParams none;
  EXPECT_EQ(drawHatchOnPolyline(outline, none, builder, 1.0, -1), 1);
  EXPECT_EQ(drawHatchOnContours(kyrPline3dList(), none, builder, 1.0, -1), 1);
  EXPECT_EQ(drawHatchOnFirstFigure(QD_ComponentList(), none, builder, 1.0), 0);
  EXPECT_EQ(builder->getEntries().GetSize(), 0);

  QD_HatchParams pattern;
  pattern.kind = 2;
  pattern.pattern = L"ANSI31";
  pattern.flag2 = 1;
  pattern.origin = FPoint(1, 2);
  pattern.color = 0xFF0000;
  EXPECT_EQ(drawHatchOnPolyline(outline, pattern, builder, 2.0, -1), 0);
  ASSERT_EQ(builder->getEntries().GetSize(), 1);
  const KyrEntityGeometry& drawn = builder->getEntries()[0];
  ASSERT_EQ(drawn.geometryType(), kKyrHatch);
  EXPECT_TRUE(drawn.hatch()->m_bDouble);
  EXPECT_EQ(drawn.hatch()->m_origin, KyGePoint3d(1, 2, 0));
  EXPECT_EQ(drawn.hatch()->m_pattern, KyrStringW(L"ANSI31"));
}

TEST(PlanShapes, VectorListsAndSegmentArraysRoundTrip) {
  QDVectorList vectors;
  vectors.Add(CreateVector(MLine(FPoint(0, 0), FPoint(3, 0), 0.25)));
  vectors.Add(CreateCircleVector(FPoint(5, 5), 2));
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(writeVectors(vectors, s), S_OK);
  s->seekStart();
  QDVectorList back;
  ASSERT_EQ(readVectors(back, s), S_OK);
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[0]->GetLine().bulge, 0.25);
  EXPECT_EQ(back[1]->GetKind(), int(CVector::kCircle));
  EXPECT_EQ(back[1]->GetRadius(), 2.0);

  MLineArray lines;
  lines.Add(MLine(FPoint(1, 2), FPoint(3, 4)));
  MObjPtr<IKyrStream> l(kyrCreateStream(), false);
  ASSERT_EQ(writeLines(lines, l), S_OK);
  l->seekStart();
  MLineArray read;
  ASSERT_EQ(read.read(l), 0);
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_TRUE(read[0].end.isEqual(FPoint(3, 4)));
}

TEST(PlanTemplates, LayerColourOfATemplate) {
  ITemplate* tmpl = CreateTemplate();
  ASSERT_TRUE(tmpl);
  putLayerColorProperty(tmpl, 0xFF0000);
  uint32_t rgb = 0, size = 4;
  ASSERT_EQ(tmpl->getParameter(L"LayerColorRGB", &rgb, &size), 0);
  EXPECT_EQ(rgb, 0xFF0000u);
  int32_t index = -1;
  size = 4;
  EXPECT_EQ(tmpl->getParameter(L"LayerColor", &index, &size), 0);
  putLayerColorProperty(tmpl, kQDNoLayerColor);
  size = 0;
  EXPECT_EQ(tmpl->getParameter(L"LayerColorRGB", nullptr, &size), 0);
  EXPECT_EQ(size, 0u);
  size = 0;
  EXPECT_EQ(tmpl->getParameter(L"LayerColor", nullptr, &size), 0);
  EXPECT_EQ(size, 0u);
  tmpl->Release();
}
