// The objects manager: registry, objects in documents, the update pass, filters, selection.
#include <algorithm>
#include <cstring>

#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrPointInput.h"
#include "test_thing.h"

namespace {

TEST_F(DocumentsTest, RegistryCreatesRegisteredClassesOnly) {
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(IID_TestThing, 0), false);
  ASSERT_TRUE(made);
  EXPECT_TRUE(IsEqualIID(made->getClassID(), IID_TestThing));
  IKyObject* none = reinterpret_cast<IKyObject*>(1);
  EXPECT_EQ(gpKyObjManager->createObject(KYR_GUID("7A3C0F7A-0000-4000-8000-0000000000FF"), &none, 0), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(gpKyObjManager->getClassDisplayName(IID_TestThing), KyrStringW(L"Test thing"));
  // The registry lists every class once, in the byte order of the ids.
  KyrArray<IID, const IID&> listed;
  kyrGetRegisteredClasses(listed);
  ASSERT_GE(listed.GetSize(), 3);
  for (int i = 1; i < listed.GetSize(); ++i) EXPECT_LT(std::memcmp(&listed[i - 1], &listed[i], sizeof(IID)), 0) << i;
  for (const IID& cls : {IID_TestThing, CLSID_KyGeometryBuilder})
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const IID& id) { return IsEqualIID(id, cls); }));
  // Withdrawing the module's registrations: its classes are gone, the platform's stay.
  EXPECT_EQ(gpKyObjManager->unregisterModule(&m_module), S_OK);
  EXPECT_EQ(gpKyObjManager->createObject(IID_TestThing, 0), nullptr);
  MObjPtr<IKyObject> builder(gpKyObjManager->createObject(CLSID_KyGeometryBuilder, 0), false);
  EXPECT_TRUE(builder);
  KyrArray<IID, const IID&> after;
  kyrGetRegisteredClasses(after);
  EXPECT_EQ(after.GetSize(), listed.GetSize() - 2) << "the module's two classes went";
}

TEST_F(DocumentsTest, AddGetErase) {
  TestThing* thing = add(5);
  ASSERT_TRUE(thing);
  const kyrWorkID id = thing->ID();
  ASSERT_FALSE(id.IsNull());
  EXPECT_EQ(thing->m_notifies, std::vector<int32_t>{256});
  MObjPtr<IKyObject> got(gpKyObjManager->getObject(id), false);
  EXPECT_EQ(thingOf<TestThing>(got), thing);
  IKyDbObject* db = dbOf(thing);
  ASSERT_TRUE(db);
  EXPECT_TRUE(db->getGUID() == id.m_guid);
  EXPECT_EQ(db->getDocument(), m_doc);
  EXPECT_TRUE(db->getDocumentID() == m_doc->getGUID());
  EXPECT_TRUE(gpKyObjManager->isKindOf(id, IID_TestThing));
  EXPECT_TRUE(gpKyObjManager->isKindOf(id, IID_IKyDbEntity));
  // The entity's queries reach its database side and back.
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> dbe(static_cast<IKyEntity*>(thing));
  EXPECT_TRUE(dbe);
  // One document at a time.
  EXPECT_EQ(gpKyObjManager->addToDocument(got, nullptr), E_INVALIDARG);
  EXPECT_EQ(gpKyObjManager->eraseObject(id), S_OK);
  EXPECT_EQ(gpKyObjManager->getObject(id), nullptr);
  EXPECT_TRUE(kyrWorkID(db->getDocumentID()).IsNull());
  EXPECT_EQ(m_doc->getObjectCount(), 0);
  EXPECT_EQ(gpKyObjManager->eraseObject(kyrWorkID(KYR_GUID("7A3C0F7A-0000-4000-8000-0000000000FE"))), E_INVALIDARG);
}

TEST_F(DocumentsTest, NoDocumentRefusesAdd) {
  m_doc->close();
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(IID_TestThing, 0), false);
  EXPECT_EQ(gpKyDocManager->getActiveDoc(), nullptr);
  EXPECT_EQ(gpKyObjManager->addToDocument(made, nullptr), E_UNEXPECTED);
  // Nothing may be drawn without a document.
  EXPECT_TRUE(kyrIsLayerLocked(nullptr));
  EXPECT_TRUE(kyrIsCommandBlocked(L"0"));
}

TEST_F(DocumentsTest, ObjectsOutsideDocuments) {
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(IID_TestThing, 0), false);
  ASSERT_EQ(gpKyObjManager->addObject(made), S_OK);
  const kyrWorkID id = made->ID();
  EXPECT_FALSE(id.IsNull());
  MObjPtr<IKyObject> got(gpKyObjManager->getObject(id), false);
  EXPECT_EQ(got.p, made.p);
  EXPECT_EQ(m_doc->getObjectCount(), 0);
  EXPECT_EQ(gpKyObjManager->removeObject(made), S_OK);
  EXPECT_EQ(gpKyObjManager->getObject(id), nullptr);
}

class RecordingSink : public IKyEventsSink {
 public:
  RecordingSink(std::vector<std::string>& log, const char* name, int priority) : m_log(log), m_name(name), m_priority(priority) {}
  int priority() override { return m_priority; }
  HRESULT onObjectAppended(const kyrWorkID&) override { return note("appended"); }
  HRESULT onObjectModified(const kyrWorkID&) override { return note("modified"); }
  HRESULT onObjectErased(const kyrWorkID&) override { return note("erased"); }
  HRESULT onDocumentOpened(IKyDocument*, bool, int) override { return note("opened"); }

 private:
  HRESULT note(const char* what) {
    m_log.push_back(m_name + ":" + what);
    return S_OK;
  }
  std::vector<std::string>& m_log;
  std::string m_name;
  int m_priority;
};

TEST_F(DocumentsTest, UpdatePassRunsUpdatesReactorsSinksThenClearsMarks) {
  TestThing* a = add(1);
  TestThing* b = add(2);
  TestThing* gone = add(3);
  ASSERT_EQ(dbOf(a)->addDependent(b->ID()), S_OK);
  ASSERT_EQ(dbOf(gone)->addDependent(b->ID()), S_OK);
  std::vector<std::string> log;
  RecordingSink low(log, "low", 0), high(log, "high", 1100);
  kyrAttachDocEventsSink(&low);
  kyrAttachDocEventsSink(&high);
  EXPECT_EQ(gpKyObjManager->updateAll(), S_OK);  // the three additions
  log.clear();
  a->setValue(10);
  EXPECT_EQ(dbOf(a)->getState() & 1, 1u);
  gone->getDbObject()->erase();
  EXPECT_EQ(gpKyObjManager->updateAll(), S_OK);
  EXPECT_EQ(a->m_updates, 1);
  EXPECT_EQ(b->m_reactions, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(log, (std::vector<std::string>{"high:modified", "low:modified", "high:erased", "low:erased"}));
  EXPECT_EQ(dbOf(a)->getState() & 1, 0u);
  kyrDetachDocEventsSink(&low);
  kyrDetachDocEventsSink(&high);
}

TEST_F(DocumentsTest, UpdatePassEndsWhenObjectsKeepChangingEachOther) {
  TestThing* a = add(1);
  TestThing* b = add(2);
  a->m_onUpdate = [b] { b->setValue(b->m_value + 1); };
  b->m_onUpdate = [a] { a->setValue(a->m_value + 1); };
  a->setValue(0);
  EXPECT_EQ(gpKyObjManager->updateAll(), S_FALSE);
  EXPECT_LE(a->m_updates + b->m_updates, 50);
  // An object changing itself while it updates does not start another round.
  a->m_onUpdate = [a] { a->setValue(7); };
  b->m_onUpdate = nullptr;
  a->setValue(0);
  const int before = a->m_updates;
  EXPECT_EQ(gpKyObjManager->updateAll(), S_OK);
  EXPECT_EQ(a->m_updates, before + 1);
}

TEST_F(DocumentsTest, FilterByClassLayerAndBox) {
  TestThing* a = add(1, KyGePoint3d(0, 0, 0));
  TestThing* b = add(2, KyGePoint3d(10, 0, 0), IID_TestOther);
  TestThing* c = add(3, KyGePoint3d(20, 0, 0));
  dbEntityOf(c)->setLayer(L"Walls");
  struct Case {
    const char* name;
    std::function<void(SelectOptions&)> set;
    std::vector<TestThing*> expected;
  };
  const std::vector<Case> cases = {
      {"all", [](SelectOptions&) {}, {a, b, c}},
      {"class", [](SelectOptions& o) { o.m_classes.Add(IID_TestOther); }, {b}},
      {"excluded class", [](SelectOptions& o) { o.m_excludeClasses.Add(IID_TestOther); }, {a, c}},
      {"layer", [](SelectOptions& o) { o.m_texts.Add(KyrStringW(L"walls")); }, {c}},
      {"box", [](SelectOptions& o) { o.m_bounds = _kyrBoundBlock(KyGePoint3d(8, -2, 0), KyGePoint3d(22, 2, 0)); }, {b, c}},
      {"point box", [](SelectOptions& o) { o.m_bounds = _kyrBoundBlock(KyGePoint3d(0.5, 0.5, 0), KyGePoint3d(0.5, 0.5, 0)); }, {a}},
  };
  for (const Case& c : cases) {
    SelectOptions options;
    c.set(options);
    kyrWorkIDArray ids;
    gpKyObjManager->getObjectsByFilter(ids, options);
    std::vector<kyrWorkID> got(ids.begin(), ids.end()), want;
    for (TestThing* t : c.expected) want.push_back(t->ID());
    EXPECT_EQ(got, want) << c.name;
  }
}

TEST_F(DocumentsTest, WorkingDocumentScopeRestores) {
  IKyDocument* other = nullptr;
  ASSERT_EQ(gpKyDocManager->createDocument(&other, nullptr, false), S_OK);
  EXPECT_EQ(gpKyDocManager->getWorkingDocument(), m_doc);
  {
    KyrWorkingDocScope scope(other);
    EXPECT_EQ(gpKyDocManager->getWorkingDocument(), other);
    TestThing* t = add(1);
    EXPECT_EQ(dbOf(t)->getDocument(), other);
  }
  EXPECT_EQ(gpKyDocManager->getWorkingDocument(), m_doc);
  EXPECT_EQ(other->getObjectCount(), 1);
  EXPECT_EQ(m_doc->getObjectCount(), 0);
  other->Release();
}

TEST_F(DocumentsTest, DbObjectProperties) {
  TestThing* t = add(4, KyGePoint3d(5, 5, 0));
  IKyDbEntity* e = dbEntityOf(t);
  IKyDbObject* o = dbOf(t);
  KyrStringW layer;
  e->getLayer(layer);
  EXPECT_EQ(layer, KyrStringW(L"0"));
  e->setLayer(L"Axes");
  e->setColor(255);
  e->setLineWeight(30);
  e->getLayer(layer);
  EXPECT_EQ(layer, KyrStringW(L"Axes"));
  EXPECT_EQ(e->getColor(), 255u);
  EXPECT_EQ(e->getLineWeight(), 30);
  KyrStringArray layers;
  m_doc->getLayers(layers);
  EXPECT_EQ(layers.GetSize(), 2);
  KYRVariant v;
  EXPECT_EQ(o->getProperty(L"CutAcElements", kyPropsObject, v), S_OK);
  EXPECT_EQ(v.GetAsInt(), 0);
  EXPECT_EQ(o->setProperty(L"CutAcElements", kyPropsObject, KYRVariant(int32_t(2))), S_OK);
  o->getProperty(L"CutAcElements", kyPropsObject, v);
  EXPECT_EQ(v.GetAsInt(), 2);
  EXPECT_EQ(o->getProperty(L"NoSuch", kyPropsObject, v), E_INVALIDARG);
  // Drawing goes through the entity's onDraw with the entity's colour.
  kyrGeomEntArray entries;
  ASSERT_EQ(e->getGeometry(entries), S_OK);
  ASSERT_EQ(entries.GetSize(), 1);
  EXPECT_EQ(entries[0].color(), 255);
  // A reference made at a point resolves to the nearest point of the drawn geometry.
  KyGeometryParam param;
  ASSERT_EQ(e->getGeometryParamAtPoint(param, KyGePoint3d(8, 5, 0)), S_OK);
  KyGePoint3d at;
  ASSERT_EQ(e->getPointAtGeometryParam(at, param), S_OK);
  EXPECT_TRUE(at.isEqualTo(KyGePoint3d(6, 5, 0)));
  KyGeMatrix3d move;
  move.setToTranslation(KyGeVector3d(1, 0, 0));
  EXPECT_EQ(e->transform(move), S_OK);
  EXPECT_TRUE(t->m_at.isEqualTo(KyGePoint3d(6, 5, 0)));
  _kyrBoundBlock box;
  ASSERT_EQ(e->getBoundingBox(box), S_OK);
  EXPECT_TRUE(box.contains(KyGePoint3d(6, 5, 0)));
  // The geometry resolver of object references reaches the same entries.
  kyrObjGeomRef ref;
  ref.reset();
  ref.m_id = t->ID();
  KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> resolved;
  EXPECT_TRUE(ref.getGeometry(resolved));
  EXPECT_EQ(resolved.GetSize(), 1);
}

TEST_F(DocumentsTest, PersistentGuidLookup) {
  TestThing* t = add(1);
  const GUID guid = dbOf(t)->getGUID();
  EXPECT_EQ(gpKyObjManager->getObjectIDByGUID(guid, m_doc), t->ID());
  EXPECT_TRUE(gpKyObjManager->getObjectIDByGUID(KYR_GUID("7A3C0F7A-0000-4000-8000-0000000000FD"), nullptr).IsNull());
}

TEST_F(DocumentsTest, NearestObjectAndScriptedSelection) {
  TestThing* a = add(1, KyGePoint3d(0, 0, 0));
  TestThing* b = add(2, KyGePoint3d(10, 0, 0), IID_TestOther);
  EXPECT_EQ(findNearestObject(nullptr, KyGePoint3d(11.2, 0, 0), 0.5), b->ID());
  EXPECT_EQ(findNearestObject(nullptr, KyGePoint3d(1.1, 0, 0), 0.5), a->ID());
  EXPECT_TRUE(findNearestObject(nullptr, KyGePoint3d(5, 0, 0), 0.5).IsNull());
  kyrClearPointAnswers();
  kyrQueuePointAnswer(KyGePoint3d(11, 0, 0));
  kyrWorkIDArray ids;
  KyGePoint3d picked;
  EXPECT_EQ(gpKyObjManager->selectObjects(ids, 1, L"Pick", nullptr, &picked, nullptr), S_OK);
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_EQ(ids[0], b->ID());
  // A pick on an object of another class does not qualify; a cancelled pick cancels.
  kyrQueuePointAnswer(KyGePoint3d(1, 0, 0));
  EXPECT_EQ(gpKyObjManager->selectObjects(ids, 1, L"Pick", &IID_TestOther, nullptr, nullptr), S_FALSE);
  kyrQueuePointCancel();
  EXPECT_LT(gpKyObjManager->selectObjects(ids, 1, L"Pick", nullptr, nullptr, nullptr), 0);
  // Several picks until Enter.
  kyrQueuePointAnswer(KyGePoint3d(1, 0, 0));
  kyrQueuePointAnswer(KyGePoint3d(9, 0, 0));
  kyrQueuePointCancel();
  EXPECT_EQ(gpKyObjManager->selectObjects(ids, 0, L"Pick", nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(ids.GetSize(), 2);
  kyrClearPointAnswers();
  EXPECT_EQ(gpKyObjManager->highlightObject(a->ID(), 0xFF00), S_OK);
  EXPECT_TRUE(gpKyObjManager->isHighlighted(a->ID()));
  gpKyObjManager->unhighlightAll();
  EXPECT_FALSE(gpKyObjManager->isHighlighted(a->ID()));
}

TEST_F(DocumentsTest, CopyRewritesIdsAndKeepsProperties) {
  TestThing* a = add(7, KyGePoint3d(1, 2, 0));
  dbEntityOf(a)->setColor(0xFF0000);
  kyrWorkIDArray sources, copies;
  sources.Add(a->ID());
  KyrArray<kyrWorkID, const kyrWorkID&> pairs;
  ASSERT_EQ(gpKyObjManager->copyObjectsGroup2(copies, sources, false, &pairs), S_OK);
  ASSERT_EQ(copies.GetSize(), 1);
  EXPECT_NE(copies[0], a->ID());
  ASSERT_EQ(pairs.GetSize(), 2);
  MObjPtr<IKyObject> copy(gpKyObjManager->getObject(copies[0]), false);
  TestThing* c = thingOf<TestThing>(copy);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->m_value, 7);
  EXPECT_EQ(dbEntityOf(c)->getColor(), 0xFF0000u);
  EXPECT_EQ(m_doc->getObjectCount(), 2);
}

}  // namespace
