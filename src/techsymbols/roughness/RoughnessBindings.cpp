// The pickers of other modules, found through the module registry by name.
#include "roughness/RoughnessBindings.h"

#include <string>

#include "kyrrt/KyrModules.h"

namespace {
HMODULE moduleNamed(const wchar_t* name) {
  HMODULE module = kyrFindLoadedModule(name);
  return module ? module : kyrLoadModule(name);
}
}  // namespace

int32_t PickRoughnessDirection(int x, int y, HWND parent) {
  HMODULE module = moduleNamed(L"kyCoreSymbols.dll");
  auto pick = module ? reinterpret_cast<KyShowRoughnessDirectionTypeFn>(kyrGetExport(module, "KyShowRoughnessDirectionType")) : nullptr;
  return pick ? pick(x, y, parent) : 0;
}

int32_t SelectRequirementsItem(const kyrWorkID& owner, HWND dialog) {
  const std::string resources = kyUiResourceModule() ? kyUiResourceModule() : "";
  HMODULE module = moduleNamed(L"Reqeditor.dll");
  auto select = module ? reinterpret_cast<KySelectTTItemFn>(kyrGetExport(module, "KYR_SelectTTItem")) : nullptr;
  if (!select) {
    // The module's own name, as the module folder has it.
    ::MessageBoxW(nullptr, L"Reqeditor.dll can't be loaded.", L"Techsymbols.dll", MB_OK);
    return -1;
  }
  const int32_t item = select(owner, dialog);
  kyUiSetResourceModule(resources.c_str());
  return item;
}
