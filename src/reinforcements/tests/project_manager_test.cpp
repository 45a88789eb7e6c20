// The manager: documents bound to host projects, projects shared between documents, observers.
#include "kytyp/IKyObjectsManager.h"
#include "project/rfManager.h"
#include "project_fixture.h"

namespace {
struct Observer : IRFManagerObserver {
  void OnActiveProjectLeaving() override { ++left; }
  void OnActiveProjectArrived() override { ++arrived; }
  int left = 0, arrived = 0;
};
}  // namespace

class ManagerFixture : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    m_manager = new RFManager();
    ASSERT_EQ(S_OK, m_manager->Attach());
  }
  void TearDown() override {
    for (IKyDocument* d : m_docs) {
      gpKyPrjManager->onDocumentClosed(d);
      d->Release();
    }
    m_manager->Detach();
    m_manager->Release();
    ProjectFixture::TearDown();
    kyrStopObjectManagers();
  }
  IKyDocument* newDocument() {
    IKyDocument* doc = nullptr;
    EXPECT_EQ(gpKyDocManager->createDocument(&doc, nullptr, true), S_OK);
    m_docs.push_back(doc);
    return doc;
  }
  RFManager* m_manager = nullptr;
  std::vector<IKyDocument*> m_docs;
};

TEST_F(ManagerFixture, TwoDocumentsShareOneProjectUntilBothClose) {
  IKyDocument* first = newDocument();
  IKyDocument* second = newDocument();
  MObjPtr<IKyPrjProject> host;
  ASSERT_EQ(S_OK, gpKyPrjManager->openProject(&host.p, first, kyPrjCreateNew, L"CM", file("m.kyprj").c_str(), nullptr));
  MObjPtr<IKyPrjProject> same;
  ASSERT_EQ(S_OK, gpKyPrjManager->openProject(&same.p, second, kyPrjOpenExisting, L"CM", file("m.kyprj").c_str(), nullptr));
  ASSERT_EQ(host.p, same.p);
  MObjPtr<IRFProject> a = m_manager->GetProject(false, kyrWorkID(first->getGUID()));
  MObjPtr<IRFProject> b = m_manager->GetProject(false, kyrWorkID(second->getGUID()));
  ASSERT_TRUE(a);
  EXPECT_EQ(a.p, b.p);
  EXPECT_EQ(m_manager->GetProjectCount(), 1u);
  // The stand-in's host project is known by its file.
  EXPECT_EQ(std::wstring(a->GetProjectFileName().c_str()), file("m.kyprj"));
  gpKyPrjManager->onDocumentClosed(first);
  EXPECT_TRUE(m_manager->GetProject(false, kyrWorkID(second->getGUID())));
  EXPECT_EQ(m_manager->GetProjectCount(), 1u);
  gpKyPrjManager->onDocumentClosed(second);
  EXPECT_EQ(m_manager->GetProjectCount(), 0u);
}

TEST_F(ManagerFixture, ReopeningBindsTheSameStoredProject) {
  IKyDocument* doc = newDocument();
  MObjPtr<IKyPrjProject> host;
  ASSERT_EQ(S_OK, gpKyPrjManager->openProject(&host.p, doc, kyPrjCreateNew, L"CM", file("r.kyprj").c_str(), nullptr));
  MObjPtr<RFProject> project = m_manager->FindProject(false, kyrWorkID(doc->getGUID()));
  ASSERT_TRUE(project);
  MObjPtr<IRFBaseInternal> node = project->CreateNode(L"TestObject");
  const kyrWorkID id = node->ID();
  ASSERT_EQ(S_OK, project->Commit(kyrWorkID()));
  node = nullptr;
  project = nullptr;
  host = nullptr;
  gpKyPrjManager->onDocumentClosed(doc);
  EXPECT_EQ(m_manager->GetProjectCount(), 0u);
  gpKyPrjManager->closeAll();

  IKyDocument* again = newDocument();
  ASSERT_EQ(S_OK, gpKyPrjManager->openProject(&host.p, again, kyPrjOpenExisting, L"CM", file("r.kyprj").c_str(), nullptr));
  MObjPtr<IRFProject> reopened = m_manager->GetProject(false, kyrWorkID(again->getGUID()));
  ASSERT_TRUE(reopened);
  EXPECT_TRUE(reopened->GetObject(id));
}

TEST_F(ManagerFixture, ObserversAndTheProjectOfNoDocument) {
  EXPECT_FALSE(m_manager->GetProject(false, kyrWorkID()));
  Observer observer;
  EXPECT_EQ(S_OK, m_manager->AddObserver(&observer));
  EXPECT_EQ(S_FALSE, m_manager->AddObserver(&observer));
  IKyDocument* doc = newDocument();
  MObjPtr<IKyPrjProject> host;
  ASSERT_EQ(S_OK, gpKyPrjManager->openProject(&host.p, doc, kyPrjCreateNew, L"CM", file("o.kyprj").c_str(), nullptr));
  m_manager->OnDocumentActivated(doc);
  EXPECT_EQ(observer.arrived, 1);
  m_manager->OnDocumentDeactivated();
  EXPECT_EQ(observer.left, 1);
  EXPECT_EQ(S_OK, m_manager->RemoveObserver(&observer));
  EXPECT_EQ(S_FALSE, m_manager->RemoveObserver(&observer));
}

TEST_F(ManagerFixture, TheClassesReachTheOneManager) {
  ASSERT_EQ(S_OK, StartRFManager());
  MObjPtr<IKyObject> adapter(gpKyObjManager->createObject(IID_RFAdapter, 0), false);
  MObjPtr<IKyObject> manager(gpKyObjManager->createObject(IID_IRFManager, 0), false);
  ASSERT_TRUE(adapter);
  EXPECT_EQ(adapter.p, manager.p);
  EXPECT_EQ(adapter.p, static_cast<IKyObject*>(static_cast<IRFManager*>(GetRFManager())));
  StopRFManager();
  EXPECT_FALSE(MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_RFAdapter, 0), false));
}

TEST_F(ManagerFixture, ATemporaryProjectHasNoFile) {
  MObjPtr<IRFProject> temp = m_manager->CreateTempProject();
  ASSERT_TRUE(temp);
  EXPECT_TRUE(temp->GetHostProjectName().IsEmpty());
  IRFBase* node = nullptr;
  ASSERT_EQ(S_OK, temp->CreateRodDistrib(&node, L"TestObject"));
  EXPECT_TRUE(temp->GetObject(node->ID()));
  node->Release();
}
