// Small helpers the mark classes share and their class registrations. What they share with other
// entities is in KyEntitySupport.h.
#pragma once

#include <cmath>

#include "kytyp/IKyEntity.h"
#include "kyrnctl/KyEntitySupport.h"

struct IKyObjectsManager;

namespace kyrmarks {

inline bool positive(double x) { return x > 0.0 && std::isfinite(x); }

void registerLinearNote(IKyObjectsManager* manager);
void registerLayersNote(IKyObjectsManager* manager);
void registerSectionMark(IKyObjectsManager* manager);
void registerCaption(IKyObjectsManager* manager);

}  // namespace kyrmarks
