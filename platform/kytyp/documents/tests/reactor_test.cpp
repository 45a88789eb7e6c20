// Reactor links on geometry references: kept through erase and undo, dropped when an object leaves
// for good, stored in drawing files when persistent, and looked up by target in large registries.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/KyGeometryParam.h"
#include "test_thing.h"

namespace {

class ReactorTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    kyrRegisterPlainEntities(gpKyObjManager);
    std::string pattern = ::testing::TempDir() + "kyrreactXXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    DocumentsTest::TearDown();
    std::filesystem::remove_all(m_dir);
  }
  std::wstring path(const char* name) const { return kyrUtf8ToWide(m_dir + "/" + name); }

  // A line from (0,0,0) to (10,0,0) in the working document.
  kyrWorkID addLine() {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyLine, 0), false);
    if (!object) return kyrWorkID();
    void* part = nullptr;
    if (FAILED(object->QueryInterface(IID_IKyLine, &part))) return kyrWorkID();
    IKyLine* line = static_cast<IKyLine*>(part);
    line->set(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
    object->Release();
    if (FAILED(gpKyObjManager->addToDocument(object, nullptr))) return kyrWorkID();
    return object->ID();
  }
  static HRESULT moveLine(const kyrWorkID& id, double dy) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    if (!object) return E_INVALIDARG;
    void* part = nullptr;
    if (FAILED(object->QueryInterface(IID_IKyLine, &part))) return E_NOINTERFACE;
    IKyLine* line = static_cast<IKyLine*>(part);
    const HRESULT hr = line->set(KyGePoint3d(0, dy, 0), KyGePoint3d(10, dy, 0));
    object->Release();
    return hr;
  }
  static TestThing* thing(const kyrWorkID& id) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    return object ? thingOf<TestThing>(object) : nullptr;
  }
  static bool link(const kyrWorkID& target, const kyrWorkID& reactor, bool persistent) {
    KyGeometryParam param;
    param.m_id = target;
    return param.addReactor(reactor, persistent);
  }
  // The open document closed, and the file opened in its place.
  HRESULT reopen(const std::wstring& file) {
    m_doc->close();
    m_doc->Release();
    m_doc = nullptr;
    return gpKyDocManager->openDocument(&m_doc, file.c_str(), true, false);
  }
  static void exec(const std::wstring& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(kyrWideToUtf8(file).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  std::string m_dir;
};

TEST_F(ReactorTest, PersistentLinksSurviveSaveAndReopenTransientOnesDoNot) {
  const kyrWorkID line = addLine();
  ASSERT_FALSE(line.IsNull());
  const kyrWorkID kept = add(1)->ID(), transient = add(2)->ID(), gone = add(3)->ID();
  ASSERT_TRUE(link(line, kept, true));
  ASSERT_TRUE(link(line, transient, false));
  ASSERT_TRUE(link(line, gone, true));
  // Registered again as persistent, a transient link becomes persistent.
  ASSERT_TRUE(link(kept, transient, false));
  ASSERT_TRUE(link(kept, transient, true));
  thing(gone)->getDbObject()->erase();
  const std::wstring file = path("links.kyd");
  ASSERT_EQ(m_doc->save(file.c_str()), S_OK);

  m_doc->close();
  // Closed for good: nothing of it stays registered.
  for (const kyrWorkID& id : {line, kept, transient, gone}) {
    kyrWorkIDArray reactors;
    kyrGetGeometryReactors(id, reactors);
    EXPECT_TRUE(reactors.IsEmpty());
  }
  EXPECT_FALSE(kyrHasGeometryReactor(kept, transient));
  m_doc->Release();
  ASSERT_EQ(gpKyDocManager->openDocument(&m_doc, file.c_str(), true, false), S_OK);

  EXPECT_TRUE(kyrHasGeometryReactor(line, kept));
  EXPECT_TRUE(kyrHasGeometryReactor(kept, transient));
  EXPECT_FALSE(kyrHasGeometryReactor(line, transient));
  EXPECT_FALSE(kyrHasGeometryReactor(line, gone));
  ASSERT_EQ(gpKyObjManager->updateAll(), S_OK);
  ASSERT_EQ(moveLine(line, 5), S_OK);
  ASSERT_EQ(gpKyObjManager->updateAll(), S_OK);
  EXPECT_EQ(thing(kept)->m_reactions, std::vector<int32_t>{1});
  EXPECT_TRUE(thing(transient)->m_reactions.empty());
}

TEST_F(ReactorTest, SecondCopyOfADrawingLinksItsOwnObjects) {
  const kyrWorkID line = addLine();
  const kyrWorkID reactor = add(1)->ID();
  ASSERT_TRUE(link(line, reactor, true));
  MObjPtr<IKyObject> lineObject(gpKyObjManager->getObject(line), false);
  const GUID persistentLine = MComQIPtr<IKyDbObject, &IID_IKyDbObject>(lineObject.p)->getGUID();
  const GUID persistentReactor = dbOf(thing(reactor))->getGUID();
  const std::wstring one = path("one.kyd"), two = path("two.kyd");
  ASSERT_EQ(m_doc->save(one.c_str()), S_OK);
  std::filesystem::copy_file(kyrWideToUtf8(one), kyrWideToUtf8(two));

  // The copy's objects get new work ids while the first document keeps the stored ones.
  IKyDocument* copy = nullptr;
  ASSERT_EQ(gpKyDocManager->openDocument(&copy, two.c_str(), false, false), S_OK);
  const kyrWorkID copyLine = gpKyObjManager->getObjectIDByGUID(persistentLine, copy);
  const kyrWorkID copyReactor = gpKyObjManager->getObjectIDByGUID(persistentReactor, copy);
  ASSERT_FALSE(copyLine.IsNull());
  ASSERT_NE(copyLine, line);
  EXPECT_TRUE(kyrHasGeometryReactor(copyLine, copyReactor));
  EXPECT_FALSE(kyrHasGeometryReactor(copyLine, reactor));
  kyrWorkIDArray reactors;
  kyrGetGeometryReactors(line, reactors);
  ASSERT_EQ(reactors.GetSize(), 1);
  EXPECT_EQ(reactors[0], reactor);
  copy->close();
  copy->Release();
  EXPECT_TRUE(kyrHasGeometryReactor(line, reactor));
}

TEST_F(ReactorTest, FilesWithoutOrWithForeignLinksOpen) {
  const kyrWorkID line = addLine();
  const kyrWorkID reactor = add(1)->ID();
  ASSERT_TRUE(link(line, reactor, true));
  const std::wstring older = path("older.kyd"), foreign = path("foreign.kyd");
  ASSERT_EQ(m_doc->save(older.c_str()), S_OK);
  ASSERT_EQ(m_doc->save(foreign.c_str()), S_OK);
  // As written before links were stored.
  exec(older, "DROP TABLE reactors");
  // A link to an object the file does not hold, beside the real one.
  exec(foreign, "INSERT INTO reactors(target, reactor) SELECT randomblob(16), reactor FROM reactors");

  ASSERT_EQ(reopen(older), S_OK);
  EXPECT_FALSE(kyrHasGeometryReactor(line, reactor));
  ASSERT_EQ(reopen(foreign), S_OK);
  EXPECT_TRUE(kyrHasGeometryReactor(line, reactor));
  // Only the real target's link came back: the reactor is registered once.
  ASSERT_EQ(m_doc->save(older.c_str()), S_OK);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(kyrWideToUtf8(older).c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM reactors", -1, &q, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(q, 0), 1);
  sqlite3_finalize(q);
  sqlite3_close(db);
}

TEST_F(ReactorTest, ErasureIsToldAndUndoBringsTheLinkBack) {
  const kyrWorkID line = addLine();
  const kyrWorkID reactor = add(1)->ID();
  ASSERT_TRUE(link(line, reactor, true));
  ASSERT_EQ(gpKyObjManager->updateAll(), S_OK);
  {
    KyrUndoStepScope command(L"erase");
    ASSERT_EQ(gpKyObjManager->eraseObject(line), S_OK);
  }
  ASSERT_EQ(gpKyObjManager->updateAll(), S_OK);
  EXPECT_EQ(thing(reactor)->m_reactions, std::vector<int32_t>{2});
  ASSERT_EQ(m_doc->undo(), S_OK);
  ASSERT_EQ(gpKyObjManager->updateAll(), S_OK);
  EXPECT_TRUE(kyrHasGeometryReactor(line, reactor));
  thing(reactor)->m_reactions.clear();
  ASSERT_EQ(moveLine(line, 3), S_OK);
  ASSERT_EQ(gpKyObjManager->updateAll(), S_OK);
  EXPECT_EQ(thing(reactor)->m_reactions, std::vector<int32_t>{1});
}

TEST_F(ReactorTest, ForgettingAReactorLeavesTheOtherLinksInOrder) {
  const kyrWorkID a = add(1)->ID(), b = add(2)->ID(), first = add(3)->ID(), leaving = add(4)->ID(), last = add(5)->ID();
  for (const kyrWorkID& r : {first, leaving, last}) ASSERT_TRUE(link(a, r, true));
  ASSERT_TRUE(link(b, leaving, false));
  ASSERT_TRUE(link(leaving, a, false));
  kyrForgetGeometryReactors(leaving);
  kyrWorkIDArray reactors;
  kyrGetGeometryReactors(a, reactors);
  ASSERT_EQ(reactors.GetSize(), 2);
  EXPECT_EQ(reactors[0], first);
  EXPECT_EQ(reactors[1], last);
  kyrGetGeometryReactors(b, reactors);
  EXPECT_TRUE(reactors.IsEmpty());
  kyrGetGeometryReactors(leaving, reactors);
  EXPECT_TRUE(reactors.IsEmpty());
  // Added again after forgetting, the link is whole again both ways.
  ASSERT_TRUE(link(b, leaving, false));
  EXPECT_TRUE(kyrHasGeometryReactor(b, leaving));
  KyGeometryParam param;
  param.m_id = b;
  EXPECT_TRUE(param.removeReactor(leaving, false));
  EXPECT_FALSE(param.removeReactor(leaving, false));
}

TEST_F(ReactorTest, OneNotificationAmongManyTargetsReachesOnlyItsReactors) {
  constexpr int kTargets = 100000;
  std::vector<kyrWorkID> targets, reactors;
  targets.reserve(kTargets);
  reactors.reserve(kTargets);
  for (int i = 0; i < kTargets; ++i) {
    GUID t{}, r{};
    CoCreateGuid(&t);
    CoCreateGuid(&r);
    targets.emplace_back(t);
    reactors.emplace_back(r);
    ASSERT_TRUE(link(targets.back(), reactors.back(), i % 2 == 0));
  }
  const kyrWorkID line = addLine();
  const kyrWorkID near = add(1)->ID(), other = add(2)->ID();
  ASSERT_TRUE(link(line, near, false));
  ASSERT_TRUE(link(targets[kTargets / 2], other, true));
  ASSERT_EQ(gpKyObjManager->updateAll(), S_OK);
  ASSERT_EQ(moveLine(line, 1), S_OK);
  ASSERT_EQ(gpKyObjManager->updateAll(), S_OK);
  EXPECT_EQ(thing(near)->m_reactions, std::vector<int32_t>{1});
  EXPECT_TRUE(thing(other)->m_reactions.empty());
  kyrWorkIDArray found;
  kyrGetGeometryReactors(targets[kTargets / 2], found);
  ASSERT_EQ(found.GetSize(), 2);
  EXPECT_EQ(found[0], reactors[kTargets / 2]);
  EXPECT_EQ(found[1], other);
  kyrGetGeometryReactors(targets[1], found, true);
  EXPECT_TRUE(found.IsEmpty());
  for (const kyrWorkID& t : targets) kyrForgetGeometryReactors(t);
  for (int i : {0, kTargets - 1}) EXPECT_FALSE(kyrHasGeometryReactor(targets[i], reactors[i]));
}

}  // namespace
