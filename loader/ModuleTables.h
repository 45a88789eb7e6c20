// The module tables of the platform's products, the table choice and the gate choice.
#pragma once

#include <functional>

#include "coreloader/KyrCoreLoader.h"

namespace kyr::loader {
// Product kinds and flags that choose a table.
constexpr DWORD kProductThisSystem = 2;
constexpr DWORD kProductKind8 = 8;
constexpr DWORD kProductKind32 = 32;
constexpr DWORD kFlagTable4000000 = 0x4000000;
constexpr DWORD kFlagsTable12000000 = 0x10000000 | 0x2000000;
// Start everything without the success message.
constexpr DWORD kFlagQuietStart = 0x8000000;

// The placeholder entry that the gate of the host's architectural extension replaces.
extern const wchar_t kGatePlaceholder[];

enum class TableId { ThisSystem, Kind8, Kind32, Flag4000000, Flags12000000, Default };

// The static table (changed in place by the gate choice).
KyrModuleEntry* moduleTable(TableId id);
// By kind first, then by flags; no context gives the default table.
TableId chooseTable(bool hasContext, DWORD productKind, DWORD productFlags);
// Rewrites the first placeholder of the table with the gate for the host release and the loaded
// extension modules, or ends the table there when no gate fits. Returns the name chosen or null.
const wchar_t* chooseGate(KyrModuleEntry* table, int hostMajor, int hostMinor,
                          const std::function<bool(const wchar_t*)>& isLoaded);
// Puts the placeholders and the entries' marks back as shipped.
void resetTables();
}  // namespace kyr::loader
