// Folders of the standards database.
#include "DBFolder.h"

#include "DBElement.h"
#include "kyrsqlite/Statement.h"

namespace kyr::db {

namespace {

constexpr const char* kFolderColumns =
    "SELECT id, coalesce(parent_id, 0), name, coalesce(position, 0) FROM db_folders ";

FolderRecord recordOf(const sql::Statement& row) {
  return {int(row.columnInt64(0)), int(row.columnInt64(1)), row.columnText(2), int(row.columnInt64(3))};
}

}  // namespace

bool readFolder(sql::Database& connection, int id, FolderRecord* record) {
  const std::string sqlText = std::string(kFolderColumns) + "WHERE id = ?1";
  sql::Statement query(connection, sqlText.c_str());
  query.bindInt64(1, int64_t(id));
  if (!query.step()) return false;
  *record = recordOf(query);
  return true;
}

bool readRootFolder(sql::Database& connection, FolderRecord* record) {
  const std::string sqlText = std::string(kFolderColumns) + "WHERE parent_id IS NULL ORDER BY position, id LIMIT 1";
  sql::Statement query(connection, sqlText.c_str());
  if (!query.step()) return false;
  *record = recordOf(query);
  return true;
}

std::vector<FolderRecord> readSubFolders(sql::Database& connection, int parentId) {
  const std::string sqlText = std::string(kFolderColumns) + "WHERE parent_id = ?1 ORDER BY position, id";
  sql::Statement query(connection, sqlText.c_str());
  query.bindInt64(1, int64_t(parentId));
  std::vector<FolderRecord> folders;
  while (query.step()) folders.push_back(recordOf(query));
  return folders;
}

IDBFolder* DBFolder::GetSubFolder(int index) {
  const std::vector<FolderRecord> folders = readSubFolders(*m_connection, m_record.id);
  if (index < 0 || size_t(index) >= folders.size()) return nullptr;
  return new DBFolder(m_connection, folders[size_t(index)]);
}

IDBFolder* DBFolder::GetSubFolder(const wchar_t* name) {
  if (!name) return nullptr;
  for (const FolderRecord& folder : readSubFolders(*m_connection, m_record.id))
    if (lstrcmpiW(folder.name.c_str(), name) == 0) return new DBFolder(m_connection, folder);
  return nullptr;
}

IDBElementCollection* DBFolder::GetParts(const KyDBQuery* query) {
  KyDBQuery q{};
  if (query) q = *query;
  // The folder narrows the query whatever its own flags say; the part type only when asked.
  KyDBQuery narrowed = q;
  narrowed.dwFlags |= kKyDBQueryFolder;
  narrowed.iFolderId = m_record.id;
  return new DBElementCollection(m_connection, queryElements(*m_connection, narrowed), q);
}

HRESULT DBFolder::CreateSubFolder(const wchar_t*, IDBFolder** out) {
  if (out) *out = nullptr;
  return kReadOnly;
}

}  // namespace kyr::db
