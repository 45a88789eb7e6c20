// The requirements block's layout: paragraphs flowed through columns by their measured heights, the
// header sharing its column with the items or standing alone, the last column taking the rest, the
// format's text areas, and drawing exactly what was measured.
#include <gtest/gtest.h>

#include <map>

#include "bindings/PositionIds.h"
#include "block/KyrBoxSink.h"
#include "block/TText.h"
#include "block/TTextRich.h"
#include "block/TTextService.h"
#include "kytyp/IKyFormatManager.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/KyDynDimensions.h"
#include "kytyp/IKyDbObject.h"
#include "testsupport/KyDocumentTest.h"

namespace {
// The plain text of a piece, paragraphs joined by "|".
std::wstring plain(const KyrStringW& rtf) {
  TTScratchEditor s;
  AppendEditorText(s.edit(), rtf.c_str());
  std::wstring t = s.edit().Text();
  while (!t.empty() && (t.back() == L'\r' || t.back() == L'\n')) t.pop_back();
  for (wchar_t& c : t)
    if (c == L'\r') c = L'|';
  return t;
}

class LayoutTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    ASSERT_EQ(RegisterTTextClass(), S_OK);
  }
  void TearDown() override {
    for (IKyFormat* f : gpKyFormatManager->getFormats(0)) gpKyFormatManager->removeFormat(f->ID());
    UnregisterTTextClass();
    KyDocumentTest::TearDown();
  }
  CKyTText* block(const wchar_t* text, double height = 2.5) {
    IKyObject* o = make(IID_IKyTText);
    void* impl = nullptr;
    if (!o || FAILED(o->QueryInterface(CLSID_CKyTText, &impl))) return nullptr;
    auto* t = static_cast<CKyTText*>(impl);
    t->Release();
    t->SetTextHeight(height);
    t->PR()->SetReal(TTP_HeaderHeight, height);
    t->SetText(text, 0);
    t->SetPlacement(Explicit);
    return t;
  }
  std::vector<std::wstring> pieces(CKyTText* t) {
    std::vector<std::wstring> out;
    for (int i = 0; i < t->GetFragmentCount(); ++i) out.push_back(plain(t->GetFragment(i)));
    return out;
  }
  // Draws the block; the drawn extent of each piece by its index.
  std::map<int, _kyrBoundBlock> draw(CKyTText* t, int* entries = nullptr) {
    MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
    b->getGeometry().Add(KyrEntityGeometry());  // a stale entry the draw must clear
    EXPECT_EQ(t->onDraw(b.p), S_OK);
    std::map<int, _kyrBoundBlock> out;
    for (const KyrEntityGeometry& e : b->getGeometry()) {
      int32_t id = -1;
      if (!e.extendedProps().getIProperty(kKyGeomPropDrawId, id)) continue;
      _kyrBoundBlock& box = out[id - 10000];
      KyGePoint3d lo, hi;
      if (e.getBoundBlock().getMinMaxPoints(lo, hi)) {
        if (!box.isValid()) box = _kyrBoundBlock(true);
        box.addPoint(lo);
        box.addPoint(hi);
      }
    }
    if (entries) *entries = int(b->getGeometry().GetSize());
    return out;
  }
};
}  // namespace

// Three items with gaps of half a text height: two fit in a column 2m + g + a little high, the third
// moves on; the last column takes all that is left however low it is.
TEST_F(LayoutTest, ParagraphsFlowByTheirHeights) {
  CKyTText* t = block(L"1. first\r2. second\r3. third");
  const double m = t->MeasureText(L"1. first", 100.0, false);
  ASSERT_GT(m, 0.0);
  const double g = 2.5 * 0.5;
  const double h = 2 * m + g + 0.01;
  EXPECT_EQ(t->AddRegion({0, h, 0}, {100, 0, 0}, 1, 0), 0);
  EXPECT_EQ(pieces(t), (std::vector<std::wstring>{L"1. first|2. second", L"3. third"}));
  EXPECT_EQ(t->AddRegion({110, 1, 0}, {210, 0, 0}, 1, 1), 1);
  EXPECT_EQ(pieces(t), (std::vector<std::wstring>{L"1. first|2. second", L"3. third"}));
  EXPECT_EQ(t->m_hasHeader, 0);

  // Relayout through the same columns gives the same pieces.
  t->Update();
  EXPECT_EQ(pieces(t), (std::vector<std::wstring>{L"1. first|2. second", L"3. third"}));
  // What was measured is what is drawn: each piece within its column.
  const std::map<int, _kyrBoundBlock> drawn = draw(t);
  ASSERT_EQ(drawn.size(), 2u);
  KyGePoint3d lo, hi;
  ASSERT_TRUE(drawn.at(0).getMinMaxPoints(lo, hi));
  EXPECT_LE(hi.y - lo.y, h);
  EXPECT_NEAR(hi.y - lo.y, 2 * m + g, 1e-6 + m * 0.5);
  EXPECT_GE(lo.x, 0.0);
  ASSERT_TRUE(drawn.at(1).getMinMaxPoints(lo, hi));
  EXPECT_GE(lo.x, 110.0);
}

TEST_F(LayoutTest, HeaderAndItems) {
  const wchar_t* text = L"General\r1. first\r2. second";
  struct Case {
    double height;  // of the first column; 0 switches the fitting test off
    std::vector<std::wstring> pieces;
    int hasHeader;
  };
  CKyTText* probe = block(L"");
  const double m = probe->MeasureText(L"General", 100.0, true);
  const Case cases[] = {
      // Header and body share a high column.
      {0.0, {L"General", L"1. first|2. second"}, 1},
      // Too low for the header and the first item: the header stands alone, the items move on.
      {m + 0.01, {L"General", L"1. first|2. second"}, 0},
  };
  for (const Case& c : cases) {
    CKyTText* t = block(text);
    t->AddRegion({0, c.height, 0}, {100, 0, 0}, 1, 0);
    t->AddRegion({110, 100, 0}, {210, 0, 0}, 1, 1);
    EXPECT_EQ(pieces(t), c.pieces) << c.height;
    EXPECT_EQ(t->m_hasHeader, c.hasHeader) << c.height;
    EXPECT_EQ(t->m_headerIndex, 0) << c.height;
    const std::map<int, _kyrBoundBlock> drawn = draw(t);
    EXPECT_EQ(drawn.size(), 2u) << c.height;
  }
}

// A header with the alignment 1 is centred in its column.
TEST_F(LayoutTest, HeaderAlignment) {
  for (int align : {1, 7}) {
    CKyTText* t = block(L"General\r1. first");
    t->PR()->SetInt(TTP_HeaderAlign, align);
    t->AddRegion({0, 100, 0}, {100, 0, 0}, 1, 1);
    ASSERT_EQ(t->m_hasHeader, 1);
    KyGePoint3d lo, hi;
    ASSERT_TRUE(draw(t).at(0).getMinMaxPoints(lo, hi));
    if (align == 1) EXPECT_NEAR((lo.x + hi.x) / 2, 50.0, 1e-6);
    else EXPECT_NEAR(lo.x, 0.0, 1e-6);
  }
}

TEST_F(LayoutTest, ZeroCornersDrawNothing) {
  CKyTText* t = block(L"1. first");
  t->AddRegion({0, 0, 0}, {0, 0, 0}, 0, 1);
  int entries = -1;
  EXPECT_TRUE(draw(t, &entries).empty());
  EXPECT_EQ(entries, 0);
}

// The area above the title block: the column stands on its bottom, indented; a second block finds
// the format taken.
TEST_F(LayoutTest, FormatAreas) {
  MObjPtr<IKyFormat> format(gpKyFormatManager->addFormat(0, {0, 0, 0}, 420, 297, 1.0));
  ASSERT_TRUE(format);
  CKyTText* t = block(L"1. first\r2. second");
  t->SetPlacement(Auto);
  t->Update();
  ASSERT_EQ(t->GetRegionCount(), 1);
  EXPECT_EQ(t->GetFormatLink(), format->ID());
  KyGePoint3d lt, rb;
  ASSERT_EQ(t->GetRegion(0, lt, rb), 1);
  EXPECT_DOUBLE_EQ(rb.x, 410.0);
  EXPECT_DOUBLE_EQ(rb.y, 65.0);
  EXPECT_EQ(pieces(t), (std::vector<std::wstring>{L"1. first|2. second"}));
  EXPECT_EQ(t->GetSheetArea(1, lt, rb), -1);

  CKyTText* second = block(L"1. other");
  EXPECT_EQ(second->GetSheetArea(0, lt, rb), -1);
  EXPECT_TRUE(second->GetFormatLink().IsNull());
}

namespace {
class PlaceTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    kyrStartEntityMonitor();
    m_previous = kyrSetInputProvider(&queue);
    format = MObjPtr<IKyFormat>(gpKyFormatManager->addFormat(0, {0, 0, 0}, 420, 297, 1.0));
  }
  void TearDown() override {
    kyrSetInputProvider(m_previous);
    LayoutTest::TearDown();
  }
  std::vector<std::wstring> prompts() const {
    std::vector<std::wstring> out;
    for (const KyInputRequest& r : queue.requests) out.push_back(r.prompt);
    return out;
  }
  static TTRegion column(CKyTText* t, int i) {
    TTRegion r;
    t->GetRegion(i, r.leftTop, r.rightBottom);
    return r;
  }

  KyInputQueue queue;
  MObjPtr<IKyFormat> format;
  IKyInputProvider* m_previous = nullptr;
};
}  // namespace

TEST_F(PlaceTest, KeywordsPicksAndRectangles) {
  // Auto: the area above the title block, standing on its bottom.
  CKyTText* t = block(L"1. first\r2. second");
  queue.text(L"Auto");
  EXPECT_EQ(t->PlaceInteractive(Ask), 1);
  EXPECT_EQ(t->GetPlacement(), Auto);
  ASSERT_EQ(t->GetRegionCount(), 1);
  EXPECT_EQ(column(t, 0).rightBottom, KyGePoint3d(410, 65, 0));
  EXPECT_EQ(column(t, 0).leftTop, KyGePoint3d(230, 292, 0));
  EXPECT_EQ(t->GetFragmentCount(), 1);
  EXPECT_EQ(prompts(), std::vector<std::wstring>{L"Specify left top corner [Auto/Corner/Rectangle]"});
}

TEST_F(PlaceTest, APickAtTheFirstPromptIsACorner) {
  CKyTText* t = block(L"1. first");
  queue.point({300, 120, 0});
  EXPECT_EQ(t->PlaceInteractive(Ask), 1);
  EXPECT_EQ(t->GetPlacement(), Corner);
  EXPECT_EQ(column(t, 0).leftTop, KyGePoint3d(300, 120, 0));
  EXPECT_EQ(column(t, 0).rightBottom, KyGePoint3d(410, 65, 0));
}

// A parameters block is asked for a rectangle at once; the sink draws the rubber rectangle between
// the two picks.
TEST_F(PlaceTest, ParametersAskForARectangle) {
  CKyTText* t = block(L"1. Mass 12 kg");
  t->SetKind(TD);
  queue.point({10, 100, 0});
  queue.hover({60, 40, 0});
  queue.point({60, 40, 0});
  EXPECT_EQ(t->PlaceInteractive(Ask), 1);
  EXPECT_EQ(t->GetPlacement(), Rectangle);
  // The hover sample is asked of the second prompt too.
  EXPECT_EQ(prompts(), (std::vector<std::wstring>{L"Specify left top corner", L"Specify right bottom corner",
                                                  L"Specify right bottom corner"}));
  EXPECT_EQ(column(t, 0).leftTop, KyGePoint3d(10, 100, 0));
  EXPECT_EQ(column(t, 0).rightBottom, KyGePoint3d(60, 40, 0));
  EXPECT_EQ(t->m_regions[0].anchor, 0);
  EXPECT_TRUE(kyrTransientDrawing()->preview().IsEmpty());
}

TEST_F(PlaceTest, CancelRemovesANewBlockAndKeepsAPlacedOne) {
  CKyTText* fresh = block(L"1. first");
  IKyDbObject* db = fresh->getDbObject();
  ASSERT_TRUE(db);
  queue.cancel();
  EXPECT_EQ(fresh->PlaceInteractive(Ask), 0);
  EXPECT_TRUE(kyrWorkID(db->getDocumentID()).IsNull());

  CKyTText* placed = block(L"1. first\r2. second");
  placed->AddRegion({0, 100, 0}, {100, 0, 0}, 1, 1);
  const std::vector<std::wstring> before = pieces(placed);
  queue.point({5, 5, 0});
  queue.cancel();
  EXPECT_EQ(placed->PlaceInteractive(Rectangle), 0);
  EXPECT_FALSE(kyrWorkID(placed->getDbObject()->getDocumentID()).IsNull());
  EXPECT_EQ(placed->GetRegionCount(), 1);
  EXPECT_EQ(column(placed, 0).leftTop, KyGePoint3d(0, 100, 0));
  EXPECT_EQ(pieces(placed), before);
  EXPECT_EQ(placed->GetPlacement(), Explicit);
}

namespace {
inline constexpr IID IID_TestBox = KYR_GUID("7E57B0C5-0000-4000-8000-000000000001");

// An entity that is nothing but its block.
class TestBox : public IKyEntity {
 public:
  const IID& getClassID() override { return IID_TestBox; }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT getBoundBlock(_kyrBoundBlock& box) override {
    box = _kyrBoundBlock(lo, hi);
    return S_OK;
  }
  KyGePoint3d lo, hi;
};

HRESULT createTestBox(IKyObject** object) {
  *object = new TestBox();
  return S_OK;
}

class FreeSpaceTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    gpKyObjManager->registerClass(IID_TestBox, createTestBox, L"Box", -1, L"TestBox", 0, nullptr);
  }
  void TearDown() override {
    gpKyObjManager->unregisterClass(IID_TestBox);
    LayoutTest::TearDown();
  }
  kyrWorkID box(const KyGePoint3d& lo, const KyGePoint3d& hi) {
    IKyObject* o = make(IID_TestBox);
    void* e = nullptr;
    if (!o || FAILED(o->QueryInterface(IID_IKyEntity, &e))) return kyrWorkID();
    auto* b = dynamic_cast<TestBox*>(static_cast<IKyEntity*>(e));
    b->lo = lo;
    b->hi = hi;
    b->Release();
    return o->ID();
  }
};
}  // namespace

// The area runs from (0, 100) to (100, 0).
TEST_F(FreeSpaceTest, BoundaryCases) {
  const KyGePoint3d lt(0, 100, 0), rb(100, 0, 0);
  EXPECT_EQ(CalcBottomFreeSpace(lt, rb, kyrWorkID()), 100.0);
  struct Case {
    KyGePoint3d lo, hi;
    double expected;
  };
  const Case cases[] = {
      {{10, 0, 0}, {20, 10, 0}, 100.0},    // bottom on the area's bottom edge
      {{10, 100, 0}, {20, 110, 0}, 100.0}, // bottom at the current result
      {{-10, 50, 0}, {0, 60, 0}, 100.0},   // right edge touching the left edge from outside
      {{0, 60, 0}, {10, 70, 0}, 60.0},     // left edge on the area's left edge
      {{-10, 40, 0}, {5, 45, 0}, 40.0},    // straddling the left edge
      {{100, 10, 0}, {110, 20, 0}, 100.0}, // left edge on the right edge
  };
  for (const Case& c : cases) {
    const kyrWorkID id = box(c.lo, c.hi);
    EXPECT_EQ(CalcBottomFreeSpace(lt, rb, kyrWorkID()), c.expected) << c.lo.x << "," << c.lo.y;
    EXPECT_EQ(CalcBottomFreeSpace(lt, rb, id), 100.0);
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
    void* db = nullptr;
    ASSERT_EQ(o->QueryInterface(IID_IKyDbObject, &db), S_OK);
    static_cast<IKyDbObject*>(db)->erase();
    static_cast<IKyDbObject*>(db)->Release();
  }
}

TEST(BoxSink, DrawsTheRubberRectangleOnlyWhenActive) {
  KyTransientDrawing drawing;
  KyrBoxSink sink;
  sink.preview = &drawing;
  KyPickResult pick;
  pick.m_point = KyGePoint3d(30, 10, 0);
  sink.OnCursor(pick);
  EXPECT_TRUE(drawing.preview().IsEmpty());
  sink.active = true;
  sink.firstCorner = KyGePoint3d(0, 50, 0);
  sink.OnCursor(pick);
  ASSERT_EQ(drawing.preview().GetSize(), 4);
  EXPECT_EQ(drawing.preview()[0].color() & 0xFFFFFF, 0xFFFFFF);
  sink.firstCorner = pick.m_point;
  sink.OnCursor(pick);
  EXPECT_EQ(drawing.preview().GetSize(), 4);
  ClearBoxPreview(sink);
  EXPECT_TRUE(drawing.preview().IsEmpty());
  ReleaseBoxPreview(sink);
  EXPECT_EQ(sink.preview, nullptr);
}

TEST_F(LayoutTest, DeleteRequirementItem) {
  struct Case {
    int item;
    int answer;
    const wchar_t* after;
  };
  const Case cases[] = {
      {2, 1, L"1. first\r2. third"},
      {4, 0, L"1. first\r2. second\r3. third"},
      {0, 0, nullptr},   // refused: the text is not written back
      {-1, 0, nullptr},
  };
  for (const Case& c : cases) {
    CString text = L"1. first\r2. second\r3. third";
    EXPECT_EQ(DeleteRequirementItem(c.item, text, 0, nullptr), c.answer) << c.item;
    std::wstring got = text.GetString();
    while (!got.empty() && got.back() == L'\r') got.pop_back();
    EXPECT_EQ(got, c.after ? c.after : L"1. first\r2. second\r3. third") << c.item;
  }
}

TEST_F(LayoutTest, HostTextToRtf) {
  const KyrStringW rtf = ConvertHostTextToRtf(L"1. Steel\\P2. Paint", nullptr);
  EXPECT_EQ(rtf.str().rfind(L"{\\rtf", 0), 0u);
  EXPECT_EQ(plain(rtf), L"1. Steel|2. Paint");

  // Position marks take the caller's links table; the table comes back as the editor left it.
  TTLinkArray links;
  links.Add(TTLink{MakeIntId(4), L"pos. 4"});
  links.Add(TTLink{MakeIntId(9), L"pos. 9"});
  const KyrStringW linked = ConvertHostTextToRtf(L"1. see\\H1.02x;#1\\H0.98x;", &links);
  EXPECT_NE(linked.str().find(L"spcref"), std::wstring::npos);
  ASSERT_EQ(links.GetSize(), 1);
  EXPECT_EQ(IntFromId(links[0].id), 4);
}

namespace {
// A sheet with three text areas side by side, each 100 wide and 12 high.
class ThreeAreaFormat : public IKyFormat {
 public:
  double getScale() override { return 1.0; }
  KyGePoint3d getCornerPoint() override { return {}; }
  kyrWorkID ID() override { return m_id; }
  _kyrBoundBlock getTextArea(int index) override {
    if (index < 0 || index > 2) return _kyrBoundBlock();
    return _kyrBoundBlock(KyGePoint3d(index * 110.0, 0, 0), KyGePoint3d(index * 110.0 + 105.0, 17, 0));
  }
  _kyrBoundBlock getBoundBlock() override { return _kyrBoundBlock(KyGePoint3d(0, 0, 0), KyGePoint3d(400, 100, 0)); }
  kyrWorkID getLinkedRoughnessId() override { return {}; }
  HRESULT setLinkedRoughnessId(const kyrWorkID&) override { return S_OK; }
  HRESULT addDependent(const kyrWorkID&) override { return S_OK; }
  HRESULT removeDependent(const kyrWorkID&) override { return S_OK; }
  kyrWorkIDArray getDependents() override { return {}; }
  kyrWorkID m_id = kyrWorkID(KYR_GUID("7E57B0C5-0000-4000-8000-0000000000F1"));
};

class OneFormatManager : public IKyFormatManager {
 public:
  std::vector<IKyFormat*> getFormats(int layout) override {
    return layout == 0 ? std::vector<IKyFormat*>{&format} : std::vector<IKyFormat*>{};
  }
  IKyFormat* getFormatAt(const KyGePoint3d&, int, int) override { return nullptr; }
  IKyFormat* addFormat(int, const KyGePoint3d&, double, double, double) override { return nullptr; }
  HRESULT removeFormat(const kyrWorkID&) override { return S_FALSE; }
  HRESULT notifyChanged(const kyrWorkID&) override { return S_OK; }
  ThreeAreaFormat format;
};
}  // namespace

// Columns after the first are asked for their tops by number; the last area takes the rest.
TEST_F(PlaceTest, ColumnTopsAreAskedByNumber) {
  OneFormatManager sheets;
  sheets.format.AddRef();
  IKyFormatManager* previous = gpKyFormatManager;
  gpKyFormatManager = &sheets;
  std::wstring text;
  for (int i = 1; i <= 12; ++i) text += std::to_wstring(i) + L". item" + (i < 12 ? L"\r" : L"");
  CKyTText* t = block(text.c_str());
  queue.point({0, 12, 0});  // the corner of the first column
  queue.point({0, 9, 0});   // the top of the second
  EXPECT_EQ(t->PlaceInteractive(Ask), 1);
  gpKyFormatManager = previous;
  EXPECT_EQ(prompts(), (std::vector<std::wstring>{L"Specify left top corner [Auto/Corner/Rectangle]",
                                                  L"Specify top edge of 2 column"}));
  ASSERT_EQ(t->GetRegionCount(), 3);
  EXPECT_EQ(column(t, 0).leftTop, KyGePoint3d(0, 12, 0));
  EXPECT_EQ(column(t, 1).leftTop, KyGePoint3d(110, 9, 0));
  EXPECT_EQ(column(t, 1).rightBottom, KyGePoint3d(210, 5, 0));
  EXPECT_EQ(t->GetPlacement(), Corner);
  // Every item is in one of the pieces, in order.
  std::wstring all;
  for (const std::wstring& p : pieces(t)) all += (all.empty() ? L"" : L"|") + p;
  EXPECT_EQ(all.substr(0, 8), L"1. item|");
  EXPECT_NE(all.find(L"12. item"), std::wstring::npos);
}

// A moved format lays the block out again; a block of another format or another code is left alone.
TEST_F(LayoutTest, FormatChangesLayTheBlockOutAgain) {
  MObjPtr<IKyFormat> format(gpKyFormatManager->addFormat(0, {0, 0, 0}, 420, 297, 1.0));
  CKyTText* t = block(L"1. first");
  t->SetPlacement(Auto);
  t->Update();
  ASSERT_EQ(t->GetRegionCount(), 1);
  t->m_regions[0].leftTop = KyGePoint3d(1, 2, 0);
  EXPECT_EQ(t->onFormatChanged(format.p, 2), E_NOTIMPL);
  ListenToFormatChanges();
  gpKyFormatManager->notifyChanged(format->ID());
  EXPECT_EQ(t->m_regions[0].leftTop, KyGePoint3d(1, 2, 0));  // the frame did not move
  t->m_formatBounds = _kyrBoundBlock();
  gpKyFormatManager->notifyChanged(format->ID());
  StopListeningToFormatChanges();
  EXPECT_EQ(t->m_regions[0].leftTop, KyGePoint3d(230, 292, 0));
  EXPECT_EQ(t->m_formatBounds, format->getBoundBlock());
}
