// SQLite storage of a project file.
#include "PrjStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyPrjProject.h"
#include "kyrsqlite/FileMarks.h"

namespace kyrprj {

namespace {

// Made only in a file the store has just created; the format record is the version of the file.
constexpr const char* kSchema =
    "CREATE TABLE nodes(row INTEGER PRIMARY KEY, guid BLOB NOT NULL UNIQUE, parent INTEGER NOT NULL,"
    " ord INTEGER NOT NULL, role INTEGER NOT NULL, type TEXT NOT NULL);"
    "CREATE TABLE props(node INTEGER NOT NULL, kind INTEGER NOT NULL, name TEXT NOT NULL,"
    " vt INTEGER NOT NULL, val, PRIMARY KEY(node, kind, name)) WITHOUT ROWID;"
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
    "INSERT INTO meta(key, value) VALUES('format', 1);";

constexpr int32_t kFormatVersion = 1;

using kyr::sql::Statement;
constexpr Statement::Bytes kKeep = Statement::Bytes::kKeep;

HRESULT refuse(HRESULT hr, const std::string& path, const std::wstring& why) {
  KYR_TRACE_E(hr, (kyrUtf8ToWide(path) + L": " + why).c_str());
  return hr;
}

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
        const std::string u = kyrWideToUtf8(s.c_str());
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

HRESULT PrjStore::fail(HRESULT hr, const std::wstring& why) {
  if (isOpen()) KYR_TRACE_E(hr, why.c_str());
  if (SUCCEEDED(m_hrError)) m_hrError = hr;
  return hr;
}

// A failed exec or transaction step: traced with SQLite's reason, reported as E_FAIL.
HRESULT PrjStore::checked(HRESULT hr) {
  if (SUCCEEDED(hr)) return S_OK;
  KYR_TRACE_E(E_FAIL, m_db.errorText().c_str());
  return E_FAIL;
}

HRESULT PrjStore::prepare(Statement& stmt, const char* sql) {
  if (SUCCEEDED(stmt.prepare(m_db, sql, Statement::Life::kPersistent))) return S_OK;
  return fail(E_FAIL, stmt.errorText());
}

HRESULT PrjStore::run(Statement& stmt) {
  const HRESULT hr = stmt.run();
  return SUCCEEDED(hr) ? S_OK : fail(hr, stmt.errorText());
}

HRESULT PrjStore::open(const std::string& path, bool create) {
  close();
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  RETERRIF(create && exists, E_ACCESSDENIED);
  RETERRIF(!create && !exists, MAKE_HRESULT_CODE(0x80070002u));
  bool marked = true;
  // The reason of a refusal is traced where it is found.
  if (!create)
    if (const HRESULT hr = recognise(path, marked); FAILED(hr)) return hr;
  RETERRIF(FAILED(m_db.open(path, create ? kyr::sql::Database::kCreate : kyr::sql::Database::kReadWrite)), E_FAIL);
  // A kill at any point leaves the last commit whole: the write-ahead log with full syncs.
  HRESULT hr = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;");
  if (SUCCEEDED(hr) && create) hr = makeTables();
  if (SUCCEEDED(hr)) hr = prepareWrites();
  if (FAILED(hr)) {
    close();
    return hr;
  }
  m_marked = marked;
  m_hrError = S_OK;
  return S_OK;
}

// A file is opened as a project only when it is one: marked as a project, or unmarked (written
// before the marks) with the format record every project has held. It is read through a connection
// of its own that cannot write, so a file refused is left exactly as it was; a project missing a
// table is refused as damaged rather than opened empty.
HRESULT PrjStore::recognise(const std::string& path, bool& marked) {
  using namespace kyr::sql;
  Database db;
  int32_t mark = kMarkNone;
  if (FAILED(db.open(path, Database::kReadOnly)) || FAILED(readFileMark(db, mark)))
    return refuse(KYR_E_NOT_A_PROJECT, path, L"not a project: " + db.errorText());
  if (mark != kMarkNone && mark != kMarkProject)
    return refuse(KYR_E_NOT_A_PROJECT, path, std::wstring(L"not a project but ") + fileMarkName(mark));
  marked = mark == kMarkProject;
  const HRESULT hasMeta = db.hasTable("meta");
  if (FAILED(hasMeta)) return refuse(KYR_E_NOT_A_PROJECT, path, L"not a project: " + db.errorText());
  int64_t version = 0;
  if (hasMeta == S_OK) {
    Statement format(db, "SELECT value FROM meta WHERE key='format'");
    if (format.step()) version = format.columnInt64(0);
    if (format.failed()) return refuse(KYR_E_DAMAGED_PROJECT, path, L"damaged project: " + format.errorText());
  }
  if (version < 1 && !marked) return refuse(KYR_E_NOT_A_PROJECT, path, L"not a project: no project format record");
  if (version < 1) return refuse(KYR_E_DAMAGED_PROJECT, path, L"damaged project: its format record is missing");
  if (version > kFormatVersion) return refuse(KYR_E_NEWER_VERSION, path, L"the project was written by a newer version");
  for (const char* table : {"nodes", "props"}) {
    const HRESULT has = db.hasTable(table);
    if (FAILED(has)) return refuse(KYR_E_DAMAGED_PROJECT, path, L"damaged project: " + db.errorText());
    if (has == S_FALSE)
      return refuse(KYR_E_DAMAGED_PROJECT, path, L"damaged project: its table " + kyrUtf8ToWide(table) + L" is missing");
  }
  return S_OK;
}

// The mark, the tables and the format record of a new file, all or nothing.
HRESULT PrjStore::makeTables() {
  kyr::sql::Transaction made(m_db, kyr::sql::Transaction::Lock::kImmediate);
  HRESULT hr = checked(made.status());
  if (SUCCEEDED(hr)) hr = checked(kyr::sql::writeFileMark(m_db, kyr::sql::kMarkProject));
  if (SUCCEEDED(hr)) hr = exec(kSchema);
  if (SUCCEEDED(hr)) hr = checked(made.commit());
  return hr;
}

HRESULT PrjStore::prepareWrites() {
  HRESULT hr = prepare(m_insNode, "INSERT INTO nodes(row, guid, parent, ord, role, type) VALUES(?,?,?,?,?,?)");
  if (SUCCEEDED(hr)) hr = prepare(m_delNode, "DELETE FROM nodes WHERE row=?");
  if (SUCCEEDED(hr)) hr = prepare(m_delNodeProps, "DELETE FROM props WHERE node=?");
  if (SUCCEEDED(hr)) hr = prepare(m_moveNode, "UPDATE nodes SET parent=?, ord=? WHERE row=?");
  if (SUCCEEDED(hr)) hr = prepare(m_setType, "UPDATE nodes SET type=? WHERE row=?");
  if (SUCCEEDED(hr)) hr = prepare(m_putProp, "INSERT OR REPLACE INTO props(node, kind, name, vt, val) VALUES(?,?,?,?,?)");
  if (SUCCEEDED(hr)) hr = prepare(m_delProp, "DELETE FROM props WHERE node=? AND kind=? AND name=?");
  return hr;
}

void PrjStore::close() {
  if (!isOpen()) return;
  if (m_txn) rollback();
  for (Statement* s : {&m_insNode, &m_delNode, &m_delNodeProps, &m_moveNode, &m_setType, &m_putProp, &m_delProp})
    s->finalize();
  m_db.close();
}

HRESULT PrjStore::begin() {
  RETERRIF(!isOpen(), E_UNEXPECTED);
  if (m_txn) return S_FALSE;
  m_txn.emplace(m_db, kyr::sql::Transaction::Lock::kImmediate);
  const HRESULT hr = checked(m_txn->status());
  if (FAILED(hr)) m_txn.reset();
  ERRRET2(hr);
  m_hrError = S_OK;
  return S_OK;
}

HRESULT PrjStore::commit() {
  if (!isOpen() || !m_txn) return S_FALSE;
  // A project written before the marks gets its mark with its first save, in the same transaction.
  if (!m_marked && SUCCEEDED(m_hrError) && FAILED(kyr::sql::writeFileMark(m_db, kyr::sql::kMarkProject)))
    fail(E_FAIL, m_db.errorText());
  // Nothing is reported written that was not: a failed write rolls the whole transaction back.
  if (FAILED(m_hrError)) {
    const HRESULT hr = m_hrError;
    rollback();
    RETERRIF(true, hr);
  }
  const HRESULT hr = checked(m_txn->commit());
  // A commit that failed but left the transaction open waits for a rollback.
  if (!m_txn->active()) m_txn.reset();
  ERRRET2(hr);
  m_marked = true;
  return S_OK;
}

HRESULT PrjStore::rollback() {
  if (!isOpen() || !m_txn) return S_FALSE;
  m_hrError = S_OK;
  const HRESULT hr = m_txn->rollback();
  m_txn.reset();
  return checked(hr);
}

HRESULT PrjStore::insertNode(const NodeRow& n) {
  if (!isOpen()) return S_FALSE;
  m_insNode.bindInt64(1, n.row);
  m_insNode.bindBlob(2, &n.guid, sizeof(GUID), kKeep);
  m_insNode.bindInt64(3, n.parent);
  m_insNode.bindInt64(4, n.ord);
  m_insNode.bindInt(5, n.role);
  const std::string type = kyrWideToUtf8(n.type);
  m_insNode.bindUtf8(6, type, kKeep);
  return run(m_insNode);
}

HRESULT PrjStore::deleteNode(int64_t row) {
  if (!isOpen()) return S_FALSE;
  m_delNodeProps.bindInt64(1, row);
  ERRRET2(run(m_delNodeProps));
  m_delNode.bindInt64(1, row);
  return run(m_delNode);
}

HRESULT PrjStore::moveNode(int64_t row, int64_t parent, int64_t ord) {
  if (!isOpen()) return S_FALSE;
  m_moveNode.bindInt64(1, parent);
  m_moveNode.bindInt64(2, ord);
  m_moveNode.bindInt64(3, row);
  return run(m_moveNode);
}

HRESULT PrjStore::setType(int64_t row, const std::wstring& type) {
  if (!isOpen()) return S_FALSE;
  const std::string text = kyrWideToUtf8(type);
  m_setType.bindUtf8(1, text, kKeep);
  m_setType.bindInt64(2, row);
  return run(m_setType);
}

HRESULT PrjStore::putProp(int64_t row, DWORD kind, const std::wstring& name, const KYRVariant& v) {
  if (!isOpen()) return S_FALSE;
  Statement& s = m_putProp;
  const std::string key = kyrWideToUtf8(name);
  s.bindInt64(1, row);
  s.bindInt64(2, int64_t(kind));
  s.bindUtf8(3, key, kKeep);
  s.bindInt(4, int(v.GetType()));
  std::string bytes;
  switch (v.GetType()) {
    case KYRVariant::kInt:
    case KYRVariant::kBool:
      s.bindInt(5, v.GetAsInt());
      break;
    case KYRVariant::kInt64:
      s.bindInt64(5, v.GetAsInt64());
      break;
    case KYRVariant::kDouble:
      s.bindDouble(5, v.GetAsDouble());
      break;
    case KYRVariant::kString:
      bytes = kyrWideToUtf8(v.GetAsStringPtr());
      s.bindUtf8(5, bytes, kKeep);
      break;
    default:
      kyrPrjEncodeVariant(v, bytes);
      s.bindBlob(5, bytes.data(), bytes.size(), kKeep);
      break;
  }
  return run(s);
}

HRESULT PrjStore::deleteProp(int64_t row, DWORD kind, const std::wstring& name) {
  if (!isOpen()) return S_FALSE;
  const std::string key = kyrWideToUtf8(name);
  m_delProp.bindInt64(1, row);
  m_delProp.bindInt64(2, int64_t(kind));
  m_delProp.bindUtf8(3, key, kKeep);
  return run(m_delProp);
}

HRESULT PrjStore::loadNodes(std::vector<NodeRow>& rows) {
  rows.clear();
  RETERRIF(!isOpen(), E_UNEXPECTED);
  Statement s;
  ERRRET2(prepare(s, "SELECT row, guid, parent, ord, role, type FROM nodes"));
  // Types repeat from row to row.
  kyr::sql::TextCache types;
  while (s.step()) {
    NodeRow& n = rows.emplace_back();
    n.row = s.columnInt64(0);
    const auto guid = s.columnBlob(1);
    if (guid.size() != sizeof(GUID)) {  // not ours: skipped
      rows.pop_back();
      continue;
    }
    std::memcpy(&n.guid, guid.data(), sizeof(GUID));
    n.parent = s.columnInt64(2);
    n.ord = s.columnInt64(3);
    n.role = s.columnInt(4);
    n.type = s.columnText(5, types);
  }
  RETERRIF(s.failed(), E_FAIL);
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
  RETERRIF(!isOpen(), E_UNEXPECTED);
  Statement s;
  ERRRET2(prepare(s, "SELECT node, kind, name, vt, val FROM props"));
  // Property names repeat from row to row.
  kyr::sql::TextCache names;
  while (s.step()) {
    const int64_t row = s.columnInt64(0);
    const DWORD kind = DWORD(s.columnInt64(1));
    const std::wstring& name = s.columnText(2, names);
    const int32_t vt = s.columnInt(3);
    KYRVariant v;
    switch (vt) {
      case KYRVariant::kInt:
        v = KYRVariant(int32_t(s.columnInt(4)));
        break;
      case KYRVariant::kBool:
        v = KYRVariant(s.columnInt(4) != 0);
        break;
      case KYRVariant::kInt64:
        v = KYRVariant(int64_t(s.columnInt64(4)));
        break;
      case KYRVariant::kDouble:
        v = KYRVariant(s.columnDouble(4));
        break;
      case KYRVariant::kString:
        v = KYRVariant(KyrStringW(s.columnText(4)));
        break;
      default: {
        const auto blob = s.columnBlob(4);
        if (!kyrPrjDecodeVariant(vt, blob.data(), blob.size(), v)) {
          KYR_TRACE_W(E_FAIL, L"project property of an unknown or damaged form skipped");
          continue;
        }
      }
    }
    onProp(row, kind, name, v);
  }
  RETERRIF(s.failed(), E_FAIL);
  return S_OK;
}

}  // namespace kyrprj
