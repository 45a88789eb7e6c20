// The module-wide state of Siteworks and its start and end: the singletons, the tables KYRInit fills,
// the module tolerance, and the registrations in their fixed order.
#pragma once

#include "kygel/KyGe.h"
#include "kyrcore/KyObject.h"
#include "kyrcore/KyrMapHeader.h"
#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

// The name the module's resources are registered under.
inline constexpr const char* kSiteModule = "Siteworks";

class CKyProjectTool;
class KyPPREventsSink;
class KyRoadNotificationReactor;
struct RoadPlateSeriesArray;

// Singletons. Each is made by KYRInit only while its pointer is empty; the subsystem that builds
// the class supplies its maker (SiteSingletonMakers), and until then the pointer stays null.
extern RoadPlateSeriesArray* gpRoadPlateSeriesCache;
extern KyRoadNotificationReactor* gpRoadNotificationReactor;
extern KyPPREventsSink* gpPPREventsSink;
extern CKyProjectTool* gpPPRProjectTool;

// Default side letter of a construction machine by kind; unit names by position (string 136).
extern KyrMap<int32_t, int32_t, KyrStringW, const wchar_t*> gTechSideLetters;
extern KyrMap<int32_t, int32_t, KyrStringW, const wchar_t*> gMeasureUnitNames;
// The name the work project's machine records use for the side letters (keyed by machine kind).
inline KyrMap<int32_t, int32_t, KyrStringW, const wchar_t*>& SideLetterTable = gTechSideLetters;
// 1e-9 while the library is merely loaded, 1e-4 for points and vectors after KYRInit.
extern KyGeTol gSiteTol;

// What makes and ends the singletons of the subsystems; a null member leaves its pointer null.
struct SiteSingletonMakers {
  RoadPlateSeriesArray* (*makeCache)() = nullptr;
  void (*freeCache)(RoadPlateSeriesArray*) = nullptr;
  KyRoadNotificationReactor* (*makeReactor)() = nullptr;
  void (*releaseReactor)(KyRoadNotificationReactor*) = nullptr;
  KyPPREventsSink* (*makeSink)() = nullptr;
  void (*destroySink)(KyPPREventsSink*) = nullptr;
  CKyProjectTool* (*makeTool)() = nullptr;
  void (*destroyTool)(CKyProjectTool*) = nullptr;
  // The events sink as the platform context takes it.
  class IKyEventsSink* (*sinkOf)(KyPPREventsSink*) = nullptr;
  // The caches of the classifier tools and the picture lists, released by KYRUnInit in this order.
  void (*releaseClassifierTools)() = nullptr;
  void (*destroyPictureLists)() = nullptr;
};
SiteSingletonMakers& SiteMakers();

// The module's string table (English, Russian, Spanish where given); registering again replaces it.
void RegisterSiteStrings();

// What KYRInit and KYRUnInit do, step by step.
void SiteInit();
void SiteUnInit();

// The twelve visual-style functions bound at KYRInit, in their order; null when missing.
extern void* gUxThemeFunctions[12];
extern const char* const kUxThemeFunctionNames[12];

// The factory of the module's classes: a new T with the caller owning its reference, E_OUTOFMEMORY
// and a null object when the allocation fails (never S_OK with no object).
template <class T>
HRESULT KySiteCreate(IKyObject** ppObject) {
  return CreateAnythingOrFail<T>(ppObject);
}
