// What the symbols of the module share on top of the platform's entity base: the enumeration index
// of a property value, the test for the platform's listed object classes, a midpoint, the elliptic
// arc of a geometry entry and the search of a grip by its owner data.
#pragma once

#include "kyrcore/KyGripData.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/KYRGeometry.h"

// The index of the value among the property's choices: an integer (or real) value is its own index;
// a text is looked up (case-sensitive) in the property's list of texts; -1 for anything else.
int32_t GetPropertyEnumIndex(IKyEntity* entity, const wchar_t* key, const KYRVariant& value);
// True for the 28 platform object classes a symbol treats as plain drawing (lines, circles, ...).
bool IsListedObjectId(const GUID& id);
inline bool IsPlainPlatformClass(const GUID& id) { return IsListedObjectId(id); }
// out = (a + b) / 2.
void MidPoint(KyGePoint3d& out, const KyGePoint3d& a, const KyGePoint3d& b);
// The entry's elliptic arc when it holds one (kind 1024), else null.
const KyGeEllipArc3d* GetEllipArcOfEntry(const KyrEntityGeometry& entry);
// True when a grip from index start on carries exactly this owner data.
bool FindGripById(const KyGripDataArray& grips, INT_PTR id, int64_t start);
