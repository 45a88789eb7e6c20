// The reinforcement project over one host project: the node registry, loading, change tracking and
// the commit passes, the task loop and the queries.
#pragma once

#include <map>

#include "kytyp/IKyContext.h"
#include "module/rfFactory.h"
#include "project/rfProject.h"
#include "project/tasks/rfTasks.h"

struct IRFManagerInternal;

class RFProjectImpl : public IKyProjectReactor, public virtual RFProject {
 public:
  RFProjectImpl(IRFFactory& factory, IRFManagerInternal* manager);
  ~RFProjectImpl() override;
  RFProjectImpl(const RFProjectImpl&) = delete;
  RFProjectImpl& operator=(const RFProjectImpl&) = delete;

  HRESULT QueryInterface(REFIID iid, void** out) override;

  // ---- IRFProject ----
  MObjPtr<IRFBase> GetNode(const kyrWorkID& rfid) override;
  HRESULT CreateObject(IRFBase** node, int32_t kind, const wchar_t* nodeType) override;
  MObjPtr<IRFBase> GetActiveItem() override { return GetNode(m_rfidActiveItem); }
  HRESULT SetActiveItem(IRFBase* item) override;
  HRESULT ResetActiveItem() override {
    m_rfidActiveItem.SetNull();
    return S_OK;
  }
  HRESULT Commit(const kyrWorkID& rfidTriggerObject) override;
  HRESULT Update() override;
  HRESULT UpdateDrawingObjects(bool flag) override;
  HRESULT SelectItems(RFIdArray& rfids, const KyrArray<KyrStringW>& nodeTypes, const KyPrjQuery* filter) override;
  KyrStringW GetHostProjectName() override;
  void SetTag(const KyrStringW& tag) override { m_msTag = tag; }
  const KyrStringW& GetTag() override { return m_msTag; }

  // ---- RFProject ----
  HRESULT Init(IKyPrjProject* project, bool showProgress) override;
  IKyPrjProject* GetHostProject() override { return m_pProject.p; }
  kyrWorkID GetNodeID(const kyrWorkID& rfid) override;
  kyrWorkID GetRFID(IKyPrjNode* hostNode) override;
  MObjPtr<IRFBaseInternal> CreateNode(const wchar_t* nodeType) override;
  HRESULT RegisterRFObject(IRFBaseInternal* node) override;
  Dererazavizire::Tasks::Container& GetTasks() override { return m_tasks; }
  void OnNodeModified(const kyrWorkID& rfid) override;
  void OnNodeErased(const kyrWorkID& rfid) override;
  HRESULT OnOuterCommandEnded() override;
  HRESULT UpdatePartsAndCommit() override;

  // ---- IKyProjectReactor ----
  void OnProjectUpdated(IKyPrjProject* project) override;

  // ---- loading and the passes ----
  HRESULT LoadAllItems();
  void Reset();
  int32_t CommitCreated(RFIdSet& ids, bool bDoc);
  int32_t CommitWritten(RFIdSet& ids, bool bDoc);
  int32_t CommitErased(bool bDoc);
  // Passes run; stops at the limit with the error logged, the rest waits for the next flush.
  int32_t RunTasksLoop();
  void RunTaskPass();
  void ForgetNode(const kyrWorkID& rfid);
  HRESULT CreateHostNode(IRFBaseInternal* node);
  HRESULT WriteNode(IRFBaseInternal* node);
  // Nodes are project-wide unless they are document nodes; the node classes come with the items.
  static bool IsProjectWideNode(IRFBase* node);
  RFCache& GetCache() { return m_cache; }
  const RFIdArray& GetNodesForSpecifications() const { return m_rfidsForUpdateSpecifications; }

 private:
  void recordHostNode(const kyrWorkID& rfid, const kyrWorkID& hostId, const KyrStringW& type);
  bool hasPendingChanges();
  MObjPtr<IKyPrjNode> root(bool create);
  template <class F>
  void forEachCached(F&& f);

  std::map<kyrWorkID, kyrWorkID> m_rf2host, m_host2rf;
  RFCache m_cache;
  // Node-type index: the ids in order, and the same ids as a set for the membership test.
  struct TypeIndex {
    RFIdArray ids;
    RFIdSet known;
  };
  bool indexNode(const KyrStringW& type, const kyrWorkID& rfid);
  std::map<std::wstring, TypeIndex> m_rfidsByNodeType;
  kyrWorkID m_rfidActiveItem;
  bool m_bUpdateAllSpecifications = false;
  RFIdArray m_rfidsForUpdateSpecifications;
  bool m_bSuppressReactor = false;
  RFIdSet m_rfidsNewDocObjects;
  MObjPtr<IKyPrjProject> m_pProject;
  Dererazavizire::Tasks::Container m_tasks;
  KyrStringW m_msTag;
  IKyProgressMeter* m_pProgress = nullptr;
  IRFFactory* m_pFactory;
  IRFManagerInternal* m_pManager;
  RFIdSet m_idsUnbindOnly;
  // The first failure of a node write within one commit.
  HRESULT m_hrWrite = S_OK;
};
