// Registration of the geometry services with the objects manager.
#include "KyGeometryServices.h"

#include "ICutter.h"
#include "IKyAreaEvaluator.h"
#include "IKyContourWizard.h"
#include "IKyDocument.h"
#include "IKyObjectsManager.h"
#include "IKyPlineRegionTool.h"
#include "IKyPolylineOps.h"

void kyrRegisterGeometryServices(IKyObjectsManager* manager) {
  if (!manager) return;
  manager->registerClass(CLSID_KyPolylineOps, kyrCreatePolylineOps, L"Polyline operations", -1, L"KyPolylineOps");
  manager->registerClass(CLSID_KyPlineRegionTool, kyrCreatePlineRegionTool, L"Region tool", -1, L"KyPlineRegionTool");
  manager->registerClass(CLSID_KyCutter, kyrCreateCutter, L"Cutter", -1, L"KyCutter");
  manager->registerClass(CLSID_KyContourWizard, kyrCreateContourWizard, L"Contour wizard", -1, L"KyContourWizard");
  manager->registerClass(CLSID_KyAreaEvaluator, kyrCreateAreaEvaluator, L"Area evaluator", -1, L"KyAreaEvaluator");
  manager->registerClass(CLSID_KyCutEvaluator, kyrCreateCutEvaluator, L"Cut evaluator", -1, L"KyCutEvaluator");
}

namespace {
// Registered with the objects manager whenever the platform starts it.
struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterGeometryServices); }
} g_registration;
}  // namespace
