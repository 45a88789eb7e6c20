// The node factory and the node-type sets.
#include "rfFactory.h"

#include "kyrcore/kyrtrace.h"
#include "kyrrt/kyrdebug.h"

RFObjectsFactory::~RFObjectsFactory() {
  m_creators.forEachInOrder([](const KyrStringW&, Creator* const* creator) {
    if (creator) delete *creator;
  });
}

MObjPtr<IRFBaseInternal> RFObjectsFactory::Create(const KyrStringW& nodeType) {
  Creator* creator = nullptr;
  if (!m_creators.Lookup(nodeType, creator) || !creator) return MObjPtr<IRFBaseInternal>();
  MObjPtr<IRFBaseInternal> made = creator->Create();
  if (!made) return made;
  return MObjPtr<IRFBaseInternal>(IRFBaseInternalPtr(made.p).p);
}

HRESULT RFObjectsFactory::RegisterObject4NodeType(const KyrStringW& nodeType, Creator* creator) {
  if (nodeType.IsEmpty()) {
    KYR_TRACE_E(E_INVALIDARG, L"Attempt to register factory for empty nodetype");
    KYR_ASSERT(!nodeType.IsEmpty());
    delete creator;
    return E_INVALIDARG;
  }
  if (m_creators.Exist(nodeType)) {
    KyrStringW text;
    text.Format(L"Attempt to register duplicate factory for \"%s\"", nodeType.c_str());
    KYR_TRACE_E(DISP_E_OVERFLOW, text.c_str());
    KYR_ASSERT(!m_creators.Exist(nodeType));
    delete creator;
    return DISP_E_OVERFLOW;
  }
  m_creators[nodeType] = creator;
  return S_OK;
}

bool RFObjectsFactory::IsRegistered(const KyrStringW& nodeType) { return m_creators.Exist(nodeType); }

bool RFObjectsFactory::GetNodeTypes(KyrArray<KyrStringW>& types) {
  types.RemoveAll();
  if (m_creators.IsEmpty()) return false;
  types.SetSize(0, int32_t(m_creators.GetCount()));
  m_creators.forEachInOrder([&](const KyrStringW& type, Creator* const*) { types.Add(type); });
  return true;
}

HRESULT RFNodeTypes::SetInterfacesForNodeType(const wchar_t* nodeType, const KyrArray<IID, const IID&>& iids) {
  RETERRIF(!nodeType, E_INVALIDARG);
  const KyrStringW type(nodeType);
  auto listed = [&](const IID& iid) {
    for (const IID& i : iids)
      if (IsEqualIID(i, iid)) return true;
    return false;
  };
  m_sets.forEachInOrder([&](const IID& iid, const RFNodeTypeSet* set) {
    if (set && !listed(iid)) const_cast<RFNodeTypeSet*>(set)->RemoveKey(type);
  });
  for (const IID& iid : iids) m_sets[iid].Add(type);
  return S_OK;
}

const RFNodeTypeSet& RFNodeTypes::GetNodeTypesForInterface(const IID& iid) {
  static const RFNodeTypeSet& empty = *new RFNodeTypeSet();
  const RFNodeTypeSet* found = m_sets.PLookup(iid);
  return found ? *found : empty;
}

namespace Dererazavizire {
IRFFactory& Factory() {
  static RFObjectsFactory factory;
  return factory;
}
IRFNodeTypes& NodeTypes() {
  static RFNodeTypes types;
  return types;
}
}  // namespace Dererazavizire
