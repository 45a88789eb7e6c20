// The records of the elevation mark and the anchor, old layouts written by a fixture writer, and
// the corrector of anchors stored without links.
#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyrStream.h"
#include "level_fixture.h"

namespace {

MObjPtr<IKyrStream> newStream() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

// The "VeskStyle" block of version 3 with a text.
void writeStyle3(IKyrStream* s, const wchar_t* text) {
  s->putVersion(3, 0, 0);
  s->putByte(text && *text ? 0x06 : 0x07);
  if (text && *text) s->putString(text);
  s->writeVersionBlockEnd();
}

// A level block of major 2 or 3 in the stored layout: flag word, P, A, E, then what the word asks.
struct OldLevel {
  WORD major = 2, minor = 0, revision = 0;
  DWORD word = 0xFE000000u | 0x0A;
  KyGePoint3d P{0, 0, 0}, A{10, 3, 0}, E{20, 6, 0}, Z{0, 0, 0};
  double scale = 1.0;
};

void writeLevel2(IKyrStream* s, const OldLevel& r) {
  s->putVersion(r.major, r.minor, r.revision);
  s->putDword(r.word);
  s->putPoint(r.P);
  s->putPoint(r.A);
  s->putPoint(r.E);
  if (!(r.word & 0x1000000)) s->putPoint(r.Z);
  if (r.major == 2 && (r.minor != 0 || r.revision != 0) && !(r.word & 0x800000)) s->putDouble(r.scale);
  s->writeVersionBlockEnd();
}

}  // namespace

TEST_F(LevelTest, FreshMarkWritesTheFlagWordAndFourPoints) {
  VeskLevel* m = mark();
  MObjPtr<IKyrStream> s = newStream();
  ASSERT_EQ(m->onWrite(s), S_OK);
  s->seekStart();
  WORD major = 0, minor = 0;
  BYTE styleFlags = 0;
  ASSERT_EQ(s->getVersion(major, &minor), S_OK);
  EXPECT_EQ(major, 3);
  s->getByte(styleFlags);
  EXPECT_EQ(styleFlags, 0x07);
  s->readVersionBlockEnd();
  WORD revision = 9;
  s->getVersion(major, &minor, &revision);
  EXPECT_EQ(major * 100 + minor * 10 + revision, 310);
  DWORD word = 0;
  s->getDword(word);
  EXPECT_EQ(word, 0xFE00000Au);
  KyGePoint3d p;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s->getPoint(p), S_OK) << i;
  EXPECT_EQ(s->readVersionBlockEnd(), S_OK) << "nothing else in the block";

  s->seekStart();
  VeskLevel* back = mark();
  ASSERT_EQ(back->onRead(s), S_OK);
  EXPECT_EQ(back->getDirection(), KyGeVector3d::kXAxis);
  EXPECT_EQ(back->getUpDirection(), KyGeVector3d::kYAxis);
}

TEST_F(LevelTest, NumericValueAndCommentSurviveTheRecord) {
  VeskLevel* m = mark(KyGePoint3d(3, 4, 0));
  m->setAssociative(false);
  m->setValue(2.75);
  m->setComment(L"top of slab");
  MObjPtr<IKyrStream> s = newStream();
  ASSERT_EQ(m->onWrite(s), S_OK);
  s->seekStart();
  VeskLevel* back = mark();
  ASSERT_EQ(back->onRead(s), S_OK);
  EXPECT_DOUBLE_EQ(back->getValue(), 2.75);
  EXPECT_EQ(text(back->getComment()), L"top of slab");
  EXPECT_NEAR_POINT(back->getPosition(), KyGePoint3d(3, 4, 0));
}

TEST_F(LevelTest, ShowPlusComesFromBit40InVersions201And202And21) {
  struct Case {
    WORD minor, revision;
    bool set;  // whether the reader sets the parameter
  };
  for (const Case& c : {Case{0, 1, true}, Case{0, 2, true}, Case{1, 0, true}, Case{0, 0, false}, Case{0, 3, false}}) {
    for (DWORD noPlus : {0u, 0x40u}) {
      VeskLevel* m = mark();
      m->PR()->SetInt(kLvShowPlus, noPlus ? 1 : 0);  // the opposite of what the record says
      MObjPtr<IKyrStream> s = newStream();
      writeStyle3(s, L"1,000");
      OldLevel r;
      r.minor = c.minor;
      r.revision = c.revision;
      r.word = 0xFE800000u | 0x08 | noPlus;  // no measurement scale stored
      writeLevel2(s, r);
      s->seekStart();
      ASSERT_EQ(m->onRead(s), S_OK) << c.minor << "." << c.revision;
      const bool expected = c.set ? !noPlus : bool(noPlus);
      EXPECT_EQ(m->PR()->GetBool(kLvShowPlus), expected) << "2." << c.minor << "." << c.revision << " bit " << noPlus;
      EXPECT_EQ(DWORD(m->PR()->GetInt(kLvTextColour)), 0xFC000000u);
    }
  }
}

TEST_F(LevelTest, Version102RecordIsTurnedByItsMatrix) {
  MObjPtr<IKyrStream> s = newStream();
  // Style block version 1: text, style, height.
  s->putVersion(1, 0, 2);
  s->putString(L"+1,500");
  s->putString(L"");
  s->putDouble(0.0);
  s->writeVersionBlockEnd();
  s->putVersion(1, 0, 2);
  s->putPoint(KyGePoint3d(10, 0, 0));  // A in the mark's own system
  s->putString(L"comment");
  s->putDouble(0.0);
  s->putDword(0x08);
  s->putWorkID(kyrWorkID());
  s->putWorkID(kyrWorkID());
  s->putPoint(KyGePoint3d(20, 0, 0));  // E
  s->putDouble(1.5);
  KyGeMatrix3d m;
  m.setCoordSystem(KyGePoint3d(100, 50, 0), KyGeVector3d(0, 1, 0), KyGeVector3d(-1, 0, 0), KyGeVector3d::kZAxis);
  s->putMatrix(m);
  s->putPoint(KyGePoint3d(0, 0, 0));
  s->writeVersionBlockEnd();
  s->seekStart();
  VeskLevel* back = mark();
  ASSERT_EQ(back->onRead(s), S_OK);
  EXPECT_NEAR_POINT(back->getPosition(), KyGePoint3d(100, 50, 0));
  EXPECT_TRUE(back->getDirection().isEqualTo(KyGeVector3d(0, 1, 0)));
  EXPECT_TRUE(back->getUpDirection().isEqualTo(KyGeVector3d(-1, 0, 0)));
  EXPECT_NEAR_POINT(back->getLeaderPoint(), KyGePoint3d(100, 60, 0));
  EXPECT_EQ(text(back->getComment()), L"comment");
}

TEST_F(LevelTest, NewerMajorsAreRefusedWithTheBlockName) {
  for (const wchar_t* name : {L"VeskStyle", L"VeskLevel"}) {
    MObjPtr<IKyrStream> s = newStream();
    if (std::wstring(name) == L"VeskStyle") {
      s->putVersion(4, 2, 0);
      s->writeVersionBlockEnd();
    } else {
      writeStyle3(s, L"");
      s->putVersion(4, 1, 0);
      s->writeVersionBlockEnd();
    }
    s->seekStart();
    KyJournal::instance().clear();
    EXPECT_EQ(mark()->onRead(s), KYR_E_NEWER_VERSION) << name;
    const std::vector<std::wstring> lines = journal(L"context");
    bool reported = false;
    for (const std::wstring& l : lines) reported = reported || (l.find(L"ReportNewerVersion") == 0 && l.find(name) != std::wstring::npos);
    EXPECT_TRUE(reported) << name;
  }
}

TEST_F(LevelTest, AnchorKeepsItsLinksThroughTheDrawing) {
  VeskLevel* a = mark();
  a->setAssociative(false);
  a->setValue(0);
  VeskLevel* b = mark(KyGePoint3d(0, 1200, 0));
  VeskLevel* c = mark(KyGePoint3d(0, 2400, 0));
  b->setBaseLevel(a->ID());
  c->setBaseLevel(a->ID());
  VeskAnker* anchor = anchorOf(a);
  ASSERT_TRUE(anchor);
  KYRVariant count;
  ASSERT_EQ(anchor->getProperty(L"Count", 0, count), S_OK);
  EXPECT_EQ(count.GetAsInt(), 2);
  EXPECT_TRUE(anchor->addLink(b->ID()));
  EXPECT_FALSE(anchor->removeLink(kyrWorkID()));
  std::vector<IKyObject*> objects = saveAndReopen();
  int marks = 0, anchors = 0;
  for (IKyObject* o : objects) {
    marks += o->isKindOf(IID_IVeskLevel);
    anchors += o->isKindOf(IID_IVeskAnker);
  }
  EXPECT_EQ(marks, 3);
  EXPECT_EQ(anchors, 1);
  IVeskAnker* reopened = as<IVeskAnker>(firstOf(objects, IID_IVeskAnker), IID_IVeskAnker);
  ASSERT_TRUE(reopened);
  kyrWorkIDArray ids;
  reopened->getLinks(ids);
  EXPECT_EQ(ids.GetSize(), 2);
  EXPECT_EQ(TheAnkerCorrector().queued(), 0) << "a current record needs no repair";
}

TEST_F(LevelTest, AnchorAngleAndTransform) {
  VeskLevel* a = mark();
  IKyObject* made = make(CLSID_VeskAnker);
  VeskAnker* anchor = dynamic_cast<VeskAnker*>(as<IVeskAnker>(made, IID_IVeskAnker));
  ASSERT_TRUE(anchor);
  anchor->setOwner(a->ID(), nullptr);
  KYRVariant angle;
  anchor->getProperty(L"Angle", 0, angle);
  EXPECT_DOUBLE_EQ(angle.GetAsDouble(), 90.0);
  EXPECT_EQ(anchor->setProperty(L"Angle", 0, KYRVariant(90.0)), S_FALSE);
  EXPECT_EQ(anchor->setProperty(L"Angle", 0, KYRVariant(0.0)), S_OK);
  EXPECT_TRUE(anchor->getDirection().isEqualTo(KyGeVector3d::kXAxis));
  EXPECT_EQ(anchor->onTransform(KyGeMatrix3d::kIdentity), S_FALSE);
  EXPECT_EQ(anchor->setDirection(KyGeVector3d(0, 0, 0)), E_INVALIDARG);
  anchor->setGripsEnabled(false);
  KyGripDataArray grips;
  anchor->getGrips(grips, 1.0, 3, KyGeVector3d::kZAxis, 0);
  EXPECT_EQ(grips.GetSize(), 0);
}

// An old anchor stored no links: the corrector rebuilds them from the owner's dependents once the
// drawing is open, and a 1.0.3 anchor also turns to its owner, dropping marks that face away.
TEST_F(LevelTest, CorrectorRepairsOldAnchors) {
  for (WORD revision : {WORD(5), WORD(3)}) {
    VeskLevel* owner = mark();
    owner->setAssociative(false);
    owner->setValue(0);
    VeskLevel* m1 = mark(KyGePoint3d(0, 100, 0));
    VeskLevel* m2 = mark(KyGePoint3d(0, 200, 0));
    m1->setBaseLevel(owner->ID());
    m2->setBaseLevel(owner->ID());
    m2->onTransform(KyGeMatrix3d::rotation(3.14159265358979323846, KyGeVector3d::kZAxis, m2->getPosition()));
    VeskAnker* anchor = anchorOf(owner);
    ASSERT_TRUE(anchor);
    // The anchor read back from an old record: owner, placement (turned to the X axis), flags, no links.
    MObjPtr<IKyrStream> s = newStream();
    s->putVersion(1, 0, revision);
    s->putWorkID(owner->ID());
    s->putMatrix(KyGeMatrix3d::rotation(-3.14159265358979323846 / 2, KyGeVector3d::kZAxis));
    s->putDword(0);
    if (revision >= 5) KyGeometryParam().write(s);
    s->writeVersionBlockEnd();
    s->seekStart();
    ASSERT_EQ(anchor->onRead(s), S_OK);
    kyrWorkIDArray ids;
    anchor->getLinks(ids);
    EXPECT_EQ(ids.GetSize(), 0);
    EXPECT_EQ(TheAnkerCorrector().queued(), 1) << "queued once, revision " << revision;
    ASSERT_EQ(TheAnkerCorrector().onDocumentOpened(nullptr, true, 0), S_OK);
    anchor->getLinks(ids);
    if (revision == 5) {
      EXPECT_EQ(ids.GetSize(), 2);
      EXPECT_TRUE(m2->isAssociative());
      EXPECT_TRUE(anchor->getDirection().isEqualTo(KyGeVector3d::kXAxis)) << "a 1.0.5 anchor keeps its direction";
    } else {
      EXPECT_EQ(ids.GetSize(), 1) << "the mark facing the other way left the chain";
      EXPECT_TRUE(ids.Find(m1->ID()));
      EXPECT_FALSE(m2->isAssociative());
      EXPECT_TRUE(anchor->getDirection().isCodirectionalTo(owner->getUpDirection()));
    }
    EXPECT_EQ(TheAnkerCorrector().queued(), 0);
  }
}

// A stored anchor that lost its owner finds it at its place: the elevation mark there takes it.
TEST_F(LevelTest, AnchorFindsItsOwnerAtItsPlace) {
  VeskLevel* owner = mark();
  owner->setAssociative(false);
  owner->setValue(0);
  owner->setLeaderPoint(KyGePoint3d(10, 3, 0));
  kyrGeomEntArray parts;
  kyrDrawnParts(owner, parts);
  IKyObject* made = make(CLSID_VeskAnker);
  VeskAnker* anchor = dynamic_cast<VeskAnker*>(as<IVeskAnker>(made, IID_IVeskAnker));
  ASSERT_TRUE(anchor);
  MObjPtr<IKyrStream> s = newStream();
  s->putVersion(1, 0, 6);
  s->putWorkID(kyrWorkID());
  s->putMatrix(KyGeMatrix3d::translation(owner->shelfEnd() - KyGePoint3d::kOrigin));
  s->putDword(kAnkFindOwner);
  KyGeometryParam().write(s);
  s->putWorkIDArr(kyrWorkIDArray());
  s->writeVersionBlockEnd();
  s->seekStart();
  ASSERT_EQ(anchor->onRead(s), S_OK);
  kyrDrawnParts(anchor, parts);
  EXPECT_EQ(anchor->getOwnerId(), owner->ID());
  EXPECT_EQ(owner->anchorId(), anchor->ID());
  EXPECT_FALSE(anchor->flags() & kAnkFindOwner);
}
