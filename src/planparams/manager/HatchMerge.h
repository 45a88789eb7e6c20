// The hatch of several plan objects edited at once: which fields the objects share, and applying the
// fields the hatch dialog marked.
#pragma once

#include "qdparams/QDParamsRecords.h"

enum QDHatchField : int {
  kQDHatchKind = 0,
  kQDHatchPattern,
  kQDHatchAngle,
  kQDHatchScale,
  kQDHatchScale2,
  kQDHatchFlag1,
  kQDHatchColour,
  kQDHatchLineWeight,
  kQDHatchBackground,
  kQDHatchFlag2,
  kQDHatchOrigin,
};

// Clears the flag of every field in which the later object's hatch differs from the record's.
void MergeHatch(QDHatchFlagged& record, const QD_HatchParams& later);
// Overwrites the fields of the hatch whose flag is 1 (the origin as one field of two coordinates).
void ApplyFlaggedHatch(const QDHatchFlagged& record, QD_HatchParams& hatch);
