// The placement sink of the weld seams and the "weld" command.
#include "weld/KySinkWeld.h"

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyStyleManager.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"

namespace {

int32_t gLastWeldType = 1;

// The settings section of the module; the caller releases it.
IKyrSettingsStore* settings() { return gpKyContext ? gpKyContext->getSettingsSection(L"VeskSymbols") : nullptr; }

struct StoreHolder {
  IKyrSettingsStore* p;
  ~StoreHolder() {
    if (p) p->Release();
  }
};

void remember(IKyWeld* weld, IKyrSettingsStore* store) {
  gLastWeldType = weld->GetWeldType();
  if (store) store->WriteNumber(L"LastWeldType", uint32_t(gLastWeldType));
}

}  // namespace

void ResetLastWeldType() { gLastWeldType = 1; }

HRESULT CKySinkWeld::OnStart(IKyPolylineBasedEntity* symbol) {
  MObjPtr<IKyPolylineBasedEntity> symbolHeld(symbol, false);
  RETERRIF(!symbol, E_POINTER);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> host(symbol->getDbObject());
  RETERRIF(!host, E_FAIL);
  host->setLayer(KyGetStringParam(9012, KYR_STD_CUSTOM).c_str());
  host->setColor(DWORD(KyGetIntParam(9013, KYR_STD_CUSTOM)));
  host->setLineWeight(KyGetIntParam(9014, KYR_STD_CUSTOM));
  symbol->setScale(gpKyStyleManager ? gpKyStyleManager->getDrawingScale(true) : 1.0);
  MComQIPtr<IKyWeld, &IID_IKyWeld> weld(symbol);
  RETERRIF(!weld, E_POINTER);
  StoreHolder held{settings()};
  IKyrSettingsStore* store = held.p;
  uint32_t stored = 0;
  if (store && store->ReadNumber(L"LastWeldType", stored) == S_OK && stored >= 1 && stored <= 16) gLastWeldType = int32_t(stored);
  if (m_replacing) {
    if (!(m_options & 2) && weld->IKyEntity::onEdit(KyGePoint3d::kOrigin, 0) == S_OK) remember(weld, store);
    return S_OK;
  }
  weld->SetWeldType(gLastWeldType);
  if (IKyDbObject* db = symbol->getDbObject()) db->update();
  if (weld->onEdit(KyGePoint3d::kOrigin, 0) != S_OK) return E_ABORT;
  remember(weld, store);
  return S_OK;
}

HRESULT CKySinkWeld::OnFinish(IKyPolylineBasedEntity* symbol) {
  MObjPtr<IKyPolylineBasedEntity> held(symbol, false);
  MComQIPtr<IKyWeld, &IID_IKyWeld> weld(symbol);
  RETERRIF(!weld, E_POINTER);
  // A new path starts with every segment's marks on the left.
  KyWeldSides sides;
  for (int k = 0; k < symbol->polyline().numVerts(); ++k) sides.Add(0);
  weld->SetHatchSides(sides);
  if (IKyDbObject* db = symbol->getDbObject()) db->update();
  return S_OK;
}

void WeldCommand() {
  if (IsCommandBlocked(KyGetStringParam(9012, KYR_STD_CUSTOM).c_str())) return;
  CKySinkWeld sink;
  IKyPolylineBasedEntity* placed = nullptr;
  sink.runPlacement(&placed, CLSID_KyWeld);
  if (placed) placed->Release();
}

namespace {
void weldCommand(void*) { WeldCommand(); }
}  // namespace

HRESULT RegisterWeldCommand() {
  if (!gpKyContext) return S_FALSE;
  return gpKyContext->registerCommand(kyrCmd(weldCommand, L"weld", L"KYR_HELP_WELDSEAM", 0)) == 0 ? S_OK : S_FALSE;
}

void UnregisterWeldCommand() {
  if (gpKyContext) gpKyContext->unregisterCommand(L"weld");
}
