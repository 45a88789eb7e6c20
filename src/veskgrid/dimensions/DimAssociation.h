// Ties the dimensions of stand-alone construction lines to the lines by geometry references, so
// that the platform moves them with the lines.
#pragma once

#include "dimensions/DimStorage.h"
#include "kyrcore/kyrWorkID.h"

class CAxis;
class AcDbConstructionLine;

struct DimAssociationKind {
  // The axis a line is dimensioned by; null when the line has none of that kind.
  CAxis* (*axisOf)(AcDbConstructionLine& line);
  // Looks up the chain dimension id of the axis of a line.
  kyrWorkID (*chainId)(void* storage, AcDbConstructionLine& line);
  bool linearMode;  // linear dimensions are also marked associative by their mode value
};

// Chain dimensions to the line at their point 1 (searched backwards) and their own line; the common
// dimension to the first and the last line.
void AssociateLineDims(const KyrArray<kyrWorkID>& lineIds, const kyrWorkID& commonId, void* storage,
                       const DimAssociationKind& kind);
