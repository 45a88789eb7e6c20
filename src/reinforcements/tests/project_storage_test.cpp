// The node record in memory and over a host node, and the events table's stored form.
#include "project_fixture.h"

#include "project/storage/rfProjectStorage.h"

namespace {
const kyrWorkID kA(KYR_GUID("AAAAAAAA-0000-4000-8000-000000000001"));
const kyrWorkID kB(KYR_GUID("BBBBBBBB-0000-4000-8000-000000000002"));
const kyrWorkID kC(KYR_GUID("CCCCCCCC-0000-4000-8000-000000000003"));
const kyrWorkID kA2(KYR_GUID("AAAAAAAA-0000-4000-8000-0000000000A2"));
const kyrWorkID kC2(KYR_GUID("CCCCCCCC-0000-4000-8000-0000000000C2"));
}  // namespace

TEST(InMemoryStorage, TranslatesIdsThroughTheMap) {
  RFInMemoryStorage storage;
  RFIdArray refs;
  refs.Add(kA);
  refs.Add(kB);
  refs.Add(kC);
  ASSERT_EQ(S_OK, storage.SetRefArray(L"listeners_2", refs));
  EXPECT_EQ(S_FALSE, storage.SetRefArray(L"listeners_2", refs));
  ASSERT_EQ(S_OK, storage.SetID(kA));
  ASSERT_EQ(S_OK, storage.SetParent(kB));
  ASSERT_EQ(S_OK, storage.SetBiRef(L"Owner", kC));
  RFIdMap map(10, true);
  map.SetAt(kA, kA2);
  map.SetAt(kC, kC2);
  storage.TranslateIDs(map);
  RFIdArray out;
  ASSERT_EQ(S_OK, storage.GetRefArray(L"listeners_2", out));
  ASSERT_EQ(out.GetSize(), 2);
  EXPECT_EQ(out[0], kA2);
  EXPECT_EQ(out[1], kC2);
  kyrWorkID id;
  storage.GetID(id);
  EXPECT_EQ(id, kA2);
  storage.GetParent(id);
  EXPECT_TRUE(id.IsNull());
  storage.GetBiRef(L"Owner", id);
  EXPECT_EQ(id, kC2);
}

TEST(InMemoryStorage, ChangesAnswerWhetherAnythingChanged) {
  RFInMemoryStorage storage;
  EXPECT_EQ(E_FAIL, storage.SetID(kyrWorkID()));
  EXPECT_EQ(E_ACCESSDENIED, storage.SetProperty(L"x", KYRVariant(kA)));
  EXPECT_EQ(E_ACCESSDENIED, storage.SetProperty(L"x", KYRVariant(kyrWorkIDArray())));
  KYRVariant v;
  EXPECT_EQ(E_FAIL, storage.GetProperty(L"x", v));
  EXPECT_EQ(S_FALSE, storage.SetProperty(L"n", KYRVariant()));
  EXPECT_EQ(S_OK, storage.SetProperty(L"n", KYRVariant(int32_t(3))));
  EXPECT_EQ(S_FALSE, storage.SetProperty(L"n", KYRVariant(int32_t(3))));
  EXPECT_EQ(S_OK, storage.SetProperty(L"n", KYRVariant()));
  EXPECT_EQ(S_OK, storage.SetDirection(KyGeVector3d(1, 0, 0)));
  EXPECT_EQ(S_FALSE, storage.SetDirection(KyGeVector3d(2, 0, 0)));
  EXPECT_EQ(S_OK, storage.SetDirection(KyGeVector3d(-1, 0, 0)));
  // A null reference is an entry of its own.
  EXPECT_EQ(S_OK, storage.SetBiRef(L"Owner", kyrWorkID()));
  kyrWorkID id = kA;
  EXPECT_EQ(S_OK, storage.GetBiRef(L"Owner", id));
  EXPECT_TRUE(id.IsNull());
  GUID doc;
  EXPECT_EQ(E_NOTIMPL, storage.GetDocument(doc));
  // Only its own id, no parent: the null id is among the references.
  RFInMemoryStorage own;
  own.SetID(kA);
  RFIdSet ids = own.GetReferencedIDs();
  EXPECT_TRUE(ids.contains(kA));
  EXPECT_TRUE(ids.contains(kyrWorkID()));
}

TEST(EventsTable, StoredFormAndItsFaults) {
  using Dererazavizire::Events::EventsTable;
  RFInMemoryStorage storage;
  EventsTable none;
  EXPECT_EQ(S_OK, none.Load(storage));  // nodes without events
  EventsTable table;
  table.Add(kA, 2);
  table.Add(kA, 2);
  table.Add(kB, 3);
  table.Remove(kB, 3);
  ASSERT_EQ(S_OK, table.Save(storage));
  KYRVariant events;
  ASSERT_EQ(S_OK, storage.GetProperty(L"events", events));
  EXPECT_EQ(events.GetIntArray().GetSize(), 2);
  RFIdArray listeners;
  ASSERT_EQ(S_OK, storage.GetRefArray(L"listeners_2", listeners));
  EXPECT_EQ(listeners.GetSize(), 1);
  EventsTable back;
  ASSERT_EQ(S_OK, back.Load(storage));
  EXPECT_TRUE(back.IsRegistered(kA, 2));
  EXPECT_FALSE(back.IsRegistered(kB, 3));
  // The emptied event 3 is not recreated on load, so a save drops it.
  RFInMemoryStorage again;
  back.Save(again);
  again.GetProperty(L"events", events);
  EXPECT_EQ(events.GetIntArray().GetSize(), 1);

  RFInMemoryStorage broken;
  broken.SetProperty(L"events", KYRVariant(L"2"));
  EXPECT_EQ(E_FAIL, back.Load(broken));
}

TEST_F(ProjectFixture, HostNodeSinkAndSource) {
  MObjPtr<IKyPrjProject> host = openHost("s.kyprj");
  RFProjectImpl& project = bind(host.p);
  TestNode* a = create();
  TestNode* b = create();
  ASSERT_EQ(S_OK, project.Commit(kyrWorkID()));
  const kyrWorkID hostA = project.GetNodeID(a->ID());
  {
    RFProjectStorageSink sink(host.p, hostA, &project);
    sink.SetPackedMode(true);
    EXPECT_EQ(E_ACCESSDENIED, sink.SetProperty(L"x", KYRVariant(kA)));
    EXPECT_EQ(S_OK, sink.SetProperty(L"Mass", KYRVariant(2.5)));
    EXPECT_EQ(S_FALSE, sink.SetProperty(L"Mass", KYRVariant(2.5)));
    EXPECT_EQ(S_OK, sink.SetUniRef(L"Target", b->ID()));
    EXPECT_EQ(S_OK, sink.SetBiRef(L"Owner", b->ID()));
    EXPECT_EQ(S_FALSE, sink.SetBiRef(L"Owner", b->ID()));
    RFIdArray unknown;
    unknown.Add(kC);
    EXPECT_EQ(E_FAIL, sink.SetRefArray(L"Refs", unknown));
    EXPECT_EQ(S_FALSE, sink.SetParent(kyrWorkID()));
    EXPECT_EQ(E_FAIL, sink.SetObject(GUID{}));  // no insertion yet
    ASSERT_EQ(S_OK, sink.Write());
  }
  RFProjectStorageSource source(host.p, hostA, &project);
  ASSERT_EQ(S_OK, source.LoadAllProperties());
  KYRVariant mass;
  ASSERT_EQ(S_OK, source.GetProperty(L"Mass", mass));
  EXPECT_DOUBLE_EQ(mass.GetAsDouble(), 2.5);
  kyrWorkID id;
  ASSERT_EQ(S_OK, source.GetUniRef(L"Target", id));
  EXPECT_EQ(id, b->ID());
  ASSERT_EQ(S_OK, source.GetBiRef(L"Owner", id));
  EXPECT_EQ(id, b->ID());
  ASSERT_EQ(S_OK, source.GetUniRef(L"Absent", id));
  EXPECT_TRUE(id.IsNull());
  ASSERT_EQ(S_OK, source.GetParent(id));
  EXPECT_TRUE(id.IsNull());
  GUID doc{};
  EXPECT_EQ(S_OK, source.GetDocument(doc));
  EXPECT_TRUE(kyrWorkID(doc).IsNull());
  KyGePoint3d origin;
  EXPECT_EQ(E_FAIL, source.GetOrigin(origin));
  // What b's side knows: a refers to it as its owner; its children are asked by type.
  RFProjectStorageForeignSource foreign(host.p, project.GetNodeID(b->ID()), &project);
  RFTypeSet types;
  RFIdSet refs;
  EXPECT_EQ(E_INVALIDARG, foreign.GetRefs(refs, types, L"Owner"));
  types.Add(L"TestObject");
  ASSERT_EQ(S_OK, foreign.GetRefs(refs, types, L"Owner"));
  EXPECT_EQ(refs.GetCount(), 1);
  EXPECT_TRUE(refs.contains(a->ID()));
  ASSERT_EQ(S_OK, foreign.GetChildren(refs, types));
  EXPECT_EQ(refs.GetCount(), 0);
  // A plain write removes the packed record.
  RFProjectStorageSink plain(host.p, hostA, &project);
  ASSERT_EQ(S_OK, plain.Write());
  RFProjectStorageSource after(host.p, hostA, &project);
  after.LoadAllProperties();
  EXPECT_FALSE(after.IsPackedMode());
}
