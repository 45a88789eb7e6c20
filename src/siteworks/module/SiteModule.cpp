// The start and end of Siteworks: KYRInit's registrations and singletons in their fixed order, and
// KYRUnInit's release of what the module made, in reverse dependence.
#include "module/SiteModule.h"

#include <string>

#include "kyrcore/kyrCmd.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "module/SiteClasses.h"
#include "module/SiteCommands.h"
#include "module/SiteDefaults.h"
#include "module/SiteUtils.h"
#include "slopes/SlopeCommands.h"
#include "roadtools/KyRoadNotificationReactor.h"
#include "roadtools/PrintCoo.h"
#include "roadtools/RoadText.h"

RoadPlateSeriesArray* gpRoadPlateSeriesCache = nullptr;
KyRoadNotificationReactor* gpRoadNotificationReactor = nullptr;
KyPPREventsSink* gpPPREventsSink = nullptr;
CKyProjectTool* gpPPRProjectTool = nullptr;

KyrMap<int32_t, int32_t, KyrStringW, const wchar_t*> gTechSideLetters;
KyrMap<int32_t, int32_t, KyrStringW, const wchar_t*> gMeasureUnitNames;
KyGeTol gSiteTol(1e-9, 1e-9);

void* gUxThemeFunctions[12] = {};
const char* const kUxThemeFunctionNames[12] = {
    "IsThemeActive",      "OpenThemeData",  "IsThemeBackgroundPartiallyTransparent",
    "DrawThemeParentBackground", "DrawThemeBackground", "DrawThemeBackgroundEx",
    "CloseThemeData",     "DrawThemeIcon",  "DrawThemeText",
    "DrawThemeEdge",      "SetWindowTheme", "GetThemeBackgroundContentRect"};

SiteSingletonMakers& SiteMakers() {
  static SiteSingletonMakers makers;
  return makers;
}

namespace {
struct SideLetter {
  int32_t kind;
  const wchar_t* latin;
  const wchar_t* cyrillic;
};

const SideLetter kSideLetters[18] = {
    {408, L"A", L"А"},   {409, L"Br", L"Бр"}, {411, L"L", L"Т"},   {439, L"B", L"Б"},   {440, L"Pd", L"Кп"},
    {441, L"C", L"К"},   {442, L"E", L"Э"},   {484, L"Pl", L"Ту"}, {485, L"Al", L"П"},  {486, L"Dl", L"Бр"},
    {487, L"C", L"К"},   {488, L"C", L"К"},   {489, L"C", L"К"},   {495, L"Cm", L"Бс"}, {496, L"Cp", L"Бн"},
    {500, L"A", L"А"},   {501, L"A", L"А"},   {502, L"A", L"А"},
};

void bindVisualStyles() {
  for (int i = 0; i < 12; ++i) {
    HMODULE library = LoadLibraryW(L"uxtheme.dll");
    gUxThemeFunctions[i] = library ? GetProcAddress(library, kUxThemeFunctionNames[i]) : nullptr;
  }
}

void makeSingletons() {
  SiteSingletonMakers& m = SiteMakers();
  if (!gpRoadPlateSeriesCache && m.makeCache) gpRoadPlateSeriesCache = m.makeCache();
  if (!gpRoadNotificationReactor && m.makeReactor) gpRoadNotificationReactor = m.makeReactor();
  if (!gpPPREventsSink && m.makeSink) {
    gpPPREventsSink = m.makeSink();
    if (gpPPREventsSink && gpKyContext && m.sinkOf)
      gpKyContext->AttachEventsSink(m.sinkOf(gpPPREventsSink), 0, kyrModuleToken(0));
  }
  if (!gpPPRProjectTool && m.makeTool) gpPPRProjectTool = m.makeTool();
}

void fillSideLetters() {
  const bool cyrillic = gpKyContext && gpKyContext->getLanguage() == kyLanguageRussian;
  for (const SideLetter& letter : kSideLetters) gTechSideLetters.SetAt(letter.kind, cyrillic ? letter.cyrillic : letter.latin);
}

void fillUnitNames() {
  const std::wstring units = LoadResString(136).c_str();
  size_t start = 0;
  for (int32_t position = 0;; ++position) {
    const size_t end = units.find(L';', start);
    gMeasureUnitNames.SetAt(position, units.substr(start, end == std::wstring::npos ? end : end - start).c_str());
    if (end == std::wstring::npos) return;
    start = end + 1;
  }
}
}  // namespace

void SiteInit() {
  RegisterSiteStrings();
  RegisterRoadToolStrings();
  BindRoadToolSingletons();
  BindRoadToolRows();
  bindVisualStyles();
  RegisterEdgePreparationCommand();
  BindSlopeRows();
  RegisterSiteClasses();
  RegisterSiteCommands();
  RegisterSiteDefaults();
  makeSingletons();
  fillSideLetters();
  fillUnitNames();
  gSiteTol.setEqualVector(1e-4);
  gSiteTol.setEqualPoint(1e-4);
}

void SiteUnInit() {
  ReleaseCubicMetreText();
  SiteSingletonMakers& m = SiteMakers();
  if (m.releaseClassifierTools) m.releaseClassifierTools();
  if (gpRoadPlateSeriesCache) {
    if (m.freeCache) m.freeCache(gpRoadPlateSeriesCache);
    gpRoadPlateSeriesCache = nullptr;
  }
  if (gpRoadNotificationReactor) {
    if (m.releaseReactor) m.releaseReactor(gpRoadNotificationReactor);
    gpRoadNotificationReactor = nullptr;
  }
  if (gpPPREventsSink) {
    if (gpKyContext && m.sinkOf) gpKyContext->DetachEventsSink(m.sinkOf(gpPPREventsSink), 0);
    if (m.destroySink) m.destroySink(gpPPREventsSink);
    gpPPREventsSink = nullptr;
  }
  if (gpPPRProjectTool) {
    if (m.destroyTool) m.destroyTool(gpPPRProjectTool);
    gpPPRProjectTool = nullptr;
  }
  if (m.destroyPictureLists) m.destroyPictureLists();
}
