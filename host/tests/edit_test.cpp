// The host's editing commands and the script lines that reach into objects, on a drawing of the
// platform's entities and of a probe entity that refuses transforms and has grips, menus and an
// editor.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Host.h"
#include "drawing/HostDrawing.h"
#include "kyrnctl/IKyDimensions.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyGrips.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"

namespace {
inline constexpr IID IID_Probe = KYR_GUID("5E0A6C1D-2B7F-4C39-9E14-7A3D58B0C2F1");

// What the probe saw, kept outside it: the drawing owns the probe.
struct ProbeLog {
  DWORD modeInTransform = 0;
  bool inCurrentTransform = false;
  int gripCommand = 0;
  int copyNotices = 0;
  std::wstring copiedFrom;
  int edits = 0;
  DWORD modeInUnerase = 0;
} g_log;

class ProbeGrip : public KyGripData {
 public:
  ProbeGrip(const KyGePoint3d& p) : KyGripData(p, 7, kKyGripShape_Menu, 0.0, kKyGripKind_Menu | kKyGripKind_Drag) {}
  HRESULT GetMenu(KyContextMenuItemArray& items) override {
    items.Add(KyContextMenuItem(L"&Flip", UINT(41)));
    return S_OK;
  }
  HRESULT OnCommand(UINT id) override {
    g_log.gripCommand = int(id);
    return S_OK;
  }
};

// A point with a tick drawn through it; transforms are refused.
class Probe : public IKyEntity {
 public:
  const IID& getClassID() override { return IID_Probe; }
  HRESULT onWrite(IKyrStream* stream) override {
    stream->putPoint(m_at);
    return stream->getError();
  }
  HRESULT onRead(IKyrStream* stream) override { return stream->getPoint(m_at); }
  HRESULT onDraw(IKyGeometryBuilder* builder) override {
    builder->addLine(m_at, m_at + KyGeVector3d(1, 0, 0));
    return S_OK;
  }
  HRESULT onTransform(const KyGeMatrix3d&) override {
    g_log.modeInTransform = gpKyObjManager->getCurrentCmdMode();
    g_log.inCurrentTransform = gpKyObjManager->isInCurrentTransform(ID());
    return E_NOTIMPL;
  }
  HRESULT getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) override {
    grips.Add(new ProbeGrip(m_at));
    return S_OK;
  }
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) override {
    if (grips.GetSize() != 1 || grips[0]->m_id != 7) return E_INVALIDARG;
    writeEnabled();
    m_at += offset;
    return S_OK;
  }
  HRESULT getContextMenu(KyContextMenuItemArray& items) override {
    items.Add(KyContextMenuItem(L"Probe it", L"PROBECMD"));
    items.Add(KyContextMenuItem(L"Loose", UINT(5)));
    return S_OK;
  }
  // The editor is a message box the script answers.
  HRESULT onEdit(const KyGePoint3d&, DWORD) override {
    ++g_log.edits;
    return gpKyContext->MessageBox(L"Edit the probe?", 4, L"Probe") == 6 ? S_OK : S_FALSE;
  }
  HRESULT onErase(bool erasing) override {
    if (!erasing) g_log.modeInUnerase = gpKyObjManager->getCurrentCmdMode();
    return S_OK;
  }
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override {
    if (code != kKyNotifyCopied || !values || values->GetSize() != 2) return S_FALSE;
    ++g_log.copyNotices;
    g_log.copiedFrom = reinterpret_cast<const wchar_t*>((*values)[1]);
    return S_OK;
  }

  KyGePoint3d m_at = KyGePoint3d(50, 50, 0);
};

// Records command begin and end events and the objects changed and erased.
class CommandSink : public IKyEventsSink {
 public:
  HRESULT onCommand(const wchar_t* name, bool begin) override {
    events.push_back(std::wstring(begin ? L"+" : L"-") + name);
    return S_OK;
  }
  HRESULT onObjectModified(const kyrWorkID&) override {
    events.push_back(L"modified");
    return S_OK;
  }
  HRESULT onObjectErased(const kyrWorkID&) override {
    events.push_back(L"erased");
    return S_OK;
  }
  std::vector<std::wstring> events;
};

// Runs as a context-menu item does; remembers what was selected.
class ProbeCommand final : public kyrCmd {
 public:
  ProbeCommand() : kyrCmd(nullptr, L"PROBECMD", nullptr, kyCmdDefault) {}
  HRESULT Execute(void*) override {
    gpKyObjManager->getPickFirstSelection(selected);
    return S_OK;
  }
  kyrWorkIDArray selected;
} g_probeCommand;

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = ProbeLog();
    ASSERT_EQ(drawing.create(), kExitOk);
    gpKyObjManager->registerClass(IID_Probe, CreateAnything<Probe>, L"Probe", -1, L"KyProbe", 0, nullptr);
    gpKyContext->registerCommand(g_probeCommand);
  }
  void TearDown() override { gpKyContext->unregisterCommand(L"PROBECMD"); }

  int run(const std::string& script) {
    out.str("");
    err.str("");
    std::istringstream in(script);
    ScriptSource source(in, "e.scr");
    return host.runScript(source);
  }
  template <class I>
  I* face(const kyrWorkID& id, REFIID iid) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    void* part = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &part))) return nullptr;
    object->Release();  // the drawing keeps the object
    return static_cast<I*>(part);
  }
  kyrWorkIDArray ids() {
    kyrWorkIDArray all;
    gpKyDocManager->getActiveDoc()->getObjectIds(all);
    return all;
  }
  static bool near(const KyGePoint3d& a, const KyGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

  std::ostringstream out, err;
  Host host{out, err};
  HostDrawing drawing{host};
};

TEST_F(EditTest, TransformsGoThroughEachEntityAndRefusersAreReported) {
  ASSERT_EQ(run("LINE\n0,0\n10,0\n\nCIRCLE\n20,0\n2\n@create Probe\n@sel none\n"), kExitOk) << err.str();
  const kyrWorkIDArray all = ids();
  IKyLine* line = face<IKyLine>(all[0], IID_IKyLine);
  IKyCircle* circle = face<IKyCircle>(all[1], IID_IKyCircle);
  struct Case {
    const char* script;
    KyGePoint3d start, end, centre;
    double radius;
  } cases[] = {
      {"MOVE\n@pick 5,0\n@pick 22,0\n\n0,0\n@1,2\n", {1, 2, 0}, {11, 2, 0}, {21, 2, 0}, 2},
      {"ROTATE\n@pick 5,2\n\n1,2\n90\n", {1, 2, 0}, {1, 12, 0}, {21, 2, 0}, 2},
      {"SCALE\n@pick 23,2\n\n21,2\n1.5\n", {1, 2, 0}, {1, 12, 0}, {21, 2, 0}, 3},
      {"MIRROR\n@pick 1,5\n\n0,0\n0,1\nY\n", {-1, 2, 0}, {-1, 12, 0}, {21, 2, 0}, 3},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(run(c.script), kExitOk) << c.script << err.str();
    EXPECT_TRUE(near(line->getStart(), c.start)) << c.script;
    EXPECT_TRUE(near(line->getEnd(), c.end)) << c.script;
    EXPECT_TRUE(near(circle->GetCenter(), c.centre)) << c.script;
    EXPECT_NEAR(circle->GetRadius(), c.radius, 1e-9) << c.script;
  }
  // The probe refuses: it is reported and stays, the others move; the operation names it meanwhile.
  ASSERT_EQ(run("@sel all\nMOVE\n0,0\n@10,0\n"), kExitOk) << err.str();
  EXPECT_NE(out.str().find("2 objects moved"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("Probe {"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("refused; left as it was"), std::string::npos) << err.str();
  EXPECT_TRUE(near(line->getStart(), KyGePoint3d(9, 2, 0)));
  EXPECT_EQ(g_log.modeInTransform & kKyCmdMode_Transform, kKyCmdMode_Transform);
  EXPECT_TRUE(g_log.inCurrentTransform);
  EXPECT_EQ(gpKyObjManager->getCurrentCmdMode(), 0u) << "the bits go with the operation";
  // Mirroring without erasing keeps the source and adds a mirrored copy.
  ASSERT_EQ(run("MIRROR\n@pick 9,7\n\n0,0\n1,0\n\n"), kExitOk) << err.str();
  ASSERT_EQ(ids().GetSize(), 4);
  IKyLine* mirrored = face<IKyLine>(ids()[3], IID_IKyLine);
  ASSERT_TRUE(mirrored);
  EXPECT_TRUE(near(mirrored->getEnd(), KyGePoint3d(9, -12, 0)));
}

TEST_F(EditTest, EditingCommandsRaiseCommandEventsAndUndoAsOneStep) {
  CommandSink sink;
  gpKyContext->AttachEventsSink(&sink);
  ASSERT_EQ(run("LINE\n0,0\n10,0\n\nMOVE\n@last\n\n0,0\n5,5\nERASE\n@last\n\nU\nU\nREDO\n"), kExitOk) << err.str();
  gpKyContext->DetachEventsSink(&sink);
  // The moved line is reported changed within its command; a drawing command's changes, and the
  // erasure, right after the command; what an undo or redo changed, when it ends (the update pass runs
  // before the sinks' deferred work).
  const std::vector<std::wstring> expected = {
      L"+LINE", L"-LINE", L"modified", L"+MOVE", L"modified", L"-MOVE",    L"+ERASE", L"-ERASE",   L"erased",
      L"+U",    L"-U",    L"modified", L"+U",    L"-U",       L"modified", L"+REDO",  L"-REDO",    L"modified"};
  EXPECT_EQ(sink.events, expected);
  ASSERT_EQ(ids().GetSize(), 1);
  EXPECT_TRUE(near(face<IKyLine>(ids()[0], IID_IKyLine)->getStart(), KyGePoint3d(5, 5, 0))) << "the move was done again";
  // Undo brings an erased object back with the undo bit set.
  ASSERT_EQ(run("@create Probe\nERASE\nU\n"), kExitOk) << err.str();
  EXPECT_EQ(g_log.modeInUnerase & kKyCmdMode_UndoRedo, kKyCmdMode_UndoRedo);
}

// A polyline with a dimension attached: the dimension follows a move and a grip drag, and the copy
// of both keeps its own link.
TEST_F(EditTest, AttachedDimensionFollowsAndItsCopyFollowsTheCopy) {
  ASSERT_EQ(run("PLINE\n0,0\n20,0\n20,10\n\nDIMALIGNED\n0,0\n20,0\n10,-5\n"), kExitOk) << err.str();
  const kyrWorkID pline = ids()[0], dimension = ids()[1];
  IKyDimensionData* dim = face<IKyDimensionData>(dimension, IID_IKyDimensionData);
  ASSERT_TRUE(dim && dim->isAssociative());
  ASSERT_EQ(run("MOVE\n@pick 10,0\n\n0,0\n@0,30\n"), kExitOk) << err.str();
  EXPECT_TRUE(near(dim->getDefPoint(0), KyGePoint3d(0, 30, 0)));
  EXPECT_TRUE(near(dim->getDefPoint(1), KyGePoint3d(20, 30, 0)));
  ASSERT_EQ(run("@sel 10,30\n@grip 1 @5,0\n@sel none\n"), kExitOk) << err.str();
  EXPECT_TRUE(near(dim->getDefPoint(1), KyGePoint3d(25, 30, 0)));
  double measured = 0;
  face<IKyDimension>(dimension, IID_IKyDimension)->getMeasurement(measured);
  EXPECT_NEAR(measured, 25, 1e-9);

  ASSERT_EQ(run("COPY\n@pick 22.5,35\n@pick 12.5,25\n\n0,0\n@100,0\n\n"), kExitOk) << err.str();
  ASSERT_EQ(ids().GetSize(), 4);
  const kyrWorkID plineCopy = ids()[2], dimCopy = ids()[3];
  IKyDimensionData* copied = face<IKyDimensionData>(dimCopy, IID_IKyDimensionData);
  ASSERT_TRUE(copied);
  EXPECT_TRUE(near(copied->getDefPoint(0), KyGePoint3d(100, 30, 0)));
  kyrWorkIDArray associated;
  face<IKyDimension>(dimCopy, IID_IKyDimension)->getAssociatedIds(associated);
  ASSERT_EQ(associated.GetSize(), 1);
  EXPECT_TRUE(associated[0] == plineCopy);
  // Dragging the copy's vertex moves the copied dimension, not the first one.
  ASSERT_EQ(run("@sel 112.5,30\n@grip 0 @0,-10\n"), kExitOk) << err.str();
  EXPECT_TRUE(near(copied->getDefPoint(0), KyGePoint3d(100, 20, 0)));
  EXPECT_TRUE(near(dim->getDefPoint(0), KyGePoint3d(0, 30, 0)));
  EXPECT_TRUE(pline != plineCopy);
}

// On a line too; the dimension's own grips and properties: a dragged origin lets go of the line.
TEST_F(EditTest, DimensionOnALineFollowsAndHasGripsAndProperties) {
  ASSERT_EQ(run("LINE\n0,0\n10,0\n\nDIMALIGNED\n0,0\n10,0\n5,-4\n"), kExitOk) << err.str();
  const kyrWorkID dimension = ids()[1];
  IKyDimensionData* dim = face<IKyDimensionData>(dimension, IID_IKyDimensionData);
  ASSERT_EQ(run("MOVE\n@pick 5,0\n\n0,0\n0,10\n@sel 5,10\n@grip 2 20,10\n@sel none\n"), kExitOk) << err.str();
  EXPECT_TRUE(near(dim->getDefPoint(0), KyGePoint3d(0, 10, 0)));
  EXPECT_TRUE(near(dim->getDefPoint(1), KyGePoint3d(20, 10, 0)));
  ASSERT_EQ(run("@sel all KyLinearDimension\n@setprop Text \"<> mm\"\n@setprop Precision 1\n@getprop Measurement\n"), kExitOk)
      << err.str();
  EXPECT_NE(out.str().find("Measurement = 20\n"), std::string::npos) << out.str();
  IKyDimension* shown = face<IKyDimension>(dimension, IID_IKyDimension);
  EXPECT_EQ(std::wstring(shown->getDisplayText().c_str()), std::wstring(shown->getMeasuredText().c_str()) + L" mm");
  EXPECT_EQ(shown->getMeasuredText().GetLength(), 4) << "one digit after the separator";
  EXPECT_EQ(run("@setprop Precision two\n"), kExitScriptFailed);
  EXPECT_EQ(run("@setprop Measurement 3\n"), kExitScriptFailed);
  ASSERT_EQ(run("@grip 0 @0,-3\n@getprop Associative\n"), kExitOk) << err.str();
  EXPECT_NE(out.str().find("Associative = No\n"), std::string::npos) << out.str();
  EXPECT_TRUE(near(dim->getDefPoint(0), KyGePoint3d(0, 7, 0)));
}

TEST_F(EditTest, CopiesHearTheCopyNoticeWithTheirSource) {
  ASSERT_EQ(run("@create Probe\nCOPY\n0,0\n@1,0\n@2,0\n\n"), kExitOk) << err.str();
  EXPECT_EQ(g_log.copyNotices, 2);
  EXPECT_EQ(g_log.copiedFrom, GuidToString(ids()[0].m_guid));
  EXPECT_EQ(ids().GetSize(), 3);
}

TEST_F(EditTest, PropertiesAreReadAndWrittenAsTextAndBadOnesChangeNothing) {
  ASSERT_EQ(run("CIRCLE\n0,0\n5\n@sel 5,0\n@setprop Radius 7.5\n@setprop layer Walls\n@getprop Radius\n@props\n"), kExitOk)
      << err.str();
  EXPECT_NE(out.str().find("Radius = 7.5\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  Radius (distance) = 7.5\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  Layer (layer) = Walls\n"), std::string::npos) << out.str();
  IKyCircle* circle = face<IKyCircle>(ids()[0], IID_IKyCircle);
  const int undoSteps = gpKyDocManager->getActiveDoc()->getUndoCount();
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"@setprop Radiuss 3\n", "e.scr:1: @setprop: Circle has no property \"Radiuss\""},
      {"@setprop Radius wide\n", "e.scr:1: @setprop: Radius takes a number: \"wide\""},
      {"@setprop Radius -2\n", "e.scr:1: @setprop: Circle refused Radius = -2"},
      {"@getprop Nothing\n", "e.scr:1: @getprop: Circle has no property \"Nothing\""},
      {"@setprop Radius\n", "e.scr:1: @setprop takes a name and one value"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.line), kExitScriptFailed) << c.line;
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
    EXPECT_NEAR(circle->GetRadius(), 7.5, 1e-12) << c.line;
  }
  EXPECT_EQ(gpKyDocManager->getActiveDoc()->getUndoCount(), undoSteps) << "a refused set leaves no step";
  // Read-only and angle (degrees) properties of a line.
  ASSERT_EQ(run("LINE\n0,0\n0,4\n\n@sel none\n@sel 0,2\n@getprop Angle\n"), kExitOk) << err.str();
  EXPECT_NE(out.str().find("Angle = 90\n"), std::string::npos) << out.str();
  EXPECT_EQ(run("@setprop Length 3\n"), kExitScriptFailed);
  EXPECT_NE(err.str().find("Length of Line is read-only"), std::string::npos) << err.str();
}

TEST_F(EditTest, SelectionLinesBuildThePickFirstSet) {
  ASSERT_EQ(run("LINE\n0,0\n10,0\n\nCIRCLE\n30,0\n2\nCIRCLE\n60,0\n2\n"), kExitOk) << err.str();
  struct Case {
    const char* lines;
    int count;
  } cases[] = {
      {"@sel 5,0\n", 1},
      {"@sel window -1,-3 33,3\n", 2},
      {"@sel window -1,-3 31,3\n", 1},  // the second circle sticks out of the window
      {"@sel crossing 29,-3 59,3\n", 2},
      {"@sel all Circle\n", 2},
      {"@sel all\n", 3},
      {"@sel last\n@sel last\n", 1},
      {"@sel 5,0\n@sel 32,0\n", 2},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(run(std::string("@sel none\n") + c.lines), kExitOk) << c.lines << err.str();
    kyrWorkIDArray selected;
    gpKyObjManager->getPickFirstSelection(selected);
    EXPECT_EQ(selected.GetSize(), c.count) << c.lines;
  }
  for (const char* bad : {"@sel 100,100\n", "@sel all Nosuch\n", "@sel window 1,1\n", "@sel\n"})
    EXPECT_EQ(run(bad), kExitScriptFailed) << bad;
  // A command takes the selection instead of asking, and uses it up.
  ASSERT_EQ(run("@sel none\n@sel all Circle\nERASE\n"), kExitOk) << err.str();
  EXPECT_EQ(ids().GetSize(), 1);
  EXPECT_EQ(run("@grips\n"), kExitScriptFailed);
  EXPECT_NE(err.str().find("select one object first"), std::string::npos);
}

TEST_F(EditTest, GripsMenusAndEditReachTheEntity) {
  ASSERT_EQ(run("@create Probe\n@grips\n"), kExitOk) << err.str();
  EXPECT_NE(out.str().find("1 grip of Probe\n  0: 50,50 menu\n"), std::string::npos) << out.str();
  ASSERT_EQ(run("@grip 0 60,55\n@gripmenu 0 flip\n@ctxmenu\n@ctxmenu Probe it\n"), kExitOk) << err.str();
  EXPECT_EQ(g_log.gripCommand, 41);
  EXPECT_NE(out.str().find("  0: Probe it  [PROBECMD]\n  1: Loose\n"), std::string::npos) << out.str();
  ASSERT_EQ(g_probeCommand.selected.GetSize(), 1);
  EXPECT_TRUE(g_probeCommand.selected[0] == ids()[0]);
  // Dragged grip objects move the probe: it is found at its new place.
  ASSERT_EQ(run("@sel none\n@sel 60.5,55\n"), kExitOk) << err.str();
  for (const char* bad : {"@ctxmenu 1\n", "@ctxmenu 9\n", "@grip 3 0,0\n", "@grip 0\n", "@gripmenu 0 5\n"})
    EXPECT_EQ(run(bad), kExitScriptFailed) << bad;
  // Double-click: the editor's message box is answered by the script.
  ASSERT_EQ(run("@msgbox YES\n@edit\n@msgbox NO\n@edit\n"), kExitOk) << err.str();
  EXPECT_EQ(g_log.edits, 2);
  EXPECT_NE(out.str().find("Edited.\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Edit cancelled.\n"), std::string::npos) << out.str();
}

TEST_F(EditTest, LinesReadWhileACommandAsks) {
  ASSERT_EQ(run("LINE\n0,0\n@echo between\n5,0\n\n"), kExitOk) << err.str();
  EXPECT_NE(out.str().find("between\n"), std::string::npos) << "a line of the host runs and the prompt reads on";
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"LINE\n@nosuch 1\n", "\"@nosuch\" does not answer a prompt"},
      {"MOVE\n@pick 90,90\n", "nothing to pick at 90,90"},
      {"MOVE\n@pick here\n", "@pick takes a point x,y: \"@pick here\""},
      {"MOVE\n@sel\n", "@sel takes x,y"},
      {"LINE\n@check 5 7\n", "line 2: @check 5 7: needs the state 0, 1 or 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.script), kExitScriptFailed) << c.script;
    EXPECT_NE(err.str().find(c.error), std::string::npos) << c.script << err.str();
  }
}

TEST_F(EditTest, CreateByClassWithPropertiesInAnyOrder) {
  ASSERT_EQ(run("@create KyLine StartX=1 StartY=2 EndX=1 EndY=9 Color=3\n@create Text Text=\"two words\" Height=5\n"), kExitOk)
      << err.str();
  ASSERT_EQ(ids().GetSize(), 2);
  IKyLine* line = face<IKyLine>(ids()[0], IID_IKyLine);
  EXPECT_TRUE(near(line->getStart(), KyGePoint3d(1, 2, 0)));
  EXPECT_TRUE(near(line->getEnd(), KyGePoint3d(1, 9, 0)));
  EXPECT_EQ(face<IKyText>(ids()[1], IID_IKyText)->getText(), KyrStringW(L"two words"));
  const std::string guid = kyrWideToUtf8(GuidToString(IID_IKyCircle));
  ASSERT_EQ(run("@create " + guid + " Radius=4\n"), kExitOk) << err.str();
  EXPECT_EQ(ids().GetSize(), 3);
  for (const char* bad : {"@create Nosuch\n", "@create Circle Radius=-1\n", "@create Circle Radius\n", "@create Line Foo=1\n"}) {
    EXPECT_EQ(run(bad), kExitScriptFailed) << bad;
    EXPECT_EQ(ids().GetSize(), 3) << bad;
  }
}
}  // namespace
