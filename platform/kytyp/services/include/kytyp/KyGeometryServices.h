// Factories of the platform's geometry services and their registration with the objects manager.
#pragma once

#include "kyrcore/KYRTypes.h"

struct IKyObjectsManager;
class KyrEntityGeometry;
class kyrPline3d;

HRESULT kyrCreatePolylineOps(IKyObject** object);
HRESULT kyrCreatePlineRegionTool(IKyObject** object);
HRESULT kyrCreateCutter(IKyObject** object);
HRESULT kyrCreateContourWizard(IKyObject** object);
HRESULT kyrCreateAreaEvaluator(IKyObject** object);
HRESULT kyrCreateCutEvaluator(IKyObject** object);

// Registers every geometry service under its class id; the objects manager's start-up calls it.
void kyrRegisterGeometryServices(IKyObjectsManager* manager);

// A curve entry (line, arc or circle, polyline) as a polyline; false for other kinds.
bool kyrEntryToPline(const KyrEntityGeometry& entry, kyrPline3d& out);
