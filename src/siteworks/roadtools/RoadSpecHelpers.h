// Helpers of the module's specification tables and drawings: the data-row group of a table fitted
// to its items, and hatch patterns scaled with the object.
#pragma once

#include <cstdint>

#include "kyrcore/KyObject.h"
#include "kyrnctl/IKyTable.h"
#include "kytyp/KYRGeometry.h"

// Fits the data rows (section 0x40000) to n items: copies of the group's last row are appended,
// surplus rows deleted from its second row on. first: the group's first row. E_FAIL for no table
// or a negative n.
HRESULT EnsureSpecTableRows(IKyTable* table, int32_t n, int32_t& first);
// Multiplies the pattern scale and spacing of every hatch whose both values are above 1e-4; the
// number scaled (0 for a factor not above 1e-4).
int ScaleHatchPatterns(KyrGeomEntArray* entries, double factor);

// Switches the owner's two-state visibility value (1 on, 0 off) when it is not already so, and
// updates it when asked. The caller's reference is consumed and the pointer emptied; false without
// an owner or its host object.
bool SetOwnerSwitch(IKyObject*& owner, bool on, bool update);
