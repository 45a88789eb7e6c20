// The floor-plan core in one include.
#pragma once

#include "QDContours.h"
#include "QDFloorLevels.h"
#include "QDGeometry.h"
#include "QDGlobal.h"
#include "QDHatchParams.h"
#include "QDLegacyStream.h"
#include "QDModels.h"
#include "QDPlanStorage.h"
#include "QDPlane.h"
#include "QDStair.h"
#include "QDStorages.h"
#include "QDStreams.h"
#include "QDTemplates.h"
#include "QDTracer.h"
#include "QDTransform.h"
