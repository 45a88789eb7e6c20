// Comb and chain notes: layouts finished by recompute, the shelf side, transforms, fields and
// referenced objects, the stream block and the drawing-file round trip.
#include <cmath>
#include <vector>

#include "kytyp/IKyrStream.h"
#include "testsupport/KyLeaderTestFixture.h"

namespace {

class CombChainTest : public KyLeaderTest {
 protected:
  static std::vector<KyGeLineSeg3d> lines(const kyrGeomEntArray& entries) {
    std::vector<KyGeLineSeg3d> out;
    for (const KyrEntityGeometry& e : entries)
      if (e.geometryType() == kKyrLine) out.push_back(*e.line());
    return out;
  }
  static std::vector<kyrText> texts(const kyrGeomEntArray& entries) {
    std::vector<kyrText> out;
    for (const KyrEntityGeometry& e : entries)
      if (e.geometryType() == kKyrText) out.push_back(*e.text());
    return out;
  }
  static bool hasLine(const std::vector<KyGeLineSeg3d>& all, const KyGePoint3d& a, const KyGePoint3d& b) {
    for (const KyGeLineSeg3d& l : all)
      if ((same(l.startPoint(), a) && same(l.endPoint(), b)) || (same(l.startPoint(), b) && same(l.endPoint(), a))) return true;
    return false;
  }
  static void leader(IKyBaseLeader* note, const KyGePoint3d& start, const KyGePoint3d& end,
                     const KyGeometryParam& param = KyGeometryParam()) {
    ASSERT_EQ(note->addSegment(start, end, -1, 0, 0.0, 0.0, param), S_OK);
  }
};

// Bars at x = 0, 100, 200 with leaders along (50, 50) to the common line y = 50, as a distribution
// lays a new comb out.
TEST_F(CombChainTest, CombDrawsTeethCommonLineAndShelf) {
  IKyObject* object = make(IID_IKyCombNote);
  IKyCombNote* comb = face<IKyCombNote>(object, IID_IKyCombNote);
  IKyBaseLeader* leaders = face<IKyBaseLeader>(object, IID_IKyBaseLeader);
  ASSERT_TRUE(comb && leaders);
  for (double x : {0.0, 100.0, 200.0}) leader(leaders, KyGePoint3d(x, 0, 0), KyGePoint3d(x + 50, 50, 0));
  ASSERT_EQ(comb->setFirstPoint(KyGePoint3d(50, 50, 0)), S_OK);
  ASSERT_EQ(comb->setLastPoint(KyGePoint3d(250, 50, 0)), S_OK);
  comb->setText(0, L"1");
  comb->setText(1, L"3 pcs");
  ASSERT_EQ(comb->recompute(kKyShelfRight), S_OK);
  EXPECT_TRUE(same(comb->getReferencePoint(), KyGePoint3d(50, 50, 0)));
  gpKyObjManager->updateAll();

  kyrGeomEntArray entries = drawn(object);
  std::vector<KyGeLineSeg3d> all = lines(entries);
  EXPECT_TRUE(hasLine(all, KyGePoint3d(100, 0, 0), KyGePoint3d(150, 50, 0)));
  EXPECT_TRUE(hasLine(all, KyGePoint3d(50, 50, 0), KyGePoint3d(250, 50, 0)));
  std::vector<kyrText> words = texts(entries);
  ASSERT_EQ(words.size(), 2u);
  // The shelf continues the common line past its right end; the first line above it.
  EXPECT_GT(words[0].m_position.x, 250.0);
  EXPECT_GT(words[0].m_position.y, 50.0);
  EXPECT_LT(words[1].m_position.y, 50.0);

  // Leaders that end off the line are brought onto it, and the line grows to take them.
  leader(leaders, KyGePoint3d(300, 0, 0), KyGePoint3d(310, 60, 0));
  leader(leaders, KyGePoint3d(-30, 0, 0), KyGePoint3d(-20, 45, 0));
  ASSERT_EQ(comb->recompute(kKyShelfLeft), S_OK);
  EXPECT_TRUE(same(leaders->getSegEnd(3), KyGePoint3d(310, 50, 0)));
  EXPECT_TRUE(same(leaders->getSegEnd(4), KyGePoint3d(-20, 50, 0)));
  EXPECT_TRUE(same(comb->getFirstPoint(), KyGePoint3d(-20, 50, 0)));
  EXPECT_TRUE(same(comb->getLastPoint(), KyGePoint3d(310, 50, 0)));
  EXPECT_TRUE(same(comb->getReferencePoint(), KyGePoint3d(-20, 50, 0)));
  gpKyObjManager->updateAll();
  EXPECT_LT(texts(drawn(object))[0].m_position.x, -20.0);

  // Refusals leave the note as it was.
  EXPECT_EQ(comb->recompute(2), E_INVALIDARG);
  EXPECT_EQ(comb->getPlacement(), kKyShelfLeft);
  EXPECT_EQ(comb->setLastPoint(KyGePoint3d(NAN, 0, 0)), E_INVALIDARG);
  EXPECT_TRUE(same(comb->getLastPoint(), KyGePoint3d(310, 50, 0)));
  EXPECT_EQ(comb->setText(2, L"x"), E_INVALIDARG);
  EXPECT_EQ(comb->setHeight(0.0), E_INVALIDARG);
}

TEST_F(CombChainTest, ChainLeadersMeetAtTheMeetingPoint) {
  IKyObject* object = make(IID_IKyChainNote);
  IKyChainNote* chain = face<IKyChainNote>(object, IID_IKyChainNote);
  IKyBaseLeader* leaders = face<IKyBaseLeader>(object, IID_IKyBaseLeader);
  ASSERT_TRUE(chain && leaders);
  ASSERT_EQ(chain->setMeetingPoint(KyGePoint3d(200, 0, 0)), S_OK);
  // The first leader is the point itself, as a distribution gives it; the others end elsewhere.
  leader(leaders, KyGePoint3d(200, 0, 0), KyGePoint3d(200, 0, 0));
  leader(leaders, KyGePoint3d(100, 0, 0), KyGePoint3d(150, 20, 0));
  leader(leaders, KyGePoint3d(0, 0, 0), KyGePoint3d(0, 0, 0));
  int32_t child = -1;
  ASSERT_EQ(leaders->addSegment(KyGePoint3d(0, -30, 0), KyGePoint3d(0, 0, 0), 2, 0, 0.0, 0.0, KyGeometryParam(), &child), S_OK);
  chain->setText(0, L"\uE712" L"12 A500");
  ASSERT_EQ(chain->recompute(kKyShelfAwayFromLeaders), S_OK);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(same(leaders->getSegEnd(i), KyGePoint3d(200, 0, 0))) << i;
  // A child ends at its parent's start, not at the note.
  EXPECT_TRUE(same(leaders->getSegEnd(child), KyGePoint3d(0, 0, 0)));
  gpKyObjManager->updateAll();
  kyrGeomEntArray entries = drawn(object);
  EXPECT_TRUE(hasLine(lines(entries), KyGePoint3d(0, 0, 0), KyGePoint3d(200, 0, 0)));
  ASSERT_EQ(texts(entries).size(), 1u);
  EXPECT_GT(texts(entries)[0].m_position.x, 200.0);

  // The shelf moves with the meeting point.
  ASSERT_EQ(chain->setMeetingPoint(KyGePoint3d(200, 100, 0)), S_OK);
  EXPECT_EQ(chain->setMeetingPoint(KyGePoint3d(INFINITY, 0, 0)), E_INVALIDARG);
  EXPECT_TRUE(same(chain->getMeetingPoint(), KyGePoint3d(200, 100, 0)));
  gpKyObjManager->updateAll();
  EXPECT_GT(texts(drawn(object))[0].m_position.y, 100.0);
}

// Which way the shelf goes for each placement, with the arrow ends on one side of the note.
TEST_F(CombChainTest, ShelfSideFollowsPlacement) {
  struct Case {
    bool comb;
    double leadersAt;  // x of the arrow ends
    int32_t placement;
    double side;  // +1 the shelf to the right of the note, -1 to the left
  } cases[] = {
      {true, -50, kKyShelfRight, 1},  {true, -50, kKyShelfLeft, -1},  {true, -50, kKyShelfAwayFromLeaders, 1},
      {true, 150, kKyShelfAwayFromLeaders, -1}, {false, -50, kKyShelfAwayFromLeaders, 1}, {false, 50, kKyShelfAwayFromLeaders, -1},
      {false, 50, kKyShelfRight, 1}, {false, 0, kKyShelfAwayFromLeaders, 1},
  };
  for (const Case& c : cases) {
    IKyObject* object = make(c.comb ? IID_IKyCombNote : IID_IKyChainNote);
    IKyBaseLeader* leaders = face<IKyBaseLeader>(object, IID_IKyBaseLeader);
    IKyShelfNote* note = c.comb ? static_cast<IKyShelfNote*>(face<IKyCombNote>(object, IID_IKyCombNote))
                                : static_cast<IKyShelfNote*>(face<IKyChainNote>(object, IID_IKyChainNote));
    ASSERT_TRUE(leaders && note);
    // The comb's line runs from x = 0 to 100 at y = 50 (drawn from right to left, which must not
    // turn the texts); the chain meets at the origin.
    if (c.comb) {
      face<IKyCombNote>(object, IID_IKyCombNote)->setFirstPoint(KyGePoint3d(100, 50, 0));
      face<IKyCombNote>(object, IID_IKyCombNote)->setLastPoint(KyGePoint3d(0, 50, 0));
    }
    const double ends[2] = {0.0, c.comb ? 100.0 : 0.0};
    leader(leaders, KyGePoint3d(c.leadersAt, -40, 0), KyGePoint3d(ends[0], c.comb ? 50 : 0, 0));
    leader(leaders, KyGePoint3d(c.leadersAt, -80, 0), KyGePoint3d(ends[1], c.comb ? 50 : 0, 0));
    note->setText(0, L"A");
    ASSERT_EQ(note->recompute(c.placement), S_OK);
    gpKyObjManager->updateAll();
    const std::vector<kyrText> words = texts(drawn(object));
    ASSERT_EQ(words.size(), 1u);
    const double x = words[0].m_position.x;
    const double right = c.comb ? 100.0 : 0.0, left = 0.0;
    if (c.side > 0)
      EXPECT_GT(x, right) << c.comb << " " << c.leadersAt << " " << c.placement;
    else
      EXPECT_LT(x, left) << c.comb << " " << c.leadersAt << " " << c.placement;
    EXPECT_TRUE(words[0].m_direction.isEqualTo(KyGeVector3d::kXAxis));
  }
}

TEST_F(CombChainTest, TransformsCarryTheNotesPoints) {
  IKyObject* combObject = make(IID_IKyCombNote);
  IKyObject* chainObject = make(IID_IKyChainNote);
  IKyCombNote* comb = face<IKyCombNote>(combObject, IID_IKyCombNote);
  IKyChainNote* chain = face<IKyChainNote>(chainObject, IID_IKyChainNote);
  comb->setFirstPoint(KyGePoint3d(0, 50, 0));
  comb->setLastPoint(KyGePoint3d(100, 50, 0));
  leader(face<IKyBaseLeader>(combObject, IID_IKyBaseLeader), KyGePoint3d(0, 0, 0), KyGePoint3d(0, 50, 0));
  chain->setMeetingPoint(KyGePoint3d(10, 0, 0));
  leader(face<IKyBaseLeader>(chainObject, IID_IKyBaseLeader), KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
  chain->setText(0, L"A");
  const KyGeMatrix3d turn = KyGeMatrix3d::rotation(M_PI / 2, KyGeVector3d::kZAxis, KyGePoint3d(0, 0, 0));
  ASSERT_EQ(face<IKyEntity>(combObject, IID_IKyEntity)->onTransform(turn), S_OK);
  ASSERT_EQ(face<IKyEntity>(chainObject, IID_IKyEntity)->onTransform(turn), S_OK);
  EXPECT_TRUE(same(comb->getFirstPoint(), KyGePoint3d(-50, 0, 0)));
  EXPECT_TRUE(same(comb->getLastPoint(), KyGePoint3d(-50, 100, 0)));
  EXPECT_TRUE(same(chain->getMeetingPoint(), KyGePoint3d(0, 10, 0)));
  EXPECT_TRUE(same(face<IKyBaseLeader>(chainObject, IID_IKyBaseLeader)->getSegEnd(0), KyGePoint3d(0, 10, 0)));
  gpKyObjManager->updateAll();
  // The shelf turned with the chain and reads upwards.
  const std::vector<kyrText> words = texts(drawn(chainObject));
  ASSERT_EQ(words.size(), 1u);
  EXPECT_TRUE(words[0].m_direction.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_GT(words[0].m_position.y, 10.0);
}

TEST_F(CombChainTest, NotesFollowPropertySourceAndReferencedLine) {
  for (const IID* cls : {&IID_IKyCombNote, &IID_IKyChainNote}) {
    IKyObject* lineObject = make(IID_IKyLine);
    IKyLine* line = face<IKyLine>(lineObject, IID_IKyLine);
    line->set(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
    IKyDbObject* source = face<IKyDbObject>(lineObject, IID_IKyDbObject);
    source->setProperty(L"Diameter", kyPropsObject, KYRVariant(10.0));
    source->setProperty(L"Count", kyPropsObject, KYRVariant(int32_t(4)));
    IKyObject* object = make(*cls);
    IKyShelfNote* note = *cls == IID_IKyCombNote ? static_cast<IKyShelfNote*>(face<IKyCombNote>(object, IID_IKyCombNote))
                                                 : static_cast<IKyShelfNote*>(face<IKyChainNote>(object, IID_IKyChainNote));
    ASSERT_TRUE(note);
    KyGeometryParam param;
    ASSERT_EQ(face<IKyDbEntity>(lineObject, IID_IKyDbEntity)->getGeometryParamAtPoint(param, KyGePoint3d(20, 0, 0)), S_OK);
    leader(face<IKyBaseLeader>(object, IID_IKyBaseLeader), KyGePoint3d(20, 0, 0), KyGePoint3d(40, 20, 0), param);
    ASSERT_EQ(note->FormatProperty(L"String1", L"\uE712{{round({{Diameter}})}}", lineObject), S_OK);
    ASSERT_EQ(note->FormatProperty(L"String2", L"pcs. {{Count}}", lineObject), S_OK);
    EXPECT_EQ(note->FormatProperty(L"String3", L"x", lineObject), E_INVALIDARG);
    EXPECT_EQ(note->FormatProperty(L"String1", nullptr, lineObject), E_INVALIDARG);
    EXPECT_EQ(str(note->getText(0)), L"\uE712" L"10");
    EXPECT_EQ(str(note->getText(1)), L"pcs. 4");

    source->setProperty(L"Diameter", kyPropsObject, KYRVariant(12.4));
    line->set(KyGePoint3d(0, 10, 0), KyGePoint3d(40, 10, 0));
    gpKyObjManager->updateAll();
    EXPECT_EQ(str(note->getText(0)), L"\uE712" L"12");
    EXPECT_TRUE(same(face<IKyBaseLeader>(object, IID_IKyBaseLeader)->getSegStart(0), KyGePoint3d(20, 10, 0)));

    // A plain text stops following; an erased source leaves the rest as it was.
    note->setText(1, L"fixed");
    ASSERT_EQ(gpKyObjManager->eraseObject(lineObject->ID()), S_OK);
    gpKyObjManager->updateAll();
    EXPECT_EQ(str(note->getText(0)), L"\uE712" L"12");
    EXPECT_EQ(str(note->getText(1)), L"fixed");
    EXPECT_TRUE(same(face<IKyBaseLeader>(object, IID_IKyBaseLeader)->getSegStart(0), KyGePoint3d(20, 10, 0)));
  }
}

TEST_F(CombChainTest, DrawingFileRoundTripKeepsBothNotes) {
  IKyObject* lineObject = make(IID_IKyLine);
  face<IKyLine>(lineObject, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
  face<IKyDbObject>(lineObject, IID_IKyDbObject)->setProperty(L"Class", kyPropsObject, KYRVariant(L"A500"));
  KyGeometryParam param;
  face<IKyDbEntity>(lineObject, IID_IKyDbEntity)->getGeometryParamAtPoint(param, KyGePoint3d(40, 0, 0));

  IKyObject* combObject = make(IID_IKyCombNote);
  IKyCombNote* comb = face<IKyCombNote>(combObject, IID_IKyCombNote);
  leader(face<IKyBaseLeader>(combObject, IID_IKyBaseLeader), KyGePoint3d(40, 0, 0), KyGePoint3d(60, 20, 0), param);
  leader(face<IKyBaseLeader>(combObject, IID_IKyBaseLeader), KyGePoint3d(80, 0, 0), KyGePoint3d(100, 20, 0));
  comb->setFirstPoint(KyGePoint3d(60, 20, 0));
  comb->setLastPoint(KyGePoint3d(100, 20, 0));
  comb->FormatProperty(L"String1", L"{{Class}}", lineObject);
  comb->setText(1, L"2 pcs");
  comb->setHeight(5.0);
  comb->recompute(kKyShelfLeft);

  IKyObject* chainObject = make(IID_IKyChainNote);
  IKyChainNote* chain = face<IKyChainNote>(chainObject, IID_IKyChainNote);
  chain->setMeetingPoint(KyGePoint3d(0, 0, 0));
  leader(face<IKyBaseLeader>(chainObject, IID_IKyBaseLeader), KyGePoint3d(40, 0, 0), KyGePoint3d(0, 0, 0), param);
  chain->setText(0, L"3");
  chain->recompute(kKyShelfAwayFromLeaders);
  gpKyObjManager->updateAll();

  const std::vector<IKyObject*> objects = saveAndReopen();
  IKyObject* line = firstOf(objects, IID_IKyLine);
  IKyObject* combAgain = firstOf(objects, IID_IKyCombNote);
  IKyObject* chainAgain = firstOf(objects, IID_IKyChainNote);
  ASSERT_TRUE(line && combAgain && chainAgain);
  comb = face<IKyCombNote>(combAgain, IID_IKyCombNote);
  chain = face<IKyChainNote>(chainAgain, IID_IKyChainNote);
  EXPECT_EQ(str(comb->getText(0)), L"A500");
  EXPECT_EQ(str(comb->getText(1)), L"2 pcs");
  EXPECT_EQ(comb->getPlacement(), kKyShelfLeft);
  EXPECT_EQ(comb->getHeight(), 5.0);
  EXPECT_TRUE(same(comb->getLastPoint(), KyGePoint3d(100, 20, 0)));
  EXPECT_EQ(chain->getPlacement(), kKyShelfAwayFromLeaders);
  EXPECT_TRUE(same(chain->getMeetingPoint(), KyGePoint3d(0, 0, 0)));

  // The reopened notes still follow the line and its properties.
  face<IKyDbObject>(line, IID_IKyDbObject)->setProperty(L"Class", kyPropsObject, KYRVariant(L"B500"));
  face<IKyLine>(line, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(60, 0, 0));
  gpKyObjManager->updateAll();
  EXPECT_EQ(str(comb->getText(0)), L"B500");
  EXPECT_TRUE(same(face<IKyBaseLeader>(combAgain, IID_IKyBaseLeader)->getSegStart(0), KyGePoint3d(60, 0, 0)));
  EXPECT_TRUE(same(face<IKyBaseLeader>(chainAgain, IID_IKyBaseLeader)->getSegStart(0), KyGePoint3d(60, 0, 0)));
}

// A block that cannot be read leaves the note as it was.
TEST_F(CombChainTest, BadBlocksAreRefused) {
  IKyObject* object = make(IID_IKyCombNote);
  IKyCombNote* comb = face<IKyCombNote>(object, IID_IKyCombNote);
  IKyEntity* entity = face<IKyEntity>(object, IID_IKyEntity);
  comb->setText(0, L"kept");
  leader(face<IKyBaseLeader>(object, IID_IKyBaseLeader), KyGePoint3d(0, 0, 0), KyGePoint3d(5, 5, 0));
  MObjPtr<IKyrStream> good(kyrCreateStream(), false);
  ASSERT_EQ(entity->onWrite(good), S_OK);

  enum Damage { kNewer, kBadPlacement, kTruncated };
  for (Damage damage : {kNewer, kBadPlacement, kTruncated}) {
    MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
    stream->putVersion(damage == kNewer ? 2 : 1, 0);
    for (int i = 0; i < 2; ++i) {
      stream->putString(L"lost");
      stream->putString(L"");
      stream->putWorkID(kyrWorkID());
    }
    stream->putDouble(2.5);
    stream->putDword(DWORD(damage == kBadPlacement ? 7 : 0));
    if (damage != kTruncated) {
      stream->putPoint(KyGePoint3d());
      stream->putPoint(KyGePoint3d());
      face<IKyEntity>(make(IID_IKyLeader), IID_IKyEntity)->onWrite(stream);
    }
    stream->writeVersionBlockEnd();
    stream->seekStart();
    const HRESULT hr = entity->onRead(stream);
    EXPECT_TRUE(FAILED(hr)) << damage;
    if (damage == kNewer) {
      EXPECT_EQ(hr, KYR_E_NEWER_VERSION);
    }
    EXPECT_EQ(str(comb->getText(0)), L"kept") << damage;
    EXPECT_EQ(face<IKyBaseLeader>(object, IID_IKyBaseLeader)->getNumSegments(), 1) << damage;
  }
}

}  // namespace
