// The drawing objects the generators read: their geometry entry, colour and layer, looked up by id.
#pragma once

#include <vector>

#include "kyrcore/KyObject.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/KYRGeometry.h"

struct NativeElement {
  kyrWorkID id;
  KyrEntityGeometry geometry;
  DWORD colour = 0;
  KyrStringW layer;
};

// False for an object that is gone or has no geometry face (not a plain drawing object).
bool ReadNativeObject(const kyrWorkID& id, NativeElement& out);

// Shows the elements as the host's selection: their ids from the last element to the first.
void HighlightObjects(const std::vector<NativeElement>& elements);

// A layer of auxiliary drawing: its name begins with "FR_", in any letter case.
bool IsAuxiliaryLayer(const wchar_t* name);
