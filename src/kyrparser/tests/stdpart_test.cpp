// The standard part's record (construction, copying, data exchange, flag words, table rows) and its
// script events.
#include "PartFixture.h"
#include "kytyp/IKyContext.h"
#include "kytyp/KYRVariant.h"
#include "kytyp/KyJournal.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"

TEST(StdPartRecord, DefaultsAndCopies) {
  CKYRObject part(0);
  EXPECT_EQ(part.m_rPartId, 0);
  EXPECT_EQ(part.ZOrder(), kyrUnknownVal);
  EXPECT_EQ(part.m_viewFlags, 0x10000u);
  EXPECT_EQ(part.m_vecDirection, KyGeVector3d(1, 0, 0));
  EXPECT_EQ(part.m_vecPlane, KyGeVector3d(0, 0, 0));
  EXPECT_TRUE(part.m_ownerId.IsNull());
  EXPECT_EQ(part.m_nBaseIndex, -1);

  part.m_rPartId = 5;
  part.m_lFlags = 0x14;
  part.SetScale(2);
  part.m_points.Add(KyGePoint3d(1, 2, 3));
  std::wcscpy(part.m_szName, L"short");
  part.m_params.m_values.Add(NamedParserVal(L"a", ParserVal(1.0)));
  const CKYRObject copy(part);
  EXPECT_EQ(copy.m_rPartId, 5);
  EXPECT_EQ(copy.m_lFlags, 0x14u);
  EXPECT_EQ(const_cast<CKYRObject&>(copy).Scale(), 2);
  EXPECT_EQ(copy.m_params.m_values.GetSize(), 1);
  EXPECT_EQ(copy.m_points.GetSize(), 0);  // not copied
  EXPECT_EQ(copy.m_szName[0], 0);

  CKYRObject target(0);
  target.m_points.Add(KyGePoint3d(0, 0, 0));
  target = part;
  EXPECT_EQ(target.m_points.GetSize(), 1);
  target = target;
  EXPECT_EQ(target.m_rPartId, 5);
}

TEST(StdPartRecord, FlagWordsByMode) {
  CKYRObject part(0);
  struct Case {
    uint32_t word, value;
    int mode;
    uint32_t mask;
    bool result;
    uint32_t after;
  };
  const Case cases[] = {
      {0x10, 0x14, 1, 0, true, 0x10},   {0x4, 0x14, 1, 0, true, 0x4},     {0x1, 0x14, 1, 0, false, 0x1},
      {0x2, 0x6, 0, 0, false, 0x2},     {0x6, 0x6, 0, 0, true, 0x6},      {0x2, 0x2, 0, 0x4, false, 0x2},
      {0x2, 0x4, 2, 0, true, 0x2},      {0x2, 0x4, 3, 0xff, true, 0x6},  {0x6, 0x4, 4, 0, true, 0x2},
      {0x6, 0x9, 5, 0, true, 0x9},      {0x6, 0x9, 9, 0, true, 0x6},
  };
  for (const Case& c : cases) {
    part.m_lFlags = c.word;
    EXPECT_EQ(part.KindFlags(c.value, c.mode, c.mask), c.result) << c.word << " " << c.mode;
    EXPECT_EQ(part.m_lFlags, c.after);
    part.m_lExFlags = c.word;
    EXPECT_EQ(part.TestFlags(c.value, c.mode, c.mask), c.result);
  }
}

TEST(StdPartRecord, TableRowsAndTheExchangeRecord) {
  CKYRObject part(0);
  EXPECT_EQ(part.GetTableRow(3), 0);
  part.SetTableRow(3, 7);
  part.SetTableRow(3, 7);
  EXPECT_EQ(part.m_tableRows.GetSize(), 1);
  EXPECT_EQ(part.GetTableRow(3), 7);

  const std::wstring longName(40, L'n');
  const kyrWorkID child(KYR_GUID("11111111-0000-0000-0000-000000000001"));
  StdPartData in;
  in.m_rPartId = 12;
  in.m_nMainRow = 4;
  in.m_vecDirection = KyGeVector3d(0, 0, 5);
  in.m_pszShortName = longName.c_str();
  in.m_pChildIds = &child;
  in.m_nChildIds = 1;
  in.m_rScale = 3;
  in.m_pszPartName = L"name";
  in.m_publicVals.m_values.Add(NamedParserVal(L"p", ParserVal(2.0)));
  part.SetPartData(in);
  EXPECT_EQ(part.m_vecDirection, KyGeVector3d(0, 0, 1));
  EXPECT_EQ(std::wcslen(part.m_szName), 29u);

  StdPartData out;
  part.GetPartData(out);
  EXPECT_EQ(out.m_rPartId, 12);
  EXPECT_EQ(out.m_nMainRow, 4);
  EXPECT_EQ(out.m_rScale, 3);
  EXPECT_EQ(out.m_nChildIds, 1);
  EXPECT_EQ(out.m_pChildIds[0], child);
  EXPECT_EQ(std::wstring(out.m_pszPartName), L"name");
  EXPECT_EQ(out.m_publicVals.m_values.GetSize(), 1);
  EXPECT_EQ(out.m_nReserved, 0);

  in.m_pszShortName = nullptr;
  part.SetPartData(in);
  EXPECT_EQ(part.m_szName[0], 0);
  EXPECT_TRUE(IsDescriptiveParamName(L"SpecPartition"));
  EXPECT_FALSE(IsDescriptiveParamName(L"specpartition"));
  EXPECT_TRUE(HasDescriptiveParamName(L"x.strTheName"));
}

TEST(StdPartEvents, SnapshotMasks) {
  CKYRObject part(0);
  part.m_publicVals.m_values.Add(NamedParserVal(L"s", ParserVal(L"a")));
  part.m_publicVals.m_values.Add(NamedParserVal(L"p", ParserVal(KyGePoint3d(0, 0, 0))));
  int mask = -1;
  EXPECT_FALSE(part.CompareSnapshot(mask, nullptr));
  EXPECT_EQ(mask, -1);

  part.TakeSnapshot();
  part.m_publicVals.m_values[0].m_Val = ParserVal(L"b");
  KyrArray<KyrStringW> changed;
  EXPECT_TRUE(part.CompareSnapshot(mask, &changed));
  EXPECT_EQ(mask, 0x1);
  ASSERT_EQ(changed.GetSize(), 1);
  EXPECT_EQ(changed[0], KyrStringW(L"s"));
  EXPECT_EQ(part.m_snapshot.GetSize(), 0);

  part.TakeSnapshot();
  part.m_publicVals.m_values[1].m_Val = ParserVal(KyGePoint3d(1, 0, 0));
  EXPECT_TRUE(part.CompareSnapshot(mask, nullptr));
  EXPECT_EQ(mask, 0x2);

  part.TakeSnapshot();
  part.SetScale(2);
  part.m_strDesignName = L"B";
  changed.RemoveAll();
  EXPECT_TRUE(part.CompareSnapshot(mask, &changed));
  EXPECT_EQ(mask, 0x21);
  EXPECT_EQ(changed[0], KyrStringW(L"rScl"));

  part.TakeSnapshot();
  EXPECT_FALSE(part.CompareSnapshot(mask, nullptr));
  EXPECT_EQ(mask, 0);
}

TEST(StdPartEvents, HeaderFlags) {
  TestHost host;
  struct Case {
    const wchar_t* script;
    uint32_t kind, state, draw;
  };
  const Case cases[] = {
      {L"x = 1;", 0, 0, 0x10},
      {L"ExpandContour = 1;", 0, 0, 0x14},
      {L"ExpandContour = 2;", 0, 0, 0x10},
      {L"fIsAWire = 1;", 0x40080000, 0, 0x10},
      {L"fIsAWire = 2;", 0, 0, 0x10},
      {L"IsAHole = 1; InsidePart = 3;", 0, 0x8010000, 0},
      {L"SVersion = 2; IsAWeld = 1; UseOnlyZOrder = 1;", 0, 0x11000000, 0},
      {L"IsAVal = 0.5; NoAutoScale = 7;", 0x400000, 0, 0x10},
  };
  for (const Case& c : cases) {
    CKYRObject part(0);
    part.m_drawFlags = 0x4;
    CMNTAnalyzer a;
    a.Run(c.script);
    part.ApplyHeaderFlags(a);
    EXPECT_EQ(part.m_lFlags, c.kind) << c.script;
    EXPECT_EQ(part.m_lExFlags, c.state) << c.script;
    EXPECT_EQ(part.m_drawFlags, c.draw) << c.script;
  }
}

TEST(StdPartEvents, PartName) {
  TestHost host;
  CKYRObject part(0);
  part.m_strDefaultName = L"Default";
  CMNTAnalyzer a;
  part.ReadPartName(a);
  EXPECT_EQ(part.m_strPartName, KyrStringW(L"Default"));
  a.Run(L"strPartName = \"Given\";");
  part.ReadPartName(a);
  EXPECT_EQ(part.m_strPartName, KyrStringW(L"Given"));
  CMNTAnalyzer empty;
  part.ReadPartName(empty);
  EXPECT_EQ(part.m_strPartName, KyrStringW(L"Given"));  // a name it had stays
}

TEST_F(PartLibraryTest, EventsOfTheVersion2Part) {
  CKYRObject part(0);
  part.m_rPartId = kPlateId;
  {
    CMNTAnalyzer a;
    ASSERT_TRUE(a.LoadObject(&part, false));
    a.StoreObjectVars(&part);
  }
  // Nothing changes and "Handled" stays undefined: no change goes anywhere.
  part.m_changeFlags = 0;
  part.ChangeParameters(L"Nothing", nullptr);
  EXPECT_FALSE(part.m_lastChanged);
  EXPECT_EQ(part.m_lastHandled, kyrTrunc32(kyrUnknownVal));
  EXPECT_EQ(part.m_changeFlags & 0x23u, 0u);

  // A changed text: mask 0x1 and the part regenerates.
  part.ChangeParameters(L"Retitle", nullptr);
  EXPECT_TRUE(part.m_lastChanged);
  EXPECT_EQ(part.m_lastChangeMask, 0x1);
  EXPECT_TRUE(part.m_changeFlags & 0x1);

  // A new value through "new.": OnChangeParameters takes it.
  part.ChangeParameters(L"OnChangeParameters", L"L = 250;");
  EXPECT_EQ(part.m_strPartName, KyrStringW(L"Plate 250"));
  EXPECT_TRUE(part.m_lastChanged);

  // A moved origin: mask 0x2 and the geometry changed.
  part.m_changeFlags = 0;
  part.ChangeParameters(L"Move", nullptr);
  EXPECT_EQ(part.m_lastChangeMask & 0x2, 0x2);
  EXPECT_EQ(part.m_pntOrigin, KyGePoint3d(1, 2, 3));
  EXPECT_TRUE(part.m_changeFlags & 0x2);
  EXPECT_FALSE(part.m_changeFlags & 0x1);
}

TEST(StdPartRecord, ValueListsByName) {
  NamedParserValArray list;
  list.SetNumberByName(L"a", 1);
  list.SetByName(L"s", ParserVal(L"x"));
  list.SetNumberByName(L"a", 2);
  EXPECT_EQ(list.GetSize(), 2);
  EXPECT_FALSE(list.ReplaceByName(L"b", ParserVal(3.0)));
  ParserVal found;
  EXPECT_TRUE(list.Find(L"a", found));
  EXPECT_EQ(found.m_Num, 2);
  EXPECT_FALSE(list.Find(L"b", found));
  EXPECT_EQ(found.m_ValType, 0);
  list[1].m_Flags = 1;
  NamedParserValArray kept;
  EXPECT_TRUE(list.Filter(kept, 1, 0));
  EXPECT_EQ(kept.GetSize(), 1);
  EXPECT_FALSE(list.Filter(kept, 2, 0));
}

// A run finds its part again by id through the object manager: the part object may have been
// replaced in between.
TEST_F(PartLibraryTest, RunsReattachThePartByItsId) {
  ASSERT_EQ(kyrStartObjectManagers(), S_OK);
  {
    MObjPtr<CKYRObject> part(new CKYRObject(0), false);
    part->m_rPartId = kPlateId;
    ASSERT_EQ(gpKyObjManager->addObject(part), S_OK);
    const kyrWorkID id = part->ID();
    ASSERT_FALSE(id.IsNull());

    StdPartData data;
    part->GetPartData(data);
    CMNTAnalyzer a;
    ASSERT_TRUE(a.LoadObjectData(data));
    EXPECT_EQ(a.CurrentPart(), &a.WorkingPart());
    IKyStdPart* found = nullptr;
    a.GetObject(&found);
    EXPECT_EQ(found, static_cast<IKyStdPart*>(part.p));
    if (found) found->Release();
    // Before the run the working part (no id of its own) gives way to the part of the id.
    a.SetScript(L"SubObject(\"x\", 1, a);");
    a.Execute();
    EXPECT_TRUE(part->m_lFlags & kStdKindHasSubObjects);
    EXPECT_FALSE(a.WorkingPart().m_lFlags & kStdKindHasSubObjects);
    EXPECT_EQ(a.CurrentPart(), nullptr);
    gpKyObjManager->removeObject(part);
  }
  kyrStopObjectManagers();
}

TEST(StdPartEvents, GroupProgressSteps) {
  struct Meter : IKyProgressMeter {
    bool isCancelled() override { return false; }
    HRESULT open(const wchar_t*) override { return S_OK; }
    HRESULT stepIt() override { return S_OK; }
    HRESULT setPosition(int p) override {
      position = p;
      return S_OK;
    }
    int getPosition() override { return position; }
    HRESULT setRange(int low, int high) override {
      range = {low, high};
      ++ranges;
      return S_OK;
    }
    HRESULT setText(const wchar_t*) override { return S_OK; }
    HRESULT close() override { return S_OK; }
    int position = 0, ranges = 0;
    std::pair<int, int> range;
  } meter;
  TestHost host;
  CMNTAnalyzer a;
  a.StepGroupProgress();  // nothing published: nothing happens
  a.Run(L"iObjectCount = 3;");
  gpGroupProgress = &meter;
  gGroupProgressStep = 0;
  a.StepGroupProgress();
  a.StepGroupProgress();
  EXPECT_EQ(meter.range, std::make_pair(0, 3));
  EXPECT_EQ(meter.ranges, 1);
  EXPECT_EQ(meter.position, 2);
  gpGroupProgress = nullptr;
}

TEST_F(PartLibraryTest, EventsFromAnotherPart) {
  ASSERT_EQ(kyrStartObjectManagers(), S_OK);
  {
    MObjPtr<CKYRObject> source(new CKYRObject(0), false);
    source->m_rPartId = kPlateId;
    source->m_lExFlags |= kStdStateVersion2;
    source->m_publicVals.m_values.Add(NamedParserVal(L"H", ParserVal(42.0)));
    ASSERT_EQ(gpKyObjManager->addObject(source), S_OK);
    source->SetScale(0.5);
    ASSERT_DOUBLE_EQ(source->Scale(), 0.5);

    CKYRObject part(0);
    part.m_rPartId = kPlateId;
    part.ChangeParameters(L"Nothing", nullptr);
    part.RunEventFrom(L"Follow", source->ID());
    ParserVal h;
    ASSERT_TRUE(part.m_publicVals.m_values.Find(L"H", h));
    EXPECT_EQ(h.m_Num, 42);
    EXPECT_DOUBLE_EQ(part.Scale(), 0.5);
    EXPECT_EQ(part.m_lastChangeMask & 0x1, 0x1);

    // Computed values land under "new."; those flagged 1 replace the public values.
    NamedParserValArray computed;
    NamedParserVal length(L"L", ParserVal(300.0));
    length.m_Flags = 1;
    computed.Add(length);
    computed.Add(NamedParserVal(L"unknownName", ParserVal(1.0)));
    part.RunOnChangeParameters(L"OnChangeParameters", kyrWorkID(), computed);
    EXPECT_EQ(part.m_strPartName, KyrStringW(L"Plate 300"));
    ParserVal l;
    ASSERT_TRUE(part.m_publicVals.m_values.Find(L"L", l));
    EXPECT_EQ(l.m_Num, 300);
    EXPECT_FALSE(part.m_publicVals.m_values.Find(L"unknownName", l));
    gpKyObjManager->removeObject(source);
  }
  kyrStopObjectManagers();
}

TEST(StdPartEvents, LeasesNest) {
  TestHost host;
  CMNTAnalyzer shared;
  gpDialogAnalyzer = &shared;
  {
    KyrAnalyzerLease first;
    EXPECT_EQ(&*first, &shared);
    KyrAnalyzerLease nested;
    EXPECT_NE(&*nested, &shared);
  }
  KyrAnalyzerLease again;
  EXPECT_EQ(&*again, &shared);
  gpDialogAnalyzer = nullptr;
}

TEST_F(PartLibraryTest, ScaleCompensationMovesTheOriginOnce) {
  CKYRObject part(0);
  part.m_rPartId = kPlateId;
  {
    CMNTAnalyzer a;
    ASSERT_TRUE(a.LoadObject(&part, false));
    a.StoreObjectVars(&part);
  }
  part.SetScale(2);
  part.m_pntOrigin = KyGePoint3d(10, 0, 0);
  CMNTAnalyzer a;
  a.LoadObject(&part, false);
  a.CMAnalyzer::SetValue(L"basePlane", ParserVal::Plane(KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 1)));
  a.m_scaleBaseName = L"basePlane";
  ASSERT_TRUE(part.NeedsScaleCompensation());
  part.TakeScriptResults(a);
  EXPECT_EQ(part.m_pntOrigin, KyGePoint3d(5, 0, 0));
  EXPECT_EQ(a.m_scaleBaseName, KyrStringW(L"-1"));
  part.TakeScriptResults(a);
  EXPECT_EQ(part.m_pntOrigin, KyGePoint3d(5, 0, 0));

  part.m_lFlags |= kStdKindNoAutoScale;
  EXPECT_FALSE(part.NeedsScaleCompensation());
  part.m_lFlags &= ~kStdKindNoAutoScale;
  part.SetScale(1);
  EXPECT_FALSE(part.NeedsScaleCompensation());
}

TEST_F(PartLibraryTest, ChangeWithoutAnEventStillTakesTheValues) {
  CKYRObject part(0);
  part.m_rPartId = kPlateId;
  part.ChangeParameters(L"Nothing", nullptr);
  part.ChangeParameters(nullptr, L"L = 7;");
  EXPECT_FALSE(part.m_lastChanged);
  EXPECT_EQ(part.m_strPartName, KyrStringW(L"Plate 100"));  // the parameters run, the new value waits under "new."
}

TEST_F(PartLibraryTest, InvalidatingScriptsKeepsTheRows) {
  ASSERT_NE(gCacheManager.FindRowParams(kPlateId, 1, 0), nullptr);
  KyJournal::instance().clear();
  gCacheManager.Invalidate(-1);
  EXPECT_NE(gCacheManager.FindRowParams(kPlateId, 1, 0), nullptr);
  EXPECT_EQ(KyJournal::instance().lines(L"standards").size(), 0u);
  casheHdr script;
  EXPECT_TRUE(gCacheManager.GetScript(script, kPlateId));
  gCacheManager.ReleaseRowParams();
  KyJournal::instance().clear();
  EXPECT_TRUE(gCacheManager.GetScript(script, kPlateId));
  EXPECT_EQ(KyJournal::instance().lines(L"standards").size(), 0u);
}

// A part whose entity keeps the property CutAcElements shows it to the script and takes it back.
TEST_F(PartLibraryTest, CutElementsPropertyGoesBothWays) {
  struct PropertyPart : CKYRObject {
    HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override {
      if (std::wstring(name) != L"CutAcElements" || kind != 8192) return E_INVALIDARG;
      value = KYRVariant(cut);
      return S_OK;
    }
    HRESULT setProperty(const wchar_t* name, DWORD, const KYRVariant& value) override {
      if (std::wstring(name) == L"CutAcElements") cut = value.GetAsInt();
      return S_OK;
    }
    int32_t cut = 3;
  } part;
  part.m_rPartId = kPlateId;
  CMNTAnalyzer a;
  a.LoadObject(&part, false);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"CutAcElements"), 3);
  a.CMAnalyzer::SetDouble(L"CutAcElements", 5.7);
  a.StoreObjectVars(&part);
  EXPECT_EQ(part.cut, 5);

  CKYRObject plain(0);
  plain.m_rPartId = kPlateId;
  a.LoadObject(&plain, false);
  EXPECT_TRUE(a.CMAnalyzer::GetValue(L"CutAcElements").IsUnknown());
}

// The parameters of a part's entity answer the script's GetAppParameter.
TEST(StdPartEvents, AppParametersOfThePart) {
  struct Params : IKyEntityParams {
    int32_t GetInt(int32_t) override { return 0; }
    double GetReal(int32_t) override { return 0; }
    bool GetBool(int32_t) override { return false; }
    KyrStringW GetString(int32_t id) override { return id == 7 ? L"2.5" : id == 8 ? L"abc" : L""; }
    HRESULT SetInt(int32_t, int32_t) override { return S_OK; }
    HRESULT SetReal(int32_t, double) override { return S_OK; }
    HRESULT SetString(int32_t, const wchar_t*) override { return S_OK; }
    HRESULT Reset(int32_t) override { return S_OK; }
    HRESULT ListOwnIds(kyrIntArray&) override { return S_OK; }
    HRESULT CopyAll(IKyEntityParams*, int32_t) override { return S_OK; }
  };
  struct ParamPart : CKYRObject {
    IKyEntityParams* getParameterSource() override { return &params; }
    Params params;
  } part;
  TestHost host;
  CMNTAnalyzer a;
  a.LoadObjectVars(&part);
  a.Run(L"x = GetAppParameter(7); y = GetAppParameter(8); z = GetAppParameter(9, 4);");
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"x"), 2.5);
  EXPECT_EQ(a.CMAnalyzer::GetString(L"y"), KyrStringW(L"abc"));
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"z"), 4);
  EXPECT_TRUE(host.printedStart(L"Parametr 9 not found"));
}
