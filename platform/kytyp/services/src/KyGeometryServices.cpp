// Registration of the geometry services with the objects manager.
#include "kytyp/KyGeometryServices.h"

#include "kytyp/ICutter.h"
#include "kytyp/IKyAreaEvaluator.h"
#include "kytyp/IKyArrayBuilder.h"
#include "kytyp/IKyContourWizard.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyPlineRegionTool.h"
#include "kytyp/IKyPolylineOps.h"

void kyrRegisterGeometryServices(IKyObjectsManager* manager) {
  if (!manager) return;
  manager->registerClass(CLSID_KyPolylineOps, kyrCreatePolylineOps, L"Polyline operations", -1, L"KyPolylineOps");
  manager->registerClass(CLSID_KyPlineRegionTool, kyrCreatePlineRegionTool, L"Region tool", -1, L"KyPlineRegionTool");
  manager->registerClass(CLSID_KyCutter, kyrCreateCutter, L"Cutter", -1, L"KyCutter");
  manager->registerClass(CLSID_KyContourWizard, kyrCreateContourWizard, L"Contour wizard", -1, L"KyContourWizard");
  manager->registerClass(CLSID_KyAreaEvaluator, kyrCreateAreaEvaluator, L"Area evaluator", -1, L"KyAreaEvaluator");
  manager->registerClass(CLSID_KyCutEvaluator, kyrCreateCutEvaluator, L"Cut evaluator", -1, L"KyCutEvaluator");
  manager->registerClass(CLSID_KyArrayBuilder, kyrCreateArrayBuilder, L"Array builder", -1, L"KyArrayBuilder");
}

namespace {
// Registered with the objects manager whenever the platform starts it.
struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterGeometryServices); }
} g_registration;
}  // namespace
