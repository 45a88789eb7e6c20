// The command table and its registration. A row without handler registers a descriptor that tells
// the user the command cannot place anything here and answers E_NOTIMPL.
#include "module/SiteCommands.h"

#include <cwchar>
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
    {L"edgepreparation", L"", O, nullptr, kSiteFamilyEdgePreparation, 0},
    {L"BuildingArea", kAreas, O, nullptr, kSiteFamilyArea, 0},
    {L"LivingArea", kAreas, O, nullptr, kSiteFamilyArea, 1},
    {L"StorageArea", kAreas, O, nullptr, kSiteFamilyArea, 4},
    {L"RepairingArea", kAreas, O, nullptr, kSiteFamilyArea, 3},
    {L"ParkingArea", kAreas, O, nullptr, kSiteFamilyArea, 2},
    {L"pprWheelWashing", kAreas, O, nullptr, kSiteFamilyArea, 5},
    {L"pprLiftingDevicesArea", kAreas, O, nullptr, kSiteFamilyArea, 12},
    {L"pprControlCargoArea", kAreas, O, nullptr, kSiteFamilyArea, 13},
    {L"pprMortarConcreteArea", kAreas, O, nullptr, kSiteFamilyArea, 14},
    {L"pprPavingToolsArea", kAreas, O, nullptr, kSiteFamilyArea, 15},
    {L"pprCantingConstructionArea", kAreas, O, nullptr, kSiteFamilyArea, 16},
    {L"selInvBuilding", L"KYR_HELP_PPR_TEMP_BUILDINGS_DLG", O, nullptr, kSiteFamilyBuilding, 17},
    {L"selUcBuilding", kBuildings, O, nullptr, kSiteFamilyBuilding, 8},
    {L"selEBuilding", kBuildings, O, nullptr, kSiteFamilyBuilding, 6},
    {L"selBrBuilding", kBuildings, O, nullptr, kSiteFamilyBuilding, 7},
    {L"selStorageItem", L"KYR_HELP_PPR_STORAGE_OBJECTS_DLG", O, nullptr, kSiteFamilyStorage, 10},
    {L"selPrjBuilding", kBuildings, O, nullptr, kSiteFamilyBuilding, 11},
    {L"slope", kSlope, O, nullptr, kSiteFamilyOther, 0},
    {L"smound", kSlope, O, nullptr, kSiteFamilyOther, 0},
    {L"sgroove", kSlope, O, nullptr, kSiteFamilyOther, 0},
    {L"SwapEdgeFoot", kSlope, P, nullptr, kSiteFamilyOther, 0},
    {L"ShowHideHorizontals", kSlope, P, nullptr, kSiteFamilyOther, 0},
    {L"generalroad", kRoad, O, nullptr, kSiteFamilyOther, 0},
    {L"autotemproad", kRoad, O, nullptr, kSiteFamilyOther, 0},
    {L"autoexistroad", kRoad, O, nullptr, kSiteFamilyOther, 0},
    {L"autocoverroad", kRoad, O, nullptr, kSiteFamilyOther, 0},
    {L"autoraiseroad", kRoad, O, nullptr, kSiteFamilyOther, 0},
    {L"autotempraiseroad", kRoad, O, nullptr, kSiteFamilyOther, 0},
    {L"autoremoveroad", kRoad, O, nullptr, kSiteFamilyOther, 0},
    {L"ironconstroad", kIronRoads, O, nullptr, kSiteFamilyIronRoad, 47},
    {L"ironraiseroad", kIronRoads, O, nullptr, kSiteFamilyIronRoad, 48},
    {L"irontemproad", kIronRoads, O, nullptr, kSiteFamilyIronRoad, 49},
    {L"ironremoveroad", kIronRoads, O, nullptr, kSiteFamilyIronRoad, 50},
    {L"walkroad", kRoad, O, nullptr, kSiteFamilyOther, 0},
    {L"CrossRoad", kRoad, O, nullptr, kSiteFamilyOther, 0},
    {L"roadcompound", kRoad, P, nullptr, kSiteFamilyOther, 0},
    {L"roadspec", kRoad, P, nullptr, kSiteFamilyOther, 0},
    {L"roadsection", kRoad, P, nullptr, kSiteFamilyOther, 0},
    {L"RoadSignsContext", kRoad, P, nullptr, kSiteFamilyOther, 0},
    {L"RoadMakeLayout", kRoad, P, nullptr, kSiteFamilyOther, 0},
    {L"pprRoadSubEdit", L"", P, nullptr, kSiteFamilyOther, 0},
    {L"roadwidening", kRoad, O, nullptr, kSiteFamilyOther, 0},
    {L"PlaceWideningOnRoad", kRoad, P, nullptr, kSiteFamilyOther, 0},
    {L"pprLineObj", kLineObject, O, nullptr, kSiteFamilyOther, 0},
    {L"pprLineObjAuto", kLineObject, O, nullptr, kSiteFamilyOther, 0},
    {L"pprPointObj", kPointObject, O, nullptr, kSiteFamilyOther, 0},
    {L"pprPointObjAuto", kPointObject, O, nullptr, kSiteFamilyOther, 0},
    {L"pprFireStop", L"KYR_HELP_UNI_LOPO_FIRESTOP", O, nullptr, kSiteFamilyLineObject, 11},
    {L"pprEl", L"KYR_HELP_UNI_LOPO_EL", O, nullptr, kSiteFamilyLineObject, 12},
    {L"pprWS", L"KYR_HELP_UNI_LOPO_WS", O, nullptr, kSiteFamilyLineObject, 13},
    {L"pprVK", L"KYR_HELP_UNI_LOPO_VK", O, nullptr, kSiteFamilyLineObject, 14},
    {L"pprFence", L"KYR_HELP_UNI_LOPO_FENCE", O, nullptr, kSiteFamilyLineObject, 6},
    {L"pprGate", L"KYR_HELP_UNI_LOPO_GATE", O, nullptr, kSiteFamilyLineObject, 8},
    {L"pprCraneLimitLines", L"KYR_HELP_UNI_LOPO_CRANE_LIMIT_LINES", O, nullptr, kSiteFamilyLineObject, 15},
    {L"pprCraneRail", L"KYR_HELP_UNI_LOPO_CRANE_RAIL", O, nullptr, kSiteFamilyLineObject, 7},
    {L"pprWorkingPath", L"KYR_HELP_UNI_LOPO_WORKING_PATH", O, nullptr, kSiteFamilyLineObject, 5},
    {L"pprMachineStop", L"KYR_HELP_UNI_LOPO_MACHINE_STOP", O, nullptr, kSiteFamilyLineObject, 9},
    {L"pprMiscSigns", L"KYR_HELP_UNI_LOPO_MISC_SIGNS", O, nullptr, kSiteFamilyLineObject, 10},
    {L"pprPointObjCtx", kPointObject, P, nullptr, kSiteFamilyOther, 0},
    {L"pprPLspec", L"", P, nullptr, kSiteFamilyOther, 0},
    {L"pprPLsubEdit", L"", P, nullptr, kSiteFamilyOther, 0},
    {L"pprSign", kSigns, O, nullptr, kSiteFamilySign, 16},
    {L"pprRoadSign", kSigns, O, nullptr, kSiteFamilySign, 17},
    {L"pprSafeSign", kSigns, O, nullptr, kSiteFamilySign, 18},
    {L"pprspecroadsign", kSigns, O, nullptr, kSiteFamilySignTable, 0x55F69037A62134C1},
    {L"pprspecsafesign", kSigns, O, nullptr, kSiteFamilySignTable, 0x4CA17106E772B9EA},
    {L"PPRDangerZone", L"KYR_HELP_PPR_DANGERZONE_DLG", O, nullptr, kSiteFamilyZone, 1},
    {L"PPRWorkZone", L"KYR_HELP_PPR_WORKZONE_DLG", O, nullptr, kSiteFamilyZone, 0},
    {L"windrose", L"KYR_HELP_PPR_WINDROSE_DLG", O, nullptr, kSiteFamilyOther, 0},
    {L"northdir", L"", O, nullptr, kSiteFamilyOther, 0},
    {L"selcrane", L"KYR_HELP_PPR_CRANE", O, nullptr, kSiteFamilyMachine, 441},
    {L"selpiledriver", L"KYR_HELP_PPR_PILE", O, nullptr, kSiteFamilyMachine, 440},
    {L"selexcavator", L"KYR_HELP_PPR_EXC", O, nullptr, kSiteFamilyMachine, 442},
    {L"selavto", L"KYR_HELP_PPR_AVTO", O, nullptr, kSiteFamilyMachine, 500},
    {L"selavtolift", L"KYR_HELP_PPR_AVTOLIFT", O, nullptr, kSiteFamilyMachine, 485},
    {L"selbulldozer", L"KYR_HELP_PPR_BULL", O, nullptr, kSiteFamilyMachine, 439},
    {L"seldrill", L"KYR_HELP_PPR_DRILL", O, nullptr, kSiteFamilyMachine, 486},
    {L"selcmixer", L"KYR_HELP_PPR_CMIXER", O, nullptr, kSiteFamilyMachine, 495},
    {L"selcpump", L"KYR_HELP_PPR_CPUMP", O, nullptr, kSiteFamilyMachine, 496},
    {L"selpipelayer", L"KYR_HELP_PPR_PIPELAYER", O, nullptr, kSiteFamilyMachine, 484},
    {L"selgrader", L"KYR_HELP_PPR_GRADER", O, nullptr, kSiteFamilyMachine, 655},
    {L"selroller", L"KYR_HELP_PPR_ROLLER", O, nullptr, kSiteFamilyMachine, 657},
    {L"selpaver", L"KYR_HELP_PPR_PAVER", O, nullptr, kSiteFamilyMachine, 656},
    {L"selloader", L"KYR_HELP_PPR_LOADER", O, nullptr, kSiteFamilyMachine, 658},
    {L"selgnb", L"KYR_HELP_PPR_GNB", O, nullptr, kSiteFamilyMachine, 664},
    {L"pprugotable", L"", O, nullptr, kSiteFamilyOther, 0},
    {L"ppr", kManager, O, nullptr, kSiteFamilyOther, 0},
    {L"pprInsTechSubEdit", L"", P, nullptr, kSiteFamilyOther, 0},
    {L"pprpz", kManager, R, nullptr, kSiteFamilyReport, 33176},
    {L"pprworklist", kManager, O, nullptr, kSiteFamilyReport, 62},
    {L"pprmachinelist", kManager, O, nullptr, kSiteFamilyReport, 63},
    {L"pprworkcal", kManager, O, nullptr, kSiteFamilyReport, 64},
    {L"pprmachinecal", kManager, O, nullptr, kSiteFamilyReport, 68},
    {L"pprmencal", kManager, O, nullptr, kSiteFamilyReport, 69},
    {L"pprexplication", kManager, O, nullptr, kSiteFamilyReport, 216},
    {L"pprtempexplication", kManager, O, nullptr, kSiteFamilyReport, 215},
    {L"pprReportTableEdit", kManager, O, nullptr, kSiteFamilyOther, 0},
    {L"dbtest", kManager, O, nullptr, kSiteFamilyDatabase, 0},
    {L"pprStorageCalc", kManager, R, nullptr, kSiteFamilyReport, 33247},
    {L"printcoo", L"", R, nullptr, kSiteFamilyOther, 0},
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

const SiteCommandRow* FindSiteCommand(const wchar_t* name) {
  if (!name) return nullptr;
  for (const SiteCommandRow& row : gSiteCommands)
    if (std::wcscmp(row.name, name) == 0) return &row;
  return nullptr;
}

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
