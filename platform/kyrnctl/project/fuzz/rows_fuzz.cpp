// Fuzz target: a project file whose rows come from the input, opened and read through the project
// manager as a module would: every root's tree walked with its properties, links, groups and
// insertions, queried, written as XML, changed, undone and read again.
//
// The file starts as a small project made through the manager (so the rows the input adds meet a
// real schema and real rows); the input then adds rows of typed values to its tables "nodes",
// "props" and "meta", whatever their columns are:
//   byte 0          bit 0: empty the three tables first
//   then per row    a byte choosing the table, then one value per column:
//                   a tag byte (0 null, 1 integer, 2 real, 3 text, 4 blob) and its bytes:
//                   integer: a length byte (0..8) and that many bytes, little-endian, sign-extended;
//                   real: 8 bytes; text and blob: a length byte and that many bytes.
// Every project is closed after its input, and the file is made anew for the next.
//
// With KYR_FUZZ_SEEDS naming a folder the target writes its seed corpus there (the template's own
// rows in the form above) and ends.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kyrnctl/IKyPrjProject.h"
#include "kyrnctl/KyPrjQuery.h"

namespace {
const char* const kTables[] = {"nodes", "props", "meta"};
constexpr int kMaxRows = 64;
// Roots are found by type: those the template makes, and texts of the input (the first few).
const wchar_t* const kRootTypes[] = {L"CM", L"PPR"};
constexpr size_t kMaxInputTypes = 4;
const DWORD kKinds[] = {kyPropsObject, kyPropsProjectData, kyPropsLayoutData};

struct Paths {
  std::string folder, file, xml;
};
// Kept for the whole run (never freed): the folder goes at exit, after the statics it would need.
const Paths& paths() {
  static const Paths* p = [] {
    const std::string folder = (std::filesystem::temp_directory_path() / ("kyprj-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(paths().folder, ec);
    });
    return new Paths{folder, folder + "/p.kyprj", folder + "/p.xml"};
  }();
  return *p;
}

std::string g_template;                        // the bytes of the template project
std::vector<std::vector<std::string>> g_columns;  // per table of kTables

// ---- making the template ----

MObjPtr<IKyPrjNode> child(IKyPrjNode* parent, const wchar_t* type) {
  MObjPtr<IKyPrjNode> n;
  parent->createChild(&n.p, type);
  return n;
}

void fillTemplate(IKyPrjProject* prj) {
  MObjPtr<IKyPrjNode> root;
  if (FAILED(prj->getRootNode(&root.p, L"CM", true)) || !root) return;
  MObjPtr<IKyPrjNode> item = child(root.p, L"Item"), link = child(root.p, L"Link"), sub = child(item.p, L"Sub");
  if (!item || !link || !sub) return;
  kyrWorkIDArray ids;
  ids.Add(kyrWorkID(KYR_GUID("22222222-0000-4000-8000-000000000002"), 5));
  KyrStringArray texts;
  texts.Add(KyrStringW(L"a;b"));
  KyrArray<int32_t, int32_t> ints;
  ints.Add(-1);
  const KYRVariant values[] = {KYRVariant(int32_t(-5)), KYRVariant(2.5), KYRVariant(true), KYRVariant(int64_t(1) << 40),
                               KYRVariant(L"text ü"), KYRVariant(ids[0]), KYRVariant(KyGePoint3d(1, 2, 3)),
                               KYRVariant(KyGeVector3d(0, 0, 1)), KYRVariant(ints), KYRVariant(texts), KYRVariant(ids)};
  for (size_t i = 0; i < std::size(values); ++i)
    item->setProperty((L"p" + std::to_wstring(i)).c_str(), kKinds[i % std::size(kKinds)], values[i]);
  link->setAsLink(item.p);
  MObjPtr<IKyPrjNodeGroup> group;
  if (SUCCEEDED(item->createGroup(&group.p, L"parts")) && group) group->add(sub.p);
  MObjPtr<IKyInsertionNode> insertion;
  if (SUCCEEDED(sub->createInsertion(&insertion.p, 0, L"Ins")) && insertion) insertion->attachObjectID(ids[0]);
  MObjPtr<IKyPrjNode> other;
  prj->getRootNode(&other.p, L"PPR", true);
  prj->activateNode(sub.p);
  prj->commit();
}

std::vector<std::string> columnsOf(sqlite3* db, const char* table) {
  std::vector<std::string> columns;
  sqlite3_stmt* s = nullptr;
  const std::string sql = std::string("PRAGMA table_info(") + table + ")";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
    while (sqlite3_step(s) == SQLITE_ROW) columns.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
  sqlite3_finalize(s);
  return columns;
}

bool makeTemplate() {
  const std::wstring path = kyrUtf8ToWide(paths().file);
  std::remove(paths().file.c_str());
  MObjPtr<IKyPrjProject> prj;
  if (FAILED(gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjCreateNew, nullptr, path.c_str(), nullptr)) || !prj) return false;
  fillTemplate(prj);
  prj = nullptr;
  gpKyPrjManager->closeAll();
  std::ifstream in(paths().file, std::ios::binary);
  g_template.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(paths().file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    for (const char* table : kTables) g_columns.push_back(columnsOf(db, table));
  sqlite3_close(db);
  return !g_template.empty() && g_columns.size() == std::size(kTables);
}

// ---- the rows of an input ----

struct Input {
  const uint8_t* p;
  size_t left;
  bool take(void* out, size_t n) {
    if (n > left) return false;
    std::memcpy(out, p, n);
    p += n;
    left -= n;
    return true;
  }
  bool byte(uint8_t& b) { return take(&b, 1); }
};

struct Value {
  int tag = 0;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;
};

bool readValue(Input& in, Value& v) {
  uint8_t tag = 0, n = 0;
  if (!in.byte(tag)) return false;
  v.tag = tag % 5;
  switch (v.tag) {
    case 1: {
      uint8_t raw[8] = {};
      if (!in.byte(n) || !in.take(raw, n % 9)) return false;
      n %= 9;
      uint64_t u = 0;
      for (int i = n - 1; i >= 0; --i) u = u << 8 | raw[i];
      // Sign-extended from the top byte given.
      if (n && n < 8 && (raw[n - 1] & 0x80)) u |= ~uint64_t(0) << (8 * n);
      v.integer = int64_t(u);
      return true;
    }
    case 2: return in.take(&v.real, sizeof v.real);
    case 3:
    case 4: return in.byte(n) && (v.bytes.resize(n), in.take(v.bytes.data(), n));
    default: return true;
  }
}

void bind(sqlite3_stmt* s, int i, const Value& v) {
  switch (v.tag) {
    case 1: sqlite3_bind_int64(s, i, v.integer); break;
    case 2: sqlite3_bind_double(s, i, v.real); break;
    case 3: sqlite3_bind_text(s, i, v.bytes.data(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
    case 4: sqlite3_bind_blob(s, i, v.bytes.data(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(s, i); break;
  }
}

std::string insertSql(size_t table) {
  std::string names, marks;
  for (const std::string& column : g_columns[table]) {
    names += (names.empty() ? "\"" : ",\"") + column + "\"";
    marks += marks.empty() ? "?" : ",?";
  }
  return std::string("INSERT OR REPLACE INTO ") + kTables[table] + "(" + names + ") VALUES(" + marks + ")";
}

// Writes the template and the input's rows; the texts of the input are kept for the walk.
bool writeProject(Input in, std::vector<std::wstring>& texts) {
  {
    std::ofstream out(paths().file, std::ios::binary | std::ios::trunc);
    out.write(g_template.data(), std::streamsize(g_template.size()));
    if (!out) return false;
  }
  uint8_t flags = 0;
  if (!in.byte(flags)) return true;
  sqlite3* db = nullptr;
  if (sqlite3_open(paths().file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  if (flags & 1)
    for (const char* table : kTables) sqlite3_exec(db, (std::string("DELETE FROM ") + table).c_str(), nullptr, nullptr, nullptr);
  uint8_t which = 0;
  for (int row = 0; row < kMaxRows && in.byte(which); ++row) {
    const size_t table = which % std::size(kTables);
    std::vector<Value> values(g_columns[table].size());
    bool whole = true;
    for (Value& v : values) whole = whole && readValue(in, v);
    if (!whole) break;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, insertSql(table).c_str(), -1, &s, nullptr) == SQLITE_OK) {
      for (size_t i = 0; i < values.size(); ++i) {
        bind(s, int(i + 1), values[i]);
        if (values[i].tag == 3 && texts.size() < kMaxInputTypes) texts.push_back(kyrUtf8ToWide(values[i].bytes));
      }
      sqlite3_step(s);
    }
    sqlite3_finalize(s);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return true;
}

// ---- reading it back ----

void readNode(IKyPrjNode* node, int depth);

void readChildren(IKyPrjNode* node, int depth) {
  KyPrjNodeArray children;
  node->getChilds(children);
  for (int i = 0; i < children.GetSize() && i < 32; ++i) readNode(children[i], depth + 1);
}

void readNode(IKyPrjNode* node, int depth) {
  if (!node || depth > 16) return;
  KyrStringW name;
  node->getName(name);
  node->getType();
  for (DWORD kind : kKinds) {
    KyrStringArray names;
    node->getPropertyNames(names, kind);
    for (const KyrStringW& n : names) {
      KYRVariant v;
      node->getProperty(n.c_str(), kind, v);
      v.GetAsString();
    }
  }
  MObjPtr<IKyPrjNode> target, parent;
  node->getLinkTarget(&target.p);
  node->getParent(&parent.p);
  KyPrjNodeArray linked;
  node->getLinked(linked);
  KyPrjGroupArray groups;
  node->getGroups(groups, false, nullptr);
  for (const auto& g : groups) {
    KyPrjNodeArray members;
    g->getGroup(members);
  }
  node->groupedBy(groups, L"parts");
  KyPrjInsertionArray insertions;
  node->getInsertions(insertions);
  for (const auto& ins : insertions) {
    kyrWorkIDArray ids;
    ins->getObjectIDs(ids);
    KyPrjObjNodeArray objects;
    ins->getObjNodes(objects);
    ins->getOrigin();
  }
  readChildren(node, depth);
}

void readProject(IKyPrjProject* prj, const std::vector<std::wstring>& types) {
  std::vector<MObjPtr<IKyPrjNode>> roots;
  for (const wchar_t* type : kRootTypes) {
    MObjPtr<IKyPrjNode> root;
    if (prj->findRootNode(&root.p, type) == S_OK && root) roots.push_back(root);
  }
  for (const std::wstring& type : types) {
    MObjPtr<IKyPrjNode> root;
    if (!type.empty() && prj->getTopNode(&root.p, type.c_str()) == S_OK && root) roots.push_back(root);
  }
  for (const auto& root : roots) {
    readNode(root, 0);
    KyPrjNodeArray found;
    root->selectChilds(found, KyPrjQuery::or_(KyPrjQuery::type(L"Item"), KyPrjQuery::hasObjects()).c_str(), true);
    root->selectChilds(found, KyPrjQuery::eq(L"p0", int64_t(-5)).c_str(), true);
  }
  const std::wstring xml = kyrUtf8ToWide(paths().xml);
  prj->writeXml(xml.c_str());
  // A change and its undo read the stored rows again.
  if (!roots.empty()) {
    roots[0]->setProperty(L"fuzz", kyPropsObject, KYRVariant(1));
    prj->commit();
    MObjPtr<IKyUndoRedoService> undo;
    if (SUCCEEDED(prj->getUndoRedoService(&undo.p)) && undo) {
      undo->Undo();
      undo->Redo();
    }
  }
  prj->reloadNodes();
}

// ---- seeds ----

void putValue(std::string& out, sqlite3_stmt* s, int col) {
  const auto add = [&](int tag, const void* p, size_t n, bool counted) {
    out += char(tag);
    if (counted) out += char(n);
    out.append(static_cast<const char*>(p), n);
  };
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: {
      const int64_t v = sqlite3_column_int64(s, col);
      add(1, &v, 8, true);
      break;
    }
    case SQLITE_FLOAT: {
      const double v = sqlite3_column_double(s, col);
      add(2, &v, 8, false);
      break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const int n = std::min(sqlite3_column_bytes(s, col), 255);
      const void* p = sqlite3_column_type(s, col) == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, col))
                                                                 : sqlite3_column_blob(s, col);
      add(sqlite3_column_type(s, col) == SQLITE_TEXT ? 3 : 4, p, size_t(n), true);
      break;
    }
    default: out += char(0); break;
  }
}

// The template's rows in the input's form: all of them into empty tables, and each table's alone on
// top of the template.
void writeSeeds(const char* folder) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(paths().file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return;
  std::string all(1, char(1));
  for (size_t t = 0; t < std::size(kTables); ++t) {
    std::string rows(1, char(0));
    sqlite3_stmt* s = nullptr;
    std::string columns;
    for (const std::string& c : g_columns[t]) columns += (columns.empty() ? "\"" : ",\"") + c + "\"";
    const std::string sql = "SELECT " + columns + " FROM " + kTables[t];
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW) {
        std::string row(1, char(t));
        for (int c = 0; c < sqlite3_column_count(s); ++c) putValue(row, s, c);
        rows += row;
        all += row;
      }
    sqlite3_finalize(s);
    std::ofstream(std::string(folder) + "/" + kTables[t], std::ios::binary) << rows;
  }
  sqlite3_close(db);
  std::ofstream(std::string(folder) + "/all", std::ios::binary) << all;
  std::ofstream(std::string(folder) + "/template", std::ios::binary);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!makeTemplate()) std::abort();
  if (const char* seeds = std::getenv("KYR_FUZZ_SEEDS")) {
    writeSeeds(seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::wstring> types;
  if (!writeProject(Input{data, size}, types)) return 0;
  const std::wstring path = kyrUtf8ToWide(paths().file);
  MObjPtr<IKyPrjProject> prj;
  if (SUCCEEDED(gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjOpenExisting, nullptr, path.c_str(), nullptr)) && prj)
    readProject(prj, types);
  prj = nullptr;
  gpKyPrjManager->closeAll();
  return 0;
}
