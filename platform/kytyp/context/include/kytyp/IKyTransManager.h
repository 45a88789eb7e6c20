// The transaction manager: begin and end bracket a 3-D build or a group insertion, and the whole
// bracket is one document undo step.
#pragma once

#include "wincompat/wincompat.h"

struct IKyTransManager {
  // Brackets nest; only the outermost opens and closes the undo step.
  virtual HRESULT begin(int flags = 0) = 0;
  virtual HRESULT end() = 0;
  // The user cancelled: the open step is rolled back and the brackets close.
  virtual HRESULT undoCancelled() = 0;
  virtual int getDepth() = 0;

 protected:
  ~IKyTransManager() = default;
};

extern IKyTransManager* gpKyTransManager;
IKyTransManager* kyrDefaultTransManager();

// The documents' undo step, which the transaction manager maps onto. Without hooks the brackets are
// only counted.
struct KyUndoStepHooks {
  HRESULT (*beginStep)(const wchar_t* name) = nullptr;
  // cancel: roll the step back instead of keeping it.
  HRESULT (*endStep)(bool cancel) = nullptr;
};
KyUndoStepHooks kyrSetUndoStepHooks(const KyUndoStepHooks& hooks);

// The modeller site: this platform has no modeller, so the modules take their paths without one.
struct IKy3dSite;
extern IKy3dSite* gp3dSite;
