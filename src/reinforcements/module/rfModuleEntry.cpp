// The module's registration order. A command is accepted when the platform answers 0; the classes a
// command needs are registered once, after every command, by the wishes its acceptance raised.
#include "rfModuleEntry.h"

#include "nodes/rfRegister.h"
#include "kyEmbeddedTable.h"
#include "kyGridTable.h"
#include "kyPlateTable.h"
#include "kyRodTable.h"
#include "kytyp/IKyContext.h"
#include "rfCache.h"
#include "rfDiagnostics.h"
#include "rfResources.h"

RFPendingCommand::RFPendingCommand(const wchar_t* name, DWORD flags) : kyrCmd(nullptr, name, L"", flags) {}

HRESULT RFPendingCommand::Execute(void* /*argument*/) {
  if (gpKyContext) {
    KyrStringW text;
    text.Format(RFLoadString(IDS_RF_NOT_AVAILABLE).c_str(), GetName());
    gpKyContext->ShowMessage(text.c_str(), kyMsgError);
  }
  return E_NOTIMPL;
}

namespace {
constexpr DWORD kRodCommandFlags = 0x400004;

// The module's commands, in registration order; their owners replace the pending ones.
RFPendingCommand g_rfBar(L"rfBar", kRodCommandFlags);
RFPendingCommand g_rfFrame(L"rfFrame", kRodCommandFlags);
RFPendingCommand g_rfDot(L"rfDot", kRodCommandFlags);
RFPendingCommand g_rfClaw(L"rfClaw", kRodCommandFlags);
RFPendingCommand g_rfClamp(L"rfClamp", kRodCommandFlags);
RFPendingCommand g_rfStud(L"rfStud", kRodCommandFlags);
RFPendingCommand g_rfinsertion(L"rfinsertion", kyCmdDefault);
RFPendingCommand g_rfslaveview(L"rfslaveview", kyCmdDefault);
RFPendingCommand g_rfgrid(L"rfgrid", kyCmdDefault);
RFPendingCommand g_project(L"project", kyCmdDefault);
RFPendingCommand g_rfspecification(L"rfspecification", kyCmdDefault);
RFPendingCommand g_rfsessionhelper(L"rfsessionhelper", kyCmdDefault);
RFPendingCommand g_rfhelper(L"rfhelper", kyCmdDefault);
RFPendingCommand g_rfcutgrid(L"rfcutgrid", kyCmdDefault);
RFPendingCommand g_rfArea(L"rfArea", kyCmdDefault);
RFPendingCommand g_rfAreaDistribution(L"rfAreaDistribution", kyCmdDefault);
RFPendingCommand g_rfGridDistribution(L"rfGridDistribution", kyCmdDefault);
RFPendingCommand g_rfDistribution(L"rfDistribution", kyCmdDefault);
RFPendingCommand g_rfDistributionStretchSource(L"rfDistributionStretchSource", kyCmdDefault);
RFPendingCommand g_rfTrajDistribution(L"rfTrajDistribution", kyCmdDefault);
RFPendingCommand g_rfModelView(L"rfModelView", kyCmdDefault);
RFPendingCommand g_rfImportASF(L"rfImportASF", kyCmdDefault);

int registerCommand(kyrCmd& command) { return gpKyContext ? gpKyContext->registerCommand(command) : -1; }
bool accepted(kyrCmd& command) { return registerCommand(command) == 0; }

bool g_autoRegistrarMade = false;
}  // namespace

HRESULT RFModuleInit() {
  RegisterRFResources();
  rfRegister();
  bool needRodClasses = false, needDotClass = false, needRayTrajectory = false, needDistributionClass = false,
       needAreaClass = false;

  registerCommand(GuidTestCommand());
  registerCommand(RodSaveCommand());
  if (accepted(g_rfBar)) {
    RegisterRodTableClass();
    needRodClasses = true;
  }
  if (accepted(g_rfFrame)) needRodClasses = needDotClass = true;
  if (accepted(g_rfDot)) needDotClass = true;
  if (accepted(g_rfClaw)) needRodClasses = true;
  if (accepted(g_rfClamp)) needRodClasses = true;
  if (accepted(g_rfStud)) needRodClasses = true;
  if (accepted(g_rfinsertion)) RegisterZoneClass();
  if (accepted(g_rfslaveview)) RegisterSchematicViewClass();
  if (accepted(g_rfgrid)) {
    RegisterGridTableClass();
    needRayTrajectory = needDistributionClass = true;
  }
  if (accepted(g_project)) {
    StartRFManager();
    RegisterPlateTableClass();
    RegisterInsertsTableClass();
    if (!g_autoRegistrarMade) {
      CreateAutoRegistrar();
      g_autoRegistrarMade = true;
    }
  }
  registerCommand(g_rfspecification);
  registerCommand(g_rfsessionhelper);
  registerCommand(g_rfhelper);
  registerCommand(g_rfcutgrid);
  if (accepted(g_rfArea)) needAreaClass = true;
  if (accepted(g_rfAreaDistribution)) needAreaClass = needRodClasses = true;
  if (accepted(g_rfGridDistribution)) RegisterDistributionZoneClass();
  if (accepted(g_rfDistribution)) {
    needDistributionClass = needRayTrajectory = true;
    RegisterPerpendicularTrajectoryClass();
    registerCommand(g_rfDistributionStretchSource);
  }
  if (accepted(g_rfTrajDistribution)) {
    RegisterPolylineTrajectoryClass();
    needDistributionClass = true;
  }
  if (needDistributionClass && RegisterDistributionClass() == S_OK) needRodClasses = true;
  if (accepted(g_rfModelView)) needRodClasses = true;
  if (needRodClasses) RegisterRodClasses();
  if (needDotClass) RegisterDotClass();
  RegisterClampClass();
  if (needRayTrajectory) RegisterRayTrajectoryClass();
  if (needAreaClass) RegisterReinforcedAreaClass();
  const int imported = registerCommand(g_rfImportASF);
  if (imported != 0) return HRESULT(imported);
  return RegisterIndicatorClass();
}

HRESULT RFModuleReInit() { return RecreateProjectSideBar(); }

// Commands are not withdrawn one by one: the platform drops them with the module. What is left is
// the classes and the singletons, in this order.
HRESULT RFModuleUnInit() {
  DeleteSlabModelCatalogue();
  UnregisterProjectSideBar();
  UnregisterIndicatorClass();
  UnregisterReinforcedAreaClass();
  UnregisterRayTrajectoryClass();
  UnregisterClampClass();
  UnregisterDotClass();
  UnregisterRodClasses();
  UnregisterDistributionClass();
  UnregisterPolylineTrajectoryClass();
  ReleaseSpecificationShared();
  UnregisterPerpendicularTrajectoryClass();
  UnregisterDistributionZoneClass();
  if (g_autoRegistrarMade) {
    DeleteAutoRegistrar();
    g_autoRegistrarMade = false;
  }
  UnregisterInsertsTableClass();
  UnregisterPlateTableClass();
  StopRFManager();
  UnregisterGridTableClass();
  UnregisterSchematicViewClass();
  UnregisterZoneClass();
  UnregisterRodTableClass();
  DestroyExplodeHelper();
  return 1;
}
