// Registration of one node class under its node type: a creator for the factory and the list of
// interfaces an object of the class publishes for the node-type sets.
#pragma once

#include "kyrcore/kyrtrace.h"
#include "kyrrt/kyrdebug.h"
#include "module/rfFactory.h"

namespace Dererazavizire {
namespace Register {

template <class T>
class CommonCreator : public IRFFactory::Creator {
 public:
  MObjPtr<IRFBaseInternal> Create() override {
    T* made = new T();
    KYR_ASSERT(made);
    return MObjPtr<IRFBaseInternal>(static_cast<IRFBaseInternal*>(made), false);
  }
};

// Built only to read the identifiers the interface parts of T register.
template <class T>
class AccessIIDs : public T {
 public:
  KyrIIDArray IIDs() const {
    KyrIIDArray iids;
    this->GetIIDs(iids);
    return iids;
  }
};

// Registers T under T::NodeType with the factory and its interfaces with the node-type sets; a
// refusal is logged and loading goes on.
template <class T>
HRESULT RegisterNodeClass(IRFFactory& factory = Factory(), IRFNodeTypes& types = NodeTypes()) {
  HRESULT hr = factory.RegisterObject4NodeType(KyrStringW(T::NodeType), new CommonCreator<T>());
  LOGERR2(hr);
  AccessIIDs<T>* probe = new AccessIIDs<T>();
  const HRESULT hrTypes = types.SetInterfacesForNodeType(T::NodeType, probe->IIDs());
  static_cast<IRFBaseInternal*>(probe)->Release();
  LOGERR2(hrTypes);
  return FAILED(hr) ? hr : hrTypes;
}

}  // namespace Register
}  // namespace Dererazavizire

// Registers the project's node classes in the order of the node-type vocabulary; runs once.
void rfRegister();
