// Crossing points and marker cuts of sets of axes.
#pragma once

#include <vector>

#include "axes/CAxis.h"

// Recomputes the crossing points of every pair; with clear, the old points go first.
void refreshCrossings(const std::vector<CAxis*>& axes, bool clear);
// The same for the construction lines and grids among the objects; each touched entity is made
// writable and told to update.
void refreshObjectCrossings(const kyrWorkIDArray& ids, bool clear);
// The same for every construction line and grid of the working document.
void refreshAllCrossings(bool clear);
// Every axis keeps the marker circles of the others that cross its line twice.
void updateMarkerCuts(const std::vector<CAxis*>& axes);
inline bool isCurvedAxis(const CAxis* axis) {
  return axis && (axis->GetType() == axis_type_arc || axis->GetType() == axis_type_circ);
}
inline bool isArcOrLinearAxis(const CAxis* axis) {
  return axis && (axis->GetType() == axis_type_arc || axis->GetType() == axis_type_linear);
}

// Names other parts of the system use.
inline void RefreshAxesCrossings(const kyrWorkIDArray& ids, bool clear) { refreshObjectCrossings(ids, clear); }
inline void RefreshAllAxesCrossings(bool clear) { refreshAllCrossings(clear); }
