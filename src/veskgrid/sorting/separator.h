// Spreads crowded axis markers apart by turning the tails that carry them; axes never move.
#pragma once

#include <vector>

#include "kyrcore/kyrWorkID.h"

class CStraightAxis;

// The linear and arc lines among the ids, opened for writing, separated with straightened tails.
void SeparateLineMarkers(const KyrArray<kyrWorkID>& ids);
// A negative scale is the drawing scale.
void SeparateAxesMarkers(std::vector<CStraightAxis*>& pGoodLines, double scale, bool resetTails);
// Straightens the tails of the crowd the axis belongs to at each end; false when the axis is not
// listed or shows no marker.
bool ResetCrowdedGroup(std::vector<CStraightAxis*>& pGoodLines, CStraightAxis* axis, double scale);
