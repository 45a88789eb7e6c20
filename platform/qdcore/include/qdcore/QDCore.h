// The floor-plan core in one include.
#pragma once

#include "qdcore/QDContours.h"
#include "qdcore/QDFloorLevels.h"
#include "qdcore/QDGeometry.h"
#include "qdcore/QDGlobal.h"
#include "qdcore/QDHatchParams.h"
#include "qdcore/QDLegacyStream.h"
#include "qdcore/QDModels.h"
#include "qdcore/QDPlanStorage.h"
#include "qdcore/QDPlane.h"
#include "qdcore/QDStair.h"
#include "qdcore/QDStorages.h"
#include "qdcore/QDStreams.h"
#include "qdcore/QDTemplates.h"
#include "qdcore/QDTracer.h"
#include "qdcore/QDTransform.h"
