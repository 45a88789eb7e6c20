// Linear notes, layers notes, section marks and captions: drawing, following referenced objects,
// grips, damaged streams and the drawing-file round trip; and the grips of leader symbols.
#include <string>
#include <vector>

#include "kytyp/IKyGeometryBuilder.h"
#include "kyrnctl/IKyMarks.h"
#include "kytyp/IKyrStream.h"
#include "testsupport/KyLeaderTestFixture.h"

namespace {

class MarksTest : public KyLeaderTest {
 protected:
  void SetUp() override {
    volatile auto keepMarks = &kyrRegisterMarks;
    (void)keepMarks;
    KyLeaderTest::SetUp();
  }
};

// ---------------------------------------------------------------- linear note

TEST_F(MarksTest, LinearNoteDrawsAlongItsSegmentAndRefusesBadInput) {
  IKyObject* object = make(IID_IKyLinearNote);
  IKyLinearNote* note = face<IKyLinearNote>(object, IID_IKyLinearNote);
  ASSERT_TRUE(note);
  // A segment drawn right to left still reads left to right, line 0 above it.
  ASSERT_EQ(note->setLinePoints(KyGePoint3d(40, 0, 0), KyGePoint3d(0, 0, 0)), S_OK);
  note->setTextPoint(KyGePoint3d(20, 0, 0));
  note->setText(0, L"PK1+20");
  note->setText(1, L"Axis");
  gpKyObjManager->updateAll();
  const kyrGeomEntArray entries = drawn(object);
  EXPECT_GE(count(entries, kKyrLine), 1u);
  bool above = false, below = false;
  for (const KyrEntityGeometry& e : entries) {
    if (e.geometryType() != kKyrText) continue;
    const kyrText* t = e.text();
    EXPECT_GT(t->m_direction.x, 0.9);
    if (std::wstring(t->m_text.c_str()) == L"PK1+20") above = t->m_position.y > 0;
    if (std::wstring(t->m_text.c_str()) == L"Axis") below = t->m_position.y < 0;
  }
  EXPECT_TRUE(above && below);

  EXPECT_EQ(note->setFirstPoint(KyGePoint3d(NAN, 0, 0)), E_INVALIDARG);
  EXPECT_EQ(note->setText(2, L"x"), E_INVALIDARG);
  EXPECT_EQ(note->setHeight(0.0), E_INVALIDARG);
  EXPECT_EQ(note->setPointParam(2, KyGeometryParam()), E_INVALIDARG);
  EXPECT_TRUE(same(note->getFirstPoint(), KyGePoint3d(40, 0, 0)));
  EXPECT_EQ(std::wstring(note->getText(5).c_str()), L"");
}

TEST_F(MarksTest, LinearNoteFollowsItsLineAndKeepsItsPlaceWhenTheLineIsErased) {
  KyGeometryParam start, end;
  IKyObject* lineObject = line(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0), KyGePoint3d(0, 0, 0), start);
  face<IKyDbEntity>(lineObject, IID_IKyDbEntity)->getGeometryParamAtPoint(end, KyGePoint3d(40, 0, 0));
  IKyLinearNote* note = face<IKyLinearNote>(make(IID_IKyLinearNote), IID_IKyLinearNote);
  note->setLinePoints(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
  note->setTextPoint(KyGePoint3d(20, 2, 0));
  ASSERT_EQ(note->setPointParam(0, start), S_OK);
  ASSERT_EQ(note->setPointParam(1, end), S_OK);

  moveLine(lineObject, KyGePoint3d(0, 10, 0), KyGePoint3d(40, 10, 0));
  EXPECT_TRUE(same(note->getFirstPoint(), KyGePoint3d(0, 10, 0)));
  EXPECT_TRUE(same(note->getSecondPoint(), KyGePoint3d(40, 10, 0)));
  // The text moves with the segment's middle.
  EXPECT_TRUE(same(note->getTextPoint(), KyGePoint3d(20, 12, 0)));

  ASSERT_EQ(gpKyObjManager->eraseObject(lineObject->ID()), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_TRUE(same(note->getFirstPoint(), KyGePoint3d(0, 10, 0)));
}

TEST_F(MarksTest, LinearNoteGripsMoveItsPointsAndFlipItsText) {
  KyGeometryParam start;
  line(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0), KyGePoint3d(0, 0, 0), start);
  IKyObject* object = make(IID_IKyLinearNote);
  IKyLinearNote* note = face<IKyLinearNote>(object, IID_IKyLinearNote);
  IKyEntity* e = entity(object);
  note->setLinePoints(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
  note->setPointParam(0, start);

  KyGripDataArray grips;
  ASSERT_EQ(e->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0), S_OK);
  for (INT_PTR key : {kKyLinearNoteGrip_First, kKyLinearNoteGrip_Second, kKyLinearNoteGrip_Text, kKyLinearNoteGrip_Flip})
    EXPECT_GE(find(grips, key), 0) << key;
  // The flip grip is a click: the mirror grip hands itself back to the note.
  KyGripMirror* flip = dynamic_cast<KyGripMirror*>(grips[find(grips, kKyLinearNoteGrip_Flip)]);
  ASSERT_TRUE(flip);
  EXPECT_EQ(flip->Flip(), S_OK);
  EXPECT_TRUE(note->getFlipped());
  kyrDeleteGrips(grips);

  // A dragged end no longer follows its object; a zero drag changes nothing.
  EXPECT_EQ(drag(e, kKyLinearNoteGrip_First, KyGeVector3d(0, 0, 0)), S_OK);
  EXPECT_FALSE(note->getPointParam(0).isNull());
  EXPECT_EQ(drag(e, kKyLinearNoteGrip_First, KyGeVector3d(-5, 0, 0)), S_OK);
  EXPECT_TRUE(same(note->getFirstPoint(), KyGePoint3d(-5, 0, 0)));
  EXPECT_TRUE(note->getPointParam(0).isNull());
  EXPECT_EQ(drag(e, kKyLinearNoteGrip_Text, KyGeVector3d(3, 4, 0)), S_OK);
  EXPECT_TRUE(same(note->getTextPoint(), KyGePoint3d(3, 4, 0)));

  kyrIntArray indices;
  indices.Add(1);
  EXPECT_EQ(e->moveGripPointsAt(indices, KyGeVector3d(1, 0, 0)), S_OK);
  EXPECT_TRUE(same(note->getSecondPoint(), KyGePoint3d(41, 0, 0)));
  indices.Add(3);
  EXPECT_EQ(e->moveGripPointsAt(indices, KyGeVector3d(1, 0, 0)), E_INVALIDARG);
}

// ---------------------------------------------------------------- layers note

TEST_F(MarksTest, LayersNoteStacksItsLinesAboveTheShelf) {
  IKyObject* object = make(IID_IKyLayersNote);
  IKyLayersNote* note = face<IKyLayersNote>(object, IID_IKyLayersNote);
  ASSERT_TRUE(note);
  ASSERT_EQ(note->setSecondPoint(KyGePoint3d(0, -30, 0)), S_OK);
  ASSERT_EQ(note->setFirstPoint(KyGePoint3d(0, 0, 0)), S_OK);
  ASSERT_EQ(note->setText(L"Asphalt - 50mm\nGravel - 200mm\n\nSand - 300mm"), S_OK);
  KyLayersNoteLineArray lines;
  note->getLines(lines);
  ASSERT_EQ(lines.GetSize(), 4);
  EXPECT_EQ(lines[3].kind, 0);
  lines[0].kind = kKyLayersLine_Underlined;
  ASSERT_EQ(note->setLines(lines), S_OK);
  EXPECT_EQ(std::wstring(note->getText().c_str()), L"Asphalt - 50mm\nGravel - 200mm\n\nSand - 300mm");
  gpKyObjManager->updateAll();

  std::vector<double> heights;
  for (const KyrEntityGeometry& e : drawn(object))
    if (e.geometryType() == kKyrText) heights.push_back(e.text()->m_position.y);
  ASSERT_EQ(heights.size(), 3u);  // the empty line draws nothing but keeps its place
  EXPECT_GT(heights[0], heights[1]);
  EXPECT_GT(heights[1], heights[2]);
  EXPECT_GT(heights[2], -30.0);
  // The leader runs from the first point to the shelf.
  IKyBaseLeader* leader = face<IKyBaseLeader>(object, IID_IKyBaseLeader);
  ASSERT_EQ(leader->getNumSegments(), 1);
  EXPECT_TRUE(same(leader->getSegEnd(0), KyGePoint3d(0, -30, 0)));

  // Moving the shelf takes the leader's end along.
  ASSERT_EQ(note->setSecondPoint(KyGePoint3d(5, -40, 0)), S_OK);
  EXPECT_TRUE(same(leader->getSegEnd(0), KyGePoint3d(5, -40, 0)));
  EXPECT_TRUE(same(note->getFirstPoint(), KyGePoint3d(0, 0, 0)));

  EXPECT_EQ(note->setSetting(2), E_INVALIDARG);
  EXPECT_EQ(note->setHeight(-1), E_INVALIDARG);
  EXPECT_EQ(note->setSecondPoint(KyGePoint3d(0, INFINITY, 0)), E_INVALIDARG);
}

TEST_F(MarksTest, LayersNoteFollowsTheSurfaceItPointsAt) {
  KyGeometryParam param;
  IKyObject* surface = line(KyGePoint3d(-10, 0, 0), KyGePoint3d(10, 0, 0), KyGePoint3d(0, 0, 0), param);
  IKyLayersNote* note = face<IKyLayersNote>(make(IID_IKyLayersNote), IID_IKyLayersNote);
  note->setSecondPoint(KyGePoint3d(0, -30, 0));
  ASSERT_EQ(note->setFirstParam(param), S_OK);
  EXPECT_TRUE(same(note->getFirstPoint(), KyGePoint3d(0, 0, 0)));
  moveLine(surface, KyGePoint3d(-10, 3, 0), KyGePoint3d(10, 3, 0));
  EXPECT_TRUE(same(note->getFirstPoint(), KyGePoint3d(0, 3, 0)));
  ASSERT_EQ(gpKyObjManager->eraseObject(surface->ID()), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_TRUE(same(note->getFirstPoint(), KyGePoint3d(0, 3, 0)));
}

// ---------------------------------------------------------------- section mark

TEST_F(MarksTest, SectionMarkDrawsStrokesArrowsAndLabelsAtBothEnds) {
  IKyObject* object = make(IID_IKySectionMark);
  IKySectionMark* mark = face<IKySectionMark>(object, IID_IKySectionMark);
  ASSERT_TRUE(mark);
  kyrPoint3dArray points;
  points.Add(KyGePoint3d(0, 0, 0));
  points.Add(KyGePoint3d(0, 30, 0));
  points.Add(KyGePoint3d(20, 30, 0));
  ASSERT_EQ(mark->setPoints(points), S_OK);
  mark->setText(L"3");
  ASSERT_EQ(mark->setCutOnly(1), S_OK);
  EXPECT_EQ(mark->getCutOnly(), 1);
  ASSERT_EQ(mark->update(), S_OK);
  gpKyObjManager->updateAll();
  const kyrGeomEntArray entries = drawn(object);
  EXPECT_EQ(texts(entries), (std::vector<std::wstring>{L"3", L"3"}));
  EXPECT_FALSE(entries.IsEmpty());

  kyrPoint3dArray one;
  one.Add(KyGePoint3d(0, 0, 0));
  EXPECT_EQ(mark->setPoints(one), E_INVALIDARG);
  one.Add(KyGePoint3d(NAN, 0, 0));
  EXPECT_EQ(mark->setPoints(one), E_INVALIDARG);
  EXPECT_EQ(mark->setCutOnly(7), E_INVALIDARG);
  EXPECT_EQ(mark->setPointParam(-1, KyGeometryParam()), E_INVALIDARG);
  kyrPoint3dArray kept;
  mark->getPoints(kept);
  EXPECT_EQ(kept.GetSize(), 3);
}

TEST_F(MarksTest, SectionMarkMovesWholeWithOneReferenceAndPointByPointWithTwo) {
  KyGeometryParam mid, other;
  IKyObject* road = line(KyGePoint3d(-50, 0, 0), KyGePoint3d(50, 0, 0), KyGePoint3d(0, 0, 0), mid);
  IKyObject* second = line(KyGePoint3d(0, -20, 0), KyGePoint3d(10, -20, 0), KyGePoint3d(0, -20, 0), other);
  IKyObject* object = make(IID_IKySectionMark);
  IKySectionMark* mark = face<IKySectionMark>(object, IID_IKySectionMark);
  kyrPoint3dArray points;
  points.Add(KyGePoint3d(0, 10, 0));
  points.Add(KyGePoint3d(0, -10, 0));
  mark->setPoints(points);
  // Referenced at the crossing point: the mark is driven through its first point.
  ASSERT_EQ(mark->setPointParam(0, mid), S_OK);
  ASSERT_EQ(mark->update(), S_OK);
  mark->getPoints(points);
  EXPECT_TRUE(same(points[0], KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(same(points[1], KyGePoint3d(0, -20, 0)));

  moveLine(road, KyGePoint3d(-50, 5, 0), KyGePoint3d(50, 5, 0));
  mark->getPoints(points);
  EXPECT_TRUE(same(points[0], KyGePoint3d(0, 5, 0)));
  EXPECT_TRUE(same(points[1], KyGePoint3d(0, -15, 0)));

  ASSERT_EQ(mark->setPointParam(1, other), S_OK);
  moveLine(second, KyGePoint3d(3, -30, 0), KyGePoint3d(13, -30, 0));
  mark->getPoints(points);
  EXPECT_TRUE(same(points[0], KyGePoint3d(0, 5, 0)));
  EXPECT_TRUE(same(points[1], KyGePoint3d(3, -30, 0)));

  // The owner hears of the mark's changes.
  IKyObject* owner = make(IID_IKyLine);
  ASSERT_EQ(mark->setOwnerId(owner->ID()), S_OK);
  kyrWorkIDArray dependents;
  face<IKyDbObject>(object, IID_IKyDbObject)->getDependents(dependents);
  bool listed = false;
  for (const kyrWorkID& id : dependents) listed = listed || id == owner->ID();
  EXPECT_TRUE(listed);
  EXPECT_TRUE(mark->getOwnerId() == owner->ID());

  // A dragged point lets go of its reference.
  KyGripDataArray grips;
  entity(object)->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(grips.GetSize(), 2);
  KyGripDataArray first;
  first.Add(grips[0]);
  EXPECT_EQ(entity(object)->moveGrips(first, KyGeVector3d(1, 0, 0), 0), S_OK);
  kyrDeleteGrips(grips);
  EXPECT_TRUE(mark->getPointParam(0).isNull());
  EXPECT_FALSE(mark->getPointParam(1).isNull());
}

// A target that answers a reference by turning the mark across itself at its point, as a road
// does with the section marks of its sections.
inline constexpr IID IID_TurningTarget = KYR_GUID("7E57A001-0000-4000-8000-000000000001");

class TurningTarget : public IKyEntity {
 public:
  const IID& getClassID() override { return IID_TurningTarget; }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam&) override {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(m_mark), false);
    IKySectionMark* mark = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_IKySectionMark, reinterpret_cast<void**>(&mark)))) return E_FAIL;
    kyrPoint3dArray points;
    mark->getPoints(points);
    const double half = points[0].distanceTo(points[1]) / 2;
    kyrPoint3dArray across;
    across.Add(m_at + KyGeVector3d(0, half, 0));
    across.Add(m_at - KyGeVector3d(0, half, 0));
    mark->setPoints(across);
    _safe_release4ptr(mark);
    point = across[0];
    return S_OK;
  }
  void moveTo(const KyGePoint3d& at) {
    writeEnabled();
    m_at = at;
  }
  kyrWorkID m_mark;
  KyGePoint3d m_at;
};

TEST_F(MarksTest, SectionMarkTakesTheShapeItsTargetGivesWhileAnswering) {
  ASSERT_EQ(gpKyObjManager->registerClass(IID_TurningTarget, CreateAnything<TurningTarget>, L"Turning target"), S_OK);
  IKyObject* targetObject = make(IID_TurningTarget);
  TurningTarget* target = dynamic_cast<TurningTarget*>(entity(targetObject));
  ASSERT_TRUE(target);
  IKyObject* object = make(IID_IKySectionMark);
  IKySectionMark* mark = face<IKySectionMark>(object, IID_IKySectionMark);
  target->m_mark = object->ID();
  kyrPoint3dArray points;
  points.Add(KyGePoint3d(0, 0, 0));
  points.Add(KyGePoint3d(10, 0, 0));
  mark->setPoints(points);
  KyGeometryParam param;
  param.m_id = targetObject->ID();
  ASSERT_EQ(mark->setPointParam(0, param), S_OK);

  target->moveTo(KyGePoint3d(100, 50, 0));
  gpKyObjManager->updateAll();
  mark->getPoints(points);
  ASSERT_EQ(points.GetSize(), 2);
  EXPECT_TRUE(same(points[0], KyGePoint3d(100, 55, 0)));
  EXPECT_TRUE(same(points[1], KyGePoint3d(100, 45, 0)));
}

// ---------------------------------------------------------------- caption

TEST_F(MarksTest, CaptionRecordAndFormat) {
  IKyObject* object = make(IID_IKyCaption);
  IKyCaption* caption = face<IKyCaption>(object, IID_IKyCaption);
  ASSERT_TRUE(caption);
  KyCaptionRecord record;
  ASSERT_EQ(caption->getRecord(record), S_OK);
  EXPECT_EQ(record.value, -1);
  EXPECT_EQ(record.format, 17u);
  EXPECT_TRUE(same(record.position, KyGePoint3d(0, 0, 0)));

  struct Case {
    DWORD format;
    std::vector<std::wstring> texts;
    size_t lines;
  } cases[] = {
      {17, {L"Section 3", L"M 1:100"}, 0},
      {24, {L"3", L"M 1:100"}, 1},
      {0, {L"3", L"M 1:100"}, 0},
  };
  for (const Case& c : cases) {
    record.position = KyGePoint3d(10, 60, 0);
    record.texts[0] = L"Section";
    record.texts[1] = L"3";
    record.texts[3] = L"M 1:100";
    record.format = c.format;
    ASSERT_EQ(caption->setRecord(record), S_OK);
    ASSERT_EQ(caption->update(), S_OK);
    gpKyObjManager->updateAll();
    const kyrGeomEntArray entries = drawn(object);
    EXPECT_EQ(texts(entries), c.texts) << c.format;
    EXPECT_EQ(count(entries, kKyrLine), c.lines) << c.format;
  }
  ASSERT_EQ(caption->setText(L"12"), S_OK);
  caption->getRecord(record);
  EXPECT_EQ(std::wstring(record.texts[1].c_str()), L"12");
  record.position.x = NAN;
  EXPECT_EQ(caption->setRecord(record), E_INVALIDARG);
  EXPECT_EQ(std::wstring(caption->getText().c_str()), L"12");
}

// ---------------------------------------------------------------- storage

TEST_F(MarksTest, DrawingFileRoundTripKeepsEveryMarkAndItsReferences) {
  KyGeometryParam start, end;
  IKyObject* lineObject = line(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0), KyGePoint3d(0, 0, 0), start);
  face<IKyDbEntity>(lineObject, IID_IKyDbEntity)->getGeometryParamAtPoint(end, KyGePoint3d(40, 0, 0));
  IKyLinearNote* linear = face<IKyLinearNote>(make(IID_IKyLinearNote), IID_IKyLinearNote);
  linear->setLinePoints(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
  linear->setTextPoint(KyGePoint3d(20, 0, 0));
  linear->setText(0, L"Title");
  linear->setText(1, L"PK0+20,000");
  linear->setHeight(5);
  linear->setFlipped(true);
  linear->setPointParam(0, start);
  linear->setPointParam(1, end);
  IKyObject* layersObject = make(IID_IKyLayersNote);
  IKyLayersNote* layers = face<IKyLayersNote>(layersObject, IID_IKyLayersNote);
  layers->setSecondPoint(KyGePoint3d(20, -20, 0));
  layers->setFirstParam(start);
  layers->setText(L"a - 1mm\nb - 2mm");
  layers->setSetting(1);
  entity(layersObject)->setScale(2.0);
  IKySectionMark* mark = face<IKySectionMark>(make(IID_IKySectionMark), IID_IKySectionMark);
  mark->setText(L"A");
  mark->setCutOnly(1);
  mark->setPointParam(0, end);
  mark->update();
  IKyCaption* caption = face<IKyCaption>(make(IID_IKyCaption), IID_IKyCaption);
  KyCaptionRecord record;
  record.position = KyGePoint3d(0, 60, 0);
  record.values[1] = 1234567890123LL;
  record.texts[1] = L"3";
  record.texts[6] = L"last";
  record.value = 9;
  record.format = 24;
  record.bytes[2] = 7;
  caption->setRecord(record);
  gpKyObjManager->updateAll();

  const std::vector<IKyObject*> objects = saveAndReopen();
  IKyObject* reopenedLine = firstOf(objects, IID_IKyLine);
  linear = nullptr, layers = nullptr, mark = nullptr, caption = nullptr;
  for (IKyObject* o : objects) {
    if (auto* l = face<IKyLinearNote>(o, IID_IKyLinearNote)) linear = l;
    if (auto* l = face<IKyLayersNote>(o, IID_IKyLayersNote)) layers = l, layersObject = o;
    if (auto* m = face<IKySectionMark>(o, IID_IKySectionMark)) mark = m;
    if (auto* c = face<IKyCaption>(o, IID_IKyCaption)) caption = c;
  }
  ASSERT_TRUE(reopenedLine && linear && layers && mark && caption);
  EXPECT_EQ(std::wstring(linear->getText(1).c_str()), L"PK0+20,000");
  EXPECT_TRUE(linear->getFlipped());
  EXPECT_EQ(linear->getHeight(), 5.0);
  EXPECT_EQ(layers->getSetting(), 1);
  EXPECT_EQ(entity(layersObject)->getScale(), 2.0);
  EXPECT_EQ(mark->getCutOnly(), 1);
  KyCaptionRecord read;
  caption->getRecord(read);
  EXPECT_EQ(read.values[1], 1234567890123LL);
  EXPECT_EQ(std::wstring(read.texts[6].c_str()), L"last");
  EXPECT_EQ(read.value, 9);
  EXPECT_EQ(read.format, 24u);
  EXPECT_EQ(read.bytes[2], 7);

  // The references survive: the reopened marks follow the reopened line.
  moveLine(reopenedLine, KyGePoint3d(0, 10, 0), KyGePoint3d(40, 10, 0));
  EXPECT_TRUE(same(linear->getFirstPoint(), KyGePoint3d(0, 10, 0)));
  EXPECT_TRUE(same(linear->getSecondPoint(), KyGePoint3d(40, 10, 0)));
  EXPECT_TRUE(same(layers->getFirstPoint(), KyGePoint3d(0, 10, 0)));
  kyrPoint3dArray points;
  mark->getPoints(points);
  EXPECT_TRUE(same(points[0], KyGePoint3d(40, 10, 0)));
}

TEST_F(MarksTest, DamagedStreamsLeaveEachMarkAsItWas) {
  const IID* classes[] = {&IID_IKyLinearNote, &IID_IKyLayersNote, &IID_IKySectionMark, &IID_IKyCaption};
  for (const IID* cls : classes) {
    IKyObject* object = make(*cls, false);
    IKyEntity* e = entity(object);
    ASSERT_TRUE(e);
    MObjPtr<IKyrStream> good(kyrCreateStream(), false);
    ASSERT_EQ(e->onWrite(good), S_OK);
    kyrGeomEntArray before;
    MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
    e->onDraw(builder);
    before = builder->getGeometry();

    // An empty block, a block of another kind's values, and a newer version.
    MObjPtr<IKyrStream> empty(kyrCreateStream(), false);
    empty->putVersion(1, 0);
    empty->writeVersionBlockEnd();
    MObjPtr<IKyrStream> wrong(kyrCreateStream(), false);
    wrong->putVersion(1, 0);
    wrong->putDword(DWORD(-5));
    wrong->putDouble(-1.0);
    wrong->writeVersionBlockEnd();
    MObjPtr<IKyrStream> newer(kyrCreateStream(), false);
    newer->putVersion(9, 0);
    newer->writeVersionBlockEnd();
    for (IKyrStream* bad : {empty.p, wrong.p, newer.p}) {
      bad->seekStart();
      EXPECT_TRUE(FAILED(e->onRead(bad)));
    }
    MObjPtr<IKyGeometryBuilder> after(kyrCreateGeometryBuilder(), false);
    e->onDraw(after);
    EXPECT_TRUE(after->getGeometry().isEqualTo(before));
  }
}

// ---------------------------------------------------------------- leader grips

TEST_F(MarksTest, PositionNoteGripsMoveTheTextAddLeadersAndFreeDraggedArrows) {
  KyGeometryParam param;
  IKyObject* lineObject = line(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0), KyGePoint3d(20, 0, 0), param);
  IKyObject* object = make(IID_IKyLeaderNote);
  IKyLeaderNote* note = face<IKyLeaderNote>(object, IID_IKyLeaderNote);
  IKyBaseLeader* leader = face<IKyBaseLeader>(object, IID_IKyBaseLeader);
  IKyEntity* e = entity(object);
  note->setTextPosition(KyGePoint3d(30, 20, 0));
  ASSERT_EQ(note->addLeader(KyGePoint3d(20, 0, 0), KyGePoint3d(30, 20, 0), -1, kArrowClosed, 2.5, -1, param), S_OK);

  KyGripDataArray grips;
  ASSERT_EQ(e->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0), S_OK);
  EXPECT_GE(find(grips, kKyLeaderGrip_Start | 0), 0);
  EXPECT_GE(find(grips, kKyLeaderGrip_Symbol), 0);
  EXPECT_GE(find(grips, kKyLeaderGrip_AddLeader), 0);
  // With a symbol point the roots end there: no end grips.
  EXPECT_LT(find(grips, kKyLeaderGrip_End | 0), 0);
  // The arrow menu of the free segment sets that segment's arrow.
  KyGripArrowMenu* menu = nullptr;
  for (KyGripData* g : grips)
    if (!menu) menu = dynamic_cast<KyGripArrowMenu*>(g);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->OnCommand(KyGripArrowMenu::kCmdBase + kArrowDot), S_OK);
  EXPECT_EQ(leader->getSegArrow(0), kArrowDot);
  kyrDeleteGrips(grips);

  // The text grip carries the leader's end along.
  ASSERT_EQ(drag(e, kKyLeaderGrip_Symbol, KyGeVector3d(5, 5, 0)), S_OK);
  EXPECT_TRUE(same(note->getTextPosition(), KyGePoint3d(35, 25, 0)));
  EXPECT_TRUE(same(leader->getSegEnd(0), KyGePoint3d(35, 25, 0)));
  // Dragging the add-leader grip makes a second leader to the text with the first one's arrow.
  ASSERT_EQ(drag(e, kKyLeaderGrip_AddLeader, KyGeVector3d(-10, -10, 0)), S_OK);
  ASSERT_EQ(leader->getNumSegments(), 2);
  EXPECT_TRUE(same(leader->getSegEnd(1), KyGePoint3d(35, 25, 0)));
  EXPECT_EQ(leader->getSegArrow(1), kArrowDot);
  // The grip stood two grip sizes (5 units each) below the text.
  EXPECT_TRUE(same(leader->getSegStart(1), KyGePoint3d(25, 5, 0)));

  // A dragged arrow point lets go of the line: moving the line leaves it.
  ASSERT_EQ(drag(e, kKyLeaderGrip_Start | 0, KyGeVector3d(0, -3, 0)), S_OK);
  EXPECT_TRUE(leader->getSegParam(0).isNull());
  moveLine(lineObject, KyGePoint3d(0, 50, 0), KyGePoint3d(40, 50, 0));
  EXPECT_TRUE(same(leader->getSegStart(0), KyGePoint3d(20, -3, 0)));
}

TEST_F(MarksTest, StandAloneLeaderGripsKeepItsJointsTogether) {
  IKyObject* object = make(IID_IKyLeader);
  IKyBaseLeader* leader = face<IKyBaseLeader>(object, IID_IKyBaseLeader);
  IKyEntity* e = entity(object);
  int32_t root = -1, a = -1, b = -1;
  leader->addSegment(KyGePoint3d(10, 0, 0), KyGePoint3d(20, 0, 0), -1, kArrowNone, 0, -1, KyGeometryParam(), &root);
  leader->addSegment(KyGePoint3d(0, 5, 0), KyGePoint3d(10, 0, 0), root, kArrowClosed, 2.5, -1, KyGeometryParam(), &a);
  leader->addSegment(KyGePoint3d(0, -5, 0), KyGePoint3d(10, 0, 0), root, kArrowClosed, 2.5, -1, KyGeometryParam(), &b);

  KyGripDataArray grips;
  e->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
  EXPECT_GE(find(grips, kKyLeaderGrip_End | root), 0);
  EXPECT_LT(find(grips, kKyLeaderGrip_Symbol), 0);
  EXPECT_LT(find(grips, kKyLeaderGrip_AddLeader), 0);
  kyrDeleteGrips(grips);

  // The joint: the root's start and both children's ends move together.
  ASSERT_EQ(drag(e, kKyLeaderGrip_Start | root, KyGeVector3d(0, 2, 0)), S_OK);
  for (const KyGePoint3d& p : {leader->getSegStart(root), leader->getSegEnd(a), leader->getSegEnd(b)})
    EXPECT_TRUE(same(p, KyGePoint3d(10, 2, 0)));
  ASSERT_EQ(drag(e, kKyLeaderGrip_End | root, KyGeVector3d(1, 0, 0)), S_OK);
  EXPECT_TRUE(same(leader->getSegEnd(root), KyGePoint3d(21, 0, 0)));

  // By index: 2i + 1 is segment i's end, which for a child is its parent's joint.
  kyrIntArray indices;
  indices.Add(2 * a + 1);
  ASSERT_EQ(e->moveGripPointsAt(indices, KyGeVector3d(0, -2, 0)), S_OK);
  EXPECT_TRUE(same(leader->getSegStart(root), KyGePoint3d(10, 0, 0)));
  EXPECT_TRUE(same(leader->getSegEnd(b), KyGePoint3d(10, 0, 0)));
  indices.Add(99);
  EXPECT_EQ(e->moveGripPointsAt(indices, KyGeVector3d(0, 1, 0)), E_INVALIDARG);
  EXPECT_TRUE(same(leader->getSegStart(root), KyGePoint3d(10, 0, 0)));
}

}  // namespace
