// The module's object classes in registration order, the ids of the earlier per-kind classes the
// current ones read, and the project-object property adapter.
#pragma once

#include <cstdint>

#include "kytyp/IKyObjectsManager.h"
#include "wincompat/wincompat.h"

struct SiteClassRow {
  const wchar_t* className;
  GUID classId;
  UINT caption;  // string number
  int32_t icon;
  KyObjCreator factory;  // null while the class is not part of the module
};

struct SiteRetiredClass {
  GUID classId;
  const wchar_t* oldClassName;  // what the current class is told it was stored as
};

inline constexpr int kSiteClassCount = 14;
extern SiteClassRow gSiteClasses[kSiteClassCount];
// The retired ids registered right after the class of each row (9 areas, 10 buildings, 11 storage
// objects, 12 zones), in their order.
struct SiteRetiredGroup {
  int afterClass;  // 1-based row of gSiteClasses
  const SiteRetiredClass* ids;
  int count;
};
extern const SiteRetiredGroup kSiteRetiredGroups[4];
inline constexpr GUID kSiteAdapterClassId = KYR_GUID("CE850616-743C-42C6-A94D-CD0DAA4D6B39");
extern KyObjCreator gSiteAdapterFactory;

// The 29 registrations: classes 1-9, the six area ids, class 10, the four building ids, class 11,
// the storage id, class 12, the two zone ids, the adapter, classes 13 and 14.
void RegisterSiteClasses();

// A class that is not part of the module makes no object: creation answers null, as for a class
// nobody registered, and a stored object of it keeps its bytes.
HRESULT SiteClassNotAvailable(IKyObject** object);
