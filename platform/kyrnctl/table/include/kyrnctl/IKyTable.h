// The drawing table: a grid of cells placed in the drawing, created by class id through the objects
// manager. Rows and columns count from 0; row indexes are absolute (hidden rows count). Sizes are
// millimetres on paper; the entity scale multiplies them in the drawing.
//
// Layout: the placement point is the table's top left corner; rows run down, columns to the right.
// A hidden row keeps its texts and formats but takes no room and is not drawn; a row of height 0
// takes no room either.
//
// Sections (row kinds): values of the writers kept per row (0 to 0x30000 header rows,
// kKyTableSection_None data rows, others as the writers choose); the table draws every section
// alike. Rows added by setRowCount continue the section of the last row.
//
// Cell format properties (getCellFormat / setCellFormat):
//   1 int  horizontal alignment: 0 left, 1 centre, 2 right
//   2 int  vertical alignment: 0 middle, 1 top, 2 bottom
//   3 int  1: the text wraps at the cell width
//   4 int  fit: 0 none, 1 the text is narrowed to the cell width, 2 the text height shrinks to fit
//   5 text text style name (empty: the table's)
//   6 real text height, mm (0: the table's, 2.5); in a cell with a picture, the picture's height
//   7 real width factor (0: 1)
//   8 real margin on every side, mm (0: 1.0)
//   9 int  text colour word (0: the table's colour)
//  10 int  fill colour word (0: no fill)
//  11 real text rotation, degrees counter-clockwise
//  12 int  decimals of a number a formula yields (0: as few as needed)
//  13 int  1: the text is underlined
//  14 int  1: the text is not drawn (a picture cell)
//  15 bool the cell is locked against in-place editing
//
// Cell edges: bits 1 top, 2 right, 4 bottom, 8 left (255 names all four). Edge values: 0 not set,
// a positive value a line of that weight (hundredths of a millimetre; 70 the frame), −4 a thin line,
// −9 no line. Two cells share an edge: a line is drawn when either side asks for one (the heavier
// wins); "no line" on one side and nothing set on the other draws nothing; nothing set on both
// sides draws a thin line. The outer edges left unset are thin, or the frame with style flag 1.
//
// Properties: "Title" is drawn centred above the table; any other named property is kept and
// stored with the table for its callers.
//
// Formulas (setCellFormula): "=" followed by statements separated by ";" at the top level; the
// first gives the cell's text, the others act on the row (setheight). Values are texts or
// numbers: "text" literals, numbers, Ref.Property (the property of an object registered with
// GetObjectReference), + - * /, a==b, a!=b, and the functions iff(c;a;b), setheight(h),
// fmtUnderline(text), geometry(Ref;"representation";size). A formula that cannot be read
// shows "#ERR".
//
// Pictures: a cell geometry set with flag 1, a block, a nested table or the drawing of geometry()
// is scaled to the height of format property 6 (else the size argument, else the cell), never
// beyond the cell less its margins, and centred in the cell; flag 0 draws a cell geometry at its
// own size, centred.
#pragma once

#include <cstdint>

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"
#include "kytyp/KYRVariant.h"

class KyGeMatrix3d;
struct NamedParserVal;

inline constexpr IID IID_IKyTable = KYR_GUID("0002001D-0004-AAAA-AAAA-050B00000000");
// Other class ids the table is created by.
inline constexpr CLSID CLSID_KyTable = IID_IKyTable;
inline constexpr CLSID CLSID_KyTableObject = KYR_GUID("00050746-51BC-007D-5007-05008F070500");
inline constexpr CLSID CLSID_KyTableElement = KYR_GUID("0000001D-0004-AAAA-AAAA-050B00000000");

// Row sections.
inline constexpr int32_t kKyTableSection_Header = 0;
inline constexpr int32_t kKyTableSection_Header1 = 0x10000;
inline constexpr int32_t kKyTableSection_Header2 = 0x20000;
inline constexpr int32_t kKyTableSection_Header3 = 0x30000;
inline constexpr int32_t kKyTableSection_None = 0x40000;  // data rows
inline constexpr int32_t kKyTableSection_Footer = 0xB0000;

// Edge bits and values.
inline constexpr int32_t kKyTableEdgeTop = 1, kKyTableEdgeRight = 2, kKyTableEdgeBottom = 4, kKyTableEdgeLeft = 8;
inline constexpr int32_t kKyTableEdgeAll = 255;
inline constexpr int32_t kKyTableEdgeFrame = 70, kKyTableEdgeThin = -4, kKyTableEdgeNone = -9;

// Placement flag (with kKyPlace_Silent 2): ask the user for the corner through the entity monitor.
inline constexpr DWORD kKyPlace_Interactive = 4;

// Results of our own.
inline constexpr HRESULT KYR_E_TABLE_TEMPLATE_NOT_FOUND = HRESULT(0x8004BA0C);

// A cell range, inclusive on every side.
struct KyTableRange {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Values of the format properties (indexes 1 to 15 as above).
inline constexpr int32_t kKyTableFormatCount = 15;

struct IKyTable {
  // ---- rows ----
  virtual int32_t getRowCountAbs() = 0;
  // New rows continue the section of the last row (kKyTableSection_None for an empty table).
  virtual HRESULT setRowCount(int32_t count) = 0;
  // count rows of the section before row (row = the row count appends); they copy the column formats
  // of the row above them (below them at row 0) without texts.
  virtual HRESULT insertRows(int32_t row, int32_t section, int32_t count) = 0;
  virtual HRESULT deleteRows(int32_t row, int32_t count) = 0;
  // Moves count rows starting at from before the row that stood at to (to = the row count: to the end).
  virtual HRESULT moveRows(int32_t from, int32_t to, int32_t count) = 0;
  virtual HRESULT getRowSection(int32_t row, int32_t& section) = 0;
  virtual HRESULT setRowSection(int32_t row, int32_t section) = 0;
  // S_FALSE hidden, S_OK shown, E_INVALIDARG no such row.
  virtual HRESULT getRowHiddenAbs(int32_t row) = 0;
  virtual HRESULT setRowHidden(int32_t row, bool hidden) = 0;
  // The position of an absolute row among the shown rows, and back; negative when none.
  virtual int32_t getRowRel(int32_t row) = 0;
  virtual int32_t getRowAbs(int32_t rel) = 0;
  virtual double getRowHeight(int32_t row) = 0;  // 0 outside the table
  virtual HRESULT setRowHeight(int32_t row, double height) = 0;
  // Inserts count copies of the rows from..from+count−1 (texts, formulas, formats, sections, heights
  // and merges wholly inside them) before row to. flag true also copies the cell geometries.
  virtual HRESULT copyRows(int32_t from, int32_t to, int32_t count, bool flag) = 0;
  // The rows the vertical merges through row bind together: first and count.
  virtual HRESULT getRowMergeRange(int32_t row, int32_t& first, int32_t& count) = 0;

  // ---- columns ----
  virtual int32_t getColCount() = 0;
  virtual HRESULT setColCount(int32_t count) = 0;
  virtual double getColWidth(int32_t col) = 0;
  virtual HRESULT setColWidth(int32_t col, double width) = 0;
  virtual HRESULT deleteCols(int32_t col, int32_t count) = 0;
  // Inserts copies of the columns from..from+count−1 before column to; flag true copies their texts,
  // false leaves the copies empty.
  virtual HRESULT copyCols(int32_t from, int32_t to, int32_t count, bool flag) = 0;

  // ---- cells ----
  // The text shown: a formula's result, else the text set.
  virtual HRESULT getCellText(KyrStringW& text, int32_t row, int32_t col) = 0;
  virtual HRESULT setCellText(int32_t row, int32_t col, const wchar_t* text) = 0;
  // The formula as written; empty without one.
  virtual HRESULT getCellFormula(KyrStringW& formula, int32_t row, int32_t col) = 0;
  // A text not starting with "=" is set as plain text.
  virtual HRESULT setCellFormula(int32_t row, int32_t col, const wchar_t* formula) = 0;
  // Geometry drawn in the cell (format property 14 says how); empty clears.
  virtual HRESULT setCellGeometry(int32_t row, int32_t col, const kyrGeomEntArray& geometry, int32_t flag) = 0;
  virtual HRESULT getCellGeometry(int32_t row, int32_t col, kyrGeomEntArray& geometry) = 0;
  // A table of the drawing drawn inside the cell (null id clears).
  virtual HRESULT setCellTable(int32_t row, int32_t col, const kyrWorkID& table) = 0;
  // A block of the table's document shown in the cell as a picture (empty name clears); a block
  // the document does not have shows nothing.
  virtual HRESULT setCellBlock(int32_t row, int32_t col, const wchar_t* name) = 0;
  virtual HRESULT getCellBlock(int32_t row, int32_t col, KyrStringW& name) = 0;
  virtual HRESULT getCellFormat(int32_t row, int32_t col, int32_t property, KYRVariant& value) = 0;
  virtual HRESULT setCellFormat(int32_t row, int32_t col, int32_t property, const KYRVariant& value) = 0;
  // One edge (1, 2, 4 or 8); the value as set on this cell.
  virtual HRESULT getCellEdge(int32_t row, int32_t col, int32_t edge, int32_t& value) = 0;
  virtual HRESULT setCellEdge(int32_t row, int32_t col, int32_t edgeMask, int32_t value) = 0;
  // The range becomes one cell with the top left cell's text; merges it meets are taken in.
  virtual HRESULT mergeCells(const KyTableRange& range) = 0;
  // Undoes every merge that meets the range.
  virtual HRESULT unmergeCells(const KyTableRange& range) = 0;
  // The merged block holding the cell: S_OK merged, S_FALSE a cell of its own (range = the cell).
  virtual HRESULT getMergeRange(int32_t row, int32_t col, KyTableRange& range) = 0;
  // The corners of a range in the table's frame (top left, bottom right; before the placement).
  virtual HRESULT getCellCorners(const KyTableRange& range, KyGePoint3d& topLeft, KyGePoint3d& bottomRight) = 0;

  // ---- whole table ----
  // 1: unset outer edges are the frame.
  virtual HRESULT setStyleFlag1(int32_t value) = 0;
  // 1: rows grow to hold wrapped texts.
  virtual HRESULT setStyleFlag2(int32_t value) = 0;
  virtual double getScale() = 0;
  // The table frame to the drawing: placement point, direction, scale.
  virtual HRESULT getMatrix(KyGeMatrix3d& matrix) = 0;
  virtual HRESULT setPosition(const KyGePoint3d& topLeft) = 0;
  virtual KyGePoint3d getPosition() = 0;
  // Replaces the table with the template of the standards database (id bit for bit in a real);
  // KYR_E_TABLE_TEMPLATE_NOT_FOUND when the id names no template, the table unchanged.
  virtual HRESULT loadFromBase(double id, INT_PTR window) = 0;
  // Registers an object the formulas may read and gives the name they read it by ("R1", "R2"…;
  // the same name for an object registered before). Any object id is taken, also one not yet readable.
  virtual HRESULT GetObjectReference(const kyrWorkID& id, KyrStringW& name) = 0;
  // Redraws the table after changes (the database object's update).
  virtual HRESULT update() = 0;
  // The entity's placeObject: kKyPlace_Silent places at the position it has; kKyPlace_Interactive
  // asks for the top left corner (E_ABORT when cancelled). A table in no document is added to the
  // working one.
  virtual HRESULT place(DWORD flags, KyrArray<NamedParserVal>* values) = 0;

  // Names other parts of the system use.
  HRESULT PlaceTable(DWORD flags, KyrArray<NamedParserVal>* values = nullptr) { return place(flags, values); }
  HRESULT LoadTableTemplate(double id, INT_PTR window) { return loadFromBase(id, window); }
  // The plain insertion: one row continuing the section of the row above it (at row 0, below it).
  HRESULT insertRow(int32_t row) {
    int32_t section = kKyTableSection_None;
    if (FAILED(getRowSection(row > 0 ? row - 1 : row, section))) section = kKyTableSection_None;
    return insertRows(row, section, 1);
  }
  HRESULT getRowCount(int32_t& count) {
    count = getRowCountAbs();
    return S_OK;
  }
  HRESULT SetCellText(int32_t row, int32_t col, const wchar_t* text) { return setCellText(row, col, text); }
  HRESULT setCellExpression(int32_t row, int32_t col, const wchar_t* formula) { return setCellFormula(row, col, formula); }
  HRESULT linkObject(const kyrWorkID& id, KyrStringW& name) { return GetObjectReference(id, name); }
  HRESULT mergeCells(int32_t left, int32_t top, int32_t right, int32_t bottom) { return mergeCells(KyTableRange{left, top, right, bottom}); }
  HRESULT unmergeCells(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return unmergeCells(KyTableRange{left, top, right, bottom});
  }

 protected:
  ~IKyTable() = default;
};

struct IKyObjectsManager;
// Registers the table class under its three ids (the platform does this at start).
void kyrRegisterTable(IKyObjectsManager* manager);
