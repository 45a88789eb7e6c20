// The placement sink of the bound forms and their six commands.
#include "boundform/KySinkBoundForm.h"

#include <cmath>
#include <cstdio>

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"
#include "polyline/KyPlineGeometry.h"

namespace {

constexpr double kEps = 1e-4;
constexpr int kFirstTypeKeyword = 509;

// The sizes the last placement took, shared by every bound-form placement while the module is loaded.
struct Remembered {
  bool fresh = true;
  double dashHeight = -1.0, dashPitch = -1.0, elHeight = -1.0, filletRadius = -1.0;
};
Remembered gMemory;

// Layer, colour and line weight of the host entity from the group's settings, and the drawing scale.
HRESULT applySettings(IKyPolylineBasedEntity* symbol, int32_t layerId) {
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> host(symbol->getDbObject());
  RETERRIF(!host, E_FAIL);
  host->setLayer(KyGetStringParam(layerId, KYR_STD_CUSTOM).c_str());
  host->setColor(DWORD(KyGetIntParam(layerId + 1, KYR_STD_CUSTOM)));
  host->setLineWeight(KyGetIntParam(layerId + 2, KYR_STD_CUSTOM));
  symbol->setScale(gpKyStyleManager ? gpKyStyleManager->getDrawingScale(true) : 1.0);
  return S_OK;
}

void redraw(IKyPolylineBasedEntity* symbol) {
  if (IKyDbObject* host = symbol ? symbol->getDbObject() : nullptr) host->update();
}

}  // namespace

void ResetBoundFormMemory() { gMemory = Remembered(); }

HRESULT CKySinkBoundForm::askType() {
  std::wstring list = KyKeywordHeader(kFirstTypeKeyword, -1);
  for (int k = 0; k < 5; ++k) list += KyKeywordEntry(15474 + UINT(k), kFirstTypeKeyword + k);
  ERRRET2(m_monitor->SetCommands(128, list.c_str()));
  KyPickResult pick;
  const HRESULT hr = m_monitor->GetInput(LS(15368).c_str(), 0, pick);
  int id = kFirstTypeKeyword;
  if (hr == KYR_S_KEYWORD) {
    std::wstring text;
    m_monitor->GetCommand(id, &text);
  } else if (hr != S_FALSE) {
    return E_ABORT;
  }
  if (id < kFirstTypeKeyword || id > kFirstTypeKeyword + 4) {
    KYR_TRACE_E(E_FAIL, L"Type of bound form was defined incorrectly!");
    return E_FAIL;
  }
  m_nKind = id - kFirstTypeKeyword + 1;
  return S_OK;
}

HRESULT CKySinkBoundForm::askSizes(IKyBoundForm* form) {
  KyBoundFormParams params;
  form->GetParams(params);
  if (gMemory.fresh) {
    gMemory.fresh = false;
    gMemory.dashHeight = params.dDashHeight;
    gMemory.dashPitch = params.dDashPitch;
    gMemory.elHeight = params.dElHeight;
    gMemory.filletRadius = params.dFilletRadius;
  }
  // A typed size that differs from the form's is stored and remembered.
  auto ask = [&](UINT prompt, double& remembered, double current, HRESULT (IKyBoundForm::*set)(double)) {
    double value = remembered;
    const HRESULT hr = AskDistance(LS(prompt).c_str(), remembered, value);
    if (FAILED(hr)) return hr;
    if (std::fabs(value - current) > kEps) {
      (form->*set)(value);
      remembered = value;
    }
    return S_OK;
  };
  switch (m_nKind) {
    case BF_DASHBAND:
      ERRRET2(ask(15370, gMemory.dashHeight, params.dDashHeight, &IKyBoundForm::SetDashHeight));
      ERRRET2(ask(15371, gMemory.dashPitch, params.dDashPitch, &IKyBoundForm::SetDashPitch));
      form->SetSide(0);
      break;
    case BF_HEAT_ISOLATION:
      ERRRET2(ask(15372, gMemory.elHeight, params.dElHeight, &IKyBoundForm::SetElHeight));
      form->SetSide(0);
      break;
    case BF_WATER_ISOLATION: {
      const double least = std::min(params.dLineWidth, gMemory.filletRadius);
      double radius = gMemory.filletRadius;
      for (;;) {
        ERRRET2(AskDistance(LS(15361).c_str(), gMemory.filletRadius, radius));
        if (std::fabs(radius) <= kEps || radius >= least) break;
        wchar_t text[256];
        std::swprintf(text, 256, LS(15362).c_str(), params.dLineWidth);
        if (gpKyContext) gpKyContext->ShowMessage(text);
      }
      if (std::fabs(radius - params.dFilletRadius) > kEps) form->SetFilletRadius(radius);
      if (std::fabs(radius) > kEps) gMemory.filletRadius = radius;
      form->SetSide(0);
      break;
    }
    default: form->SetSide(1); break;
  }
  form->SetType(m_nKind);
  return S_OK;
}

HRESULT CKySinkBoundForm::OnStart(IKyPolylineBasedEntity* symbol) {
  MObjPtr<IKyPolylineBasedEntity> held(symbol, false);
  RETERRIF(!symbol, E_POINTER);
  ERRRET2(applySettings(symbol, 9025));
  MComQIPtr<IKyBoundForm, &IID_IKyBoundForm> form(symbol);
  RETERRIF(!form, E_POINTER);
  if (m_nKind == 0) {
    ERRRET2(askType());
  }
  if (!m_replacing) {
    ERRRET2(askSizes(form));
  }
  form->SetPreview(1);
  redraw(symbol);
  return S_OK;
}

HRESULT CKySinkBoundForm::OnFinish(IKyPolylineBasedEntity* symbol) {
  MObjPtr<IKyPolylineBasedEntity> held(symbol, false);
  MComQIPtr<IKyBoundForm, &IID_IKyBoundForm> form(symbol);
  RETERRIF(!form, E_POINTER);
  form->SetPreview(0);
  if (m_nKind == BF_WATER_ISOLATION && form->GetFilletRadius() > kEps) {
    filletPolylineCorners(KyGeVector3d::kZAxis, &form->polyline(), form->GetFilletRadius(), 3.14159265358979323846 / 2,
                          form->GetLineWidth() * form->getScale(), nullptr);
  }
  redraw(symbol);
  if (m_replacing) {
    if (!(m_options & 2)) form->IKyEntity::onEdit(KyGePoint3d::kOrigin, 0);
    return S_OK;
  }
  return form->onEdit(KyGePoint3d::kOrigin, 0) == S_OK ? S_OK : E_ABORT;
}

// ---- the commands ----

void BoundFormCommand(int32_t kind) {
  if (IsCommandBlocked(KyGetStringParam(9025, KYR_STD_CUSTOM).c_str())) return;
  CKySinkBoundForm sink;
  sink.m_nKind = kind;
  IKyPolylineBasedEntity* placed = nullptr;
  sink.runPlacement(&placed, CLSID_KyBoundForm);
  if (placed) placed->Release();
}

namespace {
void bformCommand(void*) { BoundFormCommand(0); }
void dbandCommand(void*) { BoundFormCommand(1); }
void hisolCommand(void*) { BoundFormCommand(2); }
void wisolCommand(void*) { BoundFormCommand(3); }
void bhatchCommand(void*) { BoundFormCommand(4); }
void gborderCommand(void*) { BoundFormCommand(5); }

constexpr const wchar_t* kCommandNames[] = {L"bform", L"dband", L"hisol", L"wisol", L"bhatch", L"gborder"};
}  // namespace

HRESULT RegisterBoundFormCommands() {
  ResetBoundFormMemory();
  if (!gpKyContext) return S_FALSE;
  void (*const handlers[])(void*) = {bformCommand, dbandCommand, hisolCommand, wisolCommand, bhatchCommand, gborderCommand};
  bool any = false;
  for (int k = 0; k < 6; ++k)
    any = gpKyContext->registerCommand(kyrCmd(handlers[k], kCommandNames[k], L"KYR_HELP_BOUNDFORM", 0)) == 0 || any;
  return any ? S_OK : S_FALSE;
}

void UnregisterBoundFormCommands() {
  if (gpKyContext)
    for (const wchar_t* name : kCommandNames) gpKyContext->unregisterCommand(name);
}
