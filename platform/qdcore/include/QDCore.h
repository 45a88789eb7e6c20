// The floor-plan core in one include.
#pragma once

#include "QDContours.h"
#include "QDGeometry.h"
#include "QDGlobal.h"
#include "QDHatchParams.h"
#include "QDPlane.h"
#include "QDStorages.h"
#include "QDStreams.h"
#include "QDTemplates.h"
