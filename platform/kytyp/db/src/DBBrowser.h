// The browser over one standards database file.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "StandardsFile.h"
#include "DbObject.h"
#include "kytyp/kyrDBBrowser.h"

namespace kyr::db {

class DBBrowser : public DbObject<IDBBrowser> {
 public:
  explicit DBBrowser(std::string path) : m_path(std::move(path)) {}

  bool Open() override { return connection() != nullptr; }
  KyrStringW GetErrorText(int code) override;
  IDBElement* GetElement(int reserved, double id, DWORD flags) override;
  IDBFolder* GetFolderByPath(const wchar_t* path, int reserved, const KyDBQuery* query) override;
  IDBFolder* GetFolderById(int id) override;
  IDBFolder* GetRootFolder() override;
  IDBElementCollection* Query(const KyDBQuery* query) override;
  int GetPartImage(IDBElement* part, int* overlay) override;
  HRESULT Reset(int reserved, DWORD flags) override;

  const std::string& path() const { return m_path; }

 private:
  // The open connection, opening the file on first use; null when it cannot be read.
  std::shared_ptr<sql::Database> connection();

  std::string m_path;
  std::mutex m_mutex;
  std::shared_ptr<sql::Database> m_connection;
  std::wstring m_error;
};

}  // namespace kyr::db
