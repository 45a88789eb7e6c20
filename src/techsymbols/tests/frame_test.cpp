// The shared parts of the symbols: entity base answers, grips, links, the module sink and the
// common services.
#include <gtest/gtest.h>

#include "axis/KyAxis.h"
#include "frame/KyCommon.h"
#include "frame/KyEventsSink.h"
#include "frame/KyLinkHelpers.h"
#include "frame/KyNotebook.h"
#include "frame/KySymbolBase.h"
#include "frame/TsModule.h"
#include "kyrnctl/KyParamButtonEvent.h"
#include "kyrrt/KyrModules.h"
#include "kytyp/IKyCdEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/kyrGeomPrims.h"
#include "kyui/kyui_driver.h"
#include "testsupport/KyDocumentTest.h"

namespace {
// A symbol on the custom-entity base with a choice property, as the families build them.
class TestSymbol : public IKyCdEntity {
 public:
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) override {
    if (lstrcmpW(name, L"Type") != 0) return E_FAIL;
    KyrStringArray choices;
    for (const wchar_t* c : {L"Linear", L"Curved", L"Tubular"}) choices.Add(KyrStringW(c));
    info.m_vChoices = KYRVariant(choices);
    return S_OK;
  }
  void addCached(int32_t marker) {
    KyrEntityGeometry e(KyGePoint3d(marker, 0, 0));
    e.setColor(marker);
    m_cachedGeometry.Add(e);
  }
};

std::vector<int32_t> markers(const KyrEntityGeometryArray& entries) {
  std::vector<int32_t> out;
  for (const KyrEntityGeometry& e : entries) out.push_back(e.color());
  return out;
}

TEST(SymbolBase, CacheMarkersSelectAndRemoveByGroup) {
  MObjPtr<TestSymbol> symbol(new TestSymbol, false);
  for (int32_t m : {0, 1, 5, 19, 20, 21, 537, -2}) symbol->addCached(m);
  KyrEntityGeometryArray out;
  EXPECT_EQ(symbol->getCachedGeometry(out, 1, nullptr), S_OK);
  EXPECT_EQ(markers(out), (std::vector<int32_t>{0, 1}));
  out.RemoveAll();
  EXPECT_EQ(symbol->getCachedGeometry(out, 5, nullptr), S_OK);
  EXPECT_EQ(markers(out), (std::vector<int32_t>{5, 537}));
  out.RemoveAll();
  EXPECT_EQ(symbol->getCachedGeometry(out, 555, nullptr), S_OK);
  EXPECT_EQ(markers(out), (std::vector<int32_t>{21, 537, -2}));  // above 20, unsigned; 20 is not taken
  out.RemoveAll();
  EXPECT_EQ(symbol->getCachedGeometry(out, 7, nullptr), S_OK);  // 537 only
  EXPECT_EQ(symbol->eraseCachedGeometry(-1), S_OK);
  EXPECT_EQ(markers(symbol->cachedGeometry()), (std::vector<int32_t>{20, 21, 537, -2}));
  symbol->eraseCachedGeometry(537);
  out.RemoveAll();
  EXPECT_EQ(symbol->getCachedGeometry(out, 3, nullptr), S_FALSE);
}

TEST(SymbolBase, EnumIndexOfPropertyValues) {
  MObjPtr<TestSymbol> symbol(new TestSymbol, false);
  EXPECT_EQ(GetPropertyEnumIndex(symbol, L"Type", KYRVariant(int32_t(5))), 5);
  EXPECT_EQ(GetPropertyEnumIndex(symbol, L"Type", KYRVariant(2.0)), 2);
  EXPECT_EQ(GetPropertyEnumIndex(symbol, L"Type", KYRVariant(L"Curved")), 1);
  EXPECT_EQ(GetPropertyEnumIndex(symbol, L"Type", KYRVariant(L"curved")), -1);
  EXPECT_EQ(GetPropertyEnumIndex(symbol, L"Other", KYRVariant(L"Curved")), -1);
  EXPECT_EQ(GetPropertyEnumIndex(symbol, L"Type", KYRVariant(true)), -1);
  KYRVariant value(L"x");
  EXPECT_EQ(symbol->getProperty(L"Unknown", 0, value), E_NOTIMPL);
  EXPECT_EQ(value.GetType(), KYRVariant::kEmpty);
}

TEST(SymbolBase, ListedIdsGripsMidpointsAndEntries) {
  EXPECT_TRUE(IsListedObjectId(KYR_GUID("1B450530-75C5-4C54-BB69-C244746DDA70")));
  EXPECT_TRUE(IsPlainPlatformClass(KYR_GUID("00000014-0001-AAAA-AAAA-050B00000000")));
  EXPECT_FALSE(IsListedObjectId(IID_IKyAxis));
  KyGripDataArray grips;
  grips.Add(new KyGripData(KyGePoint3d(1, 2, 0), -1, 0, 0.0, 0));
  KyGePoint3d second(5, 5, 0);
  grips.Add(new KyGripData(KyGePoint3d(3, 4, 0), -2, 0, M_PI / 2, 4, &second, L"tip"));
  EXPECT_TRUE(FindGripById(grips, -2, 0));
  EXPECT_TRUE(FindGripById(grips, -2, 1));
  EXPECT_FALSE(FindGripById(grips, -1, 1));
  EXPECT_FALSE(FindGripById(grips, -2, 2));
  EXPECT_FALSE(FindGripById(grips, -2, int64_t(1) << 33));
  EXPECT_EQ(grips[1]->m_nKind, 4 + 0x10);
  EXPECT_NEAR(grips[1]->m_vecX.y, 1.0, 1e-12);
  EXPECT_TRUE(grips[1]->GetPoint().isEqualTo(KyGePoint3d(0, 0, 0)));
  kyrDeleteGrips(grips);
  KyGePoint3d m;
  MidPoint(m, KyGePoint3d(0, 0, 0), KyGePoint3d(10, 4, -2));
  EXPECT_TRUE(m.isEqualTo(KyGePoint3d(5, 2, -1)));
  EXPECT_EQ(GetEllipArcOfEntry(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)))), nullptr);
  EXPECT_NE(GetEllipArcOfEntry(KyrEntityGeometry(KyGeEllipArc3d())), nullptr);
}

TEST(LinkHelpers, NullIdsLinksAndDirections) {
  kyrWorkID id;
  id.m_lFlag = 5;
  EXPECT_TRUE(IsNullWorkId(id));
  id.m_guid.Data1 = 1;
  EXPECT_FALSE(IsNullWorkId(id));
  EXPECT_EQ(DropDependentLink(KyGeometryParam(), id), S_FALSE);
  const KyGePoint3d o(0, 0, 0);
  EXPECT_TRUE(GeometryDirection(KyrEntityGeometry(KyGeLineSeg3d(o, KyGePoint3d(0, 3, 0)))).isEqualTo(KyGeVector3d(0, 1, 0)));
  EXPECT_TRUE(GeometryDirection(KyrEntityGeometry(KyGeCircArc3d(o, KyGeVector3d(0, 0, -1), 2.0))).isEqualTo(KyGeVector3d(0, 0, -1)));
  EXPECT_TRUE(GeometryDirection(KyrEntityGeometry(o)).isZeroLength());
}

TEST(LinkHelpers, DropDependentLinkOfAnObjectWithoutDrawingSide) {
  ASSERT_EQ(kyrStartObjectManagers(), S_OK);
  KyGeometryParam reference;
  reference.m_id.m_guid.Data1 = 77;  // no such object
  EXPECT_EQ(DropDependentLink(reference, kyrWorkID()), E_FAIL);
  kyrStopObjectManagers();
}

TEST(EventsSink, BoundsTheCompressionOfRequirementItems) {
  CKyEventsSink sink;
  const struct {
    KYRVariant in;
    double out;
  } cases[] = {{KYRVariant(0.05), 0.1}, {KYRVariant(1.7), 1.0}, {KYRVariant(0.6), 0.6}, {KYRVariant(int32_t(2)), 1.0}};
  for (const auto& c : cases) {
    const int32_t id = 6245;
    int32_t flag = 7;
    KYRVariant value = c.in;
    EXPECT_EQ(sink.OnParamChanging(nullptr, &id, nullptr, &flag, &value), S_OK);
    EXPECT_EQ(value.GetType(), KYRVariant::kDouble);
    EXPECT_DOUBLE_EQ(value.GetAsDouble(), c.out);
    EXPECT_EQ(flag, 0);
  }
  const int32_t other = 6244;
  int32_t flag = 7;
  KYRVariant value(0.05);
  EXPECT_EQ(sink.OnParamChanging(nullptr, &other, nullptr, &flag, &value), S_FALSE);
  EXPECT_EQ(flag, 7);
  EXPECT_DOUBLE_EQ(value.GetAsDouble(), 0.05);
}

TEST(EventsSink, ParameterButtonOfTheTableTemplates) {
  CKyEventsSink sink;
  KyParamButtonEvent event;
  event.id = 6245;
  EXPECT_EQ(sink.onNotify(22, reinterpret_cast<INT_PTR>(&event), 0), S_OK);
  event.id = 6290;
  EXPECT_EQ(sink.onNotify(5, reinterpret_cast<INT_PTR>(&event), 0), S_OK);
  EXPECT_EQ(event.result, S_OK);
  // Without the coordinate-system family's browser the button fails, in the record too.
  EXPECT_EQ(sink.onNotify(22, reinterpret_cast<INT_PTR>(&event), 0), E_FAIL);
  EXPECT_EQ(event.result, E_FAIL);
  g_pfnResolveTableTemplateParam = [](int32_t id, KYRVariant& value, void*, void*) {
    value = KYRVariant(id == 6292 ? L"Holes" : L"Other");
    return S_OK;
  };
  event.id = 6292;
  EXPECT_EQ(sink.onNotify(22, reinterpret_cast<INT_PTR>(&event), 0), S_OK);
  EXPECT_EQ(KyrStringW(event.value.GetAsStringPtr()), KyrStringW(L"Holes"));
  g_pfnResolveTableTemplateParam = nullptr;
}

TEST(CommonServices, NumbersAndText) {
  EXPECT_EQ(FormatRealG(0.5), KyrStringW(L"0.5"));
  EXPECT_EQ(FormatRealG(1e20), KyrStringW(L"1e+20"));
  EXPECT_DOUBLE_EQ(TextToReal(L"2.25"), 2.25);
  EXPECT_DOUBLE_EQ(TextToReal(nullptr), 0.0);
  EXPECT_EQ(TextToLong(L"42"), 42);
  EXPECT_EQ(TextToLong(L"12abc"), 12);
  EXPECT_EQ(StringToLong(L""), 0);
}

class CommonDocumentTest : public KyDocumentTest {};

TEST_F(CommonDocumentTest, LayerCheckStopsOnALockedLayerAndWithoutADocument) {
  EXPECT_FALSE(CheckLayerLocked(L""));
  m_doc->createLayer(L"Axes", 1);
  m_doc->setLayerLocked(L"Axes", true);
  EXPECT_TRUE(CheckLayerLocked(L"Axes"));
  EXPECT_FALSE(CheckLayerLocked(L""));
  m_doc->setLayerLocked(L"0", true);
  EXPECT_TRUE(CheckLayerLocked(L""));
  KyrWorkingDocScope none(nullptr);
  gpKyDocManager->setWorkingDocument(nullptr);
  EXPECT_TRUE(CheckLayerLocked(L""));
}

TEST_F(CommonDocumentTest, ComposedTexts) {
  KyrStringW out;
  ComposeText(out, L"Main", L"second", L"third", L"note");
  EXPECT_EQ(out.str(), L"Main\r\nsecond (note)\r\nthird");
  ComposeText(out, L"Main", L"", nullptr, L"");
  EXPECT_EQ(out.str(), L"Main");
  KyrArray<KyrStringW> lines;
  lines.Add(KyrStringW(L"a"));
  lines.Add(KyrStringW(L"b"));
  ComposeLines(out, L"Main", lines);
  EXPECT_EQ(out.str(), L"Main\r\na\r\nb");
  ReleaseTextBuilder();
}

int g_notebookFlags = 0;
int fakeRunNotebook(CWnd*, const wchar_t*, int flags, NotebookRequest* request) {
  g_notebookFlags = flags;
  if (request && (flags & kNotebookModalCopy)) request->text = L"first\nsecond\n\n";
  return 1;
}

TEST(Notebook, PicksTextsThroughTheRegisteredModule) {
  const KyrFakeExport exports[] = {{"RunNotebook", reinterpret_cast<void*>(&fakeRunNotebook)}, {nullptr, nullptr}};
  HMODULE fake = kyrRegisterFakeModule(L"Reqeditor", exports);
  KyrArray<KyrStringW> lines;
  EXPECT_EQ(PickNotebookLines(lines, nullptr), S_OK);
  EXPECT_EQ(g_notebookFlags, 0x28);
  ASSERT_EQ(lines.GetSize(), 2);
  EXPECT_EQ(lines[1], KyrStringW(L"second"));
  KyrStringW text;
  EXPECT_EQ(PickNotebookText(text, nullptr), S_OK);
  EXPECT_EQ(text.str(), L"first\nsecond\n\n");
  kyrUnregisterFakeModule(fake);
  // Without the export: the message, -1, nothing picked.
  const KyrFakeExport none[] = {{nullptr, nullptr}};
  fake = kyrRegisterFakeModule(L"Reqeditor", none);
  KyUiDriver::instance().clearMessageBoxes();
  EXPECT_EQ(RunNotebookDialog(nullptr, nullptr, 0x20, nullptr, nullptr), -1);
  ASSERT_FALSE(KyUiDriver::instance().messageBoxes().empty());
  EXPECT_EQ(KyUiDriver::instance().messageBoxes().back(), L"Reqeditor.dll can't be loaded.");
  EXPECT_EQ(PickNotebookText(text, nullptr), E_FAIL);
  kyrUnregisterFakeModule(fake);
}
}  // namespace
