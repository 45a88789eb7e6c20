// The evaluation of report rows: the context of one data-output block, the script variables of a
// point, the formula run under guard, and the row's points and cell values.
#pragma once

#include <string>
#include <vector>

#include "GNBReportRow.h"
#include "kyrcore/KyrSafePtr.h"

class IParser;

struct GNBReportContext {
  IKyGNBGrid* grid = nullptr;
  IKyGNBProfile* surface = nullptr;     // the grid's ground surface, may be absent
  IKyObject* traceObject = nullptr;     // the block's trace, may be absent
  IKyGNBTrace* trace = nullptr;
  IParser* parser = nullptr;
  GNBPicketArray labelPickets;          // at the label step (mode 1)
  GNBPicketArray crossPickets;          // at the crossed utility lines
  GNBPicketArray pointPickets;          // at the trace's control points
  kyrWorkIDArray lines;                 // the grid's utility lines, ordered
};

// One value of a row: the point's column (value columns from 0; "over mark" rows use every second
// one) and the text; a value moved outside the row by "ky_index_offset" is not listed.
struct GNBReportCell {
  int column = 0;
  KyrStringW text;
};

// The part interpreter of the loaded kyrparser module (not loaded here); null without one. The
// caller releases it.
IParser* GNBCreateReportParser();
// Whether a formula only uses the script's arithmetic, its conditionals and the pure built-in
// functions: no loops, no user functions, nothing that reaches files, settings or dialogs. Formulas
// are stored in drawings and run at every update, so anything else is not run.
bool GNBFormulaIsSafe(const wchar_t* formula);

// The row's points (grid values) and their drawing positions, the grid's end appended to the
// positions; false when the row has nothing to show.
bool GNBCollectRowPoints(GNBReportRow& row, KyrArray<KyGePoint3d>& points, KyrArray<KyGePoint3d>& positions);
// The values of the row for its points, by column; false when the row has nothing to show.
bool GNBEvaluateRow(GNBReportRow& row, std::vector<GNBReportCell>& cells);
// Defines the variables of one evaluation, runs the formula and answers the text of "Result".
KyrStringW GNBEvaluatePoint(GNBReportRow& row, int index, const KyGePoint3d& current, const KyGePoint3d& next,
                            int count);
struct IKyTable;
// A text with a split marker (three backslashes, or "///", which wins) becomes a divided cell:
// a diagonal and the two parts in opposite corners; 1 for a text without a marker (not written).
int GNBPutCellText(const wchar_t* text, int32_t row, int32_t column, IKyTable* table);
// The prefixed property values of an entity as variables; E_FAIL without one.
HRESULT GNBDefineObjectVariables(IParser* parser, IKyObject* entity, const wchar_t* prefix);

// The summary text of a trace: name, length, shaft diameter and, with pickets, the deepest point,
// inlet and outlet angles and the horizontal distance; the conflicts when there are any.
KyrStringW GNBTraceSummary(IKyObject* traceObject, IKyGNBTrace* trace);
void GNBRegisterSummaryStrings();
