#include "project/storage/rfProjectStorage.h"

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "project/rfProject.h"

namespace {
constexpr DWORD kKind = kyPropsObject;

bool isRefValue(const KYRVariant& value) {
  return value.GetType() == KYRVariant::kKYRWorkID || value.GetType() == KYRVariant::kWorkIDArray;
}

MObjPtr<IKyPrjNode> rootOf(IKyPrjProject* project, bool create) {
  MObjPtr<IKyPrjNode> root;
  if (project) project->getRootNode(&root.p, kRFRootNodeType, create);
  return root;
}

MObjPtr<IKyPrjNodeGroup> firstGroup(const KyPrjGroupArray& groups) {
  return groups.IsEmpty() ? MObjPtr<IKyPrjNodeGroup>() : groups[0];
}
}  // namespace

KyPrjQuery RFNodeTypesQuery(const KyrArray<KyrStringW>& nodeTypes) {
  KyPrjQuery query;
  bool first = true;
  for (const KyrStringW& type : nodeTypes) {
    const KyPrjQuery term = KyPrjQuery::type(type.c_str());
    query = first ? term : KyPrjQuery::or_(query, term);
    first = false;
  }
  return query;
}

// ---- common ----

RFProjectStorageBase::RFProjectStorageBase(IKyPrjProject* project, const kyrWorkID& nodeId, RFProject* rfProject)
    : m_pProject(project), m_pRFProject(rfProject) {
  if (project && !nodeId.IsNull()) project->getNode(nodeId, &m_pNode.p);
  if (m_pNode) m_pNode->getInsertions(m_insertions, false);
}

HRESULT RFProjectStorageBase::check(bool needProject) const {
  RETERRIF(!m_pNode, E_FAIL);
  RETERRIF(needProject && !m_pProject, E_FAIL);
  RETERRIF(!m_pRFProject, E_FAIL);
  return S_OK;
}

MObjPtr<IKyPrjNode> RFProjectStorageBase::nodeOf(const kyrWorkID& rfid) {
  MObjPtr<IKyPrjNode> node;
  const kyrWorkID id = m_pRFProject ? m_pRFProject->GetNodeID(rfid) : kyrWorkID();
  if (!id.IsNull() && m_pProject) m_pProject->getNode(id, &node.p);
  return node;
}

kyrWorkID RFProjectStorageBase::rfidOf(IKyPrjNode* node) {
  return node && m_pRFProject ? m_pRFProject->GetRFID(node) : kyrWorkID();
}

// ---- sink ----

HRESULT RFProjectStorageSink::SetID(const kyrWorkID& id) {
  RETERRIF(id.IsNull(), E_FAIL);
  RETERRIF(!m_pNode, E_FAIL);
  return m_pNode->setProperty(L"RFID", kKind, KYRVariant(id));
}

HRESULT RFProjectStorageSink::SetProperty(const wchar_t* name, const KYRVariant& value) {
  RETERRIF(!name, E_INVALIDARG);
  if (isRefValue(value)) return E_ACCESSDENIED;
  if (m_bPacked) return RFPutProperty(m_props, name, value);
  RETERRIF(!m_pNode, E_FAIL);
  return m_pNode->setProperty(name, kKind, value);
}

HRESULT RFProjectStorageSink::SetBiRef(const wchar_t* name, const kyrWorkID& rfid) {
  ERRRET2(check(true));
  KyPrjGroupArray groups;
  ERRRET2(m_pNode->groupedBy(groups, name));
  LOGERRIF(groups.GetCount() > 1, E_UNEXPECTED);
  MObjPtr<IKyPrjNodeGroup> old = firstGroup(groups);
  if (rfid.IsNull()) return old ? old->remove(m_pNode.p) : S_FALSE;
  const kyrWorkID target = m_pRFProject->GetNodeID(rfid);
  RETERRIF(target.IsNull(), E_FAIL);
  if (old) {
    MObjPtr<IKyPrjNode> owner;
    if (SUCCEEDED(old->getOwner(&owner.p)) && owner && owner->ID() == target) return S_FALSE;
    LOGERR2(old->remove(m_pNode.p));
  }
  MObjPtr<IKyPrjNode> targetNode;
  m_pProject->getNode(target, &targetNode.p);
  RETERRIF(!targetNode, E_FAIL);
  KyPrjGroupArray own;
  LOGERR2(targetNode->getGroups(own, false, name));
  LOGERRIF(own.GetCount() > 1, E_UNEXPECTED);
  MObjPtr<IKyPrjNodeGroup> group = firstGroup(own);
  if (!group) {
LOGERR2(targetNode->createGroup(&group.p, name));}
  RETERRIF(!group, E_FAIL);
  return group->add(m_pNode.p);
}

HRESULT RFProjectStorageSink::SetUniRef(const wchar_t* name, const kyrWorkID& rfid) {
  RETERRIF(!m_pNode || !m_pRFProject, E_FAIL);
  if (rfid.IsNull()) return m_pNode->setProperty(name, kKind, KYRVariant());
  const kyrWorkID target = m_pRFProject->GetNodeID(rfid);
  RETERRIF(target.IsNull(), E_FAIL);
  return m_pNode->setProperty(name, kKind, KYRVariant(target));
}

HRESULT RFProjectStorageSink::SetRefArray(const wchar_t* name, const RFIdArray& rfids) {
  RETERRIF(!m_pNode || !m_pRFProject, E_FAIL);
  if (rfids.IsEmpty()) return m_pNode->setProperty(name, kKind, KYRVariant());
  kyrWorkIDArray ids;
  for (const kyrWorkID& rfid : rfids) {
    const kyrWorkID id = m_pRFProject->GetNodeID(rfid);
    RETERRIF(id.IsNull(), E_FAIL);
    ids.Add(id);
  }
  return m_pNode->setProperty(name, kKind, KYRVariant(ids));
}

HRESULT RFProjectStorageSink::SetDocument(const kyrWorkID& docId) {
  RETERRIF(!m_pNode, E_FAIL);
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getDocument(docId) : nullptr;
  RETERRIF(!doc, E_FAIL);
  LOGWARNIF(m_insertions.GetCount() > 1, S_FALSE);
  if (m_insertions.IsEmpty()) {
    MObjPtr<IKyInsertionNode> created;
    LOGERR2(m_pNode->createInsertion(&created.p, 0, nullptr));
    if (created) m_insertions.Add(created);
  }
  RETERRIF(m_insertions.IsEmpty(), E_FAIL);
  IKyInsertionNode* ins = m_insertions[0];
  if (kyrWorkID(ins->getDocumentID()) == kyrWorkID(doc->getGUID())) return S_FALSE;
  return ins->moveToDocument(doc->getGUID());
}

HRESULT RFProjectStorageSink::SetObject(const GUID& object) {
  RETERRIF(m_insertions.IsEmpty(), E_FAIL);
  IKyInsertionNode* ins = m_insertions[0];
  kyrWorkIDArray bound;
  ins->getObjectIDs(bound);
  LOGWARNIF(bound.GetCount() > 1, S_FALSE);
  if (!bound.IsEmpty() && bound[0] == object) return S_FALSE;
  MObjPtr<IKyDocument> doc;
  ins->getDocument(&doc.p);
  RETERRIF(!doc, E_FAIL);
  IKyObject* entity = gpKyObjManager ? gpKyObjManager->getObject(kyrWorkID(object)) : nullptr;
  RETERRIF(!entity, E_FAIL);
  return ins->attachObject(entity);
}

HRESULT RFProjectStorageSink::UpdateObject() {
  RETERRIF(m_insertions.IsEmpty(), E_FAIL);
  KyPrjObjNodeArray objects;
  m_insertions[0]->getObjNodes(objects);
  LOGWARNIF(objects.GetCount() > 1, S_FALSE);
  RETERRIF(objects.IsEmpty(), E_FAIL);
  return objects[0]->update();
}

HRESULT RFProjectStorageSink::SetLink(const kyrWorkID& rfid) {
  ERRRET2(check(true));
  if (rfid.IsNull()) return m_pNode->setAsLink(nullptr);
  const kyrWorkID target = m_pRFProject->GetNodeID(rfid);
  RETWARNIF(target.IsNull(), E_FAIL);
  MObjPtr<IKyPrjNode> node;
  m_pProject->getNode(target, &node.p);
  RETERRIF(!node, E_FAIL);
  return m_pNode->setAsLink(node.p);
}

HRESULT RFProjectStorageSink::SetParent(const kyrWorkID& rfid) {
  ERRRET2(check(true));
  MObjPtr<IKyPrjNode> oldParent;
  m_pNode->getParent(&oldParent.p);
  RETERRIF(!oldParent, E_FAIL);
  MObjPtr<IKyPrjNode> parent;
  if (rfid.IsNull()) {
    parent = rootOf(m_pProject.p, true);
  } else {
    const kyrWorkID id = m_pRFProject->GetNodeID(rfid);
    RETERRIF(id.IsNull(), E_FAIL);
    m_pProject->getNode(id, &parent.p);
  }
  RETERRIF(!parent, E_FAIL);
  if (parent->ID() == oldParent->ID()) return S_FALSE;
  return parent->addChild(m_pNode.p, false);
}

MObjPtr<IKyInsertionNode> RFProjectStorageSink::freshInsertion() {
  KyPrjInsertionArray insertions;
  if (m_pNode) m_pNode->getInsertions(insertions, false);
  LOGWARNIF(insertions.GetCount() > 1, S_FALSE);
  return insertions.IsEmpty() ? MObjPtr<IKyInsertionNode>() : insertions[0];
}

HRESULT RFProjectStorageSink::SetOrigin(const KyGePoint3d& point) {
  RETERRIF(!m_pNode, E_FAIL);
  MObjPtr<IKyInsertionNode> ins = freshInsertion();
  RETWARNIF(!ins, E_FAIL);
  return ins->setOrigin(point);
}

HRESULT RFProjectStorageSink::SetDirection(const KyGeVector3d& vector) {
  RETERRIF(!m_pNode, E_FAIL);
  MObjPtr<IKyInsertionNode> ins = freshInsertion();
  RETWARNIF(!ins, E_FAIL);
  return ins->setDirection(vector);
}

HRESULT RFProjectStorageSink::Write() {
  ERRRET2(check(true));
  if (!m_bPacked) {
    m_pNode->setProperty(L"AllProperties", kKind, KYRVariant());
    return S_OK;
  }
  auto type = m_props.find(L"node-type");
  if (type != m_props.end()) m_pNode->setProperty(L"node-type", kKind, type->second);
  KyrStringArray names;
  KYRVariantArray values;
  for (const auto& [name, value] : m_props) {
    names.Add(KyrStringW(name.c_str()));
    values.Add(value);
  }
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  RETERRIF(!stream, E_OUTOFMEMORY);
  ERRRET2(stream->putStringArr(names));
  ERRRET2(stream->putVariantArr(values));
  KyrStringW text;
  ERRRET2(stream->saveToString(text, false));
  return m_pNode->setProperty(L"AllProperties", kKind, KYRVariant(text));
}

// ---- source ----

HRESULT RFProjectStorageSource::LoadAllProperties() {
  ERRRET2(check(true));
  m_props.clear();
  KYRVariant packed;
  if (FAILED(m_pNode->getProperty(L"AllProperties", kKind, packed)) || packed.GetType() != KYRVariant::kString)
    return S_OK;
  m_bPacked = true;
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  RETERRIF(!stream, E_OUTOFMEMORY);
  KyrStringArray names;
  KYRVariantArray values;
  ERRRET2(stream->loadFromString(packed.GetAsStringPtr()));
  ERRRET2(stream->getStringArr(names));
  ERRRET2(stream->getVariantArr(values));
  RETERRIF(names.GetCount() != values.GetCount(), E_FAIL);
  for (int32_t i = 0; i < names.GetCount(); ++i) m_props[names[i].c_str()] = values[i];
  return S_OK;
}

HRESULT RFProjectStorageSource::GetPropertyNames(KyrStringArray& names) {
  names.RemoveAll();
  if (m_bPacked) {
    for (const auto& [name, value] : m_props) names.Add(KyrStringW(name.c_str()));
    return S_OK;
  }
  RETERRIF(!m_pNode, E_FAIL);
  return m_pNode->getPropertyNames(names, kKind);
}

HRESULT RFProjectStorageSource::GetID(kyrWorkID& id) {
  RETERRIF(!m_pNode, E_FAIL);
  KYRVariant value;
  ERRRET2(m_pNode->getProperty(L"RFID", kKind, value));
  RETERRIF(value.GetType() != KYRVariant::kKYRWorkID, E_FAIL);
  id = value.GetAsWorkID();
  LOGWARNIF(id.IsNull(), S_FALSE);
  return S_OK;
}

HRESULT RFProjectStorageSource::GetProperty(const wchar_t* name, KYRVariant& value) {
  RETERRIF(!name, E_INVALIDARG);
  if (m_bPacked) {
    auto it = m_props.find(name);
    if (it == m_props.end()) return E_FAIL;
    value = it->second;
    return S_OK;
  }
  if (!m_pNode) return E_FAIL;
  return m_pNode->getProperty(name, kKind, value);
}

HRESULT RFProjectStorageSource::GetBiRef(const wchar_t* name, kyrWorkID& rfid) {
  rfid.SetNull();
  RETERRIF(!m_pNode || !m_pRFProject, E_FAIL);
  KyPrjGroupArray groups;
  ERRRET2(m_pNode->groupedBy(groups, name));
  LOGWARNIF(groups.GetCount() > 1, S_FALSE);
  if (groups.IsEmpty()) return S_OK;
  MObjPtr<IKyPrjNode> owner;
  groups[0]->getOwner(&owner.p);
  RETERRIF(!owner, E_UNEXPECTED);
  rfid = rfidOf(owner.p);
  return rfid.IsNull() ? E_FAIL : S_OK;
}

HRESULT RFProjectStorageSource::GetUniRef(const wchar_t* name, kyrWorkID& rfid) {
  rfid.SetNull();
  RETERRIF(!m_pNode || !m_pRFProject, E_FAIL);
  KYRVariant value;
  if (FAILED(m_pNode->getProperty(name, kKind, value))) return S_OK;
  RETERRIF(value.GetType() != KYRVariant::kKYRWorkID, E_FAIL);
  const kyrWorkID id = value.GetAsWorkID();
  if (id.IsNull()) return S_OK;
  MObjPtr<IKyPrjNode> node;
  if (m_pProject) m_pProject->getNode(id, &node.p);
  RETERRIF(!node, E_FAIL);
  rfid = rfidOf(node.p);
  return rfid.IsNull() ? E_FAIL : S_OK;
}

HRESULT RFProjectStorageSource::GetRefArray(const wchar_t* name, RFIdArray& rfids) {
  RETERRIF(!m_pNode || !m_pRFProject, E_FAIL);
  rfids.RemoveAll();
  KYRVariant value;
  if (FAILED(m_pNode->getProperty(name, kKind, value))) return S_OK;
  RETERRIF(value.GetType() != KYRVariant::kWorkIDArray, E_FAIL);
  for (const kyrWorkID& id : value.GetWorkIDArray()) {
    MObjPtr<IKyPrjNode> node;
    if (m_pProject) m_pProject->getNode(id, &node.p);
    LOGERRIF(!node, E_FAIL);
    const kyrWorkID rfid = rfidOf(node.p);
    LOGERRIF(rfid.IsNull(), E_FAIL);
    // The count stays as stored: a lost node leaves a null id in its place.
    rfids.Add(rfid);
  }
  return S_OK;
}

HRESULT RFProjectStorageSource::GetDocument(GUID& doc) {
  doc = GUID{};
  LOGWARNIF(m_insertions.GetCount() > 1, S_FALSE);
  if (!m_insertions.IsEmpty()) doc = m_insertions[0]->getDocumentID();
  return S_OK;
}

HRESULT RFProjectStorageSource::GetObject(GUID& object) {
  object = GUID{};
  if (m_insertions.IsEmpty()) return S_OK;
  kyrWorkIDArray ids;
  m_insertions[0]->getObjectIDs(ids);
  LOGWARNIF(ids.GetCount() > 1, S_FALSE);
  if (!ids.IsEmpty()) object = ids[0].m_guid;
  return S_OK;
}

HRESULT RFProjectStorageSource::GetLink(kyrWorkID& rfid) {
  rfid.SetNull();
  RETERRIF(!m_pNode || !m_pRFProject, E_FAIL);
  MObjPtr<IKyPrjNode> target;
  m_pNode->getLinkTarget(&target.p);
  if (!target) return S_OK;
  rfid = rfidOf(target.p);
  return rfid.IsNull() ? E_FAIL : S_OK;
}

HRESULT RFProjectStorageSource::GetParent(kyrWorkID& rfid) {
  rfid.SetNull();
  RETERRIF(!m_pNode || !m_pRFProject, E_FAIL);
  MObjPtr<IKyPrjNode> parent;
  m_pNode->getParent(&parent.p);
  RETERRIF(!parent, E_FAIL);
  MObjPtr<IKyPrjNode> root = rootOf(m_pProject.p, false);
  RETERRIF(!root, E_FAIL);
  if (parent->ID() == root->ID()) return S_OK;
  rfid = rfidOf(parent.p);
  return rfid.IsNull() ? E_FAIL : S_OK;
}

HRESULT RFProjectStorageSource::GetOrigin(KyGePoint3d& point) {
  LOGWARNIF(m_insertions.GetCount() > 1, S_FALSE);
  if (m_insertions.IsEmpty()) return E_FAIL;
  point = m_insertions[0]->getOrigin();
  return S_OK;
}

HRESULT RFProjectStorageSource::GetDirection(KyGeVector3d& vector) {
  LOGWARNIF(m_insertions.GetCount() > 1, S_FALSE);
  if (m_insertions.IsEmpty()) return E_FAIL;
  vector = m_insertions[0]->getDirection();
  return S_OK;
}

// ---- foreign source ----

HRESULT RFProjectStorageForeignSource::GetChildren(RFIdSet& rfids, const RFTypeSet& nodeTypes) {
  RETERRIF(nodeTypes.IsEmpty(), E_INVALIDARG);
  RETERRIF(!m_pNode, E_FAIL);
  rfids.RemoveAll();
  KyrArray<KyrStringW> types;
  nodeTypes.forEachInOrder([&](const KyrStringW& t, const BYTE*) { types.Add(t); });
  KyPrjNodeArray children;
  ERRRET2(m_pNode->selectChilds(children, RFNodeTypesQuery(types).c_str(), false));
  for (const MObjPtr<IKyPrjNode>& child : children) {
    const kyrWorkID rfid = rfidOf(child.p);
    if (!rfid.IsNull()) rfids.Add(rfid);
  }
  return S_OK;
}

HRESULT RFProjectStorageForeignSource::GetLinks(RFIdSet& rfids, const RFTypeSet& nodeTypes) {
  RETERRIF(nodeTypes.IsEmpty(), E_INVALIDARG);
  RETERRIF(!m_pNode, E_FAIL);
  rfids.RemoveAll();
  KyPrjNodeArray links;
  HRESULT hr = S_OK;
  nodeTypes.forEachInOrder([&](const KyrStringW& t, const BYTE*) {
    if (FAILED(hr)) return;
    KyPrjNodeArray some;
    hr = m_pNode->getLinked(some, t.c_str());
    for (const MObjPtr<IKyPrjNode>& n : some) links.Add(n);
  });
  ERRRET2(hr);
  for (const MObjPtr<IKyPrjNode>& link : links) {
    const kyrWorkID rfid = rfidOf(link.p);
    if (!rfid.IsNull()) rfids.Add(rfid);
  }
  return S_OK;
}

HRESULT RFProjectStorageForeignSource::GetRefs(RFIdSet& rfids, const RFTypeSet& nodeTypes, const wchar_t* name) {
  RETERRIF(nodeTypes.IsEmpty(), E_INVALIDARG);
  ERRRET2(check(true));
  rfids.RemoveAll();
  KyPrjGroupArray groups;
  ERRRET2(m_pNode->getGroups(groups, false, name));
  LOGWARNIF(groups.GetCount() > 1, S_FALSE);
  if (groups.IsEmpty()) return S_OK;
  KyPrjNodeArray members;
  ERRRET2(groups[0]->getGroup(members));
  for (const MObjPtr<IKyPrjNode>& member : members) {
    CONTINUEERRIF(!member, E_UNEXPECTED);
    if (!nodeTypes.contains(member->getType())) continue;
    const kyrWorkID rfid = rfidOf(member.p);
    if (!rfid.IsNull()) rfids.Add(rfid);
  }
  return S_OK;
}
