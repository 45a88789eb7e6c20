// A module's unload withdraws the classes and captions it registered under its token with the rest of its
// registrations, so that no factory of an unloaded module stays callable.
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"

[[maybe_unused]] static const bool g_classesWithdrawHooked = [] {
  kyrContextAddWithdrawHook([](HMODULE module) {
    if (gpKyObjManager) gpKyObjManager->unregisterModule(module);
  });
  return true;
}();
