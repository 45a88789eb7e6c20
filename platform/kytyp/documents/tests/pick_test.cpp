// Picks through the index of drawn bounds: right after objects come, move, go and come back by
// undo and redo, after a drawing is opened, for geometry without bounds of its own, and measuring
// only the objects near the point.
#include <filesystem>
#include <unistd.h>

#include "kygel/KyGeLinearEnt3d.h"
#include "kytyp/KYRGeometry.h"
#include "test_thing.h"

namespace {

inline constexpr IID IID_TestXLine = KYR_GUID("7A3C0F7A-0000-4000-8000-000000000010");
inline constexpr IID IID_TestRef = KYR_GUID("7A3C0F7A-0000-4000-8000-000000000011");

// A line without ends through its point, along x.
class TestXLine : public TestThing {
 public:
  const IID& getClassID() override { return IID_TestXLine; }
  HRESULT onDraw(IKyGeometryBuilder* b) override {
    return b->addEntry(KyrEntityGeometry(KyGeLine3d(m_at, KyGeVector3d(1, 0, 0)))) ? S_OK : E_FAIL;
  }
};

// Draws another object's geometry by reference: it follows that object without a change of its own.
class TestRef : public TestThing {
 public:
  kyrWorkID m_target;
  const IID& getClassID() override { return IID_TestRef; }
  HRESULT onDraw(IKyGeometryBuilder* b) override {
    kyrObjGeomRef ref;
    ref.reset();
    ref.m_id = m_target;
    KyrEntityGeometry entry;
    entry = ref;
    return b->addEntry(entry) ? S_OK : E_FAIL;
  }
};

class PickTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    gpKyObjManager->registerClass(IID_TestXLine, CreateAnything<TestXLine>, L"X line", -1, L"TestXLine", 0, &m_module);
    gpKyObjManager->registerClass(IID_TestRef, CreateAnything<TestRef>, L"Reference", -1, L"TestRef", 0, &m_module);
  }
  static kyrWorkID at(double x, double y) { return findNearestObject(nullptr, KyGePoint3d(x, y, 0), 0.5); }
  static void move(TestThing* t, double dx, double dy) {
    KyGeMatrix3d m;
    m.setToTranslation(KyGeVector3d(dx, dy, 0));
    ASSERT_EQ(dbEntityOf(t)->transform(m), S_OK);
  }
};

// Things are circles of radius 1 about their point.
TEST_F(PickTest, PicksFollowAddMoveEraseUndoAndRedo) {
  TestThing* a = add(1, KyGePoint3d(0, 0, 0));
  TestThing* b = add(2, KyGePoint3d(10, 0, 0));
  const kyrWorkID none;
  EXPECT_EQ(at(1, 0), a->ID());
  EXPECT_EQ(at(11, 0), b->ID());
  EXPECT_EQ(at(5, 0), none);

  m_doc->beginUndoStep(L"move");
  move(a, 0, 50);
  m_doc->endUndoStep();
  EXPECT_EQ(at(1, 0), none);
  EXPECT_EQ(at(1, 50), a->ID());

  // Announced before the change, as entities do: the pick sees where the object ended up.
  b->writeEnabled();
  b->m_at = KyGePoint3d(20, 0, 0);
  EXPECT_EQ(at(11, 0), none);
  EXPECT_EQ(at(21, 0), b->ID());

  m_doc->beginUndoStep(L"erase and add");
  dbOf(a)->erase();
  TestThing* c = add(3, KyGePoint3d(0, 50, 0));
  m_doc->endUndoStep();
  EXPECT_EQ(at(1, 50), c->ID());

  struct Step {
    HRESULT (IKyDocument::*call)();
    kyrWorkID atOrigin, atFifty;
  } steps[] = {
      {&IKyDocument::undo, none, a->ID()},   // the erase and the add undone
      {&IKyDocument::undo, a->ID(), none},   // the move undone
      {&IKyDocument::redo, none, a->ID()},
      {&IKyDocument::redo, none, c->ID()},
  };
  for (const Step& s : steps) {
    ASSERT_EQ((m_doc->*s.call)(), S_OK);
    EXPECT_EQ(at(1, 0), s.atOrigin);
    EXPECT_EQ(at(1, 50), s.atFifty);
  }
  EXPECT_EQ(at(21, 0), b->ID());
}

TEST_F(PickTest, FirstAddedWinsATieAndHiddenObjectsAreNotPicked) {
  TestThing* a = add(1, KyGePoint3d(0, 0, 0));
  TestThing* b = add(2, KyGePoint3d(0, 0, 0));
  EXPECT_EQ(at(1, 0), a->ID());
  dbEntityOf(a)->setVisibility(0.0);
  EXPECT_EQ(at(1, 0), b->ID());
}

TEST_F(PickTest, GeometryWithoutBoundsOfItsOwnIsMeasuredAtEveryPick) {
  TestThing* far = add(1, KyGePoint3d(0, 100, 0), IID_TestXLine);
  EXPECT_EQ(at(1e6, 100.2), far->ID());

  TestThing* target = add(2, KyGePoint3d(0, 0, 0));
  TestRef* ref = static_cast<TestRef*>(add(3, KyGePoint3d(0, 0, 0), IID_TestRef));
  ref->m_target = target->ID();
  ref->writeEnabled();
  dbEntityOf(target)->setVisibility(0.0);
  EXPECT_EQ(at(1, 0), ref->ID());
  // The target moves; the reference draws where it went without announcing a change of its own.
  move(target, 30, 0);
  EXPECT_EQ(at(31, 0), ref->ID());
}

TEST_F(PickTest, OpenedDrawingIsPickable) {
  std::string dir = ::testing::TempDir() + "kyrpickXXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::wstring file = kyrUtf8ToWide(dir + "/picks.kyd");
  const kyrWorkID a = add(1, KyGePoint3d(0, 0, 0))->ID();
  const kyrWorkID b = add(2, KyGePoint3d(10, 0, 0))->ID();
  ASSERT_EQ(m_doc->save(file.c_str()), S_OK);
  m_doc->close();
  m_doc->Release();
  ASSERT_EQ(gpKyDocManager->openDocument(&m_doc, file.c_str(), true, false), S_OK);
  EXPECT_EQ(at(1, 0), a);
  EXPECT_EQ(at(11, 0), b);
  // Opened again, an object moves and another comes before the first pick.
  m_doc->close();
  m_doc->Release();
  ASSERT_EQ(gpKyDocManager->openDocument(&m_doc, file.c_str(), true, false), S_OK);
  MObjPtr<IKyObject> moved(gpKyObjManager->getObject(b), false);
  move(thingOf<TestThing>(moved), 0, 30);
  const kyrWorkID c = add(3, KyGePoint3d(20, 0, 0))->ID();
  EXPECT_EQ(at(1, 0), a);
  EXPECT_EQ(at(11, 0), kyrWorkID());
  EXPECT_EQ(at(11, 30), b);
  EXPECT_EQ(at(21, 0), c);
  std::filesystem::remove_all(dir);
}

// A pick in a crowded drawing measures the objects near its point, not all of them.
TEST_F(PickTest, PickMeasuresOnlyNearbyObjects) {
  for (int i = 0; i < 1000; ++i) add(i, KyGePoint3d(10.0 * (i % 40), 10.0 * (i / 40), 0));
  const int64_t before = kyrPickExaminedCount();
  EXPECT_FALSE(at(201, 100).IsNull());
  EXPECT_TRUE(at(205, 105).IsNull());
  EXPECT_LE(kyrPickExaminedCount() - before, 2);
}

}  // namespace
