// The browser: opening, element ids, folders, queries, failures and the change notice.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "db_fixture.h"
#include "kytyp/kyrDBBrowser.h"
#include "kytyp/kyrStandardsDatabase.h"
#include "src/DBBrowser.h"

using dbtest::Ref;

namespace {

constexpr uint64_t kSampleId = 0x4846EAFE0CFBC009ULL;

class BrowserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_path = new std::string(dbtest::makeDatabase("sample.db", dbtest::shippedSchema() + dbtest::kSampleDatabase));
  }
  static void TearDownTestSuite() { delete s_path; }
  Ref<IDBBrowser> browser() { return Ref<IDBBrowser>(new kyr::db::DBBrowser(*s_path)); }
  static std::string* s_path;
};
std::string* BrowserTest::s_path = nullptr;

TEST(DbIdTest, TextFormIsUpperCaseHexWithoutLeadingZeros) {
  struct Case {
    uint64_t key;
    const wchar_t* text;
  } cases[] = {{0xAB, L"AB"}, {0x4F4026D09838BE34ULL, L"4F4026D09838BE34"}, {0, L"0"},
               {0xBFBF9A6B50B0F27CULL, L"BFBF9A6B50B0F27C"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(kyrDbIdToText(kyrDbIdToDouble(c.key)).c_str(), c.text);
    double id = 0;
    ASSERT_TRUE(kyrDbIdFromText(c.text, &id)) << c.key;
    EXPECT_EQ(kyrDbIdFromDouble(id), c.key);
  }
  double id = 7;
  EXPECT_TRUE(kyrDbIdFromText(L"1f", &id));
  EXPECT_EQ(kyrDbIdFromDouble(id), 0x1Fu);
  for (const wchar_t* bad : {L"", L"0x1F", L"1F ", L"G1", L"11112222333344445"}) {
    id = 7;
    EXPECT_FALSE(kyrDbIdFromText(bad, &id)) << bad;
    EXPECT_EQ(id, 7);
  }
}

TEST_F(BrowserTest, ElementsAreFoundByTheIdsBits) {
  Ref<IDBBrowser> db = browser();
  ASSERT_TRUE(db->Open());
  EXPECT_STREQ(db->GetErrorText(kKyDBErrorUnavailable).c_str(), L"");

  Ref<IDBElement> sample(db->GetElement(0, kyrDbIdToDouble(kSampleId), 0x1000));
  ASSERT_TRUE(sample);
  EXPECT_EQ(kyrDbIdFromDouble(sample->GetId()), kSampleId);
  EXPECT_STREQ(sample->GetName().c_str(), L"Sample");
  EXPECT_STREQ(sample->GetComment().c_str(), L"a comment");
  EXPECT_EQ(sample->GetKind(), 0);
  EXPECT_EQ(sample->GetFolderId(), 11);
  EXPECT_EQ(sample->GetStamp(), 42);

  // One bit off is another id; a NaN pattern is an id like any other; unknown flag bits are ignored.
  EXPECT_FALSE(Ref<IDBElement>(db->GetElement(0, kyrDbIdToDouble(kSampleId ^ 1), 0x1000)));
  EXPECT_TRUE(Ref<IDBElement>(db->GetElement(0, kyrDbIdToDouble(0x7FF8000000000001ULL), 0xFFFFFFFF)));
  // -0.12345 names no element, even where a row carries its bits.
  EXPECT_FALSE(Ref<IDBElement>(db->GetElement(0, -0.12345, 0x1000)));
  EXPECT_FALSE(Ref<IDBElement>(db->GetElement(0, 0.0, 0)));
}

TEST_F(BrowserTest, ElementTablesAndDocuments) {
  Ref<IDBBrowser> db = browser();
  Ref<IDBElement> sample(db->GetElement(0, kyrDbIdToDouble(kSampleId), 0x1000));
  ASSERT_TRUE(sample);
  Ref<IDBTableCollection> tables(sample->GetTables(1));
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->GetCount(), 2);
  Ref<IDBTable> first(tables->GetTable(0, 0));
  ASSERT_TRUE(first);
  EXPECT_STREQ(first->GetName().c_str(), L"Parameters");
  EXPECT_FALSE(Ref<IDBTable>(tables->GetTable(2, 0)));
  Ref<IDBTable> numbered(sample->GetTable(1, 1, 0));
  ASSERT_TRUE(numbered);
  EXPECT_STREQ(numbered->GetName().c_str(), L"Sample");
  Ref<IDBTable> parameters(sample->GetTable(0, 0, 0));
  ASSERT_TRUE(parameters);
  EXPECT_EQ(parameters->Load(), S_OK);
  EXPECT_FALSE(Ref<IDBTable>(sample->GetTable(1, 7, 0)));

  Ref<IDBDocumentCollection> documents(sample->GetDocuments());
  ASSERT_EQ(documents->GetCount(), 1);
  Ref<IDBDocument> model(documents->GetDocument(L"model"));
  ASSERT_TRUE(model);
  EXPECT_STREQ(model->GetText().c_str(), L"Version = 2");
  EXPECT_EQ(model->GetKindFlags(), 0x4000000u);

  // Read-only database.
  EXPECT_EQ(sample->SetName(L"x"), E_ACCESSDENIED);
  EXPECT_EQ(sample->Save(), E_ACCESSDENIED);
  EXPECT_EQ(model->SetText(L"x"), E_ACCESSDENIED);
}

TEST_F(BrowserTest, FoldersByPathAndId) {
  Ref<IDBBrowser> db = browser();
  Ref<IDBFolder> root(db->GetRootFolder());
  ASSERT_TRUE(root);
  EXPECT_STREQ(root->GetName().c_str(), L"KYR");
  Ref<IDBFolder> standards(root->GetSubFolder(0));
  ASSERT_TRUE(standards);
  ASSERT_EQ(standards->GetSubFolderCount(), 3);
  EXPECT_STREQ(Ref<IDBFolder>(standards->GetSubFolder(1))->GetName().c_str(), L"Metal rolling");
  EXPECT_EQ(Ref<IDBFolder>(standards->GetSubFolder(L"INSERTS"))->GetId(), 13);

  struct Case {
    const wchar_t* path;
    int id;  // 0: none
  } cases[] = {{L"KYR\\", 1},
               {L"KYR", 1},
               {L"KYR\\Standards\\Reinforcement\\", 11},
               {L"kyr\\standards\\metal rolling", 12},
               {L"Standards\\Inserts", 13},
               {L"KYR\\Standards\\Nothing\\", 0},
               {L"KYR\\Reinforcement", 0}};
  for (const Case& c : cases) {
    Ref<IDBFolder> folder(db->GetFolderByPath(c.path, 0, nullptr));
    EXPECT_EQ(folder ? folder->GetId() : 0, c.id) << kyrWideToUtf8(c.path);
  }
  EXPECT_EQ(Ref<IDBFolder>(db->GetFolderByPath(nullptr, 0, nullptr))->GetId(), 1);
  EXPECT_STREQ(Ref<IDBFolder>(db->GetFolderById(12))->GetName().c_str(), L"Metal rolling");
  EXPECT_FALSE(Ref<IDBFolder>(db->GetFolderById(100000)));
  EXPECT_EQ(root->CreateSubFolder(L"x", nullptr), E_ACCESSDENIED);
}

// Names of a query's answer, in order.
std::wstring names(IDBElementCollection* found) {
  std::wstring all;
  for (int i = 0; i < found->GetCount(); ++i) {
    Ref<IDBElement> e(found->GetElement(i));
    all += (all.empty() ? L"" : L"|") + e->GetName().str();
  }
  return all;
}

TEST_F(BrowserTest, QueryByPartTypeAndFolderInFolderOrderThenName) {
  Ref<IDBBrowser> db = browser();
  KyDBQuery query{};
  query.dwFlags = kKyDBQueryPartType | kKyDBQueryNomenclature;
  query.iPartType = 601;
  Ref<IDBElementCollection> templates(db->Query(&query));
  ASSERT_TRUE(templates);
  EXPECT_EQ(names(templates.get()), L"Template a|Template B");  // folder 11 before folder 12
  EXPECT_EQ(templates->GetQuery().dwFlags, kKyDBQueryPartType | kKyDBQueryNomenclature);

  query = {};
  query.dwFlags = kKyDBQueryFolder;
  query.iFolderId = 12;
  Ref<IDBElementCollection> inFolder(db->Query(&query));
  EXPECT_EQ(names(inFolder.get()), L"Broken|NaN bits|Template B|Unknown bits");

  query.dwFlags = kKyDBQueryFolder | kKyDBQueryPartType;
  query.iPartType = 601;
  EXPECT_EQ(names(Ref<IDBElementCollection>(db->Query(&query)).get()), L"Template B");

  // Without narrowing flags every element comes; the folder's own listing narrows to it.
  query = {};
  EXPECT_EQ(Ref<IDBElementCollection>(db->Query(&query))->GetCount(), 6);
  Ref<IDBFolder> reinforcement(db->GetFolderById(11));
  EXPECT_EQ(names(Ref<IDBElementCollection>(reinforcement->GetParts(nullptr)).get()), L"Sample|Template a");
  EXPECT_FALSE(Ref<IDBElementCollection>(db->Query(nullptr)));
}

TEST_F(BrowserTest, UnreadableFilesFailClearly) {
  const std::string lacking = dbtest::makeDatabase("lacking.db", "CREATE TABLE db_folders (id INTEGER);");
  struct Case {
    std::string path;
    const wchar_t* says;
  } cases[] = {{dbtest::scratchFolder() + "/absent.db", L"missing"},
               {dbtest::writeFile("garbage.db", std::string(4096, '\x5A') + "not a database"), L"damaged"},
               {dbtest::writeFile("empty.db", ""), L"lacks the table"},
               {lacking, L"lacks the table db_elements"},
               {dbtest::scratchFolder(), L"missing"}};
  for (const Case& c : cases) {
    Ref<IDBBrowser> db(new kyr::db::DBBrowser(c.path));
    EXPECT_FALSE(db->Open()) << c.path;
    EXPECT_NE(db->GetErrorText(kKyDBErrorUnavailable).str().find(c.says), std::wstring::npos)
        << kyrWideToUtf8(db->GetErrorText(kKyDBErrorUnavailable).str());
    EXPECT_FALSE(Ref<IDBElement>(db->GetElement(0, kyrDbIdToDouble(kSampleId), 0x1000)));
    EXPECT_FALSE(Ref<IDBFolder>(db->GetRootFolder()));
    KyDBQuery query{};
    EXPECT_FALSE(Ref<IDBElementCollection>(db->Query(&query)));
    EXPECT_EQ(db->Reset(0, 4098), E_FAIL);
  }
}

TEST_F(BrowserTest, AnElementWhoseTableIsMissingAnswersNoTable) {
  Ref<IDBBrowser> db = browser();
  Ref<IDBElement> broken(db->GetElement(0, kyrDbIdToDouble(0xAAA), 0x1000));
  ASSERT_TRUE(broken);
  Ref<IDBTableCollection> tables(broken->GetTables(1));
  EXPECT_EQ(tables->GetCount(), 1);
  EXPECT_FALSE(Ref<IDBTable>(tables->GetTable(0, 0)));
  EXPECT_FALSE(Ref<IDBTable>(broken->GetTable(1, 1, 0)));
  EXPECT_FALSE(Ref<IDBTable>(broken->GetTable(0, 0, 0)));
}

// The process-wide browser follows $KYR_STANDARDS_DB; the notice reopens the file.
class StandardsDatabaseTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("KYR_STANDARDS_DB"); }
};

TEST_F(StandardsDatabaseTest, ChangeNoticeReopensTheFileAndCallsListeners) {
  const std::string schema = dbtest::shippedSchema();
  const std::string path = dbtest::makeDatabase("live.db", schema + dbtest::kSampleDatabase);
  setenv("KYR_STANDARDS_DB", path.c_str(), 1);
  EXPECT_EQ(kyrStandardsDatabasePath(), path);

  Ref<IDBBrowser> db(kyrGetStandardsDatabase());
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->Open());
  Ref<IDBElement> before(db->GetElement(0, kyrDbIdToDouble(kSampleId), 0x1000));
  ASSERT_TRUE(before);

  int calls = 0;
  bool sawNewData = false;
  struct Seen {
    int* calls;
    bool* sawNewData;
  } seen{&calls, &sawNewData};
  const int cookie = kyrAddStandardsDatabaseListener(
      [](void* context) {
        auto* s = static_cast<Seen*>(context);
        ++*s->calls;
        // By the time holders hear of it, the browser reads the new file.
        Ref<IDBBrowser> now(kyrGetStandardsDatabase());
        Ref<IDBElement> added(now->GetElement(0, kyrDbIdToDouble(0x1234), 0x1000));
        *s->sawNewData = bool(added);
      },
      &seen);
  EXPECT_NE(cookie, 0);

  // A new file replaces the old one the way a build puts it in place: written aside, then renamed.
  const std::string replacement = dbtest::makeDatabase(
      "live.new.db", schema + "INSERT INTO db_elements (id, kind, name, stamp) VALUES (0x1234, 0, 'New', 2);");
  std::filesystem::rename(replacement, path);
  kyrStandardsDatabaseChanged();

  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sawNewData);
  EXPECT_FALSE(Ref<IDBElement>(db->GetElement(0, kyrDbIdToDouble(kSampleId), 0x1000)));
  // What was taken before keeps what it read.
  EXPECT_STREQ(before->GetName().c_str(), L"Sample");
  EXPECT_TRUE(Ref<IDBTable>(before->GetTable(1, 1, 0)));

  kyrRemoveStandardsDatabaseListener(cookie);
  kyrStandardsDatabaseChanged();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(kyrAddStandardsDatabaseListener(nullptr, nullptr), 0);
}

TEST_F(StandardsDatabaseTest, NoFileNoBrowser) {
  setenv("KYR_STANDARDS_DB", (dbtest::scratchFolder() + "/none.db").c_str(), 1);
  EXPECT_FALSE(Ref<IDBBrowser>(kyrGetStandardsDatabase()));
  kyrStandardsDatabaseChanged();  // nothing to reopen, nothing breaks
}

}  // namespace
