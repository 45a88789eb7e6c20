// The entity side of the object model every module compiles in: grips and grip menus, the custom
// drawable entity base and the erase guard.
#pragma once

#include "kytyp/IKyCdEntity.h"
#include "kytyp/IKyEntity.h"
#include "kyrcore/KyGripData.h"
#include "kytyp/KyrEraseGuard.h"
