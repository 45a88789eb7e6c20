// The current roughness sign: its stream block, layout, properties, leader rules and corner fit, the
// command surf run as a user runs it, and the dialog's Cancel.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/TsModule.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyFormatManager.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyDrawingStandard.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_layout.h"
#include "kyui/kyui_messages.h"
#include "roughness/KyMakerRoughness.h"
#include "roughness/dlgRoughness.h"
#include "frame/KyCommon.h"
#include "kyrnctl/CxFtEdit.h"
#include "roughness/RoughnessBindings.h"
#include "kyrrt/KyrModules.h"
#include "testsupport/KyDocumentTest.h"

namespace {
using P = KyGePoint3d;
constexpr double kPi = 3.14159265358979323846;

// Answers from a list; each answer may hold Shift down from then on.
class ShiftInput : public IKyInputProvider {
 public:
  void add(KyInputKind kind, const P& p, const kyrWorkID& id = kyrWorkID(), bool shift = false) {
    KyInputAnswer a;
    a.kind = kind;
    a.point = p;
    a.id = id;
    m_answers.push_back({a, shift});
  }
  HRESULT nextAnswer(const KyInputRequest&, KyInputAnswer& answer) override {
    if (m_answers.empty()) return E_ABORT;
    answer = m_answers.front().first;
    KyUiDriver::instance().setKeyDown(VK_SHIFT, m_answers.front().second);
    m_answers.erase(m_answers.begin());
    return S_OK;
  }
  void refuse(const std::wstring&) override {}
  bool isKeyHeld(int vk) override { return KyUiDriver::instance().keyDown(vk); }
  size_t pending() const { return m_answers.size(); }

 private:
  std::vector<std::pair<KyInputAnswer, bool>> m_answers;
};

class RoughnessTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    RegisterTsStrings();
    if (gpKyContext) gpKyContext->unregisterCommand(L"surf");
    RegisterRoughnessSymbols();
    gpKyObjManager->registerClass(IID_IKyEntityRoughness, CreateEntityRoughness, L"Surface texture", 187, L"Roughness", 0, nullptr);
    kyrSetDrawingStandard(1);
    kyrStartEntityMonitor();
    m_previous = kyrSetInputProvider(&m_input);
    KyUiDriver::instance().clear();
  }
  void TearDown() override {
    kyrSetInputProvider(m_previous);
    KyUiDriver::instance().setKeyDown(VK_SHIFT, false);
    KyUiDriver::instance().clear();
    KyUiDriver::instance().clearErrors();
    kyrSetDrawingStandard(1);
    CdlgRoughness::s_backupFailAfter = -1;
    KyDocumentTest::TearDown();
  }
  CKyEntityRoughness* sign(bool inDocument = true) {
    return dynamic_cast<CKyEntityRoughness*>(make(IID_IKyEntityRoughness, inDocument));
  }
  kyrWorkID line(const P& a, const P& b) {
    IKyObject* o = make(IID_IKyLine);
    face<IKyLine>(o, IID_IKyLine)->set(a, b);
    return o->ID();
  }
  static void dialog(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK) << l;
  }
  std::vector<CKyEntityRoughness*> signs() {
    std::vector<CKyEntityRoughness*> out;
    kyrWorkIDArray ids;
    m_doc->getObjectIds(ids);
    for (const kyrWorkID& id : ids) {
      MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
      if (auto* s = dynamic_cast<CKyEntityRoughness*>(o.p)) {
        m_keep.push_back(o);
        out.push_back(s);
      }
    }
    return out;
  }
  static void fill(CKyEntityRoughness* s) {
    s->setOrigin(P(10, 20, 5));
    s->setSurfPar2(L"Ra 3,2");
    s->setSurfPar1(L"Rz 20");
    s->setSurfPar3(L"2,5");
    s->setSurfMethod(L"Grinding");
    s->setSurfAllowance(L"0,5");
    s->setFlags(kSurfRemove | kSurfContour);
    s->setSurfDir(7);
    s->setReversed(false);
    s->setArrowKind(2);
    s->addSegment(P(0, 0, 0), P(10, 20, 0), -1, 2, 1.0, -1.0, KyGeometryParam());
    s->setRackLength(-20);
    s->setSurfPos(0.25);
  }
  static void expectSame(CKyEntityRoughness* a, CKyEntityRoughness* b) {
    EXPECT_TRUE(a->getOrigin().isEqualTo(b->getOrigin()));
    EXPECT_DOUBLE_EQ(a->getAngle(), b->getAngle());
    EXPECT_DOUBLE_EQ(a->getRackLength(), b->getRackLength());
    EXPECT_DOUBLE_EQ(a->getSurfPos(), b->getSurfPos());
    for (auto get : {&CKyEntityRoughness::getSurfPar2, &CKyEntityRoughness::getSurfPar1, &CKyEntityRoughness::getSurfPar3,
                     &CKyEntityRoughness::getSurfMethod, &CKyEntityRoughness::getSurfAllowance})
      EXPECT_STREQ((a->*get)(), (b->*get)());
    EXPECT_EQ(a->getFlags(), b->getFlags());
    EXPECT_EQ(a->getSurfDir(), b->getSurfDir());
    EXPECT_EQ(a->getReversed(), b->getReversed());
    EXPECT_EQ(a->getArrowKind(), b->getArrowKind());
    EXPECT_EQ(a->getNumSegments(), b->getNumSegments());
    EXPECT_DOUBLE_EQ(a->rememberedShelf(), b->rememberedShelf());
    EXPECT_EQ(a->shelfMemory(), b->shelfMemory());
  }
  // A block of the given version with the fields up to 1.1 (and 1.2's and 1.4's when asked), then
  // what follows.
  static void writeBlock(IKyrStream* s, WORD major, WORD minor, bool extra) {
    CKyEntityRoughness leaderSource;
    s->putVersion(major, minor, 0);
    leaderSource.CKyBaseLeader::onWrite(s);
    s->putPoint(P(1, 2, 0));
    s->putDouble(0.5);
    s->putDouble(12.0);
    s->putDouble(0.75);
    for (const wchar_t* t : {L"A", L"B", L"C", L"D"}) s->putString(t, -1);
    s->putDword(3);
    s->putWorkID(kyrWorkID(), -1);
    s->putDword(4);
    s->putBool(false);
    KyGeometryParam().write(s);
    if (minor >= 2) {
      s->putDword(10);
      s->putString(L"0,3", -1);
    }
    if (minor >= 4) {
      s->putDouble(7.0);
      s->putBool(true);
    }
    if (extra) {
      s->putDouble(99.0);
      s->putString(L"later field", -1);
    }
    s->writeVersionBlockEnd();
  }

  ShiftInput m_input;
  IKyInputProvider* m_previous = nullptr;
};

// ---------------------------------------------------------------- stream

TEST_F(RoughnessTest, EveryFieldRoundTripsThroughTheStreamAndTheTextForm) {
  CKyEntityRoughness* a = sign();
  CKyEntityRoughness* fresh = sign(false);
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(fresh->onWrite(s.p), S_OK);
  s->seekStart();
  CKyEntityRoughness* defaults = sign(false);
  defaults->setFlags(5);
  ASSERT_EQ(defaults->onRead(s.p), S_OK);
  EXPECT_EQ(defaults->getFlags(), 0);
  EXPECT_DOUBLE_EQ(defaults->getSurfPos(), 0.5);
  EXPECT_TRUE(defaults->getReversed());
  EXPECT_TRUE(defaults->shelfMemory());
  EXPECT_EQ(defaults->getArrowKind(), 0);

  fill(a);
  EXPECT_EQ(a->getOrigin().z, 0.0);
  KyrStringW text;
  ASSERT_EQ(a->saveToString(text), S_OK);
  CKyEntityRoughness* b = sign();
  ASSERT_EQ(b->loadFromString(text.c_str()), S_OK);
  expectSame(a, b);
  EXPECT_EQ(b->getSurfDir(), 7);
  KYRVariant dir;
  EXPECT_EQ(b->getProperty(L"SurfDir", 0, dir), HRESULT(0x0004BA07));
  KyPropertyInfo info;
  ASSERT_EQ(b->getPropertyInfo(L"SurfDir", info, 0), S_OK);
  EXPECT_EQ(info.m_vChoices.GetAt(dir.GetAsInt()).GetAsString(), KyrStringW(L"Non-directional"));

  const std::vector<IKyObject*> reopened = saveAndReopen();
  ASSERT_EQ(reopened.size(), 2u);
  expectSame(a, dynamic_cast<CKyEntityRoughness*>(reopened[1]));
}

TEST_F(RoughnessTest, OlderBlocksTakeTheirDefaultsAndNewerMajorsAreRefused) {
  struct Case {
    WORD minor;
    int32_t arrow;
    const wchar_t* allowance;
    bool memory;
  };
  for (const Case& c : {Case{1, 1, L"", false}, Case{3, 10, L"0,3", false}, Case{4, 10, L"0,3", true}}) {
    MObjPtr<IKyrStream> s(kyrCreateStream(), false);
    writeBlock(s.p, 1, c.minor, false);
    s->seekStart();
    CKyEntityRoughness* r = sign();
    r->PR()->SetString(kRpTextStyle, L"Own");
    ASSERT_EQ(r->onRead(s.p), S_OK) << c.minor;
    EXPECT_EQ(r->getArrowKind(), c.arrow) << c.minor;
    EXPECT_STREQ(r->getSurfAllowance(), c.allowance) << c.minor;
    EXPECT_EQ(r->shelfMemory(), c.memory) << c.minor;
    EXPECT_STREQ(r->getSurfMethod(), L"D");
    EXPECT_EQ(r->getFlags(), 3);
    // Blocks before 1.3 take the drawing's current text style; 1.3 keeps the sign's own.
    EXPECT_EQ(r->PR()->GetString(kRpTextStyle) == KyrStringW(L"Own"), c.minor >= 3) << c.minor;
    if (c.minor < 4) {
      EXPECT_EQ(r->shelfMode(), 0);
    }
  }

  // 2.0 is refused with its report; 1.9 reads as 1.4 and the block after it reads whole.
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  writeBlock(s.p, 2, 0, false);
  writeBlock(s.p, 1, 9, true);
  writeBlock(s.p, 1, 4, false);
  s->seekStart();
  kyrResetNewerVersionReport();
  CKyEntityRoughness* r = sign();
  EXPECT_EQ(r->onRead(s.p), HRESULT(0x8004BA10));
  KyrStringW name;
  DWORD version = 0;
  ASSERT_TRUE(kyrLastNewerVersionReport(name, version));
  EXPECT_EQ(name, KyrStringW(L"Surface texture"));
  EXPECT_EQ(version, DWORD(2) << 16);
  EXPECT_FALSE(r->shelfMemory());
  ASSERT_EQ(r->onRead(s.p), S_OK);
  EXPECT_DOUBLE_EQ(r->rememberedShelf(), 7.0);
  CKyEntityRoughness* next = sign();
  ASSERT_EQ(next->onRead(s.p), S_OK);
  EXPECT_STREQ(next->getSurfPar2(), L"A");
  EXPECT_DOUBLE_EQ(next->getSurfPos(), 0.75);
}

// ---------------------------------------------------------------- layout

TEST_F(RoughnessTest, LegsAndLinesFollowTheStandardAndTheTexts) {
  double h1 = 0, h2 = 0, w = 0;
  struct Iso {
    double h, h1, h2;
  };
  for (const Iso& c : {Iso{2.5, 3.5, 7.5}, Iso{3.5, 5, 10.5}, Iso{3.6, 7, 15}, Iso{20, 28, 60}, Iso{25, 28, 60}}) {
    CKyEntityRoughness::IsoSignSizes(c.h, h1, h2, w);
    EXPECT_DOUBLE_EQ(h1, c.h1) << c.h;
    EXPECT_DOUBLE_EQ(h2, c.h2) << c.h;
  }

  CKyEntityRoughness* r = sign();
  MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
  RoughnessLayout L;
  // ESKD, text 5, sign height 10, no text: the long leg is 10, the top line 0.
  ASSERT_EQ(r->LayoutSign(L, b.p, KyrStringW()), 0);
  EXPECT_NEAR(L.points[3].distanceTo(L.points[2]), 10 * 1.154701, 1e-9);
  EXPECT_TRUE(L.points[4].isEqualTo(L.points[3]));
  r->setSurfPar2(L"a");
  r->setSurfPar1(L"b");
  r->setSurfPar3(L"c");
  ASSERT_EQ(r->LayoutSign(L, b.p, KyrStringW()), 0);
  EXPECT_NEAR(L.points[3].distanceTo(L.points[2]), 23 * 1.154701, 1e-9);
  // The common sign is half as large again.
  r->setSurfPar2(L""), r->setSurfPar1(L""), r->setSurfPar3(L"");
  r->setFlags(kSurfCommon);
  ASSERT_EQ(r->LayoutSign(L, b.p, KyrStringW()), 0);
  EXPECT_NEAR(L.points[3].distanceTo(L.points[2]), 15 * 1.154701, 1e-9);
  EXPECT_DOUBLE_EQ(L.textOffset, 2.0);
  kyrSetDrawingStandard(2);
  r->setFlags(0);
  ASSERT_EQ(r->LayoutSign(L, b.p, KyrStringW()), 0);
  EXPECT_NEAR(L.points[3].distanceTo(L.points[2]), 15 * 1.154701, 1e-9);  // h 5: H2 15
  EXPECT_EQ(r->LayoutSign(L, nullptr, KyrStringW()), 1);

  struct Lines {
    const wchar_t *p2, *p1, *p3;
    int32_t dir, n, i3;
    const wchar_t* l3;
  };
  for (const Lines& c : {Lines{L"", L"x", L"", 0, 1, 2, L"x"}, Lines{L"", L"", L"", 3, 1, 1, L""},
                         Lines{L"a", L"b", L"c", 0, 3, 3, L"c"}, Lines{L"a", L"", L"", 0, 1, 1, L"a"}}) {
    r->setSurfPar2(c.p2), r->setSurfPar1(c.p1), r->setSurfPar3(c.p3), r->setSurfDir(c.dir);
    KyrStringW l1, l2, l3;
    int32_t i1 = 0, i2 = 0, i3 = 0;
    EXPECT_EQ(r->TextLines(&l1, &l2, &l3, &i1, &i2, &i3), c.n);
    EXPECT_STREQ(l3.c_str(), c.l3);
    if (*c.l3) {
      EXPECT_EQ(i3, c.i3);
    }
  }
}

TEST_F(RoughnessTest, TheSignDrawsOnItsRackWithTextsReadingLeftToRight) {
  CKyEntityRoughness* r = sign();
  r->setSurfPar2(L"Ra 3,2");
  r->setFlags(kSurfRemove);
  r->addSegment(P(0, 0, 0), P(0, 0, 0), -1, 1, 1.0, -1.0, KyGeometryParam());
  r->setOrigin(P(0, 10, 0));
  r->setRackLength(20);
  r->setSurfPos(0.5);
  kyrGeomEntArray parts = drawn(r);
  bool rack = false, bar = false;
  for (const KyrEntityGeometry& e : parts) {
    if (e.geometryType() != kKyrLine) continue;
    const P s = e.line()->startPoint(), t = e.line()->endPoint();
    rack = rack || (s.isEqualTo(P(0, 10, 0)) && t.isEqualTo(P(20, 10, 0)));
    bar = bar || std::fabs(s.distanceTo(t) - 5 * 1.154701) < 1e-6;
  }
  EXPECT_TRUE(rack);
  EXPECT_TRUE(bar);
  kyrGeomEntArray outline;
  ASSERT_EQ(r->getHighlightContour(outline), S_OK);
  ASSERT_EQ(outline.GetSize(), 1);
  EXPECT_TRUE(outline[0].pline()->isClosed());
  EXPECT_EQ(outline[0].pline()->numVerts(), 8);  // with a top line
  EXPECT_EQ(texts(parts), std::vector<std::wstring>{L"Ra 3,2"});

  // Turned past a quarter, the texts still read from the left.
  CKyEntityRoughness* turned = sign();
  turned->setSurfPar2(L"Rz 20");
  turned->setAngle(179 * kPi / 180);
  for (const KyrEntityGeometry& e : drawn(turned))
    if (e.geometryType() == kKyrText) {
      EXPECT_GT(e.text()->m_direction.x, 0.9);
    }
}

// ---------------------------------------------------------------- properties, leaders, corner

TEST_F(RoughnessTest, PropertiesCheckTheirValues) {
  CKyEntityRoughness* r = sign();
  KyrArray<KyrStringW> keys;
  r->getPropertyNames(keys, 0);
  EXPECT_EQ(keys.GetSize(), 15);
  kyrSetDrawingStandard(2);
  keys.RemoveAll();
  r->getPropertyNames(keys, 0);
  EXPECT_EQ(keys.GetSize(), 16);

  struct Set {
    const wchar_t* key;
    KYRVariant value;
    HRESULT hr;
  };
  const Set cases[] = {
      {L"Angle", KYRVariant(450.0), S_OK},         {L"SurfPos", KYRVariant(1.7), S_OK},
      {L"SurfPos", KYRVariant(L"0.5"), E_INVALIDARG}, {L"SurfType", KYRVariant(L"Material should be removed"), S_OK},
      {L"SurfBrackets", KYRVariant(true), E_INVALIDARG}, {L"SurfCommon", KYRVariant(true), S_OK},
      {L"SurfBrackets", KYRVariant(true), S_OK},   {L"Angle", KYRVariant(10.0), E_INVALIDARG},
      {L"SurfCommon", KYRVariant(false), S_OK},    {L"SurfDir", KYRVariant(int32_t(8)), E_INVALIDARG},
      {L"Unknown", KYRVariant(1.0), E_INVALIDARG},
  };
  for (const Set& c : cases) EXPECT_EQ(r->setProperty(c.key, 0, c.value), c.hr) << c.key;
  EXPECT_DOUBLE_EQ(r->getAngle(), kPi / 2);
  EXPECT_DOUBLE_EQ(r->getSurfPos(), 1.0);
  EXPECT_EQ(r->getFlags(), kSurfRemove);  // the common sign's brackets went with it
  KyrStringW key;
  int32_t flag = 0;
  EXPECT_EQ(r->getTextPropertyKey(4, key, flag), S_OK);
  EXPECT_EQ(key, KyrStringW(L"SurfMethod"));
  EXPECT_EQ(r->getTextPropertyKey(6, key, flag), E_INVALIDARG);
}

TEST_F(RoughnessTest, LeadersFollowTheRoughnessRules) {
  struct Case {
    DWORD standard;
    bool common;
    int32_t segments, parent;
    HRESULT hr;
  };
  for (const Case& c : {Case{1, false, 1, -1, S_OK}, Case{1, false, 3, -1, HRESULT(0x8004BA13)}, Case{1, false, 1, 0, HRESULT(0x8004BA14)},
                        Case{2, false, 3, 0, S_OK}, Case{2, true, 1, -1, HRESULT(0x8004BA16)}}) {
    kyrSetDrawingStandard(c.standard);
    CKyEntityRoughness* r = sign();
    r->setOrigin(P(0, 0, 0));
    if (c.parent == 0) r->addSegment(P(-5, -5, 0), P(0, 0, 0), -1, 1, 1.0, -1.0, KyGeometryParam());
    r->setFlags(c.common ? kSurfCommon : 0);
    CKyEntityRoughness* other = sign();
    for (int i = 0; i < c.segments; ++i) other->addSegment(P(-10 - i, 5, 0), P(-9 - i, 5, 0), i - 1, 1, 1.0, -1.0, KyGeometryParam());
    EXPECT_EQ(r->addBaseLeader(other, c.parent), c.hr) << c.standard << c.segments;
    if (c.hr == S_OK && c.parent == -1) {
      EXPECT_DOUBLE_EQ(r->getRackLength(), 10.0);  // the leader comes from the left
      EXPECT_DOUBLE_EQ(r->getSurfPos(), 0.5);
    }
    KyrStringW text;
    if (FAILED(c.hr)) {
      EXPECT_EQ(r->getErrorMessage(text, c.hr), S_OK);
      EXPECT_FALSE(text.IsEmpty());
    }
  }
  CKyEntityRoughness* r = sign();
  KyrStringW text;
  r->getErrorMessage(text, HRESULT(0x8004BA16));
  EXPECT_EQ(text, KyrStringW(L"Cannot add segment to common roughness"));
  kyrSetDrawingStandard(1);
  const int32_t* arrows = nullptr;
  int32_t count = 0;
  r->GetAllowedArrows(arrows, count);
  EXPECT_EQ(count, 2);
}

TEST_F(RoughnessTest, TheCommonSignFitsIntoTheCorner) {
  CKyEntityRoughness* r = sign();
  r->setFlags(kSurfCommon);
  r->fitToCorner(P(400, 300, 0));
  // h 7.5, long leg 15: 5 left and below the corner, less the sign.
  EXPECT_NEAR(r->getOrigin().x, 400 - 5 - std::tan(kPi / 6) * 15, 1e-9);
  EXPECT_NEAR(r->getOrigin().y, 300 - 5 - 15, 1e-9);
  r->setFlags(kSurfCommon | kSurfBrackets);
  r->fitToCorner(P(400, 300, 0));
  const double bracket = 15 / 3.5 + 0.5 * (7.5 / 1.5 * 1.154701) + (15 / 1.5 * 1.154701) / 2 + 15 / 3.5;
  EXPECT_NEAR(r->getOrigin().x, 400 - 5 - bracket - std::tan(kPi / 6) * 15, 1e-9);
}

// ---------------------------------------------------------------- the command

TEST_F(RoughnessTest, SurfPlacesASignOnItsLeaderAndLinksIt) {
  const kyrWorkID l = line(P(0, 0, 0), P(100, 0, 0));
  dialog({"@set 1202 Ra 3,2", "@select 40020 1", "@press OK"});
  m_input.add(KyInputKind::Pick, P(30, 0, 0), l);
  m_input.add(KyInputKind::Point, P(50, 30, 0));
  m_input.add(KyInputKind::Point, P(80, 30, 0));
  OnSurfCommand(nullptr);
  const auto all = signs();
  ASSERT_EQ(all.size(), 1u);
  CKyEntityRoughness* r = all[0];
  EXPECT_STREQ(r->getSurfPar2(), L"Ra 3,2");
  EXPECT_EQ(r->getSurfDir(), 1);
  ASSERT_EQ(r->getNumSegments(), 1);
  EXPECT_TRUE(r->getSegStart(0).isEqualTo(P(30, 0, 0)));
  EXPECT_TRUE(r->getSegEnd(0).isEqualTo(P(50, 30, 0)));
  EXPECT_DOUBLE_EQ(r->getRackLength(), 35.0);  // 5 beyond the cursor with shelf mode 0
  EXPECT_FALSE(r->getSegParam(0).isNull());
}

TEST_F(RoughnessTest, EnterAtTheFirstPointLeavesTheSignAlongTheLineAndItFollowsTheLine) {
  const kyrWorkID l = line(P(0, 0, 0), P(100, 100, 0));
  dialog({"@press OK"});
  m_input.add(KyInputKind::Pick, P(50, 50, 0), l);
  m_input.add(KyInputKind::Enter, P());
  OnSurfCommand(nullptr);
  auto all = signs();
  ASSERT_EQ(all.size(), 1u);
  CKyEntityRoughness* r = all[0];
  EXPECT_EQ(r->getNumSegments(), 0);
  EXPECT_TRUE(r->getOrigin().isEqualTo(P(50, 50, 0)));
  EXPECT_NEAR(std::fabs(std::remainder(r->getAngle() - kPi / 4, kPi)), 0.0, 1e-9);
  KyGeometryParam snap;
  r->getSnap(snap);
  ASSERT_FALSE(snap.isNull());

  // The line turns to the X axis: the sign goes with it and lies along it.
  MObjPtr<IKyObject> lineObject(gpKyObjManager->getObject(l), false);
  face<IKyLine>(lineObject.p, IID_IKyLine)->set(P(0, 0, 0), P(100, 0, 0));
  gpKyObjManager->updateAll();
  EXPECT_NEAR(r->getOrigin().y, 0.0, 1e-9);
  EXPECT_NEAR(std::sin(r->getAngle()), 0.0, 1e-9);
}

TEST_F(RoughnessTest, CancelInTheDialogLeavesNothingAndSetNextPlacesASeries) {
  line(P(0, 0, 0), P(100, 0, 0));
  dialog({"@press Cancel"});
  m_input.add(KyInputKind::Point, P(10, 0, 0));
  m_input.add(KyInputKind::Enter, P());
  OnSurfCommand(nullptr);
  EXPECT_EQ(m_doc->getObjectCount(), 1);

  dialog({"@set 1203 Rz 40", "@check 1205 1", "@press OK"});
  m_input.add(KyInputKind::Point, P(10, 0, 0));
  m_input.add(KyInputKind::Enter, P());
  m_input.add(KyInputKind::Point, P(20, 0, 0));
  m_input.add(KyInputKind::Enter, P());
  m_input.add(KyInputKind::Point, P(30, 0, 0));
  m_input.add(KyInputKind::Cancel, P());
  OnSurfCommand(nullptr);
  const auto all = signs();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_STREQ(all[1]->getSurfPar1(), L"Rz 40");
  EXPECT_TRUE(all[1]->getOrigin().isEqualTo(P(20, 0, 0)));
}

TEST_F(RoughnessTest, ShiftHeldSlidesTheSignOntoTheProlongationWithAnExtensionLine) {
  const kyrWorkID l = line(P(0, 0, 0), P(40, 0, 0));
  dialog({"@press OK"});
  m_input.add(KyInputKind::Hover, P(20, 0, 0), l, true);
  m_input.add(KyInputKind::Point, P(60, 5, 0), kyrWorkID(), true);
  m_input.add(KyInputKind::Enter, P(), kyrWorkID(), true);
  OnSurfCommand(nullptr);
  const auto all = signs();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0]->getOrigin().isEqualTo(P(60, 0, 0)));
  EXPECT_EQ(m_doc->getObjectCount(), 3);  // the line, its extension and the sign

  // Cancelled in the dialog, the sign goes and its extension line with it.
  dialog({"@press Cancel"});
  m_input.add(KyInputKind::Hover, P(20, 0, 0), l, true);
  m_input.add(KyInputKind::Point, P(-30, 5, 0), kyrWorkID(), true);
  m_input.add(KyInputKind::Enter, P(), kyrWorkID(), true);
  OnSurfCommand(nullptr);
  EXPECT_EQ(m_doc->getObjectCount(), 3);
}

// ---------------------------------------------------------------- the dialog

TEST_F(RoughnessTest, CancelRestoresTheSignAlsoWithoutABackupCopy) {
  for (int failAfter : {-1, 0}) {
    CdlgRoughness::s_backupFailAfter = failAfter;
    CKyEntityRoughness* r = sign();
    r->setSurfPar2(L"Ra 1,6");
    r->setOrigin(P(5, 5, 0));
    r->setAngle(0.3);
    r->setArrowKind(1);
    dialog({"@set 1202 Ra 6,3", "@set 1201 Milling", "@click 32815", "@click 32817", "@select 40020 3", "@press Cancel"});
    EXPECT_EQ(ShowRoughnessDialog(r, nullptr, false, HWND()), S_FALSE);
    EXPECT_STREQ(r->getSurfPar2(), L"Ra 1,6") << failAfter;
    EXPECT_STREQ(r->getSurfMethod(), L"") << failAfter;
    EXPECT_EQ(r->getFlags(), 0) << failAfter;
    EXPECT_EQ(r->getSurfDir(), 0) << failAfter;
    EXPECT_DOUBLE_EQ(r->getAngle(), 0.3) << failAfter;
    EXPECT_TRUE(r->getOrigin().isEqualTo(P(5, 5, 0))) << failAfter;
    EXPECT_EQ(texts(drawn(r)), std::vector<std::wstring>{L"Ra 1,6"}) << failAfter;
  }
  // The dialog takes the layout of its standard.
  kyrDialogLayout().clear();
  kyrSetDrawingStandard(2);
  dialog({"@press Cancel"});
  ShowRoughnessDialog(sign(), nullptr, false, HWND());
  ASSERT_FALSE(kyrDialogLayout().calls().empty());
  EXPECT_EQ(kyrDialogLayout().calls().front().templateNo, 1200u);
  EXPECT_EQ(kyrDialogLayout().calls().front().variant, L"ISO");
}

TEST_F(RoughnessTest, TheCommonSignGoesIntoTheFormatCornerAndBack) {
  ASSERT_TRUE(gpKyFormatManager);
  IKyFormat* format = gpKyFormatManager->addFormat(0, P(0, 0, 0), 420, 297, 1.0);
  ASSERT_TRUE(format);
  KyGePoint3d low, high;
  format->getBoundBlock().getMinMaxPoints(low, high);
  CKyEntityRoughness* r = sign();
  r->setOrigin(P(100, 100, 0));
  dialog({"@click 32818", "@press OK"});
  EXPECT_EQ(ShowRoughnessDialog(r, nullptr, false, HWND()), S_OK);
  EXPECT_EQ(r->getFlags(), kSurfCommon);
  EXPECT_TRUE(r->getFormatId() == format->ID());
  EXPECT_NEAR(r->getOrigin().y, high.y - 5 - 15, 1e-9);
  // Checked and unchecked again in one run, the sign goes back where it stood.
  CKyEntityRoughness* other = sign();
  other->setOrigin(P(100, 100, 0));
  dialog({"@click 32818", "@click 32818", "@press OK"});
  EXPECT_EQ(ShowRoughnessDialog(other, nullptr, false, HWND()), S_OK);
  EXPECT_TRUE(other->getOrigin().isEqualTo(P(100, 100, 0)));
  EXPECT_TRUE(other->getFormatId().IsNull());
  EXPECT_EQ(other->getFlags(), 0);
  r->linkFormat(kyrWorkID());
  EXPECT_TRUE(r->getFormatId().IsNull());
  EXPECT_TRUE(format->getLinkedRoughnessId().IsNull());
  gpKyFormatManager->removeFormat(format->ID());
}

TEST_F(RoughnessTest, TypeButtonsExcludeOrToggleAndTheArrowComesFromItsDropDown) {
  CKyEntityRoughness* r = sign();
  r->setFlags(kSurfContour);
  r->addSegment(P(-10, -10, 0), P(0, 0, 0), -1, 1, 1.0, -1.0, KyGeometryParam());
  dialog({"@click 32815", "@click 32816", "@click 32817", "@click 102", "@click 119", "@menu 40058", "@press OK"});
  EXPECT_EQ(ShowRoughnessDialog(r, nullptr, false, HWND()), S_OK);
  EXPECT_EQ(r->getFlags(), kSurfNoRemove);
  EXPECT_EQ(r->getArrowKind(), 1);
}

TEST_F(RoughnessTest, GripsMoveTheSignsPartsAndTransformsTurnOnlyAFreeSign) {
  CKyEntityRoughness* r = sign();
  r->setOrigin(P(0, 0, 0));
  r->addSegment(P(-10, -10, 0), P(0, 0, 0), -1, 1, 1.0, -1.0, KyGeometryParam());
  r->addSegment(P(-10, -20, 0), P(0, 0, 0), -1, 1, 1.0, -1.0, KyGeometryParam());
  r->setRackLength(20);
  r->setSurfPos(0.25);
  r->setShelfState(0.0, false, 0);
  KyGripDataArray grips;
  r->getGrips(grips, 1.0, 1, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(grips.GetSize(), 8);
  const INT_PTR ids[] = {-1, -2, -3, 0, 1, -4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(grips[i]->m_id, ids[i]) << i;
  // The mirror grip flips the rack and keeps the sign's place on it.
  KyGripDataArray mirror;
  mirror.Add(grips[5]);
  r->moveGrips(mirror, KyGeVector3d(), 0);
  EXPECT_DOUBLE_EQ(r->getRackLength(), -20);
  EXPECT_DOUBLE_EQ(r->getSurfPos(), 0.75);
  // Dragged past the end of the rack, the sign stops at its end.
  KyGripDataArray onRack;
  onRack.Add(grips[2]);
  r->moveGrips(onRack, KyGeVector3d(-100, 0, 0), 0);
  EXPECT_DOUBLE_EQ(r->getSurfPos(), 1.0);
  kyrDeleteGrips(grips);
  r->setShelfState(0.0, true, 1);
  r->getGrips(grips, 1.0, 1, KyGeVector3d::kZAxis, 0);
  EXPECT_EQ(grips.GetSize(), 7);  // no rack end while the shelf length is remembered
  kyrDeleteGrips(grips);

  // Turned by a quarter, a free sign turns with it; one on a leader only moves.
  CKyEntityRoughness* free = sign();
  free->setAngle(0.2);
  free->onTransform(KyGeMatrix3d::rotation(kPi / 2, KyGeVector3d::kZAxis, P(5, 5, 0)));
  EXPECT_NEAR(free->getAngle(), 0.2 + kPi / 2, 1e-12);
  r->onTransform(KyGeMatrix3d::rotation(kPi / 2, KyGeVector3d::kZAxis, P(5, 5, 0)));
  EXPECT_DOUBLE_EQ(r->getAngle(), 0.0);
  EXPECT_TRUE(r->getOrigin().isEqualTo(P(10, 0, 0)));
  EXPECT_TRUE(r->getSegEnd(0).isEqualTo(r->getOrigin()));

  // The rotation grip of a free sign lies at 60 degrees on the long leg.
  CKyEntityRoughness* plain = sign();
  plain->getGrips(grips, 1.0, 1, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(grips.GetSize(), 3);
  EXPECT_TRUE(grips[1]->m_pnt.isEqualTo(P(10 * 1.154701 * 0.5, 10 * 1.154701 * std::sqrt(3.0) / 2, 0), KyGeTol(1e-6, 1e-6)));
  kyrDeleteGrips(grips);
  EXPECT_EQ(RemoveObjectReactor(kyrWorkID(), plain->ID()), 1);
}

TEST_F(RoughnessTest, TheSignsOwnEditAndInsertRunTheDialogAndThePlacement) {
  CKyEntityRoughness* r = sign();
  dialog({"@set 1202 Ra 0,8", "@press OK"});
  EXPECT_EQ(r->onEdit(P(), 0), S_OK);
  EXPECT_STREQ(r->getSurfPar2(), L"Ra 0,8");
  // The value went into the parameters' history.
  CxFtEdit history;
  history.SetHistory(L"Techsymbols.dll", L"Techsymbols_LastValuesRougP");
  const std::vector<std::wstring> kept = history.GetHistory();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front(), L"Ra 0,8");

  CKyEntityRoughness* placed = sign(false);
  dialog({"@set 1202 Ra 12,5", "@press OK"});
  m_input.add(KyInputKind::Point, P(7, 8, 0));
  m_input.add(KyInputKind::Enter, P());
  EXPECT_EQ(placed->placeObject(0, nullptr), S_OK);
  EXPECT_TRUE(placed->getOrigin().isEqualTo(P(7, 8, 0)));
  EXPECT_STREQ(placed->getSurfPar2(), L"Ra 12,5");
  EXPECT_EQ(signs().size(), 2u);
}

TEST_F(RoughnessTest, ARememberedShelfLengthPlacesTheSignAndRewritesTheRack) {
  CKyEntityRoughness* r = sign();
  r->setOrigin(P(0, 0, 0));
  r->addSegment(P(-10, -10, 0), P(0, 0, 0), -1, 1, 1.0, -1.0, KyGeometryParam());
  r->setRackLength(20);
  r->setSurfPos(0.5);
  r->setShelfState(5.0, true, 1);
  kyrGeomEntArray parts = drawn(r);
  // The vertex 5 along the rack; the rack ends where the top line (no text: the long leg's top) ends.
  const double top = 5 + 10 * 1.154701 * 0.5;
  EXPECT_NEAR(r->getRackLength(), top, 1e-9);
  EXPECT_NEAR(r->getSurfPos() * r->getRackLength(), 5.0, 1e-9);
  // Snap points of a sign on a leader: the origin, the sign on the rack, the rack end, the long leg's top.
  KyrArray<KyGePoint3d> snaps;
  r->getOsnapPoints(1, P(), P(), snaps);
  ASSERT_EQ(snaps.GetSize(), 4);
  EXPECT_TRUE(snaps[0].isEqualTo(P(0, 0, 0)));
  EXPECT_TRUE(snaps[1].isEqualTo(P(5, 0, 0), KyGeTol(1e-9, 1e-9)));
}

TEST_F(RoughnessTest, MatchPropertiesTakesAnotherSignsValues) {
  CKyEntityRoughness* source = sign();
  source->setOrigin(P(100, 0, 0));
  source->setSurfPar2(L"Ra 0,4");
  source->setSurfDir(5);
  source->setFlags(kSurfNoRemove);
  CKyEntityRoughness* r = sign();
  dialog({"@click 40066", "@press OK"});
  m_input.add(KyInputKind::Pick, P(100, 0, 0), source->ID());
  EXPECT_EQ(ShowRoughnessDialog(r, nullptr, false, HWND()), S_OK);
  EXPECT_STREQ(r->getSurfPar2(), L"Ra 0,4");
  EXPECT_EQ(r->getSurfDir(), 5);
  EXPECT_EQ(r->getFlags(), kSurfNoRemove);
}

TEST_F(RoughnessTest, TheParameterEditsOfferTheStandardValues) {
  CKyEntityRoughness* r = sign();
  // Opened in the first parameter, the context menu offers Rz (49 values), then Ra: "Ra 3,2" is its 16th.
  KyUiDriver::instance().setModalHook([](CWnd& window) {
    if (CWnd* edit = window.GetDlgItem(CdlgRoughness::kPar2))
      edit->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit->GetSafeHwnd()), 0);
  });
  dialog({"@menu 41064", "@press OK"});
  EXPECT_EQ(ShowRoughnessDialog(r, nullptr, false, HWND()), S_OK);
  KyUiDriver::instance().setModalHook(nullptr);
  EXPECT_STREQ(r->getSurfPar2(), L"Ra 3,2");
}

int32_t fakeDirection(int, int, HWND) { return 6; }
int32_t fakeRequirement(const kyrWorkID&, HWND) { return 3; }

TEST_F(RoughnessTest, PickersOfOtherModulesAreBoundByNameAndMissingOnesAnswerNone) {
  CKyEntityRoughness* r = sign();
  r->setSurfDir(2);
  dialog({"@click 1206", "@press OK"});
  EXPECT_EQ(ShowRoughnessDialog(r, nullptr, false, HWND()), S_OK);
  EXPECT_EQ(r->getSurfDir(), 0);  // no kyCoreSymbols: the direction becomes none
  EXPECT_EQ(SelectRequirementsItem(r->ID(), HWND()), -1);

  const KyrFakeExport lay[] = {{"KyShowRoughnessDirectionType", reinterpret_cast<void*>(&fakeDirection)}, {nullptr, nullptr}};
  const KyrFakeExport reqs[] = {{"KYR_SelectTTItem", reinterpret_cast<void*>(&fakeRequirement)}, {nullptr, nullptr}};
  HMODULE core = kyrRegisterFakeModule(L"kyCoreSymbols.dll", lay);
  HMODULE reqeditor = kyrRegisterFakeModule(L"Reqeditor.dll", reqs);
  dialog({"@click 1206", "@press OK"});
  EXPECT_EQ(ShowRoughnessDialog(r, nullptr, false, HWND()), S_OK);
  EXPECT_EQ(r->getSurfDir(), 6);
  EXPECT_EQ(LaunchSelectTTItem(r->ID(), HWND()), 3);
  kyrUnregisterFakeModule(core);
  kyrUnregisterFakeModule(reqeditor);
}
}  // namespace
