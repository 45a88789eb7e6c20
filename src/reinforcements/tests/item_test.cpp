// Project items: the item record through a project file and back, the id sets rebuilt from the
// tree, copies and id remapping, the masses and texts, and the registration of the item class.
#include "project_fixture.h"

#include "items/rfItem.h"
#include "nodes/rfRegister.h"
#include "project/storage/rfInMemoryStorage.h"
#include "project/storage/rfProjectStorage.h"

#include <set>

using namespace Dererazavizire;

namespace {

class ItemFixture : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    rfRegister();
  }
  RFItem* item(RFProjectImpl&, int32_t type) {
    MObjPtr<IRFBaseInternal> node = m_project->CreateNode(L"Item");
    RFItem* made = dynamic_cast<RFItem*>(node.p);
    if (made) made->SetType(type);
    return made;
  }
  // A plain node of the type hung under parent, registered and queued for writing.
  TestNode* child(RFProjectImpl& project, const wchar_t* type, const kyrWorkID& parent) {
    TestNode* node = new TestNode(type, false);
    node->Init();
    node->m_parent = parent;
    EXPECT_EQ(S_OK, project.RegisterRFObject(node));
    node->SetName(L"n");
    node->Release();
    return node;
  }
};

KyrStringW name(int32_t type) {
  KyrStringW text;
  text.Format(L"name %s", GetItemTypeName(type).c_str());
  return text;
}

kyrWorkID newId() {
  GUID g{};
  CoCreateGuid(&g);
  return kyrWorkID(g);
}

}  // namespace

TEST_F(ItemFixture, ItemsOfEveryKindComeBackFromAReopenedProject) {
  MObjPtr<IKyPrjProject> host = openHost("items.kyprj");
  RFProjectImpl& project = bind(host.p);
  std::vector<kyrWorkID> ids;
  for (int32_t type = 0; type < kItemTypeCount; ++type) {
    RFItem* it = item(project, type);
    ASSERT_TRUE(it);
    it->SetName(name(type));
    it->SetPosition(L"P-" + std::to_wstring(type));
    it->SetMark(L"M");
    it->SetDesignation(L"D");
    it->SetNote(L"N");
    it->SetUserSubType(L"mine");
    it->SetMass(kMetalMass, 2.5 + type);
    ids.push_back(it->ID());
  }
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  // Every key of the record, and no request to recompute the masses.
  const kyrWorkID hostId = project.GetNodeID(ids.back());
  {
    RFProjectStorageSource source(host.p, hostId, &project);
    ASSERT_EQ(S_OK, source.LoadAllProperties());
    KyrStringArray names;
    ASSERT_EQ(S_OK, source.GetPropertyNames(names));
    std::set<std::wstring> stored;
    for (const KyrStringW& n : names) stored.insert(n.c_str());
    for (const wchar_t* key : {L"node-type", L"events", L"Name", L"IsNameRedefined", L"Position", L"Mark",
                               L"designation", L"note", L"product_type", L"user_type", L"RealMass", L"UserMass",
                               L"MassRedefined", L"MetalRealMass", L"MetalUserMass", L"MetalMassRedefined",
                               L"IsMarkRedefined", L"Type"})
      EXPECT_EQ(1u, stored.count(key)) << kyrWideToUtf8(key);
    EXPECT_EQ(0u, stored.count(L"needupdatemass"));
    KYRVariant type;
    ASSERT_EQ(S_OK, source.GetProperty(L"Type", type));
    EXPECT_EQ(KyrStringW(L"Material"), type.GetAsString());
  }

  m_project = nullptr;
  host = nullptr;
  gpKyPrjManager->closeAll();
  MObjPtr<IKyPrjProject> again = openHost("items.kyprj", kyPrjOpenExisting);
  RFProjectImpl& reopened = bind(again.p);
  for (int32_t type = 0; type < kItemTypeCount; ++type) {
    MObjPtr<IRFBase> node = reopened.GetNode(ids[size_t(type)]);
    IRFItemInternalPtr it(node.p);
    ASSERT_TRUE(it) << type;
    EXPECT_EQ(type, it->GetType());
    EXPECT_EQ(name(type), it->GetName(true));
    EXPECT_TRUE(it->IsNameRedefined());
    EXPECT_TRUE(it->IsPositionRedefined());
    EXPECT_EQ(KyrStringW(L"P-" + std::to_wstring(type)), it->GetPosition());
    EXPECT_EQ(KyrStringW(L"D"), it->GetDesignation());
    EXPECT_EQ(KyrStringW(L"N"), it->GetNote());
    EXPECT_EQ(KyrStringW(L"M"), it->GetMark());
    EXPECT_EQ(KyrStringW(L"mine"), it->GetUserSubType());
    EXPECT_TRUE(it->IsMassRedefined(kMetalMass));
    EXPECT_DOUBLE_EQ(2.5 + type, it->GetMass(kMetalMass));
    EXPECT_FALSE(it->IsMassRedefined(kOverallMass));
    EXPECT_FALSE(IRFBaseInternalPtr(node.p)->IsModified());
  }
}

TEST_F(ItemFixture, IdSetsAreRebuiltFromTheTreeWhenTheItemIsRead) {
  KyrIIDArray viewIIDs;
  viewIIDs.Add(IID_IRFView);
  NodeTypes().SetInterfacesForNodeType(L"TestView", viewIIDs);
  MObjPtr<IKyPrjProject> host = openHost("sets.kyprj");
  RFProjectImpl& project = bind(host.p);
  RFItem* parent = item(project, kItemProduct);
  const kyrWorkID parentId = parent->ID();
  std::vector<kyrWorkID> links;
  for (int i = 0; i < 3; ++i) links.push_back(child(project, L"Link", parentId)->ID());
  const kyrWorkID view = child(project, L"TestView", parentId)->ID();
  child(project, L"TestObject", parentId);
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));

  m_project = nullptr;
  host = nullptr;
  gpKyPrjManager->closeAll();
  MObjPtr<IKyPrjProject> again = openHost("sets.kyprj", kyPrjOpenExisting);
  RFProjectImpl& reopened = bind(again.p);
  MObjPtr<IRFBase> node = reopened.GetNode(parentId);
  RFItem* loaded = dynamic_cast<RFItem*>(node.p);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(3, loaded->GetChildLinkIDs().GetCount());
  for (const kyrWorkID& id : links) EXPECT_TRUE(loaded->GetChildLinkIDs().Exist(id));
  ASSERT_EQ(1, loaded->GetViewIDs().GetCount());
  EXPECT_TRUE(loaded->GetViewIDs().Exist(view));
  EXPECT_TRUE(loaded->GetContextPartIDs().IsEmpty());
  EXPECT_TRUE(loaded->HasItems());
  EXPECT_FALSE(loaded->IsReferenced());

  // A copy keeps the id and every set; remapping drops what the map lacks.
  MObjPtr<IRFBaseInternal> copy = loaded->Clone();
  RFItem* clone = dynamic_cast<RFItem*>(copy.p);
  ASSERT_TRUE(clone);
  EXPECT_EQ(parentId, clone->ID());
  RFIdMap map;
  map.SetAt(links[0], newId());
  map.SetAt(links[2], links[2]);
  ASSERT_EQ(S_OK, clone->ReplaceIDs(map));
  EXPECT_EQ(2, clone->GetChildLinkIDs().GetCount());
  EXPECT_FALSE(clone->GetChildLinkIDs().Exist(links[1]));
  EXPECT_TRUE(clone->GetViewIDs().IsEmpty());
  EXPECT_EQ(3, loaded->GetChildLinkIDs().GetCount());
}

TEST(Item, RecordRulesOnReadAndWrite) {
  MObjPtr<RFItem> it(new RFItem(), false);
  it->Init();
  RFInMemoryStorage storage;
  ASSERT_EQ(S_OK, it->Write(&storage));
  KYRVariant value;
  ASSERT_EQ(S_OK, storage.GetProperty(L"Type", value));
  EXPECT_EQ(KyrStringW(L"Part"), value.GetAsString());

  // Wrongly typed values leave the fields; "needupdatemass" marks both masses stale; an unknown
  // type name keeps the type.
  storage.SetProperty(L"IsNameRedefined", KYRVariant(int32_t(1)));
  storage.SetProperty(L"Name", KYRVariant(L"stored"));
  storage.SetProperty(L"needupdatemass", KYRVariant(true));
  storage.SetProperty(L"Type", KYRVariant(L"Beam"));
  MObjPtr<RFItem> back(new RFItem(), false);
  back->SetType(kItemBlock);
  ASSERT_EQ(S_OK, back->Read(&storage));
  EXPECT_FALSE(back->IsNameRedefined());
  EXPECT_EQ(kItemBlock, back->GetType());
  EXPECT_EQ(KyrStringW(), back->GetName(true));
  RFInMemoryStorage rewritten;
  ASSERT_EQ(S_OK, back->Write(&rewritten));  // stale masses are traced and written as they are
  EXPECT_FALSE(SUCCEEDED(rewritten.GetProperty(L"needupdatemass", value)));
  ASSERT_EQ(S_OK, rewritten.GetProperty(L"Type", value));
  EXPECT_EQ(KyrStringW(L"Block"), value.GetAsString());

  // A base record with a null id fails and keeps nothing.
  RFInMemoryStorage broken;
  broken.SetID(kyrWorkID());
  broken.SetProperty(L"Name", KYRVariant(L"half"));
  broken.SetProperty(L"IsNameRedefined", KYRVariant(true));
  EXPECT_EQ(E_FAIL, back->Read(&broken));
  EXPECT_FALSE(back->IsNameRedefined());
}

TEST(Item, TextsAndMassesChangeOnlyWhenDifferent) {
  MObjPtr<RFItem> it(new RFItem(), false);
  it->Init();
  EXPECT_EQ(S_OK, it->SetPosition(L""));  // the position becomes the user's even when equal
  EXPECT_EQ(S_FALSE, it->SetPosition(L""));
  EXPECT_EQ(S_OK, it->ResetPosition());
  EXPECT_EQ(S_FALSE, it->ResetPosition());
  EXPECT_EQ(S_FALSE, it->SetNote(L""));
  EXPECT_EQ(S_OK, it->SetName(L"A"));
  EXPECT_EQ(S_FALSE, it->SetName(L"A"));
  EXPECT_EQ(S_OK, it->ResetName());
  EXPECT_EQ(KyrStringW(), it->GetName(true));
  EXPECT_EQ(S_FALSE, it->SetMass(kOverallMass, 0.000001));
  EXPECT_EQ(S_OK, it->SetMass(kOverallMass, 4));
  EXPECT_DOUBLE_EQ(4, it->GetMass(kOverallMass));
  EXPECT_EQ(S_OK, it->ResetMass(kOverallMass));
  EXPECT_EQ(S_FALSE, it->ResetMass(kOverallMass));
  EXPECT_EQ(0, it->GetUserMass(7));
  EXPECT_FALSE(it->IsMassRedefined(-1));
  EXPECT_EQ(E_INVALIDARG, it->SetMass(2, 1));
}

TEST(Item, RegisteredUnderItsTypeWithTheItemInterfaces) {
  rfRegister();
  MObjPtr<IRFBaseInternal> made = Factory().Create(L"Item");
  ASSERT_TRUE(made);
  EXPECT_EQ(KyrStringW(L"Item"), made->GetNodeType());
  for (const IID& iid : {IID_IRFItem, IID_IRFItemInternal, IID_IKyPropertySource, IID_IRFBase,
                         Events::IID_Listener})
    EXPECT_TRUE(NodeTypes().GetNodeTypesForInterface(iid).Exist(L"Item"));
  IKyPropertySource* props = dynamic_cast<IKyPropertySource*>(made.p);
  ASSERT_TRUE(props);
  KyrArray<KyrStringW> names;
  names.Add(KyrStringW(L"x"));
  EXPECT_EQ(E_NOTIMPL, props->getPropertyNames(names, 0));
  EXPECT_EQ(0, names.GetSize());
  EXPECT_TRUE(IsEqualIID(IID_IRFItem, made->getClassID()));
  int32_t type = -1;
  EXPECT_TRUE(ItemTypeFromName(L"Material", type));
  EXPECT_EQ(kItemMaterial, type);
  EXPECT_FALSE(ItemTypeFromName(L"material", type));
  EXPECT_EQ(KyrStringW(), GetItemTypeName(10));
}
