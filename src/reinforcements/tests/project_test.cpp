// The reinforcement project over a project file: the stored form of committed nodes, lazy loading,
// the commit passes, listeners, failed writes, the task loop and the queries.
#include "project_fixture.h"

#include "kyrcore/kyrtrace.h"
#include "project/storage/rfProjectStorage.h"
#include "project/upgrade/rfVersion.h"

#include <set>

using Dererazavizire::Tasks::Container;

TEST_F(ProjectFixture, CommittedNodesHoldTheirStoredFormAndLoadLazily) {
  MObjPtr<IKyPrjProject> host = openHost("a.kyprj");
  RFProjectImpl& project = bind(host.p);
  TestNode* item = create(L"TestItem");
  TestNode* object = create();
  TestNode* listener = create();
  object->SetName(L"Bar 12");
  object->m_parent = item->ID();
  object->m_refs.Add(listener->ID());
  ASSERT_EQ(S_OK, object->AddListener(listener->ID(), 2));
  const kyrWorkID objectId = object->ID(), listenerId = listener->ID(), itemId = item->ID();
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  EXPECT_FALSE(object->IsModified());

  const std::string tree = xml(host.p);
  for (const char* piece : {"<prop name=\"node-type\" type=\"str\">CM</prop>", "\"cm_version\"", "\"cm_minor_version\"",
                            "\"RFID\"", "\"AllProperties\"", "\"listeners_2\"", "\"Refs\"", "TestItem", "TestObject"})
    EXPECT_NE(tree.find(piece), std::string::npos) << piece;
  // Events and listener lists travel inside the packed record.
  RFProjectStorageSource source(host.p, project.GetNodeID(objectId), &project);
  ASSERT_EQ(S_OK, source.LoadAllProperties());
  EXPECT_TRUE(source.IsPackedMode());
  KyrStringArray names;
  source.GetPropertyNames(names);
  std::set<std::wstring> listed;
  for (const KyrStringW& n : names) listed.insert(n.c_str());
  EXPECT_EQ(listed, (std::set<std::wstring>{L"Name", L"events", L"node-type"}));
  EXPECT_EQ(Dererazavizire::Version::ReadProjectVersionMajor(host.p), 41);
  EXPECT_EQ(Dererazavizire::Version::ReadProjectVersionMinor(host.p), 1);
  RFIdArray refs;
  ASSERT_EQ(S_OK, source.GetRefArray(L"listeners_2", refs));
  ASSERT_EQ(refs.GetSize(), 1);
  EXPECT_EQ(refs[0], listenerId);

  // Reopened: nothing is read until asked for, then the node comes back whole.
  m_project = nullptr;
  host = nullptr;
  gpKyPrjManager->closeAll();
  MObjPtr<IKyPrjProject> again = openHost("a.kyprj", kyPrjOpenExisting);
  RFProjectImpl& reopened = bind(again.p);
  EXPECT_TRUE(reopened.GetCache().IsEmpty());
  MObjPtr<IRFBase> loaded = reopened.GetNode(objectId);
  ASSERT_TRUE(loaded);
  TestNode* back = AsTest(loaded.p);
  EXPECT_EQ(back->m_name, L"Bar 12");
  EXPECT_EQ(back->m_parent, itemId);
  ASSERT_EQ(back->m_refs.GetSize(), 1);
  EXPECT_EQ(back->m_refs[0], listenerId);
  EXPECT_EQ(reopened.GetCache().GetCount(), 1);
  // The listener is loaded when the event reaches it.
  back->Fire(2);
  MObjPtr<IRFBase> heard = reopened.GetNode(listenerId);
  ASSERT_EQ(AsTest(heard.p)->heard.size(), 1u);
  EXPECT_EQ(AsTest(heard.p)->heard[0].second, objectId);
}

TEST_F(ProjectFixture, ANodeErasedBeforeTheCommitNeverReachesTheFile) {
  MObjPtr<IKyPrjProject> host = openHost("b.kyprj");
  RFProjectImpl& project = bind(host.p);
  TestNode* kept = create();
  TestNode* gone = create();
  const kyrWorkID goneId = gone->ID();
  ASSERT_EQ(S_OK, gone->Erase());
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  EXPECT_TRUE(project.GetNodeID(goneId).IsNull());
  EXPECT_FALSE(project.GetNode(goneId));
  EXPECT_FALSE(project.GetNodeID(kept->ID()).IsNull());
  RFIdArray ids;
  KyrArray<KyrStringW> types;
  types.Add(L"TestObject");
  ASSERT_EQ(S_OK, project.SelectItems(ids, types, nullptr));
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_EQ(ids[0], kept->ID());

  // A stored node erased later leaves the file at the next commit.
  const kyrWorkID keptId = kept->ID(), keptHost = project.GetNodeID(keptId);
  ASSERT_EQ(S_OK, kept->Erase());
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  MObjPtr<IKyPrjNode> node;
  EXPECT_EQ(S_FALSE, host->getNode(keptHost, &node.p));
  EXPECT_TRUE(project.GetCache().IsEmpty());
}

TEST_F(ProjectFixture, AListenerWhoseNodeWasErasedIsSkippedAndTheOthersHear) {
  MObjPtr<IKyPrjProject> host = openHost("c.kyprj");
  RFProjectImpl& project = bind(host.p);
  TestNode* sender = create();
  TestNode* a = create();
  TestNode* b = create();
  TestNode* c = create();
  for (TestNode* n : {a, b, c}) ASSERT_EQ(S_OK, sender->AddListener(n->ID(), 1));
  EXPECT_EQ(S_FALSE, sender->AddListener(a->ID(), 1));
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  ASSERT_EQ(S_OK, b->Erase());
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  const int32_t errors = kyrErrorCounter;
  sender->Fire(1);
  EXPECT_EQ(kyrErrorCounter, errors + 1);
  EXPECT_EQ(a->heard.size(), 1u);
  EXPECT_EQ(c->heard.size(), 1u);
  // Firing an event nobody listens to changes nothing on the sender.
  EXPECT_FALSE(sender->IsModified());
  sender->Fire(5);
  EXPECT_FALSE(sender->IsModified());
}

TEST_F(ProjectFixture, AFailedNodeWriteIsAnsweredAndWrittenAtTheNextCommit) {
  MObjPtr<IKyPrjProject> host = openHost("d.kyprj");
  RFProjectImpl& project = bind(host.p);
  TestNode* good = create();
  TestNode* bad = create();
  bad->SetName(L"late");
  bad->failWrites = true;
  EXPECT_EQ(E_FAIL, project.Commit(kyrWorkID()));
  EXPECT_TRUE(bad->IsModified());
  EXPECT_FALSE(good->IsModified());
  bad->failWrites = false;
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  EXPECT_FALSE(bad->IsModified());
  RFProjectStorageSource source(host.p, project.GetNodeID(bad->ID()), &project);
  ASSERT_EQ(S_OK, source.LoadAllProperties());
  KYRVariant name;
  ASSERT_EQ(S_OK, source.GetProperty(L"Name", name));
  EXPECT_EQ(std::wstring(name.GetAsString().c_str()), L"late");
}

TEST_F(ProjectFixture, TasksThatKeepQueuingStopAfterFiftyPassesAndRunLater) {
  MObjPtr<IKyPrjProject> host = openHost("e.kyprj");
  RFProjectImpl& project = bind(host.p);
  create();
  int runs = 0;
  // Every run queues one more node for itself.
  Dererazavizire::Tasks::SetTaskWork(1, [&](RFProject& p, RFIdSet& ids) {
    ids.RemoveAll();
    ++runs;
    GUID g{};
    CoCreateGuid(&g);
    p.GetTasks().Schedule(1, kyrWorkID(g));
    return S_OK;
  });
  project.GetTasks().Schedule(1, kyrWorkID(KYR_GUID("11111111-0000-4000-8000-000000000001")));
  const int32_t errors = kyrErrorCounter;
  EXPECT_EQ(project.RunTasksLoop(), 50);
  EXPECT_EQ(runs, 50);
  EXPECT_GT(kyrErrorCounter, errors);
  EXPECT_TRUE(project.GetTasks().HasWork());
  // What is left runs at the next flush.
  Dererazavizire::Tasks::SetTaskWork(1, [&](RFProject&, RFIdSet& ids) {
    ids.RemoveAll();
    ++runs;
    return S_OK;
  });
  EXPECT_EQ(S_OK, project.OnOuterCommandEnded());
  EXPECT_EQ(runs, 51);
  EXPECT_FALSE(project.GetTasks().HasWork());
  Dererazavizire::Tasks::SetTaskWork(1, nullptr);
}

TEST(ProjectTasks, ScheduleRunOrderAndTheTable) {
  RegisterTestNodes();
  RFProjectImpl project(Dererazavizire::Factory(), nullptr);
  Container& tasks = project.GetTasks();
  const kyrWorkID a(KYR_GUID("11111111-0000-4000-8000-00000000000A"));
  EXPECT_EQ(S_OK, tasks.Schedule(3, a));
  EXPECT_EQ(S_FALSE, tasks.Schedule(3, a));
  EXPECT_EQ(E_INVALIDARG, tasks.Schedule(3, kyrWorkID()));
  for (int32_t kind : {-1, 19, 100}) EXPECT_EQ(E_FAIL, tasks.Schedule(kind, a)) << kind;
  EXPECT_FALSE(tasks.GetTask(19));
  EXPECT_EQ(S_OK, tasks.Schedule(1, a));
  std::vector<int32_t> order;
  for (int32_t kind : {1, 3})
    Dererazavizire::Tasks::SetTaskWork(kind, [&order, kind](RFProject&, RFIdSet& ids) {
      order.push_back(kind);
      ids.RemoveAll();
      return S_OK;
    });
  Dererazavizire::Tasks::KindSet both;
  both.Add(3);
  both.Add(1);
  tasks.Run(both);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 3}));
  EXPECT_FALSE(tasks.HasWork());
  // One task per kind.
  EXPECT_EQ(DISP_E_OVERFLOW, tasks.SetTask(3, Dererazavizire::Tasks::DefaultTaskSet().CreateTask(3).p));
  Dererazavizire::Tasks::SetTaskWork(1, nullptr);
  Dererazavizire::Tasks::SetTaskWork(3, nullptr);

  Dererazavizire::Tasks::ITaskSet& set = Dererazavizire::Tasks::DefaultTaskSet();
  EXPECT_EQ(set.GetCount(), 19);
  EXPECT_EQ(set.GetStoreID(7), 9);
  EXPECT_EQ(set.GetStoreID(16), 20);
  EXPECT_EQ(set.GetStoreID(19), 0);
  EXPECT_EQ(set.GetKindByStoreID(3), 0);
  EXPECT_EQ(set.GetKindByStoreID(1), -1);
  // Position requests: only part item types for the automatic numbering.
  Dererazavizire::Tasks::PositionRequest part{9, L"F"}, element{4, L"E"};
  EXPECT_EQ(S_OK, tasks.Schedule(14, &part));
  EXPECT_EQ(E_INVALIDARG, tasks.Schedule(14, &element));
  EXPECT_EQ(S_OK, tasks.Schedule(11, &element));
  EXPECT_EQ(E_INVALIDARG, tasks.Schedule(11, nullptr));
}

TEST_F(ProjectFixture, StoredTasksKeepHostIdsInOneTaskNode) {
  MObjPtr<IKyPrjProject> host = openHost("f.kyprj");
  RFProjectImpl& project = bind(host.p);
  TestNode* a = create();
  TestNode* b = create();
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  project.GetTasks().Schedule(7, a->ID());
  project.GetTasks().Schedule(7, b->ID());
  project.GetTasks().Schedule(3, a->ID());  // not a stored kind
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  Dererazavizire::Tasks::Storage storage = Dererazavizire::Tasks::Storage::InProject(host.p, &project);
  MObjPtr<IKyPrjNode> task = storage.findTaskNode(9);
  ASSERT_TRUE(task);
  EXPECT_FALSE(storage.findTaskNode(5));
  KYRVariant ids;
  ASSERT_EQ(S_OK, task->getProperty(L"rfids", kyPropsObject, ids));
  ASSERT_EQ(ids.GetType(), KYRVariant::kWorkIDArray);
  ASSERT_EQ(ids.GetWorkIDArray().GetSize(), 2);
  EXPECT_EQ(ids.GetWorkIDArray()[0], project.GetNodeID(a->ID()));
  EXPECT_EQ(ids.GetWorkIDArray()[1], project.GetNodeID(b->ID()));

  // Read back into a fresh project: the ids come back as node ids.
  RFProjectImpl other(Dererazavizire::Factory(), nullptr);
  ASSERT_EQ(S_OK, other.Init(host.p, false));
  ASSERT_TRUE(other.GetTasks().GetTask(7));
  EXPECT_TRUE(other.GetTasks().HasWork());

  // No stored kind held: the node goes.
  project.GetTasks().Clear();
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  EXPECT_FALSE(storage.findTaskNode(9));
}

TEST_F(ProjectFixture, SelectionsTakeTypesAndFiltersThroughTheBuilder) {
  MObjPtr<IKyPrjProject> host = openHost("g.kyprj");
  RFProjectImpl& project = bind(host.p);
  RFIdArray ids;
  ids.Add(kyrWorkID(KYR_GUID("11111111-0000-4000-8000-00000000000A")));
  KyrArray<KyrStringW> none, types;
  EXPECT_EQ(S_FALSE, project.SelectItems(ids, none, nullptr));
  EXPECT_TRUE(ids.IsEmpty());
  types.Add(L"TestObject");
  types.Add(L"TestItem");
  // No root yet.
  EXPECT_EQ(S_FALSE, project.SelectItems(ids, types, nullptr));
  TestNode* quoted = create();
  quoted->SetName(L"a\"] or [node-type=\"TestItem");
  create(L"TestItem");
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  ASSERT_EQ(S_OK, project.SelectItems(ids, types, nullptr));
  EXPECT_EQ(ids.GetSize(), 2);
  // A value with quotes selects only the node that holds it.
  const KyPrjQuery filter = KyPrjQuery::eq(L"RFID", L"a\"] or [node-type=\"TestItem");
  ASSERT_EQ(S_OK, project.SelectItems(ids, types, &filter));
  EXPECT_TRUE(ids.IsEmpty());
  const KyPrjQuery invalid = KyPrjQuery::eq(L"bad name", L"x");
  EXPECT_EQ(E_INVALIDARG, project.SelectItems(ids, types, &invalid));
}

TEST(ProjectUnbound, AnswersWithoutAHostProject) {
  RFProjectImpl project(Dererazavizire::Factory(), nullptr);
  RFIdArray ids;
  KyrArray<KyrStringW> types;
  types.Add(L"TestObject");
  EXPECT_EQ(E_UNEXPECTED, project.SelectItems(ids, types, nullptr));
  EXPECT_EQ(S_FALSE, project.Commit(kyrWorkID()));
  EXPECT_EQ(E_INVALIDARG, project.Init(nullptr, false));
  EXPECT_TRUE(project.GetHostProjectName().IsEmpty());
  IRFBase* node = nullptr;
  EXPECT_EQ(E_INVALIDARG, project.CreateObject(&node, 1, L"TestObject"));
}
