// The caption by which equipment lists show an entry.
#pragma once

#include "qdparams/QDEquipment.h"

// The description, then the first two non-empty values of attributes whose caption names a
// designation, kind, type or material.
KyrStringW EquipmentCaption(const QD_Equipment& entry);
