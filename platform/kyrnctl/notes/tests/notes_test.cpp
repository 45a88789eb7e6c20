// Leaders and position notes: the segment tree, drawing, fields, following referenced objects and
// the drawing-file round trip.
#include <filesystem>
#include <gtest/gtest.h>

#include "KyDrawingRoundTrip.h"
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "IKyDocument.h"
#include "IKyEntity.h"
#include "IKyNotes.h"
#include "IKyPlainEntities.h"
#include "IKyrStream.h"
#include "kyrGeomPrims.h"

namespace {

bool same(const KyGePoint3d& a, const KyGePoint3d& b) { return a.distanceTo(b) < 1e-7; }

class NotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    volatile auto keepNotes = &kyrRegisterNotes;
    volatile auto keepPlain = &kyrRegisterPlainEntities;
    (void)keepNotes;
    (void)keepPlain;
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
  }
  void TearDown() override {
    m_keep.clear();
    if (m_doc) m_doc->Release();
    kyrStopObjectManagers();
  }
  IKyObject* make(REFIID cls, bool inDocument = true) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
    if (!object) return nullptr;
    if (inDocument && FAILED(gpKyObjManager->addToDocument(object, nullptr))) return nullptr;
    m_keep.push_back(object);
    return object.p;
  }
  template <class I>
  static I* face(IKyObject* object, REFIID iid) {
    void* part = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &part))) return nullptr;
    _safe_release4ptr(static_cast<I*>(part));
    return static_cast<I*>(part);
  }
  static kyrGeomEntArray drawn(IKyObject* object) {
    kyrGeomEntArray entries;
    if (IKyDbEntity* db = face<IKyDbEntity>(object, IID_IKyDbEntity)) db->getGeometry(entries);
    return entries;
  }
  static size_t count(const kyrGeomEntArray& entries, int32_t kind) {
    size_t n = 0;
    for (const KyrEntityGeometry& e : entries) n += e.geometryType() == kind;
    return n;
  }
  static std::wstring str(const KyrStringW& s) { return s.c_str(); }

  IKyDocument* m_doc = nullptr;
  std::vector<MObjPtr<IKyObject>> m_keep;
};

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

TEST_F(NotesTest, FieldsEvaluateInnermostFirst) {
  std::map<std::wstring, KYRVariant> props{{L"Diameter", KYRVariant(10.0)}, {L"Class", KYRVariant(L"A-III")},
                                           {L"Length", KYRVariant(50.5)}, {L"Neg", KYRVariant(-2.5)}};
  auto lookup = [&](const wchar_t* name, KYRVariant& v) {
    auto it = props.find(name);
    if (it == props.end()) return false;
    v = it->second;
    return true;
  };
  struct Case {
    const wchar_t* templ;
    const wchar_t* text;
  } cases[] = {
      {L"\u2300{{round({{Diameter}})}} {{Class}}, L={{round({{Length}})}}", L"\u2300" L"10 A-III, L=51"},
      {L"{{round({{Neg}})}}", L"-2"},
      {L"{{round(-2.6)}}", L"-3"},
      {L"{{Missing}}x", L"x"},
      {L"{{round(abc)}}", L"abc"},
      {L"no fields }} {{", L"no fields }} {{"},
      {L"\uE712{{Class}}", L"\uE712" L"A-III"},
  };
  for (const Case& c : cases) EXPECT_EQ(str(kyrEvaluateFields(c.templ, lookup)), c.text) << c.text;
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

  kyrWorkIDArray ids;
  m_doc->getObjectIds(ids);
  std::vector<kyrGeomEntArray> before;
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
    before.push_back(drawn(o.p));
  }
  m_keep.clear();
  ASSERT_EQ(kyrTestSaveAndReopen(m_doc), S_OK);

  m_doc->getObjectIds(ids);
  ASSERT_EQ(size_t(ids.GetSize()), before.size());
  IKyObject* reopenedLine = nullptr;
  IKyLeaderNote* reopenedNote = nullptr;
  for (int i = 0; i < ids.GetSize(); ++i) {
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(ids[i]), false);
    m_keep.push_back(o);
    EXPECT_TRUE(drawn(o.p).isEqualTo(before[i])) << i;
    if (o->isKindOf(IID_IKyLine)) reopenedLine = o.p;
    if (o->isKindOf(IID_IKyLeaderNote)) reopenedNote = face<IKyLeaderNote>(o.p, IID_IKyLeaderNote);
  }
  ASSERT_TRUE(reopenedLine && reopenedNote);
  EXPECT_EQ(str(reopenedNote->getText(1)), L"2 pcs");
  EXPECT_EQ(reopenedNote->getPlacement(), 1);
  face<IKyLine>(reopenedLine, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(60, 0, 0));
  gpKyObjManager->updateAll();
  EXPECT_TRUE(same(reopenedNote->getStart(0), KyGePoint3d(60, 0, 0)));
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
