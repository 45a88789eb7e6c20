// The command reactor and the copy watch through the platform's events: command names, queues of
// the current document, the clean-up cache per document.
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "tests/QDObjectsFixture.h"

namespace {
class ReactorTest : public QDObjectsTest {
 protected:
  void SetUp() override {
    QDObjectsTest::SetUp();
    gpKyContext->registerCommand(kyrCmd([](void*) {}, L"walladd", L"", kyCmdSession));
    start();
    kyrFireDocumentActivated(m_doc);
  }
  void TearDown() override {
    gpKyContext->unregisterCommand(L"walladd");
    QDObjectsTest::TearDown();
  }
  static kyrPline3d square() {
    kyrPline3d pl;
    pl.addVertex(KyGePoint3d(0, 0, 0));
    pl.addVertex(KyGePoint3d(4, 0, 0));
    pl.addVertex(KyGePoint3d(4, 4, 0));
    return pl;
  }
  static kyrWorkID newId() {
    GUID g{};
    CoCreateGuid(&g);
    return kyrWorkID(g);
  }
};

// A command that runs another inside itself.
std::vector<std::wstring> g_seen;
void innerCommand(void*) { g_seen.push_back(gCommandRector().command().c_str()); }
void outerCommand(void*) {
  g_seen.push_back(gCommandRector().command().c_str());
  gpKyContext->invokeCommand(L"InnerOne");
  g_seen.push_back(gCommandRector().command().c_str());
}
}  // namespace

TEST_F(ReactorTest, NestedCommandsKeepTheOuterNameInLowerCase) {
  gpKyContext->registerCommand(kyrCmd(&outerCommand, L"OuterOne", L"", kyCmdSession));
  gpKyContext->registerCommand(kyrCmd(&innerCommand, L"InnerOne", L"", kyCmdSession));
  g_seen.clear();
  ASSERT_EQ(gpKyContext->invokeCommand(L"OuterOne"), S_OK);
  EXPECT_EQ(g_seen, (std::vector<std::wstring>{L"outerone", L"outerone", L"outerone"}));
  EXPECT_TRUE(gCommandRector().command().IsEmpty());
  // An extra end never drives the depth below zero: the next command is outermost again.
  gCommandRector().onCommand(L"stray", false);
  g_seen.clear();
  gpKyContext->invokeCommand(L"InnerOne");
  EXPECT_EQ(g_seen, (std::vector<std::wstring>{L"innerone"}));
  gpKyContext->unregisterCommand(L"OuterOne");
  gpKyContext->unregisterCommand(L"InnerOne");
}

TEST_F(ReactorTest, QueueTakesOnlyObjectsOfTheReactorsDocument) {
  const kyrWorkID doc = m_doc->ID();
  ASSERT_EQ(gCommandRector().docId(), doc);
  const kyrWorkID object = newId();
  EXPECT_FALSE(gCommandRector().queueObject(kyrWorkID(), doc));
  EXPECT_FALSE(gCommandRector().queueObject(object, newId()));
  EXPECT_FALSE(gCommandRector().queueRelink(object, newId()));
  kyrWorkIDArray queued;
  gCommandRector().queuedObjects(queued);
  EXPECT_EQ(queued.GetSize(), 0);
  EXPECT_TRUE(gCommandRector().queueObject(object, doc));
  gCommandRector().queuedObjects(queued);
  ASSERT_EQ(queued.GetSize(), 1);
  EXPECT_EQ(queued[0], object);
  // The end of the command empties the queue (nothing to re-bind without plan objects).
  kyrFireDocumentDeactivated(m_doc);
  queued.RemoveAll();
  gCommandRector().queuedObjects(queued);
  EXPECT_EQ(queued.GetSize(), 0);
}

TEST_F(ReactorTest, CopyLikeCommandsInAnyCaseSetTheCopyFlagWhileTheyRun) {
  static bool seen = false;
  for (const auto& [name, copyLike] : {std::pair<const wchar_t*, bool>{L"MIRROR", true}, {L"Mirror", true},
                                       {L"PasteClip", true}, {L"copy", true}, {L"mirrors", false}}) {
    gpKyContext->registerCommand(kyrCmd([](void*) { seen = gHighPriorityEvents().copyRunning(); }, name, L"", kyCmdSession));
    seen = !copyLike;
    gpKyContext->invokeCommand(name);
    EXPECT_EQ(seen, copyLike) << name;
    EXPECT_FALSE(gHighPriorityEvents().copyRunning()) << name;
    gpKyContext->unregisterCommand(name);
  }
}

TEST_F(ReactorTest, ErasingAWallDropsItsPolylineAndClosingDropsTheDocumentsCache) {
  const kyrWorkID doc = m_doc->ID();
  const kyrWorkID wall = newId(), other = newId();
  gCommandRector().storeWallOutline(doc, wall, square());
  gCommandRector().storeWallOutline(doc, other, square());
  EXPECT_EQ(gCommandRector().getCleanupPolyline(doc, wall).numVerts(), 3);
  kyrFireObjectErased(wall);
  EXPECT_EQ(gCommandRector().getCleanupPolyline(doc, wall).numVerts(), 0);
  EXPECT_EQ(gCommandRector().getCleanupPolyline(doc, other).numVerts(), 3);
  kyrFireDocumentClosing(m_doc);
  EXPECT_FALSE(gCommandRector().hasCleanupCache(doc));
  EXPECT_TRUE(gCommandRector().docId().IsNull());
}

TEST_F(ReactorTest, NullDocumentsAreRefusedWithoutAChange) {
  const kyrWorkID doc = gCommandRector().docId();
  EXPECT_EQ(gCommandRector().onDocumentClosing(nullptr, false), E_INVALIDARG);
  EXPECT_EQ(gCommandRector().onDocumentActivated(nullptr), E_INVALIDARG);
  EXPECT_EQ(gCommandRector().onDocumentDeactivated(nullptr), E_INVALIDARG);
  EXPECT_EQ(gCommandRector().docId(), doc);
}
