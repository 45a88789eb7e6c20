// The deferred eraser.
#include "rfDeferredEraser.h"

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
DeferredEraser* g_eraser = nullptr;
}

DeferredEraser::DeferredEraser() {
  if (gpKyContext) {
    LOGERR2(gpKyContext->AttachEventsSink(this, 0, kyrModuleToken(0)));
  }
}

HRESULT DeferredEraser::onCommandFinished() {
  if (gpKyContext) gpKyContext->DetachEventsSink(this, 0);
  const KyrHashsetEx<kyrWorkID> ids = m_ids;
  if (g_eraser == this) g_eraser = nullptr;
  delete this;
  // Ids of objects gone already are handed on like the others: the manager answers for them.
  if (gpKyObjManager) ids.forEachInOrder([](const kyrWorkID& id, const BYTE*) { gpKyObjManager->eraseObject(id); });
  return S_OK;
}

DeferredEraser* GetDeferredEraser() {
  if (!g_eraser) g_eraser = new DeferredEraser();
  return g_eraser;
}

DeferredEraser* PeekDeferredEraser() { return g_eraser; }
