// What the whole symbols module shares: its string resources, its start and release, and the
// check every placing command makes first.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kyrrt/KyrStringW.h"

// The name the module's resources are registered under.
inline constexpr char kVeskSymbolsModule[] = "VeskSymbols";

// The module's string of that resource number (empty for an unknown one).
KyrStringW LS(UINT id);
// Registers the module's string table (done by VeskSymbolsInit; safe to repeat).
void RegisterVeskSymbolsStrings();

// One registration step of the module start with its release step. A step answers the platform's
// result; failed steps are traced and do not stop the start.
struct VeskRegistrationStep {
  int number;
  const wchar_t* name;
  HRESULT (*registerStep)();
  HRESULT (*releaseStep)();
};

// KYRInit's body: the module tolerance, the group "16026" under product flag 2, the steps in
// their order, the property-key captions, then the block filler, whose result it answers.
HRESULT VeskSymbolsInit();
// KYRUnInit's body: the last four steps released first, then the others in registration order.
HRESULT VeskSymbolsUnInit();
// The module's registration steps in start order (only the steps built into the module).
const VeskRegistrationStep* VeskRegistrationSteps(int& count);

// Nonzero when the command must not run: no working document, or the document (or its current
// space) blocks commands placing on that layer.
int IsCommandBlocked(const wchar_t* layer);

// Registration steps.
HRESULT RegisterPolylineSymbols();
HRESULT UnregisterPolylineSymbols();
HRESULT RegisterContourBuilder();
HRESULT UnregisterContourBuilder();
HRESULT RegisterEntitiesMover();
HRESULT UnregisterEntitiesMover();
HRESULT RegisterEntitiesRotator();
HRESULT UnregisterEntitiesRotator();
HRESULT RegisterPavementMaker();
HRESULT UnregisterPavementMaker();
HRESULT RegisterLevelMark();
HRESULT UnregisterLevelMark();
HRESULT RegisterStationing();
HRESULT UnregisterStationing();
// The elevation mark's texts (done by RegisterLevelMark).
void RegisterLevelStrings();
