// The module's command table: 101 rows in registration order, each with its help key, flags and
// handler (null while the subsystem that serves the row is not part of the module).
#pragma once

#include <cstdint>

#include "kyrcore/kyrCmd.h"

struct SiteCommandRow {
  const wchar_t* name;
  const wchar_t* helpKey;
  DWORD flags;
  KyrCmdHandler handler;
};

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
