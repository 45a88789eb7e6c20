// The SQLite file of one project: node rows and property rows, written inside one open SQLite
// transaction that commit() ends. Only bound parameters reach the statements.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kyrsqlite/Database.h"
#include "kyrsqlite/Statement.h"
#include "kyrsqlite/Transaction.h"
#include "kytyp/KYRVariant.h"

namespace kyrprj {

struct NodeRow {
  int64_t row = 0;
  GUID guid{};
  int64_t parent = 0;  // 0: a root
  int64_t ord = 0;
  int32_t role = 0;
  std::wstring type;
};

class PrjStore {
 public:
  PrjStore() = default;
  ~PrjStore();
  PrjStore(const PrjStore&) = delete;
  PrjStore& operator=(const PrjStore&) = delete;

  // create: a new file (E_ACCESSDENIED when one exists); else an existing project file. Any other
  // file is refused, untouched: KYR_E_NOT_A_PROJECT, KYR_E_DAMAGED_PROJECT or KYR_E_NEWER_VERSION.
  HRESULT open(const std::string& path, bool create);
  // Rolls back what is not committed.
  void close();
  bool isOpen() const { return m_db.isOpen(); }
  bool inTransaction() const { return m_txn.has_value(); }

  HRESULT begin();
  HRESULT commit();
  HRESULT rollback();

  HRESULT insertNode(const NodeRow& node);
  HRESULT deleteNode(int64_t row);
  HRESULT moveNode(int64_t row, int64_t parent, int64_t ord);
  HRESULT setType(int64_t row, const std::wstring& type);
  HRESULT putProp(int64_t row, DWORD kind, const std::wstring& name, const KYRVariant& value);
  HRESULT deleteProp(int64_t row, DWORD kind, const std::wstring& name);

  // Every node, ordered by (parent, ord).
  HRESULT loadNodes(std::vector<NodeRow>& rows);
  // Every property.
  HRESULT loadProps(const std::function<void(int64_t, DWORD, const std::wstring&, const KYRVariant&)>& onProp);

  // The sticky first failure of a write since the last begin; commit refuses when set.
  HRESULT lastError() const { return m_hrError; }

 private:
  HRESULT checked(HRESULT hr);
  HRESULT exec(const char* sql) { return checked(m_db.exec(sql)); }
  static HRESULT recognise(const std::string& path, bool& marked);
  HRESULT makeTables();
  HRESULT prepareWrites();
  HRESULT prepare(kyr::sql::Statement& stmt, const char* sql);
  HRESULT run(kyr::sql::Statement& stmt);
  HRESULT fail(HRESULT hr, const std::wstring& why);

  kyr::sql::Database m_db;
  // Open from begin() to commit() or rollback().
  std::optional<kyr::sql::Transaction> m_txn;
  HRESULT m_hrError = S_OK;
  // False for a file written before the marks, until its next commit marks it.
  bool m_marked = true;
  kyr::sql::Statement m_insNode;
  kyr::sql::Statement m_delNode;
  kyr::sql::Statement m_delNodeProps;
  kyr::sql::Statement m_moveNode;
  kyr::sql::Statement m_setType;
  kyr::sql::Statement m_putProp;
  kyr::sql::Statement m_delProp;
};

// The storage form of a variant: a column value or, for composite kinds, bytes.
void kyrPrjEncodeVariant(const KYRVariant& value, std::string& bytes);
bool kyrPrjDecodeVariant(int32_t type, const void* bytes, size_t size, KYRVariant& value);

}  // namespace kyrprj
