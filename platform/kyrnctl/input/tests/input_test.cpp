// The entity monitor: keyword lists, answers from a queue, object picks, values, dynamic dimensions,
// the platform's point input and the group machine.
#include <gtest/gtest.h>

#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyDynDimensions.h"
#include "kyrnctl/MultiMonitor.h"

namespace {

TEST(KeywordListTest, ParsesBothFormats) {
  KyKeywordList a;
  ASSERT_TRUE(a.parse(L"2;-1;-1;1/Undo/U;2/Sides/S;3/Corners/CO;4/Tolerance/T;5/Base/B;"));
  EXPECT_EQ(a.format(), 2);
  EXPECT_EQ(a.defaultId(), -1);
  ASSERT_EQ(a.keywords().size(), 5u);
  EXPECT_EQ(a.keywords()[2].caption, L"Corners");
  EXPECT_EQ(a.keywords()[2].key, L"CO");

  KyKeywordList b;
  ASSERT_TRUE(b.parse(L"1;2;1\nAuto\nAuto;2\nCorner\nCorner;3\nRectangle\nRectangle;\n"));
  EXPECT_EQ(b.format(), 1);
  EXPECT_EQ(b.defaultId(), 2);
  ASSERT_EQ(b.keywords().size(), 3u);
  EXPECT_EQ(b.keywords()[1].key, L"Corner");
  KyKeywordList trailing;
  ASSERT_TRUE(trailing.parse(L"1;1;1\nFull\nFull\n;2\nSimple\nSimple\n;"));
  EXPECT_EQ(trailing.keywords()[1].key, L"Simple");
  KyKeywordList headerOnly;
  EXPECT_TRUE(headerOnly.parse(L"2;0;0;"));
  EXPECT_TRUE(headerOnly.empty());

  for (const wchar_t* bad : {L"", L"3;0;", L"x;0;", L"2", L"1;0;x\nA\nB;", L"2;0;0;7"}) {
    KyKeywordList list;
    EXPECT_FALSE(list.parse(bad)) << bad;
    EXPECT_TRUE(list.empty());
  }
}

TEST(KeywordListTest, MatchesKeysNamesAndUniquePrefixes) {
  KyKeywordList a;
  ASSERT_TRUE(a.parse(L"2;-1;-1;1/Undo/U;2/Sides/S;3/Corners/CO;4/Close/C;"));
  struct Case {
    const wchar_t* typed;
    int id;  // 0: no match
  } cases[] = {{L"u", 1}, {L"S", 2}, {L"co", 3}, {L"c", 4}, {L"undo", 1}, {L"Sid", 2},
               {L"Cl", 4}, {L"Cor", 3}, {L"x", 0}, {L"", 0}, {L"Undone", 0}};
  for (const Case& c : cases) {
    const KyKeyword* k = a.match(c.typed);
    EXPECT_EQ(k ? k->id : 0, c.id) << c.typed;
  }
  KyKeywordList b;
  ASSERT_TRUE(b.parse(L"1;0;1\nUndo\nU;2\nNone\nN;3\nNorth\nNorth;"));
  EXPECT_EQ(b.match(L"n")->id, 2);      // the exact global name wins over prefixes
  EXPECT_EQ(b.match(L"no")->id, 3);     // "None" is a caption, "North" a global name
  EXPECT_EQ(b.promptSuffix(), L" [Undo/None/North]");
}

// Records the sink calls.
struct RecordingSink : IUniEntMonitorSink {
  int samples = 0;
  int refuseNext = 0;
  bool takeText = false;
  std::vector<std::wstring> texts;  // typed text the sink was asked about
  std::vector<double> dimValues;
  KyDynDimensionSet* dims = nullptr;
  void ActiveEnt(KyPickResult& pick, bool& accept) override {
    ++samples;
    if (!dimValues.empty()) pick.m_point = KyGePoint3d(dimValues.back(), 0, 0);
    if (refuseNext > 0 && samples % 2 == 0) {
      --refuseNext;
      accept = false;
    }
  }
  bool OnContextMenuCommand(DWORD, const wchar_t* text) override {
    texts.push_back(text);
    return takeText;
  }
  KyDynDimensionSet* GetDimensions() override { return dims; }
  HRESULT SetDimValues(const int*, const double* values, int count) override {
    if (!dims) return E_NOTIMPL;
    for (int i = 0; i < count; ++i) dimValues.push_back(values[i]);
    return S_OK;
  }
};

class MonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = kyrSetInputProvider(&m_queue);
    m_monitor = gpKyContext->CreateEntityMonitor();
    ASSERT_NE(m_monitor, nullptr);
  }
  void TearDown() override {
    if (m_monitor) m_monitor->Release();
    kyrSetInputProvider(m_previous);
  }
  KyInputQueue m_queue;
  IKyInputProvider* m_previous = nullptr;
  IEntityMonitor* m_monitor = nullptr;
};

TEST_F(MonitorTest, AnswerCodesOfAPointRequest) {
  RecordingSink sink;
  ASSERT_EQ(m_monitor->Init(&sink, KyEntityMonitorParams()), S_OK);
  ASSERT_EQ(m_monitor->SetCommands(0, L"2;-1;-1;1/Arc/A;2/Close/C;"), S_OK);
  m_queue.point(KyGePoint3d(1, 2, 0));
  m_queue.enter();
  m_queue.text(L"cl");
  m_queue.number(2.5, L"2.5");
  m_queue.text(L"free text");
  m_queue.cancel();
  KyPickResult r;
  EXPECT_EQ(m_monitor->GetInput(L"Point", kyInputPoint, r), S_OK);
  EXPECT_EQ(r.m_point, KyGePoint3d(1, 2, 0));
  EXPECT_EQ(sink.samples, 2);  // the cursor sample, then the pick
  EXPECT_EQ(m_queue.requests.back().prompt, L"Point [Arc/Close]");
  EXPECT_EQ(m_monitor->GetInput(L"Point", kyInputPoint, r), S_FALSE);
  int id = 0;
  std::wstring text;
  EXPECT_EQ(m_monitor->GetInput(L"Point", kyInputPoint, r), KYR_S_KEYWORD);
  m_monitor->GetCommand(id, &text);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(m_monitor->GetInput(L"Point", kyInputPoint, r), KYR_S_KEYWORD);  // a number at a point request
  m_monitor->GetCommand(id, &text);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(text, L"2.5");
  EXPECT_EQ(m_monitor->GetInput(L"Point", kyInputPoint, r), KYR_S_KEYWORD);
  m_monitor->GetCommand(id, &text);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(text, L"free text");
  EXPECT_LT(m_monitor->GetInput(L"Point", kyInputPoint, r), 0);
  EXPECT_LT(m_monitor->GetInput(L"Point", kyInputPoint, r), 0);  // the queue is empty: cancelled
  EXPECT_EQ(m_monitor->SetCommands(0, L"9;"), E_INVALIDARG);
}

TEST_F(MonitorTest, SinkRefusesPicksAndTakesText) {
  RecordingSink sink;
  sink.refuseNext = 1;
  sink.takeText = true;
  m_monitor->Init(&sink, KyEntityMonitorParams());
  m_queue.text(L"taken by the sink");
  m_queue.point(KyGePoint3d(1, 0, 0));
  m_queue.point(KyGePoint3d(2, 0, 0));
  KyPickResult r;
  EXPECT_EQ(m_monitor->GetInput(L"P", kyInputPoint, r), S_OK);
  EXPECT_EQ(r.m_point, KyGePoint3d(2, 0, 0));
  EXPECT_EQ(m_queue.requests.size(), 3u);
  m_monitor->InterruptInput();
  m_queue.point(KyGePoint3d(3, 0, 0));
  EXPECT_LT(m_monitor->GetInput(L"P", kyInputPoint, r), 0);
  EXPECT_EQ(m_queue.pending(), 1u);  // interrupted before asking
}

// A typed number that no dynamic dimension takes is text for the sink to check, as any other.
TEST_F(MonitorTest, TypedNumbersReachTheSinksCheck) {
  RecordingSink sink;
  sink.takeText = true;
  m_monitor->Init(&sink, KyEntityMonitorParams());
  m_queue.number(12.5, L"12.5");
  m_queue.text(L"abc");
  m_queue.point(KyGePoint3d(1, 0, 0));
  KyPickResult r;
  EXPECT_EQ(m_monitor->GetInput(L"P", kyInputPoint, r), S_OK);
  EXPECT_EQ(r.m_point, KyGePoint3d(1, 0, 0));
  EXPECT_EQ(sink.texts, (std::vector<std::wstring>{L"12.5", L"abc"}));
}

TEST_F(MonitorTest, ValuesAndOptions) {
  m_monitor->Init(nullptr, KyEntityMonitorParams());
  m_monitor->SetCommands(0, L"1;2;1\nYes\nY;2\nNo\nN;");
  m_monitor->SetBasePoint(KyGePoint3d(0, 0, 0));
  m_queue.number(4);
  m_queue.enter();
  m_queue.point(KyGePoint3d(3, 4, 0));
  m_queue.text(L"n");
  m_queue.text(L"maybe");
  m_queue.number(7);
  double v = 0;
  EXPECT_EQ(m_monitor->GetDouble(L"Radius", v, -9), S_OK);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(m_monitor->GetDouble(L"Radius", v, -9), S_FALSE);
  EXPECT_EQ(v, -9);
  EXPECT_EQ(m_monitor->GetDouble(L"Radius", v, -9), S_OK);
  EXPECT_DOUBLE_EQ(v, 5);
  EXPECT_EQ(m_monitor->GetDouble(L"Radius", v, -9), KYR_S_KEYWORD);
  // Free text at a value request is refused and the next answer is read.
  EXPECT_EQ(m_monitor->GetDouble(L"Radius", v, -9), S_OK);
  EXPECT_EQ(v, 7);
  ASSERT_EQ(m_queue.refusals.size(), 1u);

  m_queue.enter();
  m_queue.text(L"what");
  m_queue.text(L"yes");
  int id = 0;
  EXPECT_EQ(m_monitor->SelectOptions(L"Keep?"), KYR_S_KEYWORD);  // Enter takes the default
  m_monitor->GetCommand(id);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(m_monitor->SelectOptions(L"Keep?"), KYR_S_KEYWORD);
  m_monitor->GetCommand(id);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(m_queue.refusals.size(), 2u);
}

TEST_F(MonitorTest, TypedValuesGoToTheDynamicDimensions) {
  KyDynDimensionSet dims;
  ASSERT_EQ(dims.AddLinear(1, KyGePoint3d(0, 0, 0), KyGePoint3d(3, 0, 0), L"len", 1.0), S_OK);
  ASSERT_EQ(dims.AddArc(2, KyGePoint3d(1, 0, 0), KyGePoint3d(0, 1, 0), KyGePoint3d(0, 0, 0), 1.0, L"ang"), S_OK);
  EXPECT_EQ(dims.Get(1)->value, 3);
  EXPECT_EQ(dims.active()->id, 1);
  dims.switchActive();
  EXPECT_EQ(dims.active()->id, 2);
  dims.switchActive();
  EXPECT_EQ(dims.active()->id, 1);
  EXPECT_EQ(dims.AddLinear(3, KyGePoint3d(NAN, 0, 0), KyGePoint3d(), L"", 1), E_INVALIDARG);

  RecordingSink sink;
  sink.dims = &dims;
  m_monitor->Init(&sink, KyEntityMonitorParams());
  m_queue.number(12.5);
  KyPickResult r;
  EXPECT_EQ(m_monitor->GetInput(L"Next point", kyInputPoint, r), S_OK);
  ASSERT_EQ(sink.dimValues.size(), 1u);
  EXPECT_EQ(dims.Get(1)->value, 12.5);
  EXPECT_EQ(r.m_point, KyGePoint3d(12.5, 0, 0));  // the sink placed the point from the value
}

TEST_F(MonitorTest, ObjectPicksResolveAndSkipOwnObjects) {
  volatile auto keep = &kyrRegisterPlainEntities;
  (void)keep;
  ASSERT_EQ(kyrStartObjectManagers(), S_OK);
  IKyDocument* doc = nullptr;
  ASSERT_EQ(gpKyDocManager->createDocument(&doc, nullptr, true), S_OK);
  MObjPtr<IKyObject> line(gpKyObjManager->createObject(IID_IKyLine, 0), false);
  ASSERT_EQ(gpKyObjManager->addToDocument(line, nullptr), S_OK);
  void* part = nullptr;
  ASSERT_EQ(line->QueryInterface(IID_IKyLine, &part), S_OK);
  static_cast<IKyLine*>(part)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
  line->Release();

  m_monitor->Init(nullptr, KyEntityMonitorParams());
  m_queue.point(KyGePoint3d(50, 50, 0));  // nothing there: refused
  m_queue.point(KyGePoint3d(5, 0.1, 0));
  KyPickResult r;
  EXPECT_EQ(m_monitor->GetInput(L"Select", 0x301 & ~kyInputPoint, r), S_OK);
  EXPECT_EQ(r.m_id, line->ID());
  EXPECT_EQ(r.m_geometry.geometryType(), kKyrLine);
  EXPECT_EQ(m_queue.refusals.size(), 1u);
  kyrWorkIDArray cursor;
  EXPECT_EQ(m_monitor->GetObjectsAtCursor(cursor, 5), S_OK);
  EXPECT_EQ(cursor.GetSize(), 1);

  kyrWorkIDArray own;
  own.Add(line->ID());
  m_monitor->SetOwnObjects(own);
  m_queue.pick(line->ID(), KyGePoint3d(5, 0, 0));
  EXPECT_LT(m_monitor->GetInput(L"Select", 0x300, r), 0);
  EXPECT_EQ(m_queue.refusals.size(), 2u);
  doc->Release();
  kyrStopObjectManagers();
}

TEST_F(MonitorTest, PlatformPointInputRunsThroughTheMonitor) {
  m_queue.point(KyGePoint3d(4, 5, 6));
  m_queue.text(L"oops");
  KyGePoint3d p;
  EXPECT_TRUE(KyrGetPoint(p, L"Insertion point"));
  EXPECT_EQ(p, KyGePoint3d(4, 5, 6));
  EXPECT_EQ(m_queue.requests.back().prompt, L"Insertion point");
  EXPECT_FALSE(KyrGetPoint(p, L"Insertion point"));
  EXPECT_EQ(m_queue.refusals.size(), 1u);  // text where a point was asked
  EXPECT_NE(gpKyContext->getTransientDrawing(), nullptr);
}

// A machine of two groups: points until "Radius" moves to a value group that returns.
struct TwoGroups : MultiMonitor {
  std::vector<std::wstring> log;
  bool veto = false;
  bool OnCommand(int cmd, int group) override {
    log.push_back(L"cmd " + std::to_wstring(cmd) + L"@" + std::to_wstring(group));
    return true;
  }
  bool OnString(const wchar_t* text, int) override {
    log.push_back(std::wstring(L"text ") + text);
    return true;
  }
  bool OnEvent(int event, int group, KyPickResult&) override {
    log.push_back(L"event " + std::to_wstring(event) + L"@" + std::to_wstring(group));
    return !veto;
  }
};

TEST_F(MonitorTest, MultiMonitorMovesBetweenGroups) {
  TwoGroups m;
  const int radius = m.AddCommand(L"Radius", L"Radius");
  const int done = m.AddCommand(L"Done", L"Done");
  const int points = m.CreateGroup(L"Point", kyGroupPoint, kyGroupPick, 2, {radius, done});
  const int text = m.CreateGroup(L"Name", 0, kyGroupText, 0, {});
  const int cond = m.CreateCondition();
  ASSERT_GT(m.CreateTransition(radius, text), 0);
  ASSERT_GT(m.CreateTransition(done, MultiMonitor::kStateExit, cond), 0);
  ASSERT_GT(m.CreateEventTransition(text, kyEventText, MultiMonitor::kStateReturn), 0);
  ASSERT_GT(m.CreateEventTransition(points, kyEventPick, MultiMonitor::kStateNull), 0);
  EXPECT_EQ(m.CreateTransition(99, text), 0);
  EXPECT_EQ(m.CreateEventTransition(points, 7, text), 0);

  m_queue.point(KyGePoint3d(1, 1, 0));
  m_queue.point(KyGePoint3d(2, 1, 0));  // the second pick raises the event
  m_queue.text(L"r");
  m_queue.text(L"kitchen");
  m_queue.text(L"done");  // the condition is off: stays
  m_queue.text(L"done");
  m.SetCondition(cond, false);
  struct Flip : IKyInputProvider {
    KyInputQueue* inner;
    TwoGroups* m;
    int cond;
    HRESULT nextAnswer(const KyInputRequest& r, KyInputAnswer& a) override {
      if (inner->pending() == 1) m->SetCondition(cond, true);
      return inner->nextAnswer(r, a);
    }
    void refuse(const std::wstring& why) override { inner->refuse(why); }
  } flip;
  flip.inner = &m_queue;
  flip.m = &m;
  flip.cond = cond;
  kyrSetInputProvider(&flip);
  EXPECT_EQ(m.Execute(points), S_OK);
  const std::vector<std::wstring> expected = {L"event 0@1", L"cmd 1@1", L"text kitchen", L"event 1@2",
                                              L"cmd 2@1", L"cmd 2@1"};
  EXPECT_EQ(m.log, expected);

  // Esc with no transition cancels; a veto keeps the group.
  m.log.clear();
  m.veto = true;
  m_queue.point(KyGePoint3d(1, 1, 0));
  m_queue.point(KyGePoint3d(1, 2, 0));
  m_queue.cancel();
  EXPECT_LT(m.Execute(points), 0);
  EXPECT_EQ(m.log, std::vector<std::wstring>{L"event 0@1"});
  // Enter with no transition completes.
  m_queue.enter();
  EXPECT_EQ(m.Execute(points), S_OK);
  EXPECT_EQ(m.Execute(42), E_INVALIDARG);
}

}  // namespace
