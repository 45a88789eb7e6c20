// The interfaces every reinforcement project node answers: identity, erasure, the owning project and
// the module-internal operations the project and the node factory use.
#pragma once

#include "kyrcore/KyObject.h"
#include "kyrrt/KyrStringW.h"

class RFProject;
struct IRFProject;
struct IRFDataSource;
struct IRFDataSink;

inline constexpr IID IID_IRFBase = KYR_GUID("655F74D1-E557-42A4-B5FE-C1C9E8274469");
inline constexpr IID IID_IRFBaseInternal = KYR_GUID("977D4AE8-F176-4DCC-A90B-318966D95CEE");

// Old-to-new node ids of a copy.
typedef KyrMapEx<kyrWorkID, const kyrWorkID&, kyrWorkID, const kyrWorkID&> RFIdMap;

namespace Dererazavizire {
class IEraseable {
 public:
  virtual HRESULT Erase() = 0;
  virtual bool IsErased() = 0;

 protected:
  ~IEraseable() = default;
};

namespace Events {
// Event kinds a node raises to its listeners.
typedef int32_t Event;
}  // namespace Events
}  // namespace Dererazavizire

class IRFBase : public virtual IKyObject, public virtual Dererazavizire::IEraseable {
 public:
  virtual bool IsActive() = 0;
  virtual HRESULT Activate() = 0;
  virtual IRFProject* GetProject() = 0;
  virtual HRESULT SaveToRegistry() = 0;
  virtual HRESULT LoadFromRegistry() = 0;
};

class IRFBaseInternal : public virtual IRFBase {
 public:
  IRFBaseInternal() = default;
  IRFBaseInternal(const IRFBaseInternal&) = default;
  // Nodes are copied, never assigned.
  IRFBaseInternal& operator=(const IRFBaseInternal&) = delete;
  virtual void SetRFProject(RFProject* project) = 0;
  virtual RFProject* GetRFProject() = 0;
  virtual HRESULT Init() = 0;
  virtual HRESULT Read(IRFDataSource* source) = 0;
  virtual HRESULT Write(IRFDataSink* sink) = 0;
  virtual HRESULT ReadForeignData(IRFDataSource* source) = 0;
  virtual HRESULT ForciblyErase() = 0;
  virtual HRESULT EraseForcibly() = 0;
  virtual HRESULT ScheduleTasks() = 0;
  virtual bool IsModified() = 0;
  virtual KyrStringW GetNodeType() = 0;
  virtual MObjPtr<IRFBaseInternal> Clone() = 0;
  virtual HRESULT ReplaceIDs(const RFIdMap& map) = 0;
  virtual HRESULT CreateID() = 0;
  virtual HRESULT AddListener(const kyrWorkID& listener, Dererazavizire::Events::Event event) = 0;
  virtual HRESULT RemoveListener(const kyrWorkID& listener, Dererazavizire::Events::Event event) = 0;
};
typedef MComQIPtr<IRFBase, &IID_IRFBase> IRFBasePtr;
typedef MComQIPtr<IRFBaseInternal, &IID_IRFBaseInternal> IRFBaseInternalPtr;
