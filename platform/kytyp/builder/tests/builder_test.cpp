// The geometry builder: traits on every entry, draw ids, primitives and the shared text measure.
#include <gtest/gtest.h>

#include <cmath>

#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/kyrTextMetrics.h"

namespace {
struct Builder : ::testing::Test {
  MObjPtr<IKyGeometryBuilder> b{kyrCreateGeometryBuilder(), false};
  kyrGeomEntArray& list() { return b->getGeometry(); }
  const KyrEntityGeometry& last() { return list()[list().GetSize() - 1]; }
};
const double kPi = 3.14159265358979323846;
}  // namespace

TEST_F(Builder, ResetTraitsAndTheirUseOnEveryEntry) {
  EXPECT_EQ(0xFC000000u, b->getColor());
  EXPECT_EQ(-4, b->getLineWeight());
  EXPECT_EQ(0, b->getLineType());
  b->setColor(0xFF);
  b->setLineWeight(35);
  b->setLineType(4);
  b->addLine(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0), 0.0, 17);
  EXPECT_EQ(kKyrLine, last().geometryType());
  EXPECT_EQ(0xFF, last().color());
  EXPECT_EQ(35, last().lineWeight());
  EXPECT_EQ(4, last().lineType());
  int32_t id = 0;
  EXPECT_TRUE(last().extendedProps().getIProperty(kKyGeomPropDrawId, id));
  EXPECT_EQ(17, id);
  b->addPoint(KyGePoint3d(1, 1, 0));
  EXPECT_FALSE(last().extendedProps().getIProperty(kKyGeomPropDrawId, id));  // -1: no draw id
  b->reset();
  EXPECT_EQ(0xFC000000u, b->getColor());
  b->setLineTypeByName(L"dashed");
  EXPECT_EQ(kyrLineTypeCode(L"DASHED"), b->getLineType());
  EXPECT_STREQ(L"DASHED", kyrLineTypeName(b->getLineType()).c_str());
}

TEST_F(Builder, TargetListCanBeRedirected) {
  kyrGeomEntArray other;
  b->setGeometry(&other);
  b->addPoint(KyGePoint3d(0, 0, 0));
  EXPECT_EQ(1, other.GetSize());
  b->setGeometry(nullptr);
  EXPECT_EQ(0, list().GetSize());
}

TEST_F(Builder, CurvesAndPolylines) {
  b->addSegment(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0), 1.0);  // a half circle
  ASSERT_EQ(kKyrCircArc, last().geometryType());
  EXPECT_NEAR(1.0, last().circArc()->radius(), 1e-12);
  b->addSegment(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0), 0.0);
  EXPECT_EQ(kKyrLine, last().geometryType());
  b->addArc(KyGePoint3d(0, 0, 0), 2.0, 0.0, kPi / 2);
  EXPECT_TRUE(last().circArc()->endPoint().isEqualTo(KyGePoint3d(0, 2, 0)));
  b->addArc(KyGePoint3d(0, 0, 0), 2.0, KyGeVector3d(0, 1, 0), kPi);
  EXPECT_TRUE(last().circArc()->endPoint().isEqualTo(KyGePoint3d(0, -2, 0)));
  b->addCircle(KyGePoint3d(1, 1, 0), 3);
  EXPECT_NEAR(2 * kPi * 3, last().circArc()->length(), 1e-9);
  const KyGePoint3d pts[3] = {KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0), KyGePoint3d(4, 4, 0)};
  const double bulges[3] = {0.5, 0, 0};
  b->addPolyline(pts, bulges, 3, 0.25);
  ASSERT_EQ(kKyrPolyline, last().geometryType());
  double w0 = 0, w1 = 0;
  last().pline()->getWidthsAt(1, w0, w1);
  EXPECT_EQ(0.25, w1);
  EXPECT_EQ(0.5, last().pline()->getBulgeAt(0));
  b->addLine(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0), 0.5);  // a wide line is a polyline
  EXPECT_EQ(kKyrPolyline, last().geometryType());
  const int before = list().GetSize();
  EXPECT_FALSE(b->addCircle(KyGePoint3d(0, 0, 0), -1));
  EXPECT_FALSE(b->addLine(KyGePoint3d(std::nan(""), 0, 0), KyGePoint3d(1, 0, 0)));
  EXPECT_FALSE(b->addPolyline(nullptr, nullptr, 3));
  EXPECT_EQ(before, list().GetSize());
}

TEST_F(Builder, HatchesFillsAndArrows) {
  kyrPline3d square;
  const KyGePoint3d c[4] = {KyGePoint3d(0, 0, 0), KyGePoint3d(5, 0, 0), KyGePoint3d(5, 5, 0), KyGePoint3d(0, 5, 0)};
  square.set(c, 4);
  b->setColor(0xFF0000);
  b->addFilledOutline(square);
  ASSERT_EQ(kKyrHatch, last().geometryType());
  EXPECT_TRUE(last().hatch()->m_bSolid);
  EXPECT_TRUE(last().hatch()->m_loops[0].isClosed());
  b->addHatch(square, L"ANSI37", 0.25, 2.0, 2);
  EXPECT_FALSE(last().hatch()->m_bSolid);
  EXPECT_EQ(2, last().hatch()->m_patternKind);
  b->addArrow(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0), kArrowClosed, 2.0, 1.0);
  ASSERT_EQ(kKyrArrow, last().geometryType());
  EXPECT_EQ(KyGeVector3d(-1, 0, 0), last().arrow()->m_direction);
  const int before = list().GetSize();
  b->addLeader(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 5, 0), kArrowOpen, 1.0, 0.5, 3);
  ASSERT_EQ(before + 2, list().GetSize());
  EXPECT_EQ(kKyrLine, list()[before].geometryType());
  EXPECT_TRUE(last().arrow()->m_base.isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_FALSE(b->addArrow(KyGePoint3d(1, 1, 0), KyGePoint3d(1, 1, 0), 0, 1.0));
}

TEST_F(Builder, TextMeasureIsOneRuleEverywhere) {
  b->setTextHeight(2.0);
  const wchar_t* text = L"Axis A-1.";
  const double width = b->getTextWidth(text);
  EXPECT_DOUBLE_EQ(kyrTextWidth(text, 2.0, 1.0), width);
  EXPECT_LT(kyrCharAdvance(L'.', 2.0, 1.0), kyrCharAdvance(L'W', 2.0, 1.0));
  ASSERT_TRUE(b->addText(KyGePoint3d(10, 20, 0), KyGeVector3d::kXAxis, text, nullptr, kKyrHTextRight, kKyrVTextTop));
  kyrText record(*last().text());
  record.Prepare();
  EXPECT_DOUBLE_EQ(width, record.m_width);
  _kyrBoundBlock box;
  ASSERT_EQ(S_OK, b->getTextBox(box, KyGePoint3d(10, 20, 0), KyGeVector3d::kXAxis, text, kKyrHTextRight, kKyrVTextTop));
  KyGePoint3d lo, hi;
  box.getMinMaxPoints(lo, hi);
  EXPECT_NEAR(10 - width, lo.x, 1e-12);
  EXPECT_NEAR(10, hi.x, 1e-12);
  EXPECT_NEAR(18, lo.y, 1e-12);
  EXPECT_NEAR(20, hi.y, 1e-12);
  b->setTextWidthFactor(0.5);
  EXPECT_DOUBLE_EQ(width / 2, b->getTextWidth(text));
  EXPECT_DOUBLE_EQ(width, b->getTextWidth(text, 4.0));  // twice the height at half the width factor
  EXPECT_FALSE(b->addText(KyGePoint3d(0, 0, 0), 0.0, L"x", nullptr, 5, 0));
}

TEST_F(Builder, MultiLineTextMeasuresWhatItDraws) {
  b->setTextHeight(1.0);
  const double wordWidth = kyrTextWidth(L"alpha", 1.0, 1.0);
  const int before = list().GetSize();
  const kyrPline3d outline = b->addMText(KyGePoint3d(0, 10, 0), KyGeVector3d::kXAxis, L"alpha beta gamma\ndelta", wordWidth * 1.5);
  const int lines = list().GetSize() - before;
  EXPECT_EQ(4, lines);  // alpha / beta / gamma / delta
  ASSERT_EQ(4, outline.numVerts());
  _kyrBoundBlock drawn(false);
  for (int i = before; i < list().GetSize(); ++i) drawn.mergeWith(list()[i].getBoundBlock());
  KyGePoint3d lo, hi;
  drawn.getMinMaxPoints(lo, hi);
  EXPECT_NEAR(10, hi.y, 1e-9);  // the first line's top at pos
  EXPECT_NEAR(outline.getPointAt(0).y, lo.y, 1e-9);
  const _kyrBoundBlock box = b->getRichTextBox(KyGePoint3d(0, 10, 0), KyGeVector3d::kXAxis, L"alpha beta gamma\ndelta", 0, 0, wordWidth * 1.5);
  KyGePoint3d blo, bhi;
  box.getMinMaxPoints(blo, bhi);
  EXPECT_NEAR(lo.y, blo.y, 1e-9);
  EXPECT_TRUE(b->addRichText(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, L"x", 1, 2, 0.0));
}

TEST_F(Builder, LayAlongCurvePlacesCopiesByStep) {
  kyrGeomEntArray group;
  group.Add(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, -1, 0), KyGePoint3d(0, 1, 0))));
  const KyGeLineSeg3d path(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 10, 0));
  ASSERT_TRUE(b->layAlongCurve(path, group, 0, 2.5, 1.0, true));
  ASSERT_EQ(kKyrRepeatedShape, last().geometryType());
  const kyrRepeatedShape& r = *last().repeatedShape();
  ASSERT_EQ(4, r.m_copies.GetSize());  // at 1, 3.5, 6, 8.5
  // The group's x runs along the path (here +y), so the tick lies across it.
  EXPECT_TRUE(r.m_copies[1].line()->midPoint().isEqualTo(KyGePoint3d(0, 3.5, 0)));
  EXPECT_NEAR(0, r.m_copies[1].line()->startPoint().y - 3.5, 1e-9);
  EXPECT_FALSE(b->layAlongCurve(path, group, 0, 0.0, 0.0, true));
}

TEST(BuilderClass, CreatedByTheFactoryAnswersItsInterface) {
  IKyObject* object = nullptr;
  ASSERT_EQ(S_OK, kyrCreateGeometryBuilderObject(&object));
  MObjPtr<IKyObject> held(object, false);
  void* builder = nullptr;
  ASSERT_EQ(S_OK, object->QueryInterface(IID_IKyGeometryBuilder, &builder));
  static_cast<IKyGeometryBuilder*>(builder)->addPoint(KyGePoint3d(0, 0, 0));
  EXPECT_EQ(1, static_cast<IKyGeometryBuilder*>(builder)->getGeometry().GetSize());
  static_cast<IKyGeometryBuilder*>(builder)->Release();
  EXPECT_TRUE(IsEqualGUID(CLSID_KyGeometryBuilder, object->getClassID()));
}
