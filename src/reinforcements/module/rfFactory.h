// The node factory: node type -> a new, empty project node of the class registered for it; and the
// node-type sets: interface id -> the node types whose class publishes it. Both are filled while the
// module loads and read afterwards.
#pragma once

#include "rfBase.h"

class IRFFactory {
 public:
  class Creator {
   public:
    virtual MObjPtr<IRFBaseInternal> Create() = 0;
    virtual ~Creator() = default;
  };

  // A new node of the class registered for the type, or null.
  virtual MObjPtr<IRFBaseInternal> Create(const KyrStringW& nodeType) = 0;
  // Takes the creator in every case: E_INVALIDARG for an empty type, DISP_E_OVERFLOW for a type
  // already registered (the first creator stays).
  virtual HRESULT RegisterObject4NodeType(const KyrStringW& nodeType, Creator* creator) = 0;
  virtual bool IsRegistered(const KyrStringW& nodeType) = 0;
  // Every type in registration order; false when there is none.
  virtual bool GetNodeTypes(KyrArray<KyrStringW>& types) = 0;

 protected:
  ~IRFFactory() = default;
};

class RFObjectsFactory : public IRFFactory {
 public:
  RFObjectsFactory() : m_creators(10, true) {}
  RFObjectsFactory(const RFObjectsFactory&) = delete;
  RFObjectsFactory& operator=(const RFObjectsFactory&) = delete;
  virtual ~RFObjectsFactory();

  MObjPtr<IRFBaseInternal> Create(const KyrStringW& nodeType) override;
  HRESULT RegisterObject4NodeType(const KyrStringW& nodeType, Creator* creator) override;
  bool IsRegistered(const KyrStringW& nodeType) override;
  bool GetNodeTypes(KyrArray<KyrStringW>& types) override;

 private:
  KyrMapEx<KyrStringW, const KyrStringW&, Creator*, Creator*> m_creators;
};

typedef KyrHashsetEx<KyrStringW> RFNodeTypeSet;

class IRFNodeTypes {
 public:
  // Makes iids the exact list of interfaces recorded for the type; E_INVALIDARG for a null type.
  virtual HRESULT SetInterfacesForNodeType(const wchar_t* nodeType, const KyrArray<IID, const IID&>& iids) = 0;
  // The types that publish iid; a shared empty set when none does. Valid while the module is loaded.
  virtual const RFNodeTypeSet& GetNodeTypesForInterface(const IID& iid) = 0;

 protected:
  ~IRFNodeTypes() = default;
};

class RFNodeTypes : public IRFNodeTypes {
 public:
  RFNodeTypes() : m_sets(10, true) {}
  virtual ~RFNodeTypes() = default;
  HRESULT SetInterfacesForNodeType(const wchar_t* nodeType, const KyrArray<IID, const IID&>& iids) override;
  const RFNodeTypeSet& GetNodeTypesForInterface(const IID& iid) override;

 private:
  KyrMapEx<IID, const IID&, RFNodeTypeSet, const RFNodeTypeSet&> m_sets;
};

namespace Dererazavizire {
// The process-wide registries, made on first call.
IRFFactory& Factory();
IRFNodeTypes& NodeTypes();
}  // namespace Dererazavizire
