// The root of every reinforcement project node: identity, parent, owning project, the changed and
// erased flags, the listeners table and the part of the node record every node shares.
#pragma once

#include "module/rfBase.h"
#include "project/rfEvents.h"
#include "project/rfProject.h"

class IKyPrjNode;

class RFBase : public virtual IRFBaseInternal, public virtual Dererazavizire::Events::Listener {
 public:
  RFBase();
  RFBase(const RFBase& other);
  RFBase& operator=(const RFBase&) = delete;
  ~RFBase() override;

  const IID& getClassID() override { return IID_IRFBase; }
  const kyrWorkID& ID() override { return m_id; }

  // ---- IEraseable ----
  HRESULT Erase() override;
  bool IsErased() override { return m_bErased; }

  // ---- IRFBase ----
  bool IsActive() override;
  HRESULT Activate() override;
  IRFProject* GetProject() override { return m_pRFProject; }
  HRESULT SaveToRegistry() override { return S_FALSE; }
  HRESULT LoadFromRegistry() override { return S_FALSE; }

  // ---- IRFBaseInternal ----
  void SetRFProject(RFProject* project) override { m_pRFProject = project; }
  RFProject* GetRFProject() override;
  HRESULT Init() override;
  HRESULT Read(IRFDataSource* source) override;
  HRESULT Write(IRFDataSink* sink) override;
  HRESULT ReadForeignData(IRFDataSource*) override { return S_OK; }
  HRESULT ForciblyErase() override;
  HRESULT EraseForcibly() override;
  HRESULT ScheduleTasks() override { return S_OK; }
  bool IsModified() override { return m_bModified; }
  HRESULT ReplaceIDs(const RFIdMap& map) override;
  HRESULT CreateID() override;
  HRESULT AddListener(const kyrWorkID& listener, Dererazavizire::Events::Event event) override;
  HRESULT RemoveListener(const kyrWorkID& listener, Dererazavizire::Events::Event event) override;

  // ---- Listener ----
  void OnEvent(Dererazavizire::Events::Event, const kyrWorkID*, void*) override {}

  // Names other parts of the system use.
  HRESULT SetActive() { return Activate(); }
  IRFProject* GetProjectObject() { return GetProject(); }
  HRESULT ScheduleUpdate() { return ScheduleTasks(); }
  HRESULT RemapIDs(const RFIdMap& map) { return ReplaceIDs(map); }

  void SetModified();
  const kyrWorkID& GetParentID() const { return m_idParent; }
  // Drops the interface from the list the object reports (a copy that stops being of a kind).
  void RemoveIIDFromList(REFIID iid) { IKyObject::RemoveIID(iid); }
  // The node id of a host node without loading the node: its "RFID" when that is a work id, else
  // the host node's own id; null for no node.
  static kyrWorkID GetNodeID(IKyPrjNode* hostNode);

 protected:
  // Called last by SetModified.
  virtual void OnModified() {}
  void fireEvent(Dererazavizire::Events::Event event, void* argument);
  void SetParentID(const kyrWorkID& parent) { m_idParent = parent; }

  kyrWorkID m_id;
  bool m_bErased = false;
  bool m_bModified = false;
  RFProject* m_pRFProject = nullptr;
  Dererazavizire::Events::EventsTable m_events;
  kyrWorkID m_idParent;

 private:
  void registerInterfaces();
  // Listener ids of erased nodes that never reached the host project: they cannot be stored.
  void dropUnstorableListeners();
};
