// Folders of the standards database: a tree under the root "KYR".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StandardsFile.h"
#include "DbObject.h"
#include "kytyp/kyrDBBrowser.h"

namespace kyr::db {

struct FolderRecord {
  int id = 0;
  int parentId = 0;  // 0: the root
  std::wstring name;
  int position = 0;
};

bool readFolder(sql::Database& connection, int id, FolderRecord* record);
bool readRootFolder(sql::Database& connection, FolderRecord* record);
// Sub-folders in folder order (position, then id).
std::vector<FolderRecord> readSubFolders(sql::Database& connection, int parentId);

class DBFolder : public DbObject<IDBFolder> {
 public:
  DBFolder(std::shared_ptr<sql::Database> connection, FolderRecord record)
      : m_connection(std::move(connection)), m_record(std::move(record)) {}

  int GetSubFolderCount() override { return int(readSubFolders(*m_connection, m_record.id).size()); }
  IDBFolder* GetSubFolder(int index) override;
  IDBFolder* GetSubFolder(const wchar_t* name) override;
  KyrStringW GetName() override { return KyrStringW(m_record.name); }
  int GetId() override { return m_record.id; }
  IDBElementCollection* GetParts(const KyDBQuery* query) override;
  HRESULT Rename(const wchar_t*) override { return kReadOnly; }
  HRESULT Save() override { return kReadOnly; }
  HRESULT Delete() override { return kReadOnly; }
  HRESULT CreateSubFolder(const wchar_t*, IDBFolder** out) override;
  HRESULT SetParent(IDBFolder*) override { return kReadOnly; }
  HRESULT Import(int) override { return kReadOnly; }
  HRESULT Export(const wchar_t*) override { return kReadOnly; }

 private:
  std::shared_ptr<sql::Database> m_connection;
  FolderRecord m_record;
};

}  // namespace kyr::db
