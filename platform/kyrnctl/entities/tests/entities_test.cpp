// The plain entities: creation by class id, setters, drawing, undo, and a drawing-file round trip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyPropertySource.h"
#include "kytyp/IKyrStream.h"
#include "testsupport/KyDocumentTest.h"

namespace {

class EntitiesTest : public KyDocumentTest {
 protected:
  // A new entity of the class in the working document; the interface pointer is the document's.
  template <class I>
  I* add(REFIID cls) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
    if (!object || FAILED(gpKyObjManager->addToDocument(object, nullptr))) return nullptr;
    void* part = nullptr;
    if (FAILED(object->QueryInterface(cls, &part))) return nullptr;
    object->Release();
    return static_cast<I*>(part);
  }
  static kyrGeomEntArray drawn(const kyrWorkID& id) {
    kyrGeomEntArray entries;
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
    if (db) db->getGeometry(entries);
    return entries;
  }
  static kyrWorkID idOf(void* part, REFIID cls) {
    for (IKyObject* o : objects())
      if (void* p = nullptr; SUCCEEDED(o->QueryInterface(cls, &p))) {
        o->Release();
        if (p == part) return o->ID();
      }
    return kyrWorkID();
  }
  static std::vector<IKyObject*> objects() {
    std::vector<IKyObject*> list;
    kyrWorkIDArray ids;
    gpKyDocManager->getWorkingDocument()->getObjectIds(ids);
    for (const kyrWorkID& id : ids) {
      IKyObject* o = gpKyObjManager->getObject(id);
      list.push_back(o);
      o->Release();  // the document keeps it
    }
    return list;
  }
};

TEST_F(EntitiesTest, EveryClassIsCreatableAndAnswersItsInterfaces) {
  for (const IID& cls : {IID_IKyLine, IID_IKyPolyline, IID_IKyCircle, IID_IKyArc, IID_IKyText, IID_IKyPointMarker}) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
    ASSERT_TRUE(object);
    EXPECT_TRUE(IsEqualIID(object->getClassID(), cls));
    ASSERT_EQ(gpKyObjManager->addToDocument(object, nullptr), S_OK);
    EXPECT_TRUE(gpKyObjManager->isKindOf(object->ID(), cls));
    EXPECT_TRUE(gpKyObjManager->isKindOf(object->ID(), IID_IKyEntity));
    EXPECT_TRUE(gpKyObjManager->isKindOf(object->ID(), IID_IKyDbEntity));
    EXPECT_EQ(drawn(object->ID()).GetSize(), 1);
  }
}

TEST_F(EntitiesTest, SettersRefuseDegenerateInput) {
  IKyLine* line = add<IKyLine>(IID_IKyLine);
  IKyCircle* circle = add<IKyCircle>(IID_IKyCircle);
  IKyArc* arc = add<IKyArc>(IID_IKyArc);
  ASSERT_TRUE(line && circle && arc);
  EXPECT_EQ(line->set(KyGePoint3d(1, 1, 0), KyGePoint3d(1, 1, 0)), E_INVALIDARG);
  EXPECT_EQ(line->set(KyGePoint3d(NAN, 0, 0), KyGePoint3d(1, 1, 0)), E_INVALIDARG);
  EXPECT_EQ(circle->SetRadius(0.0), E_INVALIDARG);
  EXPECT_EQ(circle->SetRadius(-2.0), E_INVALIDARG);
  EXPECT_DOUBLE_EQ(circle->GetRadius(), 1.0);
  EXPECT_EQ(arc->set(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0), KyGePoint3d(2, 0, 0)), E_INVALIDARG);
  EXPECT_EQ(arc->set(KyGePoint3d(-1, 0, 0), KyGePoint3d(0, 1, 0), KyGePoint3d(1, 0, 0)), S_OK);
  KyGeCircArc3d got;
  arc->get(got);
  EXPECT_NEAR(got.radius(), 1.0, 1e-9);
}

TEST_F(EntitiesTest, ChangesAreUndoneAsOneStep) {
  IKyCircle* circle = add<IKyCircle>(IID_IKyCircle);
  IKyPolyline* pline = add<IKyPolyline>(IID_IKyPolyline);
  ASSERT_TRUE(circle && pline);
  {
    KyrUndoStepScope command(L"edit");
    circle->set(KyGePoint3d(5, 5, 0), 3.0);
    pline->addVertex(KyGePoint3d(0, 0, 0));
    pline->addVertex(KyGePoint3d(10, 0, 0));
  }
  kyrPline3d p;
  pline->get(p);
  EXPECT_EQ(p.numVerts(), 2);
  ASSERT_EQ(m_doc->undo(), S_OK);
  EXPECT_DOUBLE_EQ(circle->GetRadius(), 1.0);
  pline->get(p);
  EXPECT_EQ(p.numVerts(), 0);
  ASSERT_EQ(m_doc->redo(), S_OK);
  EXPECT_DOUBLE_EQ(circle->GetRadius(), 3.0);
  double dist = 0.0;
  EXPECT_EQ(pline->getDistAtPoint(KyGePoint3d(4, 1, 0), dist), S_OK);
  EXPECT_NEAR(dist, 4.0, 1e-9);
}

TEST_F(EntitiesTest, DrawingRoundTripDrawsTheSame) {
  add<IKyLine>(IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 5, 0));
  IKyPolyline* pline = add<IKyPolyline>(IID_IKyPolyline);
  pline->addVertex(KyGePoint3d(0, 0, 0), 0.5);
  pline->addVertex(KyGePoint3d(4, 0, 0));
  pline->addVertex(KyGePoint3d(4, 4, 0));
  pline->setClosed(true);
  add<IKyCircle>(IID_IKyCircle)->set(KyGePoint3d(3, 3, 0), 2.0);
  add<IKyArc>(IID_IKyArc)->set(KyGePoint3d(-1, 0, 0), KyGePoint3d(0, 1, 0), KyGePoint3d(1, 0, 0));
  add<IKyText>(IID_IKyText)->set(kyrText(L"Plan", KyGePoint3d(1, 1, 0), 3.5));
  add<IKyPointMarker>(IID_IKyPointMarker)->setPoint(KyGePoint3d(9, 9, 0));
  std::vector<kyrGeomEntArray> before;
  for (IKyObject* o : objects()) before.push_back(drawn(o->ID()));
  ASSERT_EQ(kyrTestSaveAndReopen(m_doc), S_OK);
  const std::vector<IKyObject*> after = objects();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(drawn(after[i]->ID()).isEqualTo(before[i])) << i;
  MComQIPtr<IKyText, &IID_IKyText> text(after[4]);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->getText(), KyrStringW(L"Plan"));
}

// A line keeps its shape as a few numbers: what it writes must be what a held entry read from the
// same bytes writes, to the bit, traits and extended properties included.
TEST_F(EntitiesTest, LineWritesBackTheEntryItReadBitForBit) {
  const auto bytesOf = [](IKyrStream* s) { return std::vector<uint8_t>(s->buffer(), s->buffer() + s->size()); };
  const struct {
    KyGePoint3d start, end;
    int32_t color, lineType, lineWeight;
    bool props;
  } cases[] = {{{0, 0, 0}, {10, 5, 0}, 0, 0, 0, false},
               {{-0.0, 0.1, -0.0}, {-3, 0.7, -1e-300}, 5, 3, 25, true},
               {{1e17, -2.5, 3}, {1e17 + 16, 1.0 / 3, 3}, -1, 0, -4, false}};
  IKyLine* line = add<IKyLine>(IID_IKyLine);
  IKyEntity* entity = dynamic_cast<IKyEntity*>(line);
  ASSERT_TRUE(entity);
  for (const auto& c : cases) {
    KyrEntityGeometry entry(KyGeLineSeg3d(c.start, c.end));
    entry.setColor(c.color);
    entry.setLineType(c.lineType);
    entry.setLineWeight(c.lineWeight);
    if (c.props) {
      entry.extendedProps().setIProperty(7, 42);
      entry.extendedProps().setSProperty(8, L"tag");
    }
    MObjPtr<IKyrStream> input(kyrCreateStream(), false);
    input->putVersion(1, 0);
    input->putGE(entry);
    input->writeVersionBlockEnd();
    // The held entry's way: the same bytes read into an entry and written again.
    MObjPtr<IKyrStream> reference(kyrCreateStream(), false), held(kyrCreateStream(), false);
    ASSERT_EQ(reference->setBuffer(input->buffer(), input->size()), S_OK);
    KyrEntityGeometry read;
    WORD major = 0;
    ASSERT_EQ(reference->getVersion(major), S_OK);
    ASSERT_EQ(reference->getGE(read), S_OK);
    held->putVersion(1, 0);
    held->putGE(read);
    held->writeVersionBlockEnd();

    MObjPtr<IKyrStream> in(kyrCreateStream(), false), out(kyrCreateStream(), false);
    ASSERT_EQ(in->setBuffer(input->buffer(), input->size()), S_OK);
    ASSERT_EQ(entity->onRead(in), S_OK);
    ASSERT_EQ(entity->onWrite(out), S_OK);
    EXPECT_EQ(bytesOf(out), bytesOf(held)) << c.color;
  }
}

// Grips move one point of the shape (or all of it); a bad index or a degenerate result changes nothing.
TEST_F(EntitiesTest, GripsMoveTheShapeAndRefuseDegenerateMoves) {
  IKyLine* line = add<IKyLine>(IID_IKyLine);
  line->set(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
  IKyCircle* circle = add<IKyCircle>(IID_IKyCircle);
  circle->set(KyGePoint3d(0, 0, 0), 2.0);
  IKyPolyline* pline = add<IKyPolyline>(IID_IKyPolyline);
  pline->addVertex(KyGePoint3d(0, 0, 0));
  pline->addVertex(KyGePoint3d(5, 0, 0));
  pline->addVertex(KyGePoint3d(5, 5, 0));
  const std::vector<IKyObject*> all = objects();
  auto entity = [&](int i) { return MComQIPtr<IKyEntity, &IID_IKyEntity>(all[size_t(i)]); };
  auto move = [&](int i, int grip, double dx, double dy) {
    kyrIntArray indices;
    indices.Add(grip);
    return entity(i)->moveGripPointsAt(indices, KyGeVector3d(dx, dy, 0));
  };
  KyrArray<KyGePoint3d> points;
  ASSERT_EQ(entity(0)->getGripPoints(points), S_OK);
  ASSERT_EQ(points.GetSize(), 3);
  EXPECT_TRUE(points[1].isEqualTo(KyGePoint3d(5, 0, 0)));
  ASSERT_EQ(move(0, 2, 0, 5), S_OK);
  EXPECT_TRUE(line->getEnd().isEqualTo(KyGePoint3d(10, 5, 0)));
  ASSERT_EQ(move(0, 1, 1, 1), S_OK);  // the middle moves the line
  EXPECT_TRUE(line->getStart().isEqualTo(KyGePoint3d(1, 1, 0)));
  EXPECT_EQ(move(0, 0, 10, 5), E_INVALIDARG);  // onto the end
  EXPECT_EQ(move(0, 3, 1, 0), E_INVALIDARG);
  EXPECT_TRUE(line->getStart().isEqualTo(KyGePoint3d(1, 1, 0)));
  // A transform that overflows is refused the same way.
  EXPECT_EQ(entity(0)->onTransform(KyGeMatrix3d::scaling(1e308)), E_INVALIDARG);
  EXPECT_TRUE(line->getEnd().isEqualTo(KyGePoint3d(11, 6, 0)));
  ASSERT_EQ(move(1, 1, 3, 0), S_OK);  // a quadrant sets the radius
  EXPECT_DOUBLE_EQ(circle->GetRadius(), 5.0);
  EXPECT_EQ(move(1, 2, 0, -5), E_INVALIDARG);  // the top quadrant onto the centre
  ASSERT_EQ(move(2, 1, 0, 2), S_OK);
  EXPECT_EQ(move(2, 2, 0, -3), E_INVALIDARG);  // onto the vertex before it
  kyrPline3d shape;
  pline->get(shape);
  EXPECT_TRUE(shape.getPointAt(1).isEqualTo(KyGePoint3d(5, 2, 0)));
  EXPECT_TRUE(shape.getPointAt(2).isEqualTo(KyGePoint3d(5, 5, 0)));
}

// Every entity is a property source; values of the wrong kind, unknown and read-only names change
// nothing.
TEST_F(EntitiesTest, PropertiesDescribeReadAndWriteTheShape) {
  IKyText* text = add<IKyText>(IID_IKyText);
  text->set(kyrText(L"Plan", KyGePoint3d(1, 1, 0), 3.5));
  MComQIPtr<IKyPropertySource, &IID_IKyPropertySource> source(objects()[0]);
  ASSERT_TRUE(source);
  KyrArray<KyrStringW> names;
  ASSERT_EQ(source->getPropertyNames(names, kyPropsObject), S_OK);
  ASSERT_EQ(names.GetSize(), 5);
  KyPropertyInfo info;
  ASSERT_EQ(source->getPropertyInfo(L"Rotation", info, kyPropsObject), S_OK);
  EXPECT_EQ(info.m_nKind, kyPropAngle);
  EXPECT_EQ(source->setProperty(L"Rotation", kyPropsObject, KYRVariant(M_PI / 2)), S_OK);
  EXPECT_EQ(source->setProperty(L"text", kyPropsObject, KYRVariant(L"Hall")), S_OK);
  kyrText now;
  text->get(now);
  EXPECT_EQ(now.m_text, KyrStringW(L"Hall"));
  EXPECT_NEAR(now.m_direction.y, 1.0, 1e-12);
  struct Case {
    const wchar_t* name;
    KYRVariant value;
    HRESULT hr;
  } cases[] = {
      {L"Height", KYRVariant(L"tall"), E_INVALIDARG},
      {L"Height", KYRVariant(-1.0), E_INVALIDARG},
      {L"Text", KYRVariant(3.0), E_INVALIDARG},
      {L"Colour", KYRVariant(1), E_FAIL},
  };
  for (const Case& c : cases) EXPECT_EQ(source->setProperty(c.name, kyPropsObject, c.value), c.hr) << kyrWideToUtf8(c.name);
  KYRVariant height;
  ASSERT_EQ(source->getProperty(L"Height", kyPropsObject, height), S_OK);
  EXPECT_DOUBLE_EQ(height.GetAsDouble(), 3.5);
  MComQIPtr<IKyPropertySource, &IID_IKyPropertySource> line(MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyLine, 0), false).p);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->setProperty(L"Length", kyPropsObject, KYRVariant(4.0)), E_ACCESSDENIED);
}

}  // namespace
