// Leaders and position notes: the segment tree, drawing, fields, following referenced objects and
// the drawing-file round trip.
#include "kytyp/IKyrStream.h"
#include "testsupport/KyLeaderTestFixture.h"

namespace {

using NotesTest = KyLeaderTest;

TEST_F(NotesTest, SegmentTreeKeepsParentsAndChildrenConsistent) {
  IKyBaseLeader* leader = face<IKyBaseLeader>(make(IID_IKyLeader), IID_IKyLeader);
  ASSERT_TRUE(leader);
  int32_t root = -1, a = -1, b = -1;
  ASSERT_EQ(leader->addSegment(KyGePoint3d(10, 0, 0), KyGePoint3d(20, 0, 0), -1, kArrowClosed, 2.5, -1, KyGeometryParam(), &root), S_OK);
  ASSERT_EQ(leader->addSegment(KyGePoint3d(0, 5, 0), KyGePoint3d(10, 0, 0), root, kArrowClosed, 2.5, -1, KyGeometryParam(), &a), S_OK);
  ASSERT_EQ(leader->addSegment(KyGePoint3d(0, -5, 0), KyGePoint3d(10, 0, 0), root, kArrowDot, 2.5, -1, KyGeometryParam(), &b), S_OK);
  kyrIntArray list;
  leader->getFreeSegments(list);
  EXPECT_EQ(list.GetSize(), 2);
  leader->getSegmentTree(list, -1);
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list[0], root);
  // A loop and bad indices are refused.
  EXPECT_EQ(leader->setSegParent(a, root), E_INVALIDARG);
  EXPECT_EQ(leader->setSegStart(KyGePoint3d(), 7), E_INVALIDARG);
  EXPECT_EQ(leader->addSegment(KyGePoint3d(NAN, 0, 0), KyGePoint3d(), -1, 0, 1, -1, KyGeometryParam()), E_INVALIDARG);
  EXPECT_EQ(leader->SetArrow(12345, -1), E_INVALIDARG);
  // The arrow end under the pick.
  int32_t arrow = -1, seg = -1;
  EXPECT_EQ(leader->GetArrowByPoint(KyGePoint3d(0.1, -5, 0), arrow, seg, 0.5), S_OK);
  EXPECT_EQ(seg, b);
  EXPECT_EQ(arrow, kArrowDot);
  EXPECT_EQ(leader->GetArrowByPoint(KyGePoint3d(50, 50, 0), arrow, seg, 0.5), S_FALSE);
  // Splitting a segment puts the new one at its start half, with its children.
  int32_t inserted = -1;
  ASSERT_EQ(leader->insertSegment(root, kArrowNone, 0, -1, KyGeometryParam(), &inserted), S_OK);
  EXPECT_EQ(leader->getSegParent(a), inserted);
  EXPECT_EQ(leader->getSegParent(inserted), root);
  EXPECT_TRUE(same(leader->getSegStart(root), KyGePoint3d(15, 0, 0)));
  // Removing one segment hands its children to its parent; indices above it move down.
  ASSERT_EQ(leader->delSegment(inserted), S_OK);
  EXPECT_EQ(leader->getNumSegments(), 3);
  EXPECT_EQ(leader->getSegParent(a), root);
  ASSERT_EQ(leader->delSegmentTree(root), S_OK);
  EXPECT_EQ(leader->getNumSegments(), 0);
}

TEST_F(NotesTest, LeaderDrawsLinesAndArrowsOfFreeSegments) {
  IKyObject* object = make(IID_IKyLeader);
  IKyBaseLeader* leader = face<IKyBaseLeader>(object, IID_IKyBaseLeader);
  int32_t root = -1;
  leader->addSegment(KyGePoint3d(10, 0, 0), KyGePoint3d(20, 0, 0), -1, kArrowClosed, 2.5, -1, KyGeometryParam(), &root);
  leader->addSegment(KyGePoint3d(0, 5, 0), KyGePoint3d(10, 0, 0), root, kArrowClosed, 2.5, -1, KyGeometryParam());
  leader->update(-1, true);
  gpKyObjManager->updateAll();
  const kyrGeomEntArray entries = drawn(object);
  EXPECT_GE(count(entries, kKyrLine), 2u);
  EXPECT_FALSE(entries.IsEmpty());
  // A copy of the tree as a new stand-alone leader, and added back as a second tree.
  IKyBaseLeader* copy = nullptr;
  ASSERT_EQ(leader->getBaseLeader(&copy, root), S_OK);
  EXPECT_EQ(copy->getNumSegments(), 2);
  EXPECT_EQ(leader->addBaseLeader(copy, -1), S_OK);
  EXPECT_EQ(leader->getNumSegments(), 4);
  _safe_release4ptr(copy);
}

TEST_F(NotesTest, NoteFollowsItsPropertySourceAndReferencedLine) {
  IKyObject* lineObject = make(IID_IKyLine);
  IKyLine* line = face<IKyLine>(lineObject, IID_IKyLine);
  line->set(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
  IKyDbObject* source = face<IKyDbObject>(lineObject, IID_IKyDbObject);
  source->setProperty(L"Diameter", kyPropsObject, KYRVariant(10.0));
  IKyObject* object = make(IID_IKyLeaderNote);
  IKyLeaderNote* note = face<IKyLeaderNote>(object, IID_IKyLeaderNote);
  ASSERT_TRUE(note);
  note->setTextPosition(KyGePoint3d(30, 20, 0));
  KyGeometryParam param;
  ASSERT_EQ(face<IKyDbEntity>(lineObject, IID_IKyDbEntity)->getGeometryParamAtPoint(param, KyGePoint3d(20, 0, 0)), S_OK);
  ASSERT_EQ(note->addLeader(KyGePoint3d(20, 0, 0), KyGePoint3d(30, 20, 0), -1, kArrowClosed, 2.5, -1, param), S_OK);
  ASSERT_EQ(note->FormatProperty(L"String1", L"D{{round({{Diameter}})}}", lineObject), S_OK);
  EXPECT_EQ(note->FormatProperty(L"String9", L"x", lineObject), E_INVALIDARG);
  EXPECT_EQ(str(note->getText(0)), L"D10");
  gpKyObjManager->updateAll();
  EXPECT_EQ(count(drawn(object), kKyrText), 1u);

  source->setProperty(L"Diameter", kyPropsObject, KYRVariant(12.4));
  line->set(KyGePoint3d(0, 10, 0), KyGePoint3d(40, 10, 0));
  gpKyObjManager->updateAll();
  EXPECT_EQ(str(note->getText(0)), L"D12");
  EXPECT_TRUE(same(note->getStart(0), KyGePoint3d(20, 10, 0)));

  // Erased: the note keeps its last state.
  ASSERT_EQ(gpKyObjManager->eraseObject(lineObject->ID()), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_TRUE(same(note->getStart(0), KyGePoint3d(20, 10, 0)));
  EXPECT_EQ(str(note->getText(0)), L"D12");
}

TEST_F(NotesTest, DrawingFileRoundTripKeepsLeadersAndNotes) {
  IKyObject* lineObject = make(IID_IKyLine);
  face<IKyLine>(lineObject, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
  KyGeometryParam param;
  face<IKyDbEntity>(lineObject, IID_IKyDbEntity)->getGeometryParamAtPoint(param, KyGePoint3d(40, 0, 0));
  IKyObject* noteObject = make(IID_IKyLeaderNote);
  IKyLeaderNote* note = face<IKyLeaderNote>(noteObject, IID_IKyLeaderNote);
  note->setTextPosition(KyGePoint3d(50, 10, 0));
  note->setText(0, L"1");
  note->setText(1, L"2 pcs");
  note->setPlacement(1);
  note->addLeader(KyGePoint3d(40, 0, 0), KyGePoint3d(50, 10, 0), -1, kArrowDot, 2, -1, param);
  IKyBaseLeader* leader = face<IKyBaseLeader>(make(IID_IKyLeader), IID_IKyBaseLeader);
  leader->addSegment(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 5, 0), -1, kArrowOpen, 3, -1, KyGeometryParam());
  gpKyObjManager->updateAll();

  const std::vector<IKyObject*> objects = saveAndReopen();
  IKyObject* reopenedLine = firstOf(objects, IID_IKyLine);
  IKyLeaderNote* reopenedNote = face<IKyLeaderNote>(firstOf(objects, IID_IKyLeaderNote), IID_IKyLeaderNote);
  ASSERT_TRUE(reopenedLine && reopenedNote);
  EXPECT_EQ(str(reopenedNote->getText(1)), L"2 pcs");
  EXPECT_EQ(reopenedNote->getPlacement(), 1);
  face<IKyLine>(reopenedLine, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(60, 0, 0));
  gpKyObjManager->updateAll();
  EXPECT_TRUE(same(reopenedNote->getStart(0), KyGePoint3d(60, 0, 0)));
}

// The position note's block as drawings stored it before the note shared its text lines with the
// comb and chain notes: it must still read, and be written back byte for byte.
TEST_F(NotesTest, PositionNoteStoredInTheOlderLayoutStillReads) {
  KyGeometryParam param;
  IKyObject* lineObject = line(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0), KyGePoint3d(40, 0, 0), param);
  IKyDbObject* source = face<IKyDbObject>(lineObject, IID_IKyDbObject);
  source->setProperty(L"Diameter", kyPropsObject, KYRVariant(10.0));
  IKyObject* noteObject = make(IID_IKyLeaderNote);
  IKyLeaderNote* note = face<IKyLeaderNote>(noteObject, IID_IKyLeaderNote);
  // The source hears of the note only through FormatProperty; the block below replaces the rest.
  ASSERT_EQ(note->FormatProperty(L"String1", L"x", lineObject), S_OK);

  IKyObject* leaderObject = make(IID_IKyLeader, false);
  face<IKyBaseLeader>(leaderObject, IID_IKyBaseLeader)
      ->addSegment(KyGePoint3d(40, 0, 0), KyGePoint3d(50, 10, 0), -1, kArrowDot, 2, -1, param);
  MObjPtr<IKyrStream> older(kyrCreateStream(), false);
  older->putVersion(1, 0);
  older->putPoint(KyGePoint3d(50, 10, 0));
  older->putString(L"D10");
  older->putString(L"D{{Diameter}}");
  older->putWorkID(lineObject->ID());
  older->putString(L"2 pcs");
  older->putString(L"");
  older->putWorkID(kyrWorkID());
  older->putDouble(2.5);
  older->putDword(1);
  older->putBool(false);
  older->putDouble(2.0);
  ASSERT_EQ(entity(leaderObject)->onWrite(older), S_OK);
  older->writeVersionBlockEnd();
  older->seekStart();
  ASSERT_EQ(entity(noteObject)->onRead(older), S_OK);
  MObjPtr<IKyrStream> again(kyrCreateStream(), false);
  ASSERT_EQ(entity(noteObject)->onWrite(again), S_OK);
  EXPECT_TRUE(again->isEqual(older));

  const std::vector<IKyObject*> objects = saveAndReopen();
  IKyObject* reopenedLine = firstOf(objects, IID_IKyLine);
  IKyLeaderNote* reopened = face<IKyLeaderNote>(firstOf(objects, IID_IKyLeaderNote), IID_IKyLeaderNote);
  ASSERT_TRUE(reopenedLine && reopened);
  EXPECT_EQ(str(reopened->getText(0)), L"D10");
  EXPECT_EQ(str(reopened->getText(1)), L"2 pcs");
  EXPECT_TRUE(same(reopened->getTextPosition(), KyGePoint3d(50, 10, 0)));
  EXPECT_EQ(reopened->getHeight(), 2.5);
  EXPECT_EQ(reopened->getPlacement(), 1);
  EXPECT_FALSE(reopened->getShelf());
  EXPECT_EQ(reopened->getNoteScale(), 2.0);
  // The stored template and source are live: the line's changes reach both the text and the leader.
  face<IKyDbObject>(reopenedLine, IID_IKyDbObject)->setProperty(L"Diameter", kyPropsObject, KYRVariant(12.0));
  moveLine(reopenedLine, KyGePoint3d(0, 0, 0), KyGePoint3d(60, 0, 0));
  EXPECT_EQ(str(reopened->getText(0)), L"D12");
  EXPECT_TRUE(same(reopened->getStart(0), KyGePoint3d(60, 0, 0)));
}

// The shelf end (key 2) is where the shelf is drawn to, with the shelf shown or not; dragging it
// past the text position turns the shelf over, a drag that stays on its side changes nothing.
TEST_F(NotesTest, PositionNoteOffersItsShelfEndAsGrip) {
  IKyObject* object = make(IID_IKyLeaderNote);
  IKyLeaderNote* note = face<IKyLeaderNote>(object, IID_IKyLeaderNote);
  IKyEntity* e = entity(object);
  note->setTextPosition(KyGePoint3d(30, 20, 0));
  note->setText(0, L"12");
  note->setText(1, L"4 pcs");
  ASSERT_EQ(note->addLeader(KyGePoint3d(0, 0, 0), KyGePoint3d(30, 20, 0), -1, kArrowClosed, 2.5, -1, KyGeometryParam()), S_OK);
  const auto shelfGrip = [&](KyGePoint3d& at) {
    KyGripDataArray grips;
    e->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
    const INT_PTR i = find(grips, kKyLeaderGrip_ShelfEnd);
    if (i >= 0) at = grips[i]->m_pnt;
    kyrDeleteGrips(grips);
    return i >= 0;
  };
  gpKyObjManager->updateAll();
  KyGePoint3d end;
  ASSERT_TRUE(shelfGrip(end));
  bool drawnThere = false;
  for (const KyrEntityGeometry& g : drawn(object))
    if (g.geometryType() == kKyrLine && same(g.line()->startPoint(), KyGePoint3d(30, 20, 0))) drawnThere = same(g.line()->endPoint(), end);
  EXPECT_TRUE(drawnThere);
  EXPECT_GT(end.x, 30.0);
  EXPECT_DOUBLE_EQ(end.y, 20.0);

  ASSERT_EQ(drag(e, kKyLeaderGrip_ShelfEnd, KyGeVector3d(5, 3, 0)), S_OK);
  EXPECT_EQ(note->getPlacement(), 0);
  const double width = end.x - 30.0;
  ASSERT_EQ(drag(e, kKyLeaderGrip_ShelfEnd, KyGeVector3d(-width - 1, 0, 0)), S_OK);
  EXPECT_EQ(note->getPlacement(), 1);
  note->setShelf(false);
  ASSERT_TRUE(shelfGrip(end));
  EXPECT_TRUE(same(end, KyGePoint3d(30 - width, 20, 0)));
  // The leader's own grips are still its own.
  ASSERT_EQ(drag(e, kKyLeaderGrip_Symbol, KyGeVector3d(1, 0, 0)), S_OK);
  EXPECT_TRUE(same(note->getTextPosition(), KyGePoint3d(31, 20, 0)));
}

// The box is that of what is drawn: for the stand-alone leader its lines, for the position note
// also the shelf and the texts above and below it. Nothing drawn, no box.
TEST_F(NotesTest, BoundingBoxesHoldWhatIsDrawn) {
  IKyObject* leaderObject = make(IID_IKyLeader);
  IKyBaseLeader* leader = face<IKyBaseLeader>(leaderObject, IID_IKyBaseLeader);
  _kyrBoundBlock box;
  EXPECT_EQ(entity(leaderObject)->getBoundBlock(box), E_FAIL);
  leader->addSegment(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 5, 0), -1, kArrowNone, 0, -1, KyGeometryParam());
  leader->addSegment(KyGePoint3d(-4, 8, 0), KyGePoint3d(0, 0, 0), 0, kArrowNone, 0, -1, KyGeometryParam());
  ASSERT_EQ(entity(leaderObject)->getBoundBlock(box), S_OK);
  KyGePoint3d low, high;
  ASSERT_TRUE(box.getMinMaxPoints(low, high));
  EXPECT_TRUE(same(low, KyGePoint3d(-4, 0, 0)));
  EXPECT_TRUE(same(high, KyGePoint3d(10, 8, 0)));
  kyrGeomEntArray parts;
  ASSERT_EQ(entity(leaderObject)->explode(parts), S_OK);
  EXPECT_EQ(count(parts, kKyrLine), 2u);

  IKyObject* noteObject = make(IID_IKyLeaderNote);
  IKyLeaderNote* note = face<IKyLeaderNote>(noteObject, IID_IKyLeaderNote);
  note->setTextPosition(KyGePoint3d(30, 20, 0));
  note->setText(0, L"12");
  note->setText(1, L"4 pcs");
  note->addLeader(KyGePoint3d(20, 0, 0), KyGePoint3d(30, 20, 0), -1, kArrowNone, 0, -1, KyGeometryParam());
  ASSERT_EQ(entity(noteObject)->getBoundBlock(box), S_OK);
  ASSERT_TRUE(box.getMinMaxPoints(low, high));
  EXPECT_TRUE(same(low, KyGePoint3d(20, 0, 0)));
  KyGripDataArray grips;
  entity(noteObject)->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
  const INT_PTR shelf = find(grips, kKyLeaderGrip_ShelfEnd);
  ASSERT_GE(shelf, 0);
  EXPECT_NEAR(high.x, grips[shelf]->m_pnt.x, 1e-7);
  kyrDeleteGrips(grips);
  // The upper text stands above the shelf by more than its height.
  EXPECT_GT(high.y, 20 + note->getHeight());
}

TEST_F(NotesTest, DamagedLeaderBlockLeavesTheLeaderAsItWas) {
  IKyObject* object = make(IID_IKyLeader);
  IKyEntity* entity = face<IKyEntity>(object, IID_IKyEntity);
  IKyBaseLeader* leader = face<IKyBaseLeader>(object, IID_IKyBaseLeader);
  leader->addSegment(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 5, 0), -1, kArrowOpen, 3, -1, KyGeometryParam());
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  stream->putVersion(1, 0);
  stream->putDword(DWORD(2));
  stream->writeVersionBlockEnd();
  stream->seekStart();
  EXPECT_TRUE(FAILED(entity->onRead(stream)));
  EXPECT_EQ(leader->getNumSegments(), 1);
}

}  // namespace
