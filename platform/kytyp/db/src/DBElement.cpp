// Elements of the standards database and what hangs off them: tables, documents, query answers.
#include "DBElement.h"

#include <algorithm>

#include "DBTable.h"
#include "kyrsqlite/Database.h"
#include "kyrsqlite/Statement.h"

namespace kyr::db {

namespace {

constexpr const char* kElementColumns =
    "SELECT e.id, e.kind, e.name, coalesce(e.folder_id, 0), coalesce(f.position, 0), coalesce(e.flags, 0), "
    "coalesce(e.comment, ''), coalesce(e.description, ''), coalesce(e.description2, ''), coalesce(e.stamp, 0) "
    "FROM db_elements e LEFT JOIN db_folders f ON f.id = e.folder_id ";

ElementRecord recordOf(const sql::Statement& row) {
  ElementRecord r;
  r.id = uint64_t(row.columnInt64(0));
  r.kind = int(row.columnInt64(1));
  r.name = row.columnText(2);
  r.folderId = int(row.columnInt64(3));
  r.folderPosition = int(row.columnInt64(4));
  r.flags = DWORD(row.columnInt64(5));
  r.comment = row.columnText(6);
  r.description[0] = row.columnText(7);
  r.description[1] = row.columnText(8);
  r.stamp = row.columnInt64(9);
  return r;
}

}  // namespace

bool readElement(sql::Database& connection, uint64_t id, ElementRecord* record) {
  const std::string sqlText = std::string(kElementColumns) + "WHERE e.id = ?1";
  sql::Statement query(connection, sqlText.c_str());
  query.bindInt64(1, int64_t(id));
  if (!query.step()) return false;
  *record = recordOf(query);
  return true;
}

std::vector<ElementRecord> queryElements(sql::Database& connection, const KyDBQuery& q) {
  const bool byKind = (q.dwFlags & kKyDBQueryPartType) != 0;
  const bool byFolder = (q.dwFlags & kKyDBQueryFolder) != 0;
  const std::string sqlText = std::string(kElementColumns) +
                              "WHERE (?1 = 0 OR e.kind = ?2) AND (?3 = 0 OR e.folder_id = ?4)";
  sql::Statement query(connection, sqlText.c_str());
  query.bindInt64(1, int64_t(byKind));
  query.bindInt64(2, int64_t(q.iPartType));
  query.bindInt64(3, int64_t(byFolder));
  query.bindInt64(4, int64_t(q.iFolderId));
  std::vector<ElementRecord> records;
  while (query.step()) records.push_back(recordOf(query));
  std::sort(records.begin(), records.end(), [](const ElementRecord& a, const ElementRecord& b) {
    if (a.folderPosition != b.folderPosition) return a.folderPosition < b.folderPosition;
    if (a.folderId != b.folderId) return a.folderId < b.folderId;
    if (const int c = lstrcmpW(a.name.c_str(), b.name.c_str())) return c < 0;
    return a.id < b.id;
  });
  return records;
}

KyrStringW DBElement::GetDescription(int which) {
  if (which < 0 || which > 1) return KyrStringW();
  return KyrStringW(m_record.description[which]);
}

IDBTableCollection* DBElement::GetTables(int) {
  return new DBTableCollection(m_connection, readTableRefs(*m_connection, m_record.id));
}

IDBTable* DBElement::GetTable(int kind, int number, int) {
  // The parameter table is the element's table number 0.
  const int wanted = kind == 0 ? 0 : number;
  for (const TableRef& ref : readTableRefs(*m_connection, m_record.id))
    if (ref.number == wanted) return DBTable::Create(m_connection, ref);
  return nullptr;
}

IDBDocumentCollection* DBElement::GetDocuments() {
  std::vector<DocumentRecord> records;
  if (m_connection->hasTable("db_documents") == S_OK) {
    sql::Statement query(*m_connection,
                         "SELECT coalesce(name, ''), coalesce(text, ''), coalesce(view_flags, 0), coalesce(kind_flags, 0) "
                         "FROM db_documents WHERE element_id = ?1 ORDER BY number");
    query.bindInt64(1, int64_t(m_record.id));
    while (query.step())
      records.push_back(
          {query.columnText(0), query.columnText(1), DWORD(query.columnInt64(2)), DWORD(query.columnInt64(3))});
  }
  return new DBDocumentCollection(std::move(records));
}

IDBElement* DBElementCollection::GetElement(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return new DBElement(m_connection, m_records[size_t(index)]);
}

HRESULT DBElementCollection::CreatePart(const wchar_t*, IDBElement** out) {
  if (out) *out = nullptr;
  return kReadOnly;
}

IDBDocument* DBDocumentCollection::GetDocument(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return new DBDocument(m_records[size_t(index)]);
}

IDBDocument* DBDocumentCollection::GetDocument(const wchar_t* name) {
  if (!name) return nullptr;
  for (const DocumentRecord& record : m_records)
    if (lstrcmpiW(record.name.c_str(), name) == 0) return new DBDocument(record);
  return nullptr;
}

}  // namespace kyr::db
