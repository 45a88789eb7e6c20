// The reinforcement project: its public face (IRFProject) and the face the nodes, tasks and the
// manager use (RFProject).
#pragma once

#include "kyrnctl/IKyPrjProject.h"
#include "kyrnctl/KyPrjQuery.h"
#include "project/storage/rfDataStorage.h"

namespace Dererazavizire {
namespace Tasks {
class Container;
}
}  // namespace Dererazavizire

inline constexpr IID IID_IRFProject = KYR_GUID("3F2B7C10-6A4D-4E21-9C55-0B7D1E2A9F61");

struct IRFProject : public virtual IKyObject {
  // The node, loaded from the host project on first access; null when there is none.
  virtual MObjPtr<IRFBase> GetNode(const kyrWorkID& rfid) = 0;
  // A new object node; kind 0 only.
  virtual HRESULT CreateObject(IRFBase** node, int32_t kind, const wchar_t* nodeType) = 0;
  virtual MObjPtr<IRFBase> GetActiveItem() = 0;
  virtual HRESULT SetActiveItem(IRFBase* item) = 0;
  virtual HRESULT ResetActiveItem() = 0;
  // Writes the pending node changes; a failed node write is answered and the node stays changed.
  virtual HRESULT Commit(const kyrWorkID& rfidTriggerObject) = 0;
  // Runs the queued update tasks.
  virtual HRESULT Update() = 0;
  virtual HRESULT UpdateDrawingObjects(bool flag) = 0;
  // The ids of the nodes of the types under the root that also match the filter.
  virtual HRESULT SelectItems(RFIdArray& rfids, const KyrArray<KyrStringW>& nodeTypes, const KyPrjQuery* filter) = 0;
  virtual KyrStringW GetHostProjectName() = 0;
  virtual void SetTag(const KyrStringW& tag) = 0;
  virtual const KyrStringW& GetTag() = 0;

  // Names other parts of the system use.
  HRESULT RunUpdateTasks() { return Update(); }
  HRESULT RunTasks() { return Update(); }
  HRESULT RunProjectTasks() { return Update(); }
  HRESULT UpdateObjects(bool flag = false) { return UpdateDrawingObjects(flag); }
  HRESULT UpdateDocumentObjects(bool flag = false) { return UpdateDrawingObjects(flag); }
  HRESULT CreateRodDistrib(IRFBase** node, const wchar_t* nodeType) { return CreateObject(node, 0, nodeType); }
  MObjPtr<IRFBase> GetObject(const kyrWorkID& rfid) { return GetNode(rfid); }
  KyrStringW GetProjectFileName() { return GetHostProjectName(); }
};

class RFProject : public virtual IRFProject {
 public:
  RFProject() = default;
  RFProject(const RFProject&) = delete;
  RFProject& operator=(const RFProject&) = delete;
  // Binds the project to a host project and loads it.
  virtual HRESULT Init(IKyPrjProject* project, bool showProgress) = 0;
  virtual IKyPrjProject* GetHostProject() = 0;
  // Node id <-> host node.
  virtual kyrWorkID GetNodeID(const kyrWorkID& rfid) = 0;
  virtual kyrWorkID GetRFID(IKyPrjNode* hostNode) = 0;
  // A new node of the type, given an id and registered with the project.
  virtual MObjPtr<IRFBaseInternal> CreateNode(const wchar_t* nodeType) = 0;
  virtual HRESULT RegisterRFObject(IRFBaseInternal* node) = 0;
  virtual Dererazavizire::Tasks::Container& GetTasks() = 0;
  virtual void OnNodeModified(const kyrWorkID& rfid) = 0;
  virtual void OnNodeErased(const kyrWorkID& rfid) = 0;
  virtual HRESULT OnOuterCommandEnded() = 0;
  virtual HRESULT UpdatePartsAndCommit() = 0;
};

// Resolves listener ids through a project.
class RFProjectListenersResolver : public Dererazavizire::Events::ListenersResolver {
 public:
  explicit RFProjectListenersResolver(IRFProject* project) : m_project(project) {}
  Dererazavizire::Events::Listener* Resolve(const kyrWorkID& id) const override;

 private:
  IRFProject* m_project;
};
