// Elements of the standards database, the collections queries answer, and element documents.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StandardsFile.h"
#include "DbObject.h"
#include "kytyp/kyrDBBrowser.h"

namespace kyr::db {

// A row of db_elements, with the place of its folder for ordering.
struct ElementRecord {
  uint64_t id = 0;
  int kind = 0;
  std::wstring name;
  int folderId = 0;
  int folderPosition = 0;
  DWORD flags = 0;
  std::wstring comment;
  std::wstring description[2];
  int64_t stamp = 0;
};

// The element with that key, or false.
bool readElement(sql::Database& connection, uint64_t id, ElementRecord* record);
// Elements narrowed by the query record (part type 0x01, folder 0x08), in folder order, then by name
// (platform collation), then by id.
std::vector<ElementRecord> queryElements(sql::Database& connection, const KyDBQuery& query);

class DBElement : public DbObject<IDBElement> {
 public:
  DBElement(std::shared_ptr<sql::Database> connection, ElementRecord record)
      : m_connection(std::move(connection)), m_record(std::move(record)) {}

  KyrStringW GetName() override { return KyrStringW(m_record.name); }
  HRESULT SetName(const wchar_t*) override { return kReadOnly; }
  KyrStringW GetComment() override { return KyrStringW(m_record.comment); }
  KyrStringW GetDescription(int which) override;
  double GetId() override { return kyrDbIdToDouble(m_record.id); }
  int GetKind() override { return m_record.kind; }
  DWORD GetFlags() override { return m_record.flags; }
  int GetFolderId() override { return m_record.folderId; }
  LONGLONG GetStamp() override { return m_record.stamp; }
  HRESULT SetPartType(int) override { return kReadOnly; }
  HRESULT Save() override { return kReadOnly; }
  HRESULT Delete() override { return kReadOnly; }
  IDBTableCollection* GetTables(int selector) override;
  IDBTable* GetTable(int kind, int number, int reserved) override;
  IDBDocumentCollection* GetDocuments() override;
  IDBFieldCollection* GetFields(int selector, DWORD mask) override;

 private:
  std::shared_ptr<sql::Database> m_connection;
  ElementRecord m_record;
};

class DBElementCollection : public DbObject<IDBElementCollection> {
 public:
  DBElementCollection(std::shared_ptr<sql::Database> connection, std::vector<ElementRecord> records,
                      const KyDBQuery& query)
      : m_connection(std::move(connection)), m_records(std::move(records)), m_query(query) {}

  int GetCount() override { return int(m_records.size()); }
  IDBElement* GetElement(int index) override;
  const KyDBQuery& GetQuery() override { return m_query; }
  HRESULT CreatePart(const wchar_t*, IDBElement** out) override;
  HRESULT CreateShortcut(IDBElement*, IDBElement*, int) override { return kReadOnly; }

 private:
  std::shared_ptr<sql::Database> m_connection;
  std::vector<ElementRecord> m_records;
  KyDBQuery m_query;
};

struct DocumentRecord {
  std::wstring name;
  std::wstring text;
  DWORD viewFlags = 0;
  DWORD kindFlags = 0;
};

class DBDocument : public DbObject<IDBDocument> {
 public:
  explicit DBDocument(DocumentRecord record) : m_record(std::move(record)) {}

  KyrStringW GetName() override { return KyrStringW(m_record.name); }
  KyrStringW GetText() override { return KyrStringW(m_record.text); }
  DWORD GetViewFlags() override { return m_record.viewFlags; }
  DWORD GetKindFlags() override { return m_record.kindFlags; }
  HRESULT SetText(const wchar_t*) override { return kReadOnly; }
  HRESULT Save() override { return kReadOnly; }

 private:
  DocumentRecord m_record;
};

class DBDocumentCollection : public DbObject<IDBDocumentCollection> {
 public:
  explicit DBDocumentCollection(std::vector<DocumentRecord> records) : m_records(std::move(records)) {}

  int GetCount() override { return int(m_records.size()); }
  IDBDocument* GetDocument(int index) override;
  IDBDocument* GetDocument(const wchar_t* name) override;

 private:
  std::vector<DocumentRecord> m_records;
};

}  // namespace kyr::db
