// The bar, path and clamp classes, the script's bar drawing function and the sketch-view commands.
#include "kyRod.h"
#include "kyRodResources.h"
#include "kyRodUpdater.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfDiagnostics.h"
#include "module/rfModuleEntry.h"
#include "module/rfResources.h"

HRESULT SetSketchViewCommand();
HRESULT DropSketchViewCommand();

namespace {
constexpr DWORD kSketchCommandFlags = 4;
typedef bool (*RegisterStdFunctionProc)(const wchar_t* exportName, const wchar_t* scriptName, const wchar_t* module);

class RodCommand : public kyrCmd {
 public:
  RodCommand(const wchar_t* name, HRESULT (*run)()) : kyrCmd(nullptr, name, L"", kSketchCommandFlags), m_run(run) {}
  HRESULT Execute(void*) override { return m_run(); }

 private:
  HRESULT (*m_run)();
};

RodCommand g_rfSetSketchView(L"rfSetSketchView", SetSketchViewCommand);
RodCommand g_rfDropSketchView(L"rfDropSketchView", DropSketchViewCommand);

// The script module only when it is loaded already: the bar never loads it.
void offerDrawRod() {
  HMODULE parser = GetModuleHandleW(L"kyrparser.dll");
  if (!parser) return;
  auto reg = reinterpret_cast<RegisterStdFunctionProc>(GetProcAddress(parser, "RegisterStdFunction"));
  if (reg) reg(L"plgin_rod", L"DrawRod", L"Dererazavizire.dll");
}

HRESULT fullAxis(IKyObject* bar, kyrPline3d& axis) {
  IVeskRodPtr rod(bar);
  if (!rod) return E_NOINTERFACE;
  return rod->GetAxis(axis, fAxisFull);
}

HRESULT registerClass(REFIID classId, KyObjCreator factory, UINT displayName, int32_t image, const wchar_t* className) {
  if (!gpKyObjManager) return E_FAIL;
  const KyrStringW name = displayName ? RFLoadString(displayName) : KyrStringW();
  const HRESULT hr = gpKyObjManager->registerClass(classId, factory, displayName ? name.c_str() : nullptr, image, className, 0,
                                                   kyrModuleToken(0));
  LOGERR2(hr);
  return hr;
}
}  // namespace

HRESULT RegisterRodClasses() {
  RegisterRodResources();
  offerDrawRod();
  registerClass(CLSID_ReinforcementBar, CreateVeskRod, IDS_RF_BAR, 558, L"ReinforcementBar");
  registerClass(CLSID_RodTrajectory, CreateVeskRodTrajectory, 0, -1, nullptr);
  g_pfnRodFullAxis = fullAxis;
  // A command that the platform has already (a second start) stays as it is.
  if (gpKyContext) {
    gpKyContext->registerCommand(g_rfSetSketchView);
    gpKyContext->registerCommand(g_rfDropSketchView);
  }
  return S_OK;
}

void UnregisterRodClasses() {
  g_pfnRodFullAxis = nullptr;
  DestroyRodUpdater();
  if (!gpKyObjManager) return;
  LOGERR2(gpKyObjManager->unregisterClass(CLSID_RodTrajectory));
  LOGERR2(gpKyObjManager->unregisterClass(CLSID_ReinforcementBar));
}

HRESULT RegisterClampClass() {
  RegisterRodResources();
  return registerClass(CLSID_ReinforcementClamp, CreateVeskClamp, IDS_RF_CLAMP, 560, L"ReinforcementClamp");
}

void UnregisterClampClass() {
  if (gpKyObjManager) {
    LOGERR2(gpKyObjManager->unregisterClass(CLSID_ReinforcementClamp));
  }
}
