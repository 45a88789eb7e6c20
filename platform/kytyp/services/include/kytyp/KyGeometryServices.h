// Factories of the platform's geometry services and their registration with the objects manager.
#pragma once

#include "kyrcore/KYRTypes.h"

struct IKyObjectsManager;

HRESULT kyrCreatePolylineOps(IKyObject** object);
HRESULT kyrCreatePlineRegionTool(IKyObject** object);
HRESULT kyrCreateCutter(IKyObject** object);
HRESULT kyrCreateContourWizard(IKyObject** object);
HRESULT kyrCreateAreaEvaluator(IKyObject** object);
HRESULT kyrCreateCutEvaluator(IKyObject** object);

// Registers every geometry service under its class id; the objects manager's start-up calls it.
void kyrRegisterGeometryServices(IKyObjectsManager* manager);
