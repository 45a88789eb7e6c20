// The node cache and the explode record.
#include "rfCache.h"

#include "kyrcore/kyrtrace.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyContext.h"

void RFCache::Add(IRFBase* node) {
  RETERRIF3VOID(!node, E_POINTER);
  const kyrWorkID& id = node->ID();
  KYR_ASSERT(!id.IsNull());
  RETERRIF3VOID(id.IsNull(), E_INVALIDARG);
  node->AddRef();
  IRFBase*& slot = m_nodes[id];
  if (slot) slot->Release();
  slot = node;
}

void RFCache::Get(const kyrWorkID& id, MObjPtr<IRFBase>& node) {
  node = MObjPtr<IRFBase>();
  IRFBase* found = nullptr;
  if (m_nodes.Lookup(id, found)) node = MObjPtr<IRFBase>(found);
}

bool RFCache::Remove(const kyrWorkID& id) {
  IRFBase* found = nullptr;
  if (!m_nodes.Lookup(id, found)) return false;
  m_nodes.RemoveKey(id);
  if (found) found->Release();
  return true;
}

void RFCache::RemoveAll() {
  KyrArray<IRFBase*, IRFBase*> nodes;
  m_nodes.forEachInOrder([&](const kyrWorkID&, IRFBase* const* node) {
    if (node && *node) nodes.Add(*node);
  });
  m_nodes.RemoveAll();
  // Released after the map is empty: a node's last release may reach the cache again.
  for (IRFBase* node : nodes) node->Release();
}
bool RFCache::Exist(const kyrWorkID& id) { return m_nodes.Exist(id); }

void RFCache::GetNext(POSITION& position, MObjPtr<IRFBase>& node) const {
  node = MObjPtr<IRFBase>();
  if (!position) return;
  kyrWorkID id;
  IRFBase* found = nullptr;
  m_nodes.GetNextAssoc(position, id, found);
  node = MObjPtr<IRFBase>(found);
}

// ---- ExplodeHelper ----

namespace {
ExplodeHelper* g_explodeHelper = nullptr;

bool sameGuid(const kyrWorkID& a, const kyrWorkID& b) { return IsEqualGUID(a.m_guid, b.m_guid); }
}  // namespace

ExplodeHelper::ExplodeHelper() : m_sources(10, true), m_origins(10, true) {
  if (gpKyContext) m_attached = SUCCEEDED(gpKyContext->AttachEventsSink(this, 0, kyrModuleToken(0)));
}

ExplodeHelper::~ExplodeHelper() {
  if (m_attached && gpKyContext) gpKyContext->DetachEventsSink(this, 0);
}

HRESULT ExplodeHelper::onCommand(const wchar_t* /*name*/, bool begin) {
  if (!begin) Clear();
  return S_OK;
}

void ExplodeHelper::Clear() {
  m_sources.RemoveAll();
  m_origins.RemoveAll();
}

void ExplodeHelper::SetProducts(const kyrWorkID& source, const RFIdArray& products) { m_sources[source] = products; }

const RFIdArray& ExplodeHelper::GetProducts(const kyrWorkID& source) const {
  static const RFIdArray empty;
  const RFIdArray* found = m_sources.PLookup(source);
  return found ? *found : empty;
}

void ExplodeHelper::SetOrigin(const kyrWorkID& object, const kyrWorkID& origin) { m_origins[object] = origin; }

kyrWorkID ExplodeHelper::FindSource(const kyrWorkID& object) const {
  kyrWorkID current = object;
  // Chains end because only new objects are recorded as products; the bound guards a cycle anyway.
  const int64_t bound = m_sources.GetCount() + 1;
  bool changed = true;
  for (int64_t pass = 0; changed && pass < bound; ++pass) {
    changed = false;
    m_sources.forEachInOrder([&](const kyrWorkID& key, const RFIdArray* products) {
      if (!products || sameGuid(key, current)) return;
      for (const kyrWorkID& id : *products)
        if (sameGuid(id, current)) {
          current = key;
          changed = true;
          return;
        }
    });
  }
  return sameGuid(current, object) ? kyrWorkID() : current;
}

kyrWorkID ExplodeHelper::GetOrigin(const kyrWorkID& object) const {
  const kyrWorkID source = FindSource(object);
  if (source.IsNull()) return kyrWorkID();
  const kyrWorkID* origin = m_origins.PLookup(source);
  return origin ? *origin : kyrWorkID();
}

ExplodeHelper* GetExplodeHelper() {
  if (!g_explodeHelper) g_explodeHelper = new ExplodeHelper();
  return g_explodeHelper;
}

void DestroyExplodeHelper() {
  delete g_explodeHelper;
  g_explodeHelper = nullptr;
}
