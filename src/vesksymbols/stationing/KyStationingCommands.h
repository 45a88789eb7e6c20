// The stationing's commands and the binding of slaves to a master.
#pragma once

#include "kyrrt/KyrStringW.h"
#include "kytyp/IKyObjectsManager.h"

class KyStationing;

// The title of the next stationing of a series: trailing digits counted up ("Axis 1" -> "Axis 2").
KyrStringW NextStationingTitle(const KyrStringW& title);
// Makes slave follow the master (a master's own slaves move over with it); the slave's values
// are measured from the master.
HRESULT BindStationing(KyStationing* slave, const kyrWorkID& masterId);
// The slaves in the document that follow this master.
void StationingSlavesOf(const kyrWorkID& masterId, kyrWorkIDArray& slaves);
// A master left without slaves becomes free.
void FreeMasterIfAlone(const kyrWorkID& masterId);
// The stationing the next "stationingrebase" binds (left by the associate grip).
void SetPendingStationingRebase(const kyrWorkID& id);
// "stationingrebase": the pending stationing becomes the slave of the picked one (of its master
// when the picked one is a slave); picking itself or another kind asks again.
void StationingRebaseCommand();
