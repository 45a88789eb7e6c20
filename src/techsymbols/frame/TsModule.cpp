// The start and end of Techsymbols: the registrations of KYRInit in their fixed order.
#include "frame/TsModule.h"

#include "axis/KyAxis.h"
#include "construction/KySinkAmConst.h"
#include "roughness/KyRoughness.h"
#include "frame/KyEventsSink.h"
#include "generators/Generators.h"
#include "gradient/KyGradient.h"
#include "kyrcore/kyrCmd.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui.h"

bool g_bTsProductKind2 = false;

KyrStringW LoadModuleString(UINT id) {
  KyrResourceScope scope(kTsModule);
  std::wstring text;
  if (!kyUiLoadString(id, &text)) KYR_TRACE_W(E_INVALIDARG, L"Techsymbols: no string of that number");
  return KyrStringW(text);
}

namespace {
// Parameter 6244 of the existing group "6000": whether oblique arrows are drawn inverted.
void registerInvertObliqueArrow() {
  if (!gpKyDefParamManager) return;
  gpKyDefParamManager->AddParam(6244, L"6000", LoadModuleString(64).c_str(), kyParamBool, KYRVariant(false), 2, 1, -1, -1);
}

// The command "axis", and the class "Axis" only when the command was taken.
void registerAxis() {
  if (!gpKyContext) return;
  const kyrCmd axis(OnAxisCommand, L"axis", L"", 0);
  if (gpKyContext->registerCommand(axis) != 0) return;
  if (gpKyObjManager)
    gpKyObjManager->registerClass(IID_IKyAxis, KyTsCreate<CKyAxis>, LoadModuleString(57817).c_str(), -1, L"Axis", 0, nullptr);
}

void registerPropertyCaptions() {
  if (!gpKyObjManager) return;
  for (const TsPropertyCaption& c : kTsPropertyCaptions)
    gpKyObjManager->registerPropertyCaption(c.key, LoadModuleString(c.stringId).c_str());
}
}  // namespace

// The families that register before the module sink (coordinate system, hole fill, marking,
// roughness, tolerance, datum target, feature and datum identifiers, construction lines) and the
// ones after the axis (joints, gradient, surface marks) join this sequence with their own code.
void TechsymbolsInit() {
  g_bTsProductKind2 = gpKyContext && gpKyContext->getProductKind() == kyProductThisSystem;
  RegisterTsStrings();
  RegisterRoughnessSymbols();
  RegisterConstructionCommands();
  if (gpKyContext) gpKyContext->AttachEventsSink(&TsEventsSink(), 0, kyrModuleToken(0));
  registerInvertObliqueArrow();
  RegisterGeneratorCommands();
  registerAxis();
  RegisterGradient();
  registerPropertyCaptions();
}

HRESULT TechsymbolsUnInit() {
  UnregisterGradient();
  return gpKyContext ? gpKyContext->DetachEventsSink(&TsEventsSink(), 0) : E_FAIL;
}
