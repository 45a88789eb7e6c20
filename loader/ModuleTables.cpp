// The module tables: static data in load order, one per product.
#include "ModuleTables.h"

namespace kyr::loader {
const wchar_t kGatePlaceholder[] = L"ADTGate";

namespace {
constexpr KyrModuleEntry lib(const wchar_t* name) { return {name, kyrEntryLibrary, 0, 0, 0, {}}; }
constexpr KyrModuleEntry app(const wchar_t* name) { return {name, kyrEntryHostApplication, 0, 0, 0, {}}; }
constexpr KyrModuleEntry end() { return {nullptr, 0, 0, 0, 0, {}}; }

// kyrparser comes before the modules that bind to it at their start; VeskSymbols before Grid and
// Techsymbols before Siteworks for the same reason.
KyrModuleEntry g_thisSystem[] = {
    lib(L"QDCore.dll"),       app(L"kyAcAppGate.dll"), lib(L"KYRParser.dll"),   lib(L"QDObjects.dll"),
    lib(L"KyrnArrays.dll"),   lib(L"VeskSymbols.dll"), lib(L"Grid.dll"),        lib(L"VeskUtils.dll"),
    lib(L"Techsymbols.dll"),  lib(L"Reqeditor.dll"),   lib(L"Siteworks.dll"),   lib(L"KyGnb.dll"),
    lib(L"Dererazavizire.dll"), lib(L"QDParams.dll"),  lib(L"QDControls.dll"),  lib(L"QDLibrary.dll"),
    lib(L"QDDialogs.dll"),    lib(L"QDCommands.dll"),  lib(kGatePlaceholder),   end()};
KyrModuleEntry g_kind8[] = {
    lib(L"QDCore.dll"),     app(L"kyAcAppGate.dll"), lib(L"QDControls.dll"),  lib(L"QDParams.dll"),
    lib(L"QDObjects.dll"),  lib(L"QDLibrary.dll"),   lib(L"QDDialogs.dll"),   lib(L"QDCommands.dll"),
    lib(L"QDRecognizer.dll"), lib(L"Techsymbols.dll"), lib(L"Reqeditor.dll"), lib(L"QDOle.dll"),
    end()};
KyrModuleEntry g_kind32[] = {
    lib(L"QDCore.dll"),      app(L"kyAcAppGate.dll"),  lib(L"QDControls.dll"), lib(L"QDParams.dll"),
    lib(L"QDLibrary.dll"),   lib(L"QDCommands.dll"),   lib(L"QDRecognizer.dll"), lib(L"QDADT2008.dll"),
    lib(L"Techsymbols.dll"), end()};
KyrModuleEntry g_flag4000000[] = {
    lib(L"QDCore.dll"),      app(L"kyAcAppGate.dll"), lib(L"KYRParser.dll"), lib(L"Cogscope.dll"),
    lib(L"Techsymbols.dll"), lib(L"SpecListDlg.dll"), lib(L"Reqeditor.dll"), lib(L"KYRPipe.dll"),
    lib(L"IdfBridge.dll"),   end()};
KyrModuleEntry g_flags12000000[] = {
    lib(L"QDCore.dll"),      app(L"kyAcAppGate.dll"), lib(L"KYRParser.dll"), lib(L"Techsymbols.dll"),
    lib(L"VeskSymbols.dll"), lib(L"SpecListDlg.dll"), lib(L"Reqeditor.dll"), lib(L"Formwright.dll"),
    end()};
KyrModuleEntry g_default[] = {
    lib(L"QDCore.dll"),      app(L"kyAcAppGate.dll"), lib(L"KYRParser.dll"),   lib(L"Cogscope.dll"),
    lib(L"Techsymbols.dll"), lib(L"VeskSymbols.dll"), lib(L"SpecListDlg.dll"), lib(L"Reqeditor.dll"),
    lib(L"KYRPipe.dll"),     lib(L"IdfBridge.dll"),   end()};

const wchar_t* gateFor(int major, int minor, const std::function<bool(const wchar_t*)>& isLoaded) {
  const bool aecBase = isLoaded(L"AecBase.dbx");
  if (major == 18 && minor == 0 && aecBase) return L"kyrADT2010Gate.dll";
  if (major == 17 && minor == 1 && aecBase) return L"kyrADT8Gate.dll";
  if (major == 17 && minor == 2 && aecBase) return L"kyrADT9Gate.dll";
  if (isLoaded(L"AecBase50.dbx")) return L"kyrADT7Gate.dll";
  if (isLoaded(L"AecBase47.dbx")) return L"kyrADT6Gate.dll";
  if (isLoaded(L"AecBase45.dbx")) return L"kyrADT5Gate.dll";
  if (isLoaded(L"AecBase40.dbx") || isLoaded(L"AecBase30.dbx")) return L"kyrADT4Gate.dll";
  return nullptr;
}
}  // namespace

KyrModuleEntry* moduleTable(TableId id) {
  switch (id) {
    case TableId::ThisSystem: return g_thisSystem;
    case TableId::Kind8: return g_kind8;
    case TableId::Kind32: return g_kind32;
    case TableId::Flag4000000: return g_flag4000000;
    case TableId::Flags12000000: return g_flags12000000;
    case TableId::Default: break;
  }
  return g_default;
}

TableId chooseTable(bool hasContext, DWORD productKind, DWORD productFlags) {
  if (!hasContext) return TableId::Default;
  if (productKind == kProductThisSystem) return TableId::ThisSystem;
  if (productKind == kProductKind8) return TableId::Kind8;
  if (productKind == kProductKind32) return TableId::Kind32;
  if (productFlags & kFlagTable4000000) return TableId::Flag4000000;
  if (productFlags & kFlagsTable12000000) return TableId::Flags12000000;
  return TableId::Default;
}

const wchar_t* chooseGate(KyrModuleEntry* table, int hostMajor, int hostMinor,
                          const std::function<bool(const wchar_t*)>& isLoaded) {
  if (!table) return nullptr;
  for (KyrModuleEntry* e = table; e->name; ++e) {
    if (lstrcmpiW(e->name, kGatePlaceholder) != 0) continue;
    e->name = gateFor(hostMajor, hostMinor, isLoaded);
    return e->name;
  }
  return nullptr;
}

void resetTables() {
  constexpr size_t kPlaceholderIndex = sizeof g_thisSystem / sizeof g_thisSystem[0] - 2;
  g_thisSystem[kPlaceholderIndex].name = kGatePlaceholder;
  for (TableId id : {TableId::ThisSystem, TableId::Kind8, TableId::Kind32, TableId::Flag4000000,
                     TableId::Flags12000000, TableId::Default})
    for (KyrModuleEntry* e = moduleTable(id); e->name; ++e) e->handle = 0;
}
}  // namespace kyr::loader
