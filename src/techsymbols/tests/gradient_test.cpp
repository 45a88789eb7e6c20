// The gradient sign: its value texts, its record, how it follows its line, and Grad run from picks.
#include <gtest/gtest.h>

#include "frame/TsModule.h"
#include "gradient/DlgGradient.h"
#include "gradient/GradientReactors.h"
#include "gradient/KyGradient.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrparser/NamedParserVal.h"
#include "kyui/kyui_driver.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "testsupport/KyDocumentTest.h"

namespace {
using P = KyGePoint3d;
using V = KyGeVector3d;
const std::wstring kUnb(1, kGrUnbounded);
const std::wstring kPm(1, kGrPermilleSign);

// ---------------------------------------------------------------- value texts

TEST(GradientText, ValueTextsInEveryRepresentation) {
  struct Case {
    V line;
    uint32_t flags;
    int32_t p;
    const wchar_t* typed;
    std::wstring shown;
  };
  const uint32_t a = kGrAssociative;
  const Case cases[] = {
      // rise 0
      {V(1, 0, 0), a | kGrDecimal, 2, L"", L"0"},
      {V(1, 0, 0), a | kGrRatio, 2, L"", L"0:1"},
      {V(1, 0, 0), a | kGrPercent, 2, L"", L"0%"},
      {V(1, 0, 0), a | kGrPermille, 2, L"", L"0" + kPm},
      {V(1, 0, 0), a | kGrDegree, 2, L"", L"0\x00B0"},
      // run 0
      {V(0, 1, 0), a | kGrDecimal, 2, L"", kUnb},
      {V(0, 1, 0), a | kGrRatio, 2, L"", L"1:" + kUnb},
      {V(0, 1, 0), a | kGrPercent, 2, L"", kUnb + L"%"},
      {V(0, 1, 0), a | kGrPermille, 2, L"", kUnb + kPm},
      {V(0, 1, 0), a | kGrDegree, 2, L"", L"90\x00B0"},
      // the direction (10,1)
      {V(10, 1, 0), a | kGrDecimal, 2, L"", L"0.1"},
      {V(10, 1, 0), a | kGrAsIs, 2, L"", L"0.1"},
      {V(10, 1, 0), a | kGrRatio, 2, L"", L"1:10"},
      {V(10, 1, 0), a | kGrPercent, 2, L"", L"10%"},
      {V(10, 1, 0), a | kGrPermille, 2, L"", L"100" + kPm},
      {V(10, 1, 0), a | kGrDegree, 2, L"", L"5\x00B0" L"42'36\""},
      // as a taper the value doubles
      {V(10, 1, 0), a | kGrTaper | kGrDecimal, 2, L"", L"0.2"},
      {V(10, 1, 0), a | kGrTaper | kGrRatio, 2, L"", L"1:5"},
      // p = 0: ten keeps its zero (no separator to trim at)
      {V(1, 10, 0), a | kGrDecimal, 0, L"", L"10"},
      // free signs
      {V(1, 0, 0), kGrAsIs, 2, L"", kUnb + L":1"},
      {V(1, 0, 0), kGrDecimal, 2, L"", kUnb + L":1"},
      {V(1, 0, 0), kGrRatio, 2, L"", L"1:" + kUnb},
      {V(1, 0, 0), kGrPercent, 2, L"", L"?%"},
      {V(1, 0, 0), kGrPermille, 2, L"", L"?" + kPm},
      {V(1, 0, 0), kGrDegree, 2, L"", L"90\x00B0"},
      {V(1, 0, 0), kGrDegree, 2, L"45", L"45\x00B0"},
      {V(1, 0, 0), kGrDegree, 2, L"45\x00B0", L"45\x00B0"},
      {V(1, 0, 0), kGrRatio, 2, L"1:20", L"1:20"},
  };
  for (const Case& c : cases) {
    KyrStringW value(c.typed);
    const KyrStringW shown = GradientValueText(c.line, V(1, 0, 0), c.flags, c.p, value);
    EXPECT_EQ(std::wstring(shown.c_str()), c.shown) << std::hex << c.flags << " " << c.line.x << "," << c.line.y;
  }
}

// ---------------------------------------------------------------- the sign in a document

class GradientTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    RegisterTsStrings();
    if (gpKyContext) {
      gpKyContext->unregisterCommand(L"Grad");
      gpKyContext->unregisterCommand(L"prmshow");
    }
    RegisterGradient();
    gpKyObjManager->registerClass(IID_IKyGradient, CreateGradient, L"Gradient marker", 304, L"GradientMarker", 0, nullptr);
    kyrStartEntityMonitor();
    m_previous = kyrSetInputProvider(&m_input);
  }
  void TearDown() override {
    kyrSetInputProvider(m_previous);
    KyDocumentTest::TearDown();
  }
  CKyGradient* sign(bool inDocument = true) { return dynamic_cast<CKyGradient*>(make(IID_IKyGradient, inDocument)); }
  kyrWorkID line(const P& a, const P& b) {
    IKyObject* o = make(IID_IKyLine);
    face<IKyLine>(o, IID_IKyLine)->set(a, b);
    return o->ID();
  }
  std::vector<CKyGradient*> signs() {
    std::vector<CKyGradient*> out;
    kyrWorkIDArray ids;
    m_doc->getObjectIds(ids);
    for (const kyrWorkID& id : ids) {
      MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
      if (auto* s = dynamic_cast<CKyGradient*>(o.p)) {
        m_keep.push_back(o);
        out.push_back(s);
      }
    }
    return out;
  }

  KyInputQueue m_input;
  IKyInputProvider* m_previous = nullptr;
};

TEST_F(GradientTest, TheRecordWritesOnlyWhatDiffersFromItsDefaults) {
  CKyGradient* a = sign(false);
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(a->onWrite(s.p), S_OK);
  s->seekStart();
  WORD major = 0, minor = 0, revision = 0;
  ASSERT_EQ(s->getVersion(major, &minor, &revision), S_OK);
  EXPECT_EQ(major, 3);
  EXPECT_EQ(revision, 2);
  BYTE record = 0;
  ASSERT_EQ(s->getByte(record), S_OK);
  EXPECT_EQ(record, 0x0F);

  a->SetAssociative(false);
  a->SetValue(L"1:20");
  a->SetBaseDirection(V(0, 1, 0));
  a->SetLineDirection(V(3, 4, 0));
  MObjPtr<IKyrStream> full(kyrCreateStream(), false);
  ASSERT_EQ(a->onWrite(full.p), S_OK);
  full->seekStart();
  CKyGradient* b = sign(false);
  ASSERT_EQ(b->onRead(full.p), S_OK);
  EXPECT_EQ(std::wstring(b->GetValue().c_str()), L"1:20");
  EXPECT_EQ(b->GetBaseDirection(), V(0, 1, 0));
  EXPECT_NEAR(b->GetLineDirection().x, 0.6, 1e-12);
  EXPECT_EQ(std::wstring(b->GetText().c_str()), std::wstring(a->GetText().c_str()));
}

TEST_F(GradientTest, OlderRecordsReadWithoutABlockEndAndANewerMajorIsRefused) {
  for (WORD revision : {0, 1}) {
    MObjPtr<IKyrStream> s(kyrCreateStream(), false);
    s->putVersion(3, 0, revision);
    s->putByte(0x0F);
    s->putPoint(P(1, 2, 0));
    s->putVector(V(10, 1, 0));
    s->putPoint(P(5, 5, 0));
    s->putDword(0x10000010u);
    s->putString(L"x");
    KyGeometryParam().write(s.p);
    // The next object's block follows at once.
    s->putVersion(3, 0, 2);
    s->seekStart();
    CKyGradient* g = sign(false);
    ASSERT_EQ(g->onRead(s.p), S_OK) << revision;
    EXPECT_EQ(g->GetPoint(), P(1, 2, 0));
    WORD major = 0, minor = 0, rev = 0;
    EXPECT_EQ(s->getVersion(major, &minor, &rev), S_OK) << revision;
    EXPECT_EQ(rev, 2) << revision;
  }
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  s->putVersion(4, 0, 0);
  s->putByte(0x0F);
  s->writeVersionBlockEnd();
  s->seekStart();
  CKyGradient* g = sign(false);
  g->SetPoint(P(7, 7, 0));
  EXPECT_EQ(g->onRead(s.p), HRESULT(0x8004BA10));
  EXPECT_EQ(g->GetPoint(), P(7, 7, 0));
}

TEST_F(GradientTest, GradPlacesSignsOnALineUntilTheCancelAndTheyFollowIt) {
  const kyrWorkID id = line(P(0, 0, 0), P(10, 1, 0));
  // Two bound signs (pick, text) and a free one (point, direction, text), then a cancel.
  m_input.pick(id, P(5, 0.5, 0));
  m_input.point(P(14, 8, 0));
  m_input.pick(id, P(2, 0.2, 0));
  m_input.point(P(3, 1, 0));
  m_input.point(P(40, 0, 0));
  m_input.point(P(48, 2, 0));
  m_input.point(P(50, 6, 0));
  m_input.cancel();
  OnGradCommand(nullptr);
  const std::vector<CKyGradient*> placed = signs();
  ASSERT_EQ(placed.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(placed[i]->GetBoundObjectId(), id);
    EXPECT_EQ(std::wstring(placed[i]->GetText().c_str()), std::wstring(1, kGrGlyphs[0]) + L"1:10");
  }
  EXPECT_TRUE(placed[2]->GetBoundObjectId().IsNull());
  EXPECT_EQ(std::wstring(placed[2]->GetText().c_str()), std::wstring(1, kGrGlyphs[0]) + L"1:4");

  // The line turns steeper: the bound signs follow; erased, they keep their last value unbound.
  MObjPtr<IKyObject> l(gpKyObjManager->getObject(id), false);
  face<IKyLine>(l.p, IID_IKyLine)->set(P(0, 0, 0), P(10, 2, 0));
  placed[0]->onReactor(l.p, 1);
  EXPECT_EQ(std::wstring(placed[0]->GetText().c_str()), std::wstring(1, kGrGlyphs[0]) + L"1:5");
  placed[0]->onReactor(l.p, 2);
  EXPECT_TRUE(placed[0]->GetBoundObjectId().IsNull());
  EXPECT_EQ(std::wstring(placed[0]->GetText().c_str()), std::wstring(1, kGrGlyphs[0]) + L"1:5");
}

TEST_F(GradientTest, DraggingTheSignPointOffItsLineEndsTheAssociation) {
  const kyrWorkID id = line(P(0, 0, 0), P(10, 1, 0));
  CKyGradient* g = sign();
  g->SetBoundObjectId(id);
  ASSERT_EQ(g->GetBoundObjectId(), id);
  g->SetPoint(P(5, 0.6, 0));
  EXPECT_EQ(g->GetBoundObjectId(), id);
  g->SetPoint(P(5, 9, 0));
  EXPECT_TRUE(g->GetBoundObjectId().IsNull());
  // Another sign is never followed.
  CKyGradient* other = sign();
  g->SetBoundObjectId(other->ID());
  EXPECT_TRUE(g->GetBoundObjectId().IsNull());
}

TEST_F(GradientTest, PropertiesCheckTheirValues) {
  CKyGradient* g = sign();
  EXPECT_EQ(g->SetSignKind(4), E_INVALIDARG);
  EXPECT_EQ(g->SetRepresentation(24), E_INVALIDARG);
  KYRVariant v;
  EXPECT_EQ(g->getProperty(L"Represenation", 0, v), HRESULT(0x0004BA07));
  EXPECT_EQ(v.GetAsInt(), 1);
  EXPECT_EQ(g->getProperty(L"Nothing", 0, v), E_FAIL);
  EXPECT_EQ(g->setProperty(L"Info", 0, KYRVariant(L"x")), E_FAIL);
  EXPECT_EQ(g->setProperty(L"Text height", 0, KYRVariant(3.5)), S_OK);
  EXPECT_DOUBLE_EQ(g->GetTextHeight(), 3.5);
  kyrIntArray own;
  g->PR()->ListOwnIds(own);
  ASSERT_EQ(own.GetSize(), 1);
  EXPECT_EQ(own[0], kGpTextHeight);

  // The host shows six of them with captions; the representations as a list.
  ASSERT_TRUE(gpKyNativeGate);
  const std::vector<KyClassProperty> declared = gpKyNativeGate->getClassProperties(IID_IKyGradient);
  ASSERT_EQ(declared.size(), 6u);
  EXPECT_EQ(declared[2].name, L"Represenation");
  EXPECT_EQ(declared[2].typeCode, 23);
  EXPECT_EQ(declared[2].values.size(), 6u);
  EXPECT_EQ(declared[5].caption, L"On plane");
}

TEST_F(GradientTest, PrmshowListsARedefinitionWhoseLineMenuResetsIt) {
  CKyGradient* g = sign();
  g->SetTextHeight(3.5);
  kyrWorkIDArray selection;
  selection.Add(g->ID());
  gpKyObjManager->setSelection(selection);
  const int open = gpKyNotificator->getOpenCount();
  OnPrmShowCommand(nullptr);
  // The header and the line of 12270.
  ASSERT_EQ(gpKyNotificator->getOpenCount(), open + 2);
  const KyNotificationHandle line = kyrNotificatorLastHandle();

  // "Edit value" is never chosen; the menu dismissed changes nothing.
  KyParamNotifyReactor reactor(kGpTextHeight, g->ID());
  KyUiDriver::instance().queueLine("@menu 0");
  EXPECT_TRUE(reactor.OnContextMenu(line, KyNotifyPoint(), nullptr));
  EXPECT_EQ(gpKyNotificator->getOpenCount(), open + 2);
  KyUiDriver::instance().queueLine("@menu 2001");
  EXPECT_TRUE(reactor.OnContextMenu(line, KyNotifyPoint(), nullptr));
  EXPECT_EQ(gpKyNotificator->getOpenCount(), open + 1);
  EXPECT_DOUBLE_EQ(g->GetTextHeight(), 2.5);
  kyrIntArray own;
  g->PR()->ListOwnIds(own);
  EXPECT_EQ(own.GetSize(), 0);

  // A line whose entity was erased stays.
  CKyGradient* gone = sign();
  const kyrWorkID goneId = gone->ID();
  gpKyObjManager->eraseObject(goneId);
  KyParamNotifyReactor stale(kGpTextHeight, goneId);
  const KyNotificationHandle staleLine = gpKyNotificator->Notify(L"12270", kyNotifyInformation, 0, nullptr, nullptr);
  KyUiDriver::instance().queueLine("@menu 2001");
  EXPECT_TRUE(stale.OnContextMenu(staleLine, KyNotifyPoint(), nullptr));
  EXPECT_EQ(gpKyNotificator->getOpenCount(), open + 2);
}

TEST_F(GradientTest, OnlyAChangeOfThePrecisionDefaultIsNoticed) {
  g_gradientPrecisionChanged = false;
  gpKyDefParamManager->setValue(KyParamRef(kGpArrowSize), KYRVariant(4.0), KYR_STD_CUSTOM);
  EXPECT_FALSE(g_gradientPrecisionChanged);
  gpKyDefParamManager->setValue(KyParamRef(kGpPrecision), KYRVariant(int32_t(3)), KYR_STD_CUSTOM);
  EXPECT_TRUE(g_gradientPrecisionChanged);
  g_gradientPrecisionChanged = false;
}

TEST_F(GradientTest, TheDialogRefusesToRunWithoutASignAndItsCancelUndoesEveryChange) {
  DlgGradient none(nullptr);
  EXPECT_EQ(none.Run(), INT_PTR(E_POINTER));

  CKyGradient* g = sign();
  g->SetAssociative(false);
  g->SetValue(L"1:20");
  for (const char* line : {"@select 7069 \"Percent\"", "@set 11523 5", "@press Cancel"})
    ASSERT_EQ(KyUiDriver::instance().queueLine(line, 1), S_OK);
  EXPECT_EQ(g->onEdit(P(), 0), S_OK);
  EXPECT_EQ(g->GetRepresentation(), kGrRatio);
  EXPECT_EQ(std::wstring(g->GetValue().c_str()), L"1:20");
  // The next signs of Grad take the flags the dialog left.
  EXPECT_TRUE(g_gradientUseLastFlags);
  uint32_t flags = 0;
  g->GetFlags(&flags);
  EXPECT_EQ(g_gradientLastFlags, flags);
  g_gradientUseLastFlags = false;
  g_gradientLastFlags = 0x10000010u;
}

TEST_F(GradientTest, PlacementFromValuesTakesOnlyAPointOrigin) {
  CKyGradient* g = sign();
  g->SetPoint(P(1, 1, 0));
  KyrArray<NamedParserVal> values;
  EXPECT_EQ(g->placeObject(1, nullptr), S_OK);
  values.Add(NamedParserVal(L"other", ParserVal(P(9, 9, 0))));
  EXPECT_EQ(g->placeObject(1, &values), S_OK);
  EXPECT_EQ(g->GetPoint(), P(1, 1, 0));
  values.Add(NamedParserVal(L"pntOrigin", ParserVal(L"text")));
  EXPECT_EQ(g->placeObject(1, &values), E_INVALIDARG);
  values[1] = NamedParserVal(L"pntOrigin", ParserVal(P(4, 2, 0)));
  EXPECT_EQ(g->placeObject(1, &values), S_OK);
  EXPECT_EQ(g->GetPoint(), P(4, 2, 0));
  // Interactive: a cancel at the first step takes the sign back and answers 1.
  m_input.cancel();
  EXPECT_EQ(g->placeObject(2, nullptr), 1);
  EXPECT_EQ(g->GetPoint(), P(4, 2, 0));
}

TEST_F(GradientTest, ACutRecordIsRefusedAndTheSignKeepsItsValues) {
  CKyGradient* a = sign(false);
  a->SetAssociative(false);
  a->SetValue(L"1:20");
  a->SetBaseDirection(V(0, 1, 0));
  MObjPtr<IKyrStream> whole(kyrCreateStream(), false);
  ASSERT_EQ(a->onWrite(whole.p), S_OK);
  const std::vector<BYTE> bytes(whole->buffer(), whole->buffer() + whole->size());
  for (size_t n = 0; n + 1 < bytes.size(); n += 3) {
    MObjPtr<IKyrStream> cut(kyrCreateStream(), false);
    ASSERT_EQ(cut->setBuffer(bytes.data(), int64_t(n)), S_OK);
    CKyGradient* b = sign(false);
    b->SetPoint(P(7, 7, 0));
    if (FAILED(b->onRead(cut.p))) {
      EXPECT_EQ(b->GetPoint(), P(7, 7, 0)) << n;
      EXPECT_TRUE(b->GetValue().IsEmpty()) << n;
    }
  }
}

TEST_F(GradientTest, TheAngleButtonPutsTheValueOfALineAtThatAngle) {
  CKyGradient* g = sign();
  g->SetLineDirection(V(10, 1, 0));
  m_input.number(45);
  for (const char* line : {"@click 58004", "@select 7069 \"Decimal\"", "@click 57995", "@press OK"})
    ASSERT_EQ(KyUiDriver::instance().queueLine(line, 1), S_OK);
  EXPECT_EQ(g->onEdit(P(), 0), S_OK);
  EXPECT_FALSE(g->IsAssociative());
  EXPECT_EQ(std::wstring(g->GetValue().c_str()), L"1");
  // The sign's own directions are as before.
  EXPECT_NEAR(g->GetLineDirection().y * 10, g->GetLineDirection().x, 1e-12);
  EXPECT_EQ(g->GetBaseDirection(), V(1, 0, 0));
  g_gradientUseLastFlags = false;
  g_gradientLastFlags = 0x10000010u;
}
}  // namespace
