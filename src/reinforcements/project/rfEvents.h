// The events table every project node carries: per event type, the ids of the nodes that listen.
#pragma once

#include "project/storage/rfDataStorage.h"

namespace Dererazavizire {
namespace Events {

class EventsTable {
 public:
  EventsTable() : m_listeners(10, true) {}
  EventsTable(const EventsTable& other) : m_listeners(other.m_listeners) {}
  EventsTable& operator=(const EventsTable& other) {
    m_listeners = other.m_listeners;
    return *this;
  }

  // "events" (the event types) and one "listeners_%d" reference array per type.
  HRESULT Save(IRFDataSink& sink) const;
  HRESULT Load(IRFDataSource& source);
  bool IsRegistered(const kyrWorkID& listener, Event event) const;
  void Add(const kyrWorkID& listener, Event event);
  void Remove(const kyrWorkID& listener, Event event);
  // Calls every listener of the event; an id that no longer resolves is skipped with an error.
  void Fire(const ListenersResolver& resolver, Event event, const kyrWorkID* sender, void* argument);
  // Every (event, listener) pair, in the table's order.
  template <class F>
  void ForEachListener(F&& f) const {
    m_listeners.forEachInOrder([&](const Event& e, const RFIdArray* ids) {
      if (ids)
        for (const kyrWorkID& id : *ids) f(e, id);
    });
  }

 private:
  KyrMapEx<Event, Event, RFIdArray, const RFIdArray&> m_listeners;
};

}  // namespace Events
}  // namespace Dererazavizire
