// The node base: identity, erasing, the shared node record, listeners, copies and id remapping,
// and the registration of node classes.
#include "project_fixture.h"

#include "nodes/rfNodeBase.h"
#include "nodes/rfNodeTypes.h"
#include "nodes/rfRegister.h"
#include "project/storage/rfInMemoryStorage.h"

namespace {

class PlainNode : public RFBase {
 public:
  static const wchar_t* NodeType;
  PlainNode() = default;
  PlainNode(const PlainNode&) = default;
  KyrStringW GetNodeType() override { return KyrStringW(NodeType); }
  MObjPtr<IRFBaseInternal> Clone() override {
    return MObjPtr<IRFBaseInternal>(static_cast<IRFBaseInternal*>(new PlainNode(*this)), false);
  }
  void Touch() { SetModified(); }
  void Hang(const kyrWorkID& parent) { SetParentID(parent); }
};
const wchar_t* PlainNode::NodeType = L"PlainNode";

// Counts the project's notifications without a host project.
class CountingProject : public RFProjectImpl {
 public:
  CountingProject() : RFProjectImpl(Dererazavizire::Factory(), nullptr) {}
  void OnNodeModified(const kyrWorkID& id) override {
    ++modified;
    RFProjectImpl::OnNodeModified(id);
  }
  void OnNodeErased(const kyrWorkID& id) override {
    ++erased;
    RFProjectImpl::OnNodeErased(id);
  }
  int modified = 0, erased = 0;
};

kyrWorkID newId() {
  GUID g{};
  CoCreateGuid(&g);
  return kyrWorkID(g);
}

MObjPtr<PlainNode> plain() { return MObjPtr<PlainNode>(new PlainNode(), false); }

}  // namespace

TEST(NodeBase, InitGivesAFreshIdOnceAndEraseIsFinal) {
  MObjPtr<PlainNode> node = plain();
  EXPECT_TRUE(node->ID().IsNull());
  EXPECT_EQ(S_OK, node->Init());
  const kyrWorkID id = node->ID();
  EXPECT_FALSE(id.IsNull());
  EXPECT_EQ(-1, id.m_lFlag);
  EXPECT_EQ(S_FALSE, node->Init());
  EXPECT_EQ(id, node->ID());

  CountingProject* project = new CountingProject();
  MObjPtr<RFProject> owner(static_cast<RFProject*>(project), false);
  node->SetRFProject(project);
  EXPECT_EQ(S_OK, node->Erase());
  EXPECT_EQ(S_FALSE, node->Erase());
  EXPECT_TRUE(node->IsErased());
  EXPECT_TRUE(node->IsModified());
  EXPECT_EQ(1, project->erased);
  EXPECT_EQ(1, project->modified);
  EXPECT_EQ(S_FALSE, node->SaveToRegistry());
  EXPECT_EQ(S_FALSE, node->LoadFromRegistry());
}

TEST(NodeBase, AnswersEveryInterfaceItRegisteredThroughAnyPart) {
  MObjPtr<PlainNode> node = plain();
  Dererazavizire::Events::Listener* listener = node.p;
  void* out = nullptr;
  ASSERT_EQ(S_OK, listener->QueryInterface(IID_IRFBaseInternal, &out));
  EXPECT_EQ(static_cast<IRFBaseInternal*>(node.p), out);
  static_cast<IRFBaseInternal*>(out)->Release();
  EXPECT_EQ(E_NOINTERFACE, listener->QueryInterface(IID_IRFItem, &out));
  EXPECT_TRUE(IsEqualIID(IID_IRFBase, node->getClassID()));
  KyrIIDArray iids;
  node->GetIIDs(iids);
  EXPECT_EQ(5, iids.GetSize());
}

TEST(NodeBase, RecordWrittenAndReadBack) {
  MObjPtr<PlainNode> node = plain();
  node->Init();
  const kyrWorkID parent = newId(), l1 = newId(), l2 = newId();
  node->Hang(parent);
  node->AddListener(l1, 1);
  node->AddListener(l2, 1);
  node->AddListener(l1, 3);
  RFInMemoryStorage storage;
  ASSERT_EQ(S_OK, node->Write(&storage));
  EXPECT_FALSE(node->IsModified());
  KYRVariant type;
  ASSERT_EQ(S_OK, storage.GetProperty(L"node-type", type));
  EXPECT_EQ(KyrStringW(L"PlainNode"), type.GetAsString());

  MObjPtr<PlainNode> back = plain();
  ASSERT_EQ(S_OK, back->Read(&storage));
  EXPECT_EQ(node->ID(), back->ID());
  EXPECT_EQ(parent, back->GetParentID());
  EXPECT_EQ(S_FALSE, back->AddListener(l2, 1));
  EXPECT_EQ(S_FALSE, back->AddListener(l1, 3));
  EXPECT_EQ(S_FALSE, back->RemoveListener(l2, 3));
  EXPECT_FALSE(back->IsModified());

  // A node without listeners stores an empty "events" list and reads back an empty table.
  MObjPtr<PlainNode> bare = plain();
  bare->Init();
  RFInMemoryStorage bareStorage;
  ASSERT_EQ(S_OK, bare->Write(&bareStorage));
  KYRVariant events;
  ASSERT_EQ(S_OK, bareStorage.GetProperty(L"events", events));
  EXPECT_EQ(KYRVariant::kIntArray, events.GetType());
  EXPECT_EQ(0, events.GetIntArray().GetSize());
}

TEST(NodeBase, ABrokenRecordFailsAndNothingOfItIsKept) {
  MObjPtr<PlainNode> node = plain();
  node->Init();
  const kyrWorkID listener = newId(), id = node->ID();
  node->AddListener(listener, 2);

  RFInMemoryStorage nullId;  // a record whose id is null
  nullId.SetID(kyrWorkID());
  EXPECT_EQ(E_FAIL, node->Read(&nullId));

  RFInMemoryStorage wrongEvents;
  wrongEvents.SetID(newId());
  wrongEvents.SetParent(newId());
  wrongEvents.SetProperty(L"events", KYRVariant(L"1"));
  EXPECT_EQ(E_FAIL, node->Read(&wrongEvents));
  EXPECT_EQ(id, node->ID());
  EXPECT_TRUE(node->GetParentID().IsNull());
  EXPECT_EQ(S_FALSE, node->AddListener(listener, 2));

  // No "events" at all: no listeners, and the read succeeds.
  RFInMemoryStorage none;
  none.SetID(newId());
  EXPECT_EQ(S_OK, node->Read(&none));
  EXPECT_EQ(S_FALSE, node->RemoveListener(listener, 2));
}

TEST(NodeBase, CloneKeepsEverythingAndReplaceIDsNullsWhatTheMapLacks) {
  MObjPtr<PlainNode> node = plain();
  node->Init();
  const kyrWorkID parent = newId(), kept = newId(), lost = newId(), moved = newId();
  node->Hang(parent);
  node->AddListener(kept, 1);
  node->AddListener(lost, 1);
  MObjPtr<IRFBaseInternal> copy = node->Clone();
  PlainNode* clone = dynamic_cast<PlainNode*>(copy.p);
  ASSERT_TRUE(clone);
  EXPECT_EQ(node->ID(), clone->ID());
  EXPECT_EQ(parent, clone->GetParentID());
  EXPECT_TRUE(clone->IsModified());
  EXPECT_EQ(S_FALSE, clone->AddListener(kept, 1));
  KyrIIDArray a, b;
  EXPECT_EQ(node->GetIIDs(a).GetSize(), clone->GetIIDs(b).GetSize());

  RFIdMap map;
  map.SetAt(kept, moved);
  ASSERT_EQ(S_OK, clone->ReplaceIDs(map));
  EXPECT_TRUE(clone->GetParentID().IsNull());
  EXPECT_EQ(S_FALSE, clone->AddListener(moved, 1));
  EXPECT_EQ(S_OK, clone->AddListener(kept, 1));
  EXPECT_EQ(S_OK, clone->AddListener(lost, 1));
  // The original is untouched by the copy's remapping.
  EXPECT_EQ(parent, node->GetParentID());
}

TEST(NodeBase, RegistrationListsTheInterfacesOfAnObjectOfTheClass) {
  RFObjectsFactory factory;
  RFNodeTypes types;
  ASSERT_EQ(S_OK, Dererazavizire::Register::RegisterNodeClass<PlainNode>(factory, types));
  EXPECT_EQ(DISP_E_OVERFLOW, Dererazavizire::Register::RegisterNodeClass<PlainNode>(factory, types));
  MObjPtr<IRFBaseInternal> made = factory.Create(L"PlainNode");
  ASSERT_TRUE(made);
  EXPECT_EQ(KyrStringW(L"PlainNode"), made->GetNodeType());
  for (const IID& iid : {IID_IRFBase, IID_IRFBaseInternal, Dererazavizire::Events::IID_Listener, IID_IKyObject})
    EXPECT_TRUE(types.GetNodeTypesForInterface(iid).Exist(L"PlainNode"));
  EXPECT_FALSE(types.GetNodeTypesForInterface(IID_IRFItem).Exist(L"PlainNode"));
  EXPECT_EQ(3, Dererazavizire::NodeType::RowOf(L"Item"));
  EXPECT_EQ(31, Dererazavizire::NodeType::RowOf(L"PartRod"));
  EXPECT_EQ(-1, Dererazavizire::NodeType::RowOf(L"item"));
}

// A listener erased before it was ever stored cannot be written as a reference: the node that
// lists it drops it and its own write goes through.
TEST_F(ProjectFixture, AListenerErasedBeforeItWasStoredIsDroppedFromTheWrite) {
  MObjPtr<IKyPrjProject> host = openHost("n.kyprj");
  RFProjectImpl& project = bind(host.p);
  MObjPtr<PlainNode> sender = plain();
  sender->SetRFProject(&project);
  sender->Init();
  ASSERT_EQ(S_OK, project.RegisterRFObject(sender.p));
  TestNode* stays = create();
  TestNode* gone = create();
  sender->AddListener(stays->ID(), 1);
  const kyrWorkID goneId = gone->ID();
  sender->AddListener(goneId, 1);
  ASSERT_EQ(S_OK, gone->Erase());
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  EXPECT_FALSE(sender->IsModified());
  EXPECT_EQ(S_FALSE, sender->AddListener(stays->ID(), 1));
  EXPECT_EQ(S_FALSE, sender->RemoveListener(goneId, 1));
}
