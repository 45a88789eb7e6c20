// The standards database browser: opens the file on demand and answers elements, folders and queries.
#include "DBBrowser.h"

#include <vector>

#include "DBElement.h"
#include "DBFolder.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/KyJournal.h"

namespace kyr::db {

std::shared_ptr<sql::Database> DBBrowser::connection() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_connection) return m_connection;
  std::wstring error;
  m_connection = openStandardsFile(m_path, &error);
  if (!m_connection && error != m_error) KYR_TRACE_E(E_FAIL, error.c_str());  // once per cause
  m_error = m_connection ? std::wstring() : error;
  return m_connection;
}

KyrStringW DBBrowser::GetErrorText(int) {
  connection();
  std::lock_guard<std::mutex> lock(m_mutex);
  return KyrStringW(m_error);
}

IDBElement* DBBrowser::GetElement(int, double id, DWORD) {
  if (kyrDbIdIsUnknown(id)) return nullptr;
  kyrJournal(L"standards", L"GetElement " + std::wstring(kyrDbIdToText(id).c_str()));
  const std::shared_ptr<sql::Database> db = connection();
  if (!db) return nullptr;
  ElementRecord record;
  if (!readElement(*db, kyrDbIdFromDouble(id), &record)) return nullptr;
  return new DBElement(db, std::move(record));
}

IDBFolder* DBBrowser::GetFolderByPath(const wchar_t* path, int, const KyDBQuery*) {
  const std::shared_ptr<sql::Database> db = connection();
  if (!db) return nullptr;
  FolderRecord folder;
  if (!readRootFolder(*db, &folder)) return nullptr;
  if (!path) path = L"KYR\\";
  // Split at backslashes (slashes too); empty pieces are skipped, so "KYR\" and "KYR" are the root.
  std::vector<std::wstring> names;
  std::wstring piece;
  for (const wchar_t* p = path;; ++p) {
    if (*p == L'\\' || *p == L'/' || *p == 0) {
      if (!piece.empty()) names.push_back(piece);
      piece.clear();
      if (*p == 0) break;
    } else {
      piece += *p;
    }
  }
  size_t first = 0;
  if (!names.empty() && lstrcmpiW(names[0].c_str(), folder.name.c_str()) == 0) first = 1;
  for (size_t i = first; i < names.size(); ++i) {
    bool found = false;
    for (const FolderRecord& sub : readSubFolders(*db, folder.id)) {
      if (lstrcmpiW(sub.name.c_str(), names[i].c_str()) != 0) continue;
      folder = sub;
      found = true;
      break;
    }
    if (!found) return nullptr;
  }
  return new DBFolder(db, std::move(folder));
}

IDBFolder* DBBrowser::GetFolderById(int id) {
  const std::shared_ptr<sql::Database> db = connection();
  FolderRecord folder;
  if (!db || !readFolder(*db, id, &folder)) return nullptr;
  return new DBFolder(db, std::move(folder));
}

IDBFolder* DBBrowser::GetRootFolder() {
  const std::shared_ptr<sql::Database> db = connection();
  FolderRecord folder;
  if (!db || !readRootFolder(*db, &folder)) return nullptr;
  return new DBFolder(db, std::move(folder));
}

IDBElementCollection* DBBrowser::Query(const KyDBQuery* query) {
  const std::shared_ptr<sql::Database> db = connection();
  if (!db || !query) return nullptr;
  return new DBElementCollection(db, queryElements(*db, *query), *query);
}

int DBBrowser::GetPartImage(IDBElement*, int* overlay) {
  // Headless: the library's image list holds one picture for every part, without overlays.
  if (overlay) *overlay = -1;
  return 0;
}

HRESULT DBBrowser::Reset(int, DWORD) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connection.reset();  // objects handed out keep the old connection alive
    m_error.clear();
  }
  return connection() ? S_OK : E_FAIL;
}

}  // namespace kyr::db
