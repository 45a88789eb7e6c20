// A transaction bound to a scope: begun when made, rolled back when left without a commit, so no
// early exit can leave half a change in the file.
#pragma once

#include "wincompat/wincompat.h"

namespace kyr::sql {

class Database;

class Transaction {
 public:
  // kImmediate takes the write lock at the start, so a writer fails at begin rather than midway.
  enum class Lock { kDeferred, kImmediate };

  explicit Transaction(Database& db, Lock lock = Lock::kDeferred);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // S_OK once begun, or why the begin failed (the text in the database's errorText()).
  HRESULT status() const { return m_hrBegin; }
  bool active() const { return m_bActive; }
  // A failed commit leaves the transaction open when SQLite keeps it, for a rollback.
  HRESULT commit();
  HRESULT rollback();

 private:
  Database& m_db;
  HRESULT m_hrBegin;
  bool m_bActive = false;
};

}  // namespace kyr::sql
