// Drawing files: an SQLite database of the document's objects (class id, work id, persistent GUID,
// owner, host properties and the bytes of the object's own stream), its layers, spaces, blocks and
// named data, under a header naming the format. The table "reactors" holds the persistent reactor
// links (target work id, reactor work id) between two objects of the file; a reader of the same
// version that predates it ignores it, and a file without it registers none. The table "params"
// holds the objects' own parameter values (object work id, parameter id, the value as an object
// stream item), read the same way.
//
// The file carries the drawing's mark (SQLite's application id, kyrsqlite/FileMarks.h). A save marks
// its file unfinished before it writes and a drawing only after everything is committed, so nothing
// but a whole drawing opens; files written before the marks carry none and are recognised by their
// header.
//
// Saving writes everything into a new file beside the target in one transaction and renames it
// over the target only when complete, so a failed or interrupted save leaves the old file whole; the
// target keeps its mode, and a link to it stays a link.
// Opening reads every object through its own reader; an object whose reader fails (or whose class
// is not registered) is reported and kept as bytes, which the next save writes back unchanged.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kytyp/KyEntityHandOver.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyGeometryParam.h"
#include "ObjectsManager.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrFiles.h"
#include "kyrrt/KyrRuntime.h"
#include "kyrsqlite/Database.h"
#include "kyrsqlite/FileMarks.h"
#include "kyrsqlite/Statement.h"
#include "kyrsqlite/TextCache.h"
#include "kyrsqlite/Transaction.h"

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
    "CREATE TABLE reactors(target BLOB NOT NULL, reactor BLOB NOT NULL);"
    "CREATE TABLE params(object BLOB NOT NULL, id INTEGER NOT NULL, value BLOB NOT NULL);";

std::wstring guidText(const GUID& g) { return kyrWorkID(g).ToString().str(); }

using kyr::sql::Statement;
constexpr Statement::Bytes kKeep = Statement::Bytes::kKeep;

// Closes the database and removes the unfinished temporary file on every way out.
HRESULT fail(std::wstring& error, HRESULT hr, const std::wstring& text) {
  error = text;
  KYR_TRACE_E(hr, text.c_str());
  return hr;
}

HRESULT writeFailed(std::wstring& error, const std::wstring& why) {
  return fail(error, E_FAIL, L"cannot write the drawing: " + why);
}

void bindGuid(Statement& s, int index, const GUID& g, Statement::Bytes bytes = Statement::Bytes::kCopy) {
  s.bindBlob(index, &g, sizeof(GUID), bytes);
}

// One insert run for every row that bindRow binds; the first failure ends the table.
template <class Rows, class BindRow>
HRESULT insertRows(kyr::sql::Database& db, const char* sql, const Rows& rows, BindRow bindRow, std::wstring& error) {
  Statement insert(db, sql);
  if (!insert.ok()) return writeFailed(error, insert.errorText());
  for (const auto& row : rows) {
    bindRow(insert, row);
    if (FAILED(insert.run())) return writeFailed(error, insert.errorText());
  }
  return S_OK;
}

HRESULT writeHeader(kyr::sql::Database& db, std::wstring& error) {
  const std::pair<std::wstring, std::wstring> header[] = {{L"format", kyrUtf8ToWide(kFormatName)},
                                                          {L"version", std::to_wstring(kFormatVersion)}};
  return insertRows(db, "INSERT INTO header(key, value) VALUES(?, ?)", header, [](Statement& s, const auto& entry) {
    s.bindText(1, entry.first);
    s.bindText(2, entry.second);
  }, error);
}

HRESULT writeLayers(KyDocument* doc, kyr::sql::Database& db, std::wstring& error) {
  return insertRows(db, "INSERT INTO layers(name, color, locked, off) VALUES(?, ?, ?, ?)", doc->m_layers,
                    [](Statement& s, const auto& entry) {
                      const KyLayer& l = entry.second;
                      s.bindText(1, entry.first);
                      s.bindInt64(2, l.m_color);
                      s.bindInt(3, l.m_bLocked);
                      s.bindInt(4, l.m_bOff);
                    }, error);
}

HRESULT writeSpaces(KyDocument* doc, kyr::sql::Database& db, std::wstring& error) {
  return insertRows(db, "INSERT INTO spaces(id, name) VALUES(?, ?)", doc->spaces(), [](Statement& s, const MObjPtr<KyDocument>& space) {
    bindGuid(s, 1, space->ID().m_guid);
    s.bindText(2, space->getName().str());
  }, error);
}

HRESULT writeBlocks(KyDocument* doc, kyr::sql::Database& db, std::wstring& error) {
  return insertRows(db, "INSERT INTO blocks(name, id, members) VALUES(?, ?, ?)", doc->m_blocks, [](Statement& s, const auto& entry) {
    s.bindText(1, entry.first);
    bindGuid(s, 2, entry.second.first.m_guid);
    std::vector<GUID> members;
    for (const kyrWorkID& id : entry.second.second) members.push_back(id.m_guid);
    s.bindBlob(3, members.data(), members.size() * sizeof(GUID));
  }, error);
}

HRESULT writeNamedData(KyDocument* doc, kyr::sql::Database& db, std::wstring& error) {
  return insertRows(db, "INSERT INTO named_data(name, data) VALUES(?, ?)", doc->m_namedData, [](Statement& s, const auto& entry) {
    s.bindText(1, entry.first);
    s.bindBlob(2, entry.second.data(), entry.second.size(), kKeep);
  }, error);
}

HRESULT writeSettings(KyDocument* doc, kyr::sql::Database& db, std::wstring& error) {
  const std::string current = kyrWideToUtf8(doc->m_currentLayer);
  double ucs[16];
  for (int i = 0; i < 16; ++i) ucs[i] = doc->m_ucs(i / 4, i % 4);
  const std::pair<const wchar_t*, std::string_view> settings[] = {
      {L"current_layer", current}, {L"ucs", std::string_view(reinterpret_cast<const char*>(ucs), sizeof ucs)}};
  return insertRows(db, "INSERT INTO settings(key, value) VALUES(?, ?)", settings, [](Statement& s, const auto& entry) {
    s.bindText(1, entry.first);
    s.bindBlob(2, entry.second.data(), entry.second.size(), kKeep);
  }, error);
}

// Every failure below was traced where it happened.
HRESULT writeTables(KyDocument* doc, kyr::sql::Database& db, std::wstring& error) {
  if (FAILED(db.exec(kSchema))) return writeFailed(error, db.errorText());
  HRESULT hr = writeHeader(db, error);
  if (SUCCEEDED(hr)) hr = writeLayers(doc, db, error);
  if (SUCCEEDED(hr)) hr = writeSpaces(doc, db, error);
  if (SUCCEEDED(hr)) hr = writeBlocks(doc, db, error);
  if (SUCCEEDED(hr)) hr = writeNamedData(doc, db, error);
  if (SUCCEEDED(hr)) hr = writeSettings(doc, db, error);
  return hr;
}

HRESULT writeObjects(KyDocument* doc, kyr::sql::Database& db, std::wstring& error) {
  Statement insert(db,
                   "INSERT INTO objects(class_id, work_id, guid, owner, layer, color, line_type, line_type_scale, line_weight, scale,"
                   " unit_scale, visibility, dependents, data) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  if (!insert.ok()) return writeFailed(error, insert.errorText());
  std::vector<uint8_t> bytes;
  std::vector<GUID> dependents;
  // Most rows repeat the layer and line type of the row before.
  kyr::sql::TextCache layer, lineType;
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
    // The ids, texts, dependents and bytes stay put until the row is run: SQLite reads them in place.
    const GUID persistent = r->getGUID();
    const kyrWorkID owner = r->getOwner();
    bindGuid(insert, 1, r->storedClassId(), kKeep);
    bindGuid(insert, 2, r->ID().m_guid, kKeep);
    bindGuid(insert, 3, persistent, kKeep);
    if (!owner.IsNull()) bindGuid(insert, 4, owner.m_guid, kKeep);
    insert.bindUtf8(5, layer.utf8(p.m_layer), kKeep);
    insert.bindInt64(6, p.m_color);
    insert.bindUtf8(7, lineType.utf8(p.m_lineType), kKeep);
    insert.bindDouble(8, p.m_lineTypeScale);
    insert.bindInt(9, p.m_lineWeight);
    insert.bindDouble(10, p.m_scale);
    insert.bindDouble(11, p.m_unitScale);
    insert.bindDouble(12, p.m_visibility);
    dependents.clear();
    for (const kyrWorkID& d : r->dependents()) dependents.push_back(d.m_guid);
    insert.bindBlob(13, dependents.data(), dependents.size() * sizeof(GUID), kKeep);
    insert.bindBlob(14, bytes.data(), bytes.size(), kKeep);
    if (FAILED(insert.run())) return writeFailed(error, insert.errorText());
  }
  return S_OK;
}

// Only links whose both ends are saved: any other would dangle on reopen.
HRESULT writeReactors(KyDocument* doc, kyr::sql::Database& db, std::wstring& error) {
  Statement insert(db, "INSERT INTO reactors(target, reactor) VALUES(?, ?)");
  if (!insert.ok()) return writeFailed(error, insert.errorText());
  kyrWorkIDArray reactors;
  for (const MObjPtr<KyDbObject>& holder : doc->objects()) {
    KyDbObject* r = holder.p;
    if (r->isErased()) continue;
    kyrGetGeometryReactors(r->ID(), reactors, true);
    for (const kyrWorkID& id : reactors) {
      KyDbObject* reactor = doc->find(id.m_guid);
      if (!reactor || reactor->isErased()) continue;
      bindGuid(insert, 1, r->ID().m_guid);
      bindGuid(insert, 2, id.m_guid);
      if (FAILED(insert.run())) return writeFailed(error, insert.errorText());
    }
  }
  return S_OK;
}

HRESULT writeParams(KyDocument* doc, kyr::sql::Database& db, std::wstring& error) {
  Statement insert(db, "INSERT INTO params(object, id, value) VALUES(?, ?, ?)");
  if (!insert.ok()) return writeFailed(error, insert.errorText());
  MObjPtr<IKyrStream> value(kyrCreateStream(), false);
  RETERRIF(!value, E_OUTOFMEMORY);
  for (const MObjPtr<KyDbObject>& holder : doc->objects()) {
    const KyEntityParams* params = holder.p->ownParams();
    if (holder.p->isErased() || !params) continue;
    for (const auto& [id, v] : params->own()) {
      value->clear();
      if (FAILED(value->putVariant(v))) return fail(error, E_FAIL, L"cannot write a parameter of object " + guidText(holder.p->ID().m_guid));
      bindGuid(insert, 1, holder.p->ID().m_guid);
      insert.bindInt(2, id);
      insert.bindBlob(3, value->buffer(), size_t(value->size()));
      if (FAILED(insert.run())) return writeFailed(error, insert.errorText());
    }
  }
  return S_OK;
}

}  // namespace

HRESULT kyrSaveDrawing(KyDocument* doc, const std::wstring& path, std::wstring& error) {
  RETERRIF(!doc || path.empty(), E_INVALIDARG);
  doc = doc->root();
  const std::wstring cannot = L"cannot write the drawing " + path + L": ";
  // The database is written into a temporary beside the target (through a link to its end), which
  // takes the target's mode and replaces it only when complete.
  kyr::AtomicFile file;
  std::string reason;
  if (FAILED(file.begin(kyrWideToUtf8(path), &reason))) return fail(error, E_ACCESSDENIED, cannot + kyrUtf8ToWide(reason));
  file.closeDescriptor();
  // Declared after the file, so that it is closed before an unfinished temporary goes.
  kyr::sql::Database db;
  // The connection never leaves this call's thread: no lock around every bind and step.
  if (FAILED(db.open(file.temporaryPath(), kyr::sql::Database::kReadWrite))) return fail(error, E_FAIL, cannot + db.errorText());
  db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL;");
  if (FAILED(kyr::sql::writeFileMark(db, kyr::sql::kMarkDrawingUnfinished))) return fail(error, E_FAIL, cannot + db.errorText());
  kyr::sql::Transaction transaction(db);
  if (FAILED(transaction.status())) return fail(error, E_FAIL, cannot + db.errorText());
  ERRRET2(writeTables(doc, db, error));
  ERRRET2(writeObjects(doc, db, error));
  ERRRET2(writeReactors(doc, db, error));
  ERRRET2(writeParams(doc, db, error));
  if (FAILED(transaction.commit())) return fail(error, E_FAIL, cannot + db.errorText());
  // A page of its own, written after the rest: a kill before it leaves the file marked unfinished.
  if (FAILED(kyr::sql::writeFileMark(db, kyr::sql::kMarkDrawing))) return fail(error, E_FAIL, cannot + db.errorText());
  if (FAILED(db.close())) return fail(error, E_FAIL, L"cannot write the drawing " + path);
  if (FAILED(file.commit(&reason))) return fail(error, E_ACCESSDENIED, cannot + kyrUtf8ToWide(reason));
  return S_OK;
}

namespace {

// The drawing's connection never leaves the opening thread: its rows are read as column values,
// each fetched once.
using kyr::sql::ColumnValue;

// 16 bytes, or NULL for the null id; anything else is damaged.
bool readGuid(const ColumnValue& value, GUID& g) {
  const auto bytes = value.blob();
  if (bytes.size() == sizeof(GUID)) {
    std::memcpy(&g, bytes.data(), sizeof(GUID));
    return true;
  }
  g = GUID{};
  return bytes.empty() && value.isNull();
}
bool readGuid(const Statement& row, int column, GUID& g) { return readGuid(row.columnValue(column), g); }

// GUIDs packed one after another; a blob that is not a whole number of them is damaged.
bool readGuids(const ColumnValue& value, std::vector<kyrWorkID>& ids) {
  ids.clear();
  const auto bytes = value.blob();
  if (bytes.size() % sizeof(GUID) != 0) return false;
  ids.reserve(bytes.size() / sizeof(GUID));
  for (size_t at = 0; at < bytes.size(); at += sizeof(GUID)) {
    GUID g;
    std::memcpy(&g, bytes.data() + at, sizeof(GUID));
    ids.emplace_back(g);
  }
  return true;
}
bool readGuids(const Statement& row, int column, std::vector<kyrWorkID>& ids) { return readGuids(row.columnValue(column), ids); }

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

// A drawing carries the drawing's mark, or none when written before the marks; anything else (a
// project, another program's database, the temporary of a save that was killed) is no drawing.
HRESULT checkMark(kyr::sql::Database& db, const std::wstring& path, std::wstring& error) {
  int32_t mark = kyr::sql::kMarkNone;
  if (FAILED(kyr::sql::readFileMark(db, mark))) return notADrawing(error, path, db.errorText());
  if (mark == kyr::sql::kMarkDrawing || mark == kyr::sql::kMarkNone) return S_OK;
  return notADrawing(error, path, kyr::sql::fileMarkName(mark));
}

HRESULT readHeader(kyr::sql::Database& db, const std::wstring& path, std::wstring& error) {
  Statement q(db, "SELECT key, value FROM header");
  if (!q.ok()) return notADrawing(error, path, q.errorText());
  std::string format;
  long long version = -1;
  while (q.step()) {
    if (q.isNull(0) || q.isNull(1)) continue;
    const std::string_view key = q.columnUtf8(0);
    const std::string value(q.columnUtf8(1));
    if (key == "format") format = value;
    if (key == "version") version = std::strtoll(value.c_str(), nullptr, 10);
  }
  if (q.failed()) return notADrawing(error, path, q.errorText());
  if (format != kFormatName) return notADrawing(error, path, L"no drawing header");
  if (version < 1) return notADrawing(error, path, L"bad format version");
  if (version > kFormatVersion)
    return fail(error, KYR_E_NEWER_VERSION, path + L": the drawing was written by a newer version (" + std::to_wstring(version) + L")");
  return S_OK;
}

// Every row of one table through readRow, which answers why its record is damaged, or null. A step
// that fails midway ends the table quietly; the rows read until then stay.
template <class ReadRow>
HRESULT readRows(kyr::sql::Database& db, const char* sql, const std::wstring& path, std::wstring& error, ReadRow readRow) {
  Statement q(db, sql);
  if (!q.ok()) return notADrawing(error, path, q.errorText());
  while (q.step())
    if (const wchar_t* damaged = readRow(q)) return notADrawing(error, path, damaged);
  return S_OK;
}

HRESULT readLayers(KyDocument* doc, kyr::sql::Database& db, const std::wstring& path, std::wstring& error) {
  return readRows(db, "SELECT name, color, locked, off FROM layers", path, error, [doc](const Statement& q) -> const wchar_t* {
    KyLayer layer;
    layer.m_color = DWORD(q.columnInt64(1));
    layer.m_bLocked = q.columnInt(2) != 0;
    layer.m_bOff = q.columnInt(3) != 0;
    const std::wstring name = q.columnText(0);
    if (!name.empty()) doc->m_layers[name] = layer;
    return nullptr;
  });
}

HRESULT readSpaces(KyDocument* doc, kyr::sql::Database& db, const std::wstring& path, std::wstring& error) {
  return readRows(db, "SELECT id, name FROM spaces", path, error, [doc](const Statement& q) -> const wchar_t* {
    GUID id;
    if (!readGuid(q, 0, id)) return L"damaged space record";
    doc->addSpace(kyrWorkID(id), q.columnText(1).c_str());
    return nullptr;
  });
}

HRESULT readBlocks(KyDocument* doc, kyr::sql::Database& db, const std::wstring& path, std::wstring& error) {
  return readRows(db, "SELECT name, id, members FROM blocks", path, error, [doc](const Statement& q) -> const wchar_t* {
    GUID id;
    std::vector<kyrWorkID> members;
    if (!readGuid(q, 1, id) || !readGuids(q, 2, members)) return L"damaged block record";
    doc->m_blocks[q.columnText(0)] = {kyrWorkID(id), members};
    return nullptr;
  });
}

HRESULT readNamedData(KyDocument* doc, kyr::sql::Database& db, const std::wstring& path, std::wstring& error) {
  return readRows(db, "SELECT name, data FROM named_data", path, error, [doc](const Statement& q) -> const wchar_t* {
    const auto data = q.columnBlob(1);
    doc->m_namedData[q.columnText(0)].assign(data.begin(), data.end());
    return nullptr;
  });
}

HRESULT readSettings(KyDocument* doc, kyr::sql::Database& db, const std::wstring& path, std::wstring& error) {
  return readRows(db, "SELECT key, value FROM settings", path, error, [doc](const Statement& q) -> const wchar_t* {
    const auto data = q.columnBlob(1);
    if (q.isNull(0) || data.empty()) return nullptr;
    const std::string_view key = q.columnUtf8(0);
    if (key == "current_layer") {
      const std::wstring name = kyrUtf8ToWide(std::string(data.begin(), data.end()));
      if (doc->m_layers.count(name)) doc->m_currentLayer = name;
    }
    if (key == "ucs" && data.size() == 16 * sizeof(double)) {
      double m[16];
      std::memcpy(m, data.data(), sizeof m);
      for (int i = 0; i < 16; ++i) doc->m_ucs(i / 4, i % 4) = m[i];
    }
    return nullptr;
  });
}

HRESULT readTables(KyDocument* doc, kyr::sql::Database& db, const std::wstring& path, std::wstring& error) {
  HRESULT hr = readLayers(doc, db, path, error);
  if (SUCCEEDED(hr)) hr = readSpaces(doc, db, path, error);
  if (SUCCEEDED(hr)) hr = readBlocks(doc, db, path, error);
  if (SUCCEEDED(hr)) hr = readNamedData(doc, db, path, error);
  if (SUCCEEDED(hr)) hr = readSettings(doc, db, path, error);
  return hr;
}

// One reference, released without the live-registry probe of a counted holder.
struct ReleaseRef {
  template <class T>
  void operator()(T* p) const {
    p->Release();
  }
};
template <class T>
using Counted = std::unique_ptr<T, ReleaseRef>;

// Every object row takes at least this much of the file (three ids of 16 bytes and the other
// columns), which bounds the rows a file of its size can hold.
constexpr uint64_t kMinRowBytes = 64;
// What opening takes per object: a plain entity's cost with room to spare, and its stored bytes
// twice over for what they decode into.
constexpr uint64_t kBytesPerObject = 512;
constexpr uint64_t kBytesPerStoredByte = 2;

uint64_t pragmaValue(kyr::sql::Database& db, const char* sql) {
  Statement q(db, sql);
  return q.step() ? uint64_t(std::max<int64_t>(q.columnInt64(0), 0)) : 0;
}

// The objects the file holds at most, from its last row number bounded by what its pages can
// hold, without reading the rows. A drawing whose objects would take more memory than the platform
// allows is refused before anything is read.
HRESULT sizeObjects(kyr::sql::Database& db, const std::wstring& path, std::wstring& error, size_t& rows) {
  const uint64_t fileBytes = pragmaValue(db, "PRAGMA page_count") * pragmaValue(db, "PRAGMA page_size");
  const uint64_t lastRow = pragmaValue(db, "SELECT max(seq) FROM objects");
  rows = size_t(std::min(lastRow, fileBytes / kMinRowBytes));
  const uint64_t needed = rows * kBytesPerObject + fileBytes * kBytesPerStoredByte;
  const uint64_t limit = kyrMemoryLimit();
  if (needed <= limit) return S_OK;
  const auto mb = [](uint64_t bytes) { return std::to_wstring((bytes + (1 << 20) - 1) >> 20); };
  return fail(error, E_OUTOFMEMORY,
              L"cannot open the drawing " + path + L": its " + std::to_wstring(rows) + L" objects need about " + mb(needed) +
                  L" MB, more than the " + mb(limit) + L" MB of memory allowed");
}

// Class entries by id, the last one kept: the rows of a drawing mostly repeat the class before.
class ClassLookup {
 public:
  explicit ClassLookup(KyObjectsManager* manager) : m_manager(manager) {}
  const KyClassEntry* find(const GUID& classId) {
    if (m_entry && IsEqualGUID(classId, m_classId)) return m_entry;
    m_classId = classId;
    return m_entry = m_manager->findClass(classId);
  }

 private:
  KyObjectsManager* m_manager;
  GUID m_classId{};
  const KyClassEntry* m_entry = nullptr;
};

// The host properties of the rows: one shared copy while the rows repeat those of the row before.
// A row is first compared as stored with the row before, which most rows repeat.
class RowProps {
 public:
  const KySharedProps& read(const Statement& q) {
    const std::string_view layer = q.columnValue(4).utf8();
    const std::string_view lineType = q.columnValue(6).utf8();
    const Numbers numbers{q.columnValue(5).asInt64(), q.columnValue(7).asDouble(), q.columnValue(9).asDouble(),
                          q.columnValue(10).asDouble(), q.columnValue(11).asDouble(), q.columnValue(8).asInt()};
    if (m_read && numbers == m_numbers && layer == m_layerSeen && lineType == m_lineTypeSeen) return m_shared;
    m_read = true;
    m_numbers = numbers;
    m_layerSeen.assign(layer);
    m_lineTypeSeen.assign(lineType);
    // Filled in place: the texts keep their room from row to row.
    const std::wstring& layerName = m_layerText.wide(layer);
    m_row.m_layer = layerName.empty() ? kDefaultLayer : layerName;
    m_row.m_color = DWORD(numbers.color);
    m_row.m_lineType = m_lineTypeText.wide(lineType);
    m_row.m_lineTypeScale = numbers.lineTypeScale;
    m_row.m_lineWeight = numbers.lineWeight;
    m_row.m_scale = numbers.scale;
    m_row.m_unitScale = numbers.unitScale;
    m_row.m_visibility = numbers.visibility;
    if (!(m_row == *m_shared)) m_shared = KySharedProps(m_row);
    return m_shared;
  }

 private:
  // The numbers of a row as stored; equal when their bits are (a zero of the other sign only
  // builds the properties again).
  struct Numbers {
    int64_t color;
    double lineTypeScale, scale, unitScale, visibility;
    int lineWeight;
    bool operator==(const Numbers& o) const {
      return color == o.color && lineWeight == o.lineWeight && std::memcmp(&lineTypeScale, &o.lineTypeScale, 4 * sizeof(double)) == 0;
    }
  };
  inline static const std::wstring kDefaultLayer = L"0";
  kyr::sql::TextCache m_layerText, m_lineTypeText;
  // The texts of the row before as stored.
  std::string m_layerSeen, m_lineTypeSeen;
  bool m_read = false;
  Numbers m_numbers{};
  KyHostProps m_row;
  KySharedProps m_shared;
};

// An object made and read from one row: its one reference and its entity part.
struct ReadObject {
  IKyObject* object = nullptr;
  IKyEntity* entity = nullptr;
};

// Makes the object of one row and feeds it its bytes; nothing (and why) when it cannot be read.
// Plain pointers throughout: every counted-holder use would probe the live registry, once per
// object opened.
ReadObject readObject(KyObjectsManager* manager, const KyClassEntry* entry, IKyrStream* stream, std::span<const uint8_t> data,
                      std::wstring& why) {
  if (!entry) {
    why = L"class not registered";
    return {};
  }
  IKyObject* object = nullptr;
  if (FAILED(manager->create(*entry, &object)) || !object) {
    why = L"the class made no object";
    return {};
  }
  void* part = nullptr;
  if (FAILED(object->QueryInterface(IID_IKyEntity, &part)) || !part) {
    why = L"the object has no reader";
    object->Release();
    return {};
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
  HRESULT hr = stream->setBuffer(data.data(), int64_t(data.size()));
  if (FAILED(hr)) {
    why = L"out of memory";
    object->Release();
    return {};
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
    return {};
  }
  // A reader that found another class's record has put that object in its place.
  if (IKyObject* standIn = kyrTakeHandOver(entity)) {
    object->Release();
    void* standInEntity = nullptr;
    if (FAILED(standIn->QueryInterface(IID_IKyEntity, &standInEntity)) || !standInEntity) {
      why = L"the object has no reader";
      standIn->Release();
      return {};
    }
    standIn->Release();  // the stand-in's entity part holds it
    return {standIn, static_cast<IKyEntity*>(standInEntity)};
  }
  return {object, entity};
}

// Stored work ids that were taken by an open document and replaced while reading.
// Stored id → the id given in this process; only the reactors read it, once, so a list sorted then
// beats a hash map filled row by row.
using Renamed = std::vector<std::pair<GUID, kyrWorkID>>;
bool guidLess(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }

// Records read and not yet in the document. Their stored work ids are looked up in the manager's
// index a batch at a time, their slots asked for as the rows were read: random ids miss the cache,
// and misses started together overlap instead of following one another. So a reader finds the
// objects of earlier batches by id, not yet those read just before it; every object is found once
// the drawing is open, as the opened event promises.
class PendingRecords {
 public:
  PendingRecords(KyDocument* doc, KyObjectsManager* manager, Renamed& renamed) : m_doc(doc), m_manager(manager), m_renamed(renamed) {
    m_records.reserve(kBatch);
  }
  ~PendingRecords() {
    for (KyDbObject* r : m_records) r->Release();
  }
  PendingRecords(const PendingRecords&) = delete;
  PendingRecords& operator=(const PendingRecords&) = delete;

  // Takes the record's one reference.
  void add(KyDbObject* record) {
    m_manager->prefetch(record->ID().m_guid);
    m_records.push_back(record);
    if (m_records.size() == kBatch) flush();
  }
  // Into the document and the index, in the order read. An id an open document has (the same
  // drawing opened twice) is replaced by a new one; the persistent GUID stays.
  void flush() {
    for (KyDbObject* r : m_records) {
      const GUID stored = r->ID().m_guid;
      if (m_manager->isIdTaken(stored)) {
        GUID fresh{};
        CoCreateGuid(&fresh);
        r->initId(kyrWorkID(fresh));
        m_renamed.emplace_back(stored, kyrWorkID(fresh));
      }
      m_doc->insert(r, false);
      m_manager->index(r);
      r->Release();
    }
    m_records.clear();
  }

 private:
  static constexpr size_t kBatch = 32;
  KyDocument* m_doc;
  KyObjectsManager* m_manager;
  Renamed& m_renamed;
  std::vector<KyDbObject*> m_records;
};

HRESULT readObjects(KyDocument* doc, kyr::sql::Database& db, size_t rows, const std::wstring& path, std::wstring& error,
                    Renamed& renamed) {
  KyObjectsManager* manager = kyObjects();
  RETERRIF(!manager, E_UNEXPECTED);
  Statement q(db,
              "SELECT class_id, work_id, guid, owner, layer, color, line_type, line_type_scale, line_weight, scale, unit_scale,"
              " visibility, dependents, data FROM objects ORDER BY seq");
  if (!q.ok()) return notADrawing(error, path, q.errorText());
  // Sized once for the whole drawing.
  doc->reserve(rows);
  manager->reserve(rows);
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  RETERRIF(!stream, E_OUTOFMEMORY);
  ClassLookup classes(manager);
  RowProps props;
  PendingRecords pending(doc, manager, renamed);
  const uint32_t first = uint32_t(doc->objects().size());
  int unreadable = 0;
  while (q.step()) {
    GUID classId, workId, guid, owner;
    std::vector<kyrWorkID> dependents;
    if (!readGuid(q.columnValue(0), classId) || !readGuid(q.columnValue(1), workId) || !readGuid(q.columnValue(2), guid) ||
        !readGuid(q.columnValue(3), owner) || !readGuids(q.columnValue(12), dependents) || kyrWorkID(workId).IsNull())
      return notADrawing(error, path, L"damaged object record");
    const KySharedProps& shared = props.read(q);
    const auto data = q.columnValue(13).blob();
    std::wstring why;
    const ReadObject read = readObject(manager, classes.find(classId), stream.p, data, why);
    Counted<IKyObject> object(read.object);
    // An object read under a retired id is stored under its current class from now on.
    GUID storedClass = classId;
    if (object && !IsEqualIID(object->getClassID(), classId) && manager->findClass(object->getClassID())) storedClass = object->getClassID();
    Counted<KyDbObject> record(new KyDbObject(read.object, read.entity, kyrWorkID(workId), guid, storedClass));
    KyDbObject* r = record.get();
    if (!object) {
      ++unreadable;
      r->keepBytes(std::vector<uint8_t>(data.begin(), data.end()));
      KYR_TRACE_W(E_FAIL, (L"object " + guidText(workId) + L" of class " + guidText(classId) + L" kept unread: " + why).c_str());
    }
    r->initProps(shared);
    r->initOwner(kyrWorkID(owner));
    r->initDependents(std::move(dependents));
    pending.add(record.release());
  }
  pending.flush();
  doc->picks().touchRange(first, uint32_t(doc->objects().size()));
  if (q.failed()) return notADrawing(error, path, q.errorText());
  if (unreadable) error = std::to_wstring(unreadable) + L" object(s) of " + path + L" could not be read and are kept unchanged";
  return S_OK;
}

// The id an object stored under `stored` has in this process. The list is sorted on the first
// lookup: most drawings need none.
class LocalIds {
 public:
  explicit LocalIds(Renamed& renamed) : m_renamed(renamed) {}
  kyrWorkID operator()(const GUID& stored) {
    if (!m_sorted) {
      std::sort(m_renamed.begin(), m_renamed.end(), [](const auto& a, const auto& b) { return guidLess(a.first, b.first); });
      m_sorted = true;
    }
    const auto it = std::lower_bound(m_renamed.begin(), m_renamed.end(), stored,
                                     [](const auto& entry, const GUID& key) { return guidLess(entry.first, key); });
    return it != m_renamed.end() && IsEqualGUID(it->first, stored) ? it->second : kyrWorkID(stored);
  }

 private:
  Renamed& m_renamed;
  bool m_sorted = false;
};

HRESULT readReactors(KyDocument* doc, kyr::sql::Database& db, const std::wstring& path, std::wstring& error, Renamed& renamed) {
  const HRESULT has = db.hasTable("reactors");
  if (FAILED(has)) return notADrawing(error, path, db.errorText());
  if (has == S_FALSE) return S_OK;
  Statement q(db, "SELECT target, reactor FROM reactors");
  if (!q.ok()) return notADrawing(error, path, q.errorText());
  LocalIds local(renamed);
  while (q.step()) {
    GUID target, reactor;
    if (!readGuid(q, 0, target) || !readGuid(q, 1, reactor)) return notADrawing(error, path, L"damaged reactor record");
    KyGeometryParam param;
    param.m_id = local(target);
    const kyrWorkID id = local(reactor);
    // A link to an object the file does not hold is dropped rather than left dangling.
    if (param.isNull() || id.IsNull() || !doc->find(param.m_id.m_guid) || !doc->find(id.m_guid)) continue;
    param.addReactor(id, true);
  }
  if (q.failed()) return notADrawing(error, path, q.errorText());
  return S_OK;
}

// A value that does not read leaves the parameter at its default; one of an object the file does
// not hold is dropped.
HRESULT readParams(KyDocument* doc, kyr::sql::Database& db, const std::wstring& path, std::wstring& error, Renamed& renamed) {
  const HRESULT has = db.hasTable("params");
  if (FAILED(has)) return notADrawing(error, path, db.errorText());
  if (has == S_FALSE) return S_OK;
  Statement q(db, "SELECT object, id, value FROM params");
  if (!q.ok()) return notADrawing(error, path, q.errorText());
  LocalIds local(renamed);
  MObjPtr<IKyrStream> value(kyrCreateStream(), false);
  RETERRIF(!value, E_OUTOFMEMORY);
  while (q.step()) {
    GUID stored;
    if (!readGuid(q, 0, stored)) return notADrawing(error, path, L"damaged parameter record");
    KyDbObject* r = doc->find(local(stored).m_guid);
    const auto bytes = q.columnBlob(2);
    KYRVariant v;
    if (!r || FAILED(value->setBuffer(bytes.data(), int64_t(bytes.size()))) || FAILED(value->getVariant(v))) continue;
    r->params().setOwn(int32_t(q.columnInt64(1)), v);
  }
  if (q.failed()) return notADrawing(error, path, q.errorText());
  return S_OK;
}

// The objects, their reactor links and their own parameters. Memory running out midway fails the open like a damaged
// file: the caller forgets what was read.
HRESULT readContents(KyDocument* doc, kyr::sql::Database& db, const std::wstring& path, std::wstring& error) {
  size_t rows = 0;
  ERRRET2(sizeObjects(db, path, error, rows));
  try {
    Renamed renamed;
    HRESULT hr = readObjects(doc, db, rows, path, error, renamed);
    if (SUCCEEDED(hr)) hr = readReactors(doc, db, path, error, renamed);
    if (SUCCEEDED(hr)) hr = readParams(doc, db, path, error, renamed);
    return hr;
  } catch (const std::bad_alloc&) {
  } catch (HRESULT) {
  }
  return fail(error, E_OUTOFMEMORY, L"cannot open the drawing " + path + L": out of memory");
}

}  // namespace

HRESULT kyrOpenDrawing(KyDocument* doc, const std::wstring& path, std::wstring& error) {
  RETERRIF(!doc || path.empty(), E_INVALIDARG);
  error.clear();
  const std::string file = kyrWideToUtf8(path);
  std::wstring why;
  if (!looksLikeDatabase(file, why)) {
    if (why == L"not a drawing") return notADrawing(error, path, L"not a database file");
    return fail(error, E_ACCESSDENIED, L"cannot open the drawing " + path + L": " + why);
  }
  kyr::sql::Database db;
  // The connection never leaves this call's thread: no lock around every column read.
  if (FAILED(db.open(file, kyr::sql::Database::kReadOnly))) return notADrawing(error, path, db.errorText());
  HRESULT hr = checkMark(db, path, error);
  if (SUCCEEDED(hr)) hr = readHeader(db, path, error);
  if (SUCCEEDED(hr)) hr = readTables(doc, db, path, error);
  if (SUCCEEDED(hr)) hr = readContents(doc, db, path, error);
  return hr;
}
