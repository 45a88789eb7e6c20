// The module registry: every by-name binding between libraries goes through it.
//
// A module appears once, under its file base name; look-ups ignore case and the extensions ".dll",
// ".arx", ".dbx" and ".so", so "KYRParser.dll", "kyrparser" and "KYRParser.so" are one module. Files
// are loaded only by absolute path from the installation's module folder. Modules are never unmapped:
// freeing the last reference forgets the module, its code stays in place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wincompat/wincompat.h"

// One export of a registered stand-in module; a table ends with a null name.
struct KyrFakeExport {
  const char* name;
  void* function;
};

// Kinds of kyrModuleVersion.
constexpr int kyrVersionFile = 1;
constexpr int kyrVersionProduct = 2;

extern "C" {
// A module already loaded; null when it is not. A null name answers the process's own module (the
// host program once it registered itself, else the executable).
HMODULE kyrFindLoadedModule(const wchar_t* name);
// Loads <module folder>/<base>.so and takes a reference. A name with a folder part, an empty name or
// a file that is not there gives null (kyrModuleLastError tells why).
HMODULE kyrLoadModule(const wchar_t* name);
// An export by plain name, or an alias the module registered; null when there is none.
void* kyrGetExport(HMODULE module, const char* exportName);
// Drops one reference; the module is forgotten (not unmapped) at the last. FALSE for an unknown
// handle or one with no reference left.
BOOL kyrFreeModule(HMODULE module);
// The module holding a code or data address; null for an address outside the module folder's files.
HMODULE kyrModuleOfAddress(const void* address);
// The module's token as the platform keys registrations (kyrModuleToken): its load address.
void* kyrModuleBase(HMODULE module);

// A stand-in of an outside module (tests, the host program): found and loaded under its name like a
// file module, answering the exports of the table, which is copied. Replaces an earlier stand-in of
// the same name. Returns its handle.
HMODULE kyrRegisterFakeModule(const wchar_t* name, const KyrFakeExport* exports);
// Removes a stand-in; FALSE when the handle is not one.
BOOL kyrUnregisterFakeModule(HMODULE module);
// An extra name for an export of a loaded module (decorated names of the original binaries).
BOOL kyrRegisterExportAlias(HMODULE module, const char* alias, void* function);
// The module that answers for the process (a null name); null restores the executable. Returns the
// previous one.
HMODULE kyrSetProcessModule(HMODULE module);

// The file version (kind 1) or product version (kind 2) of a module handle or a file path: major in
// bits 48-63, minor 32-47, build 16-31, revision 0-15. 0 when the version cannot be read; other kinds
// answer E_INVALIDARG in place of a version. A null argument means the calling module.
uint64_t kyrModuleVersion(const void* moduleOrPath, int kind);

// Runtime entries of the loader: the core loader object of the loaded core loader module (null when
// it is not loaded), and the note that a loader started the platform (result unused).
void* kyrGetCoreLoader();
HRESULT kyrLoaderStarted(HMODULE loader, WORD flags);
}

// The absolute file of a module ("" for an unknown handle). A stand-in answers the module folder's
// path for its name.
std::wstring kyrModuleFileName(HMODULE module);
// The reason of the last failed kyrLoadModule of this thread.
std::string kyrModuleLastError();
// The key a name is registered under: base name, lower case, known extensions dropped; "" for none.
std::string kyrModuleKey(const wchar_t* name);
