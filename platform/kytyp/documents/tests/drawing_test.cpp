// Drawing files: round trips, unreadable objects kept, retired classes, refused files, marks, atomic
// save.
#include <filesystem>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>

#include "kyrsqlite/FileMarks.h"
#include "test_thing.h"
#include "testsupport/KyTestFiles.h"

namespace {

class DrawingTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    std::string pattern = ::testing::TempDir() + "kyrdrawXXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    DocumentsTest::TearDown();
    ::chmod(m_dir.c_str(), 0700);
    std::filesystem::remove_all(m_dir);
  }
  std::wstring path(const char* name) const { return kyrUtf8ToWide(m_dir + "/" + name); }
  static std::string bytesOf(const std::wstring& file) {
    std::ifstream in(kyrWideToUtf8(file), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  HRESULT open(const std::wstring& file, IKyDocument** doc) { return gpKyDocManager->openDocument(doc, file.c_str(), true, false); }
  static void setMark(const std::wstring& file, int32_t mark) {
    kyrtest::changeDatabase(kyrWideToUtf8(file), "PRAGMA application_id=" + std::to_string(mark));
  }
  static int32_t markOf(const std::wstring& file) { return kyrtest::databaseMark(kyrWideToUtf8(file)); }
  int documentCount() {
    KyrArray<IKyDocument*, IKyDocument*> docs;
    gpKyDocManager->getDocuments(docs);
    return docs.GetSize();
  }
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    std::unique_ptr<FILE, int (*)(FILE*)> ls(::popen(("ls -A '" + m_dir + "'").c_str(), "r"), ::pclose);
    char line[512];
    while (ls && std::fgets(line, sizeof line, ls.get())) names.emplace_back(line);
    return names;
  }

  std::string m_dir;
};

TEST_F(DrawingTest, RoundTripKeepsObjectsPropertiesAndDocumentData) {
  TestThing* a = add(11, KyGePoint3d(1, 2, 3));
  TestThing* b = add(22, KyGePoint3d(4, 5, 6), IID_TestOther);
  dbEntityOf(a)->setLayer(L"Walls");
  dbEntityOf(a)->setColor(0x00FF00);
  dbEntityOf(b)->setLineWeight(50);
  dbOf(a)->addDependent(b->ID());
  MObjPtr<IKyrStream> blob(kyrCreateStream(), false);
  blob->putString(L"project data");
  m_doc->writeNamedData(L"PPRPROJECT2", blob, 1);
  m_doc->setLayerLocked(L"Walls", true);
  const GUID guidA = dbOf(a)->getGUID();
  const kyrWorkID idA = a->ID(), idB = b->ID();
  ASSERT_EQ(m_doc->save(path("one.kyd").c_str()), S_OK);
  EXPECT_FALSE(m_doc->isModified());
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;

  std::vector<std::string> log;
  struct Opened : IKyEventsSink {
    int count = 0;
    HRESULT onDocumentOpened(IKyDocument* doc, bool, int) override {
      // Every object can be found by id when the sinks hear of the document.
      count += doc->getObjectCount();
      return S_OK;
    }
  } sink;
  kyrAttachDocEventsSink(&sink);
  ASSERT_EQ(open(path("one.kyd"), &m_doc), S_OK);
  kyrDetachDocEventsSink(&sink);
  EXPECT_EQ(sink.count, 2);
  kyrWorkIDArray ids;
  m_doc->getObjectIds(ids);
  ASSERT_EQ(ids.GetSize(), 2);
  EXPECT_EQ(ids[0], idA);
  EXPECT_EQ(ids[1], idB);
  MObjPtr<IKyObject> ra(gpKyObjManager->getObject(idA), false), rb(gpKyObjManager->getObject(idB), false);
  TestThing* a2 = thingOf<TestThing>(ra);
  TestThing* b2 = thingOf<TestThing>(rb);
  ASSERT_TRUE(a2 && b2);
  EXPECT_EQ(a2->m_value, 11);
  EXPECT_TRUE(a2->m_at.isEqualTo(KyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(IsEqualIID(b2->getClassID(), IID_TestOther));
  EXPECT_TRUE(dbOf(a2)->getGUID() == guidA);
  KyrStringW layer;
  dbEntityOf(a2)->getLayer(layer);
  EXPECT_EQ(layer, KyrStringW(L"Walls"));
  EXPECT_EQ(dbEntityOf(a2)->getColor(), 0x00FF00u);
  EXPECT_EQ(dbEntityOf(b2)->getLineWeight(), 50);
  kyrWorkIDArray deps;
  dbOf(a2)->getDependents(deps);
  ASSERT_EQ(deps.GetSize(), 1);
  EXPECT_EQ(deps[0], idB);
  EXPECT_TRUE(m_doc->IsLayerLocked(L"Walls"));
  MObjPtr<IKyrStream> back(kyrCreateStream(), false);
  ASSERT_EQ(m_doc->readNamedData(L"PPRPROJECT2", back, 1), S_OK);
  KyrStringW text;
  back->getString(text);
  EXPECT_EQ(text, KyrStringW(L"project data"));
  // The same drawing again: it is the document already open.
  IKyDocument* again = nullptr;
  EXPECT_EQ(open(path("one.kyd"), &again), S_FALSE);
  EXPECT_EQ(again, m_doc);
  again->Release();
}

TEST_F(DrawingTest, SpacesAndBlocksSurviveSaveAndOpen) {
  IKyDocument* sheet = nullptr;
  ASSERT_EQ(m_doc->createSubDocument(L"Sheet 1", false, &sheet), S_OK);
  EXPECT_FALSE(sheet->isOwnSpace());
  EXPECT_EQ(sheet->getOwnerDocument(), m_doc);
  add(1);
  kyrWorkID onSheet;
  {
    KyrWorkingDocScope scope(sheet);
    onSheet = add(2)->ID();
  }
  EXPECT_EQ(sheet->getObjectCount(), 1);
  EXPECT_EQ(m_doc->getObjectCount(), 2);
  kyrWorkID block;
  ASSERT_EQ(m_doc->createBlock(L"Frame", block), S_OK);
  kyrWorkIDArray members;
  members.Add(onSheet);
  m_doc->addToBlock(L"Frame", members);
  const kyrWorkID sheetId = sheet->ID();
  sheet->Release();
  ASSERT_EQ(m_doc->save(path("spaces.kyd").c_str()), S_OK);
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
  ASSERT_EQ(open(path("spaces.kyd"), &m_doc), S_OK);
  IKyDocument* space = gpKyDocManager->getDocument(sheetId);
  ASSERT_TRUE(space);
  kyrWorkIDArray ids;
  space->getObjectIds(ids);
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_EQ(ids[0], onSheet);
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(onSheet), false);
  EXPECT_EQ(dbOf(thingOf<TestThing>(object))->getDocument(), space);
  EXPECT_EQ(m_doc->findBlock(L"Frame"), block);
  m_doc->getBlockObjects(L"Frame", ids);
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_EQ(ids[0], onSheet);
}

TEST_F(DrawingTest, UnreadableObjectsAreKeptAndWrittenBackUnchanged) {
  add(33, KyGePoint3d(7, 7, 7));
  add(44);
  ASSERT_EQ(m_doc->save(path("keep.kyd").c_str()), S_OK);
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
  // One class's reader fails, the other class is not registered at all.
  gpKyObjManager->unregisterClass(IID_TestOther);
  g_switches.failRead = true;
  ASSERT_EQ(open(path("keep.kyd"), &m_doc), S_OK);
  EXPECT_EQ(m_doc->getObjectCount(), 0);
  EXPECT_EQ(m_doc->getUnreadableCount(), 2);
  EXPECT_NE(gpKyDocManager->getLastError().str().find(L"could not be read"), std::wstring::npos);
  ASSERT_EQ(m_doc->save(path("keep2.kyd").c_str()), S_OK);
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
  g_switches.failRead = false;
  ASSERT_EQ(open(path("keep2.kyd"), &m_doc), S_OK);
  kyrWorkIDArray ids;
  m_doc->getObjectIds(ids);
  ASSERT_EQ(ids.GetSize(), 2);
  MObjPtr<IKyObject> first(gpKyObjManager->getObject(ids[0]), false);
  EXPECT_EQ(thingOf<TestThing>(first)->m_value, 33);
  EXPECT_TRUE(thingOf<TestThing>(first)->m_at.isEqualTo(KyGePoint3d(7, 7, 7)));
}

TEST_F(DrawingTest, RetiredClassLearnsItsOldNameBeforeReading) {
  // Objects stored under an older class id, read by the current factory.
  gpKyObjManager->registerClass(IID_TestThingOld, CreateAnything<TestThing>, L"Old thing", -1, L"OldThing", 0, &m_module);
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_TestThing, 0), false);
  struct OldThing : TestThing {
    const IID& getClassID() override { return IID_TestThingOld; }
  };
  MObjPtr<IKyObject> old;
  CreateAnything<OldThing>(&old);
  thingOf<TestThing>(old)->m_value = 5;
  ASSERT_EQ(gpKyObjManager->addToDocument(old, nullptr), S_OK);
  ASSERT_EQ(m_doc->save(path("old.kyd").c_str()), S_OK);
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
  gpKyObjManager->registerClass(IID_TestThingOld, CreateAnything<TestThing>, L"Old thing", -1, L"OldThing", kKyClassRetired, &m_module);
  ASSERT_EQ(open(path("old.kyd"), &m_doc), S_OK);
  kyrWorkIDArray ids;
  m_doc->getObjectIds(ids);
  ASSERT_EQ(ids.GetSize(), 1);
  MObjPtr<IKyObject> read(gpKyObjManager->getObject(ids[0]), false);
  TestThing* t = thingOf<TestThing>(read);
  EXPECT_EQ(t->m_value, 5);
  EXPECT_EQ(t->m_oldClass, L"OldThing");
  EXPECT_TRUE(t->m_oldClassBeforeRead);
  // Saved again, the object is stored under its current class.
  ASSERT_EQ(m_doc->save(path("new.kyd").c_str()), S_OK);
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
  ASSERT_EQ(open(path("new.kyd"), &m_doc), S_OK);
  m_doc->getObjectIds(ids);
  MObjPtr<IKyObject> again(gpKyObjManager->getObject(ids[0]), false);
  EXPECT_TRUE(thingOf<TestThing>(again)->m_oldClass.empty());
}

TEST_F(DrawingTest, FilesThatAreNoDrawingAreRefused) {
  const std::wstring text = path("notes.txt");
  std::ofstream(kyrWideToUtf8(text)) << "LINE 0,0 10,10\n";
  const std::wstring foreign = path("foreign.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(kyrWideToUtf8(foreign).c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE people(name TEXT); INSERT INTO people VALUES('x');", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  add(1);
  const std::wstring damaged = path("damaged.kyd");
  ASSERT_EQ(m_doc->save(damaged.c_str()), S_OK);
  m_doc->close();
  m_doc->Release();
  ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
  {
    // The header survives, the pages after it are overwritten.
    std::string bytes = bytesOf(damaged);
    for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = char(0xA5 ^ i);
    std::ofstream(kyrWideToUtf8(damaged), std::ios::binary) << bytes;
  }
  const std::wstring empty = path("empty.kyd");
  std::ofstream(kyrWideToUtf8(empty)).close();
  for (const std::wstring& file : {text, foreign, damaged, empty}) {
    IKyDocument* doc = reinterpret_cast<IKyDocument*>(1);
    EXPECT_EQ(open(file, &doc), KYR_E_NOT_A_DRAWING) << kyrWideToUtf8(file);
    EXPECT_EQ(doc, nullptr);
    EXPECT_NE(gpKyDocManager->getLastError().str().find(L"not a drawing"), std::wstring::npos);
  }
  IKyDocument* doc = nullptr;
  EXPECT_EQ(open(path("missing.kyd"), &doc), E_ACCESSDENIED);
  KyrArray<IKyDocument*, IKyDocument*> docs;
  gpKyDocManager->getDocuments(docs);
  EXPECT_EQ(docs.GetSize(), 1);
}

// The memory a drawing may take is set for the test, and put back after it.
struct MemoryLimit {
  explicit MemoryLimit(const char* limit) { ::setenv("KYR_MEMORY_LIMIT", limit, 1); }
  ~MemoryLimit() { ::unsetenv("KYR_MEMORY_LIMIT"); }
};

TEST_F(DrawingTest, DrawingLargerThanTheMemoryAllowedIsRefusedWithNothingChanged) {
  for (int i = 0; i < 50; ++i) add(i);
  kyrWorkIDArray ids;
  m_doc->getObjectIds(ids);
  const std::wstring file = path("big.kyd");
  ASSERT_EQ(m_doc->save(file.c_str()), S_OK);
  m_doc->close();
  m_doc->Release();
  ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
  const int64_t liveBefore = kyrLiveObjectCount();
  {
    MemoryLimit limit("4K");
    IKyDocument* doc = reinterpret_cast<IKyDocument*>(1);
    EXPECT_EQ(open(file, &doc), E_OUTOFMEMORY);
    EXPECT_EQ(doc, nullptr);
    const std::wstring error = gpKyDocManager->getLastError().str();
    EXPECT_NE(error.find(L"50 objects"), std::wstring::npos) << kyrWideToUtf8(error);
    EXPECT_NE(error.find(L"memory"), std::wstring::npos) << kyrWideToUtf8(error);
  }
  KyrArray<IKyDocument*, IKyDocument*> docs;
  gpKyDocManager->getDocuments(docs);
  EXPECT_EQ(docs.GetSize(), 1);
  EXPECT_EQ(gpKyDocManager->getActiveDoc(), m_doc);
  EXPECT_EQ(gpKyObjManager->getObject(ids[0]), nullptr);
  EXPECT_EQ(kyrLiveObjectCount(), liveBefore);

  MemoryLimit enough("1G");
  IKyDocument* doc = nullptr;
  ASSERT_EQ(open(file, &doc), S_OK);
  EXPECT_EQ(doc->getObjectCount(), 50);
  doc->close();
  doc->Release();
}

// The last row number claims more objects than the file could hold: the rows really there are read,
// and nothing is sized after the claim.
TEST_F(DrawingTest, AbsurdRowNumbersSizeNothing) {
  add(1);
  add(2);
  const std::wstring file = path("numbered.kyd");
  ASSERT_EQ(m_doc->save(file.c_str()), S_OK);
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(kyrWideToUtf8(file).c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE objects SET seq = 9000000000000000000 WHERE seq = 2", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_EQ(open(file, &m_doc), S_OK);
  EXPECT_EQ(m_doc->getObjectCount(), 2);
}

TEST_F(DrawingTest, FailedSaveLeavesThePreviousFileWhole) {
  add(1);
  const std::wstring file = path("safe.kyd");
  ASSERT_EQ(m_doc->save(file.c_str()), S_OK);
  const std::string before = bytesOf(file);
  add(2);
  // A writer whose puts fail while it answers S_OK: nothing may be reported saved.
  g_switches.failPuts = true;
  EXPECT_TRUE(FAILED(m_doc->save(file.c_str())));
  g_switches.failPuts = false;
  EXPECT_EQ(bytesOf(file), before);
  EXPECT_EQ(leftovers().size(), 1u);
  EXPECT_TRUE(m_doc->isModified());
  // A folder that cannot be written.
  const std::string locked = m_dir + "/locked";
  ASSERT_EQ(::mkdir(locked.c_str(), 0500), 0);
  if (::geteuid() != 0) {
    EXPECT_EQ(m_doc->save(kyrUtf8ToWide(locked + "/x.kyd").c_str()), E_ACCESSDENIED);
  }
  EXPECT_EQ(m_doc->save(path("no/such/folder/x.kyd").c_str()), E_ACCESSDENIED);
  EXPECT_FALSE(gpKyDocManager->getLastError().IsEmpty());
}

// The mark decides, whatever tables the file holds: a drawing marked as something else is refused
// untouched; one written before the marks opens, and its next save marks it.
TEST_F(DrawingTest, OnlyDrawingsAndUnmarkedOlderDrawingsOpen) {
  add(5);
  const std::wstring saved = path("saved.kyd");
  ASSERT_EQ(m_doc->save(saved.c_str()), S_OK);
  EXPECT_EQ(markOf(saved), kyr::sql::kMarkDrawing);
  // Copies: the saved path names the open document.
  auto copyMarked = [&](const char* name, int32_t mark) {
    const std::wstring file = path(name);
    std::filesystem::copy_file(kyrWideToUtf8(saved), kyrWideToUtf8(file));
    setMark(file, mark);
    return file;
  };
  const std::tuple<const char*, int32_t, const wchar_t*> others[] = {{"project.kyd", kyr::sql::kMarkProject, L"a project"},
                                                                     {"unfinished.kyd", kyr::sql::kMarkDrawingUnfinished, L"did not finish"},
                                                                     {"foreign.kyd", 0x12345678, L"another program"}};
  for (const auto& [name, mark, why] : others) {
    SCOPED_TRACE(name);
    const std::wstring file = copyMarked(name, mark);
    const std::string before = bytesOf(file);
    IKyDocument* doc = nullptr;
    EXPECT_EQ(open(file, &doc), KYR_E_NOT_A_DRAWING);
    EXPECT_EQ(doc, nullptr);
    EXPECT_NE(gpKyDocManager->getLastError().str().find(why), std::wstring::npos);
    EXPECT_TRUE(bytesOf(file) == before) << "the file was changed";
  }
  const std::wstring file = copyMarked("old.kyd", kyr::sql::kMarkNone);
  IKyDocument* old = nullptr;
  ASSERT_EQ(open(file, &old), S_OK);
  EXPECT_EQ(old->getObjectCount(), 1);
  EXPECT_EQ(markOf(file), kyr::sql::kMarkNone);
  EXPECT_EQ(old->save(file.c_str()), S_OK);
  EXPECT_EQ(markOf(file), kyr::sql::kMarkDrawing);
  old->close();
  old->Release();
}

// A save killed at any point leaves a temporary (".NAME.PID.XXXXXXXX") that is refused cleanly, or,
// killed between its last write and the rename, a whole drawing.
TEST_F(DrawingTest, TemporaryOfAKilledSaveNeverOpensHalfWritten) {
  constexpr int kThings = 20000;
  for (int i = 0; i < kThings; ++i) add(i, KyGePoint3d(i, 0, 0));
  const std::wstring target = path("big.kyd");
  std::mt19937 random(5);
  std::uniform_int_distribution<int> delay(2, 60);
  int refused = 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
      for (;;) m_doc->save(target.c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
      if (entry.path().filename().string().rfind(".big.kyd.", 0) != 0) continue;
      const std::wstring temporary = kyrUtf8ToWide(entry.path().string());
      const int documents = documentCount();
      IKyDocument* doc = nullptr;
      const HRESULT hr = open(temporary, &doc);
      if (hr == KYR_E_NOT_A_DRAWING) {
        ++refused;
        EXPECT_EQ(doc, nullptr);
        EXPECT_EQ(documentCount(), documents);
      } else {
        ASSERT_EQ(hr, S_OK);
        EXPECT_EQ(doc->getObjectCount(), kThings);
        doc->close();
        doc->Release();
      }
      std::filesystem::remove(entry.path());
    }
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
