// Tables of the standards database, read whole: standards tables are small and read often.
#include "DBTable.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrText.h"
#include "kyrsqlite/Database.h"
#include "kyrsqlite/Statement.h"

namespace kyr::db {

namespace {

// The column kind from the declared SQL type, after SQLite's own affinity rules.
int columnKind(const std::string& text) {
  const std::string declared = kyrAsciiUpper(text);
  if (declared.find("INT") != std::string::npos) return kyDbColumnInteger;
  if (declared.find("CHAR") != std::string::npos || declared.find("CLOB") != std::string::npos ||
      declared.find("TEXT") != std::string::npos)
    return kyDbColumnText;
  if (declared.find("REAL") != std::string::npos || declared.find("FLOA") != std::string::npos ||
      declared.find("DOUB") != std::string::npos || declared.find("NUM") != std::string::npos ||
      declared.find("DEC") != std::string::npos)
    return kyDbColumnReal;
  return kyDbColumnText;
}

// A text that reads wholly as a finite number (blanks around it allowed).
bool readNumber(const std::wstring& text, double* value) {
  const wchar_t* begin = text.c_str();
  wchar_t* end = nullptr;
  const double v = std::wcstod(begin, &end);
  if (end == begin) return false;
  while (*end && std::iswspace(*end)) ++end;
  if (*end || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

void traceTable(const wchar_t* what, const TableRef& ref) {
  KyrStringW text;
  text.Format(L"%s \"%S\" (table %d)", what, ref.sqlTable.c_str(), ref.number);
  KYR_TRACE_E(E_FAIL, text.c_str());
}

}  // namespace

std::vector<TableRef> readTableRefs(sql::Database& connection, uint64_t elementId) {
  std::vector<TableRef> refs;
  sql::Statement query(connection,
                       "SELECT number, sql_table, coalesce(name, ''), coalesce(flags, 0) FROM db_element_tables "
                       "WHERE element_id = ?1 ORDER BY number");
  query.bindInt64(1, int64_t(elementId));
  while (query.step()) {
    TableRef ref;
    ref.number = int(query.columnInt64(0));
    ref.sqlTable = std::string(query.columnUtf8(1));
    ref.name = query.columnText(2);
    ref.flags = DWORD(query.columnInt64(3));
    refs.push_back(std::move(ref));
  }
  return refs;
}

IDBTable* DBTable::Create(std::shared_ptr<sql::Database> connection, const TableRef& ref) {
  if (!connection) return nullptr;
  auto* table = new DBTable(ref);
  if (!table->read(*connection)) {
    table->Release();
    return nullptr;
  }
  return table;
}

bool DBTable::read(sql::Database& connection) {
  // The name comes from the file: it is written into SQL only once the schema knows it.
  if (connection.hasTable(m_ref.sqlTable) != S_OK) {
    traceTable(L"The standards database lacks the table", m_ref);
    return false;
  }
  sql::Statement info(connection, "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
  info.bindUtf8(1, m_ref.sqlTable);
  while (info.step()) m_columns.push_back({info.columnText(0), columnKind(std::string(info.columnUtf8(1)))});
  if (info.failed() || m_columns.empty()) {
    traceTable(L"Cannot read the columns of", m_ref);
    return false;
  }
  const std::string sqlText = "SELECT rowid, * FROM " + sql::quoteIdentifier(m_ref.sqlTable) + " ORDER BY rowid";
  sql::Statement rows(connection, sqlText.c_str());
  while (rows.step()) {
    Row row;
    row.id = rows.columnInt64(0);
    row.cells.resize(m_columns.size());
    for (size_t c = 0; c < m_columns.size() && int(c) + 1 < rows.columnCount(); ++c) {
      Cell& cell = row.cells[c];
      const int at = int(c) + 1;
      if (rows.isNull(at)) continue;
      cell.null = false;
      cell.text = rows.columnText(at);
      const sql::ColumnType type = rows.columnType(at);
      if (type == sql::ColumnType::kText || type == sql::ColumnType::kBlob) {
        cell.numeric = false;
        if (!readNumber(cell.text, &cell.number)) cell.number = 0;
      } else {
        cell.numeric = true;
        cell.number = rows.columnDouble(at);
      }
    }
    m_rows.push_back(std::move(row));
  }
  if (rows.failed() || !rows.ok()) {
    traceTable(L"Cannot read the rows of", m_ref);
    return false;
  }
  m_loaded = true;
  return true;
}

bool DBTable::SelectColumns(const wchar_t* const* names, int count) {
  if (count < 0 || (count > 0 && !names)) return false;
  for (int i = 0; i < count; ++i)
    if (GetColumnIndex(names[i]) < 0) return false;
  return true;
}

int DBTable::GetColumnIndex(const wchar_t* name) {
  if (!name) return -1;
  for (size_t c = 0; c < m_columns.size(); ++c)
    if (m_columns[c].name == name) return int(c);
  return -1;
}

const wchar_t* DBTable::GetColumnName(int column) {
  if (column < 0 || column >= GetColumnCount()) return nullptr;
  return m_columns[size_t(column)].name.c_str();
}

int DBTable::GetColumnType(int column) {
  if (column < 0 || column >= GetColumnCount()) return kyDbColumnNone;
  return m_columns[size_t(column)].type;
}

const DBTable::Cell* DBTable::cell(int row, int column) const {
  if (row == -1) row = m_selected;
  if (row < 0 || size_t(row) >= m_rows.size() || column < 0 || size_t(column) >= m_columns.size()) return nullptr;
  return &m_rows[size_t(row)].cells[size_t(column)];
}

double DBTable::GetNumber(int row, int column) {
  const Cell* c = cell(row, column);
  return c && !c->null ? c->number : 0.0;
}

const wchar_t* DBTable::GetText(int row, int column) {
  const Cell* c = cell(row, column);
  return c && !c->null ? c->text.c_str() : nullptr;
}

HRESULT DBTable::SelectRow(int row) {
  if (row < -1 || row >= GetRowCount()) return E_INVALIDARG;
  m_selected = row;
  return S_OK;
}

LONGLONG DBTable::GetRowId(int row) {
  if (row == -1) row = m_selected;
  if (row < 0 || row >= GetRowCount()) return -1;
  return m_rows[size_t(row)].id;
}

int DBTable::GetRowIndex(LONGLONG rowId) {
  for (size_t r = 0; r < m_rows.size(); ++r)
    if (m_rows[r].id == rowId) return int(r);
  return -1;
}

HRESULT DBTable::SortRows(int column, int firstRow, int lastRow) {
  if (column < 0 || column >= GetColumnCount()) return E_INVALIDARG;
  if (lastRow == -1) lastRow = GetRowCount() - 1;
  if (firstRow < 0 || lastRow >= GetRowCount()) return E_INVALIDARG;
  if (firstRow >= lastRow) return S_OK;
  const size_t c = size_t(column);
  // NULL first, then numbers by value, then texts by the platform's collation.
  auto rank = [](const Cell& x) { return x.null ? 0 : x.numeric ? 1 : 2; };
  auto less = [&](const Row& a, const Row& b) {
    const Cell& x = a.cells[c];
    const Cell& y = b.cells[c];
    if (rank(x) != rank(y)) return rank(x) < rank(y);
    if (rank(x) == 1) return x.number < y.number;
    if (rank(x) == 2) return lstrcmpW(x.text.c_str(), y.text.c_str()) < 0;
    return false;
  };
  const int64_t selectedId = m_selected >= 0 ? m_rows[size_t(m_selected)].id : 0;
  std::stable_sort(m_rows.begin() + firstRow, m_rows.begin() + lastRow + 1, less);
  if (m_selected >= 0) m_selected = GetRowIndex(selectedId);
  return S_OK;
}

IDBTable* DBTableCollection::GetTable(int index, int, int) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return DBTable::Create(m_connection, m_refs[size_t(index)]);
}

}  // namespace kyr::db
