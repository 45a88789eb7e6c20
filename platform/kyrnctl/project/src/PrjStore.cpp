// SQLite storage of a project file.
#include "PrjStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "kyrcore/kyrtrace.h"

namespace kyrprj {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS nodes(row INTEGER PRIMARY KEY, guid BLOB NOT NULL UNIQUE, parent INTEGER NOT NULL,"
    " ord INTEGER NOT NULL, role INTEGER NOT NULL, type TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS props(node INTEGER NOT NULL, kind INTEGER NOT NULL, name TEXT NOT NULL,"
    " vt INTEGER NOT NULL, val, PRIMARY KEY(node, kind, name)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value);";

constexpr int32_t kFormatVersion = 1;

std::string utf8(const std::wstring& text) { return kyrWideToUtf8(text); }
std::wstring wide(const unsigned char* text) {
  return text ? kyrUtf8ToWide(reinterpret_cast<const char*>(text)) : std::wstring();
}

// Types and property names repeat from row to row: the last one converted is kept.
class TextCache {
 public:
  const std::wstring& wide(sqlite3_stmt* s, int col) {
    const unsigned char* raw = sqlite3_column_text(s, col);
    const char* text = raw ? reinterpret_cast<const char*>(raw) : "";
    const size_t n = std::strlen(text);
    if (!m_valid || n != m_utf8.size() || std::memcmp(text, m_utf8.data(), n) != 0) {
      m_utf8.assign(text, n);
      m_wide = kyrUtf8ToWide(m_utf8);
      m_valid = true;
    }
    return m_wide;
  }

 private:
  bool m_valid = false;
  std::string m_utf8;
  std::wstring m_wide;
};

void putBytes(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }

// A reader over bytes that never reads past the end.
struct Reader {
  const unsigned char* p;
  size_t left;
  bool get(void* out, size_t n) {
    if (n > left) return false;
    std::memcpy(out, p, n);
    p += n;
    left -= n;
    return true;
  }
};

}  // namespace

void kyrPrjEncodeVariant(const KYRVariant& v, std::string& out) {
  out.clear();
  switch (v.GetType()) {
    case KYRVariant::kPoint:
    case KYRVariant::kVector: {
      const KyGePoint3d p = v.GetAsPoint();
      const double xyz[3] = {p.x, p.y, p.z};
      putBytes(out, xyz, sizeof xyz);
      break;
    }
    case KYRVariant::kKYRWorkID: {
      const kyrWorkID id = v.GetAsWorkID();
      putBytes(out, &id.m_guid, sizeof(GUID));
      putBytes(out, &id.m_lFlag, sizeof(int32_t));
      break;
    }
    case KYRVariant::kIntArray:
      for (int32_t x : v.GetIntArray()) putBytes(out, &x, sizeof x);
      break;
    case KYRVariant::kWorkIDArray:
      for (const kyrWorkID& id : v.GetWorkIDArray()) {
        putBytes(out, &id.m_guid, sizeof(GUID));
        putBytes(out, &id.m_lFlag, sizeof(int32_t));
      }
      break;
    case KYRVariant::kStringArray:
      for (const KyrStringW& s : v.GetStringArray()) {
        const std::string u = utf8(s.c_str());
        const uint32_t n = uint32_t(u.size());
        putBytes(out, &n, sizeof n);
        out += u;
      }
      break;
    default:
      break;
  }
}

bool kyrPrjDecodeVariant(int32_t type, const void* bytes, size_t size, KYRVariant& v) {
  Reader r{static_cast<const unsigned char*>(bytes), bytes ? size : 0};
  v = KYRVariant();
  switch (type) {
    case KYRVariant::kPoint:
    case KYRVariant::kVector: {
      double xyz[3];
      if (!r.get(xyz, sizeof xyz)) return false;
      if (type == KYRVariant::kPoint)
        v = KYRVariant(KyGePoint3d(xyz[0], xyz[1], xyz[2]));
      else
        v = KYRVariant(KyGeVector3d(xyz[0], xyz[1], xyz[2]));
      return r.left == 0;
    }
    case KYRVariant::kKYRWorkID: {
      kyrWorkID id;
      if (!r.get(&id.m_guid, sizeof(GUID)) || !r.get(&id.m_lFlag, sizeof(int32_t))) return false;
      v = KYRVariant(id);
      return r.left == 0;
    }
    case KYRVariant::kIntArray: {
      if (r.left % sizeof(int32_t)) return false;
      v.SetArrayType(KYRVariant::kIntArray);
      int32_t x;
      while (r.left && r.get(&x, sizeof x)) v.GetIntArray().Add(x);
      return true;
    }
    case KYRVariant::kWorkIDArray: {
      if (r.left % 20) return false;
      v.SetArrayType(KYRVariant::kWorkIDArray);
      while (r.left) {
        kyrWorkID id;
        if (!r.get(&id.m_guid, sizeof(GUID)) || !r.get(&id.m_lFlag, sizeof(int32_t))) return false;
        v.GetWorkIDArray().Add(id);
      }
      return true;
    }
    case KYRVariant::kStringArray: {
      v.SetArrayType(KYRVariant::kStringArray);
      while (r.left) {
        uint32_t n = 0;
        if (!r.get(&n, sizeof n) || n > r.left) return false;
        std::string u(reinterpret_cast<const char*>(r.p), n);
        r.p += n;
        r.left -= n;
        v.GetStringArray().Add(KyrStringW(kyrUtf8ToWide(u)));
      }
      return true;
    }
    default:
      return false;
  }
}

PrjStore::~PrjStore() { close(); }

HRESULT PrjStore::fail(HRESULT hr) {
  if (m_db) KYR_TRACE_E(hr, kyrUtf8ToWide(sqlite3_errmsg(m_db)).c_str());
  if (SUCCEEDED(m_hrError)) m_hrError = hr;
  return hr;
}

HRESULT PrjStore::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return S_OK;
  if (message) {
    KYR_TRACE_E(E_FAIL, kyrUtf8ToWide(message).c_str());
    sqlite3_free(message);
  }
  return E_FAIL;
}

HRESULT PrjStore::prepare(sqlite3_stmt*& stmt, const char* sql) {
  if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK) return S_OK;
  return fail(E_FAIL);
}

HRESULT PrjStore::step(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return S_OK;
  return fail(rc == SQLITE_FULL ? E_OUTOFMEMORY : E_FAIL);
}

HRESULT PrjStore::open(const std::string& path, bool create) {
  close();
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  RETERRIF(create && exists, E_ACCESSDENIED);
  RETERRIF(!create && !exists, MAKE_HRESULT_CODE(0x80070002u));
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
    close();
    RETERRIF(true, E_FAIL);
  }
  // A kill at any point leaves the last commit whole: the write-ahead log with full syncs.
  HRESULT hr = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;");
  if (SUCCEEDED(hr)) hr = exec(kSchema);
  if (SUCCEEDED(hr)) {
    // A file that is no project of ours (or of a newer format) is refused.
    sqlite3_stmt* st2 = nullptr;
    hr = prepare(st2, "SELECT value FROM meta WHERE key='format'");
    if (SUCCEEDED(hr)) {
      if (sqlite3_step(st2) == SQLITE_ROW) {
        if (sqlite3_column_int(st2, 0) > kFormatVersion) hr = MAKE_HRESULT_CODE(0x8004BA10u);
      } else {
        hr = exec("INSERT INTO meta(key, value) VALUES('format', 1)");
      }
      sqlite3_finalize(st2);
    }
  }
  if (SUCCEEDED(hr)) hr = prepare(m_insNode, "INSERT INTO nodes(row, guid, parent, ord, role, type) VALUES(?,?,?,?,?,?)");
  if (SUCCEEDED(hr)) hr = prepare(m_delNode, "DELETE FROM nodes WHERE row=?");
  if (SUCCEEDED(hr)) hr = prepare(m_delNodeProps, "DELETE FROM props WHERE node=?");
  if (SUCCEEDED(hr)) hr = prepare(m_moveNode, "UPDATE nodes SET parent=?, ord=? WHERE row=?");
  if (SUCCEEDED(hr)) hr = prepare(m_setType, "UPDATE nodes SET type=? WHERE row=?");
  if (SUCCEEDED(hr)) hr = prepare(m_putProp, "INSERT OR REPLACE INTO props(node, kind, name, vt, val) VALUES(?,?,?,?,?)");
  if (SUCCEEDED(hr)) hr = prepare(m_delProp, "DELETE FROM props WHERE node=? AND kind=? AND name=?");
  if (FAILED(hr)) {
    close();
    return hr;
  }
  m_hrError = S_OK;
  return S_OK;
}

void PrjStore::close() {
  if (!m_db) return;
  if (m_inTxn) rollback();
  for (sqlite3_stmt* s : {m_insNode, m_delNode, m_delNodeProps, m_moveNode, m_setType, m_putProp, m_delProp})
    sqlite3_finalize(s);
  m_insNode = m_delNode = m_delNodeProps = m_moveNode = m_setType = m_putProp = m_delProp = nullptr;
  sqlite3_close(m_db);
  m_db = nullptr;
}

HRESULT PrjStore::begin() {
  RETERRIF(!m_db, E_UNEXPECTED);
  if (m_inTxn) return S_FALSE;
  ERRRET2(exec("BEGIN IMMEDIATE"));
  m_inTxn = true;
  m_hrError = S_OK;
  return S_OK;
}

HRESULT PrjStore::commit() {
  if (!m_db || !m_inTxn) return S_FALSE;
  // Nothing is reported written that was not: a failed write rolls the whole transaction back.
  if (FAILED(m_hrError)) {
    const HRESULT hr = m_hrError;
    rollback();
    RETERRIF(true, hr);
  }
  ERRRET2(exec("COMMIT"));
  m_inTxn = false;
  return S_OK;
}

HRESULT PrjStore::rollback() {
  if (!m_db || !m_inTxn) return S_FALSE;
  m_inTxn = false;
  m_hrError = S_OK;
  return exec("ROLLBACK");
}

HRESULT PrjStore::insertNode(const NodeRow& n) {
  if (!m_db) return S_FALSE;
  sqlite3_bind_int64(m_insNode, 1, n.row);
  sqlite3_bind_blob(m_insNode, 2, &n.guid, sizeof(GUID), SQLITE_STATIC);
  sqlite3_bind_int64(m_insNode, 3, n.parent);
  sqlite3_bind_int64(m_insNode, 4, n.ord);
  sqlite3_bind_int(m_insNode, 5, n.role);
  const std::string type = utf8(n.type);
  sqlite3_bind_text(m_insNode, 6, type.data(), int(type.size()), SQLITE_STATIC);
  return step(m_insNode);
}

HRESULT PrjStore::deleteNode(int64_t row) {
  if (!m_db) return S_FALSE;
  sqlite3_bind_int64(m_delNodeProps, 1, row);
  ERRRET2(step(m_delNodeProps));
  sqlite3_bind_int64(m_delNode, 1, row);
  return step(m_delNode);
}

HRESULT PrjStore::moveNode(int64_t row, int64_t parent, int64_t ord) {
  if (!m_db) return S_FALSE;
  sqlite3_bind_int64(m_moveNode, 1, parent);
  sqlite3_bind_int64(m_moveNode, 2, ord);
  sqlite3_bind_int64(m_moveNode, 3, row);
  return step(m_moveNode);
}

HRESULT PrjStore::setType(int64_t row, const std::wstring& type) {
  if (!m_db) return S_FALSE;
  const std::string text = utf8(type);
  sqlite3_bind_text(m_setType, 1, text.data(), int(text.size()), SQLITE_STATIC);
  sqlite3_bind_int64(m_setType, 2, row);
  return step(m_setType);
}

HRESULT PrjStore::putProp(int64_t row, DWORD kind, const std::wstring& name, const KYRVariant& v) {
  if (!m_db) return S_FALSE;
  sqlite3_stmt* s = m_putProp;
  const std::string key = utf8(name);
  sqlite3_bind_int64(s, 1, row);
  sqlite3_bind_int64(s, 2, int64_t(kind));
  sqlite3_bind_text(s, 3, key.data(), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(s, 4, int(v.GetType()));
  std::string bytes;
  switch (v.GetType()) {
    case KYRVariant::kInt:
    case KYRVariant::kBool:
      sqlite3_bind_int(s, 5, v.GetAsInt());
      break;
    case KYRVariant::kInt64:
      sqlite3_bind_int64(s, 5, v.GetAsInt64());
      break;
    case KYRVariant::kDouble:
      sqlite3_bind_double(s, 5, v.GetAsDouble());
      break;
    case KYRVariant::kString:
      bytes = utf8(v.GetAsStringPtr());
      sqlite3_bind_text(s, 5, bytes.data(), int(bytes.size()), SQLITE_STATIC);
      break;
    default:
      kyrPrjEncodeVariant(v, bytes);
      sqlite3_bind_blob(s, 5, bytes.data(), int(bytes.size()), SQLITE_STATIC);
      break;
  }
  return step(s);
}

HRESULT PrjStore::deleteProp(int64_t row, DWORD kind, const std::wstring& name) {
  if (!m_db) return S_FALSE;
  const std::string key = utf8(name);
  sqlite3_bind_int64(m_delProp, 1, row);
  sqlite3_bind_int64(m_delProp, 2, int64_t(kind));
  sqlite3_bind_text(m_delProp, 3, key.data(), int(key.size()), SQLITE_STATIC);
  return step(m_delProp);
}

HRESULT PrjStore::loadNodes(std::vector<NodeRow>& rows) {
  rows.clear();
  RETERRIF(!m_db, E_UNEXPECTED);
  sqlite3_stmt* s = nullptr;
  ERRRET2(prepare(s, "SELECT row, guid, parent, ord, role, type FROM nodes"));
  int rc;
  TextCache types;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    NodeRow& n = rows.emplace_back();
    n.row = sqlite3_column_int64(s, 0);
    if (sqlite3_column_bytes(s, 1) != int(sizeof(GUID))) {  // not ours: skipped
      rows.pop_back();
      continue;
    }
    std::memcpy(&n.guid, sqlite3_column_blob(s, 1), sizeof(GUID));
    n.parent = sqlite3_column_int64(s, 2);
    n.ord = sqlite3_column_int64(s, 3);
    n.role = sqlite3_column_int(s, 4);
    n.type = types.wide(s, 5);
  }
  sqlite3_finalize(s);
  RETERRIF(rc != SQLITE_DONE, E_FAIL);
  // Sorted here rather than by the statement, on small keys: far cheaper than the database's
  // sorter. Ties keep table order, so a damaged file loads the same way every time.
  auto before = [](const NodeRow& a, const NodeRow& b) {
    return a.parent != b.parent ? a.parent < b.parent : a.ord < b.ord;
  };
  if (std::is_sorted(rows.begin(), rows.end(), before)) return S_OK;
  struct Key {
    int64_t parent, ord;
    size_t at;
  };
  std::vector<Key> keys(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) keys[i] = {rows[i].parent, rows[i].ord, i};
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return a.parent != b.parent ? a.parent < b.parent : a.ord != b.ord ? a.ord < b.ord : a.at < b.at;
  });
  std::vector<NodeRow> sorted;
  sorted.reserve(rows.size());
  for (const Key& k : keys) sorted.push_back(std::move(rows[k.at]));
  rows.swap(sorted);
  return S_OK;
}

HRESULT PrjStore::loadProps(
    const std::function<void(int64_t, DWORD, const std::wstring&, const KYRVariant&)>& onProp) {
  RETERRIF(!m_db, E_UNEXPECTED);
  sqlite3_stmt* s = nullptr;
  ERRRET2(prepare(s, "SELECT node, kind, name, vt, val FROM props"));
  int rc;
  TextCache names;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const int64_t row = sqlite3_column_int64(s, 0);
    const DWORD kind = DWORD(sqlite3_column_int64(s, 1));
    const std::wstring& name = names.wide(s, 2);
    const int32_t vt = sqlite3_column_int(s, 3);
    KYRVariant v;
    switch (vt) {
      case KYRVariant::kInt:
        v = KYRVariant(int32_t(sqlite3_column_int(s, 4)));
        break;
      case KYRVariant::kBool:
        v = KYRVariant(sqlite3_column_int(s, 4) != 0);
        break;
      case KYRVariant::kInt64:
        v = KYRVariant(int64_t(sqlite3_column_int64(s, 4)));
        break;
      case KYRVariant::kDouble:
        v = KYRVariant(sqlite3_column_double(s, 4));
        break;
      case KYRVariant::kString:
        v = KYRVariant(KyrStringW(wide(sqlite3_column_text(s, 4))));
        break;
      default: {
        const void* blob = sqlite3_column_blob(s, 4);
        if (!kyrPrjDecodeVariant(vt, blob, size_t(sqlite3_column_bytes(s, 4)), v)) {
          KYR_TRACE_W(E_FAIL, L"project property of an unknown or damaged form skipped");
          continue;
        }
      }
    }
    onProp(row, kind, name, v);
  }
  sqlite3_finalize(s);
  RETERRIF(rc != SQLITE_DONE, E_FAIL);
  return S_OK;
}

}  // namespace kyrprj
