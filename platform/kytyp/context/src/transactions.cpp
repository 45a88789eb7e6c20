// The transaction manager: nested brackets, the outermost one being a document undo step.
#include "kytyp/IKyTransManager.h"
#include "kytyp/KyJournal.h"
#include "kyrcore/kyrtrace.h"

IKy3dSite* gp3dSite = nullptr;

namespace {
constexpr wchar_t kService[] = L"transactions";
KyUndoStepHooks g_hooks;

class KyTransManagerImpl : public IKyTransManager {
 public:
  HRESULT begin(int /*flags*/) override {
    if (m_depth++ > 0) return S_OK;
    KyJournal::instance().record(kService, L"begin");
    if (!g_hooks.beginStep) return S_OK;
    const HRESULT hr = g_hooks.beginStep(L"transaction");
    if (FAILED(hr)) m_depth = 0;
    return hr;
  }
  HRESULT end() override {
    RETERRIF(m_depth == 0, E_UNEXPECTED);
    if (--m_depth > 0) return S_OK;
    KyJournal::instance().record(kService, L"end");
    return g_hooks.endStep ? g_hooks.endStep(false) : S_OK;
  }
  HRESULT undoCancelled() override {
    if (m_depth == 0) return S_FALSE;
    m_depth = 0;
    KyJournal::instance().record(kService, L"undoCancelled");
    return g_hooks.endStep ? g_hooks.endStep(true) : S_OK;
  }
  int getDepth() override { return m_depth; }

 private:
  int m_depth = 0;
};
}  // namespace

IKyTransManager* kyrDefaultTransManager() {
  static KyTransManagerImpl manager;
  return &manager;
}

IKyTransManager* gpKyTransManager = kyrDefaultTransManager();

KyUndoStepHooks kyrSetUndoStepHooks(const KyUndoStepHooks& hooks) {
  const KyUndoStepHooks previous = g_hooks;
  g_hooks = hooks;
  return previous;
}
