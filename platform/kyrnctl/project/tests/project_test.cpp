// Tree edits, properties, links, groups, insertions, undo and redo, clipboard and reopening.
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "prj_fixture.h"

namespace {

MObjPtr<IKyPrjNode> child(IKyPrjNode* parent, const wchar_t* type) {
  MObjPtr<IKyPrjNode> n;
  EXPECT_EQ(S_OK, parent->createChild(&n.p, type));
  return n;
}
std::wstring types(const KyPrjNodeArray& nodes) {
  std::wstring out;
  for (const auto& n : nodes) out += n->getType().c_str() + std::wstring(L",");
  return out;
}

class PrjProject : public PrjFixture {};

TEST_F(PrjProject, TreeEditsMoveCopyAndErase) {
  auto prj = open("a.kyprj", kyPrjCreateNew);
  MObjPtr<IKyPrjNode> root;
  ASSERT_EQ(S_OK, prj->getRootNode(&root.p, L"CM", true));
  auto a = child(root.p, L"A");
  auto b = child(root.p, L"B");
  auto a1 = child(a.p, L"A1");
  KyPrjNodeArray kids;
  root->getChilds(kids);
  EXPECT_EQ(L"A,B,", types(kids));
  // A move keeps the id and the subtree; a node never moves under itself.
  EXPECT_EQ(S_OK, b->addChild(a.p, false, 0));
  EXPECT_EQ(E_INVALIDARG, a1->addChild(b.p, false, 0));
  MObjPtr<IKyPrjNode> parent;
  a->getParent(&parent.p);
  EXPECT_EQ(b->ID(), parent->ID());
  // A copy has new ids.
  EXPECT_EQ(S_OK, root->addChild(a.p, true, 0));
  root->getChilds(kids);
  ASSERT_EQ(L"B,A,", types(kids));
  EXPECT_NE(a->ID(), kids[1]->ID());
  MObjPtr<IKyPrjNode> got;
  EXPECT_EQ(S_OK, root->getChild(&got.p, L"Z", true));
  EXPECT_EQ(S_FALSE, root->getChild(&got.p, L"Y", false));
  EXPECT_EQ(S_OK, a->erase(false));
  MObjPtr<IKyPrjNode> gone;
  EXPECT_EQ(S_FALSE, prj->getNode(a1->ID(), &gone.p));
  KyrStringArray names;
  EXPECT_EQ(E_FAIL, a1->getPropertyNames(names, kyPropsObject));
}

TEST_F(PrjProject, PropertiesOfEveryKindSurviveReopening) {
  kyrWorkIDArray ids;
  ids.Add(kyrWorkID(KYR_GUID("22222222-0000-4000-8000-000000000002"), 5));
  KyrStringArray strs;
  strs.Add(KyrStringW(L"x"));
  strs.Add(KyrStringW(L"ü;\"y"));
  KyrArray<int32_t, int32_t> ints;
  ints.Add(-1);
  ints.Add(7);
  const KYRVariant values[] = {KYRVariant(int32_t(-5)), KYRVariant(0xFFFFFFFEu), KYRVariant(2.5), KYRVariant(true),
                               KYRVariant(int64_t(1) << 40), KYRVariant(L"text ü"), KYRVariant(kyrWorkID(ids[0])),
                               KYRVariant(KyGePoint3d(1, 2, 3)), KYRVariant(KyGeVector3d(0, 0, 1)), KYRVariant(ints),
                               KYRVariant(strs), KYRVariant(ids)};
  kyrWorkID nodeId;
  {
    auto prj = open("p.kyprj", kyPrjCreateNew);
    MObjPtr<IKyPrjNode> root;
    prj->getRootNode(&root.p, L"PPR", true);
    auto n = child(root.p, L"Job");
    nodeId = n->ID();
    for (size_t i = 0; i < std::size(values); ++i)
      ASSERT_EQ(S_OK, n->setProperty((L"p" + std::to_wstring(i)).c_str(), kyPropsProjectData, values[i]));
    n->setProperty(L"p0", kyPropsObject, KYRVariant(L"other kind"));
    n->setProperty(L"gone", kyPropsObject, KYRVariant(1));
    n->setProperty(L"gone", kyPropsObject, KYRVariant());
    ASSERT_EQ(S_OK, prj->commit());
  }
  gpKyPrjManager->closeAll();
  auto prj = open("p.kyprj", kyPrjOpenExisting);
  MObjPtr<IKyPrjNode> n;
  ASSERT_EQ(S_OK, prj->getNode(nodeId, &n.p));
  for (size_t i = 0; i < std::size(values); ++i) {
    KYRVariant v;
    ASSERT_EQ(S_OK, n->getProperty((L"p" + std::to_wstring(i)).c_str(), kyPropsProjectData, v)) << i;
    EXPECT_EQ(values[i].GetType(), v.GetType()) << i;
    EXPECT_TRUE(values[i] == v) << i;
  }
  KYRVariant v;
  EXPECT_EQ(S_OK, n->getProperty(L"p0", kyPropsObject, v));
  EXPECT_EQ(L"other kind", std::wstring(v.GetAsStringPtr()));
  EXPECT_TRUE(FAILED(n->getProperty(L"gone", kyPropsObject, v)));
  EXPECT_TRUE(FAILED(n->getProperty(L"P0", kyPropsProjectData, v)));  // names are case-sensitive
  EXPECT_EQ(S_OK, n->getProperty(L"node-type", kyPropsObject, v));
  EXPECT_EQ(L"Job", std::wstring(v.GetAsStringPtr()));
  KyrStringArray names;
  n->getPropertyNames(names, kyPropsObject);
  EXPECT_EQ(1, names.GetSize());
}

TEST_F(PrjProject, LinksAndGroups) {
  auto prj = open("l.kyprj", kyPrjCreateNew);
  MObjPtr<IKyPrjNode> root;
  prj->getRootNode(&root.p, L"CM", true);
  auto target = child(root.p, L"Item");
  auto link = child(root.p, L"Link");
  auto other = child(root.p, L"Other");
  ASSERT_EQ(S_OK, link->setAsLink(target.p));
  other->setAsLink(target.p);
  MObjPtr<IKyPrjNode> t;
  EXPECT_EQ(S_OK, link->getLinkTarget(&t.p));
  EXPECT_EQ(target->ID(), t->ID());
  KyPrjNodeArray links;
  target->getLinked(links, L"Link");
  EXPECT_EQ(L"Link,", types(links));
  target->getLinked(links, nullptr);
  EXPECT_EQ(2, links.GetSize());

  MObjPtr<IKyPrjNodeGroup> g;
  ASSERT_EQ(S_OK, link->createGroup(&g.p, L"parts"));
  EXPECT_EQ(S_OK, g->add(other.p));
  EXPECT_EQ(S_FALSE, g->add(other.p));
  KyPrjGroupArray groups;
  other->groupedBy(groups, L"parts");
  ASSERT_EQ(1, groups.GetSize());
  MObjPtr<IKyPrjNode> owner;
  groups[0]->getOwner(&owner.p);
  EXPECT_EQ(link->ID(), owner->ID());
  link->getGroups(groups, false, L"parts");
  EXPECT_EQ(1, groups.GetSize());
  other->groupedBy(groups, L"none");
  EXPECT_EQ(0, groups.GetSize());

  target->erase(false);
  t = nullptr;
  EXPECT_EQ(S_FALSE, link->getLinkTarget(&t.p));
  EXPECT_EQ(S_OK, g->remove(other.p));
  KyPrjNodeArray members;
  g->getGroup(members);
  EXPECT_EQ(0, members.GetSize());
}

TEST_F(PrjProject, InsertionsAndObjectNodes) {
  auto prj = open("i.kyprj", kyPrjCreateNew);
  MObjPtr<IKyPrjNode> root;
  prj->getRootNode(&root.p, L"CM", true);
  auto item = child(root.p, L"Item");
  EXPECT_FALSE(item->hasInsertions(true));
  MObjPtr<IKyInsertionNode> ins;
  ASSERT_EQ(S_OK, item->createInsertion(&ins.p, 0, L"view"));
  const GUID doc = KYR_GUID("33333333-0000-4000-8000-000000000003");
  ins->moveToDocument(doc);
  ins->setOrigin(KyGePoint3d(1, 2, 0));
  const kyrWorkID obj(KYR_GUID("44444444-0000-4000-8000-000000000004"));
  MObjPtr<IKyObjNode> on;
  ASSERT_EQ(S_OK, ins->attachObjectID(obj, &on.p));
  EXPECT_EQ(S_FALSE, ins->attachObjectID(obj, nullptr));
  EXPECT_TRUE(item->hasInsertions(true));
  kyrWorkIDArray ids;
  ins->getObjectIDs(ids);
  ASSERT_EQ(1, ids.GetSize());
  EXPECT_EQ(obj, ids[0]);
  EXPECT_EQ(obj, on->getObjectID());
  EXPECT_TRUE(kyrWorkID(ins->getDocumentID()) == kyrWorkID(doc));
  EXPECT_EQ(2.0, ins->getOrigin().y);
  on->setProperty(L"len", kyPropsObject, KYRVariant(3.0));
  // Insertions and object nodes are not tree children.
  KyPrjNodeArray kids;
  item->getChilds(kids);
  EXPECT_EQ(0, kids.GetSize());
  KyPrjInsertionArray all;
  item->getInsertions(all, false, 0);
  EXPECT_EQ(1, all.GetSize());
  EXPECT_EQ(S_OK, ins->detachObject(obj));
  EXPECT_FALSE(item->hasInsertions(true));
}

struct RecordingReactor : IKyProjectReactor {
  int updated = 0;
  kyrWorkIDArray touched;
  void OnProjectUpdated(IKyPrjProject*) override { ++updated; }
  void OnAfterUndoRedo(IKyPrjProject*, const kyrWorkIDArray& ids) override { touched = ids; }
};

TEST_F(PrjProject, UndoAndRedoAcrossTransactions) {
  auto prj = open("u.kyprj", kyPrjCreateNew);
  RecordingReactor reactor;
  prj->addReactor(&reactor);
  MObjPtr<IKyUndoRedoService> undo;
  ASSERT_EQ(S_OK, prj->getUndoRedoService(&undo.p));
  MObjPtr<IKyPrjNode> root;
  prj->getRootNode(&root.p, L"CM", true);
  prj->commit();
  MObjPtr<IKyPrjNode> a;
  {
    MObjPtr<IKyPrjTransaction> tr;
    prj->newTransaction(&tr.p);
    a = child(root.p, L"A");
    a->setProperty(L"v", kyPropsObject, KYRVariant(1));
  }
  kyrWorkID aId = a->ID();
  {
    MObjPtr<IKyObject> group;
    undo->BeginGroup(&group.p);
    a->setProperty(L"v", kyPropsObject, KYRVariant(2));
    child(a.p, L"B");
    EXPECT_EQ(E_UNEXPECTED, undo->Undo());  // never inside a step
  }
  {
    MObjPtr<IKyPrjTransaction> tr;
    prj->newTransaction(&tr.p);
    a->erase(false);
  }
  MObjPtr<IKyPrjNode> n;
  EXPECT_EQ(S_FALSE, prj->getNode(aId, &n.p));
  ASSERT_EQ(S_OK, undo->Undo());  // the erase
  ASSERT_EQ(S_OK, prj->getNode(aId, &n.p));
  bool sawA = false;
  for (const kyrWorkID& id : reactor.touched) sawA |= id == aId;
  EXPECT_TRUE(sawA);
  KyPrjNodeArray kids;
  n->getChilds(kids);
  EXPECT_EQ(L"B,", types(kids));
  ASSERT_EQ(S_OK, undo->Undo());  // the group
  KYRVariant v;
  n->getProperty(L"v", kyPropsObject, v);
  EXPECT_EQ(1, v.GetAsInt());
  n->getChilds(kids);
  EXPECT_EQ(0, kids.GetSize());
  ASSERT_EQ(S_OK, undo->Redo());
  n->getProperty(L"v", kyPropsObject, v);
  EXPECT_EQ(2, v.GetAsInt());
  EXPECT_TRUE(undo->CanRedo());
  // Undo reaches the file: reopening shows the state after the last undo or redo.
  gpKyPrjManager->closeAll();
  prj = nullptr;
  n = nullptr;
  a = nullptr;
  root = nullptr;
  undo = nullptr;
  auto again = open("u.kyprj", kyPrjOpenExisting);
  ASSERT_EQ(S_OK, again->getNode(aId, &n.p));
  n->getProperty(L"v", kyPropsObject, v);
  EXPECT_EQ(2, v.GetAsInt());
  prj = nullptr;
}

// Nodes made and edited in one step come back on redo as they were right after that step: same
// ids, properties and order, in memory and in the file.
TEST_F(PrjProject, RedoBringsBackNodesCreatedInTheStep) {
  auto prj = open("r.kyprj", kyPrjCreateNew);
  MObjPtr<IKyUndoRedoService> undo;
  ASSERT_EQ(S_OK, prj->getUndoRedoService(&undo.p));
  MObjPtr<IKyPrjNode> root;
  prj->getRootNode(&root.p, L"CM", true);
  child(root.p, L"First");
  prj->commit();
  kyrWorkID pId, cId;
  {
    MObjPtr<IKyPrjTransaction> tr;
    prj->newTransaction(&tr.p);
    MObjPtr<IKyPrjNode> p = child(root.p, L"P");
    MObjPtr<IKyPrjNode> c = child(p.p, L"C");
    c->setProperty(L"v", kyPropsObject, KYRVariant(1));
    c->setProperty(L"v", kyPropsObject, KYRVariant(2));
    p->setProperty(L"w", kyPropsObject, KYRVariant(L"x"));
    pId = p->ID();
    cId = c->ID();
  }
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(S_OK, undo->Undo());
    MObjPtr<IKyPrjNode> gone;
    EXPECT_EQ(S_FALSE, prj->getNode(pId, &gone.p));
    EXPECT_EQ(S_FALSE, prj->getNode(cId, &gone.p));
    ASSERT_EQ(S_OK, undo->Redo());
  }
  auto check = [&](IKyPrjProject* project) {
    MObjPtr<IKyPrjNode> r, p, c;
    ASSERT_EQ(S_OK, project->getRootNode(&r.p, L"CM", false));
    KyPrjNodeArray kids;
    r->getChilds(kids);
    EXPECT_EQ(L"First,P,", types(kids));
    ASSERT_EQ(S_OK, project->getNode(pId, &p.p));
    ASSERT_EQ(S_OK, project->getNode(cId, &c.p));
    MObjPtr<IKyPrjNode> parent;
    ASSERT_EQ(S_OK, c->getParent(&parent.p));
    EXPECT_EQ(pId, parent->ID());
    KYRVariant v, w;
    c->getProperty(L"v", kyPropsObject, v);
    p->getProperty(L"w", kyPropsObject, w);
    EXPECT_EQ(2, v.GetAsInt());
    EXPECT_EQ(L"x", std::wstring(w.GetAsString().c_str()));
  };
  check(prj.p);
  gpKyPrjManager->closeAll();
  undo = nullptr;
  root = nullptr;
  prj = nullptr;
  auto again = open("r.kyprj", kyPrjOpenExisting);
  check(again.p);
}

// Rows renumbered by another writer (negative, far apart, mixed with ours) still make the same
// tree; new nodes, erasing and undo work among them and survive reopening.
TEST_F(PrjProject, ScatteredRowsFromAnotherWriter) {
  const char* renumberings[] = {"CASE WHEN X % 2 THEN -X ELSE X END", "CASE WHEN X % 2 THEN X ELSE X * 1000000007 END"};
  for (const char* f : renumberings) {
    SCOPED_TRACE(f);
    gpKyPrjManager->closeAll();
    std::filesystem::remove(file("s.kyprj"));
    kyrWorkID aId, cId;
    {
      auto prj = open("s.kyprj", kyPrjCreateNew);
      MObjPtr<IKyPrjNode> root;
      prj->getRootNode(&root.p, L"CM", true);
      auto a = child(root.p, L"A");
      auto b = child(root.p, L"B");
      auto c = child(a.p, L"C");
      b->setProperty(L"v", kyPropsObject, KYRVariant(2));
      c->setProperty(L"w", kyPropsObject, KYRVariant(3));
      aId = a->ID();
      cId = c->ID();
      ASSERT_EQ(S_OK, prj->commit());
      gpKyPrjManager->closeAll();
    }
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(SQLITE_OK, sqlite3_open(std::filesystem::path(file("s.kyprj")).string().c_str(), &db));
      auto with = [&](const char* col) {
        std::string e = f;
        for (size_t at; (at = e.find('X')) != std::string::npos;) e.replace(at, 1, col);
        return e;
      };
      const std::string sql = "UPDATE nodes SET row = " + with("row") + ", parent = CASE WHEN parent = 0 THEN 0 ELSE " +
                              with("parent") + " END; UPDATE props SET node = " + with("node") + ";";
      EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr));
      sqlite3_close(db);
    }
    auto check = [&](IKyPrjProject* prj, const wchar_t* underB) {
      MObjPtr<IKyPrjNode> root, a, c, parent;
      ASSERT_EQ(S_OK, prj->getRootNode(&root.p, L"CM", false));
      KyPrjNodeArray kids;
      root->getChilds(kids);
      EXPECT_EQ(L"A,B,", types(kids));
      ASSERT_EQ(2, kids.GetSize());
      MObjPtr<IKyPrjNode> b = kids[1];
      KYRVariant v;
      EXPECT_EQ(S_OK, b->getProperty(L"v", kyPropsObject, v));
      EXPECT_EQ(2, v.GetAsInt());
      b->getChilds(kids);
      EXPECT_EQ(underB, types(kids));
      ASSERT_EQ(S_OK, prj->getNode(cId, &c.p));
      ASSERT_EQ(S_OK, c->getParent(&parent.p));
      EXPECT_EQ(aId, parent->ID());
      EXPECT_EQ(S_OK, c->getProperty(L"w", kyPropsObject, v));
      EXPECT_EQ(3, v.GetAsInt());
      KyPrjNodeArray found;
      root->selectChilds(found, L"[w=3]", true);
      EXPECT_EQ(L"C,", types(found));
    };
    {
      auto prj = open("s.kyprj", kyPrjOpenExisting);
      check(prj.p, L"");
      MObjPtr<IKyUndoRedoService> undo;
      prj->getUndoRedoService(&undo.p);
      MObjPtr<IKyPrjNode> root, a;
      prj->getRootNode(&root.p, L"CM", false);
      KyPrjNodeArray kids;
      root->getChilds(kids);
      child(kids[1].p, L"New")->setProperty(L"n", kyPropsObject, KYRVariant(1));
      ASSERT_EQ(S_OK, prj->commit());
      ASSERT_EQ(S_OK, prj->getNode(aId, &a.p));
      ASSERT_EQ(S_OK, a->erase(false));
      ASSERT_EQ(S_OK, prj->commit());
      MObjPtr<IKyPrjNode> gone;
      EXPECT_EQ(S_FALSE, prj->getNode(cId, &gone.p));
      ASSERT_EQ(S_OK, undo->Undo());
      check(prj.p, L"New,");
      gpKyPrjManager->closeAll();
    }
    auto again = open("s.kyprj", kyPrjOpenExisting);
    check(again.p, L"New,");
  }
}

TEST_F(PrjProject, ClipboardRoundTripGivesDetachedCopies) {
  auto prj = open("c.kyprj", kyPrjCreateNew);
  MObjPtr<IKyPrjNode> root;
  prj->getRootNode(&root.p, L"CM", true);
  auto a = child(root.p, L"A");
  auto b = child(a.p, L"B");
  b->setProperty(L"x", kyPropsObject, KYRVariant(L"1"));
  auto l = child(a.p, L"L");
  l->setAsLink(b.p);
  KyPrjNodeArray store;
  store.Add(a);
  ASSERT_EQ(S_OK, gpKyPrjManager->storeNodesToClipboard(store, nullptr));
  KyPrjNodeArray pasted;
  ASSERT_EQ(S_OK, gpKyPrjManager->getNodesFromClipboard(pasted));
  ASSERT_EQ(1, pasted.GetSize());
  MObjPtr<IKyPrjProject> none;
  EXPECT_EQ(S_FALSE, pasted[0]->getProject(&none.p));
  EXPECT_NE(a->ID(), pasted[0]->ID());
  // The link inside the copy points into the copy.
  MObjPtr<IKyPrjNode> pl, pt;
  ASSERT_EQ(S_OK, pasted[0]->selectChild(&pl.p, L"[node-type=\"L\"]", false));
  ASSERT_EQ(S_OK, pl->getLinkTarget(&pt.p));
  KYRVariant v;
  EXPECT_EQ(S_OK, pt->getProperty(L"x", kyPropsObject, v));
  // Pasting into the project adopts the copy.
  ASSERT_EQ(S_OK, root->addChild(pasted[0].p, false, 0));
  KyPrjNodeArray kids;
  root->getChilds(kids);
  EXPECT_EQ(L"A,A,", types(kids));
  // A drag nobody answers drops nothing.
  DWORD effect = kyDropMove;
  gpKyPrjManager->setDropAnswer(kyDropNone);
  EXPECT_EQ(S_OK, gpKyPrjManager->storeNodesToClipboard(store, &effect));
  EXPECT_EQ(kyDropNone, effect);
  gpKyPrjManager->setDropAnswer(kyDropMove);
  effect = kyDropMove | kyDropLink;
  gpKyPrjManager->storeNodesToClipboard(store, &effect);
  EXPECT_EQ(DWORD(kyDropMove), effect);
  EXPECT_EQ(S_OK, gpKyPrjManager->getNodesFromClipboard(pasted, kyPrjFromDrag, 0));
}

TEST_F(PrjProject, OpenModesAndXml) {
  MObjPtr<IKyPrjProject> prj;
  EXPECT_TRUE(FAILED(gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjOpenExisting, nullptr, file("no").c_str(), nullptr)));
  prj = open("x.kyprj", kyPrjCreateNew);
  EXPECT_EQ(E_ACCESSDENIED, gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjCreateNew, nullptr, file("x.kyprj").c_str(), nullptr));
  prj = open("x.kyprj", kyPrjOpenExisting);
  KyrStringW name;
  prj->getName(name);
  EXPECT_EQ(L"x", std::wstring(name.c_str()));
  MObjPtr<IKyPrjNode> root;
  prj->getRootNode(&root.p, L"PPR", true);
  auto job = child(root.p, L"Job");
  job->setProperty(L"Name", kyPropsProjectData, KYRVariant(L"a<b"));
  job->setProperty(L"Volume", kyPropsProjectData, KYRVariant(1.5));
  ASSERT_EQ(S_OK, prj->writeXml(file("tree.xml").c_str()));
  std::ifstream in(m_dir / "tree.xml");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(std::string::npos, text.str().find("<prop name=\"Name\" type=\"str\" kind=\"40000\">a&lt;b</prop>"));
  EXPECT_NE(std::string::npos, text.str().find("type=\"dbl\""));
  MObjPtr<IKyPrjProject> temp;
  EXPECT_EQ(S_OK, gpKyPrjManager->openProject(&temp.p, nullptr, kyPrjTemporary, nullptr, nullptr, nullptr));
  EXPECT_EQ(L"", std::wstring(temp->getPath().c_str()));
}

}  // namespace
