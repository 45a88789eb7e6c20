// The result code of an SQLite failure, shared by the layer's classes.
#pragma once

#include <sqlite3.h>

#include "wincompat/wincompat.h"

namespace kyr::sql {

// A full disk reads as out of memory, as the platform's other writers report it; every other
// failure is a plain E_FAIL, its reason in the error text.
inline HRESULT hresultOf(int rc) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return S_OK;
  const int primary = rc & 0xFF;
  if (primary == SQLITE_FULL || primary == SQLITE_NOMEM) return E_OUTOFMEMORY;
  return E_FAIL;
}

}  // namespace kyr::sql
