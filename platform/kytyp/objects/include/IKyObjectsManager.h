// The objects manager as far as the object base needs it. The managers' own work extends this
// interface; until it installs an implementation, gpKyObjManager stays null and every caller
// treats that as "no manager" (nothing erased, E_UNEXPECTED).
#pragma once

#include "KYRTypes.h"

struct IKyObjectsManager {
  // Erases the object with this id from its document.
  virtual HRESULT eraseObject(const kyrWorkID& id) = 0;

 protected:
  ~IKyObjectsManager() = default;
};

extern IKyObjectsManager* gpKyObjManager;
