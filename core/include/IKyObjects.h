// The entity side of the object model every module compiles in: grips and grip menus, the custom
// drawable entity base and the erase guard.
#pragma once

#include "IKyCdEntity.h"
#include "IKyEntity.h"
#include "KyGripData.h"
#include "KyrEraseGuard.h"
