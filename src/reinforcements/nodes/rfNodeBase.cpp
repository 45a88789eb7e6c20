#include "nodes/rfNodeBase.h"

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyPrjProject.h"
#include "kyrrt/kyrdebug.h"
#include "project/storage/rfInMemoryStorage.h"

RFBase::RFBase() { registerInterfaces(); }

RFBase::RFBase(const RFBase& other)
    : IKyObject(other),
      m_id(other.m_id),
      m_bErased(other.m_bErased),
      m_bModified(other.m_bModified),
      m_pRFProject(other.m_pRFProject),
      m_events(other.m_events),
      m_idParent(other.m_idParent) {
  registerInterfaces();
}

RFBase::~RFBase() = default;

void RFBase::registerInterfaces() {
  RegisterInterface(IID_IRFBase, static_cast<IRFBase*>(this));
  RegisterInterface(IID_IRFBaseInternal, static_cast<IRFBaseInternal*>(this));
  RegisterInterface(Dererazavizire::Events::IID_Listener, static_cast<Dererazavizire::Events::Listener*>(this));
}

void RFBase::SetModified() {
  m_bModified = true;
  KYR_ASSERT(m_pRFProject);
  if (m_pRFProject) m_pRFProject->OnNodeModified(m_id);
  OnModified();
}

HRESULT RFBase::Erase() {
  RETWARNIF(m_bErased, S_FALSE);
  SetModified();
  m_bErased = true;
  if (m_pRFProject) m_pRFProject->OnNodeErased(m_id);
  return S_OK;
}

bool RFBase::IsActive() {
  if (!m_pRFProject) return false;
  MObjPtr<IRFBase> active = m_pRFProject->GetActiveItem();
  if (!active) return false;
  return IsEqualGUID(active.p->ID().GetGUID(), m_id.GetGUID());
}

HRESULT RFBase::Activate() {
  RETERRIF(!m_pRFProject, E_FAIL);
  if (IsActive()) return S_FALSE;
  return m_pRFProject->SetActiveItem(static_cast<IRFBase*>(this));
}

RFProject* RFBase::GetRFProject() {
  KYR_ASSERT(m_pRFProject);
  return m_pRFProject;
}

HRESULT RFBase::Init() {
  if (!m_id.IsNull()) return S_FALSE;
  CreateID();
  return S_OK;
}

HRESULT RFBase::CreateID() {
  GUID guid{};
  const HRESULT hr = CoCreateGuid(&guid);
  m_id = kyrWorkID(guid);
  return hr;
}

HRESULT RFBase::Write(IRFDataSink* sink) {
  RETERRIF(!sink, E_POINTER);
  dropUnstorableListeners();
  ERRRET2(sink->SetID(m_id));
  ERRRET2(sink->SetProperty(L"node-type", KYRVariant(GetNodeType().c_str())));
  ERRRET2(sink->SetParent(m_idParent));
  ERRRET2(m_events.Save(*sink));
  m_bModified = false;
  return S_OK;
}

HRESULT RFBase::Read(IRFDataSource* source) {
  RETERRIF(!source, E_POINTER);
  kyrWorkID id;
  ERRRET2(source->GetID(id));
  RETERRIF(id.IsNull(), E_FAIL);
  kyrWorkID parent;
  ERRRET2(source->GetParent(parent));
  // Nothing of a record that fails to read is kept.
  Dererazavizire::Events::EventsTable events;
  ERRRET2(events.Load(*source));
  m_id = id;
  m_idParent = parent;
  m_events = events;
  return S_OK;
}

HRESULT RFBase::ForciblyErase() {
  const HRESULT hr = Erase();
  LOGERR2(hr);
  return hr;
}

HRESULT RFBase::EraseForcibly() {
  const HRESULT hr = ForciblyErase();
  LOGERR2(hr);
  return hr;
}

HRESULT RFBase::ReplaceIDs(const RFIdMap& map) {
  kyrWorkID parent;
  m_idParent = map.Lookup(m_idParent, parent) ? parent : kyrWorkID();
  RFInMemoryStorage storage;
  ERRRET2(m_events.Save(storage));
  storage.TranslateIDs(map);
  return m_events.Load(storage);
}

HRESULT RFBase::AddListener(const kyrWorkID& listener, Dererazavizire::Events::Event event) {
  if (m_events.IsRegistered(listener, event)) return S_FALSE;
  SetModified();
  m_events.Add(listener, event);
  return S_OK;
}

HRESULT RFBase::RemoveListener(const kyrWorkID& listener, Dererazavizire::Events::Event event) {
  if (!m_events.IsRegistered(listener, event)) return S_FALSE;
  SetModified();
  m_events.Remove(listener, event);
  return S_OK;
}

void RFBase::fireEvent(Dererazavizire::Events::Event event, void* argument) {
  RFProjectListenersResolver resolver(m_pRFProject);
  m_events.Fire(resolver, event, &m_id, argument);
}

void RFBase::dropUnstorableListeners() {
  if (!m_pRFProject) return;
  KyrArray<std::pair<Dererazavizire::Events::Event, kyrWorkID>> gone;
  m_events.ForEachListener([&](Dererazavizire::Events::Event e, const kyrWorkID& id) {
    if (!m_pRFProject->GetNodeID(id).IsNull()) return;
    MObjPtr<IRFBase> node = m_pRFProject->GetNode(id);
    if (!node || node.p->IsErased()) gone.Add({e, id});
  });
  for (const auto& entry : gone) m_events.Remove(entry.second, entry.first);
}

kyrWorkID RFBase::GetNodeID(IKyPrjNode* hostNode) {
  if (!hostNode) return kyrWorkID();
  KYRVariant value;
  if (SUCCEEDED(hostNode->getProperty(L"RFID", kyPropsObject, value)) && value.GetType() == KYRVariant::kKYRWorkID)
    return value.GetAsWorkID();
  return hostNode->ID();
}
