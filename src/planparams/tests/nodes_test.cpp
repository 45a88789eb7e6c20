// The classifier node table: inheritance, hidden and ordered children, lookups and system roots.
#include <map>
#include <string>
#include <vector>

#include "QDParamsFixture.h"

namespace {
std::wstring S(const KyrStringW& s) { return s.c_str(); }

class Nodes : public QDParamsFixture {
 protected:
  void SetUp() override { start(2); }

  // Adds a node under the node added as parentKey (empty: a root) and remembers its id.
  int32_t add(const std::string& key, int32_t type, const std::string& parentKey, const wchar_t* name) {
    QDClassifierNode node;
    node.type = type;
    node.name = name;
    node.parentId = parentKey.empty() ? -1 : ids.at(parentKey);
    manager().AddNode(node);
    ids[key] = node.id;
    return node.id;
  }
  std::wstring names(const QDClassifierNodeList& list) {
    std::wstring out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? L"," : L"") + S(list[i].name);
    return out;
  }
  void edit(const std::string& key, std::vector<KyrStringW> removed, std::vector<KyrStringW> order) {
    QDClassifierNode node;
    ASSERT_EQ(manager().FindNode(node, ids.at(key)), 1);
    node.removedNames = std::move(removed);
    node.orderNames = std::move(order);
    ASSERT_EQ(manager().UpdateNode(node), 1);
  }

  std::map<std::string, int32_t> ids;
};
}  // namespace

TEST_F(Nodes, ChildrenInheritHideAndOrder) {
  struct Case {
    const char* what;
    std::vector<KyrStringW> removed, order;
    int32_t type;
    int noInheritance;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"own then parent's then grandparent's", {}, {}, 1, 0, L"Kitchen,Hall,Bath,Store"},
      {"own only", {}, {}, 1, 1, L"Kitchen,Hall"},
      {"any type", {}, {}, -1, 0, L"Kitchen,Hall,Flat A,Deeper,Bath,Area,Store,Group"},
      {"removed hides the inherited", {L"Bath"}, {}, 1, 0, L"Kitchen,Hall,Store"},
      {"removed is case-sensitive", {L"bath"}, {}, 1, 0, L"Kitchen,Hall,Bath,Store"},
      {"removed twice hides two", {L"Store", L"Store"}, {}, 1, 0, L"Kitchen,Hall,Bath"},
      {"order puts third and first ahead", {}, {L"Bath", L"Kitchen"}, 1, 0, L"Bath,Kitchen,Hall,Store"},
      {"order skips unknown names", {}, {L"None", L"Store"}, 1, 0, L"Store,Hall,Bath,Kitchen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(2);
    ids.clear();
    // H (fund) > G (area type) > A (area type): A's children inherit from G and H.
    add("H", 5, "", L"Fund");
    add("H.store", 1, "H", L"Store");
    add("H.hall", 1, "H", L"HALL");  // shadowed by A's "Hall", whatever its case
    add("G", 4, "H", L"Group");
    add("G.bath", 1, "G", L"Bath");
    add("A", 4, "G", L"Area");
    add("A.kitchen", 1, "A", L"Kitchen");
    add("A.hall", 1, "A", L"Hall");
    add("A.flat", 0, "A", L"Flat A");
    add("X", 4, "A", L"Deeper");  // the great-grandparent H is not a source of X
    add("X.room", 1, "X", L"Own");
    edit("A", c.removed, c.order);
    QDClassifierNodeList list;
    EXPECT_EQ(manager().GetChildNodes(list, ids["A"], c.type, c.noInheritance), 1);
    EXPECT_EQ(names(list), c.expected);
  }
  // A top-level node inherits nothing: the other roots are not its children.
  add("T", 6, "", L"Other");
  QDClassifierNodeList top;
  manager().GetChildNodes(top, ids["H"], -1, 0);
  EXPECT_EQ(names(top), L"Store,HALL,Group");
  QDClassifierNodeList group;
  manager().GetChildNodes(group, ids["G"], -1, 0);
  EXPECT_EQ(names(group), L"Bath,Area,Store,HALL,Group");
  QDClassifierNodeList deeper;
  manager().GetChildNodes(deeper, ids["X"], 1, 0);
  EXPECT_EQ(names(deeper), L"Own,Kitchen,Hall,Bath");
}

TEST_F(Nodes, LookupsAndEdits) {
  const int32_t root = add("R", 5, "", L"Fund");
  add("a", 1, "R", L"Kitchen");
  add("b", 0, "R", L"Apartment");
  add("c", 2, "R", L"");
  QDClassifierNode node;
  EXPECT_EQ(manager().FindNodeByName(node, L"KITCHEN", -5, -1), 1);
  EXPECT_EQ(node.id, ids["a"]);
  EXPECT_EQ(manager().FindNodeByName(node, L"Kitchen", 1, 99), 0);
  // An empty name finds by type, and also any node without a name.
  EXPECT_EQ(manager().FindNodeByName(node, L"", 0, root), 1);
  EXPECT_EQ(node.id, ids["b"]);
  EXPECT_EQ(manager().FindNodeByName(node, nullptr, 77, root), 1);
  EXPECT_EQ(node.id, ids["c"]);
  EXPECT_EQ(manager().FindNodeByType(node, root, 2), 1);
  EXPECT_EQ(manager().FindNodeByType(node, -1, 9), 0);
  QDClassifierNodeList all;
  manager().GetNodesOfType(all, -1);
  EXPECT_EQ(all.size(), 4u);
  EXPECT_EQ(manager().FindNodeIdByName(all, L"apartment"), ids["b"]);
  EXPECT_EQ(manager().FindNodeIdByName(all, L"none"), -1);

  // A record that carries an id gets a new one; ids keep growing after removals.
  node.id = 1;
  manager().AddNode(node);
  EXPECT_EQ(node.id, 5);
  EXPECT_EQ(manager().RemoveNode(5), 1);
  QDClassifierNode again;
  manager().AddNode(again);
  EXPECT_EQ(again.id, 6);
  EXPECT_EQ(manager().RemoveNode(5), 0);
  // A node with children stays, so no child is left without its parent.
  EXPECT_EQ(manager().RemoveNode(root), 0);
  EXPECT_EQ(manager().FindNode(node, root), 1);

  node.id = 99;
  EXPECT_EQ(manager().UpdateNode(node), 0);
  EXPECT_EQ(manager().SwapNodes(ids["a"], ids["a"]), 0);
  EXPECT_EQ(manager().SwapNodes(ids["a"], 99), 0);
  EXPECT_EQ(manager().SwapNodes(ids["a"], ids["c"]), 1);
  QDClassifierNodeList kids;
  manager().GetChildNodes(kids, root, -1, 1);
  EXPECT_EQ(names(kids), L",Apartment,Kitchen");
}

TEST_F(Nodes, DefaultChild) {
  const int32_t root = add("R", 4, "", L"Area");
  add("k", 1, "R", L"Kitchen");
  add("h", 1, "R", L"Hall");
  add("b", 2, "R", L"Loggia");
  const int32_t empty = add("E", 4, "", L"Empty");
  EXPECT_EQ(manager().GetDefaultNodeId(root, 1), ids["k"]);
  QDClassifierNode node;
  manager().FindNode(node, root);
  node.defaultRoom = L"HALL";
  manager().UpdateNode(node);
  EXPECT_EQ(manager().GetDefaultNodeId(root, 1), ids["h"]);
  EXPECT_EQ(manager().GetDefaultNodeId(root, 2), ids["b"]);
  EXPECT_EQ(manager().GetDefaultNodeId(empty, 1), -1);
  EXPECT_EQ(manager().GetDefaultNodeId(root, 0), -1);
  add("n", 2, "R", L"");
  EXPECT_EQ(manager().GetDefaultNodeId(root, 2), ids["b"]);
}

TEST_F(Nodes, SystemRootsAndCaptions) {
  EXPECT_EQ(manager().EnsureSystemNodes(), 1);
  QDClassifierNodeList roots;
  manager().GetNodesOfType(roots, -1);
  const int32_t types[] = {5, 6, 8, 7, 16, 24, 38, 40, 42, 44, 0};
  ASSERT_EQ(roots.size(), 11u);
  for (size_t i = 0; i < roots.size(); ++i) {
    EXPECT_EQ(roots[i].type, types[i]);
    EXPECT_EQ(roots[i].id, int32_t(i + 1));
    EXPECT_EQ(roots[i].parentId, -1);
    EXPECT_EQ(S(roots[i].name), S(manager().GetNodeTypeCaption(types[i])));
    EXPECT_EQ(roots[i].literationType, types[i] == 16 ? 7 : 0);
  }
  EXPECT_EQ(S(roots[4].name), L"Borders");
  manager().EnsureSystemNodes();
  roots.clear();
  manager().GetNodesOfType(roots, -1);
  EXPECT_EQ(roots.size(), 11u);
  QDClassifierNode next;
  manager().AddNode(next);
  EXPECT_EQ(next.id, 12);
  EXPECT_EQ(S(manager().GetNodeTypeCaption(38)), L"Equipment");
  EXPECT_EQ(S(manager().GetNodeTypeCaption(50)), L"Flat Part");
  EXPECT_EQ(S(manager().GetNodeTypeCaption(13)), L"");
  QD_LinetypeParams style;
  EXPECT_TRUE(style.IsDefault());
  style.m_scale = 1.000009;
  EXPECT_TRUE(style.IsDefault());
  style.m_scale = 1.00002;
  EXPECT_FALSE(style.IsDefault());
}
