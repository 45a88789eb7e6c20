// Dependence records: their statements, expressions, reversed copies, comparison and reference texts.
#include "PartFixture.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "stdpart/StdRelations.h"

namespace {

StdConstraint record(int32_t kind, int32_t sign, const wchar_t* expr, uint32_t flags) {
  StdConstraint c;
  c.kind = kind;
  c.sign = sign;
  c.expression = expr;
  c.childName = L"own";
  c.parentName = L"other";
  c.flags = flags;
  return c;
}

kyrWorkID newId() {
  GUID g;
  CoCreateGuid(&g);
  return kyrWorkID(g);
}

}  // namespace

TEST(StdConstraintRecord, StatementByKindAndSign) {
  struct Case {
    int32_t kind, sign;
    uint32_t flags;
    const wchar_t* script;
  };
  const Case cases[] = {
      {kStdMate, 1, 0x40, L"own=projectOnPlane(own,obj.other, (5)*obj.rScl);"},
      {kStdMate, 0, 0x40, L"own=projectOnPlane(own,-obj.other, (5)*obj.rScl);"},
      {kStdInsert, 1, 0x40, L"own=obj.other-(5)*obj.rScl;"},
      {kStdInsert, 0, 0x40, L"own=- obj.other-(5)*obj.rScl;"},
      {kStdParams, 1, 0x40, L"own=obj.other;"},
      {kStdParams, 0, 0x60, L"own=5;"},
      {kStdAxis, 1, 0x40, L"own=Project(own,obj.other, (5)*obj.rScl);"},
      {kStdAxis, 0, 0x40, L"own=Project(own,-obj.other, (5)*obj.rScl);"},
      {kStdDirection, 1, 0x40, L"own=obj.other;"},
      {kStdDirection, 0, 0x40, L"own=-obj.other;"},
      {kStdReflection, 1, 0x40, L""},
      {kStdMate, 1, 0x0, L"5"},  // untyped: the expression is the statement
  };
  for (const Case& c : cases) {
    const StdConstraint r = record(c.kind, c.sign, L"5", c.flags);
    EXPECT_EQ(r.GetScript().str(), std::wstring(c.script)) << c.kind << " " << c.sign;
  }
  // A passive copy says nothing unless forced.
  const StdConstraint passive = record(kStdDirection, 1, L"0", 0x240);
  EXPECT_TRUE(passive.GetScript().IsEmpty());
  EXPECT_EQ(passive.GetScript(true).str(), L"own=obj.other;");
}

TEST(StdConstraintRecord, KindNames) {
  const std::pair<int32_t, const wchar_t*> names[] = {{1, L"Mate"},     {2, L"Insert"}, {8, L"Params"},
                                                       {16, L"Axis"},    {32, L"Undef"}, {64, L"Direction"},
                                                       {128, L"Undef"},  {0, L"Undef"},  {3, L"Undef"}};
  for (const auto& [kind, name] : names) EXPECT_STREQ(StdConstraint::KindName(kind), name);
}

TEST(StdConstraintRecord, ExpressionsAndFormulas) {
  StdConstraint mate = record(kStdMate, 1, L"", SCF_NEW | SCF_USER);
  ASSERT_TRUE(StdConstraint::SetExpression(mate, L"5;;", 0x80));
  EXPECT_EQ(mate.expression.str(), L"5");
  EXPECT_EQ(mate.flags & (SCF_TEXT | SCF_BIDIRECT), SCF_BIDIRECT);
  StdConstraint::SetExpression(mate, L"  a+1 ;", 0);
  EXPECT_EQ(mate.expression.str(), L"a+1 ");
  EXPECT_EQ(mate.flags & (SCF_TEXT | SCF_BIDIRECT), SCF_TEXT);
  StdConstraint::SetExpression(mate, L"-2.5", 0);
  EXPECT_EQ(mate.flags & SCF_TEXT, 0u);
  StdConstraint::SetExpression(mate, L"", 0);
  EXPECT_EQ(mate.flags & SCF_TEXT, SCF_TEXT);  // an empty offset is no number

  StdConstraint params = record(kStdParams, 0, L"", SCF_NEW | SCF_USER | SCF_TEXT);
  params.parentName = L"";
  StdConstraint::SetExpression(params, L"obj.Len", 0x80);
  EXPECT_EQ(params.parentName.str(), L"Len");
  EXPECT_EQ(params.sign, 1);
  EXPECT_EQ(params.flags & (SCF_TEXT | SCF_BIDIRECT), SCF_BIDIRECT);
  StdConstraint::SetExpression(params, L"bLen", 0x80);
  EXPECT_EQ(params.parentName.str(), L"bLen");
  StdConstraint::SetExpression(params, L"-obj.Len", 0x80);
  EXPECT_EQ(params.flags & (SCF_TEXT | SCF_BIDIRECT), SCF_TEXT);
  EXPECT_EQ(params.parentName.str(), L"bLen");
}

TEST(StdConstraintRecord, ReversedCopies) {
  StdConstraint mate = record(kStdMate, 1, L"10", SCF_USER | SCF_BIDIRECT);
  mate.childId = newId();
  mate.parentId = newId();
  StdConstraint copy;
  ASSERT_TRUE(mate.Reverse(copy));
  EXPECT_EQ(copy.expression.str(), L"-10");
  EXPECT_EQ(copy.childId, mate.parentId);
  EXPECT_EQ(copy.parentId, mate.childId);
  EXPECT_EQ(copy.childName.str(), L"other");
  EXPECT_EQ(copy.parentName.str(), L"own");
  EXPECT_TRUE(copy == mate);
  EXPECT_EQ(copy.flags & (SCF_MIRROR | SCF_REVERSED), SCF_REVERSED);
  StdConstraint back;
  copy.Reverse(back);
  EXPECT_EQ(back.expression.str(), L"10");
  EXPECT_EQ(back.flags & SCF_REVERSED, 0u);

  mate.flags &= ~SCF_BIDIRECT;
  mate.expression = L"  --3";
  mate.Reverse(copy);
  EXPECT_EQ(copy.expression.str(), L"3");
  EXPECT_EQ(copy.flags & SCF_MIRROR, SCF_MIRROR);  // one-way: the copy is passive

  struct Kept {
    int32_t kind, sign;
    const wchar_t* expr;
  };
  for (const Kept& k : {Kept{kStdAxis, 1, L"7"}, Kept{kStdParams, 1, L"Len"}, Kept{kStdInsert, 0, L"7"},
                        Kept{kStdInsert, 1, L"0"}}) {
    record(k.kind, k.sign, k.expr, SCF_USER | SCF_BIDIRECT).Reverse(copy);
    EXPECT_EQ(copy.expression.str(), std::wstring(k.expr)) << k.kind;
  }
  record(kStdParams, 1, L"a*2", SCF_USER | SCF_BIDIRECT | SCF_TEXT).Reverse(copy);
  EXPECT_EQ(copy.flags & SCF_MIRROR, SCF_MIRROR);
}

TEST(StdConstraintRecord, EqualAndMatching) {
  StdConstraint a = record(kStdInsert, 1, L"4", SCF_USER | SCF_BIDIRECT);
  a.childId = newId();
  a.parentId = newId();
  StdConstraint same = a;
  CoCreateGuid(&same.id.m_guid);
  EXPECT_TRUE(a.IsEqual(same));
  StdConstraint copy;
  a.Reverse(copy);
  EXPECT_FALSE(a.IsEqual(copy));
  EXPECT_TRUE(a.Matches(copy));
  EXPECT_TRUE(copy.Matches(a));
  StdConstraint elsewhere = copy;
  elsewhere.parentId = newId();
  EXPECT_FALSE(a.Matches(elsewhere));
}

TEST(StdConstraintRecord, ReferenceTexts) {
  struct Case {
    int32_t kind;
    uint32_t flags;
    const wchar_t* text;
    int32_t direction;
  };
  const Case cases[] = {
      {kStdMate, SCF_MIRROR, L"Plane1 ->(Mate)-> Plane2", kRefOutgoing},
      {kStdMate, SCF_MIRROR | SCF_BIDIRECT, L"Plane1 ->(Mate)-> Plane2", kRefOutgoing},
      {kStdInsert, SCF_BIDIRECT, L"Plane1 <-(Insert)-> Plane2", kRefMutual},
      {kStdReflection, 0, L"Plane1 <-(Undef)<- Plane2", kRefIncoming},
      {kStdParams, SCF_MIRROR | SCF_TEXT, L"Plane2=obj.L+5", kRefOutgoing},
      {kStdParams, SCF_TEXT, L"Plane1=obj.L+5", kRefIncoming},
  };
  for (const Case& c : cases) {
    StdConstraint r = record(c.kind, 1, L"obj.L+5", c.flags);
    r.childName = L"Plane1";
    r.parentName = L"Plane2";
    int32_t direction = 0;
    EXPECT_EQ(ConstraintReferenceText(r, direction).str(), std::wstring(c.text));
    EXPECT_EQ(direction, c.direction);
  }
}

// A record that is no longer pending is written into both parts, the copy reversed.
TEST_F(PartLibraryTest, SettingTheExpressionStoresBothCopies) {
  ASSERT_EQ(kyrStartObjectManagers(), S_OK);
  struct Stop {
    ~Stop() { kyrStopObjectManagers(); }
  } stop;
  MObjPtr<CKYRObject> child(new CKYRObject(0), false);
  MObjPtr<CKYRObject> parent(new CKYRObject(0), false);
  ASSERT_EQ(gpKyObjManager->addObject(child), S_OK);
  ASSERT_EQ(gpKyObjManager->addObject(parent), S_OK);
  StdConstraint mate = record(kStdMate, 1, L"1", SCF_NEW | SCF_USER | SCF_BIDIRECT);
  mate.childId = child->ID();
  mate.parentId = parent->ID();
  StdConstraint mirror;
  mate.Reverse(mirror);
  child->m_links.Add(mate);
  parent->m_links.Add(mirror);

  StdConstraint::SetExpression(mate, L"12", 0x80);
  EXPECT_EQ(child->m_links[0].expression.str(), L"1");  // pending: memory only
  mate.flags &= ~SCF_NEW;
  StdConstraint::SetExpression(mate, L"12", 0x80);
  EXPECT_EQ(child->m_links[0].expression.str(), L"12");
  EXPECT_EQ(parent->m_links[0].expression.str(), L"-12");
  EXPECT_EQ(parent->m_links[0].flags & SCF_REVERSED, SCF_REVERSED);
  EXPECT_EQ(child->m_changeFlags & 0x100, 0x100u);
  EXPECT_EQ(parent->m_changeFlags & 0x100, 0x100u);
}
