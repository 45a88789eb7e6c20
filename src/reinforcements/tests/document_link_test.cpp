// The document link of a project node: binding, rebinding and clearing an entity, the stored GUIDs
// and the work ids found again after the project is reopened beside its open drawing.
#include "project_fixture.h"

#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyPrjDocManagerSite.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "nodes/rfDocumentObject.h"
#include "nodes/rfNodeBase.h"
#include "project/storage/rfInMemoryStorage.h"

namespace {

// A node that stands for one drawing entity.
class LinkedNode : public RFBase {
 public:
  static const wchar_t* NodeType;
  KyrStringW GetNodeType() override { return KyrStringW(NodeType); }
  MObjPtr<IRFBaseInternal> Clone() override {
    return MObjPtr<IRFBaseInternal>(static_cast<IRFBaseInternal*>(new LinkedNode(*this)), false);
  }
  HRESULT Read(IRFDataSource* source) override {
    ERRRET2(RFBase::Read(source));
    m_docobj.Read(source);
    return S_OK;
  }
  HRESULT Write(IRFDataSink* sink) override {
    ERRRET2(RFBase::Write(sink));
    m_docobj.Write(sink, m_pRFProject);
    return S_OK;
  }
  HRESULT Bind(const kyrWorkID& id) {
    const HRESULT hr = m_docobj.TrySetObject(id, m_pRFProject);
    if (FAILED(hr)) return hr;
    SetModified();
    m_docobj.SetObject(id);
    return hr;
  }
  RFDocumentObject m_docobj;
};
const wchar_t* LinkedNode::NodeType = L"TestLinked";

class Creator : public IRFFactory::Creator {
 public:
  MObjPtr<IRFBaseInternal> Create() override {
    return MObjPtr<IRFBaseInternal>(static_cast<IRFBaseInternal*>(new LinkedNode()), false);
  }
};

class DocumentLinkFixture : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    volatile auto keepPlain = &kyrRegisterPlainEntities;
    (void)keepPlain;
    static bool registered = false;
    if (!registered) Dererazavizire::Factory().RegisterObject4NodeType(L"TestLinked", new Creator());
    registered = true;
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
    gpKyPrjManager->setDocumentSite(&KyPrjDocManagerSite::instance());
  }
  void TearDown() override {
    gpKyPrjManager->setDocumentSite(nullptr);
    if (m_doc) m_doc->Release();
    ProjectFixture::TearDown();
    kyrStopObjectManagers();
  }
  kyrWorkID line() {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyLine, 0), false);
    EXPECT_TRUE(object);
    EXPECT_EQ(S_OK, gpKyObjManager->addToDocument(object, nullptr));
    return object->ID();
  }
  static GUID guidOf(const kyrWorkID& id) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    void* face = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_IKyDbObject, &face))) return GUID{};
    MObjPtr<IKyDbObject> db;
    db.Attach(static_cast<IKyDbObject*>(face));
    return db->getGUID();
  }
  // The project file bound to the drawing.
  MObjPtr<IKyPrjProject> openBound(DWORD mode) {
    MObjPtr<IKyPrjProject> prj;
    EXPECT_EQ(S_OK, gpKyPrjManager->openProject(&prj.p, m_doc, mode, L"CM", file("links.kyprj").c_str(), nullptr));
    return prj;
  }
  IKyDocument* m_doc = nullptr;
};

}  // namespace

TEST_F(DocumentLinkFixture, BoundReboundAndClearedLinksSurviveReopeningTheProject) {
  MObjPtr<IKyPrjProject> host = openBound(kyPrjCreateNew);
  RFProjectImpl& project = bind(host.p);
  const kyrWorkID first = line(), second = line(), third = line();
  std::vector<kyrWorkID> nodes;
  for (int i = 0; i < 3; ++i) {
    MObjPtr<IRFBaseInternal> made = project.CreateNode(L"TestLinked");
    nodes.push_back(made->ID());
  }
  auto linked = [&](RFProjectImpl& p, int i) { return dynamic_cast<LinkedNode*>(p.GetNode(nodes[size_t(i)]).p); };
  ASSERT_EQ(S_OK, linked(project, 0)->Bind(first));
  EXPECT_EQ(S_FALSE, linked(project, 0)->m_docobj.TrySetObject(first, &project));
  ASSERT_EQ(S_OK, linked(project, 1)->Bind(first));
  ASSERT_EQ(S_OK, linked(project, 1)->Bind(second));  // rebound
  ASSERT_EQ(S_OK, linked(project, 2)->Bind(third));
  ASSERT_EQ(S_OK, linked(project, 2)->Bind(kyrWorkID()));  // cleared
  EXPECT_EQ(S_FALSE, linked(project, 2)->m_docobj.TrySetObject(kyrWorkID(), &project));
  EXPECT_EQ(m_doc->ID(), linked(project, 0)->m_docobj.GetDocumentID());
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  const GUID firstGuid = guidOf(first), secondGuid = guidOf(second), docGuid = m_doc->getGUID();

  m_project = nullptr;
  host = nullptr;
  gpKyPrjManager->closeAll();
  MObjPtr<IKyPrjProject> again = openBound(kyPrjOpenExisting);
  RFProjectImpl& reopened = bind(again.p);
  LinkedNode* a = linked(reopened, 0);
  LinkedNode* b = linked(reopened, 1);
  LinkedNode* c = linked(reopened, 2);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(kyrWorkID(firstGuid), kyrWorkID(a->m_docobj.GetObjectGUID()));
  EXPECT_EQ(kyrWorkID(secondGuid), kyrWorkID(b->m_docobj.GetObjectGUID()));
  EXPECT_TRUE(kyrWorkID(c->m_docobj.GetObjectGUID()).IsNull());
  EXPECT_EQ(kyrWorkID(docGuid), kyrWorkID(a->m_docobj.GetDocumentGUID()));
  // The work ids of the reopened drawing are found again through the GUIDs.
  MObjPtr<IKyDocument> doc = a->m_docobj.GetDocument(&reopened);
  ASSERT_TRUE(doc);
  EXPECT_EQ(m_doc, doc.p);
  const kyrWorkID found = gpKyObjManager->getObjectIDByGUID(a->m_docobj.GetObjectGUID(), doc.p);
  EXPECT_FALSE(found.IsNull());
  EXPECT_EQ(kyrWorkID(firstGuid), kyrWorkID(guidOf(found)));
  KyrStringW path;
  EXPECT_EQ(S_OK, a->m_docobj.GetDocumentPath(path, &reopened));
  EXPECT_EQ(m_doc->getPath(), path);
  EXPECT_EQ(E_INVALIDARG, a->m_docobj.GetDocumentPath(path, nullptr));
}

TEST_F(DocumentLinkFixture, LinkRulesWithoutAProject) {
  RFDocumentObject link;
  const kyrWorkID id = line();
  EXPECT_EQ(S_FALSE, link.TrySetObject(kyrWorkID(), nullptr));
  EXPECT_EQ(S_OK, link.TrySetObject(id, nullptr));
  link.SetObject(id);
  EXPECT_EQ(S_OK, link.TrySetObject(kyrWorkID(), nullptr));
  EXPECT_EQ(S_FALSE, link.TrySetObject(id, nullptr));
  EXPECT_EQ(S_FALSE, link.SetDocument(m_doc->ID(), nullptr));
  EXPECT_EQ(E_FAIL, link.TrySetObject(kyrWorkID(GUID{1, 2, 3, {4}}), nullptr));
  link.SetObject(kyrWorkID(GUID{1, 2, 3, {4}}));  // no entity: unchanged
  EXPECT_EQ(kyrWorkID(guidOf(id)), kyrWorkID(link.GetObjectGUID()));
  link.SetObject(kyrWorkID());
  EXPECT_TRUE(link.GetDocumentID().IsNull());
  EXPECT_EQ(-1, link.GetDocumentID().m_lFlag);
  KyrStringW path;
  EXPECT_EQ(E_FAIL, link.GetDocumentPath(path, nullptr));

  // The in-memory record cannot refresh the entity: the flag stays for the next write. A record
  // without document or entity reads as an unbound link.
  link.SetChanged();
  RFInMemoryStorage storage;
  link.Write(&storage, nullptr);
  EXPECT_TRUE(link.IsChanged());
  RFDocumentObject back;
  back.Read(&storage);
  EXPECT_TRUE(kyrWorkID(back.GetObjectGUID()).IsNull());
  EXPECT_TRUE(kyrWorkID(back.GetDocumentGUID()).IsNull());
}
