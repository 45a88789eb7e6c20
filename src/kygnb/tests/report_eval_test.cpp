// Report rows evaluated with the part interpreter of the loaded kyrparser module: the grid-step
// points, the variables, number texts, value offsets, rows without a trace, and formulas that may
// not run (loops, user functions, files and dialogs) leaving their cells empty.
#include <gtest/gtest.h>

#include "reports/GNBReportEval.h"
#include "gnb_fixture.h"
#include "kyrparser/IParser.h"
#include "kyrnctl/IKyTable.h"
#include "kyrrt/KyrModules.h"

namespace {

class ReportEvalTest : public GNBTest {
 protected:
  static void SetUpTestSuite() { s_module = kyrLoadModule(L"KYRParser"); }
  static void TearDownTestSuite() {
    if (s_module) kyrFreeModule(s_module);
  }
  void SetUp() override {
    GNBTest::SetUp();
    ASSERT_NE(s_module, nullptr) << kyrModuleLastError();
    m_parser = GNBCreateReportParser();
    ASSERT_NE(m_parser, nullptr);
    m_gridObject = makeGrid();
    m_context.grid = gridOf(m_gridObject);
    m_context.parser = m_parser;
  }
  void TearDown() override {
    if (m_parser) m_parser->Release();
    GNBTest::TearDown();
  }
  void setX(double from, double to, double step) {
    KyGNBAxisParams x;
    m_context.grid->GetAxis(x, 0);
    x.from = from;
    x.to = to;
    x.step = step;
    m_context.grid->SetAxis(x, 0);
  }
  std::vector<GNBReportCell> run(const wchar_t* formula, int32_t pointType = kGNBGridStep) {
    GNBReportRow row;
    row.formula = formula;
    row.pointType = pointType;
    row.context = &m_context;
    std::vector<GNBReportCell> cells;
    m_filled = GNBEvaluateRow(row, cells);
    return cells;
  }
  static std::vector<std::wstring> texts(const std::vector<GNBReportCell>& cells) {
    std::vector<std::wstring> out;
    for (const auto& c : cells) out.push_back(c.text.c_str());
    return out;
  }

  static inline HMODULE s_module = nullptr;
  IParser* m_parser = nullptr;
  IKyObject* m_gridObject = nullptr;
  GNBReportContext m_context;
  bool m_filled = false;
};

TEST_F(ReportEvalTest, GridStepPointsAndIndexVariables) {
  setX(0, 60, 10);
  auto cells = run(L"Result = point_index * 100 + points_count;");
  EXPECT_EQ(texts(cells), (std::vector<std::wstring>{L"7", L"107", L"207", L"307", L"407", L"507", L"607"}));
  // From 5 to 20 with step 10: the points 10 and 20 only.
  setX(5, 20, 10);
  GNBReportRow row;
  row.pointType = kGNBGridStep;
  row.context = &m_context;
  KyrArray<KyGePoint3d> points, positions;
  ASSERT_TRUE(GNBCollectRowPoints(row, points, positions));
  ASSERT_EQ(points.GetSize(), 2);
  EXPECT_DOUBLE_EQ(points[0].x, 10.0);
  EXPECT_DOUBLE_EQ(points[1].x, 20.0);
  EXPECT_EQ(texts(run(L"Result = points_count;")), (std::vector<std::wstring>{L"2", L"2"}));
}

TEST_F(ReportEvalTest, NumbersTextsAndOffsets) {
  setX(0, 20, 10);
  EXPECT_EQ(texts(run(L"Result = 2.50;")), (std::vector<std::wstring>(3, L"2.5")));
  EXPECT_EQ(texts(run(L"Result = \"12\\\\\\13\";")), (std::vector<std::wstring>(3, L"12\\\\\\13")));
  // An offset of 1 moves each value one column on; the last one falls outside and is not shown.
  auto cells = run(L"ky_index_offset = 1; Result = point_index;");
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].column, 1);
  EXPECT_EQ(cells[1].column, 2);
  EXPECT_EQ(texts(cells), (std::vector<std::wstring>{L"0", L"1"}));
  // An offset of -1 drops the first value.
  cells = run(L"ky_index_offset = -1; Result = point_index;");
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].column, 0);
  EXPECT_EQ(texts(cells), (std::vector<std::wstring>{L"1", L"2"}));
  // "Over mark" with four points: the values in the columns 0, 2, 4 and 6 of the 7 value columns.
  setX(0, 30, 10);
  GNBReportRow over;
  over.formula = L"Result = point_index;";
  over.pointType = kGNBGridStep;
  over.textFlags = 3;
  over.context = &m_context;
  ASSERT_TRUE(GNBEvaluateRow(over, cells));
  std::vector<int> columns;
  for (const auto& c : cells) columns.push_back(c.column);
  EXPECT_EQ(columns, (std::vector<int>{0, 2, 4, 6}));
  setX(0, 20, 10);
  // No Result: empty cells.
  EXPECT_EQ(texts(run(L"a = 1;")), (std::vector<std::wstring>(3, L"")));
}

TEST_F(ReportEvalTest, TraceRowsWithoutTraceShowNothing) {
  run(L"Result = 1;", kGNBTracePickets);
  EXPECT_FALSE(m_filled);
  run(L"Result = 1;", kGNBTracePoints);
  EXPECT_FALSE(m_filled);
  run(L"Result = 1;", kGNBULPoints);
  EXPECT_FALSE(m_filled);
}

TEST_F(ReportEvalTest, FormulasThatMayNotRunLeaveEmptyCells) {
  setX(0, 10, 10);
  for (const wchar_t* formula : {L"Result = 1; while (1) Result = Result + 1; endwhile",
                                 L"function f(a) return f(a); endfunction Result = f(1);",
                                 L"MessageBox(\"x\"); Result = 1;", L"Result = GetAppParameter(\"Path\");",
                                 L"setGlobalParam(\"a\", 1); Result = 1;", L"Result = ShowValue(1);"}) {
    EXPECT_FALSE(GNBFormulaIsSafe(formula)) << formula;
    EXPECT_EQ(texts(run(formula)), (std::vector<std::wstring>(2, L""))) << formula;
  }
  for (const wchar_t* formula : {L"Result = sqrt(4) + max(1, 2);", L"Result = iff(1 > 0, \"while(\", 2);"})
    EXPECT_TRUE(GNBFormulaIsSafe(formula)) << formula;
  EXPECT_EQ(texts(run(L"Result = sqrt(16);")), (std::vector<std::wstring>(2, L"4")));
}

}  // namespace

namespace {

TEST_F(ReportEvalTest, DataOutputTableHoldsTheRowsAndTheirValues) {
  CKyGNBGrid* grid = dynamic_cast<CKyGNBGrid*>(m_gridObject);
  setX(0, 20, 10);
  EXPECT_EQ(grid->UpdateDataOutput(), S_FALSE);  // no rows, no blocks
  GNBReportEntryArray rows;
  GNBReportEntry entry;
  entry.name = L"Index";
  entry.formula = L"Result = point_index + 0.5;";
  entry.pointType = kGNBGridStep;
  rows.Add(entry);
  entry.name = L"Depth";
  entry.formula = L"Result = 1; while (1) Result = 2; endwhile";
  rows.Add(entry);
  m_context.grid->SetReportRows(rows);
  ASSERT_EQ(grid->UpdateDataOutput(), S_OK);
  ASSERT_EQ(grid->OutputLinks().GetSize(), 1);
  EXPECT_TRUE(grid->OutputLinks()[0].traceId.IsNull());
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(grid->OutputLinks()[0].tableId), false);
  auto* table = dynamic_cast<IKyTable*>(object.p);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->getRowCountAbs(), 2);
  KyrStringW text;
  table->getCellText(text, 0, 1);
  EXPECT_EQ(std::wstring(text.c_str()), L"Index");
  table->getCellText(text, 0, 0);
  EXPECT_EQ(text.c_str()[0], L'{');
  std::vector<std::wstring> values;
  for (int c = 2; c < table->getColCount(); ++c) {
    table->getCellText(text, 0, c);
    values.push_back(text.c_str());
  }
  EXPECT_EQ(values, (std::vector<std::wstring>{L"0.5", L"1.5", L"2.5"}));
  // The value cells form one band: thin above the first and around the last, no lines between.
  int32_t edge = 0;
  table->getCellEdge(0, 2, 1, edge);
  EXPECT_EQ(edge, -4);
  table->getCellEdge(0, 3, 4, edge);
  EXPECT_EQ(edge, -9);
  table->getCellEdge(0, 4, 2, edge);
  EXPECT_EQ(edge, -4);
  // The looping formula is not run: its line shows the title only.
  table->getCellText(text, 1, 2);
  EXPECT_EQ(std::wstring(text.c_str()), L"");
  // Updated again, the rows keep their lines.
  ASSERT_EQ(grid->UpdateDataOutput(), S_OK);
  EXPECT_EQ(table->getRowCountAbs(), 2);
  // A report the grid no longer outputs leaves its line hidden; given back, the line shows again.
  GNBReportEntryArray kept;
  m_context.grid->GetReportRows(kept);
  GNBReportEntryArray first;
  first.Add(kept[0]);
  m_context.grid->SetReportRows(first);
  ASSERT_EQ(grid->UpdateDataOutput(), S_OK);
  EXPECT_EQ(table->getRowHiddenAbs(0), S_OK);
  EXPECT_EQ(table->getRowHiddenAbs(1), S_FALSE);
  m_context.grid->SetReportRows(kept);
  ASSERT_EQ(grid->UpdateDataOutput(), S_OK);
  EXPECT_EQ(table->getRowCountAbs(), 2);
  EXPECT_EQ(table->getRowHiddenAbs(1), S_OK);
}

}  // namespace

namespace {

TEST_F(ReportEvalTest, DividedCells) {
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyTable, 0), false);
  auto* table = dynamic_cast<IKyTable*>(object.p);
  ASSERT_NE(table, nullptr);
  table->setColCount(3);
  table->setRowCount(1);
  table->setColWidth(2, 20);
  table->setRowHeight(0, 10);
  EXPECT_EQ(GNBPutCellText(L"12.5", 0, 2, table), 1);
  struct Case {
    const wchar_t* text;
    KyGePoint3d from, to;         // the diagonal
    const wchar_t *left, *right;  // the parts
    double leftY, rightY;
  };
  const Case cases[] = {{L"12\\\\\\13", {0, 10, 0}, {20, 0, 0}, L"12", L"13", 2, 8},
                        {L"12///13", {0, 0, 0}, {20, 10, 0}, L"12", L"13", 8, 2},
                        {L"1\\\\\\2///3", {0, 0, 0}, {20, 10, 0}, L"1\\\\\\2", L"3", 8, 2}};
  for (const Case& c : cases) {
    ASSERT_EQ(GNBPutCellText(c.text, 0, 2, table), 0) << c.text;
    kyrGeomEntArray g;
    table->getCellGeometry(0, 2, g);
    ASSERT_EQ(g.GetSize(), 3) << c.text;
    ASSERT_EQ(g[0].geometryType(), kKyrLine);
    EXPECT_TRUE(g[0].line()->startPoint().isEqualTo(c.from)) << c.text;
    EXPECT_TRUE(g[0].line()->endPoint().isEqualTo(c.to)) << c.text;
    EXPECT_EQ(std::wstring(g[1].text()->m_text.c_str()), c.left);
    EXPECT_EQ(std::wstring(g[2].text()->m_text.c_str()), c.right);
    EXPECT_DOUBLE_EQ(g[1].text()->m_position.y, c.leftY);
    EXPECT_DOUBLE_EQ(g[2].text()->m_position.y, c.rightY);
  }
}

}  // namespace

namespace {

TEST_F(ReportEvalTest, TraceSummary) {
  GNBRegisterSummaryStrings();
  auto* trace = dynamic_cast<CKyGNBTrace*>(make(IID_IKyGNBTrace));
  trace->AttachToGrid(m_gridObject->ID(), 0);
  KyrArray<KyGePoint3d> points;
  points.Add(KyGePoint3d(1, 0, -1));
  points.Add(KyGePoint3d(5, 0, -3));
  points.Add(KyGePoint3d(9, 0, -1));
  trace->SetVertices(points, false);
  trace->setProperty(L"ShaftDiameter", 0, KYRVariant(300.0));
  trace->Rebuild();
  const std::wstring s = GNBTraceSummary(trace, trace).c_str();
  KYRVariant name;
  trace->getProperty(L"Name", 0, name);
  EXPECT_EQ(s.rfind(name.GetAsString().c_str(), 0), 0u) << s;
  EXPECT_NE(s.find(L"\n1. Trace length: "), std::wstring::npos) << s;
  EXPECT_NE(s.find(L"\n2. Shaft diameter: 300mm"), std::wstring::npos) << s;
  EXPECT_NE(s.find(L"\n4. Inlet angle: -"), std::wstring::npos) << s;
  EXPECT_NE(s.find(L"\n6. Drilling distance by horizontal axis: 8m"), std::wstring::npos) << s;
}

}  // namespace
