// Dependence records: their statements, expressions, reversed copies, comparison and reference texts.
#include "PartFixture.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "entry/ModuleEntry.h"
#include "kyui/kyui_driver.h"
#include "testsupport/KyDrawingRoundTrip.h"
#include "stdpart/CChildPartWalker.h"
#include "stdpart/InsertContext.h"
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

// ---- passing changes between parts ----

namespace {

const double kLinkRodId = partId(0x4B10000000000021ULL);
const double kRingRodId = partId(0x4B10000000000022ULL);

const std::string& relationsLibrary() {
  static const std::string path = kyrtest::makeDatabase(
      "relations.db", kyrtest::shippedSchema() + sourceText("data/standards/05-parts-library.sql") +
                          sourceText("src/kyrparser/tests/data/parts_library.sql") +
                          sourceText("src/kyrparser/tests/data/relations_parts.sql"));
  return path;
}

double lengthOf(CKYRObject& part) {
  ParserVal l;
  part.m_publicVals.m_values.Find(L"L", l);
  return l.m_Num;
}

class PropagationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KYR_STANDARDS_DB", relationsLibrary().c_str(), 1);
    gCacheManager.ResetCache();
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
  }
  void TearDown() override {
    m_parts.clear();
    kyrStopObjectManagers();
    gCacheManager.ResetCache();
  }
  CKYRObject& make(double id) {
    MObjPtr<CKYRObject> part(new CKYRObject(0), false);
    EXPECT_EQ(m_inDocument ? gpKyObjManager->addToDocument(part, nullptr) : gpKyObjManager->addObject(part), S_OK);
    EXPECT_EQ(part->ChangePartId(id), S_OK);
    m_parts.push_back(part);
    return *part;
  }
  // A new dependence of holder on other, stored in both parts.
  StdConstraint link(CKYRObject& holder, CKYRObject& other, int32_t kind, int32_t sign, const wchar_t* own,
                     const wchar_t* theirs, const wchar_t* expr, uint32_t mode) {
    StdConstraint c;
    c.kind = kind;
    c.sign = sign;
    c.childId = holder.ID();
    c.parentId = other.ID();
    c.childName = own;
    c.parentName = theirs;
    c.flags = SCF_NEW | SCF_USER;
    StdConstraint::SetExpression(c, expr, mode);
    holder.m_links.Add(c);
    EXPECT_EQ(holder.SolveConstraints(), 0x4BA02u);
    return holder.m_links[holder.m_links.GetSize() - 1];
  }

  TestHost host;
  std::vector<MObjPtr<CKYRObject>> m_parts;
  bool m_inDocument = false;
};

}  // namespace

TEST_F(PropagationTest, ParamsFollowTheParentOneWayOrBoth) {
  CKYRObject& parent = make(kLinkRodId);
  CKYRObject& child = make(kLinkRodId);
  CKYRObject& passiveChild = make(kLinkRodId);
  ASSERT_EQ(lengthOf(parent), 100);
  link(child, parent, kStdParams, 1, L"L", L"", L"obj.L", SCF_BIDIRECT);
  link(passiveChild, parent, kStdParams, 1, L"L", L"", L"L", SCF_ONEWAY);
  EXPECT_EQ(parent.m_links.GetSize(), 2);
  EXPECT_EQ(parent.m_links[1].flags & SCF_MIRROR, SCF_MIRROR);

  parent.RunAction(L"Grow", nullptr);
  EXPECT_EQ(lengthOf(parent), 110);
  EXPECT_EQ(lengthOf(child), 110);
  EXPECT_EQ(lengthOf(passiveChild), 110);

  // The two-way child drives its parent back; the one-way child moves nobody and, its length
  // being driven, takes its parent's again.
  child.RunAction(L"Grow", nullptr);
  EXPECT_EQ(lengthOf(child), 120);
  EXPECT_EQ(lengthOf(parent), 120);
  EXPECT_EQ(lengthOf(passiveChild), 120);
  passiveChild.RunAction(L"Grow", nullptr);
  EXPECT_EQ(lengthOf(passiveChild), 120);
  EXPECT_EQ(lengthOf(parent), 120);
  EXPECT_EQ(lengthOf(child), 120);
  EXPECT_EQ(gpInsertContext->m_nPropagationDepth, 0);
}

TEST_F(PropagationTest, FormulaAndGeometricKinds) {
  CKYRObject& parent = make(kLinkRodId);
  CKYRObject& formula = make(kLinkRodId);
  CKYRObject& inserted = make(kLinkRodId);
  CKYRObject& mated = make(kLinkRodId);
  link(formula, parent, kStdParams, 1, L"L", L"", L"obj.L+5", 0);
  link(inserted, parent, kStdInsert, 1, L"P", L"P", L"3", SCF_ONEWAY);
  link(mated, parent, kStdMate, 0, L"P", L"P", L"2", SCF_ONEWAY);
  EXPECT_EQ(formula.m_links[0].flags & SCF_TEXT, SCF_TEXT);

  parent.RunAction(L"Grow", nullptr);
  EXPECT_EQ(lengthOf(formula), 115);
  parent.RunAction(L"Lift", nullptr);
  ParserVal p;
  ASSERT_TRUE(inserted.m_publicVals.m_values.Find(L"P", p));
  EXPECT_NEAR(p.m_Pnt.z, 37, 1e-9);
  ASSERT_TRUE(mated.m_publicVals.m_values.Find(L"P", p));
  EXPECT_NEAR(p.m_Pnt.z, 42, 1e-9);
  EXPECT_NEAR(p.m_Vec.z, -1, 1e-9);
}

TEST_F(PropagationTest, RingStopsAtFiftyOpenSendsOnce) {
  CKYRObject& a = make(kRingRodId);
  CKYRObject& b = make(kRingRodId);
  link(b, a, kStdParams, 1, L"L", L"", L"obj.L", SCF_BIDIRECT);
  KyUiDriver::instance().clearMessageBoxes();
  a.RunAction(L"Grow", nullptr);
  a.PropagateChange();
  EXPECT_EQ(KyUiDriver::instance().messageBoxes().size(), 1u);
  EXPECT_FALSE(gbRingAborted);
  EXPECT_EQ(gpInsertContext->m_nPropagationDepth, 0);

  // A part that sends nothing stops the bounce at once; the next edit travels again.
  a.m_bNoPropagation = 1;
  const double before = lengthOf(b);
  a.RunAction(L"Grow", nullptr);
  EXPECT_EQ(lengthOf(b), before);
  EXPECT_EQ(KyUiDriver::instance().messageBoxes().size(), 1u);
}

// ---- the script functions ----

namespace {

struct LinkScript {
  CMNTAnalyzer a;
  explicit LinkScript(CKYRObject& part) { a.LoadObject(&part, false); }
  ParserVal run(const std::wstring& text) {
    EXPECT_TRUE(a.CMAnalyzer::Run((L"r = " + text + L";").c_str())) << std::string(text.begin(), text.end());
    return a.CMAnalyzer::GetValue(L"r");
  }
};

}  // namespace

TEST_F(PropagationTest, LinkIdsThroughScripts) {
  CKYRObject& part = make(kLinkRodId);
  CKYRObject& other = make(kLinkRodId);
  part.m_specificIds.Add(other.ID());
  part.m_specificIds.Add(kyrWorkID());
  LinkScript s(part);
  s.a.CMAnalyzer::SetString(L"otherId", other.ID().ToString().c_str());
  EXPECT_EQ(s.run(L"getWorkId(0)").m_Str, other.ID().ToString());
  EXPECT_EQ(s.run(L"getWorkId(7)").m_Num, 0);
  EXPECT_EQ(part.m_specificIds.GetSize(), 8);
  EXPECT_EQ(s.run(L"getWorkId(-1)").m_Num, 0);  // refused, nothing grown
  EXPECT_EQ(part.m_specificIds.GetSize(), 8);
  EXPECT_EQ(s.run(L"setWorkId(0, 5)").m_Num, 1);
  EXPECT_TRUE(part.m_specificIds[0].IsNull());
  EXPECT_EQ(s.run(L"setWorkId(\"x\", otherId)").m_Num, 1);
  EXPECT_TRUE(part.m_specificIds[0].IsNull());
  s.run(L"setWorkId(1, otherId)");
  EXPECT_EQ(part.m_specificIds[1], other.ID());

  EXPECT_EQ(s.run(L"getChildrenCount()").m_Num, 0);
  s.run(L"setIdToObj(objectID, 1000, otherId)");
  EXPECT_EQ(part.GetChildId(), other.ID());
  EXPECT_EQ(s.run(L"getChildrenCount()").m_Num, 1);
  EXPECT_EQ(s.run(L"getChildId(0)").m_Str, other.ID().ToString());
  EXPECT_TRUE(s.run(L"getChildId(3)").IsUnknown());
  s.run(L"setIdToObj(otherId, 2000, objectID)");
  EXPECT_EQ(other.GetParentId(), part.ID());
  EXPECT_EQ(s.run(L"getIdFromObj(otherId, 3000)").m_Str, other.ID().ToString());
  EXPECT_TRUE(s.run(L"getIdFromObj(\"{00000000-0000-0000-0000-00000000DEAD}\", 0)").IsUnknown());
  EXPECT_EQ(s.run(L"getObjData(otherId, far)").m_Num, 1);
  EXPECT_EQ(s.a.CMAnalyzer::GetValue(L"far.L").m_Num, 100);
}

TEST_F(PropagationTest, DependencesSetThroughScripts) {
  CKYRObject& parent = make(kLinkRodId);
  CKYRObject& child = make(kLinkRodId);
  LinkScript s(child);
  s.a.CMAnalyzer::SetString(L"otherId", parent.ID().ToString().c_str());
  s.a.CMAnalyzer::SetString(L"P1", L"P");
  EXPECT_EQ(s.run(L"SetParamConstraint(L, otherId, L, \"obj.L*2;;\")").m_Num, 1);
  EXPECT_EQ(s.run(L"SetGeomConstraint(INSERT, 1, otherId, P1, obj.P, 3, 1)").m_Num, 1);
  EXPECT_EQ(s.run(L"SetGeomConstraint(INSERT, 1, otherId, P1, obj.P, 3, 1)").m_Num, 0);  // held already
  EXPECT_EQ(s.run(L"SetGeomConstraint(INSERT, 1, otherId, P1)").m_Num, 0);              // incomplete
  ASSERT_EQ(child.m_links.GetSize(), 2);
  EXPECT_EQ(child.m_links[0].expression.str(), L"obj.L*2");
  EXPECT_EQ(child.m_links[0].flags & SCF_TEXT, SCF_TEXT);
  EXPECT_EQ(child.m_links[1].childName.str(), L"P");
  EXPECT_EQ(child.m_links[1].parentName.str(), L"P");
  EXPECT_EQ(child.m_links[1].flags, SCF_NEW | SCF_USER | SCF_BIDIRECT);
  EXPECT_EQ(child.SolveConstraints(), 0x4BA02u);
  EXPECT_EQ(parent.m_links.GetSize(), 2);

  parent.RunAction(L"Grow", nullptr);
  EXPECT_EQ(lengthOf(child), 220);
  int32_t direction = 0;
  EXPECT_EQ(ConstraintReferenceText(parent.m_links[0], direction).str(), L"L=obj.L*2");

  // The last dependences go from both parts and wait, pending, in the part that runs the script.
  s.run(L"ResetLastConstraint()");
  EXPECT_EQ(parent.m_links.GetSize(), 0);
  ASSERT_EQ(child.m_links.GetSize(), 2);
  EXPECT_EQ(child.m_links[0].flags & SCF_NEW, SCF_NEW);
  s.run(L"ResetAllConstraint(otherId)");
  EXPECT_EQ(child.m_links.GetSize(), 0);
  EXPECT_EQ(parent.m_links.GetSize(), 0);
}

// ---- segments of an assembly ----

TEST_F(PropagationTest, WalkerHandsOutSegmentsInAxisOrder) {
  CKYRObject& shaft = make(kLinkRodId);
  shaft.m_lExFlags |= kStdStateVersion2;
  shaft.m_pntOrigin = KyGePoint3d(0, 0, 0);
  shaft.m_vecDirection = KyGeVector3d(1, 0, 0);
  const auto segment = [&](double x, double dir, uint32_t options, double length) -> CKYRObject& {
    CKYRObject& s = make(kLinkRodId);
    s.m_lFlags |= 0x2;
    s.m_lExFlags = (s.m_lExFlags & ~0xFFFFu) | options;
    s.m_pntOrigin = KyGePoint3d(x, 0, 0);
    s.m_vecDirection = KyGeVector3d(dir, 0, 0);
    s.m_params.m_values.SetByName(L"rValLen", ParserVal(length));
    shaft.m_childIds.Add(s.ID());
    return s;
  };
  CKYRObject& middle = segment(50, 1, 0x1, 20);
  CKYRObject& last = segment(120, -1, 0x1 | 0x4, 30);  // turned: keyed at 120 - 30
  CKYRObject& first = segment(10, 1, 0x1, 40);
  CKYRObject& other = segment(5, 1, 0x8, 5);
  shaft.m_childIds.Add(kyrWorkID());  // opens nothing: left out

  CChildPartWalker walker;
  walker.Collect(&shaft);
  EXPECT_EQ(walker.First(2, 1), first.ID());
  EXPECT_EQ(walker.Next(first.ID()), middle.ID());
  EXPECT_EQ(walker.Next(middle.ID()), last.ID());
  EXPECT_TRUE(walker.Next(last.ID()).IsNull());
  EXPECT_EQ(walker.First(2, 8), other.ID());
  EXPECT_EQ(walker.First(2, 4), last.ID());
  EXPECT_TRUE(walker.First(2, 2).IsNull());

  // The older model walks the chain of primary children from the first free one.
  CKYRObject& old = make(kLinkRodId);
  old.m_lExFlags &= ~kStdStateVersion2;
  CKYRObject& a = make(kLinkRodId);
  CKYRObject& b = make(kLinkRodId);
  a.m_lFlags |= 0x2;
  b.SetParentId(a.ID());
  a.SetChildId(b.ID());
  old.m_childIds.Add(b.ID());
  old.m_childIds.Add(a.ID());
  CChildPartWalker chain;
  chain.Collect(&old);
  EXPECT_EQ(chain.First(0x2, 0), a.ID());
  EXPECT_EQ(chain.Next(a.ID()), b.ID());
  EXPECT_TRUE(chain.Next(b.ID()).IsNull());
}

// ---- erasing related parts ----

namespace {
const double kChainLinkId = partId(0x4B10000000000023ULL);
}

TEST_F(PropagationTest, ErasingTheMiddleOfAChainJoinsItsEnds) {
  CKYRObject& a = make(kChainLinkId);
  CKYRObject& b = make(kChainLinkId);
  CKYRObject& c = make(kChainLinkId);
  // Parts loaded here read as the current model; the chain is of the older one.
  for (CKYRObject* part : {&a, &b, &c}) part->m_lExFlags &= ~kStdStateVersion2;
  a.SetChildId(b.ID());
  b.SetParentId(a.ID());
  b.SetChildId(c.ID());
  c.SetParentId(b.ID());
  c.m_specificIds.Add(b.ID());
  ASSERT_EQ(gpKyObjManager->eraseObject(b.ID()), S_OK);
  EXPECT_EQ(a.GetChildId(), c.ID());
  EXPECT_EQ(c.GetParentId(), a.ID());
  EXPECT_EQ(a.m_childIds.GetSize(), 1);
  EXPECT_EQ(c.m_parentIds.GetSize(), 1);
  ASSERT_EQ(c.m_specificIds.GetSize(), 1);
  EXPECT_TRUE(c.m_specificIds[0].IsNull());  // keeps its place
  EXPECT_TRUE(gpInsertContext->m_erasing.empty());
}

TEST_F(PropagationTest, AnAssemblyGoesWithItsLastPart) {
  CKYRObject& assembly = make(kLinkRodId);
  CKYRObject& first = make(kLinkRodId);
  CKYRObject& second = make(kLinkRodId);
  assembly.m_lFlags |= 0x4;
  for (CKYRObject* part : {&first, &second}) {
    assembly.m_childIds.Add(part->ID());
    part->m_ownerId = assembly.ID();
  }
  const kyrWorkID assemblyId = assembly.ID();
  gpKyObjManager->eraseObject(first.ID());
  MObjPtr<IKyObject> still(gpKyObjManager->getObject(assemblyId), false);
  EXPECT_TRUE(still);
  gbAssembling = true;
  gpKyObjManager->eraseObject(second.ID());
  gbAssembling = false;
  EXPECT_EQ(assembly.m_childIds.GetSize(), 0);
  MObjPtr<IKyObject> kept(gpKyObjManager->getObject(assemblyId), false);
  EXPECT_TRUE(kept);  // being put together: it stays

  assembly.m_childIds.Add(first.ID());
  first.OnLinkedObjectDeleted(kyrWorkID());  // a null id changes nothing
  assembly.OnLinkedObjectDeleted(first.ID());
  MObjPtr<IKyObject> gone(gpKyObjManager->getObject(assemblyId), false);
  EXPECT_FALSE(gone);
}

TEST_F(PropagationTest, ErasingALinkedPartDropsItsDependences) {
  CKYRObject& parent = make(kLinkRodId);
  CKYRObject& child = make(kLinkRodId);
  link(child, parent, kStdParams, 1, L"L", L"", L"obj.L", SCF_BIDIRECT);
  ASSERT_EQ(parent.m_links.GetSize(), 1);
  gpKyObjManager->eraseObject(parent.ID());
  EXPECT_EQ(child.m_links.GetSize(), 0);
  EXPECT_EQ(parent.m_links.GetSize(), 0);
}

TEST_F(PropagationTest, AnArborHandsItsPlaceOnTheShaftOn) {
  for (const wchar_t* element : {L"WP3", L"WP2"}) {
    CKYRObject& shaft = make(kLinkRodId);
    shaft.m_vecDirection = KyGeVector3d(1, 0, 0);
    shaft.m_publicVals.m_values.SetByName(L"strTheType", ParserVal(L"ValOwner"));
    CKYRObject* arbors[3];
    for (int i = 0; i < 3; ++i) {
      CKYRObject& a = make(kLinkRodId);
      a.m_pntOrigin = KyGePoint3d(10.0 * i, 0, 0);
      a.m_ownerId = shaft.ID();
      a.m_publicVals.m_values.SetByName(L"strTheType", ParserVal(L"Arbor"));
      arbors[i] = &a;
    }
    link(*arbors[1], *arbors[0], kStdInsert, 1, L"WP1", L"WP2", L"0", SCF_BIDIRECT);
    link(*arbors[1], shaft, kStdInsert, 1, L"WP1", element, L"0", SCF_BIDIRECT);
    link(*arbors[2], *arbors[1], kStdInsert, 1, L"WP1", L"WP2", L"0", SCF_ONEWAY);

    gpKyObjManager->eraseObject(arbors[1]->ID());
    CKYRObject& last = *arbors[2];
    ASSERT_EQ(last.m_links.GetSize(), 1) << element;
    const StdConstraint& handed = last.m_links[0];
    EXPECT_EQ(handed.kind, kStdInsert);
    EXPECT_EQ(handed.parentId, shaft.ID());
    EXPECT_EQ(handed.parentName.str(), std::wstring(element));
    EXPECT_EQ(handed.childName.str(), L"WP1");
    EXPECT_EQ(handed.expression.str(), L"0");
    EXPECT_EQ(handed.sign, std::wstring(element) == L"WP3" ? 0 : 1);
    // Solved at once: pending gone, placed; two-way only on the owner's "WP3".
    EXPECT_EQ(handed.flags, (std::wstring(element) == L"WP3" ? 0xC0u : 0x40u) | SCF_PLACED);
    EXPECT_EQ(shaft.m_links.GetSize(), 1);
    EXPECT_EQ(arbors[0]->m_links.GetSize(), 0);
  }
}

TEST_F(PropagationTest, UndoOfAnEraseBringsPartsAndDependencesBack) {
  IKyDocument* doc = nullptr;
  ASSERT_EQ(gpKyDocManager->createDocument(&doc, nullptr, true), S_OK);
  MObjPtr<IKyDocument> held(doc, false);
  m_inDocument = true;
  CKYRObject& parent = make(kLinkRodId);
  CKYRObject& child = make(kLinkRodId);
  CKYRObject& owner = make(kLinkRodId);
  owner.m_lFlags |= 0x4;
  owner.m_childIds.Add(child.ID());
  child.m_ownerId = owner.ID();
  link(child, parent, kStdParams, 1, L"L", L"", L"obj.L", SCF_BIDIRECT);

  ASSERT_EQ(doc->beginUndoStep(L"erase"), S_OK);
  gpKyObjManager->eraseObject(child.ID());
  doc->endUndoStep();
  EXPECT_EQ(parent.m_links.GetSize(), 0);
  EXPECT_FALSE(MObjPtr<IKyObject>(gpKyObjManager->getObject(owner.ID()), false));

  ASSERT_EQ(doc->undo(), S_OK);
  EXPECT_TRUE(MObjPtr<IKyObject>(gpKyObjManager->getObject(child.ID()), false));
  EXPECT_TRUE(MObjPtr<IKyObject>(gpKyObjManager->getObject(owner.ID()), false));
  EXPECT_EQ(parent.m_links.GetSize(), 1);
  EXPECT_EQ(child.m_links.GetSize(), 1);
  EXPECT_EQ(owner.m_childIds.GetSize(), 1);
  EXPECT_EQ(child.m_ownerId, owner.ID());
  // The restored link works again.
  parent.RunAction(L"Grow", nullptr);
  EXPECT_EQ(lengthOf(child), 110);
}

TEST_F(PropagationTest, DependencesWorkAfterTheDrawingIsReopened) {
  // The module's classes read the parts back.
  KyrParserInit();
  struct Stop {
    ~Stop() { KyrParserUnInit(); }
  } stop;
  IKyDocument* doc = nullptr;
  ASSERT_EQ(gpKyDocManager->createDocument(&doc, nullptr, true), S_OK);
  m_inDocument = true;
  kyrWorkID parentId, childId, followerId;
  {
    CKYRObject& parent = make(kLinkRodId);
    CKYRObject& child = make(kLinkRodId);
    CKYRObject& follower = make(kLinkRodId);
    link(child, parent, kStdParams, 1, L"L", L"", L"obj.L", SCF_BIDIRECT);
    link(follower, parent, kStdParams, 1, L"L", L"", L"obj.L+5", 0);
    parentId = parent.ID();
    childId = child.ID();
    followerId = follower.ID();
  }
  m_parts.clear();
  ASSERT_EQ(kyrTestSaveAndReopen(doc), S_OK);
  MObjPtr<IKyDocument> held(doc, false);
  MObjPtr<CKYRObject> parent(FindStdPart(parentId), false);
  MObjPtr<CKYRObject> child(FindStdPart(childId), false);
  MObjPtr<CKYRObject> follower(FindStdPart(followerId), false);
  ASSERT_TRUE(parent && child && follower);
  ASSERT_EQ(parent->m_links.GetSize(), 2);
  EXPECT_EQ(parent->m_links[1].flags & SCF_MIRROR, SCF_MIRROR);

  parent->RunAction(L"Grow", nullptr);
  EXPECT_EQ(lengthOf(*child), 110);
  EXPECT_EQ(lengthOf(*follower), 115);
  child->RunAction(L"Grow", nullptr);
  EXPECT_EQ(lengthOf(*parent), 120);
  EXPECT_EQ(lengthOf(*follower), 125);
}

TEST(InsertContextTest, WarningsAskForAtMostFiveUpdatesAPart) {
  KyInsertContext context;
  kyrWorkID a = newId(), b = newId();
  EXPECT_FALSE(context.WarnUpdate(a, 0));
  EXPECT_FALSE(context.WarnUpdate(a, 1));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(context.WarnUpdate(a, 5)) << i;
  EXPECT_FALSE(context.WarnUpdate(a, 5));
  EXPECT_TRUE(context.WarnUpdate(b, 5));
}

TEST_F(PropagationTest, PlatformDependencesTakeNothingIntoThePart) {
  CKYRObject& parent = make(kLinkRodId);
  CKYRObject& child = make(kLinkRodId);
  LinkScript s(child);
  s.a.CMAnalyzer::SetString(L"otherId", parent.ID().ToString().c_str());
  gbNewConstraint = true;
  EXPECT_EQ(s.run(L"SetParamConstraint(L, otherId, L, \"obj.L\")").m_Num, 0);
  EXPECT_EQ(s.run(L"SetGeomConstraint(MATE, 1, otherId, P, P, 0)").m_Num, 0);
  gbNewConstraint = false;
  EXPECT_EQ(child.m_links.GetSize(), 0);
  EXPECT_EQ(s.run(L"SetParamConstraint(-1, otherId, L, 5)").m_Num, 0);  // no name: nothing
  EXPECT_EQ(child.m_links.GetSize(), 0);
}

TEST_F(PropagationTest, TakingValuesFromAnotherPart) {
  CKYRObject& source = make(kLinkRodId);
  CKYRObject& target = make(kLinkRodId);
  source.RunAction(L"Grow", nullptr);
  source.SetScale(0.5);
  target.m_changeFlags = 0;
  EXPECT_EQ(target.copyFrom(nullptr, 0), E_FAIL);
  EXPECT_EQ(target.copyFrom(&source, 0), 0);
  EXPECT_EQ(lengthOf(target), 110);
  EXPECT_DOUBLE_EQ(target.getScale(), 0.5);
  EXPECT_EQ(target.m_changeFlags & 0x1001, 0x1001u);

  CKYRObject& ring = make(kRingRodId);  // another record: its change event runs with the values
  ring.copyFrom(&source, 0);
  EXPECT_EQ(lengthOf(ring), 111);

  source.m_lFlags |= 0x4;
  target.m_lFlags |= 0x800;
  EXPECT_EQ(target.copyFrom(&source, 0), 1);
  source.m_lFlags &= ~0x4u;

  // A copy keeps the dependences its script can serve.
  CKYRObject& parent = make(kLinkRodId);
  CKYRObject& copy = make(kLinkRodId);
  link(copy, parent, kStdParams, 1, L"L", L"", L"obj.L", SCF_BIDIRECT);
  link(copy, parent, kStdMate, 1, L"Nope", L"P", L"0", SCF_BIDIRECT);
  link(copy, parent, kStdParams, 1, L"Nope", L"", L"obj.L*2", 0);
  EXPECT_EQ(copy.copyFrom(&source, 0x2000000), 0);
  ASSERT_EQ(copy.m_links.GetSize(), 2);
  EXPECT_EQ(copy.m_links[1].flags & SCF_TEXT, SCF_TEXT);
  EXPECT_EQ(parent.m_links.GetSize(), 2);
}
