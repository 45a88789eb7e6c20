// Project tasks: work queued by kind while nodes change and run later in the table's order; the
// kinds that must survive saving keep their node ids in the host tree ("Tasks" / "Task").
#pragma once

#include <functional>
#include <vector>

#include "project/rfProject.h"

namespace Dererazavizire {
namespace Tasks {

typedef int32_t TaskKind;
inline constexpr int32_t kTaskKinds = 19;
inline constexpr int32_t kMaxTaskPasses = 50;

struct IRFTaskDataSink {
  virtual HRESULT Put(const wchar_t* name, const RFIdSet& ids) = 0;

 protected:
  ~IRFTaskDataSink() = default;
};
struct IRFTaskDataSource {
  virtual HRESULT Get(const wchar_t* name, RFIdSet& ids) = 0;

 protected:
  ~IRFTaskDataSource() = default;
};

// A position request; the item one carries the item.
struct PositionRequest {
  int32_t itemType = 0;
  KyrStringW subtype;
};
struct ItemPositionRequest {
  kyrWorkID item;
  int32_t itemType = 0;
  KyrStringW subtype;
};

class IRFProjectTask : public IMObject {
 public:
  // The argument's type depends on the kind: a node id, a PositionRequest or an ItemPositionRequest.
  virtual HRESULT Add(const void* arg) = 0;
  virtual HRESULT Execute(RFProject& project) = 0;
  virtual bool HasWork(RFProject& project) = 0;
  virtual HRESULT Write(IRFTaskDataSink&) { return E_NOTIMPL; }
  virtual HRESULT Read(IRFTaskDataSource&) { return E_NOTIMPL; }
};

// The work of a kind is done by the part of the project it belongs to; it takes the queued ids and
// leaves in them what it could not do yet.
typedef std::function<HRESULT(RFProject& project, RFIdSet& ids)> TaskWork;
void SetTaskWork(TaskKind kind, TaskWork work);

class ITaskSet {
 public:
  virtual int32_t GetCount() = 0;
  virtual void GetRunOrder(KyrArray<int32_t, int32_t>& kinds) = 0;
  virtual MObjPtr<IRFProjectTask> CreateTask(TaskKind kind) = 0;
  virtual int32_t GetStoreID(TaskKind kind) = 0;
  virtual TaskKind GetKindByStoreID(int32_t storeId) = 0;

 protected:
  ~ITaskSet() = default;
};
ITaskSet& DefaultTaskSet();

typedef KyrHashsetEx<int32_t, int32_t> KindSet;
KindSet GroupA();
KindSet GroupB();
KindSet PartsGroup();

class IScheduler {
 public:
  virtual HRESULT Schedule(TaskKind kind, const void* arg) = 0;
  virtual void Run(const KindSet& kinds) = 0;

 protected:
  ~IScheduler() = default;
};

class Container : public IScheduler {
 public:
  explicit Container(RFProject& project) : m_set(&DefaultTaskSet()), m_project(project) {}
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  HRESULT Schedule(TaskKind kind, const void* arg) override;
  HRESULT Schedule(TaskKind kind, const kyrWorkID& id) { return Schedule(kind, static_cast<const void*>(&id)); }
  void Run(const KindSet& kinds) override;
  bool HasWork();
  MObjPtr<IRFProjectTask> GetTask(TaskKind kind);
  // DISP_E_OVERFLOW when the kind already has a task (which stays).
  HRESULT SetTask(TaskKind kind, IRFProjectTask* task);
  void GetKinds(KyrArray<int32_t, int32_t>& kinds);
  void Clear() { m_tasks.clear(); }
  ITaskSet* GetTaskSet() { return m_set; }

 private:
  ITaskSet* m_set;
  RFProject& m_project;
  // At most one task per kind, in the order they were added.
  std::vector<std::pair<TaskKind, MObjPtr<IRFProjectTask>>> m_tasks;
};

// The stored tasks of a project in its host tree.
class Storage {
 public:
  static Storage InProject(IKyPrjProject* hostProject, RFProject* rfproject) { return Storage(hostProject, rfproject); }
  HRESULT readTasks(Container& container);
  HRESULT writeTasks(Container& container);
  HRESULT eraseAbsentTasks(const KindSet& storeIds);
  MObjPtr<IKyPrjNode> findTaskNode(int32_t storeId);
  MObjPtr<IKyPrjNode> createTaskNode(int32_t storeId);

 private:
  Storage(IKyPrjProject* hostProject, RFProject* rfproject) : m_project(hostProject), m_rfproject(rfproject) {}
  MObjPtr<IKyPrjNode> tasksNode(bool create);
  IKyPrjProject* m_project;
  RFProject* m_rfproject;
};

}  // namespace Tasks
}  // namespace Dererazavizire
