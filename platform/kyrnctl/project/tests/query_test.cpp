// The query language: a table of queries over one tree, malformed queries, escaping.
#include <gtest/gtest.h>

#include "kyrnctl/IKyPrjProject.h"
#include "kyrnctl/KyPrjQuery.h"

namespace {

struct Tree {
  MObjPtr<IKyPrjNode> root;
  Tree() {
    gpKyPrjManager->getTempNode(&root.p, L"CM");
    add(root, L"Rod", L"a", 1);
    MObjPtr<IKyPrjNode> d = add(root, L"RodDistrib", L"b", -2);
    add(d, L"Rod", L"c\"q", 0xFFFFFFFEu);
    MObjPtr<IKyPrjNode> task = add(root, L"Task", L"d", 7);
    MObjPtr<IKyInsertionNode> ins;
    task->createInsertion(&ins.p, 0, nullptr);
    ins->attachObjectID(kyrWorkID(KYR_GUID("11111111-0000-4000-8000-000000000001")));
  }
  MObjPtr<IKyPrjNode> add(MObjPtr<IKyPrjNode>& parent, const wchar_t* type, const wchar_t* id, uint32_t n) {
    MObjPtr<IKyPrjNode> node;
    parent->createChild(&node.p, type);
    node->setProperty(L"id", kyPropsObject, KYRVariant(id));
    node->setProperty(L"task_id", kyPropsProjectData, KYRVariant(n));
    return node;
  }
  std::wstring ids(const wchar_t* query, bool deep) {
    KyPrjNodeArray nodes;
    EXPECT_TRUE(SUCCEEDED(root->selectChilds(nodes, query, deep))) << query;
    std::wstring out;
    for (const auto& n : nodes) {
      KYRVariant v;
      n->getProperty(L"id", kyPropsObject, v);
      out += v.GetAsString().c_str();
      out += L",";
    }
    return out;
  }
};

TEST(PrjQuery, TableOfQueries) {
  Tree t;
  struct Case {
    const wchar_t* query;
    bool deep;
    const wchar_t* expected;
  } cases[] = {
      {L"*", true, L"a,b,c\"q,d,"},
      {L"*", false, L"a,b,d,"},
      {L"[node-type=\"Rod\"]", true, L"a,c\"q,"},
      {L"[node-type=\"Rod\"]", false, L"a,"},
      {L"[task_id=7]", true, L"d,"},
      {L"[task_id=-2]", true, L"b,c\"q,"},  // unsigned 0xFFFFFFFE compares as -2
      {L"[node-type=\"Task\"] and [task_id=7]", true, L"d,"},
      {L"[node-type=\"Rod\"] or [node-type=\"RodDistrib\"]", true, L"a,b,c\"q,"},
      {L"([node-type=\"Rod\"] or [node-type=\"RodDistrib\"]) and (not(ky:has-objects()))", true, L"a,b,c\"q,"},
      {L"ky:has-objects()", true, L"d,"},
      {L"[id=\"c\\\"q\"]", true, L"c\"q,"},
      {L"[node-type=\"Rod\"] or [id=\"b\"] and [task_id=1]", true, L"a,c\"q,"},  // and binds tighter
      {L"[node-type=\"Job\"] and (not([task_id=-2]))", true, L""},
      {L"[Id=\"a\"]", true, L""},  // names are case-sensitive
      {L"[task_id=\"7\"]", true, L"d,"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, t.ids(c.query, c.deep)) << c.query;
}

TEST(PrjQuery, MalformedQueriesAreErrorsNotPartialMatches) {
  Tree t;
  const wchar_t* bad[] = {L"", L"[node-type=\"Rod\"", L"[node-type=Rod]", L"[=\"x\"]", L"[a=\"x\"] and",
                          L"[a=\"x\"] xor [b=1]", L"not([a=1]", L"([a=1]))", L"* and [a=1]", L"[a=\"\\x\"]",
                          L"[a=99999999999999999999]", L"[a=1] [b=2]"};
  for (const wchar_t* q : bad) {
    KyPrjNodeArray nodes;
    EXPECT_EQ(E_INVALIDARG, t.root->selectChilds(nodes, q, true)) << q;
    EXPECT_TRUE(nodes.IsEmpty());
    MObjPtr<IKyPrjNode> one;
    EXPECT_EQ(E_INVALIDARG, t.root->selectChild(&one.p, q, true));
  }
  KyPrjNodeArray none;
  EXPECT_EQ(E_INVALIDARG, t.root->selectChilds(none, nullptr, true));
  std::wstring deep;
  for (int i = 0; i < 200; ++i) deep += L"(";
  deep += L"[a=1]";
  for (int i = 0; i < 200; ++i) deep += L")";
  KyPrjNodeArray nodes;
  EXPECT_EQ(E_INVALIDARG, t.root->selectChilds(nodes, deep.c_str(), true));
}

TEST(PrjQuery, BuilderEscapesValuesAndRefusesBadNames) {
  Tree t;
  const KyPrjQuery injected = KyPrjQuery::eq(L"id", L"x\"] or [node-type=\"Rod");
  EXPECT_EQ(L"", t.ids(injected.c_str(), true));
  EXPECT_EQ(L"c\"q,", t.ids(KyPrjQuery::eq(L"id", L"c\"q").c_str(), true));
  const KyPrjQuery q = KyPrjQuery::and_(KyPrjQuery::type(L"Rod"), KyPrjQuery::not_(KyPrjQuery::eq(L"task_id", -2)));
  EXPECT_EQ(L"a,", t.ids(q.c_str(), true));
  EXPECT_EQ(L"d,", t.ids(KyPrjQuery::hasObjects().c_str(), true));
  EXPECT_FALSE(KyPrjQuery::eq(L"a]=[b", L"x").isValid());
  EXPECT_EQ(L"\"a\\\\b\\\"\"", KyPrjQuoteValue(L"a\\b\""));
}

}  // namespace
