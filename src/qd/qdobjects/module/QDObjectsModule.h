// The start and end of the plan-object module: the floor-plan core's shared objects, the class
// registration table, the commands, property names, event sinks and the two module settings.
#pragma once

#include <cstdint>

#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

struct IVectorStorage;
struct INodeStorage;
struct IQuadrel;
struct ISearcher;

inline constexpr const char* kQDObjectsModule = "QDObjects";

extern IVectorStorage* gpVectorStorage;
extern INodeStorage* gpNodeStorage;
extern IQuadrel* gpQuadrel;
extern ISearcher* gpSearcher;
extern bool gbCutWallComponents;
extern bool gbKind2Product;

// One row of the registration table.
struct QDClassRow {
  GUID classId;
  const wchar_t* className;  // null: registered without a name or group
  int32_t captionId;         // 0: no caption from the string table
  int32_t image;
  enum Condition { kAlways, kVersion1, kLandMode } condition;
};
inline constexpr int kQDClassRowCount = 28;
extern const QDClassRow kQDClassRows[kQDClassRowCount];

// Land mode: the product flag that adds the land classes and the line object's properties.
inline constexpr DWORD kQDLandModeFlag = 0x40000000u;

HRESULT QDObjectsInit();
HRESULT QDObjectsUnInit();
void RegisterQDObjectsStrings();
// A string of a module's table, cut to the 1023 characters of the resource buffer; empty when missing.
KyrStringW loadResourceString(const char* module, UINT id);
KyrStringW LoadQDString(int32_t id);
void OnTestCleanup(void* argument);
