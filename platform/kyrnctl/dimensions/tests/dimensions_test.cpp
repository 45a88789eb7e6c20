// The dimension entities: measured texts, drawing, styles, stream and drawing-file round trips, and
// following the measured objects through the update pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyrnctl/IKyDimensions.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyrStream.h"
#include "testsupport/KyDocumentTest.h"

namespace {

constexpr double kTol = 1e-9;

bool same(const KyGePoint3d& a, const KyGePoint3d& b) { return a.distanceTo(b) < 1e-7; }

class DimensionsTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    volatile auto keepDims = &kyrRegisterDimensions;
    (void)keepDims;
    KyDocumentTest::SetUp();
  }
  static std::vector<const KyrEntityGeometry*> ofKind(const kyrGeomEntArray& entries, int32_t kind) {
    std::vector<const KyrEntityGeometry*> out;
    for (const KyrEntityGeometry& e : entries)
      if (e.geometryType() == kind) out.push_back(&e);
    return out;
  }

  // A linear dimension from a to b measured along X with its line at y = lineY.
  IKyObject* linear(const KyGePoint3d& a, const KyGePoint3d& b, double lineY, bool inDocument = true) {
    IKyObject* object = make(IID_IKyLinearDimension, inDocument);
    IKyLinearDimension* dim = face<IKyLinearDimension>(object, IID_IKyLinearDimension);
    dim->setDefPoint(0, a);
    dim->setDefPoint(1, b);
    dim->setDirection(KyGeVector3d::kXAxis);
    dim->setDimLinePoint(KyGePoint3d((a.x + b.x) / 2, lineY, 0));
    return object;
  }
  // References made by the target at each of the points, in that order.
  static KyrArray<KyGeometryParam> refs(IKyObject* target, std::initializer_list<KyGePoint3d> points) {
    KyrArray<KyGeometryParam> list;
    IKyDbEntity* db = face<IKyDbEntity>(target, IID_IKyDbEntity);
    for (const KyGePoint3d& p : points) {
      KyGeometryParam param;
      EXPECT_EQ(db->getGeometryParamAtPoint(param, p), S_OK);
      list.Add(param);
    }
    return list;
  }
};

TEST_F(DimensionsTest, EveryKindAnswersItsFacesAndHasNoPersistentGuid) {
  for (const IID& cls : {IID_IKyLinearDimension, IID_IKyRadialDimension, IID_IKyDiameterDimension, IID_IKyAngularDimension}) {
    IKyObject* object = make(cls);
    ASSERT_TRUE(object);
    EXPECT_TRUE(IsEqualIID(object->getClassID(), cls));
    for (const IID& iid : {cls, IID_IKyDimension, IID_IKyDimensionData, IID_IKyEntity, IID_IKyDbObject, IID_IKyDbEntity})
      EXPECT_TRUE(gpKyObjManager->isKindOf(object->ID(), iid));
    EXPECT_FALSE(object->ID().IsNull());
    IKyDbObject* db = face<IKyDbObject>(object, IID_IKyDbObject);
    ASSERT_TRUE(db);
    EXPECT_TRUE(IsEqualGUID(db->getGUID(), GUID{}));
    EXPECT_EQ(face<IKyDimension>(object, IID_IKyDimension)->isAngular(), IsEqualIID(cls, IID_IKyAngularDimension));
  }
  // A plain entity keeps its persistent GUID.
  IKyObject* line = make(IID_IKyLine);
  EXPECT_FALSE(IsEqualGUID(face<IKyDbObject>(line, IID_IKyDbObject)->getGUID(), GUID{}));
}

TEST_F(DimensionsTest, LinearMeasuresAlongItsDirection) {
  struct Case {
    KyGeVector3d direction;
    KyGePoint3d b;
    double value;
  } cases[] = {
      {KyGeVector3d::kXAxis, KyGePoint3d(3, 4, 0), 3.0},
      {KyGeVector3d(0, 2, 0), KyGePoint3d(3, 4, 0), 4.0},
      {KyGeVector3d(), KyGePoint3d(3, 4, 0), 5.0},  // aligned
      {KyGeVector3d(-1, 0, 0), KyGePoint3d(-7, 1, 0), 7.0},
      {KyGeVector3d(), KyGePoint3d(0, 0, 0), 0.0},  // degenerate: zero, no NaN
  };
  for (const Case& c : cases) {
    IKyObject* object = make(IID_IKyLinearDimension);
    IKyLinearDimension* dim = face<IKyLinearDimension>(object, IID_IKyLinearDimension);
    dim->setDefPoint(1, c.b);
    dim->setDirection(c.direction);
    double value = -1;
    EXPECT_EQ(face<IKyDimension>(object, IID_IKyDimension)->getMeasurement(value), S_OK);
    EXPECT_NEAR(value, c.value, kTol) << c.value;
    drawn(object);  // drawing a degenerate dimension is safe
  }
}

TEST_F(DimensionsTest, MeasuredTextPrecisionPostfixAndUserText) {
  IKyObject* object = linear(KyGePoint3d(0, 0, 0), KyGePoint3d(123.456, 0, 0), -10);
  IKyDimension* dim = face<IKyDimension>(object, IID_IKyDimension);
  EXPECT_EQ(str(dim->getDisplayText()), L"123");
  ASSERT_EQ(dim->setPrecision(2), S_OK);
  EXPECT_EQ(str(dim->getMeasuredText()), L"123,46");
  EXPECT_EQ(dim->setPrecision(-1), E_INVALIDARG);
  EXPECT_EQ(dim->getPrecision(), 2);
  dim->setSuffix(L" mm");
  EXPECT_EQ(str(dim->getDisplayText()), L"123,46 mm");
  dim->setText(L"<> x2 (<>)");
  EXPECT_EQ(str(dim->getDisplayText()), L"123,46 mm x2 (123,46 mm)");
  EXPECT_EQ(str(dim->getMeasuredText()), L"123,46 mm");
  dim->setText(L"free");
  EXPECT_EQ(str(dim->getDisplayText()), L"free");
  dim->setText(nullptr);
  // The unit scale divides the measured value; a forced value is shown as given.
  face<IKyDbEntity>(object, IID_IKyDbEntity)->setUnitScale(10.0);
  EXPECT_EQ(str(dim->getDisplayText()), L"12,35 mm");
  EXPECT_NEAR(dim->getNominalSize(), 123.456, kTol);
  dim->setMeasurement(7.5);
  EXPECT_EQ(str(dim->getDisplayText()), L"7,50 mm");
  EXPECT_EQ(dim->setMeasurement(NAN), E_INVALIDARG);
  dim->resetMeasurement();
  EXPECT_EQ(str(dim->getDisplayText()), L"12,35 mm");
}

TEST_F(DimensionsTest, OtherKindsMeasureAndSign) {
  IKyRadialDimension* radial = face<IKyRadialDimension>(make(IID_IKyRadialDimension), IID_IKyRadialDimension);
  radial->setCenter(KyGePoint3d(1, 1, 0));
  radial->setArcPoint(KyGePoint3d(4, 5, 0));
  IKyObject* diameterObject = make(IID_IKyDiameterDimension);
  IKyDiameterDimension* diameter = face<IKyDiameterDimension>(diameterObject, IID_IKyDiameterDimension);
  diameter->setDefPoint(0, KyGePoint3d(-5, 0, 0));
  diameter->setDefPoint(1, KyGePoint3d(5, 0, 0));
  IKyDimension* dd = face<IKyDimension>(diameterObject, IID_IKyDimension);
  EXPECT_EQ(str(dd->getDisplayText()), L"\u230010");
  dd->setSignKind(kKyDimSignThread);
  dd->setToleranceKind(5);
  dd->setToleranceText(L"-6H");
  EXPECT_EQ(str(dd->getDisplayText()), L"M10-6H");
  dd->setFit(L"H", 7);
  KyrStringW field;
  int32_t quality = 0;
  dd->getFit(field, quality);
  EXPECT_EQ(str(field), L"H");
  EXPECT_EQ(quality, 7);

  IKyObject* angularObject = make(IID_IKyAngularDimension);
  IKyAngularDimension* angular = face<IKyAngularDimension>(angularObject, IID_IKyAngularDimension);
  angular->setDefPoint(0, KyGePoint3d(10, 0, 0));
  angular->setDefPoint(1, KyGePoint3d(0, 10, 0));
  angular->setArcPoint(KyGePoint3d(5, 0, 0));
  IKyDimension* ad = face<IKyDimension>(angularObject, IID_IKyDimension);
  EXPECT_EQ(str(ad->getDisplayText()), L"90\u00B0");
  ad->setPrecision(1);
  angular->setDefPoint(0, KyGePoint3d(0, 10, 0));
  angular->setDefPoint(1, KyGePoint3d(10, 0, 0));
  EXPECT_EQ(str(ad->getDisplayText()), L"270,0\u00B0");
  angular->setDefPoint(1, KyGePoint3d(0, 0, 0));  // a point on the centre: no angle, no NaN
  EXPECT_EQ(str(ad->getDisplayText()), L"0,0\u00B0");
}

TEST_F(DimensionsTest, RadialTextBeyondTheArc) {
  IKyObject* object = make(IID_IKyRadialDimension);
  IKyRadialDimension* radial = face<IKyRadialDimension>(object, IID_IKyRadialDimension);
  radial->setCenter(KyGePoint3d(1, 1, 0));
  radial->setArcPoint(KyGePoint3d(4, 5, 0));
  EXPECT_EQ(str(face<IKyDimension>(object, IID_IKyDimension)->getDisplayText()), L"R5");
  // The placement beyond the arc carries the line out to the text.
  radial->setTextPoint(KyGePoint3d(7, 9, 0));
  const kyrGeomEntArray entries = drawn(object);
  const auto lines = ofKind(entries, kKyrLine);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(same(lines[1]->line()->endPoint(), KyGePoint3d(7, 9, 0)));
  const auto arrows = ofKind(entries, kKyrArrow);
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_TRUE(same(arrows[0]->arrow()->m_base, KyGePoint3d(4, 5, 0)));
}

TEST_F(DimensionsTest, LinearDrawsLinesArrowsAndTextScaled) {
  IKyObject* object = linear(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 0, 0), -10);
  IKyEntity* entity = face<IKyEntity>(object, IID_IKyEntity);
  entity->setScale(2.0);
  const kyrGeomEntArray entries = drawn(object);
  const auto lines = ofKind(entries, kKyrLine);
  ASSERT_EQ(lines.size(), 3u);
  // Extension lines reach 2 x 2 beyond the dimension line; then the dimension line.
  EXPECT_TRUE(same(lines[0]->line()->startPoint(), KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(same(lines[0]->line()->endPoint(), KyGePoint3d(0, -14, 0)));
  EXPECT_TRUE(same(lines[1]->line()->endPoint(), KyGePoint3d(100, -14, 0)));
  EXPECT_TRUE(same(lines[2]->line()->startPoint(), KyGePoint3d(0, -10, 0)));
  EXPECT_TRUE(same(lines[2]->line()->endPoint(), KyGePoint3d(100, -10, 0)));
  const auto arrows = ofKind(entries, kKyrArrow);
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_TRUE(same(arrows[0]->arrow()->m_base, KyGePoint3d(0, -10, 0)));
  EXPECT_NEAR(arrows[0]->arrow()->m_direction.x, -1.0, kTol);  // pointing out to the extension line
  EXPECT_NEAR(arrows[0]->arrow()->m_size, 5.0, kTol);
  EXPECT_EQ(arrows[0]->arrow()->m_code, kArrowClosed);
  const auto texts = ofKind(entries, kKyrText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(str(KyrStringW(texts[0]->text()->m_text)), L"100");
  EXPECT_NEAR(texts[0]->text()->m_height, 7.0, kTol);
  // Centred above the line by the gap (1 x 2).
  KyGePoint3d low, high;
  ASSERT_TRUE(texts[0]->getBoundBlock().getMinMaxPoints(low, high));
  EXPECT_NEAR((low.x + high.x) / 2, 50.0, 1e-6);
  EXPECT_NEAR(low.y, -8.0, 1e-6);

  // Ticks by the own settings; no extension line on the second side.
  IKyDimStyle* own = face<IKyDimension>(object, IID_IKyDimension)->getSettings();
  own->setArrowValue(0, kKyDimArrowTick);
  own->setArrowValue(1, kKyDimArrowNone);
  own->setExtensionLine(1, false);
  const kyrGeomEntArray ticked = drawn(object);
  ASSERT_EQ(ofKind(ticked, kKyrArrow).size(), 1u);
  EXPECT_EQ(ofKind(ticked, kKyrArrow)[0]->arrow()->m_code, kArrowTick);
  EXPECT_EQ(ofKind(ticked, kKyrLine).size(), 2u);
}

TEST_F(DimensionsTest, DiameterAcrossTheHoleWithTextOutside) {
  IKyObject* object = make(IID_IKyDiameterDimension);
  IKyDiameterDimension* dim = face<IKyDiameterDimension>(object, IID_IKyDiameterDimension);
  dim->setDefPoint(0, KyGePoint3d(3.5355, 3.5355, 0));
  dim->setDefPoint(1, KyGePoint3d(-3.5355, -3.5355, 0));
  dim->setTextPoint(KyGePoint3d(10.6066, 10.6066, 0));
  dim->setCenter(KyGePoint3d(1, 0, 0));  // moves the whole dimension
  EXPECT_TRUE(same(dim->getDefPoint(0), KyGePoint3d(4.5355, 3.5355, 0)));
  const kyrGeomEntArray entries = drawn(object);
  const auto lines = ofKind(entries, kKyrLine);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(same(lines[1]->line()->endPoint(), KyGePoint3d(11.6066, 10.6066, 0)));
  EXPECT_EQ(ofKind(entries, kKyrArrow).size(), 2u);
}

TEST_F(DimensionsTest, AngularDrawsArcArrowsAndText) {
  IKyObject* object = make(IID_IKyAngularDimension);
  IKyAngularDimension* dim = face<IKyAngularDimension>(object, IID_IKyAngularDimension);
  dim->setCenter(KyGePoint3d(0, 0, 0));
  dim->setDefPoint(0, KyGePoint3d(5, 0, 0));
  dim->setDefPoint(1, KyGePoint3d(0, 5, 0));
  dim->setArcPoint(KyGePoint3d(20, 0, 0));
  const kyrGeomEntArray entries = drawn(object);
  const auto arcs = ofKind(entries, kKyrCircArc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->circArc()->radius(), 20.0, kTol);
  EXPECT_TRUE(same(arcs[0]->circArc()->startPoint(), KyGePoint3d(20, 0, 0)));
  EXPECT_TRUE(same(arcs[0]->circArc()->endPoint(), KyGePoint3d(0, 20, 0)));
  EXPECT_EQ(ofKind(entries, kKyrArrow).size(), 2u);
  EXPECT_EQ(ofKind(entries, kKyrLine).size(), 2u);  // extension lines out to the arc
  ASSERT_EQ(ofKind(entries, kKyrText).size(), 1u);
}

TEST_F(DimensionsTest, StylesByNameAndOwnSettings) {
  IKyObject* object = linear(KyGePoint3d(0, 0, 0), KyGePoint3d(10.26, 0, 0), -5);
  IKyDimension* dim = face<IKyDimension>(object, IID_IKyDimension);
  EXPECT_EQ(str(dim->getStyle()), L"Standard");
  EXPECT_EQ(dim->setStyle(L"no such style"), E_INVALIDARG);
  KyDimStyleValues fine;
  fine.linearPrecision = 3;
  fine.flags[2] = true;
  fine.sizes[0] = 5.0;
  IKyDimStyle* named = gpKyStyleManager->createDimStyle(L"Fine", &fine);
  ASSERT_TRUE(named);
  EXPECT_EQ(gpKyStyleManager->createDimStyle(L"FINE", nullptr), named);
  // The manager's styles answer the style interface as counted objects.
  MComQIPtr<IKyDimStyle, &IID_IKyDimStyle> counted(named);
  EXPECT_TRUE(counted);
  ASSERT_EQ(dim->setStyle(L"fine"), S_OK);
  EXPECT_EQ(str(dim->getStyle()), L"Fine");
  EXPECT_EQ(str(dim->getDisplayText()), L"10,260");
  EXPECT_DOUBLE_EQ(face<IKyDimensionData>(object, IID_IKyDimensionData)->getSizeValue(), 5.0);
  // Own settings are the dimension's: the named style is untouched, and the change is undone.
  {
    KyrUndoStepScope step(L"settings");
    dim->getSettings()->setLinearPrecision(1);
  }
  EXPECT_EQ(str(dim->getDisplayText()), L"10,3");
  EXPECT_EQ(named->getLinearPrecision(), 3);
  ASSERT_EQ(m_doc->undo(), S_OK);
  EXPECT_EQ(str(dim->getDisplayText()), L"10,260");
  EXPECT_EQ(dim->getSettings()->setSizeValue(0, -1.0), E_INVALIDARG);
  EXPECT_EQ(dim->getSettings()->setArrowValue(2, 1), E_INVALIDARG);
}

TEST_F(DimensionsTest, StreamRoundTripOfEveryKind) {
  IKyObject* target = make(IID_IKyLine);
  face<IKyLine>(target, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
  for (const IID& cls : {IID_IKyLinearDimension, IID_IKyRadialDimension, IID_IKyDiameterDimension, IID_IKyAngularDimension}) {
    IKyObject* object = make(cls);
    IKyDimensionData* data = face<IKyDimensionData>(object, IID_IKyDimensionData);
    IKyDimension* dim = face<IKyDimension>(object, IID_IKyDimension);
    data->setDefPoint(0, KyGePoint3d(0, 0, 0));
    data->setDefPoint(1, KyGePoint3d(10, 0, 0));
    dim->setDimLinePoint(KyGePoint3d(5, -7, 0));
    dim->setTextPoint(KyGePoint3d(5, 12, 0));
    dim->setSuffix(L" cm");
    dim->setText(L"~<>");
    dim->setPrecision(2);
    dim->setToleranceText(L"-6H");
    dim->setFit(L"H", 7);
    face<IKyEntity>(object, IID_IKyEntity)->setScale(1.5);
    ASSERT_EQ(data->attach(refs(target, {KyGePoint3d(10, 0, 0), KyGePoint3d(0, 0, 0)}), true), S_OK);

    MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
    IKyEntity* entity = face<IKyEntity>(object, IID_IKyEntity);
    ASSERT_EQ(entity->onWrite(stream), S_OK);
    MObjPtr<IKyObject> copy(gpKyObjManager->createObject(cls, 0), false);
    IKyEntity* copyEntity = face<IKyEntity>(copy.p, IID_IKyEntity);
    stream->seekStart();
    ASSERT_EQ(copyEntity->onRead(stream), S_OK);
    IKyDimension* copyDim = face<IKyDimension>(copy.p, IID_IKyDimension);
    EXPECT_EQ(str(copyDim->getDisplayText()), str(dim->getDisplayText()));
    EXPECT_DOUBLE_EQ(copyEntity->getScale(), 1.5);
    kyrGeomEntArray a, b;
    entity->onExplode(a);
    copyEntity->onExplode(b);
    EXPECT_TRUE(a.isEqualTo(b));
    KyrArray<KyGeometryParam> before, after;
    data->getReferences(before);
    face<IKyDimensionData>(copy.p, IID_IKyDimensionData)->getReferences(after);
    ASSERT_EQ(after.GetSize(), 2);
    EXPECT_TRUE(after[0] == before[0] && after[1] == before[1]);

    // A truncated block fails and leaves the reader as it was.
    MObjPtr<IKyrStream> cut(kyrCreateStream(), false);
    cut->setBuffer(stream->buffer(), stream->size() / 2);
    MObjPtr<IKyObject> fresh(gpKyObjManager->createObject(cls, 0), false);
    IKyEntity* freshEntity = face<IKyEntity>(fresh.p, IID_IKyEntity);
    EXPECT_TRUE(FAILED(freshEntity->onRead(cut)));
    EXPECT_TRUE(face<IKyDimensionData>(fresh.p, IID_IKyDimensionData)->getDefPoint(1).isEqualTo(KyGePoint3d(0, 0, 0)));
  }
  // A block of a newer version is refused with its own code.
  MObjPtr<IKyrStream> newer(kyrCreateStream(), false);
  newer->putVersion(2, 0);
  newer->writeVersionBlockEnd();
  newer->seekStart();
  MObjPtr<IKyObject> reader(gpKyObjManager->createObject(IID_IKyLinearDimension, 0), false);
  IKyEntity* readerEntity = face<IKyEntity>(reader.p, IID_IKyEntity);
  EXPECT_EQ(readerEntity->onRead(newer), HRESULT(0x8004BA10));
}

// The rectangle utility's use: two vertices of a polyline, dimensioned outside it, following it.
TEST_F(DimensionsTest, FollowsTheMeasuredObjectThroughTheUpdatePass) {
  IKyObject* lineObject = make(IID_IKyLine);
  IKyLine* line = face<IKyLine>(lineObject, IID_IKyLine);
  line->set(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 0, 0));
  // Made and attached before it is in the document; the references are listed end first.
  IKyObject* object = linear(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 0, 0), -10, false);
  IKyLinearDimension* dim = face<IKyLinearDimension>(object, IID_IKyLinearDimension);
  ASSERT_EQ(dim->attach(refs(lineObject, {KyGePoint3d(100, 0, 0), KyGePoint3d(0, 0, 0)}), true), S_OK);
  dim->setMode(4);
  ASSERT_EQ(gpKyObjManager->addToDocument(object, nullptr), S_OK);
  gpKyObjManager->updateAll();
  kyrWorkIDArray ids;
  face<IKyDimension>(object, IID_IKyDimension)->getAssociatedIds(ids);
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_TRUE(ids[0] == lineObject->ID());

  // Moved as a whole: the dimension moves with it.
  line->set(KyGePoint3d(0, 20, 0), KyGePoint3d(100, 20, 0));
  gpKyObjManager->updateAll();
  EXPECT_TRUE(same(dim->getDefPoint(0), KyGePoint3d(0, 20, 0)));
  EXPECT_TRUE(same(dim->getDefPoint(1), KyGePoint3d(100, 20, 0)));
  EXPECT_TRUE(same(dim->getDimLinePoint(), KyGePoint3d(50, 10, 0)));
  // One end stretched: the measured value follows, the line stays.
  line->setEnd(KyGePoint3d(150, 20, 0));
  gpKyObjManager->updateAll();
  EXPECT_TRUE(same(dim->getDefPoint(1), KyGePoint3d(150, 20, 0)));
  EXPECT_TRUE(same(dim->getDimLinePoint(), KyGePoint3d(50, 10, 0)));
  EXPECT_EQ(str(face<IKyDimension>(object, IID_IKyDimension)->getDisplayText()), L"150");

  // Erased: the dimension stays with its last points.
  ASSERT_EQ(gpKyObjManager->eraseObject(lineObject->ID()), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_TRUE(face<IKyDbObject>(object, IID_IKyDbObject)->getDocumentID() != GUID{});
  EXPECT_TRUE(same(dim->getDefPoint(1), KyGePoint3d(150, 20, 0)));
  EXPECT_EQ(ofKind(drawn(object), kKyrText).size(), 1u);
  EXPECT_EQ(face<IKyDimension>(object, IID_IKyDimension)->recompute(), S_OK);
  EXPECT_TRUE(same(dim->getDefPoint(1), KyGePoint3d(150, 20, 0)));
}

TEST_F(DimensionsTest, PolylineVerticesDriveTheirOwnPoints) {
  IKyObject* plineObject = make(IID_IKyPolyline);
  IKyPolyline* pline = face<IKyPolyline>(plineObject, IID_IKyPolyline);
  for (const KyGePoint3d& p : {KyGePoint3d(-250, -250, 0), KyGePoint3d(-250, 250, 0), KyGePoint3d(250, 250, 0), KyGePoint3d(250, -250, 0)})
    pline->addVertex(p);
  pline->setClosed(true);
  IKyObject* object = linear(KyGePoint3d(-250, -250, 0), KyGePoint3d(250, -250, 0), -260, false);
  face<IKyLinearDimension>(object, IID_IKyLinearDimension)
      ->attach(refs(plineObject, {KyGePoint3d(-250, -250, 0), KyGePoint3d(250, -250, 0)}), true);
  ASSERT_EQ(gpKyObjManager->addToDocument(object, nullptr), S_OK);
  KyGeMatrix3d move;
  move.setToTranslation(KyGeVector3d(10, 5, 0));
  ASSERT_EQ(face<IKyDbEntity>(plineObject, IID_IKyDbEntity)->transform(move), S_OK);
  gpKyObjManager->updateAll();
  IKyDimensionData* data = face<IKyDimensionData>(object, IID_IKyDimensionData);
  EXPECT_TRUE(same(data->getDefPoint(0), KyGePoint3d(-240, -245, 0)));
  EXPECT_TRUE(same(data->getDefPoint(1), KyGePoint3d(260, -245, 0)));
  EXPECT_TRUE(same(face<IKyDimension>(object, IID_IKyDimension)->getDimLinePoint(), KyGePoint3d(10, -255, 0)));
}

TEST_F(DimensionsTest, DrawingFileRoundTripKeepsDimensionsAndTheirLinks) {
  IKyObject* lineObject = make(IID_IKyLine);
  face<IKyLine>(lineObject, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
  IKyObject* object = linear(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0), -8);
  face<IKyDimensionData>(object, IID_IKyDimensionData)->attach(refs(lineObject, {KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0)}), true);
  face<IKyDimension>(object, IID_IKyDimension)->setSuffix(L" mm");
  IKyAngularDimension* angular = face<IKyAngularDimension>(make(IID_IKyAngularDimension), IID_IKyAngularDimension);
  angular->setDefPoint(0, KyGePoint3d(5, 0, 0));
  angular->setDefPoint(1, KyGePoint3d(0, 5, 0));
  angular->setArcPoint(KyGePoint3d(8, 0, 0));
  gpKyObjManager->updateAll();

  const std::vector<IKyObject*> objects = saveAndReopen();
  IKyObject* reopenedLine = firstOf(objects, IID_IKyLine);
  IKyObject* reopenedDim = firstOf(objects, IID_IKyLinearDimension);
  for (IKyObject* o : objects) {
    if (o->isKindOf(IID_IKyDimension)) {
      EXPECT_TRUE(IsEqualGUID(face<IKyDbObject>(o, IID_IKyDbObject)->getGUID(), GUID{}));
    }
  }
  ASSERT_TRUE(reopenedLine && reopenedDim);
  EXPECT_EQ(str(face<IKyDimension>(reopenedDim, IID_IKyDimension)->getDisplayText()), L"40 mm");
  // The link to the measured line survives the file.
  face<IKyLine>(reopenedLine, IID_IKyLine)->set(KyGePoint3d(0, 3, 0), KyGePoint3d(60, 3, 0));
  gpKyObjManager->updateAll();
  EXPECT_EQ(str(face<IKyDimension>(reopenedDim, IID_IKyDimension)->getDisplayText()), L"60 mm");
}

}  // namespace
