// Fuzz target: any bytes as the stored stream of a drawing object. The first two bytes choose a class
// by its index in the class registry, which holds the platform's classes and those the modules
// register when the host loads them, so a class registered later is fuzzed with no change here; the
// rest is the stream its reader gets. An object that reads is drawn, asked what a drawing asks of it,
// written, and its written bytes must read again, as a drawing saved and opened again would.
//
// The objects are made outside any document and released with the input, so nothing gathers from
// input to input but the platform's journal of calls, emptied after each. The managers, the modules
// and the registry stay up for the whole run: loading the modules per input would measure the loader,
// not the readers.
//
// With KYR_FUZZ_SEEDS naming a folder the target writes its seed corpus there and ends: the stream
// of a new object of each class, and those of the objects of the drawings KYR_FUZZ_SEED_FROM names
// (paths apart by ":"), a few per class, in files named after the class.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "cli/Host.h"
#include "drawing/HostDrawing.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyJournal.h"
#include "loading/HostLoader.h"

namespace {
std::ostream g_silent(nullptr);
KyrArray<IID, const IID&> g_classes;

// A new object's entity part, or null for a class whose objects have no reader (services).
MObjPtr<IKyEntity> makeEntity(REFIID cls) {
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyEntity, &part)) || !part) return {};
  return MObjPtr<IKyEntity>(static_cast<IKyEntity*>(part), false);
}

// What opening, drawing, picking and listing a drawing ask of an object that has read.
void useRead(IKyEntity* entity) {
  kyrGeomEntArray drawn;
  if (MObjPtr<IKyGeometryBuilder> builder{kyrCreateGeometryBuilder(), false}) {
    builder->setGeometry(&drawn);
    entity->onDraw(builder);
    builder->setGeometry(nullptr);
  }
  _kyrBoundBlock box;
  entity->getBoundBlock(box);
  KyGripDataArray grips;
  entity->getGrips(grips, 1.0, 5, KyGeVector3d(0, 0, 1), 0);
  kyrDeleteGrips(grips);
  KyrArray<KyrStringW> names;
  entity->getPropertyNames(names, 0xFFFFFFFFu);
  for (const KyrStringW& name : names) {
    KYRVariant value;
    entity->getProperty(name.c_str(), 0xFFFFFFFFu, value);
  }
  kyrGeomEntArray parts;
  entity->onExplode(parts);
}

// One input: the class chosen, its reader on the rest, and what follows a successful read.
void readObject(const uint8_t* data, size_t size) {
  const IID& cls = g_classes[int((data[0] | data[1] << 8) % g_classes.GetSize())];
  MObjPtr<IKyEntity> entity = makeEntity(cls);
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  if (!entity || !stream || FAILED(stream->setBuffer(data + 2, int64_t(size - 2)))) return;
  if (FAILED(entity->onRead(stream))) return;
  useRead(entity);
  MObjPtr<IKyrStream> written(kyrCreateStream(), false);
  if (FAILED(entity->onWrite(written)) || FAILED(written->getError())) return;
  // What an object wrote, it reads: a drawing saved must open again whole.
  MObjPtr<IKyEntity> again = makeEntity(cls);
  MObjPtr<IKyrStream> reread(kyrCreateStream(), false);
  if (!again || !reread || FAILED(reread->setBuffer(written->buffer(), written->size()))) return;
  if (FAILED(again->onRead(reread))) __builtin_trap();
}

// ---- seeds ----

constexpr int kSeedsPerClass = 4;

class SeedWriter {
 public:
  explicit SeedWriter(std::string folder) : m_folder(std::move(folder)) {}

  // The object's stream behind the index of its class; the same bytes once only.
  void add(int index, IKyEntity* entity) {
    MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
    if (!stream || FAILED(entity->onWrite(stream)) || FAILED(stream->getError())) return;
    std::string bytes{char(index & 0xFF), char(index >> 8)};
    bytes.append(reinterpret_cast<const char*>(stream->buffer()), size_t(stream->size()));
    const std::string name = fileName(g_classes[index]);
    if (m_count[name] >= kSeedsPerClass || !m_seen.insert(bytes).second) return;
    std::ofstream(m_folder + "/" + name + "-" + std::to_string(m_count[name]++), std::ios::binary) << bytes;
  }

 private:
  // The class's display name in letters and digits.
  static std::string fileName(REFIID cls) {
    std::string name;
    for (char c : kyrWideToUtf8(gpKyObjManager->getClassDisplayName(cls).str()))
      if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name.empty() ? kyrWideToUtf8(kyrWorkID(cls).ToString().str()) : name;
  }

  std::string m_folder;
  std::map<std::string, int> m_count;
  std::set<std::string> m_seen;
};

int classIndex(REFIID cls) {
  for (int i = 0; i < g_classes.GetSize(); ++i)
    if (g_classes[i] == cls) return i;
  return -1;
}

void seedsFromDrawing(SeedWriter& seeds, const std::string& path) {
  IKyDocument* doc = nullptr;
  if (FAILED(gpKyDocManager->openDocument(&doc, kyrUtf8ToWide(path).c_str(), true, true)) || !doc) return;
  kyrWorkIDArray ids;
  doc->getObjectIds(ids);
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    void* part = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_IKyEntity, &part)) || !part) continue;
    MObjPtr<IKyEntity> entity(static_cast<IKyEntity*>(part), false);
    if (const int index = classIndex(entity->getClassID()); index >= 0) seeds.add(index, entity);
  }
  doc->close();
  doc->Release();
}

void writeSeeds(const char* folder) {
  SeedWriter seeds(folder);
  for (int i = 0; i < g_classes.GetSize(); ++i)
    if (MObjPtr<IKyEntity> entity = makeEntity(g_classes[i])) seeds.add(i, entity);
  std::istringstream drawings(std::getenv("KYR_FUZZ_SEED_FROM") ? std::getenv("KYR_FUZZ_SEED_FROM") : "");
  for (std::string path; std::getline(drawings, path, ':');)
    if (!path.empty()) seedsFromDrawing(seeds, path);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static Host host(g_silent, g_silent);
  host.setQuiet(true);
  static HostDrawing drawing(host);
  drawing.create();
  static HostLoader loader(host);
  loader.start();
  kyrGetRegisteredClasses(g_classes);
  if (const char* seeds = std::getenv("KYR_FUZZ_SEEDS")) {
    writeSeeds(seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || g_classes.GetSize() == 0) return 0;
  readObject(data, size);
  KyJournal::instance().clear();
  return 0;
}
