// The slope's place in the module's tables: its class factory and the commands that change
// selected slopes.
#include "slopes/SlopeCommands.h"

#include <cwchar>

#include "module/SiteClasses.h"
#include "module/SiteCommands.h"
#include "module/SiteModule.h"
#include "slopes/CKySinkSlope.h"
#include "slopes/CKySlope.h"

namespace {
SiteCommandRow* row(const wchar_t* name) {
  for (SiteCommandRow& r : gSiteCommands)
    if (r.name && std::wcscmp(r.name, name) == 0) return &r;
  return nullptr;
}

void bind(const wchar_t* name, KyrCmdHandler handler) {
  if (SiteCommandRow* r = row(name)) r->handler = handler;
}

}  // namespace

void BindSlopeRows() {
  RegisterSlopeStrings();
  for (SiteClassRow& c : gSiteClasses)
    if (c.className && std::wcscmp(c.className, L"Slope") == 0) c.factory = KySiteCreate<CKySlope>;
  bind(L"slope", SlopeCommand);
  bind(L"smound", SlopeMoundCommand);
  bind(L"sgroove", SlopeGrooveCommand);
  bind(L"SwapEdgeFoot", SwapEdgeFootCommand);
  bind(L"ShowHideHorizontals", ShowHideHorizontalsCommand);
}
