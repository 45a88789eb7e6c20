// Drawing files: an SQLite database of the document's objects (class id, work id, persistent GUID,
// owner, host properties and the bytes of the object's own stream), its layers, spaces, blocks and
// named data, under a header naming the format. The table "reactors" holds the persistent reactor
// links (target work id, reactor work id) between two objects of the file; a reader of the same
// version that predates it ignores it, and a file without it registers none.
//
// Saving writes everything into a new file beside the target in one transaction and renames it
// over the target only when complete, so a failed or interrupted save leaves the old file whole.
// Opening reads every object through its own reader; an object whose reader fails (or whose class
// is not registered) is reported and kept as bytes, which the next save writes back unchanged.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kytyp/IKyrStream.h"
#include "kytyp/KyGeometryParam.h"
#include "ObjectsManager.h"
#include "kyrcore/kyrtrace.h"

namespace {

constexpr const char* kFormatName = "KyrDrawing";
// Files of a higher version are refused rather than half read.
constexpr int kFormatVersion = 1;

const char* const kSchema =
    "CREATE TABLE header(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE objects(seq INTEGER PRIMARY KEY, class_id BLOB NOT NULL, work_id BLOB NOT NULL, guid BLOB NOT NULL,"
    " owner BLOB, layer TEXT NOT NULL, color INTEGER NOT NULL, line_type TEXT NOT NULL, line_type_scale REAL NOT NULL,"
    " line_weight INTEGER NOT NULL, scale REAL NOT NULL, unit_scale REAL NOT NULL, visibility REAL NOT NULL,"
    " dependents BLOB, data BLOB);"
    "CREATE TABLE layers(name TEXT PRIMARY KEY, color INTEGER NOT NULL, locked INTEGER NOT NULL, off INTEGER NOT NULL);"
    "CREATE TABLE spaces(id BLOB PRIMARY KEY, name TEXT NOT NULL);"
    "CREATE TABLE blocks(name TEXT PRIMARY KEY, id BLOB NOT NULL, members BLOB);"
    "CREATE TABLE named_data(name TEXT PRIMARY KEY, data BLOB);"
    "CREATE TABLE settings(key TEXT PRIMARY KEY, value BLOB);"
    "CREATE TABLE reactors(target BLOB NOT NULL, reactor BLOB NOT NULL);";

std::string utf8(const std::wstring& text) { return kyrWideToUtf8(text); }
std::wstring wide(const unsigned char* text) { return text ? kyrUtf8ToWide(reinterpret_cast<const char*>(text)) : std::wstring(); }

std::wstring guidText(const GUID& g) { return kyrWorkID(g).ToString().str(); }

// Closes the database and removes the unfinished temporary file on every way out.
class SaveTarget {
 public:
  ~SaveTarget() {
    if (m_db) sqlite3_close(m_db);
    if (!m_temp.empty() && !m_bDone) ::unlink(m_temp.c_str());
  }
  sqlite3* m_db = nullptr;
  std::string m_temp;
  bool m_bDone = false;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
  ~Statement() { sqlite3_finalize(m_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return m_rc == SQLITE_OK && m_stmt; }
  sqlite3_stmt* get() const { return m_stmt; }
  void text(int i, const std::wstring& v) {
    const std::string s = utf8(v);
    sqlite3_bind_text(m_stmt, i, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
  }
  // Most rows repeat the texts of the row before: the conversion is kept per slot.
  void cachedText(int i, const std::wstring& v, int slot) {
    if (v != m_wide[slot]) {
      m_wide[slot] = v;
      m_narrow[slot] = utf8(v);
    }
    sqlite3_bind_text(m_stmt, i, m_narrow[slot].c_str(), int(m_narrow[slot].size()), SQLITE_STATIC);
  }
  // The data must stay put until run(): every caller binds and runs in one go.
  void blob(int i, const void* data, size_t size) { sqlite3_bind_blob64(m_stmt, i, size ? data : "", sqlite3_uint64(size), SQLITE_STATIC); }
  void guid(int i, const GUID& g) { sqlite3_bind_blob(m_stmt, i, &g, int(sizeof(GUID)), SQLITE_TRANSIENT); }
  // One row written; the statement is ready for the next.
  bool run() {
    const int rc = sqlite3_step(m_stmt);
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return rc == SQLITE_DONE;
  }

 private:
  sqlite3_stmt* m_stmt = nullptr;
  int m_rc = SQLITE_ERROR;
  std::wstring m_wide[2];
  std::string m_narrow[2];
};

HRESULT fail(std::wstring& error, HRESULT hr, const std::wstring& text) {
  error = text;
  KYR_TRACE_E(hr, text.c_str());
  return hr;
}

std::wstring sqliteText(sqlite3* db) { return db ? kyrUtf8ToWide(sqlite3_errmsg(db)) : std::wstring(L"out of memory"); }

HRESULT writeTables(KyDocument* doc, sqlite3* db, std::wstring& error) {
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail(error, E_FAIL, L"cannot write the drawing: " + sqliteText(db));
  {
    Statement header(db, "INSERT INTO header(key, value) VALUES(?, ?)");
    if (!header.ok()) return fail(error, E_FAIL, L"cannot write the drawing: " + sqliteText(db));
    header.text(1, L"format");
    header.text(2, kyrUtf8ToWide(kFormatName));
    if (!header.run()) return fail(error, E_FAIL, L"cannot write the drawing: " + sqliteText(db));
    header.text(1, L"version");
    header.text(2, std::to_wstring(kFormatVersion));
    if (!header.run()) return fail(error, E_FAIL, L"cannot write the drawing: " + sqliteText(db));
  }
  Statement layer(db, "INSERT INTO layers(name, color, locked, off) VALUES(?, ?, ?, ?)");
  Statement space(db, "INSERT INTO spaces(id, name) VALUES(?, ?)");
  Statement block(db, "INSERT INTO blocks(name, id, members) VALUES(?, ?, ?)");
  Statement named(db, "INSERT INTO named_data(name, data) VALUES(?, ?)");
  Statement setting(db, "INSERT INTO settings(key, value) VALUES(?, ?)");
  if (!layer.ok() || !space.ok() || !block.ok() || !named.ok() || !setting.ok())
    return fail(error, E_FAIL, L"cannot write the drawing: " + sqliteText(db));
  bool ok = true;
  for (const auto& [name, l] : doc->m_layers) {
    layer.text(1, name);
    sqlite3_bind_int64(layer.get(), 2, l.m_color);
    sqlite3_bind_int(layer.get(), 3, l.m_bLocked);
    sqlite3_bind_int(layer.get(), 4, l.m_bOff);
    ok = ok && layer.run();
  }
  for (const MObjPtr<KyDocument>& s : doc->spaces()) {
    space.guid(1, s->ID().m_guid);
    space.text(2, s->getName().str());
    ok = ok && space.run();
  }
  for (const auto& [name, b] : doc->m_blocks) {
    block.text(1, name);
    block.guid(2, b.first.m_guid);
    std::vector<GUID> members;
    for (const kyrWorkID& id : b.second) members.push_back(id.m_guid);
    block.blob(3, members.data(), members.size() * sizeof(GUID));
    ok = ok && block.run();
  }
  for (const auto& [name, data] : doc->m_namedData) {
    named.text(1, name);
    named.blob(2, data.data(), data.size());
    ok = ok && named.run();
  }
  setting.text(1, L"current_layer");
  const std::string current = utf8(doc->m_currentLayer);
  setting.blob(2, current.data(), current.size());
  ok = ok && setting.run();
  double ucs[16];
  for (int i = 0; i < 16; ++i) ucs[i] = doc->m_ucs(i / 4, i % 4);
  setting.text(1, L"ucs");
  setting.blob(2, ucs, sizeof ucs);
  ok = ok && setting.run();
  if (!ok) return fail(error, E_FAIL, L"cannot write the drawing: " + sqliteText(db));
  return S_OK;
}

HRESULT writeObjects(KyDocument* doc, sqlite3* db, std::wstring& error) {
  Statement insert(db,
                   "INSERT INTO objects(class_id, work_id, guid, owner, layer, color, line_type, line_type_scale, line_weight, scale,"
                   " unit_scale, visibility, dependents, data) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  if (!insert.ok()) return fail(error, E_FAIL, L"cannot write the drawing: " + sqliteText(db));
  std::vector<uint8_t> bytes;
  std::vector<GUID> dependents;
  IKyrStream* scratch = kyrCreateStream();
  RETERRIF(!scratch, E_OUTOFMEMORY);
  MObjPtr<IKyrStream> scratchHolder(scratch, false);
  // Plain pointers in the loop: the counted holder checks the object is alive on every use.
  for (const MObjPtr<KyDbObject>& holder : doc->objects()) {
    KyDbObject* r = holder.p;
    if (r->isErased()) continue;
    const HRESULT hr = r->writeBytes(bytes, scratch);
    // Nothing is reported saved that was not written: one failed writer fails the save.
    if (FAILED(hr))
      return fail(error, FAILED(hr) ? hr : E_FAIL, L"cannot write object " + guidText(r->ID().m_guid) + L" of class " + guidText(r->storedClassId()));
    const KyHostProps& p = r->props();
    insert.guid(1, r->storedClassId());
    insert.guid(2, r->ID().m_guid);
    insert.guid(3, r->getGUID());
    if (!r->getOwner().IsNull()) insert.guid(4, r->getOwner().m_guid);
    insert.cachedText(5, p.m_layer, 0);
    sqlite3_bind_int64(insert.get(), 6, p.m_color);
    insert.cachedText(7, p.m_lineType, 1);
    sqlite3_bind_double(insert.get(), 8, p.m_lineTypeScale);
    sqlite3_bind_int(insert.get(), 9, p.m_lineWeight);
    sqlite3_bind_double(insert.get(), 10, p.m_scale);
    sqlite3_bind_double(insert.get(), 11, p.m_unitScale);
    sqlite3_bind_double(insert.get(), 12, p.m_visibility);
    dependents.clear();
    for (const kyrWorkID& d : r->dependents()) dependents.push_back(d.m_guid);
    insert.blob(13, dependents.data(), dependents.size() * sizeof(GUID));
    insert.blob(14, bytes.data(), bytes.size());
    if (!insert.run()) return fail(error, E_FAIL, L"cannot write the drawing: " + sqliteText(db));
  }
  return S_OK;
}

// Only links whose both ends are saved: any other would dangle on reopen.
HRESULT writeReactors(KyDocument* doc, sqlite3* db, std::wstring& error) {
  Statement insert(db, "INSERT INTO reactors(target, reactor) VALUES(?, ?)");
  if (!insert.ok()) return fail(error, E_FAIL, L"cannot write the drawing: " + sqliteText(db));
  kyrWorkIDArray reactors;
  for (const MObjPtr<KyDbObject>& holder : doc->objects()) {
    KyDbObject* r = holder.p;
    if (r->isErased()) continue;
    kyrGetGeometryReactors(r->ID(), reactors, true);
    for (const kyrWorkID& id : reactors) {
      KyDbObject* reactor = doc->find(id.m_guid);
      if (!reactor || reactor->isErased()) continue;
      insert.guid(1, r->ID().m_guid);
      insert.guid(2, id.m_guid);
      if (!insert.run()) return fail(error, E_FAIL, L"cannot write the drawing: " + sqliteText(db));
    }
  }
  return S_OK;
}

}  // namespace

HRESULT kyrSaveDrawing(KyDocument* doc, const std::wstring& path, std::wstring& error) {
  RETERRIF(!doc || path.empty(), E_INVALIDARG);
  doc = doc->root();
  const std::string target = utf8(path);
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  SaveTarget out;
  // A private name beside the target, so that the rename stays on one file system.
  std::string temp = folder + "/." + base + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(error, E_ACCESSDENIED, L"cannot write the drawing " + path + L": " + kyrUtf8ToWide(std::strerror(errno)));
  ::close(fd);
  out.m_temp = temp;
  // The connection never leaves this call's thread: no lock around every bind and step.
  if (sqlite3_open_v2(temp.c_str(), &out.m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    return fail(error, E_FAIL, L"cannot write the drawing " + path + L": " + sqliteText(out.m_db));
  sqlite3_exec(out.m_db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  if (sqlite3_exec(out.m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail(error, E_FAIL, L"cannot write the drawing " + path + L": " + sqliteText(out.m_db));
  ERRRET2(writeTables(doc, out.m_db, error));
  ERRRET2(writeObjects(doc, out.m_db, error));
  ERRRET2(writeReactors(doc, out.m_db, error));
  if (sqlite3_exec(out.m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail(error, E_FAIL, L"cannot write the drawing " + path + L": " + sqliteText(out.m_db));
  if (sqlite3_close(out.m_db) != SQLITE_OK) return fail(error, E_FAIL, L"cannot write the drawing " + path);
  out.m_db = nullptr;
  if (std::rename(temp.c_str(), target.c_str()) != 0)
    return fail(error, E_ACCESSDENIED, L"cannot write the drawing " + path + L": " + kyrUtf8ToWide(std::strerror(errno)));
  out.m_bDone = true;
  return S_OK;
}

namespace {

bool readGuid(sqlite3_stmt* stmt, int column, GUID& g) {
  g = GUID{};
  if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return true;
  if (sqlite3_column_bytes(stmt, column) != int(sizeof(GUID))) return false;
  std::memcpy(&g, sqlite3_column_blob(stmt, column), sizeof(GUID));
  return true;
}

// GUIDs packed one after another; a blob that is not a whole number of them is damaged.
bool readGuids(sqlite3_stmt* stmt, int column, std::vector<kyrWorkID>& ids) {
  ids.clear();
  const int size = sqlite3_column_bytes(stmt, column);
  if (size % int(sizeof(GUID)) != 0) return false;
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, column));
  for (int at = 0; data && at < size; at += int(sizeof(GUID))) {
    GUID g;
    std::memcpy(&g, data + at, sizeof(GUID));
    ids.emplace_back(g);
  }
  return true;
}

// True when the file starts as an SQLite database does; anything else is no drawing.
bool looksLikeDatabase(const std::string& path, std::wstring& why) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = kyrUtf8ToWide(std::strerror(errno));
    return false;
  }
  char magic[16] = {};
  const size_t n = std::fread(magic, 1, sizeof magic, f);
  std::fclose(f);
  if (n == sizeof magic && std::memcmp(magic, "SQLite format 3", 16) == 0) return true;
  why = L"not a drawing";
  return false;
}

HRESULT notADrawing(std::wstring& error, const std::wstring& path, const std::wstring& why) {
  return fail(error, KYR_E_NOT_A_DRAWING, path + L": not a drawing (" + why + L")");
}

HRESULT readHeader(sqlite3* db, const std::wstring& path, std::wstring& error) {
  Statement q(db, "SELECT key, value FROM header");
  if (!q.ok()) return notADrawing(error, path, sqliteText(db));
  std::string format;
  long long version = -1;
  int rc;
  while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
    const char* value = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1));
    if (!key || !value) continue;
    if (std::strcmp(key, "format") == 0) format = value;
    if (std::strcmp(key, "version") == 0) version = std::strtoll(value, nullptr, 10);
  }
  if (rc != SQLITE_DONE) return notADrawing(error, path, sqliteText(db));
  if (format != kFormatName) return notADrawing(error, path, L"no drawing header");
  if (version < 1) return notADrawing(error, path, L"bad format version");
  if (version > kFormatVersion)
    return fail(error, KYR_E_NEWER_VERSION, path + L": the drawing was written by a newer version (" + std::to_wstring(version) + L")");
  return S_OK;
}

HRESULT readTables(KyDocument* doc, sqlite3* db, const std::wstring& path, std::wstring& error) {
  {
    Statement q(db, "SELECT name, color, locked, off FROM layers");
    if (!q.ok()) return notADrawing(error, path, sqliteText(db));
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
      KyLayer layer;
      layer.m_color = DWORD(sqlite3_column_int64(q.get(), 1));
      layer.m_bLocked = sqlite3_column_int(q.get(), 2) != 0;
      layer.m_bOff = sqlite3_column_int(q.get(), 3) != 0;
      const std::wstring name = wide(sqlite3_column_text(q.get(), 0));
      if (!name.empty()) doc->m_layers[name] = layer;
    }
  }
  {
    Statement q(db, "SELECT id, name FROM spaces");
    if (!q.ok()) return notADrawing(error, path, sqliteText(db));
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
      GUID id;
      if (!readGuid(q.get(), 0, id)) return notADrawing(error, path, L"damaged space record");
      doc->addSpace(kyrWorkID(id), wide(sqlite3_column_text(q.get(), 1)).c_str());
    }
  }
  {
    Statement q(db, "SELECT name, id, members FROM blocks");
    if (!q.ok()) return notADrawing(error, path, sqliteText(db));
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
      GUID id;
      std::vector<kyrWorkID> members;
      if (!readGuid(q.get(), 1, id) || !readGuids(q.get(), 2, members)) return notADrawing(error, path, L"damaged block record");
      doc->m_blocks[wide(sqlite3_column_text(q.get(), 0))] = {kyrWorkID(id), members};
    }
  }
  {
    Statement q(db, "SELECT name, data FROM named_data");
    if (!q.ok()) return notADrawing(error, path, sqliteText(db));
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
      const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(q.get(), 1));
      const int size = sqlite3_column_bytes(q.get(), 1);
      doc->m_namedData[wide(sqlite3_column_text(q.get(), 0))].assign(data, data + (data ? size : 0));
    }
  }
  {
    Statement q(db, "SELECT key, value FROM settings");
    if (!q.ok()) return notADrawing(error, path, sqliteText(db));
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
      const char* key = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
      const auto* data = static_cast<const char*>(sqlite3_column_blob(q.get(), 1));
      const int size = sqlite3_column_bytes(q.get(), 1);
      if (!key || !data) continue;
      if (std::strcmp(key, "current_layer") == 0) {
        const std::wstring name = kyrUtf8ToWide(std::string(data, size_t(size)));
        if (doc->m_layers.count(name)) doc->m_currentLayer = name;
      }
      if (std::strcmp(key, "ucs") == 0 && size == int(16 * sizeof(double))) {
        double m[16];
        std::memcpy(m, data, sizeof m);
        for (int i = 0; i < 16; ++i) doc->m_ucs(i / 4, i % 4) = m[i];
      }
    }
  }
  return S_OK;
}

// Most rows repeat the layer and line type of the row before: the conversion is kept per column.
struct TextCache {
  std::string m_narrow[2];
  std::wstring m_wide[2];
  const std::wstring& get(int slot, sqlite3_stmt* s, int column) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    const int size = sqlite3_column_bytes(s, column);
    if (!text) text = "";
    if (m_narrow[slot].compare(0, std::string::npos, text, size_t(size)) != 0) {
      m_narrow[slot].assign(text, size_t(size));
      m_wide[slot] = kyrUtf8ToWide(m_narrow[slot]);
    }
    return m_wide[slot];
  }
};

// One reference, released without the live-registry probe of a counted holder.
struct ReleaseRef {
  template <class T>
  void operator()(T* p) const {
    p->Release();
  }
};
template <class T>
using Counted = std::unique_ptr<T, ReleaseRef>;

// Makes the object of one row and feeds it its bytes; null (with why) when it cannot be read. The
// caller gets the one reference. Plain pointers throughout: every counted-holder use would probe
// the live registry, once per object opened.
IKyObject* readObject(KyObjectsManager* manager, IKyrStream* stream, const GUID& classId, const uint8_t* data, size_t size,
                      std::wstring& why) {
  const KyClassEntry* entry = manager->findClass(classId);
  if (!entry) {
    why = L"class not registered";
    return nullptr;
  }
  IKyObject* object = nullptr;
  if (FAILED(manager->create(*entry, &object)) || !object) {
    why = L"the class made no object";
    return nullptr;
  }
  void* part = nullptr;
  if (FAILED(object->QueryInterface(IID_IKyEntity, &part)) || !part) {
    why = L"the object has no reader";
    object->Release();
    return nullptr;
  }
  // The object holds the entity part alive.
  IKyEntity* entity = static_cast<IKyEntity*>(part);
  object->Release();
  // An object stored under a retired id learns its old class before its reader runs.
  if (entry->m_flags & kKyClassRetired) {
    KyrArray<INT_PTR, INT_PTR> values;
    values.Add(INT_PTR(L"OldClass"));
    values.Add(INT_PTR(entry->m_className.c_str()));
    entity->onNotify(kKyNotifyOldClass, &values);
  }
  HRESULT hr = stream->setBuffer(data, int64_t(size));
  if (FAILED(hr)) {
    why = L"out of memory";
    object->Release();
    return nullptr;
  }
  try {
    hr = entity->onRead(stream);
  } catch (...) {
    hr = E_FAIL;
  }
  if (FAILED(hr)) {
    why = L"its reader failed (0x" + [hr] {
      wchar_t buffer[16];
      std::swprintf(buffer, 16, L"%08X", unsigned(hr));
      return std::wstring(buffer);
    }() + L")";
    object->Release();
    return nullptr;
  }
  return object;
}

// Stored work ids that were taken by an open document and replaced while reading.
// Stored id → the id given in this process; only the reactors read it, once, so a list sorted then
// beats a hash map filled row by row.
using Renamed = std::vector<std::pair<GUID, kyrWorkID>>;
bool guidLess(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }

HRESULT readObjects(KyDocument* doc, sqlite3* db, const std::wstring& path, std::wstring& error, Renamed& renamed) {
  KyObjectsManager* manager = kyObjects();
  RETERRIF(!manager, E_UNEXPECTED);
  Statement q(db,
              "SELECT class_id, work_id, guid, owner, layer, color, line_type, line_type_scale, line_weight, scale, unit_scale,"
              " visibility, dependents, data FROM objects ORDER BY seq");
  if (!q.ok()) return notADrawing(error, path, sqliteText(db));
  {
    // The rows really there size the indexes.
    Statement count(db, "SELECT count(*) FROM objects");
    if (count.ok() && sqlite3_step(count.get()) == SQLITE_ROW) {
      const sqlite3_int64 n = sqlite3_column_int64(count.get(), 0);
      if (n > 0) {
        doc->reserve(size_t(n));
        manager->reserve(size_t(n));
      }
    }
  }
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  RETERRIF(!stream, E_OUTOFMEMORY);
  TextCache texts;
  // One for all rows: every field is set per row, and the texts keep their room.
  KyHostProps props;
  int rc;
  int unreadable = 0;
  while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = q.get();
    GUID classId, workId, guid, owner;
    std::vector<kyrWorkID> dependents;
    if (!readGuid(s, 0, classId) || !readGuid(s, 1, workId) || !readGuid(s, 2, guid) || !readGuid(s, 3, owner) ||
        !readGuids(s, 12, dependents) || kyrWorkID(workId).IsNull())
      return notADrawing(error, path, L"damaged object record");
    doc->prefetch(workId);
    manager->prefetch(workId);
    props.m_layer = texts.get(0, s, 4);
    if (props.m_layer.empty()) props.m_layer = L"0";
    props.m_color = DWORD(sqlite3_column_int64(s, 5));
    props.m_lineType = texts.get(1, s, 6);
    props.m_lineTypeScale = sqlite3_column_double(s, 7);
    props.m_lineWeight = sqlite3_column_int(s, 8);
    props.m_scale = sqlite3_column_double(s, 9);
    props.m_unitScale = sqlite3_column_double(s, 10);
    props.m_visibility = sqlite3_column_double(s, 11);
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(s, 13));
    const size_t size = data ? size_t(sqlite3_column_bytes(s, 13)) : 0;
    // The same drawing opened twice: the copy's objects get new work ids, their persistent GUIDs stay.
    kyrWorkID id(workId);
    if (manager->isIdTaken(workId)) {
      GUID fresh{};
      CoCreateGuid(&fresh);
      id = kyrWorkID(fresh);
      renamed.emplace_back(workId, id);
    }
    std::wstring why;
    Counted<IKyObject> object(readObject(manager, stream.p, classId, data, size, why));
    // An object read under a retired id is stored under its current class from now on.
    GUID storedClass = classId;
    if (object && !IsEqualIID(object->getClassID(), classId) && manager->findClass(object->getClassID())) storedClass = object->getClassID();
    Counted<KyDbObject> record(new KyDbObject(object.get(), id, guid, storedClass));
    KyDbObject* r = record.get();
    if (!object) {
      ++unreadable;
      r->keepBytes(std::vector<uint8_t>(data, data + size));
      KYR_TRACE_W(E_FAIL, (L"object " + guidText(workId) + L" of class " + guidText(classId) + L" kept unread: " + why).c_str());
    }
    r->initProps(props);
    r->initOwner(kyrWorkID(owner));
    r->initDependents(std::move(dependents));
    doc->insert(r);
    manager->index(r);
  }
  if (rc != SQLITE_DONE) return notADrawing(error, path, sqliteText(db));
  if (unreadable) error = std::to_wstring(unreadable) + L" object(s) of " + path + L" could not be read and are kept unchanged";
  return S_OK;
}

HRESULT readReactors(KyDocument* doc, sqlite3* db, const std::wstring& path, std::wstring& error, const Renamed& renamed) {
  {
    Statement has(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'reactors'");
    if (!has.ok()) return notADrawing(error, path, sqliteText(db));
    if (sqlite3_step(has.get()) != SQLITE_ROW) return S_OK;
  }
  Statement q(db, "SELECT target, reactor FROM reactors");
  if (!q.ok()) return notADrawing(error, path, sqliteText(db));
  Renamed sorted(renamed);
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return guidLess(a.first, b.first); });
  auto local = [&](const GUID& stored) {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), stored,
                                     [](const auto& entry, const GUID& key) { return guidLess(entry.first, key); });
    return it != sorted.end() && IsEqualGUID(it->first, stored) ? it->second : kyrWorkID(stored);
  };
  int rc;
  while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
    GUID target, reactor;
    if (!readGuid(q.get(), 0, target) || !readGuid(q.get(), 1, reactor)) return notADrawing(error, path, L"damaged reactor record");
    KyGeometryParam param;
    param.m_id = local(target);
    const kyrWorkID id = local(reactor);
    // A link to an object the file does not hold is dropped rather than left dangling.
    if (param.isNull() || id.IsNull() || !doc->find(param.m_id.m_guid) || !doc->find(id.m_guid)) continue;
    param.addReactor(id, true);
  }
  if (rc != SQLITE_DONE) return notADrawing(error, path, sqliteText(db));
  return S_OK;
}

}  // namespace

HRESULT kyrOpenDrawing(KyDocument* doc, const std::wstring& path, std::wstring& error) {
  RETERRIF(!doc || path.empty(), E_INVALIDARG);
  error.clear();
  const std::string file = utf8(path);
  std::wstring why;
  if (!looksLikeDatabase(file, why)) {
    if (why == L"not a drawing") return notADrawing(error, path, L"not a database file");
    return fail(error, E_ACCESSDENIED, L"cannot open the drawing " + path + L": " + why);
  }
  sqlite3* db = nullptr;
  // The connection never leaves this call's thread: no lock around every column read.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    const std::wstring text = sqliteText(db);
    sqlite3_close(db);
    return notADrawing(error, path, text);
  }
  HRESULT hr = readHeader(db, path, error);
  if (SUCCEEDED(hr)) hr = readTables(doc, db, path, error);
  Renamed renamed;
  if (SUCCEEDED(hr)) hr = readObjects(doc, db, path, error, renamed);
  if (SUCCEEDED(hr)) hr = readReactors(doc, db, path, error, renamed);
  sqlite3_close(db);
  return hr;
}
