// Scoped transactions.
#include "kyrsqlite/Transaction.h"

#include "kyrsqlite/Database.h"

namespace kyr::sql {

Transaction::Transaction(Database& db, Lock lock)
    : m_db(db), m_hrBegin(db.exec(lock == Lock::kImmediate ? "BEGIN IMMEDIATE" : "BEGIN")) {
  m_bActive = SUCCEEDED(m_hrBegin);
}

Transaction::~Transaction() {
  if (m_bActive) rollback();
}

HRESULT Transaction::commit() {
  if (!m_bActive) return E_UNEXPECTED;
  const HRESULT hr = m_db.exec("COMMIT");
  m_bActive = FAILED(hr) && m_db.inTransaction();
  return hr;
}

HRESULT Transaction::rollback() {
  if (!m_bActive) return S_FALSE;
  m_bActive = false;
  return m_db.exec("ROLLBACK");
}

}  // namespace kyr::sql
