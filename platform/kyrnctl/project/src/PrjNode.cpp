// Node handles of every role, node groups, object transactions and the undo service.
#include <algorithm>

#include "PrjManager.h"
#include "PrjProject.h"
#include "kyrcore/kyrtrace.h"

namespace kyrprj {

namespace {

bool isTreeRole(int32_t role) { return role == kNode || role == kObjectGroup; }

// The handle part every node interface shares; a handle keeps its project alive.
class HandleBase {
 public:
  HandleBase(KyPrjProjectImpl* p, const NodeRec& rec) : m_prj(p), m_row(rec.row), m_id(rec.id) {}
  MObjPtr<KyPrjProjectImpl> m_prj;
  int64_t m_row;
  kyrWorkID m_id;
};

template <class I>
class NodeT : public I, public HandleBase {
 public:
  NodeT(KyPrjProjectImpl* p, const NodeRec& rec, const IID& iid) : HandleBase(p, rec) {
    this->RegisterInterface(IID_IKyPrjNode, static_cast<IKyPrjNode*>(this));
    if (!IsEqualIID(iid, IID_IKyPrjNode)) this->RegisterInterface(iid, static_cast<I*>(this));
  }
  NodeRec* rec() { return m_prj->find(m_row); }
  const kyrWorkID& ID() override { return m_id; }

  KyrStringW getType() override {
    NodeRec* r = rec();
    return r ? KyrStringW(r->type) : KyrStringW();
  }
  HRESULT getName(KyrStringW& name) override {
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    const KYRVariant* v = m_prj->getProp(*r, kSys, L"name");
    name = v ? v->GetAsString() : KyrStringW(r->type);
    return S_OK;
  }
  HRESULT setName(const wchar_t* name) override { return m_prj->setProp(m_row, kSys, L"name", KYRVariant(name)); }
  HRESULT getProject(IKyPrjProject** project) override {
    RETERRIF(!project, E_POINTER);
    *project = nullptr;
    if (!rec() || m_prj->m_bDetached) return S_FALSE;
    *project = m_prj.p;
    m_prj->AddRef();
    return S_OK;
  }
  HRESULT getParent(IKyPrjNode** parent) override {
    RETERRIF(!parent, E_POINTER);
    *parent = nullptr;
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    if (!r->parent) return S_FALSE;
    *parent = m_prj->handle(r->parent).Detach();
    return S_OK;
  }
  HRESULT getChilds(KyPrjNodeArray& nodes, const wchar_t* type) override {
    nodes.RemoveAll();
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    for (int64_t c : r->children) {
      NodeRec* child = m_prj->find(c);
      if (child && isTreeRole(child->role) && (!type || child->type == type)) nodes.Add(kyrPrjMakeHandle(m_prj.p, *child));
    }
    return S_OK;
  }
  HRESULT getChild(IKyPrjNode** node, const wchar_t* type, bool create) override {
    RETERRIF(!node || !type, E_POINTER);
    *node = nullptr;
    KyPrjNodeArray kids;
    ERRRET2(getChilds(kids, type));
    if (!kids.IsEmpty()) {
      *node = kids[0].Detach();
      return S_OK;
    }
    return create ? createChild(node, type) : S_FALSE;
  }
  HRESULT createChild(IKyPrjNode** node, const wchar_t* type) override {
    RETERRIF(!type || !*type, E_INVALIDARG);
    if (node) *node = nullptr;
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    int64_t row = 0;
    ERRRET2(m_prj->createRec(m_row, kNode, type, &row));
    if (node) *node = m_prj->handle(row).Detach();
    return S_OK;
  }
  HRESULT addChild(IKyPrjNode* node, bool copy, DWORD) override {
    RETERRIF(!rec(), E_FAIL);
    int64_t row = 0;
    KyPrjProjectImpl* src = kyrPrjProjectOf(node, &row);
    RETERRIF(!src || !src->find(row), E_INVALIDARG);
    if (copy) return m_prj->copySubtree(*src, row, m_row, false, nullptr);
    if (src == m_prj.p) return m_prj->move(row, m_row);
    ERRRET2(m_prj->copySubtree(*src, row, m_row, true, nullptr));
    return src->eraseNode(row, false);
  }
  HRESULT selectChilds(KyPrjNodeArray& nodes, const wchar_t* query, bool deep) override {
    const HRESULT hr = m_prj->select(m_row, query, deep, false, nodes);
    return FAILED(hr) ? hr : S_OK;
  }
  HRESULT selectChild(IKyPrjNode** node, const wchar_t* query, bool deep) override {
    RETERRIF(!node, E_POINTER);
    *node = nullptr;
    KyPrjNodeArray nodes;
    ERRRET2(m_prj->select(m_row, query, deep, true, nodes));
    if (nodes.IsEmpty()) return S_FALSE;
    *node = nodes[0].Detach();
    return S_OK;
  }
  HRESULT erase(bool full) override { return m_prj->eraseNode(m_row, full); }

  HRESULT getPropertyNames(KyrStringArray& names, DWORD kind) override {
    names.RemoveAll();
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    RETERRIF(kind == kSys, E_INVALIDARG);
    for (const auto& [key, value] : r->props)
      if (key.first == kind) names.Add(KyrStringW(key.second));
    return S_OK;
  }
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override {
    value = KYRVariant();
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    if (!name || kind == kSys) return E_INVALIDARG;
    const std::wstring key(name);
    if (key == L"node-type") {
      value = KYRVariant(r->type.c_str());
      return S_OK;
    }
    refreshComputed(*r, key);
    r = rec();
    if (!r) return E_FAIL;
    const KYRVariant* v = m_prj->getProp(*r, kind, key);
    if (!v) return E_INVALIDARG;  // absent: a plain failure, never traced
    value = *v;
    return S_OK;
  }
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override {
    RETERRIF(!name || kind == kSys, E_INVALIDARG);
    const HRESULT hr = m_prj->setProp(m_row, kind, name, value);
    return FAILED(hr) ? hr : S_OK;
  }

  HRESULT setAsLink(IKyPrjNode* target) override {
    RETERRIF(!rec(), E_FAIL);
    if (!target) return m_prj->setProp(m_row, kSys, L"link", KYRVariant());
    RETERRIF(!KyrIsValidPtr(target), E_POINTER);
    return m_prj->setProp(m_row, kSys, L"link", KYRVariant(target->ID()));
  }
  HRESULT getLinkTarget(IKyPrjNode** target) override {
    RETERRIF(!target, E_POINTER);
    *target = nullptr;
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    const KYRVariant* v = m_prj->getProp(*r, kSys, L"link");
    if (!v) return S_FALSE;
    NodeRec* t = m_prj->findById(v->GetAsWorkID().m_guid);
    if (!t) return S_FALSE;
    *target = kyrPrjMakeHandle(m_prj.p, *t).Detach();
    return S_OK;
  }
  HRESULT getLinked(KyPrjNodeArray& links, const wchar_t* type) override {
    links.RemoveAll();
    RETERRIF(!rec(), E_FAIL);
    // Tree order over the whole project.
    m_prj->forEachNode([&](const NodeRec& n) {
      const KYRVariant* v = m_prj->getProp(n, kSys, L"link");
      if (v && v->GetAsWorkID() == m_id && isTreeRole(n.role) && (!type || n.type == type))
        links.Add(kyrPrjMakeHandle(m_prj.p, n));
    });
    return S_OK;
  }

  HRESULT getGroups(KyPrjGroupArray& groups, bool, const wchar_t* name) override {
    groups.RemoveAll();
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    for (int64_t c : r->children) {
      NodeRec* g = m_prj->find(c);
      if (g && g->role == kNodeGroup && (!name || g->type == name)) groups.Add(kyrPrjMakeGroup(m_prj.p, c));
    }
    return S_OK;
  }
  HRESULT createGroup(IKyPrjNodeGroup** group, const wchar_t* name) override {
    RETERRIF(!group || !name || !*name, E_INVALIDARG);
    *group = nullptr;
    KyPrjGroupArray existing;
    ERRRET2(getGroups(existing, false, name));
    if (!existing.IsEmpty()) {
      *group = existing[0].Detach();
      return S_FALSE;
    }
    int64_t row = 0;
    ERRRET2(m_prj->createRec(m_row, kNodeGroup, name, &row));
    *group = kyrPrjMakeGroup(m_prj.p, row).Detach();
    return S_OK;
  }
  HRESULT groupedBy(KyPrjGroupArray& groups, const wchar_t* name) override {
    groups.RemoveAll();
    RETERRIF(!rec(), E_FAIL);
    m_prj->forEachNode([&](const NodeRec& n) {
      if (n.role != kNodeGroup || n.parent == m_row || (name && n.type != name)) return;
      const KYRVariant* members = m_prj->getProp(n, kSys, L"members");
      if (!members) return;
      for (const kyrWorkID& id : members->GetWorkIDArray())
        if (id == m_id) {
          groups.Add(kyrPrjMakeGroup(m_prj.p, n.row));
          break;
        }
    });
    return S_OK;
  }
  HRESULT createObjectGroup(IKyPrjObjectGroup** group, DWORD, const wchar_t* type) override {
    RETERRIF(!group || !type || !*type, E_INVALIDARG);
    *group = nullptr;
    RETERRIF(!rec(), E_FAIL);
    int64_t row = 0;
    ERRRET2(m_prj->createRec(m_row, kObjectGroup, type, &row));
    MComQIPtr<IKyPrjObjectGroup, &IID_IKyPrjObjectGroup> g(m_prj->handle(row));
    *group = g.Detach();
    return S_OK;
  }

  HRESULT getInsertions(KyPrjInsertionArray& insertions, bool, DWORD) override {
    insertions.RemoveAll();
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    for (int64_t c : r->children) {
      NodeRec* n = m_prj->find(c);
      if (!n || n->role != kInsertion) continue;
      MComQIPtr<IKyInsertionNode, &IID_IKyInsertionNode> ins(kyrPrjMakeHandle(m_prj.p, *n));
      insertions.Add(MObjPtr<IKyInsertionNode>(ins.p));
    }
    return S_OK;
  }
  bool hasInsertions(bool withObjects) override {
    NodeRec* r = rec();
    return r && m_prj->hasObjects(*r, withObjects);
  }
  HRESULT createInsertion(IKyInsertionNode** insertion, DWORD, const wchar_t* name) override {
    RETERRIF(!insertion, E_POINTER);
    *insertion = nullptr;
    RETERRIF(!rec(), E_FAIL);
    int64_t row = 0;
    ERRRET2(m_prj->createRec(m_row, kInsertion, L"insertion", &row));
    if (name) {
      ERRRET2(m_prj->setProp(row, kSys, L"name", KYRVariant(name)));
    }
    MComQIPtr<IKyInsertionNode, &IID_IKyInsertionNode> ins(m_prj->handle(row));
    *insertion = ins.Detach();
    return S_OK;
  }
  HRESULT setObjectAdapter(REFCLSID adapter) override {
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    RETERRIF(r->parent, E_INVALIDARG);
    return m_prj->setProp(m_row, kSys, L"adapter", KYRVariant(kyrWorkID(adapter)));
  }

 protected:
  // A property in computed mode is refreshed by the adapter before it is read.
  void refreshComputed(const NodeRec& r, const std::wstring& name) {
    if (r.role != kObjNode) return;
    const KYRVariant* mode = m_prj->getProp(r, kSys, L"mode:" + name);
    if (!mode || mode->GetAsInt() != IKyObjNode::kKyPropComputed) return;
    MObjPtr<IKyObjectAdapter> adapter = m_prj->adapterFor(m_row);
    if (!adapter) return;
    MObjPtr<IKyObject> object = drawingObject(r);
    adapter->UpdateNode(this, object.p, false);
  }
  MObjPtr<IKyObject> drawingObject(const NodeRec& r) {
    MObjPtr<IKyObject> object;
    IKyPrjDocumentSite* site = kyrPrjDocumentSite();
    const KYRVariant* id = m_prj->getProp(r, kSys, L"object");
    const NodeRec* owner = m_prj->find(r.parent);
    const KYRVariant* doc = owner ? m_prj->getProp(*owner, kSys, L"doc") : nullptr;
    if (site && id && doc) site->getObject(doc->GetAsWorkID().m_guid, id->GetAsWorkID(), &object.p);
    return object;
  }
};

class ObjNode : public NodeT<IKyObjNode> {
 public:
  ObjNode(KyPrjProjectImpl* p, const NodeRec& r) : NodeT(p, r, IID_IKyObjNode) {}
  kyrWorkID getObjectID() override {
    NodeRec* r = rec();
    const KYRVariant* v = r ? m_prj->getProp(*r, kSys, L"object") : nullptr;
    return v ? v->GetAsWorkID() : kyrWorkID();
  }
  HRESULT getInsertion(IKyInsertionNode** insertion) override {
    RETERRIF(!insertion, E_POINTER);
    *insertion = nullptr;
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    MComQIPtr<IKyInsertionNode, &IID_IKyInsertionNode> ins(m_prj->handle(r->parent));
    *insertion = ins.Detach();
    return *insertion ? S_OK : S_FALSE;
  }
  HRESULT setPropertyMode(const wchar_t* name, DWORD what, DWORD mode) override {
    RETERRIF(!name || what != kKyPropMode_Get, E_INVALIDARG);
    return m_prj->setProp(m_row, kSys, std::wstring(L"mode:") + name, mode ? KYRVariant(int32_t(mode)) : KYRVariant());
  }
  HRESULT scheduleUpdateNode() override {
    RETERRIF(!rec(), E_FAIL);
    m_prj->scheduleUpdate(m_row);
    return S_OK;
  }
  HRESULT update() override {
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    MObjPtr<IKyObjectAdapter> adapter = m_prj->adapterFor(m_row);
    if (!adapter) return S_FALSE;
    MObjPtr<IKyObject> object = drawingObject(*r);
    return adapter->UpdateObject(this, object.p);
  }
  HRESULT setModified() override {
    RETERRIF(!rec(), E_FAIL);
    return S_OK;
  }
};

class Insertion : public NodeT<IKyInsertionNode> {
 public:
  Insertion(KyPrjProjectImpl* p, const NodeRec& r) : NodeT(p, r, IID_IKyInsertionNode) {}
  GUID getDocumentID() override {
    NodeRec* r = rec();
    const KYRVariant* v = r ? m_prj->getProp(*r, kSys, L"doc") : nullptr;
    return v ? v->GetAsWorkID().m_guid : GUID{};
  }
  HRESULT getDocument(IKyDocument** doc) override {
    RETERRIF(!doc, E_POINTER);
    *doc = nullptr;
    IKyPrjDocumentSite* site = kyrPrjDocumentSite();
    if (!site) return S_FALSE;
    *doc = site->findDocument(getDocumentID());
    return *doc ? S_OK : S_FALSE;
  }
  HRESULT moveToDocument(const GUID& doc) override {
    return m_prj->setProp(m_row, kSys, L"doc", KYRVariant(kyrWorkID(doc)));
  }
  HRESULT getObjectIDs(kyrWorkIDArray& ids) override {
    ids.RemoveAll();
    KyPrjObjNodeArray nodes;
    ERRRET2(getObjNodes(nodes));
    for (const auto& n : nodes) ids.Add(n->getObjectID());
    return S_OK;
  }
  HRESULT attachObject(IKyObject* object, DWORD, DWORD) override {
    RETERRIF(!object || !KyrIsValidPtr(object), E_POINTER);
    return attachObjectID(object->ID(), nullptr);
  }
  HRESULT attachObjectID(const kyrWorkID& id, IKyObjNode** node) override {
    if (node) *node = nullptr;
    RETERRIF(id.IsNull(), E_INVALIDARG);
    MObjPtr<IKyObjNode> existing;
    if (getObjNode(id, &existing.p) == S_OK) {
      if (node) *node = existing.Detach();
      return S_FALSE;
    }
    int64_t row = 0;
    ERRRET2(m_prj->createRec(m_row, kObjNode, L"object", &row));
    ERRRET2(m_prj->setProp(row, kSys, L"object", KYRVariant(id)));
    if (node) {
      MComQIPtr<IKyObjNode, &IID_IKyObjNode> obj(m_prj->handle(row));
      *node = obj.Detach();
    }
    return S_OK;
  }
  HRESULT detachObject(const kyrWorkID& id) override {
    MObjPtr<IKyObjNode> existing;
    if (getObjNode(id, &existing.p) != S_OK) return S_FALSE;
    return existing->erase(false);
  }
  HRESULT getObjNodes(KyPrjObjNodeArray& nodes) override {
    nodes.RemoveAll();
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    for (int64_t c : r->children) {
      NodeRec* n = m_prj->find(c);
      if (!n || n->role != kObjNode) continue;
      MComQIPtr<IKyObjNode, &IID_IKyObjNode> obj(kyrPrjMakeHandle(m_prj.p, *n));
      nodes.Add(MObjPtr<IKyObjNode>(obj.p));
    }
    return S_OK;
  }
  HRESULT getObjNode(const kyrWorkID& objectId, IKyObjNode** node) override {
    RETERRIF(!node, E_POINTER);
    *node = nullptr;
    KyPrjObjNodeArray nodes;
    ERRRET2(getObjNodes(nodes));
    for (const auto& n : nodes)
      if (n->getObjectID() == objectId) {
        *node = MObjPtr<IKyObjNode>(n).Detach();
        return S_OK;
      }
    return S_FALSE;
  }
  KyGePoint3d getOrigin() override {
    NodeRec* r = rec();
    const KYRVariant* v = r ? m_prj->getProp(*r, kSys, L"origin") : nullptr;
    return v ? v->GetAsPoint() : KyGePoint3d();
  }
  KyGeVector3d getDirection() override {
    NodeRec* r = rec();
    const KYRVariant* v = r ? m_prj->getProp(*r, kSys, L"direction") : nullptr;
    return v ? v->GetAsVector() : KyGeVector3d(1, 0, 0);
  }
  HRESULT setOrigin(const KyGePoint3d& origin) override { return m_prj->setProp(m_row, kSys, L"origin", KYRVariant(origin)); }
  HRESULT setDirection(const KyGeVector3d& direction) override {
    return m_prj->setProp(m_row, kSys, L"direction", KYRVariant(direction));
  }
};

class Member : public NodeT<IKyPrjGroupMember> {
 public:
  Member(KyPrjProjectImpl* p, const NodeRec& r) : NodeT(p, r, IID_IKyPrjGroupMember) {}
  int32_t getRole() override {
    NodeRec* r = rec();
    const KYRVariant* v = r ? m_prj->getProp(*r, kSys, L"role") : nullptr;
    return v ? v->GetAsInt() : 0;
  }
  kyrWorkID getMemberObjectID() override {
    NodeRec* r = rec();
    const KYRVariant* v = r ? m_prj->getProp(*r, kSys, L"object") : nullptr;
    return v ? v->GetAsWorkID() : kyrWorkID();
  }
  HRESULT getMemberObject(IKyObject** object) override {
    RETERRIF(!object, E_POINTER);
    *object = nullptr;
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    *object = drawingObject(*r).Detach();
    return *object ? S_OK : S_FALSE;
  }
  HRESULT markProperty(const wchar_t* name, DWORD, DWORD) override {
    RETERRIF(!name || !rec(), E_INVALIDARG);
    m_prj->scheduleUpdate(m_row);
    return S_OK;
  }
};

class ObjectGroup : public NodeT<IKyPrjObjectGroup> {
 public:
  ObjectGroup(KyPrjProjectImpl* p, const NodeRec& r) : NodeT(p, r, IID_IKyPrjObjectGroup) {}
  HRESULT setMembers(const KyPrjMemberRecArray& members, const wchar_t* name) override {
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    const std::vector<int64_t> old = r->children;
    for (int64_t c : old) {
      NodeRec* n = m_prj->find(c);
      if (n && n->role == kMember) {
        ERRRET2(m_prj->eraseNode(c, false));
      }
    }
    if (name) {
      ERRRET2(m_prj->setProp(m_row, kSys, L"name", KYRVariant(name)));
    }
    for (const KyPrjMemberRec& m : members) {
      int64_t row = 0;
      ERRRET2(m_prj->createRec(m_row, kMember, L"member", &row));
      ERRRET2(m_prj->setProp(row, kSys, L"role", KYRVariant(m.role)));
      ERRRET2(m_prj->setProp(row, kSys, L"object", KYRVariant(m.object)));
    }
    return S_OK;
  }
  HRESULT getMembers(KyPrjMemberArray& members) override {
    members.RemoveAll();
    NodeRec* r = rec();
    RETERRIF(!r, E_FAIL);
    for (int64_t c : r->children) {
      NodeRec* n = m_prj->find(c);
      if (!n || n->role != kMember) continue;
      MComQIPtr<IKyPrjGroupMember, &IID_IKyPrjGroupMember> m(kyrPrjMakeHandle(m_prj.p, *n));
      members.Add(MObjPtr<IKyPrjGroupMember>(m.p));
    }
    return S_OK;
  }
  // The drawing objects of an object group hang under its owner's insertion: the group's "doc" is
  // its owner's first insertion's document.
};

class NodeGroup : public IKyPrjNodeGroup {
 public:
  NodeGroup(KyPrjProjectImpl* p, int64_t row) : m_prj(p), m_row(row) {
    RegisterInterface(IID_IKyPrjNodeGroup, static_cast<IKyPrjNodeGroup*>(this));
  }
  HRESULT getOwner(IKyPrjNode** owner) override {
    RETERRIF(!owner, E_POINTER);
    *owner = nullptr;
    NodeRec* r = m_prj->find(m_row);
    RETERRIF(!r, E_FAIL);
    *owner = m_prj->handle(r->parent).Detach();
    return S_OK;
  }
  KyrStringW getName() override {
    NodeRec* r = m_prj->find(m_row);
    return r ? KyrStringW(r->type) : KyrStringW();
  }
  HRESULT getGroup(KyPrjNodeArray& members) override {
    members.RemoveAll();
    NodeRec* r = m_prj->find(m_row);
    RETERRIF(!r, E_FAIL);
    const KYRVariant* v = m_prj->getProp(*r, kSys, L"members");
    if (!v) return S_OK;
    // Members erased since are left out.
    for (const kyrWorkID& id : v->GetWorkIDArray())
      if (NodeRec* n = m_prj->findById(id.m_guid)) members.Add(kyrPrjMakeHandle(m_prj.p, *n));
    return S_OK;
  }
  HRESULT add(IKyPrjNode* node) override { return change(node, true); }
  HRESULT remove(IKyPrjNode* node) override { return change(node, false); }

 private:
  HRESULT change(IKyPrjNode* node, bool add) {
    int64_t row = 0;
    RETERRIF(kyrPrjProjectOf(node, &row) != m_prj.p, E_INVALIDARG);
    NodeRec* r = m_prj->find(m_row);
    RETERRIF(!r, E_FAIL);
    const kyrWorkID id = node->ID();
    const KYRVariant* v = m_prj->getProp(*r, kSys, L"members");
    kyrWorkIDArray ids;
    if (v) ids = v->GetWorkIDArray();
    int32_t at = -1;
    for (int32_t i = 0; i < ids.GetSize(); ++i)
      if (ids[i] == id) at = i;
    if ((at >= 0) == add) return S_FALSE;
    if (add)
      ids.Add(id);
    else
      ids.RemoveAt(at);
    return m_prj->setProp(m_row, kSys, L"members", ids.IsEmpty() ? KYRVariant() : KYRVariant(ids));
  }
  MObjPtr<KyPrjProjectImpl> m_prj;
  int64_t m_row;
};

class Transaction : public IKyPrjTransaction {
 public:
  explicit Transaction(KyPrjProjectImpl* p) : m_prj(p) {
    RegisterInterface(IID_IKyPrjTransaction, static_cast<IKyPrjTransaction*>(this));
    m_prj->enterTransaction();
  }
  ~Transaction() override { LOGERR2(m_prj->leaveTransaction()); }
  HRESULT begin(const kyrWorkID& objNodeId) override {
    m_obj = objNodeId;
    return S_OK;
  }
  kyrWorkID getObjNodeID() override { return m_obj; }

 private:
  MObjPtr<KyPrjProjectImpl> m_prj;
  kyrWorkID m_obj;
};

// An undo group is a transaction: one step until it is released.
class UndoGroup : public IKyObject {
 public:
  explicit UndoGroup(KyPrjProjectImpl* p) : m_prj(p) { m_prj->enterTransaction(); }
  ~UndoGroup() override { LOGERR2(m_prj->leaveTransaction()); }

 private:
  MObjPtr<KyPrjProjectImpl> m_prj;
};

class UndoService : public IKyUndoRedoService {
 public:
  explicit UndoService(KyPrjProjectImpl* p) : m_prj(p) {
    RegisterInterface(IID_IKyUndoRedoService, static_cast<IKyUndoRedoService*>(this));
  }
  HRESULT BeginGroup(IKyObject** group) override {
    RETERRIF(!group, E_POINTER);
    *group = new UndoGroup(m_prj.p);
    return S_OK;
  }
  HRESULT Undo() override { return m_prj->undo(); }
  bool CanUndo() override { return m_prj->canUndo(); }
  HRESULT Redo() override { return m_prj->redo(); }
  bool CanRedo() override { return m_prj->canRedo(); }

 private:
  MObjPtr<KyPrjProjectImpl> m_prj;
};

}  // namespace

MObjPtr<IKyPrjNode> kyrPrjMakeHandle(KyPrjProjectImpl* project, const NodeRec& rec) {
  IKyPrjNode* node = nullptr;
  switch (rec.role) {
    case kInsertion:
      node = new Insertion(project, rec);
      break;
    case kObjNode:
      node = new ObjNode(project, rec);
      break;
    case kObjectGroup:
      node = new ObjectGroup(project, rec);
      break;
    case kMember:
      node = new Member(project, rec);
      break;
    default:
      node = new NodeT<IKyPrjNode>(project, rec, IID_IKyPrjNode);
      break;
  }
  return MObjPtr<IKyPrjNode>(node, false);
}

MObjPtr<IKyPrjNodeGroup> kyrPrjMakeGroup(KyPrjProjectImpl* project, int64_t row) {
  return MObjPtr<IKyPrjNodeGroup>(new NodeGroup(project, row), false);
}

KyPrjProjectImpl* kyrPrjProjectOf(IKyPrjNode* node, int64_t* row) {
  if (!node || !KyrIsValidPtr(node)) return nullptr;
  auto* h = dynamic_cast<HandleBase*>(node);
  if (!h) return nullptr;
  if (row) *row = h->m_row;
  return h->m_prj.p;
}

HRESULT kyrPrjNewTransaction(KyPrjProjectImpl* project, IKyPrjTransaction** transaction) {
  RETERRIF(!transaction, E_POINTER);
  *transaction = new Transaction(project);
  return S_OK;
}

HRESULT kyrPrjNewUndoService(KyPrjProjectImpl* project, IKyUndoRedoService** service) {
  RETERRIF(!service, E_POINTER);
  *service = new UndoService(project);
  return S_OK;
}

}  // namespace kyrprj
