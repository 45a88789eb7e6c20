#include "project/rfEvents.h"

#include "kyrcore/kyrtrace.h"

namespace Dererazavizire {
namespace Events {

namespace {
KyrStringW listenersName(Event event) {
  KyrStringW name;
  name.Format(L"listeners_%d", int(event));
  return name;
}
}  // namespace

HRESULT EventsTable::Save(IRFDataSink& sink) const {
  KyrArray<int32_t, int32_t> events;
  m_listeners.forEachInOrder([&](const Event& e, const RFIdArray*) { events.Add(e); });
  ERRRET2(sink.SetProperty(L"events", KYRVariant(events)));
  HRESULT hr = S_OK;
  m_listeners.forEachInOrder([&](const Event& e, const RFIdArray* ids) {
    if (FAILED(hr)) return;
    hr = sink.SetRefArray(listenersName(e).c_str(), *ids);
    LOGERR2(hr);
  });
  return FAILED(hr) ? hr : S_OK;
}

HRESULT EventsTable::Load(IRFDataSource& source) {
  m_listeners.RemoveAll();
  KYRVariant events;
  // Nodes without events store nothing.
  if (FAILED(source.GetProperty(L"events", events))) return S_OK;
  RETERRIF(events.GetType() != KYRVariant::kIntArray, E_FAIL);
  for (int32_t e : events.GetIntArray()) {
    RFIdArray ids;
    ERRRET2(source.GetRefArray(listenersName(e).c_str(), ids));
    if (!ids.IsEmpty()) m_listeners.SetAt(e, ids);
  }
  return S_OK;
}

bool EventsTable::IsRegistered(const kyrWorkID& listener, Event event) const {
  const RFIdArray* ids = m_listeners.PLookup(event);
  if (!ids) return false;
  for (const kyrWorkID& id : *ids)
    if (id == listener) return true;
  return false;
}

void EventsTable::Add(const kyrWorkID& listener, Event event) {
  if (IsRegistered(listener, event)) return;
  m_listeners[event].Add(listener);
}

void EventsTable::Remove(const kyrWorkID& listener, Event event) {
  RFIdArray* ids = m_listeners.PLookup(event);
  if (!ids) return;
  for (int32_t i = 0; i < ids->GetSize(); ++i) {
    if ((*ids)[i] == listener) {
      ids->RemoveAt(i);
      return;
    }
  }
}

void EventsTable::Fire(const ListenersResolver& resolver, Event event, const kyrWorkID* sender, void* argument) {
  m_listeners[event];
  // A listener may change this node's listeners while it is called: the set is looked up again on
  // every step.
  for (int32_t i = 0;; ++i) {
    const RFIdArray* ids = m_listeners.PLookup(event);
    if (!ids || i >= ids->GetSize()) break;
    const kyrWorkID id = (*ids)[i];
    Listener* listener = resolver.Resolve(id);
    if (!listener) {
      KYR_TRACE_E(E_FAIL, (L"No listener " + std::wstring(id.ToString().c_str())).c_str());
      continue;
    }
    listener->OnEvent(event, sender, argument);
  }
}

}  // namespace Events
}  // namespace Dererazavizire
