// The tracer's work storage: plan-object records in memory, keyed by the storage's own handles,
// with a journal of changes for its change tracker.
#include <algorithm>
#include <map>
#include <vector>

#include "../ComObject.h"
#include "qdcore/QDTracer.h"
#include "kyrcore/kyrtrace.h"

namespace {

bool isStoredKind(int32_t k) {
  switch (k) {
    case QD_MOBJECT_WALL:
    case QD_MOBJECT_POLYWALL:
    case QD_MOBJECT_OPENING:
    case QD_MOBJECT_STAIR:
    case QD_MOBJECT_COLUMN:
    case QD_MOBJECT_DIM_LINEAR:
    case QD_MOBJECT_DIM_CENTER:
    case QD_MOBJECT_ROOM:
    case QD_MOBJECT_FLAT:
      return true;
    default:
      return false;
  }
}

bool isWall(const PlanObject& r) { return r.kind == QD_MOBJECT_WALL || r.kind == QD_MOBJECT_POLYWALL; }

void appendOnce(std::vector<int64_t>& list, int64_t h) {
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

class WorkStorage;

class ChangeTracker : public IChangeTracker {
public:
  explicit ChangeTracker(WorkStorage* storage);
  ~ChangeTracker() override;
  int CollectChanges(QDChangeRecord& record) override;

private:
  WorkStorage* m_storage;
};

// Handles count from 1 and are never given twice by one storage, not even after Reset, so a
// stale handle never reaches a new object.
class WorkStorage : public IPlanStorage {
public:
  ~WorkStorage() override {
    Reset();
    if (m_held) m_held->Release();
  }

  int GetPlanObject(int64_t handle, PlanObject& record) override {
    const auto it = m_records.find(handle);
    if (it == m_records.end()) return -1;
    record = it->second;
    record.handle = handle;
    return 0;
  }

  int PutPlanObject(int64_t handle, const PlanObject& record) override {
    const auto it = m_records.find(handle);
    if (it == m_records.end() || !isStoredKind(record.kind)) return -1;
    store(it->second, record, handle);
    return 0;
  }

  int AddPlanObject(int64_t& handle, PlanObject& record) override {
    handle = -1;
    if (!isStoredKind(record.kind)) return -1;
    handle = m_next++;
    PlanObject& r = m_records[handle];
    r = record;
    r.handle = handle;
    return 0;
  }

  int EraseObject(int64_t handle) override {
    if (m_records.erase(handle) == 0) return -1;
    m_modified.erase(std::remove(m_modified.begin(), m_modified.end(), handle), m_modified.end());
    appendOnce(m_erased, handle);
    m_colours.erase(handle);
    return 0;
  }

  // The further arguments are not used: the work storage always answers all its objects.
  int GetObjectHandles(QDHandleArray& handles, intptr_t, intptr_t) override {
    for (const auto& [h, r] : m_records) handles.Add(h);
    return 0;
  }

  int GetWallObjects(int64_t wall, QDHandleArray& handles) override {
    const auto it = m_records.find(wall);
    if (it == m_records.end() || !isWall(it->second)) return -1;
    for (const auto& [h, r] : m_records)
      if (r.kind == QD_MOBJECT_OPENING && r.hostWallHandle == wall) handles.Add(h);
    return 0;
  }

  // The wall may be named by its handle here or by the handle it is linked to in the other
  // storage; the opening's record then names the wall's handle here as its host.
  int AttachToWall(int64_t object, int64_t wall, int) override {
    const auto obj = m_records.find(object);
    if (obj == m_records.end()) return -1;
    const int64_t host = findWall(wall);
    if (host < 0) return -1;
    PlanObject r = obj->second;
    r.hostWallHandle = host;
    store(obj->second, r, object);
    return 0;
  }

  void Reset() override {
    m_records.clear();
    m_modified.clear();
    m_erased.clear();
    m_colours.clear();
    m_lines.clear();
    SetTemplates(nullptr);
  }

  IChangeTracker* GetChangeTracker(IChangeTracker** out) override {
    if (!out) return nullptr;
    *out = new ChangeTracker(this);
    return *out;
  }

  void SetTemplates(IMList* templates) override {
    if (templates) templates->AddRef();
    if (m_templates) m_templates->Release();
    m_templates = templates;
  }

  IMObject* HoldReference(IMObject* object) override {
    if (object) object->AddRef();
    if (m_held) m_held->Release();
    m_held = object;
    return object;
  }

  // Colours and marker lines only matter to a drawing; the work storage keeps them for whoever
  // drains it.
  void SetObjectColor(int64_t handle, uint32_t colour) override {
    if (m_records.count(handle)) m_colours[handle] = colour;
  }
  void AddLine(const FPoint& a, const FPoint& b, uint32_t colour) override { m_lines.push_back({a, b, colour}); }

  void Trace(const wchar_t* text) override { kyrDebugReport(KyrStringW(text ? text : L""), 0x8040000, 25790, __FILE__, __LINE__); }
  void Trace(const wchar_t* text, int) override { Trace(text); }
  void Trace(const wchar_t* text, double) override { Trace(text); }
  void Trace(const wchar_t* text, double, double) override { Trace(text); }

  int collect(QDChangeRecord& record) {
    if (record.takeModified)
      for (int64_t h : m_modified) record.modified.Add(h);
    if (record.takeErased)
      for (int64_t h : m_erased) record.erased.Add(h);
    m_modified.clear();
    m_erased.clear();
    return 0;
  }

private:
  int64_t findWall(int64_t wall) const {
    const auto it = m_records.find(wall);
    if (it != m_records.end()) return isWall(it->second) ? wall : -1;
    if (wall == -1) return -1;
    for (const auto& [h, r] : m_records)
      if (isWall(r) && r.linkHandle == wall) return h;
    return -1;
  }

  // A put that changes nothing but the link handle is no change to report.
  void store(PlanObject& slot, const PlanObject& record, int64_t handle) {
    PlanObject before = slot;
    slot = record;
    slot.handle = handle;
    before.linkHandle = slot.linkHandle;
    if (before != slot) appendOnce(m_modified, handle);
  }

  int64_t m_next = 1;
  std::map<int64_t, PlanObject> m_records;
  std::vector<int64_t> m_modified;
  std::vector<int64_t> m_erased;
  std::map<int64_t, uint32_t> m_colours;
  struct MarkerLine {
    FPoint a, b;
    uint32_t colour;
  };
  std::vector<MarkerLine> m_lines;
  IMList* m_templates = nullptr;
  IMObject* m_held = nullptr;
};

ChangeTracker::ChangeTracker(WorkStorage* storage) : m_storage(storage) { m_storage->AddRef(); }
ChangeTracker::~ChangeTracker() { m_storage->Release(); }
int ChangeTracker::CollectChanges(QDChangeRecord& record) { return m_storage->collect(record); }

class Quadrel : public qd::ComObject<IQuadrel, IID_IQuadrel> {
public:
  IPlanStorage* CreateStorage() override { return new WorkStorage(); }
};

}  // namespace

IQuadrel* CreateQuadrel() { return new Quadrel(); }
