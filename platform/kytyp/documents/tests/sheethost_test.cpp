// The document's window host object: the sheet host records its updates and keeps the sheets it was
// given; its items are the document's objects by GUID.
#include <gtest/gtest.h>

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyPPRSheet.h"
#include "kytyp/KyJournal.h"
#include "testsupport/KyDocumentTest.h"

namespace {

class Sheet : public IKyPPRSheet {
 public:
  KyUiWindow* GetWindowHandle() override { return nullptr; }
  HRESULT onNotice(int, INT_PTR, INT_PTR) override { return S_OK; }
  KyrStringW getText() override { return KyrStringW(); }
  kyrWorkID getObjectId() override { return kyrWorkID(); }
  bool CreateInHost(KyUiWindow*) override { return true; }
  void FollowSelection(IMObject* host, const GUID&) override {
    if (host) host->Release();
  }
  void Apply(IMObject* host) override {
    if (host) host->Release();
  }
  bool Relayout() override { return true; }
};

class SheetHostTest : public KyDocumentTest {
 protected:
  void TearDown() override {
    kyrResetSheetHosts();
    KyDocumentTest::TearDown();
  }
};

TEST_F(SheetHostTest, RecordsTheUpdateAndKeepsTheSheet) {
  EXPECT_EQ(kyrGetDocumentWindowHost(nullptr), nullptr);
  MObjPtr<IKyHostObject> host(kyrGetDocumentWindowHost(m_doc), false);
  ASSERT_TRUE(host);
  auto* ppr = static_cast<IKyPPRHost*>(host->GetHostInterface(IID_IKyPPRHost));
  ASSERT_NE(ppr, nullptr);
  EXPECT_EQ(host->GetHostInterface(IID_IKyObject), nullptr);
  IKyPPRSheetHost* sheets = ppr->GetSheetHost();
  auto* sheet = new Sheet;
  KyPPRContext context;
  context.kind = 3;
  sheets->BeginUpdate(context);
  EXPECT_EQ(sheets->AddSheet(nullptr, nullptr, L"x", 2), E_POINTER);
  sheets->AddSheet(sheet, nullptr, L"Grid", 2);
  sheets->EndUpdate();
  sheet->Release();  // the host keeps its own reference
  const std::vector<KyPPRHostCall> calls = kyrSheetHostCalls(m_doc);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].what, L"begin");
  EXPECT_EQ(calls[0].kind, 3);
  EXPECT_EQ(calls[1].title, L"Grid");
  EXPECT_EQ(calls[1].kind, 2);
  EXPECT_EQ(calls[2].what, L"end");
  ASSERT_EQ(kyrSheetHostSheets(m_doc).size(), 1u);
  EXPECT_TRUE(kyrSheetHostSheets(m_doc)[0]->Relayout());
  MObjPtr<IKyHostObject> again(kyrGetDocumentWindowHost(m_doc), false);
  EXPECT_EQ(again.p, host.p) << "one host per document";
}

TEST_F(SheetHostTest, ItemsAreTheDocumentsObjectsByGuid) {
  IKyObject* line = make(IID_IKyLine);
  ASSERT_NE(line, nullptr);
  MObjPtr<IKyHostObject> host(kyrGetDocumentWindowHost(m_doc), false);
  auto* items = static_cast<IKyHostItems*>(host->GetHostInterface(IID_IKyHostItems));
  ASSERT_NE(items, nullptr);
  const GUID guid = face<IKyDbObject>(line, IID_IKyDbObject)->getGUID();
  MObjPtr<IKyHostItem> item(items->GetItem(guid), false);
  ASSERT_TRUE(item);
  MObjPtr<IKyObject> object(item->GetDrawingObject(), false);
  EXPECT_EQ(object.p, line);
  EXPECT_EQ(items->GetItem(GUID{}), nullptr);
}

// The host bridge's update request names each object it updates, in the order given.
TEST_F(SheetHostTest, TheUpdateRequestUpdatesEachObjectInOrder) {
  IKyObject* a = make(IID_IKyLine);
  IKyObject* b = make(IID_IKyLine);
  kyrWorkIDArray ids;
  ids.Add(b->ID());
  ids.Add(a->ID());
  KyJournal::instance().clear();
  EXPECT_EQ(gpKyNativeGate->updateEntities(ids, 1), S_OK);
  std::vector<std::wstring> named;
  for (const KyJournalEntry& e : KyJournal::instance().entries())
    if (e.text.rfind(L"updateEntity ", 0) == 0) named.push_back(e.text.substr(13));
  EXPECT_EQ(named, (std::vector<std::wstring>{GuidToString(b->ID().m_guid), GuidToString(a->ID().m_guid)}));
}

}  // namespace
