// The profile grid: its defaults, the coordinate services, properties, degenerate axes, the stream
// block, the drawing, and the report row record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "module/GNBServices.h"
#include "objects/grid/KyGNBGridCheck.h"
#include "gnb_fixture.h"
#include "kytyp/IKyDocument.h"

namespace {

class GridTest : public GNBTest {};

std::vector<std::wstring> range(double from, double to, double step = 1.0) {
  std::vector<std::wstring> out;
  for (double v = from; v <= to + 1e-9; v += step) {
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"%.1f", v);
    out.push_back(buffer);
  }
  return out;
}

bool contains(const std::vector<std::wstring>& all, const std::vector<std::wstring>& part) {
  auto it = all.begin();
  for (const std::wstring& p : part) {
    it = std::find(it, all.end(), p);
    if (it == all.end()) return false;
    ++it;
  }
  return true;
}

TEST_F(GridTest, ANewGridHasTheDefaultFrame) {
  CKyGNBGrid* grid = nullptr;
  IKyObject* o = makeGrid(&grid);
  ASSERT_NE(grid, nullptr);
  IKyGNBGrid* g = gridOf(o);
  const struct {
    int index;
    double from, to;
    const wchar_t* caption;
  } axes[] = {{kGNBAxisX, 0, 60, L"X,m"}, {kGNBAxisH, -10, 2, L"H,m"}, {kGNBAxisY, -2, 2, L"Y,m"}};
  for (const auto& a : axes) {
    KyGNBAxisParams p;
    ASSERT_EQ(g->GetAxis(p, a.index), S_OK);
    EXPECT_EQ(p.from, a.from);
    EXPECT_EQ(p.to, a.to);
    EXPECT_EQ(p.scale, 1000.0);
    EXPECT_EQ(p.step, 1.0);
    EXPECT_EQ(p.labelStep, 1.0);
    EXPECT_EQ(p.caption, KyrStringW(a.caption));
  }
  KyGNBAxisParams p;
  EXPECT_EQ(g->GetAxis(p, 3), E_INVALIDARG);
  EXPECT_TRUE(grid->DrawPlane());
  EXPECT_FALSE(grid->DrawAbsCoord());
  EXPECT_TRUE(o->isKindOf(IID_IKyGNBGrid));
  drawn(o);
  EXPECT_LT(grid->GetPlanOffset().y, -1.0) << "the plan moves clear of the profile at the first draw";
}

TEST_F(GridTest, ConversionsBetweenTheDrawingAndTheProfile) {
  IKyGNBGrid* g = gridOf(makeGrid());
  g->SetOrigin(KyGePoint3d(100, 200, 0));
  KyGePoint3d profile(0, 0, 0);
  EXPECT_EQ(g->WorldToProfile(profile, KyGePoint3d(100, 200, 0), true), S_OK);
  EXPECT_EQ(profile, KyGePoint3d(0, 0, -10));
  EXPECT_EQ(g->WorldToProfile(profile, KyGePoint3d(100, 200, 0), true), S_FALSE) << "already those values";
  EXPECT_EQ(g->WorldToProfile(profile, KyGePoint3d(100 + 1234.5678, 200, 0), true), S_OK);
  EXPECT_DOUBLE_EQ(profile.x, 1.235);
  KyGePoint3d drawing;
  EXPECT_EQ(g->ProfileToWorld(drawing, KyGePoint3d(3, 0, -8), true), S_OK);
  EXPECT_EQ(drawing, KyGePoint3d(3100, 2200, 0));
  KyrArray<KyGePoint3d> in, out;
  in.Add(KyGePoint3d(1, 0.5, -9));
  in.Add(KyGePoint3d(2, -0.5, -9));
  EXPECT_EQ(g->ProfileToWorldArray(out, in, false), S_OK);
  KyrArray<KyGePoint3d> back;
  EXPECT_EQ(g->WorldToProfileArray(back, out, false), S_OK);
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_DOUBLE_EQ(back[1].x, 2.0);
  EXPECT_DOUBLE_EQ(back[1].y, -0.5);

  g->SetAbsoluteBase(KyGePoint3d(100, 5, 50));
  const KyGePoint3d p(1, 2, 3);
  const struct {
    int mode;
    bool absolute;
    KyGePoint3d expected;
  } cases[] = {{1, false, {-99, -3, -47}}, {2, false, {101, 7, 53}}, {3, false, {1, 2, 3}},
               {3, true, {101, 7, 53}},    {4, false, {1, 2, 3}},    {4, true, {-99, -3, -47}}};
  for (const auto& c : cases) {
    g->SetProperty(L"DrawAbsCoord", KYRVariant(c.absolute));
    KyGePoint3d result(7, 7, 7);
    EXPECT_EQ(g->ConvertCoordinates(result, p, c.mode), S_OK);
    EXPECT_EQ(result, c.expected) << c.mode << " " << c.absolute;
  }
  KyGePoint3d untouched(7, 7, 7);
  g->ConvertCoordinates(untouched, p, 9);
  EXPECT_EQ(untouched, KyGePoint3d(7, 7, 7));
}

TEST_F(GridTest, AxisPropertiesAreNormalised) {
  IKyGNBGrid* g = gridOf(makeGrid());
  ASSERT_EQ(g->SetProperty(L"X_Step", KYRVariant(0.2)), S_OK);
  KyGNBAxisParams x;
  g->GetAxis(x, kGNBAxisX);
  EXPECT_EQ(x.step, 0.5);
  EXPECT_EQ(x.labelStep, 1.0) << "1 is a whole multiple of 0.5";
  g->SetProperty(L"X_Label", KYRVariant(L"Distance"));
  ASSERT_EQ(g->SetProperty(L"X_From", KYRVariant(70.0)), S_OK);
  g->GetAxis(x, kGNBAxisX);
  EXPECT_EQ(x.from, 70.0);
  EXPECT_EQ(x.to, 71.0);
  EXPECT_EQ(x.caption, KyrStringW(L"Distance"));
  KYRVariant v;
  EXPECT_EQ(g->GetProperty(L"H_To", v), S_OK);
  EXPECT_EQ(v.GetAsDouble(), 2.0);
  EXPECT_EQ(g->SetProperty(L"Name", KYRVariant(L"x")), E_FAIL);
  EXPECT_EQ(g->SetProperty(L"Z_From", KYRVariant(1.0)), E_FAIL);
  EXPECT_EQ(g->SetProperty(L"H_Scale", KYRVariant(0.0)), E_INVALIDARG) << "a scale stays above zero";

  KyGNBAxisParams a;
  a.step = 0.1;
  a.labelStep = 0.7;
  EXPECT_EQ(a.Normalize(false), E_INVALIDARG);
  a = KyGNBAxisParams();
  a.step = 0.5;
  a.labelStep = 0.7;
  EXPECT_EQ(a.Normalize(true), S_OK);
  EXPECT_EQ(a.labelStep, 0.5);
  a.step = 1;
  a.labelStep = 12;
  a.Normalize(true);
  EXPECT_EQ(a.labelStep, 10.0);
  a.step = 0.12345;
  a.Normalize(true);
  EXPECT_EQ(a.step, 0.5);
  KyGNBAxisParams t;
  const struct {
    double from, step, first;
  } ticks[] = {{0.3, 1, 1.0}, {-0.3, 1, 0.0}, {-10, 1, -10.0}, {2.5, 0.5, 2.5}};
  for (const auto& c : ticks) {
    t.from = c.from;
    t.step = c.step;
    EXPECT_DOUBLE_EQ(t.FirstTick(), c.first) << c.from;
  }
}

TEST_F(GridTest, NoAxisOrGripLeavesAZeroSpanOrScale) {
  CKyGNBGrid* grid = nullptr;
  IKyGNBGrid* g = gridOf(makeGrid(&grid));
  KyGNBAxisParams flat;
  flat.from = flat.to = 5;
  EXPECT_EQ(g->SetAxis(flat, kGNBAxisX), E_INVALIDARG);
  flat.to = 6;
  flat.scale = std::nan("");
  EXPECT_EQ(g->SetAxis(flat, kGNBAxisX), E_INVALIDARG);
  KyGripDataArray grips;
  grid->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
  KyGripData* scaleX = nullptr;
  for (KyGripData* grip : grips)
    if (grip->m_id == CKyGNBGrid::kGripScaleX) scaleX = grip;
  ASSERT_NE(scaleX, nullptr);
  KyGripDataArray one;
  one.Add(scaleX);
  const KyGeVector3d ontoStart = KyGePoint3d(0, 0, 0) - scaleX->m_pnt;
  EXPECT_EQ(grid->moveGrips(one, ontoStart, 0), E_INVALIDARG);
  KyGNBAxisParams x;
  g->GetAxis(x, kGNBAxisX);
  EXPECT_EQ(x.scale, 1000.0);
  EXPECT_EQ(grid->moveGrips(one, KyGeVector3d(-30000, 0, 0), 0), S_OK);
  g->GetAxis(x, kGNBAxisX);
  EXPECT_DOUBLE_EQ(x.scale, 500.0);
  kyrDeleteGrips(grips);
  for (const KyrEntityGeometry& e : drawn(static_cast<IKyObject*>(static_cast<IKyEntity*>(grid)))) {
    KyGePoint3d min, max;
    e.getBoundBlock().getMinMaxPoints(min, max);
    EXPECT_TRUE(kyrFinite(min) && kyrFinite(max));
  }
}

TEST_F(GridTest, CheckGripsSwitchLinesAndAxes) {
  CKyGNBGrid* grid = nullptr;
  makeGrid(&grid);
  auto gripsNow = [&] {
    KyGripDataArray grips;
    grid->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
    return grips;
  };
  KyGripDataArray grips = gripsNow();
  ASSERT_EQ(grips.GetSize(), 11);
  KyGripData* xLines = grips[9];
  EXPECT_EQ(xLines->m_id, 10);
  EXPECT_EQ(xLines->m_sTooltip, KyrStringW(L"Hide Lines"));
  EXPECT_EQ(xLines->OnCommand(0), S_OK);
  EXPECT_FALSE(grid->axis(kGNBAxisX)->showLines);
  kyrDeleteGrips(grips);
  grips = gripsNow();
  EXPECT_EQ(grips[9]->m_sTooltip, KyrStringW(L"Show Lines"));
  EXPECT_EQ(grips[5]->m_sTooltip, KyrStringW(L"Hide Axis"));
  kyrDeleteGrips(grips);
  grid->SetProperty(L"DrawPlane", KYRVariant(false));
  grips = gripsNow();
  EXPECT_EQ(grips.GetSize(), 7) << "no plan grips without the plan";
  kyrDeleteGrips(grips);
  KyGNBGridCheck orphan(KyGePoint3d(), 6, 0, 1, nullptr);
  EXPECT_EQ(orphan.OnCommand(0), E_FAIL);
}

TEST_F(GridTest, TheDefaultGridDrawsItsLinesLabelsAndPlan) {
  IKyObject* o = makeGrid();
  // Profile primitives are numbered from 20, plan primitives from 400002: 12 H lines, 60 X lines and
  // the two axes in the profile; the same 60 X lines, 4 Y lines and the two axes in the plan (the
  // lines at the axis positions are skipped).
  EXPECT_EQ(linesWithIds(o, 20, 400000), 12 + 60 + 2);
  EXPECT_EQ(linesWithIds(o, 400002, 500000), 60 + 4 + 2);
  const std::vector<std::wstring> shown = labels(o);
  EXPECT_TRUE(contains(shown, range(-10, 2))) << "H labels";
  EXPECT_TRUE(contains(shown, range(0, 60))) << "X labels";
  EXPECT_TRUE(contains(shown, range(-2, 2))) << "Y labels";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), L"X,m"), 2) << "profile and plan";

  IKyGNBGrid* g = gridOf(o);
  g->SetAbsoluteBase(KyGePoint3d(100, 5, 50));
  g->SetProperty(L"DrawAbsCoord", KYRVariant(true));
  g->SetProperty(L"X_Label", KYRVariant(L""));
  const std::vector<std::wstring> absolute = labels(o);
  EXPECT_TRUE(contains(absolute, range(100, 160))) << "X labels shifted";
  EXPECT_TRUE(contains(absolute, range(40, 52))) << "H labels shifted";
  EXPECT_TRUE(contains(absolute, range(-2, 2))) << "Y labels stay";

  g->SetProperty(L"X_Step", KYRVariant(1.0));
  KyGNBAxisParams x;
  g->GetAxis(x, kGNBAxisX);
  x.labelStep = 5;
  x.showLines = false;
  g->SetAxis(x, kGNBAxisX);
  g->SetProperty(L"DrawAbsCoord", KYRVariant(false));
  const std::vector<std::wstring> fifth = labels(o);
  EXPECT_TRUE(contains(fifth, range(0, 60, 5)));
  EXPECT_EQ(std::count(fifth.begin(), fifth.end(), L"3.0"), 0) << "only every fifth tick is labelled";
}

TEST_F(GridTest, AGridOutsideADocumentDrawsItsOutlinesOnly) {
  MObjPtr<IKyObject> o(gpKyObjManager->createObject(IID_IKyGNBGrid, 0), false);
  kyrGeomEntArray parts;
  ASSERT_EQ(kyrDrawnParts(dynamic_cast<CKyGNBGrid*>(o.p), parts), S_OK);
  EXPECT_EQ(parts.GetSize(), 8);
  EXPECT_TRUE(texts(parts).empty());
}

TEST_F(GridTest, TheStreamKeepsEverythingAndRefusesNewerBlocks) {
  CKyGNBGrid* grid = nullptr;
  IKyGNBGrid* g = gridOf(makeGrid(&grid));
  g->SetOrigin(KyGePoint3d(10, 20, 0));
  g->SetAbsoluteBase(KyGePoint3d(1, 2, 3));
  g->SetProperty(L"H_From", KYRVariant(-20.0));
  g->SetProperty(L"DrawPlane", KYRVariant(false));
  GNBReportEntryArray rows;
  GNBReportEntry row;
  row.id = L"level";
  row.name = L"Level";
  row.formula = L"Result = 1";
  row.textFlags = 0x41;
  row.pointType = 5;
  row.formulaId = 3;
  row.titleSuffix = L" m";
  CoCreateGuid(&row.objectId.m_guid);
  row.objectId.m_lFlag = 9;
  rows.Add(row);
  g->SetReportRows(rows);

  const std::vector<IKyObject*> objects = saveAndReopen();
  IKyObject* reopened = firstOf(objects, IID_IKyGNBGrid);
  ASSERT_NE(reopened, nullptr);
  IKyGNBGrid* r = gridOf(reopened);
  EXPECT_EQ(r->GetOrigin(), KyGePoint3d(10, 20, 0));
  KyGNBAxisParams h;
  r->GetAxis(h, kGNBAxisH);
  EXPECT_EQ(h.from, -20.0);
  KYRVariant plane;
  r->GetProperty(L"DrawPlane", plane);
  EXPECT_FALSE(plane.GetAsBool());
  GNBReportEntryArray back;
  r->GetReportRows(back);
  ASSERT_EQ(back.GetSize(), 1);
  row.objectId.m_lFlag = -1;
  EXPECT_TRUE(back[0] == row) << "the GUID is kept and the index reads -1";

  // A version 2 block keeps its links as two arrays paired by position; a newer major is refused.
  auto block = [&](WORD major, int links) {
    MObjPtr<IKyrStream> s(kyrCreateStream(), false);
    s->putVersion(major, 0);
    s->putPoint(KyGePoint3d(1, 1, 0));
    s->putVector(KyGeVector3d());
    s->putVector(KyGeVector3d(0, -1, 0));
    s->putPoint(KyGePoint3d());
    s->putBool(false);
    s->putBool(true);
    for (int i = 0; i < 3; ++i) {
      s->putVersion(1, 0);
      s->putDouble(1000);
      s->putDouble(0);
      s->putDouble(10);
      s->putDouble(1);
      s->putDouble(1);
      s->putBool(true);
      s->putBool(true);
      s->putBool(false);
      s->putString(L"c", -1);
      s->writeVersionBlockEnd();
    }
    s->putWorkID(kyrWorkID());
    s->putDword(0);
    kyrWorkIDArray tables, traces;
    for (int i = 0; i < links; ++i) {
      kyrWorkID a, b;
      CoCreateGuid(&a.m_guid);
      CoCreateGuid(&b.m_guid);
      tables.Add(a);
      traces.Add(b);
    }
    s->putWorkIDArr(tables);
    s->putWorkIDArr(traces);
    s->writeVersionBlockEnd();
    s->seekStart();
    return std::make_pair(s, std::make_pair(tables, traces));
  };
  auto [v2, ids] = block(2, 2);
  CKyGNBGrid fresh;
  ASSERT_EQ(fresh.onRead(v2), S_OK);
  ASSERT_EQ(fresh.OutputLinks().GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(fresh.OutputLinks()[i].tableId, ids.first[i]);
    EXPECT_EQ(fresh.OutputLinks()[i].traceId, ids.second[i]);
    EXPECT_TRUE(fresh.OutputLinks()[i].textId.IsNull());
  }
  kyrWorkIDArray tables;
  EXPECT_EQ(fresh.GetLinkedObjects(tables, IID_KyGNBReportTable, false), S_OK);
  EXPECT_EQ(tables.GetSize(), 2);
  auto [v4, unused] = block(4, 0);
  CKyGNBGrid newer;
  EXPECT_EQ(newer.onRead(v4), KYR_E_NEWER_VERSION);
  KyrStringW className;
  DWORD version = 0;
  kyrResetNewerVersionReport();
  EXPECT_FALSE(kyrLastNewerVersionReport(className, version)) << "nothing is reported";
}

TEST_F(GridTest, ReportRowsAndTheirCaptions) {
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  GNBReportRow row;
  row.id = L"r";
  row.textFlags = 0x42;
  row.tableRow = 4;
  ASSERT_EQ(row.Write(s), S_OK);
  s->seekStart();
  GNBReportRow back;
  ASSERT_EQ(back.Read(s), S_OK);
  EXPECT_TRUE(static_cast<GNBReportEntry&>(back) == static_cast<GNBReportEntry&>(row));
  EXPECT_EQ(back.tableRow, -1);
  MObjPtr<IKyrStream> newer(kyrCreateStream(), false);
  newer->putVersion(2, 0);
  newer->writeVersionBlockEnd();
  newer->seekStart();
  EXPECT_EQ(back.Read(newer), KYR_E_NEWER_VERSION);

  KyrStringW caption;
  GNBTextFlagsCaption(caption, row, 0x40);
  EXPECT_EQ(caption, KyrStringW(L"Vertcal"));
  GNBTextFlagsCaption(caption, row, 0xF);
  EXPECT_EQ(caption, KyrStringW(L"The right of the mark"));
  GNBReportEntry e;
  e.textFlags = 0x41;
  GNBTextFlagsFromCaption(e, L"Over mark");
  EXPECT_EQ(e.textFlags, 0x43);
  GNBTextFlagsFromCaption(e, L"Horizontal");
  EXPECT_EQ(e.textFlags, 0x3);
  GNBTextFlagsFromCaption(e, L"nonsense");
  EXPECT_EQ(e.textFlags, 0x3);
}

TEST(GNBServices, NumbersAndSorting) {
  const struct {
    double v;
    unsigned d;
    const wchar_t* text;
  } numbers[] = {{2.5, 3, L"2.5"},      {3, 3, L"3"},   {0.0004, 3, L"0"}, {-0.0004, 3, L"-0"},
                 {-12.3404, 3, L"-12.34"}, {100, 2, L"100"}, {1.23456, 2, L"1.23"}};
  for (const auto& c : numbers) EXPECT_EQ(FormatNumber(c.v, c.d), KyrStringW(c.text)) << c.v;
  KyrArray<KyGePoint3d> points;
  points.Add(KyGePoint3d(5, 0, 1));
  points.Add(KyGePoint3d(2, 0, 7));
  points.Add(KyGePoint3d(3, 0, 0));
  EXPECT_TRUE(SortPointsByCoordinate(points, 0));
  EXPECT_EQ(points[0], KyGePoint3d(2, 0, 7));
  EXPECT_EQ(points[2], KyGePoint3d(5, 0, 1));
  KyrArray<KyGePoint3d> empty;
  EXPECT_TRUE(SortPointsByCoordinate(empty, 2));
  EXPECT_EQ(LoadModuleText(4000), KyrStringW(L"HDD Grid"));
  EXPECT_TRUE(LoadModuleText(3999).IsEmpty());
}

}  // namespace
