// The module's command table: 101 rows in registration order, each with its help key, flags and
// handler (null while the subsystem that serves the row is not part of the module).
#pragma once

#include <cstdint>

#include "kyrcore/kyrCmd.h"

// The families of rows that share one handler, told apart by the row's argument.
enum SiteCommandFamily : int32_t {
  kSiteFamilyOther = 0,        // the handler of the subsystem that owns the row
  kSiteFamilyArea,             // site area of a kind
  kSiteFamilyBuilding,         // building of a kind
  kSiteFamilyStorage,          // storage object of a kind
  kSiteFamilyIronRoad,         // line object of a preset line type
  kSiteFamilyLineObject,       // universal line object of a type
  kSiteFamilySign,             // sign of a type
  kSiteFamilySignTable,        // catalogue table by its 64-bit catalogue id
  kSiteFamilyZone,             // zone of a type (1 danger, 0 working)
  kSiteFamilyMachine,          // construction machine of a kind
  kSiteFamilyReport,           // report by the string number of its title
  kSiteFamilyDatabase,         // the project database editor
  kSiteFamilyEdgePreparation,  // the weld edge preparation tool
};

struct SiteCommandRow {
  const wchar_t* name;
  const wchar_t* helpKey;
  DWORD flags;
  KyrCmdHandler handler;
  SiteCommandFamily family;
  uint64_t argument;  // kind, type, report or catalogue id of the family
};

// The row of a command name (case as registered); null for a name that is none of the module's.
const SiteCommandRow* FindSiteCommand(const wchar_t* name);

inline constexpr int kSiteCommandCount = 101;
// Row 0 ("edgepreparation") is registered by KYRInit itself, rows 1..100 by RegisterSiteCommands.
extern SiteCommandRow gSiteCommands[kSiteCommandCount];

// The flags the rows use.
inline constexpr DWORD kSiteCmdObject = 0;          // creates objects, opens dialogs, runs tools
inline constexpr DWORD kSiteCmdOnPicked = 4;        // runs on an object already picked
inline constexpr DWORD kSiteCmdReport = 0x1000000;  // "pprpz", "pprStorageCalc", "printcoo"

// The command of row 0.
void RegisterEdgePreparationCommand();
// Rows 1 to 100 and, between rows 99 and 100, the two script functions.
void RegisterSiteCommands();
// Offers the module's script functions to kyrparser when it is already loaded; false when not.
bool RegisterSiteScriptFunctions();
