// A table of an element: the rows of one SQL table read into memory, and the collection of an
// element's tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StandardsFile.h"
#include "DbObject.h"
#include "kytyp/kyrDBBrowser.h"

namespace kyr::db {

// A row of db_element_tables.
struct TableRef {
  int number = 0;
  std::string sqlTable;
  std::wstring name;
  DWORD flags = 0;
};

// The tables registered for an element, by number.
std::vector<TableRef> readTableRefs(sql::Database& connection, uint64_t elementId);

class DBTable : public DbObject<IDBTable> {
 public:
  // Null (traced) when the SQL table is missing or unreadable.
  static IDBTable* Create(std::shared_ptr<sql::Database> connection, const TableRef& ref);

  HRESULT Load() override { return m_loaded ? S_OK : E_FAIL; }
  bool SelectColumns(const wchar_t* const* names, int count) override;
  int GetColumnIndex(const wchar_t* name) override;
  int GetRowCount() override { return int(m_rows.size()); }
  int GetColumnCount() override { return int(m_columns.size()); }
  const wchar_t* GetColumnName(int column) override;
  int GetColumnType(int column) override;
  double GetNumber(int row, int column) override;
  const wchar_t* GetText(int row, int column) override;
  HRESULT SelectRow(int row) override;
  int GetSelectedRow() override { return m_selected; }
  LONGLONG GetRowId(int row) override;
  int GetRowIndex(LONGLONG rowId) override;
  HRESULT SortRows(int column, int firstRow, int lastRow) override;
  KyrStringW GetName() override { return KyrStringW(m_ref.name); }
  DWORD GetFlags() override { return m_ref.flags; }

 private:
  struct Column {
    std::wstring name;
    int type = kyDbColumnText;
  };
  struct Cell {
    bool null = true;
    bool numeric = false;  // stored as a number by the database
    double number = 0;
    std::wstring text;
  };
  struct Row {
    int64_t id = 0;
    std::vector<Cell> cells;
  };

  explicit DBTable(TableRef ref) : m_ref(std::move(ref)) {}
  bool read(sql::Database& connection);
  const Cell* cell(int row, int column) const;

  TableRef m_ref;
  bool m_loaded = false;
  std::vector<Column> m_columns;
  std::vector<Row> m_rows;
  int m_selected = -1;
};

class DBTableCollection : public DbObject<IDBTableCollection> {
 public:
  DBTableCollection(std::shared_ptr<sql::Database> connection, std::vector<TableRef> refs)
      : m_connection(std::move(connection)), m_refs(std::move(refs)) {}

  int GetCount() override { return int(m_refs.size()); }
  IDBTable* GetTable(int index, int reserved, int reserved2) override;

 private:
  std::shared_ptr<sql::Database> m_connection;
  std::vector<TableRef> m_refs;
};

}  // namespace kyr::db
