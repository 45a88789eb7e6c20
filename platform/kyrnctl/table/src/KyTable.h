// The drawing table entity: the grid, the objects its formulas read, placement and the title.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kytyp/IKyEntity.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrnctl/IKyTable.h"
#include "KyTableFormula.h"
#include "KyTableGrid.h"

class KyTable : public KyScaledEntity<IKyEntity>, public IKyTable, private IKyTableFormulaSource {
 public:
  KyTable();

  const IID& getClassID() override { return IID_IKyTable; }

  // ---- IKyEntity ----
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD mask) override;
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  HRESULT onErase(bool) override { return S_OK; }
  HRESULT onExplode(kyrGeomEntArray& parts) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getBoundBlock(_kyrBoundBlock& box) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  // The table interface asks for the entity's scale too.
  double getScale() override { return KyScaledEntity<IKyEntity>::getScale(); }

  // ---- IKyTable: rows ----
  int32_t getRowCountAbs() override { return m_grid.rowCount(); }
  HRESULT setRowCount(int32_t count) override;
  HRESULT insertRows(int32_t row, int32_t section, int32_t count) override;
  HRESULT deleteRows(int32_t row, int32_t count) override;
  HRESULT moveRows(int32_t from, int32_t to, int32_t count) override;
  HRESULT getRowSection(int32_t row, int32_t& section) override;
  HRESULT setRowSection(int32_t row, int32_t section) override;
  HRESULT getRowHiddenAbs(int32_t row) override;
  HRESULT setRowHidden(int32_t row, bool hidden) override;
  int32_t getRowRel(int32_t row) override;
  int32_t getRowAbs(int32_t rel) override;
  double getRowHeight(int32_t row) override { return m_grid.hasRow(row) ? m_grid.row(row).height : 0.0; }
  HRESULT setRowHeight(int32_t row, double height) override;
  HRESULT copyRows(int32_t from, int32_t to, int32_t count, bool flag) override;
  HRESULT getRowMergeRange(int32_t row, int32_t& first, int32_t& count) override { return m_grid.rowMergeRange(row, first, count); }

  // ---- IKyTable: columns ----
  int32_t getColCount() override { return m_grid.colCount(); }
  HRESULT setColCount(int32_t count) override;
  double getColWidth(int32_t col) override { return col >= 0 && col < m_grid.colCount() ? m_grid.width(col) : 0.0; }
  HRESULT setColWidth(int32_t col, double width) override;
  HRESULT deleteCols(int32_t col, int32_t count) override;
  HRESULT copyCols(int32_t from, int32_t to, int32_t count, bool flag) override;

  // ---- IKyTable: cells ----
  HRESULT getCellText(KyrStringW& text, int32_t row, int32_t col) override;
  HRESULT setCellText(int32_t row, int32_t col, const wchar_t* text) override;
  HRESULT getCellFormula(KyrStringW& formula, int32_t row, int32_t col) override;
  HRESULT setCellFormula(int32_t row, int32_t col, const wchar_t* formula) override;
  HRESULT setCellGeometry(int32_t row, int32_t col, const kyrGeomEntArray& geometry, int32_t flag) override;
  HRESULT getCellGeometry(int32_t row, int32_t col, kyrGeomEntArray& geometry) override;
  HRESULT setCellTable(int32_t row, int32_t col, const kyrWorkID& table) override;
  HRESULT setCellBlock(int32_t row, int32_t col, const wchar_t* name) override;
  HRESULT getCellBlock(int32_t row, int32_t col, KyrStringW& name) override;
  HRESULT getCellFormat(int32_t row, int32_t col, int32_t property, KYRVariant& value) override;
  HRESULT setCellFormat(int32_t row, int32_t col, int32_t property, const KYRVariant& value) override;
  HRESULT getCellEdge(int32_t row, int32_t col, int32_t edge, int32_t& value) override;
  HRESULT setCellEdge(int32_t row, int32_t col, int32_t edgeMask, int32_t value) override;
  HRESULT mergeCells(const KyTableRange& range) override;
  HRESULT unmergeCells(const KyTableRange& range) override;
  HRESULT getMergeRange(int32_t row, int32_t col, KyTableRange& range) override { return m_grid.mergeAt(row, col, range); }
  HRESULT getCellCorners(const KyTableRange& range, KyGePoint3d& topLeft, KyGePoint3d& bottomRight) override;

  // ---- IKyTable: whole table ----
  HRESULT setStyleFlag1(int32_t value) override;
  HRESULT setStyleFlag2(int32_t value) override;
  HRESULT getMatrix(KyGeMatrix3d& matrix) override;
  HRESULT setPosition(const KyGePoint3d& topLeft) override;
  KyGePoint3d getPosition() override { return m_origin; }
  HRESULT loadFromBase(double id, INT_PTR window) override;
  HRESULT GetObjectReference(const kyrWorkID& id, KyrStringW& name) override;
  HRESULT update() override;
  HRESULT place(DWORD flags, KyrArray<NamedParserVal>* values) override { return placeObject(flags, values); }

  // The laid-out table in its own frame (y down from 0): edges of columns and of rows, with the
  // heights the formulas and wrapped texts ask for.
  struct Layout {
    std::vector<double> x, y;
    std::vector<KyTableFormulaResult> results;  // per cell, row by row
    const KyTableFormulaResult& at(int32_t row, int32_t col, int32_t cols) const { return results[size_t(row) * size_t(cols) + size_t(col)]; }
  };
  Layout layout();

 private:
  // ---- IKyTableFormulaSource ----
  bool property(const std::wstring& reference, const std::wstring& name, KyTableValue& value) override;
  bool picture(const std::wstring& reference, const std::wstring& representation, kyrGeomEntArray& geometry) override;

  KyTableFormulaResult evaluate(int32_t row, int32_t col);
  int32_t referenceIndex(const std::wstring& reference) const;
  // Lines of a cell text as drawn: "\n" breaks, and with wrapping words broken at the width.
  std::vector<std::wstring> lines(const KyTableCell& cell, const std::wstring& text, double width, double height);
  void drawCell(IKyGeometryBuilder* builder, const Layout& lay, const KyTableRange& block, const KyGeMatrix3d& frame);
  void drawEdges(IKyGeometryBuilder* builder, const Layout& lay, const KyGeMatrix3d& frame);
  // The combined value of an edge between two cells (either may be absent: -1 row or column).
  int32_t edgeBetween(int32_t rowA, int32_t colA, int32_t sideA, int32_t rowB, int32_t colB, int32_t sideB);

  KyTableGrid m_grid;
  std::vector<kyrWorkID> m_refs;
  std::wstring m_title;
  std::vector<std::pair<std::wstring, KYRVariant>> m_properties;  // the others, in the order first set
  int32_t m_styleFlag1 = 0;
  int32_t m_styleFlag2 = 0;
  KyGePoint3d m_origin;
  KyGeVector3d m_xAxis = KyGeVector3d::kXAxis;
};
