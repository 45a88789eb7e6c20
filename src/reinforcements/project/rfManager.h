// The reinforcement manager: binds documents to their host projects and each host project to one
// reinforcement project, and tells observers when the active project changes.
#pragma once

#include <map>
#include <set>

#include "kytyp/IKyDocument.h"
#include "module/rfModuleEntry.h"
#include "project/rfProject.h"

// Told when the active project leaves and when one arrives.
struct IRFManagerObserver {
  virtual void OnActiveProjectLeaving() = 0;
  virtual void OnActiveProjectArrived() = 0;

 protected:
  ~IRFManagerObserver() = default;
};

struct IRFManager : public virtual IKyObject {
  virtual MObjPtr<IRFProject> GetProject(bool create, const kyrWorkID& idDoc) = 0;
  virtual MObjPtr<IRFProject> CreateTempProject() = 0;
  virtual HRESULT AddObserver(IRFManagerObserver* observer) = 0;
  virtual HRESULT RemoveObserver(IRFManagerObserver* observer) = 0;
};

struct IRFManagerInternal : public virtual IRFManager {
  IRFManagerInternal() = default;
  IRFManagerInternal(const IRFManagerInternal&) = delete;
  IRFManagerInternal& operator=(const IRFManagerInternal&) = delete;
  virtual void SetCommitting(bool committing) = 0;
  virtual bool IsAfterCommandEnd() = 0;
};

inline constexpr IID CLSID_RFManager = KYR_GUID("B8E8F029-2169-4020-92D2-B003520AFA29");

class RFManager : public IKyProjectsReactor, public virtual IRFManagerInternal {
 public:
  RFManager();
  ~RFManager() override;
  RFManager(const RFManager&) = delete;
  RFManager& operator=(const RFManager&) = delete;

  HRESULT QueryInterface(REFIID iid, void** out) override;
  const IID& getClassID() override { return CLSID_RFManager; }

  // ---- IRFManager ----
  MObjPtr<IRFProject> GetProject(bool create, const kyrWorkID& idDoc) override;
  MObjPtr<IRFProject> CreateTempProject() override;
  HRESULT AddObserver(IRFManagerObserver* observer) override;
  HRESULT RemoveObserver(IRFManagerObserver* observer) override;
  void SetCommitting(bool committing) override { m_iCommitNesting += committing ? 1 : -1; }
  bool IsAfterCommandEnd() override { return m_bAfterCommandEnd; }

  // ---- IKyProjectsReactor ----
  void OnProjectChanged(IKyDocument* doc, IKyPrjProject* oldProject, IKyPrjProject* newProject) override;

  MObjPtr<RFProject> FindProject(bool create, kyrWorkID idDoc);
  static kyrWorkID GetTopDocumentId(IKyDocument* doc);
  int32_t GetCommitNesting() const { return m_iCommitNesting; }
  // Start and stop of the module: registration of the classes and the projects reactor.
  HRESULT Attach();
  void Detach();
  void OnDocumentActivated(IKyDocument* doc);
  void OnDocumentDeactivated();
  size_t GetProjectCount() const { return m_projects.size(); }

 private:
  HRESULT registerProject(IKyPrjProject* project);
  HRESULT unregisterProject(const kyrWorkID& id);
  void notify(bool arrived);

  std::map<kyrWorkID, MObjPtr<RFProject>> m_projects;
  std::vector<kyrWorkID> m_projectOrder;
  std::map<kyrWorkID, kyrWorkID> m_doc2prj;
  std::vector<IRFManagerObserver*> m_observers;
  int32_t m_iCommitNesting = 0;
  std::set<kyrWorkID> m_idRegisteredDocs;
  kyrWorkID m_idActiveDoc;
  bool m_bAfterCommandEnd = false;
  bool m_bSinksWereAttached = false;
  std::set<kyrWorkID> m_idDocsToActivate;
};

// The one manager, made on first call.
RFManager* GetRFManager();
