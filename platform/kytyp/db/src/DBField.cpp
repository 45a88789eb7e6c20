// Fields of library items, read from db_element_fields; an older file without the table has none.
#include <vector>

#include "DBElement.h"
#include "kyrsqlite/Database.h"
#include "kyrsqlite/Statement.h"

namespace kyr::db {
namespace {

struct FieldRecord {
  DWORD kindMask = 0;
  DWORD flags = 0;
  std::wstring name;
  std::wstring text;
  std::wstring valueText;
  GUID objectId{};
};

class DBField : public DbObject<IDBField> {
 public:
  explicit DBField(FieldRecord record) : m_record(std::move(record)) {}
  DWORD GetKindMask() override { return m_record.kindMask; }
  DWORD GetFlags() override { return m_record.flags; }
  KyrStringW GetName() override { return KyrStringW(m_record.name); }
  KyrStringW GetText() override { return KyrStringW(m_record.text); }
  KyrStringW GetValueText() override { return KyrStringW(m_record.valueText); }
  void* GetPicture() override { return nullptr; }
  GUID GetObjectId() override { return m_record.objectId; }

 private:
  FieldRecord m_record;
};

class DBFieldCollection : public DbObject<IDBFieldCollection> {
 public:
  explicit DBFieldCollection(std::vector<FieldRecord> records) : m_records(std::move(records)) {}
  int GetCount() override { return int(m_records.size()); }
  IDBField* GetField(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return new DBField(m_records[size_t(index)]);
  }

 private:
  std::vector<FieldRecord> m_records;
};

}  // namespace

IDBFieldCollection* DBElement::GetFields(int, DWORD) {
  std::vector<FieldRecord> records;
  if (m_connection->hasTable("db_element_fields") == S_OK) {
    sql::Statement query(*m_connection,
                         "SELECT coalesce(kind_mask, 0), coalesce(flags, 0), coalesce(name, ''), coalesce(text, ''), "
                         "coalesce(value_text, ''), coalesce(object_id, '') "
                         "FROM db_element_fields WHERE element_id = ?1 ORDER BY number");
    query.bindInt64(1, int64_t(m_record.id));
    while (query.step()) {
      FieldRecord r{DWORD(query.columnInt64(0)), DWORD(query.columnInt64(1)), query.columnText(2),
                    query.columnText(3), query.columnText(4), GUID{}};
      const std::wstring id = query.columnText(5);
      if (!id.empty() && FAILED(CLSIDFromString(id.c_str(), &r.objectId))) r.objectId = GUID{};
      records.push_back(std::move(r));
    }
  }
  return new DBFieldCollection(std::move(records));
}

}  // namespace kyr::db
