// The start, restart and end of the reinforcement module: what it registers with the platform and in
// which order.
#pragma once

#include "kyrcore/kyrCmd.h"

// The bodies of KYRInit, KYRReInit and KYRUnInit.
HRESULT RFModuleInit();
HRESULT RFModuleReInit();
HRESULT RFModuleUnInit();

// A command whose owning part of the module is not built yet: it says so and answers E_NOTIMPL.
class RFPendingCommand : public kyrCmd {
 public:
  RFPendingCommand(const wchar_t* name, DWORD flags);
  HRESULT Execute(void* argument) override;
};

// The class ids the module registers.
inline constexpr IID CLSID_ReinforcementBar = KYR_GUID("BD60245D-A890-4D31-808C-02C546E10A55");
inline constexpr IID CLSID_ReinforcementClamp = KYR_GUID("1D46EC7E-1234-4FBD-9AE4-B5A78A61DF7B");
inline constexpr IID CLSID_RodTrajectory = KYR_GUID("C7A5F4AB-BF98-4044-A12D-8E88503BC628");
inline constexpr IID CLSID_ReinforcementDot = KYR_GUID("DACBC6F3-F054-41E1-AAFB-CD93875804C7");
inline constexpr IID CLSID_ReinforcementDistribution = KYR_GUID("531E236E-E9C3-49DA-ACD4-4AEA1190E389");
inline constexpr IID CLSID_PerpendicularTrajectory = KYR_GUID("33A1F25F-0372-4360-B20F-71260C982981");
inline constexpr IID CLSID_PolylineTrajectory = KYR_GUID("BC81A458-67FA-4B46-BE0A-109CFAAF8EF3");
inline constexpr IID CLSID_RayTrajectory = KYR_GUID("AFE27091-001F-4E92-AA77-F20CA6CAAB70");
inline constexpr IID CLSID_RfZone = KYR_GUID("A37C4E32-E94F-431A-980D-3AA6018C7A18");
inline constexpr IID CLSID_RfSchematicView = KYR_GUID("0CE728A9-6A58-4A55-824E-5AD168273C6E");
inline constexpr IID CLSID_RfDistributionZone = KYR_GUID("FC8427D9-CA96-48C2-BDA5-CC021FC3B675");
inline constexpr IID CLSID_ReinforcedArea = KYR_GUID("F51886BA-5F33-40D7-990C-E5FC1F34013E");
inline constexpr IID CLSID_RfIndicator = KYR_GUID("1D13C6C7-9F91-4819-913E-18940938D912");
inline constexpr IID IID_RFAdapter = KYR_GUID("F0525E7E-EDB9-47B0-8B16-26C3C5B0F630");
inline constexpr IID IID_IRFManager = KYR_GUID("6CC259F9-C1CD-471B-B234-55389EE4D40E");

// ---- the steps whose classes and singletons belong to other parts of the module ----
// Each answers the platform's registration result. Until a part is built, its step registers the
// class with a creator that refuses (so the class list follows the module's order) and its
// commands with RFPendingCommand.
HRESULT RegisterRodClasses();
void UnregisterRodClasses();
HRESULT RegisterDotClass();
void UnregisterDotClass();
HRESULT RegisterClampClass();
void UnregisterClampClass();
HRESULT RegisterDistributionClass();
void UnregisterDistributionClass();
HRESULT RegisterPerpendicularTrajectoryClass();
void UnregisterPerpendicularTrajectoryClass();
HRESULT RegisterPolylineTrajectoryClass();
void UnregisterPolylineTrajectoryClass();
HRESULT RegisterRayTrajectoryClass();
void UnregisterRayTrajectoryClass();
HRESULT RegisterZoneClass();
void UnregisterZoneClass();
HRESULT RegisterSchematicViewClass();
void UnregisterSchematicViewClass();
HRESULT RegisterDistributionZoneClass();
void UnregisterDistributionZoneClass();
HRESULT RegisterReinforcedAreaClass();
void UnregisterReinforcedAreaClass();
HRESULT RegisterIndicatorClass();
void UnregisterIndicatorClass();
HRESULT StartRFManager();
void StopRFManager();
void CreateAutoRegistrar();
void DeleteAutoRegistrar();
HRESULT RecreateProjectSideBar();
void UnregisterProjectSideBar();
void DeleteSlabModelCatalogue();
void ReleaseSpecificationShared();
