// The objects of the working drawing as the host's editing commands and script lines reach them:
// lookup by point, window, class and age, the pick-first selection, transforms and group copies.
#pragma once

#include <string>
#include <vector>

#include "kytyp/IKyEntity.h"
#include "kyrcore/KYRTypes.h"
#include "kygel/KyGeMatrix3d.h"
#include "kytyp/kyrBoundBlock.h"

// Drawing units within which a point names an object.
constexpr double kHostPickAperture = 0.5;

// The entity part of an object, counted; null when the object is gone or is no entity.
MObjPtr<IKyEntity> hostEntity(const kyrWorkID& id);
// "Line" (the class's display name), else its class name, else the class id.
std::string hostClassName(const kyrWorkID& id);
// A class by class name, display name or "{GUID}"; false when none is registered.
bool hostClassId(const std::string& name, IID& classId);

// The live objects of the working drawing in the order they were added.
kyrWorkIDArray hostAllObjects();
// The object nearest to the point within the aperture (null when none).
kyrWorkID hostObjectAt(const KyGePoint3d& point);
// inside: objects whose extents lie in the box (a window); else objects meeting it (crossing).
kyrWorkIDArray hostObjectsInBox(const KyGePoint3d& corner1, const KyGePoint3d& corner2, bool inside);
kyrWorkIDArray hostObjectsOfClass(const IID& classId);

// The pick-first selection (live objects only) and its replacement.
kyrWorkIDArray hostPickFirst();
void hostSetPickFirst(const kyrWorkIDArray& ids);

// What an editing operation of the host did to its objects.
struct HostEditResult {
  int changed = 0;
  std::vector<kyrWorkID> refused;  // entities that refused and were left as they were
};

// Sets the operation's bits and objects of the objects manager for a scope and puts them back.
class HostOperationScope {
 public:
  HostOperationScope(DWORD bits, const kyrWorkIDArray& objects);
  ~HostOperationScope();
  HostOperationScope(const HostOperationScope&) = delete;
  HostOperationScope& operator=(const HostOperationScope&) = delete;

 private:
  DWORD m_saved = 0;
};

// Each object through its own transform operation.
HostEditResult hostTransform(const kyrWorkIDArray& ids, const KyGeMatrix3d& matrix);
// A group copy that keeps the copies' links among themselves; each copy then gets the copy
// notification. copies holds the copies made, in the sources' order.
HRESULT hostGroupCopy(const kyrWorkIDArray& sources, kyrWorkIDArray& copies);
// Prints "N object(s) <verb>" and names the objects that refused.
void hostReportEdit(const HostEditResult& result, const char* verb);
