// Standard parts drawn from the drawing documents of their library records: the shipped fasteners in
// their views and scales, the test parts that use every drawing name, item numbers, contours,
// old-syntax documents, referenced views, symbols and grips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "LibraryDocumentTest.h"
#include "drawing/CDrawBuilder.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyDrawingModel.h"
#include "kytyp/IKySymbolData.h"
#include "kyrrt/KyrText.h"
#include "kyrrt/KyrModules.h"
#include "stdpart/PartSymbols.h"

namespace {

const double kBoltId = partId(0x4B20000000000001ULL);
const double kNutId = partId(0x4B20000000000002ULL);
const double kWasherId = partId(0x4B20000000000003ULL);

const double kEveryNameId = partId(0x4B10000000000101ULL);
const double kOldSyntaxId = partId(0x4B10000000000102ULL);
const double kContours1Id = partId(0x4B10000000000103ULL);
const double kContours2Id = partId(0x4B10000000000104ULL);
const double kSelfReferenceId = partId(0x4B10000000000105ULL);
const double kReferenceId = partId(0x4B10000000000106ULL);
const double kOpenHatchId = partId(0x4B10000000000107ULL);
const double kSimplifiedId = partId(0x4B10000000000108ULL);
const double kContourOnLineId = partId(0x4B10000000000109ULL);

// A symbol class of another module: keeps what the drawing hands it.
constexpr CLSID kFakeSymbolClass = KYR_GUID("4B100000-5359-4D42-4F4C-000000000001");
struct SymbolSeen {
  int kind = -1;
  double scale = 0;
  std::wstring text;
  std::vector<std::wstring> values;
  std::vector<KyGePoint3d> points;
};
std::vector<SymbolSeen> gSymbols;

class FakeSymbol : public IKyEntity, public IKySymbolData {
 public:
  FakeSymbol() { gSymbols.emplace_back(); }
  const IID& getClassID() override { return kFakeSymbolClass; }
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (ppv && IsEqualIID(iid, IID_IKySymbolData)) {
      *ppv = static_cast<IKySymbolData*>(this);
      AddRef();
      return S_OK;
    }
    return IKyEntity::QueryInterface(iid, ppv);
  }
  void setScale(double scale) override { gSymbols.back().scale = scale; }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT setKind(int16_t kind) override {
    gSymbols.back().kind = kind;
    return S_OK;
  }
  HRESULT setStringData(const wchar_t* text) override {
    gSymbols.back().text = text;
    return S_OK;
  }
  HRESULT setValues(const KyrArray<KyrStringW>& values) override {
    for (const KyrStringW& v : values) gSymbols.back().values.push_back(v.c_str());
    return S_OK;
  }
  HRESULT setPoints(const KyrArray<KyGePoint3d>& points) override {
    for (const KyGePoint3d& p : points) gSymbols.back().points.push_back(p);
    return S_OK;
  }
  static HRESULT create(IKyObject** object) {
    *object = static_cast<IKyEntity*>(new FakeSymbol);
    return S_OK;
  }
};

const double kModelId = partId(0x4B1000000000010AULL);
const double kTrimmedId = partId(0x4B1000000000010BULL);

// A part drawn from a model document: a line of 10 and a square outline about the base point 5,5.
std::string modelPart() {
  kyrGeomEntArray main, second;
  main.Add(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0))));
  const KyGePoint3d square[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  second.Add(KyrEntityGeometry(kyrPline3d(square, 4, KyGeVector3d::kZAxis, true)));
  KyrStringW text;
  EXPECT_EQ(kyrWriteDrawingModel(text, KyGePoint3d(5, 5, 0), main, second), S_OK);
  const std::string model = kyrWideToUtf8(text.c_str());
  return "INSERT INTO db_elements (id, kind, name, folder_id) VALUES (0x4B1000000000010A, 700, 'Model', 91);\n"
         "INSERT INTO db_element_fields (element_id, number, name, kind_mask, flags, text, value_text, object_id) VALUES\n"
         "  (0x4B1000000000010A, 0, 'Header', 65536, 256, 'SVersion = 2; W = 1; SetParams(W);', '', NULL),\n"
         "  (0x4B1000000000010A, 1, 'Исполнение 1', 4194304, 131072, '', 'front', '{4B100000-0000-0000-0001-00000000010A}');\n"
         "INSERT INTO db_documents (element_id, number, name, text, view_flags, kind_flags) VALUES\n"
         "  (0x4B1000000000010A, 1, 'front', 'Version = 1;" + model + "', 131072, 67108864);\n";
}

const std::string& drawingLibrary() {
  static const std::string path = kyrtest::makeDatabase(
      "drawing-parts.db", kyrtest::shippedSchema() + sourceText("data/standards/05-parts-library.sql") +
                              sourceText("data/standards/07-fasteners.sql") +
                              sourceText("src/kyrparser/tests/data/drawing_library.sql") + modelPart());
  return path;
}

class PartDrawingTest : public LibraryDocumentTest {
 protected:
  const std::string& library() override { return drawingLibrary(); }
  void SetUp() override {
    LibraryDocumentTest::SetUp();
    gpKyObjManager->registerClass(kFakeSymbolClass, FakeSymbol::create, L"Fake symbol", -1, L"FakeSymbol", 0, nullptr);
    gSymbols.clear();
  }
  void TearDown() override {
    gpKyObjManager->unregisterClass(kFakeSymbolClass);
    LibraryDocumentTest::TearDown();
  }
  // view: 0 front, 1 top, 3 bottom, 4 right, 5 back.
  CKYRObject* part(double id, int sizeRow = -1, int view = 0) {
    IKyObject* o = make(IID_IKyStdPart);
    if (!o) return nullptr;
    CKYRObject* p = face<CKYRObject>(o, IID_CKYRObject);
    if (p && sizeRow >= 0) p->SetTableRow(1, sizeRow);
    if (p) {
      EXPECT_EQ(p->ChangePartId(id), S_OK);
      EXPECT_EQ(p->SetViewDirection(ViewIndexToBit(view)), S_OK);
    }
    return p;
  }
  // Draws the part's current view with a fresh builder.
  bool draw(CKYRObject* p) {
    main.RemoveAll();
    second.RemoveAll();
    return DrawBuilder().Draw(p, &main, &second);
  }
  static int item(const KyrEntityGeometry& e) {
    int n = -1;
    e.extendedProps().getIProperty(256, n);
    return n;
  }
  std::vector<int> items() const {
    std::vector<int> out;
    for (const KyrEntityGeometry& e : main) out.push_back(item(e));
    return out;
  }
  kyrGeomEntArray main, second;
  static int count(const kyrGeomEntArray& entries, int32_t kind) {
    int n = 0;
    for (const KyrEntityGeometry& e : entries) n += e.geometryType() == kind;
    return n;
  }
};

TEST_F(PartDrawingTest, EveryDrawingNameDrawsAndCountsItsItems) {
  CKYRObject* p = part(kEveryNameId);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(draw(p));
  // Circle 1, LineToA 2, the hidden line 3 (nothing drawn), Line 4, ArcToA 5, Arc 6, Ellipse 7,
  // Spline 8 (nothing), ArcRToA 9, UText 10, Hatch 11 and its pieces 12-14, LoopEnd 15, End 16 and
  // the visible hatch's second count 17, Supression 18, its pieces 19-20, End 21, DrawReference 22,
  // the last line 23.
  EXPECT_EQ(items(), (std::vector<int>{1, 2, 4, 5, 6, 7, 9, 10, 17, -1, -1, 23}));
  EXPECT_EQ(count(main, kKyrCircArc), 4);
  EXPECT_EQ(count(main, kKyrEllipticArc), 1);
  EXPECT_EQ(count(main, kKyrText), 1);
  EXPECT_EQ(count(main, kKyrHatch), 1);
  // The shaft's two offset outlines, without item numbers.
  EXPECT_EQ(count(main, kKyrPolyline), 2);
  // LineToA took the vector as a point; the quarter arc from getBulge ends at the origin.
  EXPECT_TRUE(main[1].line()->endPoint().isEqualTo(KyGePoint3d(10, 0, 0)));
  ASSERT_EQ(second.GetSize(), 1);
  EXPECT_EQ(second[0].color(), 2);
  // Two symbols of the fake class, with their data; the first measured the drawing before it.
  ASSERT_EQ(gSymbols.size(), 2u);
  EXPECT_EQ(gSymbols[0].kind, 3);
  EXPECT_EQ(gSymbols[0].scale, 2);
  EXPECT_EQ(gSymbols[0].text, L"text");
  EXPECT_EQ(gSymbols[0].values, (std::vector<std::wstring>{L"2.5", L"s", L"Value"}));
  ASSERT_EQ(gSymbols[0].points.size(), 2u);
  EXPECT_EQ(gSymbols[0].points[1], KyGePoint3d(3, 4, 0));
  EXPECT_EQ(gSymbols[1].text, L"second");
  EXPECT_EQ(DrawBuilder().Objects().GetSize(), 2);
}

TEST_F(PartDrawingTest, SuppressionContoursAndHatchLoops) {
  // Version 1: the contour repeats its first vertex, bulges shifted one on; the hatch of two loops
  // is one hatch of two closed polylines, each repeating its first point.
  CKYRObject* p = part(kContours1Id);
  ASSERT_TRUE(draw(p));
  ASSERT_EQ(second.GetSize(), 1);
  const kyrPline3d* outline = second[0].pline();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->numVerts(), 5);
  EXPECT_TRUE(outline->getPointAt(4).isEqualTo(outline->getPointAt(0)));
  EXPECT_EQ(outline->getBulgeAt(3), 0.5);
  EXPECT_EQ(second[0].color(), 1);
  ASSERT_EQ(count(main, kKyrHatch), 1);
  EXPECT_EQ(main[0].hatch()->m_loops.GetSize(), 2);
  EXPECT_EQ(main[0].hatch()->m_loops[1].numVerts(), 4);
  // Version 2: the start points only.
  ASSERT_TRUE(draw(part(kContours2Id)));
  ASSERT_EQ(second.GetSize(), 1);
  EXPECT_EQ(second[0].pline()->numVerts(), 4);
  EXPECT_EQ(second[0].pline()->getBulgeAt(3), 0.5);
}

TEST_F(PartDrawingTest, AContourLeftOpenDoesNotReachTheNextPart) {
  ASSERT_TRUE(draw(part(kOpenHatchId)));
  EXPECT_EQ(count(main, kKyrHatch), 0);
  ASSERT_TRUE(draw(part(kContours1Id)));
  ASSERT_EQ(count(main, kKyrHatch), 1);
  for (const kyrPline3d& loop : main[0].hatch()->m_loops) EXPECT_EQ(loop.numVerts(), 4);
}

TEST_F(PartDrawingTest, OldSyntaxIsConvertedAndDrawnAsVersion1) {
  CKYRObject* p = part(kOldSyntaxId);
  ASSERT_TRUE(draw(p));
  EXPECT_EQ(DrawBuilder().ScriptVersion(), 1);
  EXPECT_EQ(count(main, kKyrLine), 1);
  EXPECT_EQ(count(main, kKyrCircArc), 1);
  EXPECT_EQ(CDrawBuilder::ConvertOldSyntax(L"Line[a; b; 1]"), KyrStringW(L"Version = 1;Line(a, b, 1);"));
  EXPECT_EQ(CDrawBuilder::GetScriptVersion(L"version = 2;"), 2);
  EXPECT_EQ(CDrawBuilder::GetScriptVersion(L"VERSION = 1"), 1);
  EXPECT_EQ(CDrawBuilder::GetScriptVersion(L"Version=1"), 0);
}

TEST_F(PartDrawingTest, CopiesOfOnePartQueryTheLibraryOnce) {
  CKYRObject* a = part(kContours2Id);
  CKYRObject* b = part(kContours2Id);
  const int before = DrawBuilder().CollectionLookups();
  ASSERT_TRUE(draw(a));
  ASSERT_TRUE(draw(b));
  EXPECT_EQ(DrawBuilder().CollectionLookups(), before + 1);
  ASSERT_TRUE(draw(part(kContours1Id)));
  EXPECT_EQ(DrawBuilder().CollectionLookups(), before + 2);
}

TEST_F(PartDrawingTest, ReferencedViews) {
  // The detail counts 5 items (the hidden line too); the inserted entries take the next numbers and
  // line type 1 becomes 3.
  ASSERT_TRUE(draw(part(kReferenceId)));
  EXPECT_EQ(items(), (std::vector<int>{1, 3, 4, 5, 6, 7}));
  EXPECT_EQ(main[1].lineType(), 3);
  EXPECT_EQ(main[2].lineType(), 2);
  EXPECT_EQ(main[4].lineType(), 4);
  // Placed at 100,0 and scaled by 2.
  EXPECT_TRUE(main[1].line()->endPoint().isEqualTo(KyGePoint3d(102, 0, 0)));
  // A document that refers to itself stops at the depth limit with one report.
  host.lines.clear();
  ASSERT_TRUE(draw(part(kSelfReferenceId)));
  EXPECT_EQ(main.GetSize(), CDrawBuilder::kMaxReferenceDepth);
  int reports = 0;
  for (const auto& l : host.lines) reports += l.find(L"DrawReference") != std::wstring::npos;
  EXPECT_EQ(reports, 1);
}

// A referenced view with the trim switch cuts the drawing so far by its suppression contours: the
// line across the square 10..20 keeps its two outer pieces, numbered afresh.
TEST_F(PartDrawingTest, ReferencedViewTrimsTheDrawingBeforeIt) {
  ASSERT_TRUE(draw(part(kTrimmedId)));
  int lines = 0;
  double inside = 0;
  for (const KyrEntityGeometry& e : main) {
    if (e.geometryType() != kKyrLine) continue;
    ++lines;
    const double a = e.line()->startPoint().x, b = e.line()->endPoint().x;
    inside += std::max(0.0, std::min(std::max(a, b), 20.0) - std::max(std::min(a, b), 10.0));
  }
  EXPECT_EQ(lines, 2);
  EXPECT_NEAR(inside, 0, 1e-9);
  EXPECT_EQ(items().front(), 1);
  EXPECT_EQ(second.GetSize(), 1);
}

TEST_F(PartDrawingTest, SimplifiedViewDrawsTheUnitLineOrItsOwnDocument) {
  CKYRObject* p = part(kSimplifiedId);
  p->m_viewFlags |= 0x400;
  ASSERT_TRUE(draw(p));
  ASSERT_EQ(main.GetSize(), 1);
  EXPECT_EQ(main[0].geometryType(), kKyrLine);
  EXPECT_EQ(main[0].lineType(), 1);
  EXPECT_EQ(item(main[0]), 1);
  p->m_lFlags |= 0x10;
  ASSERT_TRUE(draw(p));
  ASSERT_EQ(main.GetSize(), 1);
  EXPECT_EQ(main[0].geometryType(), kKyrCircArc);
  EXPECT_NEAR(main[0].circArc()->radius(), 1, 1e-12);
}

TEST_F(PartDrawingTest, APartWithoutLibraryRecordDrawsNothing) {
  CKYRObject p(0);
  p.m_rPartId = kMissingId;
  EXPECT_FALSE(draw(&p));
  EXPECT_EQ(main.GetSize(), 0);
}

TEST_F(PartDrawingTest, GripMoveRunsTheScriptAndTheNextDrawingShowsIt) {
  CKYRObject* bolt = part(kBoltId);
  ASSERT_NE(bolt, nullptr);
  MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
  EXPECT_EQ(bolt->onDraw(b.p), S_OK);
  KyrArray<KyGePoint3d> grips;
  bolt->getGripPoints(grips);
  ASSERT_EQ(grips.GetSize(), 2);
  EXPECT_TRUE(grips[1].isEqualTo(KyGePoint3d(60, 0, 0)));
  kyrIntArray moved;
  moved.Add(1);
  EXPECT_EQ(bolt->moveGripPointsAt(moved, KyGeVector3d(15, 0, 0)), S_OK);
  NamedParserVal length;
  ASSERT_TRUE(bolt->m_params.m_values.Find(L"L", length));
  EXPECT_EQ(length.m_Val.m_Num, 75);
  MObjPtr<IKyGeometryBuilder> again(kyrCreateGeometryBuilder(), false);
  EXPECT_EQ(bolt->onDraw(again.p), S_OK);
  double right = 0;
  for (const KyrEntityGeometry& e : again->getGeometry())
    if (e.geometryType() == kKyrLine) right = std::max({right, e.line()->startPoint().x, e.line()->endPoint().x});
  EXPECT_NEAR(right, 77, 1e-9);  // the centre line runs 2 past the end
  grips.RemoveAll();
  bolt->getGripPoints(grips);
  EXPECT_TRUE(grips[1].isEqualTo(KyGePoint3d(75, 0, 0)));
}

// Back, bottom and right views of a version-2 part are its drawing mirrored in the part's plane.
TEST_F(PartDrawingTest, BackViewIsTheFrontViewMirrored) {
  CKYRObject* front = part(kNutId, 3);
  CKYRObject* back = part(kNutId, 3, 5);
  MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
  front->onDraw(b.p);
  back->onDraw(b.p);
  const auto extent = [](const kyrGeomEntArray& entries, double& lo, double& hi) {
    lo = 1e9, hi = -1e9;
    for (const KyrEntityGeometry& e : entries) {
      KyGePoint3d a, c;
      if (!e.getBoundBlock().getMinMaxPoints(a, c)) continue;
      lo = std::min(lo, a.x), hi = std::max(hi, c.x);
    }
  };
  double lo, hi;
  extent(front->m_drawnGeometry, lo, hi);
  EXPECT_NEAR(lo, -2, 1e-9);
  EXPECT_NEAR(hi, 12, 1e-9);  // M12: m = 10, the centre line 2 past each face
  extent(back->m_drawnGeometry, lo, hi);
  EXPECT_NEAR(lo, -12, 1e-9);
  EXPECT_NEAR(hi, 2, 1e-9);
}

// The shipped fasteners in several sizes, views and scales, saved for kyrcad to render.
TEST_F(PartDrawingTest, ShippedFastenersInViewsAndScalesAreSaved) {
  struct Placed {
    double id;
    int row, view;
    double x, y, scale;
  };
  const Placed placed[] = {{kBoltId, 3, 0, 0, 0, 1},      {kBoltId, 5, 1, 150, 0, 1},   {kBoltId, 0, 3, 200, 0, 2},
                           {kNutId, 3, 0, 0, 50, 1},      {kNutId, 3, 4, 50, 50, 0.5},  {kNutId, 6, 5, 100, 50, 1},
                           {kWasherId, 3, 0, 0, 100, 1},  {kWasherId, 1, 1, 50, 100, 1}, {kWasherId, 4, 5, 100, 100, 2}};
  for (const Placed& p : placed) {
    CKYRObject* o = part(p.id, p.row, p.view);
    ASSERT_NE(o, nullptr);
    o->SetScale(p.scale);
    EXPECT_EQ(o->transformBy(KyGeMatrix3d::translation(KyGeVector3d(p.x, p.y, 0))), S_OK);
    MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
    EXPECT_EQ(o->onDraw(b.p), S_OK);
    EXPECT_GT(b->getGeometry().GetSize(), 3);
  }
  const std::string kept = KYR_FASTENERS_DRAWING;
  std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
  EXPECT_EQ(m_doc->save(kyrUtf8ToWide(kept).c_str()), S_OK);
}

// The stand-in evaluator draws the model's entries moved so that its base point lies at the origin.
TEST_F(PartDrawingTest, ModelDocumentThroughTheEvaluator) {
  ASSERT_TRUE(draw(part(kModelId)));
  ASSERT_EQ(main.GetSize(), 1);
  EXPECT_TRUE(main[0].line()->startPoint().isEqualTo(KyGePoint3d(-5, -5, 0)));
  ASSERT_EQ(second.GetSize(), 1);
  KyGePoint3d lo, hi;
  ASSERT_TRUE(second[0].getBoundBlock().getMinMaxPoints(lo, hi));
  EXPECT_TRUE(lo.isEqualTo(KyGePoint3d(-5, -5, 0)));
}

TEST_F(PartDrawingTest, ContourOnLineGetsOneOutlineOfKind1) {
  CKYRObject* p = part(kContourOnLineId);
  ASSERT_TRUE(p->m_lFlags & 0x10000000);
  MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
  EXPECT_EQ(p->onDraw(b.p), S_OK);
  p->m_changeFlags |= 0x1;
  EXPECT_EQ(p->onDraw(b.p), S_OK);
  int outlines = 0;
  for (const KyrEntityGeometry& e : p->m_cachedGeometry) {
    if (e.color() != 1) continue;
    ++outlines;
    ASSERT_NE(e.pline(), nullptr);
    KyGePoint3d lo, hi;
    ASSERT_TRUE(e.getBoundBlock().getMinMaxPoints(lo, hi));
    EXPECT_NEAR(hi.x - lo.x, 10, 1e-9);
    EXPECT_NEAR(hi.y - lo.y, 5, 1e-9);
  }
  EXPECT_EQ(outlines, 1);
}

TEST_F(PartDrawingTest, DimensionViewOutlineAndViewLookup) {
  CKYRObject* p = part(kContourOnLineId);
  KyrArray<IKyObject*> holder;
  kyrGeomEntArray drawn, second;
  ASSERT_EQ(p->DrawDimensionView(holder, drawn, second), S_OK);
  EXPECT_EQ(p->m_viewFlags & 0x900u, 0x900u);
  ASSERT_EQ(drawn.GetSize(), 1);
  ASSERT_EQ(second.GetSize(), 1);
  EXPECT_EQ(second[0].color(), 7);
  kyrPline3d outline;
  EXPECT_TRUE(GetOutlinePolyline(DrawBuilder(), p, outline));
  EXPECT_EQ(outline.numVerts(), 2);
  EXPECT_EQ(p->DrawDimensionView(holder, drawn, second), S_OK);
  CKYRObject* bolt = part(kBoltId);
  EXPECT_FALSE(GetOutlinePolyline(DrawBuilder(), part(kSimplifiedId), outline));
  EXPECT_EQ(bolt->DrawDimensionView(holder, drawn, second), E_FAIL);
  casheHdr script;
  ASSERT_TRUE(gCacheManager.GetScript(script, kBoltId));
  EXPECT_EQ(script.FindViewByDocumentId(KYR_GUID("4B200000-0000-0000-0001-000000000002")), 1);
  EXPECT_EQ(script.FindViewByDocumentId(GUID{}), -1);
  KyrArray<KyGePoint3d> snaps;
  EXPECT_EQ(bolt->getOsnapPoints(4, KyGePoint3d(), KyGePoint3d(), snaps), 1);
  EXPECT_EQ(bolt->getOsnapPoints(1, KyGePoint3d(), KyGePoint3d(), snaps), 1);
  EXPECT_EQ(snaps.GetSize(), 1);
  EXPECT_TRUE(GeometryBoundBlock(KyrEntityGeometry(KyGePoint3d(1, 2, 0))).isValid());
  EXPECT_FALSE(GeometryBoundBlock(KyrEntityGeometry()).isValid());
}

// Only a shaft answers its extents and the kind of its outline; the caller's list keeps what it held.
TEST_F(PartDrawingTest, OnlyShaftsAnswerExtentsAndGeometryKinds) {
  CKYRObject* p = part(kBoltId);
  p->m_cachedGeometry.RemoveAll();
  kyrIntArray kinds;
  kinds.Add(7);
  _kyrBoundBlock box;
  EXPECT_EQ(p->getShaftGeometryKinds(kinds), E_FAIL);
  EXPECT_EQ(kinds.GetSize(), 1);
  EXPECT_EQ(p->getBoundBlock(box), E_NOTIMPL);
  p->m_lFlags |= 0x4;
  EXPECT_EQ(p->getBoundBlock(box), E_NOTIMPL);  // nothing cached yet
  ASSERT_EQ(p->getShaftGeometryKinds(kinds), S_OK);
  ASSERT_EQ(kinds.GetSize(), 2);
  EXPECT_EQ(kinds[0], 7);
  EXPECT_EQ(kinds[1], 3);
  p->m_cachedGeometry.Add(KyrEntityGeometry(KyGePoint3d(1, 2, 0)));
  p->m_cachedGeometry.Add(KyrEntityGeometry(KyGePoint3d(-3, 5, 0)));
  ASSERT_EQ(p->getBoundBlock(box), S_OK);
  KyGePoint3d lo, hi;
  ASSERT_TRUE(box.getMinMaxPoints(lo, hi));
  EXPECT_EQ(lo, KyGePoint3d(-3, 2, 0));
  EXPECT_EQ(hi, KyGePoint3d(1, 5, 0));
}

// The symbol module is reached through the module registry only; absent, the call fails.
HRESULT fakeCreateStdVS(const KyGePoint3d* origin, const KyGeVector3d*, KyGePoint3d* point, kyrWorkID* id, kyrWorkID*) {
  *point = *origin;
  id->m_guid = KYR_GUID("4B100000-5359-4D42-4F4C-000000000002");
  return S_OK;
}

TEST_F(PartDrawingTest, PartSymbolThroughTheSymbolModule) {
  KyGePoint3d point;
  kyrWorkID id, second;
  EXPECT_EQ(CreateStdSymbol(KyGePoint3d(1, 2, 0), KyGeVector3d(1, 0, 0), point, id, second), E_FAIL);
  const KyrFakeExport exports[] = {{"KyCreateStdVS", reinterpret_cast<void*>(&fakeCreateStdVS)}, {nullptr, nullptr}};
  HMODULE module = kyrRegisterFakeModule(L"kyCoreSymbols.dll", exports);
  const auto before = std::filesystem::current_path();
  EXPECT_EQ(CreateStdSymbol(KyGePoint3d(1, 2, 0), KyGeVector3d(1, 0, 0), point, id, second), S_OK);
  EXPECT_EQ(point, KyGePoint3d(1, 2, 0));
  EXPECT_FALSE(id.IsNull());
  EXPECT_EQ(std::filesystem::current_path(), before);
  kyrUnregisterFakeModule(module);
}

}  // namespace
