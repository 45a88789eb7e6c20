// Axes drawn through the geometry builder and into SVG, exploded into plain entities, sized by their
// parameter managers, and refreshed in a document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "axes/AxesUtils.h"
#include "axes/CArcAxis.h"
#include "axes/CCircullarAxis.h"
#include "axes/CLinearAxis.h"
#include "axes/VeskEntityInterfaces.h"
#include "lines/AcDbConstructionLine.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyExplodedEntities.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/KyManagerSwap.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrSvg.h"
#include "tests/axes_fixture.h"

namespace {
constexpr double kPi = 3.141592653589793;

class AxisDrawingTest : public AxisTest {
 protected:
  kyrGeomEntArray draw(CAxis& axis, bool simple = false) {
    kyrGeomEntArray entries;
    IKyGeometryBuilder* builder = kyrCreateGeometryBuilder();
    builder->setGeometry(&entries);
    int marker = 0;
    EXPECT_EQ(axis.onDraw(builder, simple, marker), S_OK);
    builder->setGeometry(nullptr);
    builder->Release();
    return entries;
  }
  static std::vector<const KyrEntityGeometry*> ofKind(const kyrGeomEntArray& entries, int kind) {
    std::vector<const KyrEntityGeometry*> out;
    for (const KyrEntityGeometry& e : entries)
      if (e.geometryType() == kind) out.push_back(&e);
    return out;
  }
  static std::vector<const KyrEntityGeometry*> circles(const kyrGeomEntArray& entries) {
    std::vector<const KyrEntityGeometry*> out;
    for (const KyrEntityGeometry& e : entries)
      if (const KyGeCircArc3d* c = e.geometryType() == kKyrCircArc ? e.circArc() : nullptr; c && c->isClosed()) out.push_back(&e);
    return out;
  }
  // The picture, kept beside the test's settings for a person to look at.
  static std::string svg(const kyrGeomEntArray& entries, const char* name) {
    const std::string picture = kyrWriteSvg(entries);
    if (const char* home = std::getenv("KYR_HOME")) std::ofstream(std::string(home) + "/" + name + ".svg") << picture;
    return picture;
  }
};
}  // namespace

TEST_F(AxisDrawingTest, LinearAxisWithSixtyDegreeTailsAndFittedNames) {
  CLinearAxis axis;
  axis.SetPM(&m_pm);
  axis.SetMarkers([] {
    KyrStringWList names;
    names.Add(KyrStringW(L"\u0411"));
    names.Add(KyrStringW(L"\u0416\u0416/12"));
    return names;
  }());
  axis.SetOneSide(false);
  ASSERT_TRUE(axis.SetTailAngle(rad(60), false));
  axis.AddCrossPoint({40, 0, 0});
  const kyrGeomEntArray entries = draw(axis);
  const auto rings = circles(entries);
  ASSERT_EQ(rings.size(), 4u);  // two names at each end
  for (const KyrEntityGeometry* r : rings) EXPECT_EQ(r->lineType(), kAxisMarkerLineType);
  EXPECT_NEAR(rings[0]->circArc()->center().distanceTo(axis.GetTailKinkPoint(false)), 20.0, 1e-9);
  const auto lines = ofKind(entries, kKyrPolyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->lineType(), kAxisLineType);
  EXPECT_EQ(lines[0]->color(), m_pm.axisColor);
  EXPECT_EQ(lines[0]->lineWeight(), m_pm.axisWeight);
  const kyrPline3d* pline = lines[0]->pline();
  bool crossingVertex = false;
  for (int i = 0; i < pline->numVerts(); ++i) crossingVertex = crossingVertex || pline->getPointAt(i).isEqualTo({40, 0, 0});
  EXPECT_TRUE(crossingVertex);
  // Names stand centred in their circles, never wider nor taller than the inner width.
  const auto texts = ofKind(entries, kKyrText);
  ASSERT_EQ(texts.size(), 4u);
  const double inner = 2 * (m_pm.radius - m_pm.margin);
  for (const KyrEntityGeometry* t : texts) {
    kyrText text = *t->text();
    text.Prepare();
    EXPECT_LE(text.m_height, inner + 1e-9);
    EXPECT_LE(text.m_width, inner + 1e-9);
    EXPECT_EQ(text.m_hAlign, kKyrHTextCenter);
    EXPECT_EQ(text.m_vAlign, kKyrVTextMiddle);
    EXPECT_TRUE(text.m_direction.isEqualTo(KyGeVector3d::kXAxis));
    EXPECT_EQ(t->color(), m_pm.textColor);
  }
  const std::string picture = svg(entries, "linear_axis");
  EXPECT_NE(picture.find("stroke-dasharray"), std::string::npos);
  EXPECT_NE(picture.find("\xD0\x96\xD0\x96/12"), std::string::npos);  // "ЖЖ/12" in UTF-8

  // A simple drawing leaves the names and the crossing vertices out.
  const kyrGeomEntArray simple = draw(axis, true);
  EXPECT_TRUE(ofKind(simple, kKyrText).empty());
  EXPECT_EQ(circles(simple).size(), 4u);
}

TEST_F(AxisDrawingTest, HiddenMarkersAndHiddenAxisLines) {
  CLinearAxis axis;
  axis.SetPM(&m_pm);
  axis.SetMarkerHidden(true);
  kyrGeomEntArray entries = draw(axis);
  EXPECT_TRUE(circles(entries).empty());
  ASSERT_EQ(ofKind(entries, kKyrPolyline).size(), 1u);
  const kyrPline3d* pline = ofKind(entries, kKyrPolyline)[0]->pline();
  EXPECT_POINT_NEAR(pline->getPointAt(pline->numVerts() - 1), 100 + m_pm.freeExtension, 0, 1e-9);

  axis.SetMarkerHidden(false);
  axis.SetAxisVisible(false);
  entries = draw(axis);
  EXPECT_EQ(circles(entries).size(), 1u);
  EXPECT_TRUE(ofKind(entries, kKyrPolyline).empty());
  svg(entries, "hidden_axis_line");
}

TEST_F(AxisDrawingTest, ArcAxisPolylineWithCrossingVertices) {
  CArcAxis arc;
  arc.SetPM(&m_pm);
  for (double deg : {80.0, 10.0, 45.0}) arc.AddCrossPoint(onCircle(deg));
  arc.AddCrossPoint(arc.GetAxisStartPoint());
  const kyrGeomEntArray entries = draw(arc);
  const auto lines = ofKind(entries, kKyrPolyline);
  ASSERT_EQ(lines.size(), 1u);
  const kyrPline3d* pline = lines[0]->pline();
  int start = -1;
  for (int i = 0; i < pline->numVerts(); ++i)
    if (pline->getPointAt(i).isEqualTo({100, 0, 0})) start = i;
  ASSERT_GE(start, 0);
  ASSERT_GE(pline->numVerts(), start + 5);
  const double bulges[] = {std::tan(rad(10) / 4), std::tan(rad(35) / 4), std::tan(rad(35) / 4), std::tan(rad(10) / 4), 0.0};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(pline->getBulgeAt(start + i), bulges[i], 1e-12) << i;
  EXPECT_EQ(arc.GetCrossPoints().GetCount(), 3);  // the one on the start point was dropped
  EXPECT_EQ(circles(entries).size(), 1u);
  svg(entries, "arc_axis");
}

TEST_F(AxisDrawingTest, CircleAxisLeavesAGapForItsMarker) {
  m_pm.radius = 10.0;
  CCircullarAxis circle;
  circle.SetPM(&m_pm);
  circle.AddMarker(L"2");
  circle.AddMarker(L"3");
  const kyrGeomEntArray entries = draw(circle);
  EXPECT_EQ(circles(entries).size(), 1u);  // one marker drawn for three names
  const auto lines = ofKind(entries, kKyrPolyline);
  ASSERT_EQ(lines.size(), 1u);
  const kyrPline3d* pline = lines[0]->pline();
  const double a = 2 * std::asin(0.05);
  EXPECT_POINT_NEAR(pline->getPointAt(0), 100 * std::cos(a), 100 * std::sin(a), 1e-9);
  EXPECT_POINT_NEAR(pline->getPointAt(1), 100 * std::cos(a), -100 * std::sin(a), 1e-9);
  svg(entries, "circle_axis");

  KyExplodedEntities ents;
  ASSERT_EQ(circle.explode(ents), S_OK);
  EXPECT_EQ(ents.size(), 1 + 2 * 3);  // the line, then a circle and a text per name
}

TEST_F(AxisDrawingTest, ExplodingIntoPlainEntities) {
  CLinearAxis axis;
  axis.SetPM(&m_pm);
  axis.SetOneSide(false);
  axis.AddCrossPoint({30, 0, 0});
  KyExplodedEntities ents;
  ASSERT_EQ(axis.explode(ents), S_OK);
  ASSERT_EQ(ents.size(), 5);  // the line, a circle and a text at each end
  EXPECT_EQ(axis.GetCrossPoints().GetCount(), 0);
  EXPECT_EQ(ents[0].lineTypeCode, kAxisLineType);
  EXPECT_EQ(ents[0].layer.str(), L"Axes");
  EXPECT_EQ(ents[1].lineTypeCode, kAxisMarkerLineType);
  EXPECT_EQ(ents[1].layer.str(), L"Markers");
  EXPECT_EQ(ents[2].color, DWORD(m_pm.textColor));
  kyrWorkIDArray ids;
  ASSERT_EQ(ents.addToDocument(nullptr, &ids), S_OK);
  ASSERT_EQ(ids.GetSize(), 5);
  MObjPtr<IKyObject> text(gpKyObjManager->getObject(ids[2]), false);
  IKyText* face = KyDocumentTest::face<IKyText>(text.p, IID_IKyText);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->getText().str(), L"1");

  // A hidden axis still yields its line; hidden markers leave theirs out.
  CLinearAxis hidden;
  hidden.SetPM(&m_pm);
  hidden.SetAxisVisible(false);
  hidden.SetMarkerHidden(true);
  KyExplodedEntities only;
  ASSERT_EQ(hidden.explode(only), S_OK);
  EXPECT_EQ(only.size(), 1);
  CCircullarAxis ring;
  ring.SetPM(&m_pm);
  ring.SetMarkerHidden(true);
  KyExplodedEntities one;
  ASSERT_EQ(ring.explode(one), S_OK);
  ASSERT_EQ(one.size(), 1);
  EXPECT_NE(one[0].face<IKyCircle>(IID_IKyCircle), nullptr);

  // Without the platform's classes nothing can be made: explosion and cutting fail.
  KyManagerSwap<IKyObjectsManager> none(gpKyObjManager, nullptr);
  KyExplodedEntities failed;
  EXPECT_EQ(axis.explode(failed), E_FAIL);
  EXPECT_EQ(ring.explode(failed), E_FAIL);
  ASSERT_TRUE(axis.AddMarkerCut({50, 0, 0}, 4));
  KyrArray<kyrPline3d, const kyrPline3d&> pieces;
  kyrPline3d pline;
  axis.getPolyline(pline, false);
  EXPECT_FALSE(axis.cutPolylineByMarkerCuts(pieces, pline));
  int marker = 0;
  IKyGeometryBuilder* builder = kyrCreateGeometryBuilder();
  EXPECT_EQ(axis.onDraw(builder, false, marker), E_FAIL);
  EXPECT_EQ(axis.onDraw(builder, true, marker), S_OK);  // a simple drawing does not cut
  builder->Release();
}

TEST_F(AxisDrawingTest, SingleAxisManagerReadsTheRecordOrTheDefaults) {
  // No record: the defaults of the parameter tree.
  MObjPtr<IKyObject> loose(gpKyObjManager->createObject(IID_IKyCircle, 0), false);
  SingleAxisParamManager defaults(KyDocumentTest::face<IKyEntity>(loose.p, IID_IKyEntity));
  EXPECT_DOUBLE_EQ(defaults.getCircleRadius(), KyGetRealParam(AXIS_PARAM_MARKER_RADIUS));
  EXPECT_DOUBLE_EQ(defaults.getCircleRadius(), 4.0);
  EXPECT_DOUBLE_EQ(defaults.getScale(), 1.0);
  EXPECT_EQ(defaults.getAxisLayer().str(), KyGetStringParam(AXIS_PARAM_AXIS_LAYER).str());

  IKyObject* object = make(IID_IKyCircle);
  IKyEntity* entity = KyDocumentTest::face<IKyEntity>(object, IID_IKyEntity);
  SingleAxisParamManager own(entity);
  ASSERT_EQ(entity->PR()->SetReal(AXIS_PARAM_START_TAIL_EXTENSION, 2.0), S_OK);
  ASSERT_EQ(entity->PR()->SetReal(AXIS_PARAM_END_TAIL_EXTENSION, 7.0), S_OK);
  ASSERT_EQ(entity->PR()->SetString(AXIS_PARAM_MARKER_STYLE, L"Axes"), S_OK);
  EXPECT_DOUBLE_EQ(own.getTailExtension(true), 2.0);
  EXPECT_DOUBLE_EQ(own.getTailExtension(false), 7.0);
  EXPECT_EQ(own.getTextStyle().str(), L"Axes");
  EXPECT_DOUBLE_EQ(own.getTailLength(), own.getTailRun());

  // Doubling the scale doubles the lengths of the axis, not its colours or layers.
  CLinearAxis axis;
  axis.SetPM(&own);
  const double radius = axis.GetMarkerRadius(), kink = axis.GetTailExtension(false);
  KyDocumentTest::face<IKyDbEntity>(object, IID_IKyDbEntity)->setScale(2.0);
  EXPECT_DOUBLE_EQ(axis.GetMarkerRadius(), 2 * radius);
  EXPECT_DOUBLE_EQ(axis.GetTailExtension(false), 2 * kink);
  EXPECT_EQ(own.getAxisColor(), defaults.getAxisColor());
}

namespace {
// A grid with two families of linear axes.
class TestGrid : public IVeskGrid {
 public:
  TestGrid() { RegisterInterface(IID_IVeskGrid, static_cast<IVeskGrid*>(this)); }
  const IID& getClassID() override { return IID_IVeskGrid; }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  int32_t getAxesCount(GridAxisKind kind) override { return int32_t(m_axes[kind].size()); }
  CAxis* getChunkAxis(GridAxisKind kind, int32_t index) override {
    return index >= 0 && index < getAxesCount(kind) ? &m_axes[kind][size_t(index)] : nullptr;
  }
  IVeskAxis* getGridAxis(GridAxisKind, int32_t) override { return nullptr; }
  bool findAxisAtPoint(GridAxisKind&, int32_t&, const KyGePoint3d&) override { return false; }
  bool findAxisById(GridAxisKind&, int32_t&, const kyrWorkID&) override { return false; }
  std::vector<CLinearAxis> m_axes[2];
};
}  // namespace

TEST_F(AxisDrawingTest, RefreshingTheCrossingsOfADocument) {
  ASSERT_EQ(RegisterConstructionLineClass(), S_OK);
  ASSERT_EQ(gpKyObjManager->registerClass(IID_IVeskGrid, CreateAnything<TestGrid>, L"Grid"), S_OK);
  IKyObject* lineObject = make(IID_IVeskEntityCLine);
  IKyObject* gridObject = make(IID_IVeskGrid);
  make(IID_IKyCircle);  // neither: skipped
  auto* line = dynamic_cast<AcDbConstructionLine*>(KyDocumentTest::face<IVeskEntityCLine>(lineObject, IID_IVeskEntityCLine));
  auto* grid = dynamic_cast<TestGrid*>(KyDocumentTest::face<IVeskGrid>(gridObject, IID_IVeskGrid));
  ASSERT_TRUE(line && grid);
  line->setPoints({0, 50, 0}, {300, 50, 0});
  for (double x : {100.0, 200.0}) {
    grid->m_axes[0].emplace_back();
    grid->m_axes[0].back().SetAxisPoints({x, 0, 0}, {x, 100, 0});
  }
  grid->m_axes[1].emplace_back();
  grid->m_axes[1].back().SetAxisPoints({0, 80, 0}, {300, 80, 0});
  refreshAllCrossings(true);
  EXPECT_EQ(line->getAxis()->GetCrossPoints().GetCount(), 2);
  EXPECT_EQ(grid->m_axes[0][0].GetCrossPoints().GetCount(), 2);
  EXPECT_EQ(grid->m_axes[1][0].GetCrossPoints().GetCount(), 2);

  kyrWorkIDArray ids;
  ids.Add(lineObject->ID());
  line->setPoints({0, 20, 0}, {300, 20, 0});
  RefreshAxesCrossings(ids, true);  // the line alone: nothing to cross
  EXPECT_EQ(line->getAxis()->GetCrossPoints().GetCount(), 0);
  RefreshAllAxesCrossings(false);
  EXPECT_EQ(line->getAxis()->GetCrossPoints().GetCount(), 2);
  EXPECT_TRUE(line->getAxis()->GetCrossPoints()[0].isEqualTo({100, 20, 0}) || line->getAxis()->GetCrossPoints()[1].isEqualTo({100, 20, 0}));
}

TEST_F(AxisDrawingTest, MarkerRecordDrawingAndBounds) {
  const CMarker none(nullptr);
  EXPECT_TRUE(none.GetName().IsEmpty());
  EXPECT_DOUBLE_EQ(none.GetRadius(), 0.0);
  EXPECT_EQ(none.GetCenter(), KyGePoint3d());
  KyGePoint3d lo, hi;
  ASSERT_TRUE(none.GetBoundBlock().getMinMaxPoints(lo, hi));
  EXPECT_EQ(lo, KyGePoint3d());
  EXPECT_EQ(hi, KyGePoint3d());
  Marker m(L"\u0412");
  m.SetRadius(2);
  m.SetCenter({10, 5, 3});
  ASSERT_TRUE(m.GetBoundBlock().getMinMaxPoints(lo, hi));
  EXPECT_EQ(lo, KyGePoint3d(8, 3, 0));
  EXPECT_EQ(hi, KyGePoint3d(12, 7, 0));

  kyrGeomEntArray entries;
  IKyGeometryBuilder* builder = kyrCreateGeometryBuilder();
  builder->setGeometry(&entries);
  EXPECT_EQ(m.drawMarker(builder, nullptr, false), E_FAIL);
  // A text taller than the inner width is cut down to it; the traits end as the circle's weight in
  // the text colour.
  m_pm.textHeight = 50.0;
  m.SetRadius(4);
  ASSERT_EQ(m.drawMarker(builder, &m_pm, false), S_OK);
  ASSERT_EQ(entries.GetSize(), 2);
  EXPECT_EQ(entries[0].color(), m_pm.circleColor);
  EXPECT_EQ(entries[0].lineWeight(), m_pm.circleWeight);
  EXPECT_EQ(entries[1].lineWeight(), m_pm.textWeight);
  EXPECT_DOUBLE_EQ(entries[1].text()->m_height, 2 * (4 - m_pm.margin));
  EXPECT_EQ(builder->getLineWeight(), m_pm.circleWeight);
  EXPECT_EQ(builder->getColor(), uint32_t(m_pm.textColor));
  m_pm.textHeight = 2.0;
  EXPECT_DOUBLE_EQ(CMarker::makeMarkerText(m, &m_pm).m_height, 2.0);
  // An empty name or a simple drawing gives the circle alone.
  entries.RemoveAll();
  CMarker unnamed(L"");
  unnamed.SetRadius(3);
  ASSERT_EQ(unnamed.drawMarker(builder, &m_pm, false), S_OK);
  ASSERT_EQ(m.drawMarker(builder, &m_pm, true), S_OK);
  EXPECT_EQ(entries.GetSize(), 2);
  EXPECT_TRUE(ofKind(entries, kKyrText).empty());
  builder->setGeometry(nullptr);
  builder->Release();
}
