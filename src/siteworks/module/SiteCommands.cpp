// The command table and its registration. A row without handler registers a descriptor that tells
// the user the command cannot place anything here and answers E_NOTIMPL.
#include "module/SiteCommands.h"

#include <vector>

#include "kytyp/IKyContext.h"
#include "module/SiteStrings.h"
#include "module/SiteUtils.h"

namespace {
constexpr wchar_t kAreas[] = L"KYR_HELP_PPR_AREAS_DLG";
constexpr wchar_t kBuildings[] = L"KYR_HELP_PPR_BUILDINGS_DLG";
constexpr wchar_t kSlope[] = L"KYR_HELP_VESK_SLOPE";
constexpr wchar_t kRoad[] = L"KYR_GOST_VESK_GENERALROAD";
constexpr wchar_t kIronRoads[] = L"KYR_HELP_UNI_LOPO_IRON_ROADS";
constexpr wchar_t kLineObject[] = L"KYR_HELP_UNI_LINE_OBJECT";
constexpr wchar_t kPointObject[] = L"KYR_HELP_UNI_POINT_OBJECT";
constexpr wchar_t kSigns[] = L"KYR_HELP_PPR_SIGNS";
constexpr wchar_t kManager[] = L"KYR_HELP_PPRNEWMAN_DLG";
constexpr DWORD O = kSiteCmdObject, P = kSiteCmdOnPicked, R = kSiteCmdReport;
}  // namespace

SiteCommandRow gSiteCommands[kSiteCommandCount] = {
    {L"edgepreparation", L"", O, nullptr},
    {L"BuildingArea", kAreas, O, nullptr},
    {L"LivingArea", kAreas, O, nullptr},
    {L"StorageArea", kAreas, O, nullptr},
    {L"RepairingArea", kAreas, O, nullptr},
    {L"ParkingArea", kAreas, O, nullptr},
    {L"pprWheelWashing", kAreas, O, nullptr},
    {L"pprLiftingDevicesArea", kAreas, O, nullptr},
    {L"pprControlCargoArea", kAreas, O, nullptr},
    {L"pprMortarConcreteArea", kAreas, O, nullptr},
    {L"pprPavingToolsArea", kAreas, O, nullptr},
    {L"pprCantingConstructionArea", kAreas, O, nullptr},
    {L"selInvBuilding", L"KYR_HELP_PPR_TEMP_BUILDINGS_DLG", O, nullptr},
    {L"selUcBuilding", kBuildings, O, nullptr},
    {L"selEBuilding", kBuildings, O, nullptr},
    {L"selBrBuilding", kBuildings, O, nullptr},
    {L"selStorageItem", L"KYR_HELP_PPR_STORAGE_OBJECTS_DLG", O, nullptr},
    {L"selPrjBuilding", kBuildings, O, nullptr},
    {L"slope", kSlope, O, nullptr},
    {L"smound", kSlope, O, nullptr},
    {L"sgroove", kSlope, O, nullptr},
    {L"SwapEdgeFoot", kSlope, P, nullptr},
    {L"ShowHideHorizontals", kSlope, P, nullptr},
    {L"generalroad", kRoad, O, nullptr},
    {L"autotemproad", kRoad, O, nullptr},
    {L"autoexistroad", kRoad, O, nullptr},
    {L"autocoverroad", kRoad, O, nullptr},
    {L"autoraiseroad", kRoad, O, nullptr},
    {L"autotempraiseroad", kRoad, O, nullptr},
    {L"autoremoveroad", kRoad, O, nullptr},
    {L"ironconstroad", kIronRoads, O, nullptr},
    {L"ironraiseroad", kIronRoads, O, nullptr},
    {L"irontemproad", kIronRoads, O, nullptr},
    {L"ironremoveroad", kIronRoads, O, nullptr},
    {L"walkroad", kRoad, O, nullptr},
    {L"CrossRoad", kRoad, O, nullptr},
    {L"roadcompound", kRoad, P, nullptr},
    {L"roadspec", kRoad, P, nullptr},
    {L"roadsection", kRoad, P, nullptr},
    {L"RoadSignsContext", kRoad, P, nullptr},
    {L"RoadMakeLayout", kRoad, P, nullptr},
    {L"pprRoadSubEdit", L"", P, nullptr},
    {L"roadwidening", kRoad, O, nullptr},
    {L"PlaceWideningOnRoad", kRoad, P, nullptr},
    {L"pprLineObj", kLineObject, O, nullptr},
    {L"pprLineObjAuto", kLineObject, O, nullptr},
    {L"pprPointObj", kPointObject, O, nullptr},
    {L"pprPointObjAuto", kPointObject, O, nullptr},
    {L"pprFireStop", L"KYR_HELP_UNI_LOPO_FIRESTOP", O, nullptr},
    {L"pprEl", L"KYR_HELP_UNI_LOPO_EL", O, nullptr},
    {L"pprWS", L"KYR_HELP_UNI_LOPO_WS", O, nullptr},
    {L"pprVK", L"KYR_HELP_UNI_LOPO_VK", O, nullptr},
    {L"pprFence", L"KYR_HELP_UNI_LOPO_FENCE", O, nullptr},
    {L"pprGate", L"KYR_HELP_UNI_LOPO_GATE", O, nullptr},
    {L"pprCraneLimitLines", L"KYR_HELP_UNI_LOPO_CRANE_LIMIT_LINES", O, nullptr},
    {L"pprCraneRail", L"KYR_HELP_UNI_LOPO_CRANE_RAIL", O, nullptr},
    {L"pprWorkingPath", L"KYR_HELP_UNI_LOPO_WORKING_PATH", O, nullptr},
    {L"pprMachineStop", L"KYR_HELP_UNI_LOPO_MACHINE_STOP", O, nullptr},
    {L"pprMiscSigns", L"KYR_HELP_UNI_LOPO_MISC_SIGNS", O, nullptr},
    {L"pprPointObjCtx", kPointObject, P, nullptr},
    {L"pprPLspec", L"", P, nullptr},
    {L"pprPLsubEdit", L"", P, nullptr},
    {L"pprSign", kSigns, O, nullptr},
    {L"pprRoadSign", kSigns, O, nullptr},
    {L"pprSafeSign", kSigns, O, nullptr},
    {L"pprspecroadsign", kSigns, O, nullptr},
    {L"pprspecsafesign", kSigns, O, nullptr},
    {L"PPRDangerZone", L"KYR_HELP_PPR_DANGERZONE_DLG", O, nullptr},
    {L"PPRWorkZone", L"KYR_HELP_PPR_WORKZONE_DLG", O, nullptr},
    {L"windrose", L"KYR_HELP_PPR_WINDROSE_DLG", O, nullptr},
    {L"northdir", L"", O, nullptr},
    {L"selcrane", L"KYR_HELP_PPR_CRANE", O, nullptr},
    {L"selpiledriver", L"KYR_HELP_PPR_PILE", O, nullptr},
    {L"selexcavator", L"KYR_HELP_PPR_EXC", O, nullptr},
    {L"selavto", L"KYR_HELP_PPR_AVTO", O, nullptr},
    {L"selavtolift", L"KYR_HELP_PPR_AVTOLIFT", O, nullptr},
    {L"selbulldozer", L"KYR_HELP_PPR_BULL", O, nullptr},
    {L"seldrill", L"KYR_HELP_PPR_DRILL", O, nullptr},
    {L"selcmixer", L"KYR_HELP_PPR_CMIXER", O, nullptr},
    {L"selcpump", L"KYR_HELP_PPR_CPUMP", O, nullptr},
    {L"selpipelayer", L"KYR_HELP_PPR_PIPELAYER", O, nullptr},
    {L"selgrader", L"KYR_HELP_PPR_GRADER", O, nullptr},
    {L"selroller", L"KYR_HELP_PPR_ROLLER", O, nullptr},
    {L"selpaver", L"KYR_HELP_PPR_PAVER", O, nullptr},
    {L"selloader", L"KYR_HELP_PPR_LOADER", O, nullptr},
    {L"selgnb", L"KYR_HELP_PPR_GNB", O, nullptr},
    {L"pprugotable", L"", O, nullptr},
    {L"ppr", kManager, O, nullptr},
    {L"pprInsTechSubEdit", L"", P, nullptr},
    {L"pprpz", kManager, R, nullptr},
    {L"pprworklist", kManager, O, nullptr},
    {L"pprmachinelist", kManager, O, nullptr},
    {L"pprworkcal", kManager, O, nullptr},
    {L"pprmachinecal", kManager, O, nullptr},
    {L"pprmencal", kManager, O, nullptr},
    {L"pprexplication", kManager, O, nullptr},
    {L"pprtempexplication", kManager, O, nullptr},
    {L"pprReportTableEdit", kManager, O, nullptr},
    {L"dbtest", kManager, O, nullptr},
    {L"pprStorageCalc", kManager, R, nullptr},
    {L"printcoo", L"", R, nullptr},
};

namespace {
// A row whose handler is not part of the module: the user learns that nothing can be placed.
class SitePendingCommand : public kyrCmd {
 public:
  SitePendingCommand(const wchar_t* name, const wchar_t* helpKey, DWORD flags) : kyrCmd(nullptr, name, helpKey, flags) {}
  HRESULT Execute(void* /*argument*/) override {
    if (gpKyContext) {
      KyrStringW text;
      text.Format(LoadResString(IDS_SITE_NOT_AVAILABLE).c_str(), GetName());
      gpKyContext->ShowMessage(text.c_str(), kyMsgError);
    }
    return E_NOTIMPL;
  }
};

// The pending descriptors are kept by the platform by address: they live as long as the library.
std::vector<SitePendingCommand>& pendingCommands() {
  static std::vector<SitePendingCommand> commands = [] {
    std::vector<SitePendingCommand> made;
    made.reserve(kSiteCommandCount);
    for (const SiteCommandRow& row : gSiteCommands) made.emplace_back(row.name, row.helpKey, row.flags);
    return made;
  }();
  return commands;
}

void registerRow(int index) {
  if (!gpKyContext) return;
  const SiteCommandRow& row = gSiteCommands[index];
  if (row.handler) {
    const kyrCmd command(row.handler, row.name, row.helpKey, row.flags);
    gpKyContext->registerCommand(command);
    return;
  }
  gpKyContext->registerCommand(pendingCommands()[size_t(index)]);
}

typedef bool (*RegisterStdFunctionProc)(const wchar_t* exportName, const wchar_t* scriptName, const wchar_t* moduleFile);

// Bound anew for every registration, from kyrparser only when it is already loaded.
bool offerScriptFunction(const wchar_t* exportName, const wchar_t* scriptName) {
  HMODULE parser = GetModuleHandleW(L"kyrparser.dll");
  auto registerFunction =
      parser ? reinterpret_cast<RegisterStdFunctionProc>(GetProcAddress(parser, "RegisterStdFunction")) : nullptr;
  if (!registerFunction) return false;
  registerFunction(exportName, scriptName, L"Siteworks.dll");
  return true;
}
}  // namespace

void RegisterEdgePreparationCommand() { registerRow(0); }

bool RegisterSiteScriptFunctions() {
  const bool crane = offerScriptFunction(L"UpdateCraneDiagram", L"UpdateCraneDiagram");
  const bool workers = offerScriptFunction(L"UpdateWorkersDiagram", L"UpdateWorkersDiagram");
  return crane && workers;
}

void RegisterSiteCommands() {
  for (int i = 1; i < kSiteCommandCount - 1; ++i) registerRow(i);
  RegisterSiteScriptFunctions();
  registerRow(kSiteCommandCount - 1);
}
