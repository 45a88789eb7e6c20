// The grid's data output: a table of the report rows for every linked trace, placed under the grid.
#include <cmath>

#include "objects/grid/CKyGNBGrid.h"
#include "module/CKyGNBManager.h"
#include "GNBReportEval.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/IKyTable.h"
#include "kyrparser/IParser.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
constexpr int32_t kTextHeightParam = 28009;
constexpr int32_t kRowHeightParam = 28080;

void eraseChildren(const GNBOutputLink& link) {
  if (!gpKyObjManager) return;
  for (const kyrWorkID* id : {&link.tableId, &link.textId, &link.extraId})
    if (!id->IsNull()) gpKyObjManager->eraseObject(*id);
}

KyrStringW guidText(const kyrWorkID& id) {
  wchar_t text[64] = {};
  StringFromGUID2(id.m_guid, text, 64);
  return KyrStringW(text);
}

// The row's line in the table, found by its identity in column 0 or appended.
// The value cells of a line read as one band: a thin line above and at the end, none between them.
void setValueBorders(IKyTable* table, int32_t line) {
  enum : int32_t { kTop = 1, kRight = 2, kBottom = 4, kLeft = 8, kNoLine = -9, kThin = -4 };
  const int32_t first = 2, last = table->getColCount() - 1;
  for (int32_t c = first; c <= last; ++c) {
    if (c == first) {
      table->setCellEdge(line, c, kBottom, kNoLine);
      table->setCellEdge(line, c, kTop, kThin);
    } else {
      table->setCellEdge(line, c, kTop | kBottom, kNoLine);
    }
    if (c == last) table->setCellEdge(line, c, kRight | kBottom | kLeft, kThin);
  }
}

int32_t ensureTableRow(GNBReportRow& row, IKyTable* table) {
  int32_t line = -1;
  if (!row.objectId.IsNull()) {
    const KyrStringW key = guidText(row.objectId);
    for (int32_t r = 0; r < table->getRowCountAbs() && line < 0; ++r) {
      KyrStringW text;
      table->getCellText(text, r, 0);
      if (text == key) line = r;
    }
  }
  if (line < 0) {
    if (row.objectId.IsNull()) {
      GUID guid{};
      CoCreateGuid(&guid);
      row.objectId.m_guid = guid;
      row.objectId.m_lFlag = -1;
    }
    line = table->getRowCountAbs();
    table->setRowCount(line + 1);
    table->setCellText(line, 0, guidText(row.objectId).c_str());
    table->setRowHeight(line, KyGetRealParam(kRowHeightParam));
  }
  const std::wstring title = std::wstring(row.name.c_str()) + row.titleSuffix.c_str();
  table->setCellText(line, 1, title.c_str());
  row.tableRow = line;
  return line;
}
}  // namespace

HRESULT CKyGNBGrid::UpdateDataOutput() {
  if (ID().IsNull() || (m_outputLinks.GetSize() == 0 && m_reportRows.GetSize() == 0)) return S_FALSE;
  IKyGNBProfile* surface = nullptr;
  RETERRIF(FAILED(GetGroundSurface(&surface)) || !surface, E_FAIL);
  MObjPtr<IKyObject> surfaceHolder(dynamic_cast<IKyObject*>(surface), false);
  kyrWorkIDArray traces;
  GetLinkedObjects(traces, IID_IKyGNBTrace, false);
  KyrArray<GNBOutputLink> links;
  for (int32_t i = 0; i < m_outputLinks.GetSize(); ++i) links.Add(m_outputLinks[i]);
  if (traces.GetSize() > 0) {
    for (int32_t i = 0; i < links.GetSize();) {
      bool linked = false;
      for (int32_t t = 0; t < traces.GetSize(); ++t) linked = linked || traces[t] == links[i].traceId;
      if (linked) {
        ++i;
        continue;
      }
      eraseChildren(links[i]);
      links.RemoveAt(i);
    }
    for (int32_t t = 0; t < traces.GetSize(); ++t) {
      bool has = false;
      for (int32_t i = 0; i < links.GetSize(); ++i) has = has || links[i].traceId == traces[t];
      if (has) continue;
      GNBOutputLink link;
      link.traceId = traces[t];
      links.Add(link);
    }
  } else {
    while (links.GetSize() > 1) {
      eraseChildren(links[links.GetSize() - 1]);
      links.RemoveAt(links.GetSize() - 1);
    }
    if (links.GetSize() == 0) links.Add(GNBOutputLink());
    links[0].traceId = kyrWorkID();
  }
  const double th2 = KyGetRealParam(kTextHeightParam) * getScale();
  KyGePoint3d anchor = m_origin;
  if (m_drawPlane) anchor += m_planOffset;
  IParser* parser = GNBCreateReportParser();
  for (int32_t i = 0; parser && gpKyObjManager && i < links.GetSize();) {
    MObjPtr<IKyObject> traceObject(links[i].traceId.IsNull() ? nullptr : gpKyObjManager->getObject(links[i].traceId), false);
    IKyGNBTrace* trace = GNBFace<IKyGNBTrace>(traceObject.p, IID_IKyGNBTrace);
    if (!trace && i > 0) {
      eraseChildren(links[i]);
      links.RemoveAt(i);
      continue;
    }
    MObjPtr<IKyObject> tableObject(links[i].tableId.IsNull() ? nullptr : gpKyObjManager->getObject(links[i].tableId), false);
    const bool created = !tableObject;
    if (created) {
      tableObject = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyTable, 0), false);
      auto* table = dynamic_cast<IKyTable*>(tableObject.p);
      if (table) {
        table->setColCount(2);
        table->setColWidth(0, 0);
        table->setColWidth(1, 100);
      }
      links[i].tableId = table && SUCCEEDED(gpKyObjManager->addToDocument(tableObject, nullptr)) ? tableObject->ID()
                                                                                                  : kyrWorkID();
    }
    auto* table = dynamic_cast<IKyTable*>(tableObject.p);
    if (links[i].tableId.IsNull() || !table) {
      ++i;
      continue;
    }
    GNBReportContext context;
    context.grid = this;
    context.surface = surface;
    context.traceObject = trace ? traceObject.p : nullptr;
    context.trace = trace;
    context.parser = parser;
    int32_t columns = 2;
    std::vector<std::pair<int32_t, std::vector<GNBReportCell>>> lines;
    for (int32_t r = 0; r < m_reportRows.GetSize(); ++r) {
      GNBReportRow& row = m_reportRows[r];
      row.context = &context;
      const int32_t line = ensureTableRow(row, table);
      std::vector<GNBReportCell> cells;
      if (GNBEvaluateRow(row, cells))
        for (const GNBReportCell& c : cells) columns = std::max(columns, 2 + c.column + 1);
      lines.emplace_back(line, std::move(cells));
      row.context = nullptr;
    }
    if (table->getColCount() < columns) table->setColCount(columns);
    for (const auto& [line, cells] : lines) {
      for (int32_t c = 2; c < table->getColCount(); ++c) {
        table->setCellText(line, c, L"");
        table->setCellGeometry(line, c, kyrGeomEntArray(), 0);
      }
      for (const GNBReportCell& cell : cells)
        if (GNBPutCellText(cell.text.c_str(), line, 2 + cell.column, table) == 1)
          table->setCellText(line, 2 + cell.column, cell.text.c_str());
    }
    // Lines of reports the grid no longer outputs stay in the table, hidden, and show again with them.
    for (int32_t r = 0; r < table->getRowCountAbs(); ++r) {
      KyrStringW key;
      table->getCellText(key, r, 0);
      if (key.IsEmpty() || key.c_str()[0] != L'{') continue;
      bool owned = false;
      for (const auto& entry : lines) owned = owned || entry.first == r;
      table->setRowHidden(r, !owned);
      if (owned) setValueBorders(table, r);
    }
    if (created) table->setPosition(KyGePoint3d(anchor.x, anchor.y - 4 * th2, anchor.z));
    double height = 0.0;
    for (int32_t r = 0; r < table->getRowCountAbs(); ++r)
      if (table->getRowHiddenAbs(r) == S_OK) height += table->getRowHeight(r);
    anchor.y = table->getPosition().y - height * table->getScale();
    table->update();
    ++i;
  }
  if (parser) parser->Release();
  bool same = links.GetSize() == m_outputLinks.GetSize();
  for (int32_t i = 0; same && i < links.GetSize(); ++i) same = links[i] == m_outputLinks[i];
  if (!same) {
    writeEnabled();
    m_outputLinks.RemoveAll();
    for (int32_t i = 0; i < links.GetSize(); ++i) m_outputLinks.Add(links[i]);
  }
  return S_OK;
}
