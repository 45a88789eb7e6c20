// Which files open as projects: foreign and damaged files are refused untouched, projects written
// before the marks still open and are marked by their next save.
#include <fstream>

#include "kyrsqlite/FileMarks.h"
#include "kytyp/IKyDocument.h"
#include "prj_fixture.h"
#include "testsupport/KyTestFiles.h"

namespace {

class PrjFile : public PrjFixture {
 protected:
  std::string path(const char* name) const { return (m_dir / name).string(); }
  HRESULT openExisting(const char* name) {
    MObjPtr<IKyPrjProject> prj;
    const HRESULT hr = gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjOpenExisting, nullptr, file(name).c_str(), nullptr);
    EXPECT_EQ(SUCCEEDED(hr), prj.p != nullptr);
    return hr;
  }
  // A project with one root holding "v" = 7, committed and closed.
  void makeProject(const char* name) {
    auto prj = open(name, kyPrjCreateNew);
    MObjPtr<IKyPrjNode> root;
    ASSERT_EQ(S_OK, prj->getRootNode(&root.p, L"CM", true));
    root->setProperty(L"v", kyPropsObject, KYRVariant(7));
    ASSERT_EQ(S_OK, prj->commit());
    root = nullptr;
    prj = nullptr;
    gpKyPrjManager->closeAll();
  }
  // A drawing saved by the documents, as the host saves one.
  void makeDrawing(const char* name) {
    ASSERT_EQ(S_OK, kyrStartObjectManagers());
    IKyDocument* doc = nullptr;
    ASSERT_EQ(S_OK, gpKyDocManager->createDocument(&doc, nullptr, true));
    EXPECT_EQ(S_OK, doc->save(file(name).c_str()));
    doc->close();
    doc->Release();
    kyrStopObjectManagers();
  }
};

TEST_F(PrjFile, FilesThatAreNoProjectAreRefusedAndLeftAsTheyWere) {
  makeDrawing("drawing.kyd");
  makeDrawing("old-drawing.kyd");
  kyrtest::changeDatabase(path("old-drawing.kyd"), "PRAGMA application_id=0");
  kyrtest::changeDatabase(path("people.db"), "CREATE TABLE people(name TEXT); INSERT INTO people VALUES('x');");
  kyrtest::changeDatabase(path("marked.db"),
                          "PRAGMA application_id=1234; CREATE TABLE meta(key, value); INSERT INTO meta VALUES('format', 1);");
  std::ofstream(path("notes.txt")) << "not a database at all, not even its header\n";
  std::ofstream(path("empty.kyprj")).close();
  for (const char* name : {"drawing.kyd", "old-drawing.kyd", "people.db", "marked.db", "notes.txt", "empty.kyprj"}) {
    SCOPED_TRACE(name);
    const std::string before = kyrtest::readFile(path(name));
    EXPECT_EQ(KYR_E_NOT_A_PROJECT, openExisting(name));
    // Opening or else creating never overwrites what is there.
    MObjPtr<IKyPrjProject> prj;
    EXPECT_TRUE(FAILED(gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjOpenOrCreate, nullptr, file(name).c_str(), nullptr)));
    EXPECT_TRUE(before == kyrtest::readFile(path(name))) << "the file was changed";
  }
}

TEST_F(PrjFile, AProjectIsNoDrawing) {
  makeProject("p.kyprj");
  const std::string before = kyrtest::readFile(path("p.kyprj"));
  ASSERT_EQ(S_OK, kyrStartObjectManagers());
  IKyDocument* doc = nullptr;
  EXPECT_EQ(KYR_E_NOT_A_DRAWING, gpKyDocManager->openDocument(&doc, file("p.kyprj").c_str(), true, false));
  EXPECT_EQ(nullptr, doc);
  EXPECT_NE(std::wstring::npos, gpKyDocManager->getLastError().str().find(L"a project"));
  kyrStopObjectManagers();
  EXPECT_TRUE(before == kyrtest::readFile(path("p.kyprj"))) << "the file was changed";
}

TEST_F(PrjFile, DamagedOrNewerProjectsAreRefusedAndLeftAsTheyWere) {
  const struct {
    const char* change;
    HRESULT expected;
  } cases[] = {
      {"DROP TABLE props", KYR_E_DAMAGED_PROJECT},
      {"DROP TABLE nodes", KYR_E_DAMAGED_PROJECT},
      {"DELETE FROM meta", KYR_E_DAMAGED_PROJECT},
      {"DROP TABLE meta", KYR_E_DAMAGED_PROJECT},
      {"UPDATE meta SET value = 2 WHERE key = 'format'", KYR_E_NEWER_VERSION},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    std::filesystem::remove(path("d.kyprj"));
    makeProject("d.kyprj");
    kyrtest::changeDatabase(path("d.kyprj"), c.change);
    const std::string before = kyrtest::readFile(path("d.kyprj"));
    EXPECT_EQ(c.expected, openExisting("d.kyprj"));
    EXPECT_TRUE(before == kyrtest::readFile(path("d.kyprj"))) << "the file was changed";
  }
}

TEST_F(PrjFile, ProjectsWrittenBeforeTheMarksOpenAndAreMarkedByTheirNextSave) {
  makeProject("old.kyprj");
  EXPECT_EQ(kyr::sql::kMarkProject, kyrtest::databaseMark(path("old.kyprj")));
  kyrtest::changeDatabase(path("old.kyprj"), "PRAGMA application_id=0");
  {
    auto prj = open("old.kyprj", kyPrjOpenExisting);
    ASSERT_TRUE(prj);
    MObjPtr<IKyPrjNode> root;
    ASSERT_EQ(S_OK, prj->getRootNode(&root.p, L"CM", false));
    KYRVariant v;
    EXPECT_EQ(S_OK, root->getProperty(L"v", kyPropsObject, v));
    EXPECT_EQ(7, v.GetAsInt());
    // Opening alone writes nothing.
    EXPECT_EQ(0, kyrtest::databaseMark(path("old.kyprj")));
    root->setProperty(L"w", kyPropsObject, KYRVariant(8));
    ASSERT_EQ(S_OK, prj->commit());
    EXPECT_EQ(kyr::sql::kMarkProject, kyrtest::databaseMark(path("old.kyprj")));
    gpKyPrjManager->closeAll();
  }
  auto again = open("old.kyprj", kyPrjOpenExisting);
  MObjPtr<IKyPrjNode> root;
  ASSERT_EQ(S_OK, again->getRootNode(&root.p, L"CM", false));
  KYRVariant w;
  EXPECT_EQ(S_OK, root->getProperty(L"w", kyPropsObject, w));
  EXPECT_EQ(8, w.GetAsInt());
}

}  // namespace
