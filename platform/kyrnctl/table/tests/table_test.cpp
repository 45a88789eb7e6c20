// The drawing table: rows, columns and merges kept in step, formats and edges, formulas, drawing,
// templates of the standards database, placement, and save and reopen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/IKyTable.h"
#include "kytyp/IKyrStream.h"
#include "testsupport/KyDocumentTest.h"
#include "kytyp/kyrDBId.h"
#include "kytyp/kyrStandardsDatabase.h"

namespace {

class TableTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    volatile auto keepTable = &kyrRegisterTable;
    (void)keepTable;
    KyDocumentTest::SetUp();
  }
  // A table of rows × cols whose cells read "r,c".
  IKyTable* grid(int32_t rows, int32_t cols, IKyObject** object = nullptr) {
    IKyObject* o = make(IID_IKyTable);
    IKyTable* t = face<IKyTable>(o, IID_IKyTable);
    t->setColCount(cols);
    t->setRowCount(rows);
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < cols; ++c) t->setCellText(r, c, (std::to_wstring(r) + L"," + std::to_wstring(c)).c_str());
    if (object) *object = o;
    return t;
  }
  static std::wstring text(IKyTable* t, int32_t r, int32_t c) {
    KyrStringW s;
    EXPECT_EQ(t->getCellText(s, r, c), S_OK);
    return s.c_str();
  }
  static std::vector<std::wstring> column(IKyTable* t, int32_t c) {
    std::vector<std::wstring> out;
    for (int32_t r = 0; r < t->getRowCountAbs(); ++r) out.push_back(text(t, r, c));
    return out;
  }
  static KyTableRange merged(IKyTable* t, int32_t r, int32_t c) {
    KyTableRange range;
    t->getMergeRange(r, c, range);
    return range;
  }
};

bool operator==(const KyTableRange& a, const KyTableRange& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(TableTest, EveryClassIdMakesTheSameTable) {
  for (const CLSID& cls : {CLSID_KyTable, CLSID_KyTableObject, CLSID_KyTableElement}) {
    IKyObject* object = make(cls);
    ASSERT_TRUE(object);
    EXPECT_TRUE(IsEqualIID(object->getClassID(), IID_IKyTable));
    for (const IID& iid : {IID_IKyTable, CLSID_KyTableObject, CLSID_KyTableElement, IID_IKyEntity, IID_IKyDbEntity})
      EXPECT_TRUE(gpKyObjManager->isKindOf(object->ID(), iid));
    // Whoever binds the table keeps its GUID.
    EXPECT_FALSE(IsEqualGUID(face<IKyDbObject>(object, IID_IKyDbObject)->getGUID(), GUID{}));
  }
}

TEST_F(TableTest, RowsKeepSectionsTextsAndOrder) {
  IKyTable* t = grid(3, 2);
  int32_t section = 0;
  // Inserted rows take the given section; the rows below move down with their texts.
  ASSERT_EQ(t->insertRows(1, kKyTableSection_Header1, 2), S_OK);
  // The plain insertion continues the section above.
  ASSERT_EQ(t->insertRow(3), S_OK);
  ASSERT_EQ(t->getRowSection(3, section), S_OK);
  EXPECT_EQ(section, kKyTableSection_Header1);
  ASSERT_EQ(t->deleteRows(3, 1), S_OK);
  EXPECT_EQ(column(t, 0), (std::vector<std::wstring>{L"0,0", L"", L"", L"1,0", L"2,0"}));
  ASSERT_EQ(t->getRowSection(2, section), S_OK);
  EXPECT_EQ(section, kKyTableSection_Header1);
  ASSERT_EQ(t->getRowSection(3, section), S_OK);
  EXPECT_EQ(section, kKyTableSection_None);
  // Deleting moves the rest up by the count.
  ASSERT_EQ(t->deleteRows(1, 2), S_OK);
  EXPECT_EQ(column(t, 0), (std::vector<std::wstring>{L"0,0", L"1,0", L"2,0"}));
  // A hidden row keeps its texts and counts in absolute indexes only.
  ASSERT_EQ(t->setRowHidden(0, true), S_OK);
  EXPECT_EQ(t->getRowHiddenAbs(0), S_FALSE);
  EXPECT_EQ(t->getRowHiddenAbs(1), S_OK);
  EXPECT_EQ(text(t, 0, 1), L"0,1");
  EXPECT_EQ(t->getRowRel(0), -1);
  EXPECT_EQ(t->getRowRel(2), 1);
  EXPECT_EQ(t->getRowAbs(0), 1);
  EXPECT_EQ(t->getRowAbs(2), -1);
  // Moving before a row, and to the end.
  ASSERT_EQ(t->moveRows(2, 0, 1), S_OK);
  EXPECT_EQ(column(t, 0), (std::vector<std::wstring>{L"2,0", L"0,0", L"1,0"}));
  ASSERT_EQ(t->moveRows(0, 3, 1), S_OK);
  EXPECT_EQ(column(t, 0), (std::vector<std::wstring>{L"0,0", L"1,0", L"2,0"}));
  // Growing continues the last row's section and height.
  t->setRowSection(2, kKyTableSection_Footer);
  t->setRowHeight(2, 12.5);
  ASSERT_EQ(t->setRowCount(4), S_OK);
  ASSERT_EQ(t->getRowSection(3, section), S_OK);
  EXPECT_EQ(section, kKyTableSection_Footer);
  EXPECT_DOUBLE_EQ(t->getRowHeight(3), 12.5);
  EXPECT_EQ(text(t, 3, 0), L"");
  // Bad indexes are refused, never clamped into another row.
  KyrStringW s;
  EXPECT_EQ(t->insertRows(5, 0, 1), E_INVALIDARG);
  EXPECT_EQ(t->deleteRows(-1, 1), E_INVALIDARG);
  EXPECT_EQ(t->getRowHiddenAbs(4), E_INVALIDARG);
  EXPECT_EQ(t->getCellText(s, 0, 2), E_INVALIDARG);
  EXPECT_EQ(t->setRowHeight(0, -1.0), E_INVALIDARG);
  EXPECT_EQ(t->setRowCount(-1), E_INVALIDARG);
  EXPECT_EQ(t->moveRows(2, 0, 5), E_INVALIDARG);
  EXPECT_EQ(t->getRowCountAbs(), 4);
}

TEST_F(TableTest, MergesFollowTheirRows) {
  struct Case {
    const char* name;
    void (*edit)(IKyTable*);
    KyTableRange expected;  // the merge that was rows 1-2, columns 0-1; left -1: gone
  } cases[] = {
      {"insert above", [](IKyTable* t) { t->insertRows(0, 0, 2); }, {0, 3, 1, 4}},
      {"insert inside", [](IKyTable* t) { t->insertRows(2, 0, 1); }, {0, 1, 1, 3}},
      {"insert below", [](IKyTable* t) { t->insertRows(3, 0, 1); }, {0, 1, 1, 2}},
      {"delete one of its rows", [](IKyTable* t) { t->deleteRows(1, 1); }, {0, 1, 1, 1}},
      {"delete all of its rows", [](IKyTable* t) { t->deleteRows(1, 2); }, {-1, 0, 0, 0}},
      {"delete it and most of the table", [](IKyTable* t) { t->deleteRows(0, 3); }, {-1, 0, 0, 0}},
      {"delete above", [](IKyTable* t) { t->deleteRows(0, 1); }, {0, 0, 1, 1}},
      {"move it down", [](IKyTable* t) { t->moveRows(1, 4, 2); }, {0, 2, 1, 3}},
      {"move a row out of it", [](IKyTable* t) { t->moveRows(2, 0, 1); }, {-1, 0, 0, 0}},
      {"copy it below", [](IKyTable* t) { t->copyRows(1, 3, 2, false); }, {0, 1, 1, 2}},
      {"delete a column of it", [](IKyTable* t) { t->deleteCols(1, 1); }, {0, 1, 0, 2}},
      {"shrink it to one cell", [](IKyTable* t) { t->deleteRows(2, 1), t->deleteCols(1, 1); }, {-1, 0, 0, 0}},
      {"copy a column into it", [](IKyTable* t) { t->copyCols(2, 1, 1, false); }, {0, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IKyTable* t = grid(4, 3);
    ASSERT_EQ(t->mergeCells(0, 1, 1, 2), S_OK);
    c.edit(t);
    bool found = false;
    for (int32_t r = 0; r < t->getRowCountAbs() && !found; ++r)
      for (int32_t col = 0; col < t->getColCount() && !found; ++col)
        if (KyTableRange range; t->getMergeRange(r, col, range) == S_OK) {
          found = true;
          if (c.expected.left < 0)
            ADD_FAILURE() << "a merge is left at row " << r << " column " << col;
          else
            EXPECT_TRUE(merged(t, r, col) == c.expected) << "at row " << r << " column " << col;
        }
    if (!found) {
      EXPECT_LT(c.expected.left, 0) << "the merge was lost";
    }
  }
}

TEST_F(TableTest, MergingAndRowGroups) {
  IKyTable* t = grid(5, 3);
  // A cell of its own answers S_FALSE with itself as its range.
  KyTableRange single;
  EXPECT_EQ(t->getMergeRange(1, 1, single), S_FALSE);
  EXPECT_TRUE(single == (KyTableRange{1, 1, 1, 1}));
  ASSERT_EQ(t->mergeCells(0, 0, 1, 1), S_OK);
  // A merge meeting another takes it in.
  ASSERT_EQ(t->mergeCells(1, 1, 2, 2), S_OK);
  KyTableRange range;
  ASSERT_EQ(t->getMergeRange(0, 0, range), S_OK);
  EXPECT_TRUE(range == (KyTableRange{0, 0, 2, 2}));
  // Rows bound together by vertical merges form one group.
  int32_t first = -1, count = -1;
  ASSERT_EQ(t->getRowMergeRange(1, first, count), S_OK);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, 3);
  ASSERT_EQ(t->getRowMergeRange(4, first, count), S_OK);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(count, 1);
  // The merged cell shows its top left text; the others keep theirs for an unmerge.
  EXPECT_EQ(text(t, 2, 2), L"2,2");
  ASSERT_EQ(t->unmergeCells(2, 2, 2, 2), S_OK);
  EXPECT_EQ(t->getMergeRange(0, 0, range), S_FALSE);
  EXPECT_EQ(t->unmergeCells(0, 0, 2, 2), S_FALSE);
  EXPECT_EQ(t->mergeCells(0, 0, 3, 0), E_INVALIDARG);
  EXPECT_EQ(t->mergeCells(2, 0, 1, 0), E_INVALIDARG);
  EXPECT_EQ(t->mergeCells(1, 1, 1, 1), S_FALSE);
}

TEST_F(TableTest, CopiesOfRowsAndColumns) {
  IKyTable* t = grid(2, 2);
  t->setCellFormat(1, 0, 1, KYRVariant(int32_t(2)));
  t->setCellEdge(1, 0, kKyTableEdgeAll, kKyTableEdgeFrame);
  t->setRowHeight(1, 11.0);
  t->setRowSection(1, kKyTableSection_None);
  // A copied row is inserted at the target with its texts, formats, height and section.
  ASSERT_EQ(t->copyRows(1, 2, 1, false), S_OK);
  EXPECT_EQ(text(t, 2, 0), L"1,0");
  KYRVariant v;
  t->getCellFormat(2, 0, 1, v);
  EXPECT_EQ(v.GetAsInt(), 2);
  int32_t edge = 0, section = 0;
  t->getCellEdge(2, 0, kKyTableEdgeBottom, edge);
  EXPECT_EQ(edge, kKyTableEdgeFrame);
  EXPECT_DOUBLE_EQ(t->getRowHeight(2), 11.0);
  t->getRowSection(2, section);
  EXPECT_EQ(section, kKyTableSection_None);
  // Columns: with texts (flag true) the copy keeps the template's keys; without, it is empty.
  t->setColWidth(0, 33.0);
  ASSERT_EQ(t->copyCols(0, 1, 1, true), S_OK);
  EXPECT_EQ(t->getColCount(), 3);
  EXPECT_EQ(text(t, 0, 1), L"0,0");
  EXPECT_EQ(text(t, 0, 2), L"0,1");
  EXPECT_DOUBLE_EQ(t->getColWidth(1), 33.0);
  ASSERT_EQ(t->copyCols(2, 3, 1, false), S_OK);
  EXPECT_EQ(text(t, 0, 3), L"");
  ASSERT_EQ(t->deleteCols(1, 2), S_OK);
  EXPECT_EQ(t->getColCount(), 2);
  EXPECT_EQ(text(t, 0, 1), L"");
  EXPECT_EQ(t->copyCols(0, 5, 1, true), E_INVALIDARG);
}

TEST_F(TableTest, FormatsAndEdges) {
  IKyTable* t = grid(2, 2);
  struct Case {
    int32_t property;
    KYRVariant value;
    KYRVariant::Type type;
  } cases[] = {
      {1, KYRVariant(int32_t(1)), KYRVariant::kInt},   {4, KYRVariant(2.0), KYRVariant::kInt},
      {5, KYRVariant(L"Std"), KYRVariant::kString},    {6, KYRVariant(3.5), KYRVariant::kDouble},
      {11, KYRVariant(-90.0), KYRVariant::kDouble},    {12, KYRVariant(int32_t(2)), KYRVariant::kInt},
      {15, KYRVariant(true), KYRVariant::kBool},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    ASSERT_EQ(t->setCellFormat(0, 1, c.property, c.value), S_OK);
    KYRVariant back;
    ASSERT_EQ(t->getCellFormat(0, 1, c.property, back), S_OK);
    EXPECT_EQ(back.GetType(), c.type);
    EXPECT_EQ(back.GetAsString(), c.value.GetAsString());
  }
  KYRVariant v;
  EXPECT_EQ(t->getCellFormat(0, 1, 0, v), E_INVALIDARG);
  EXPECT_EQ(t->setCellFormat(0, 1, 16, KYRVariant(1)), E_INVALIDARG);
  EXPECT_EQ(t->setCellFormat(0, 1, 6, KYRVariant(-1.0)), E_INVALIDARG);
  EXPECT_EQ(t->setCellFormat(0, 1, 8, KYRVariant(std::nan(""))), E_INVALIDARG);
  // Edges by mask: 255 sets all four, 5 top and bottom.
  ASSERT_EQ(t->setCellEdge(1, 1, kKyTableEdgeAll, kKyTableEdgeNone), S_OK);
  ASSERT_EQ(t->setCellEdge(1, 1, 5, kKyTableEdgeFrame), S_OK);
  int32_t values[4] = {};
  for (int32_t side = 0; side < 4; ++side) ASSERT_EQ(t->getCellEdge(1, 1, 1 << side, values[side]), S_OK);
  EXPECT_EQ(values[0], kKyTableEdgeFrame);
  EXPECT_EQ(values[1], kKyTableEdgeNone);
  EXPECT_EQ(values[2], kKyTableEdgeFrame);
  EXPECT_EQ(values[3], kKyTableEdgeNone);
  int32_t edge = 0;
  EXPECT_EQ(t->getCellEdge(1, 1, 3, edge), E_INVALIDARG);
  EXPECT_EQ(t->setCellEdge(1, 1, 0, 70), E_INVALIDARG);
  EXPECT_EQ(t->setCellEdge(1, 1, 1, -10), E_INVALIDARG);
}

TEST_F(TableTest, FormulasReadReferencedObjects) {
  IKyObject* sourceObject = make(IID_IKyTable);
  face<IKyEntity>(sourceObject, IID_IKyEntity)->setProperty(L"Title", 0, KYRVariant(L"Layer A"));
  IKyTable* t = grid(2, 2);
  KyrStringW ref, again, other;
  ASSERT_EQ(t->GetObjectReference(sourceObject->ID(), ref), S_OK);
  EXPECT_EQ(str(ref), L"R1");
  ASSERT_EQ(t->GetObjectReference(sourceObject->ID(), again), S_OK);
  EXPECT_EQ(str(again), L"R1");
  EXPECT_EQ(t->GetObjectReference(kyrWorkID(), other), E_INVALIDARG);
  const std::wstring r = str(ref);
  struct Case {
    std::wstring formula, shown;
  } cases[] = {
      {L"=" + r + L".Title", L"Layer A"},
      {L"=fmtUnderline(\"Group 1\")", L"Group 1"},
      {L"=iff(" + r + L".Title==\"\";\"none\";\"some\")", L"some"},
      {L"=2*3+1", L"7"},
      {L"=" + r + L".Missing", L"#ERR"},
      {L"=R9.Title", L"#ERR"},
      {L"=iff(1;2", L"#ERR"},
      {L"=1/0", L"#ERR"},
      {L"plain", L"plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.formula.begin(), c.formula.end()));
    ASSERT_EQ(t->setCellFormula(0, 0, c.formula.c_str()), S_OK);
    EXPECT_EQ(text(t, 0, 0), c.shown);
  }
  // Decimals of a number come from format property 12.
  t->setCellFormat(0, 0, 12, KYRVariant(int32_t(2)));
  t->setCellFormula(0, 0, L"=1/4");
  EXPECT_EQ(text(t, 0, 0), L"0.25");
  t->setCellFormula(0, 0, L"=3");
  EXPECT_EQ(text(t, 0, 0), L"3.00");
  // The formula follows later changes of the object.
  t->setCellFormula(1, 0, (L"=" + r + L".Title").c_str());
  face<IKyEntity>(sourceObject, IID_IKyEntity)->setProperty(L"Title", 0, KYRVariant(L"Layer B"));
  EXPECT_EQ(text(t, 1, 0), L"Layer B");
  KyrStringW formula;
  t->getCellFormula(formula, 1, 0);
  EXPECT_EQ(str(formula), L"=" + r + L".Title");
}

TEST_F(TableTest, SetHeightCollapsesEmptyRows) {
  IKyObject* sourceObject = make(IID_IKyTable);
  IKyObject* object = nullptr;
  IKyTable* t = grid(3, 1, &object);
  KyrStringW ref;
  t->GetObjectReference(sourceObject->ID(), ref);
  const std::wstring rule = L"=" + str(ref) + L".Title;setheight(iff(" + str(ref) + L".Title==\"\";0;8))";
  t->setCellFormula(1, 0, rule.c_str());
  KyGePoint3d topLeft, bottomRight;
  t->getCellCorners(KyTableRange{0, 0, 0, 2}, topLeft, bottomRight);
  EXPECT_NEAR(topLeft.y - bottomRight.y, 16.0, 1e-9);  // the empty title collapses row 1
  face<IKyEntity>(sourceObject, IID_IKyEntity)->setProperty(L"Title", 0, KYRVariant(L"Mark"));
  t->getCellCorners(KyTableRange{0, 0, 0, 2}, topLeft, bottomRight);
  EXPECT_NEAR(topLeft.y - bottomRight.y, 24.0, 1e-9);
  // The height set stays what the writers read back.
  EXPECT_DOUBLE_EQ(t->getRowHeight(1), 8.0);
}

TEST_F(TableTest, DrawsMergedCellsOnceAndCombinesEdges) {
  IKyObject* object = nullptr;
  IKyTable* t = grid(2, 2, &object);
  t->setColWidth(0, 10.0);
  t->setColWidth(1, 20.0);
  t->setRowHeight(0, 5.0);
  t->setRowHeight(1, 5.0);
  t->mergeCells(0, 0, 0, 1);
  // "No line" against an unset neighbour hides the edge under row 1; the frame wins elsewhere.
  t->setCellEdge(1, 0, kKyTableEdgeBottom, kKyTableEdgeNone);
  t->setCellEdge(1, 1, kKyTableEdgeBottom, kKyTableEdgeFrame);
  t->setPosition(KyGePoint3d(100, 50, 0));
  const kyrGeomEntArray entries = drawn(object);
  std::vector<std::wstring> shown = texts(entries);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"0,0", L"0,1", L"1,1"}));
  int lines = 0, frames = 0, innerVertical = 0;
  for (const KyrEntityGeometry& e : entries) {
    if (e.geometryType() != kKyrLine) continue;
    ++lines;
    const KyGePoint3d a = e.line()->startPoint(), b = e.line()->endPoint();
    if (e.lineWeight() == kKyTableEdgeFrame) ++frames;
    // The merged block has no line between its rows.
    if (std::fabs(a.y - b.y) < 1e-9 && std::fabs(a.y - 45.0) < 1e-9 && a.x < 110.0 - 1e-9) ADD_FAILURE() << "line inside the merge";
    if (std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.x - 110.0) < 1e-9) ++innerVertical;
  }
  // Across: top 2, middle 1, bottom 1 (the other is "no line"); down: 3 in each row.
  EXPECT_EQ(lines, 10);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(innerVertical, 2);
  _kyrBoundBlock box;
  ASSERT_EQ(face<IKyDbEntity>(object, IID_IKyDbEntity)->getBoundingBox(box), S_OK);
  KyGePoint3d lo, hi;
  ASSERT_TRUE(box.getMinMaxPoints(lo, hi));
  EXPECT_NEAR(lo.x, 100.0, 1e-9);
  EXPECT_NEAR(hi.y, 50.0, 1e-9);
  EXPECT_NEAR(lo.y, 40.0, 1e-9);
  EXPECT_NEAR(hi.x, 130.0, 1e-9);
}

TEST_F(TableTest, CellLooks) {
  IKyObject* object = nullptr;
  IKyTable* t = grid(1, 1, &object);
  t->setColWidth(0, 30.0);
  t->setRowHeight(0, 10.0);
  t->setCellFormat(0, 0, 10, KYRVariant(int32_t(0x0000FF)));
  t->setCellFormat(0, 0, 11, KYRVariant(90.0));
  t->setCellFormat(0, 0, 13, KYRVariant(int32_t(1)));
  t->setCellFormat(0, 0, 1, KYRVariant(int32_t(1)));
  bool filled = false, turned = false;
  int underline = 0;
  for (const KyrEntityGeometry& e : drawn(object)) {
    filled = filled || (e.geometryType() == kKyrHatch && uint32_t(e.color()) == 0x0000FFu);
    if (e.geometryType() == kKyrText) {
      // Turned about the cell centre: upright at x = 15.
      turned = e.text()->m_direction.isEqualTo(KyGeVector3d::kYAxis) && std::fabs(e.text()->m_position.x - 15.0) < 1e-9;
    }
    // The underline turns with the text: a vertical line beside it, inside the cell.
    if (e.geometryType() == kKyrLine && std::fabs(e.line()->startPoint().x - e.line()->endPoint().x) < 1e-9 &&
        e.line()->startPoint().x > 1e-9 && e.line()->startPoint().x < 30.0 - 1e-9)
      ++underline;
  }
  EXPECT_TRUE(filled);
  EXPECT_TRUE(turned);
  EXPECT_EQ(underline, 1);
}

TEST_F(TableTest, NestedTablesEndEvenInACycle) {
  IKyObject *outer = nullptr, *inner = nullptr;
  IKyTable* a = grid(1, 1, &outer);
  IKyTable* b = grid(1, 1, &inner);
  EXPECT_EQ(a->setCellTable(0, 0, outer->ID()), E_INVALIDARG);
  ASSERT_EQ(a->setCellTable(0, 0, inner->ID()), S_OK);
  ASSERT_EQ(b->setCellTable(0, 0, outer->ID()), S_OK);
  EXPECT_FALSE(drawn(outer).IsEmpty());
}

TEST_F(TableTest, HiddenRowsAndPicturesDraw) {
  IKyObject* object = nullptr;
  IKyTable* t = grid(2, 1, &object);
  t->setColWidth(0, 40.0);
  t->setRowHeight(1, 20.0);
  t->setRowHidden(0, true);
  // A picture fitted to the height of property 6 at the middle of its cell.
  IKyObject* line = make(IID_IKyLine);
  face<IKyLine>(line, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 100, 0));
  KyrStringW ref;
  t->GetObjectReference(line->ID(), ref);
  t->setCellFormula(1, 0, (L"=geometry(" + str(ref) + L";\"kyPreview\";12)").c_str());
  t->setCellFormat(1, 0, 6, KYRVariant(10.0));
  const kyrGeomEntArray entries = drawn(object);
  EXPECT_TRUE(texts(entries).empty());
  bool found = false;
  for (const KyrEntityGeometry& e : entries) {
    if (e.geometryType() != kKyrLine || std::fabs(e.line()->startPoint().x - 20.0) > 1e-9) continue;
    found = true;
    EXPECT_NEAR(std::fabs(e.line()->endPoint().y - e.line()->startPoint().y), 10.0, 1e-9);
    EXPECT_NEAR((e.line()->endPoint().y + e.line()->startPoint().y) / 2, -10.0, 1e-9);
  }
  EXPECT_TRUE(found);
  // A picture set directly with flag 1 is fitted too; flag 0 keeps its own size.
  kyrGeomEntArray g;
  g.Add(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0))));
  t->setCellFormula(1, 0, L"");
  ASSERT_EQ(t->setCellGeometry(1, 0, g, 0), S_OK);
  bool own = false;
  for (const KyrEntityGeometry& e : drawn(object))
    own = own || (e.geometryType() == kKyrLine && std::fabs(e.line()->length() - 4.0) < 1e-9);
  EXPECT_TRUE(own);
  // A block of the document by name, at the height of property 6; an unknown block shows nothing.
  kyrWorkID block;
  ASSERT_EQ(m_doc->createBlock(L"Scheme", block), S_OK);
  kyrWorkIDArray members;
  members.Add(line->ID());
  ASSERT_EQ(m_doc->addToBlock(L"Scheme", members), S_OK);
  t->setCellGeometry(1, 0, kyrGeomEntArray(), 0);
  t->setCellFormat(1, 0, 6, KYRVariant(6.0));
  for (const wchar_t* name : {L"Scheme", L"Missing"}) {
    ASSERT_EQ(t->setCellBlock(1, 0, name), S_OK);
    double tallest = 0.0;
    for (const KyrEntityGeometry& e : drawn(object))
      if (e.geometryType() == kKyrLine && std::fabs(e.line()->startPoint().x - 20.0) < 1e-9)
        tallest = std::max(tallest, std::fabs(e.line()->endPoint().y - e.line()->startPoint().y));
    EXPECT_NEAR(tallest, std::wstring(name) == L"Scheme" ? 6.0 : 0.0, 1e-9);
  }
}

TEST_F(TableTest, TemplatesComeFromTheStandardsDatabase) {
  ::setenv("KYR_STANDARDS_DB", KYR_TEST_STANDARDS_DB, 1);
  kyrStandardsDatabaseChanged();
  IKyTable* t = grid(1, 1);
  double id = 0.0;
  ASSERT_TRUE(kyrDbIdFromText(L"55F69037A62134C1", &id));
  ASSERT_EQ(t->loadFromBase(id, 0), S_OK);
  EXPECT_EQ(t->getColCount(), 5);
  EXPECT_EQ(t->getRowCountAbs(), 3);
  EXPECT_EQ(text(t, 0, 0), L"Specification of road signs");
  EXPECT_EQ(text(t, 1, 3), L"Qty");
  EXPECT_TRUE(merged(t, 0, 3) == (KyTableRange{0, 0, 4, 0}));
  int32_t section = 0, edge = 0;
  t->getRowSection(2, section);
  EXPECT_EQ(section, kKyTableSection_None);
  t->getCellEdge(1, 2, kKyTableEdgeBottom, edge);
  EXPECT_EQ(edge, kKyTableEdgeFrame);
  EXPECT_DOUBLE_EQ(t->getColWidth(2), 60.0);
  // An id that names no template, or the unknown value, fails and leaves the table as it was.
  double missing = 0.0;
  ASSERT_TRUE(kyrDbIdFromText(L"1234", &missing));
  EXPECT_EQ(t->loadFromBase(missing, 0), KYR_E_TABLE_TEMPLATE_NOT_FOUND);
  EXPECT_EQ(t->loadFromBase(-0.12345, 0), KYR_E_TABLE_TEMPLATE_NOT_FOUND);
  // A standards table is an element, but no template.
  double bars = 0.0;
  ASSERT_TRUE(kyrDbIdFromText(L"4846EAFE0CFBC009", &bars));
  EXPECT_EQ(t->LoadTableTemplate(bars, 0), KYR_E_TABLE_TEMPLATE_NOT_FOUND);
  EXPECT_EQ(t->getColCount(), 5);
  EXPECT_EQ(text(t, 0, 0), L"Specification of road signs");
}

TEST_F(TableTest, PlacementSilentAndInteractive) {
  // Silent: no question, the table goes into the working document where it stands.
  MObjPtr<IKyObject> loose(gpKyObjManager->createObject(IID_IKyTable, 0), false);
  IKyTable* t = face<IKyTable>(loose, IID_IKyTable);
  t->setColCount(1);
  t->setRowCount(1);
  t->setPosition(KyGePoint3d(5, 6, 0));
  face<IKyEntity>(loose, IID_IKyEntity)->setScale(2.0);
  KyInputQueue queue;
  IKyInputProvider* previous = kyrSetInputProvider(&queue);
  ASSERT_EQ(t->place(kKyPlace_Silent, nullptr), S_OK);
  EXPECT_TRUE(queue.requests.empty());
  EXPECT_FALSE(loose->ID().IsNull());
  EXPECT_TRUE(t->getPosition().isEqualTo(KyGePoint3d(5, 6, 0)));
  // The scale given while loose goes to the drawing side with it.
  EXPECT_DOUBLE_EQ(t->getScale(), 2.0);
  // Interactive: the corner the user gives; a cancel answers E_ABORT.
  queue.point(KyGePoint3d(40, 30, 0));
  ASSERT_EQ(t->PlaceTable(kKyPlace_Silent | kKyPlace_Interactive), S_OK);
  EXPECT_TRUE(t->getPosition().isEqualTo(KyGePoint3d(40, 30, 0)));
  queue.cancel();
  EXPECT_EQ(face<IKyEntity>(loose, IID_IKyEntity)->placeObject(6, nullptr), E_ABORT);
  EXPECT_TRUE(t->getPosition().isEqualTo(KyGePoint3d(40, 30, 0)));
  kyrSetInputProvider(previous);
}

TEST_F(TableTest, SavesAndReopensTheSame) {
  IKyObject* sourceObject = make(IID_IKyTable);
  face<IKyEntity>(sourceObject, IID_IKyEntity)->setProperty(L"Title", 0, KYRVariant(L"Source"));
  IKyObject* object = nullptr;
  IKyTable* t = grid(3, 3, &object);
  t->mergeCells(0, 0, 2, 0);
  KyrStringW ref;
  t->GetObjectReference(sourceObject->ID(), ref);
  t->setCellFormula(1, 1, (L"=" + str(ref) + L".Title").c_str());
  t->setCellEdge(2, 2, kKyTableEdgeAll, kKyTableEdgeFrame);
  t->setCellFormat(2, 1, 5, KYRVariant(L"Std"));
  t->setRowHidden(2, false);
  t->insertRows(3, kKyTableSection_Footer, 1);
  t->setStyleFlag1(1);
  t->setPosition(KyGePoint3d(10, 20, 0));
  face<IKyEntity>(object, IID_IKyEntity)->setProperty(L"Title", 0, KYRVariant(L"Specification"));
  face<IKyEntity>(object, IID_IKyEntity)->setProperty(L"Hide grips", 0, KYRVariant(int32_t(2)));
  const GUID guid = face<IKyDbObject>(object, IID_IKyDbObject)->getGUID();
  const kyrGeomEntArray before = drawn(object);
  m_keep.clear();
  ASSERT_EQ(kyrTestSaveAndReopen(m_doc), S_OK);
  MObjPtr<IKyObject> reopened(gpKyObjManager->getObject(gpKyObjManager->getObjectIDByGUID(guid, m_doc)), false);
  ASSERT_TRUE(reopened);
  IKyTable* back = face<IKyTable>(reopened, IID_IKyTable);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getRowCountAbs(), 4);
  EXPECT_EQ(text(back, 1, 1), L"Source");  // the reference was carried to the reopened object
  KYRVariant kept;
  ASSERT_EQ(face<IKyEntity>(reopened, IID_IKyEntity)->getProperty(L"Hide grips", 0, kept), S_OK);
  EXPECT_EQ(kept.GetAsInt(), 2);
  EXPECT_TRUE(merged(back, 0, 0) == (KyTableRange{0, 0, 2, 0}));
  int32_t section = 0;
  back->getRowSection(3, section);
  EXPECT_EQ(section, kKyTableSection_Footer);
  const kyrGeomEntArray after = drawn(reopened);
  ASSERT_EQ(after.GetSize(), before.GetSize());
  KyGePoint3d lo1, hi1, lo2, hi2;
  ASSERT_TRUE(before.getOrthoBoundBlock().getMinMaxPoints(lo1, hi1));
  ASSERT_TRUE(after.getOrthoBoundBlock().getMinMaxPoints(lo2, hi2));
  EXPECT_TRUE(lo1.isEqualTo(lo2) && hi1.isEqualTo(hi2));
  EXPECT_EQ(texts(after), texts(before));
}

TEST_F(TableTest, BrokenStreamsLeaveTheTableAsItWas) {
  IKyObject* object = nullptr;
  IKyTable* t = grid(2, 2, &object);
  IKyEntity* entity = face<IKyEntity>(object, IID_IKyEntity);
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  ASSERT_EQ(entity->onWrite(stream), S_OK);
  const std::vector<BYTE> whole(stream->buffer(), stream->buffer() + stream->size());
  t->setCellText(0, 0, L"kept");
  // Every cut of the block fails without touching the table.
  for (size_t cut : {size_t(8), whole.size() / 2, whole.size() - 4}) {
    SCOPED_TRACE(cut);
    MObjPtr<IKyrStream> shortStream(kyrCreateStream(), false);
    shortStream->setBuffer(whole.data(), int64_t(cut));
    EXPECT_TRUE(FAILED(entity->onRead(shortStream)));
    EXPECT_EQ(text(t, 0, 0), L"kept");
  }
  MObjPtr<IKyrStream> full(kyrCreateStream(), false);
  full->setBuffer(whole.data(), int64_t(whole.size()));
  ASSERT_EQ(entity->onRead(full), S_OK);
  EXPECT_EQ(text(t, 0, 0), L"0,0");
}

}  // namespace
