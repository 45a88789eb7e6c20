// Closed contours: outlines and searches on the node storage, orientation, smoothing, containment.
#pragma once

#include <vector>

#include "qdcore/QDStorages.h"

// Contours are MLineArrays whose lines run end to start in order. Regions of the node storage
// are traced with their inside on the left: a bounded region comes counter-clockwise, the outer
// boundary of a group of regions clockwise. Hidden links (ILink::kHidden) never take part;
// dangling links and bridges between regions are no part of any outline. Arcs stay arcs.

// The outer outline of the largest group of closed regions of the storage, clockwise; false (out
// emptied) when the storage holds no closed region.
bool MGetOutline(MLineArray& out, INodeStorage* nodes);
// Every bounded region (counter-clockwise, in the order first met over the links) and every outer
// boundary (clockwise); either output may be null. The number of bounded regions.
int MGetOutlines(INodeStorage* nodes, std::vector<MLineArray>* regions, std::vector<MLineArray>* outers);

// Search flags of MSearchContour: by default hidden and used links are left out.
enum : int { kQDSearchHidden = 1, kQDSearchUsed = 2 };

// The closed contour around seed: the smallest bounded region that holds it; from a seed outside
// every region, the outer boundary nearest to it (clockwise). The contour's links go to `links`
// (ILink*, when given). 1 when found, 0 when not (outputs emptied).
int MSearchContour(MLineArray& out, IMList* links, const FPoint& seed, INodeStorage* nodes, int flags = 0);
inline int MSearchContour(MLineArray& out, const FPoint& seed, INodeStorage* nodes, int flags = 0) {
  return MSearchContour(out, nullptr, seed, nodes, flags);
}

// Signed area, arcs included: positive for a counter-clockwise contour.
double MGetContourArea(const MLineArray& contour);
bool MIsContourCW(const MLineArray& contour);
void MReverseContour(MLineArray& contour);
// Joins neighbouring lines that continue one another (straight on one carrier, arcs on one circle
// with one turn), the last with the first too, and drops lines shorter than kQDEqualPoint. The
// number of lines left.
int MSmoothContour(MLineArray& contour);
// Where `line` lies against the closed contour: 1 inside, 0 along the boundary, -1 outside (also
// when it runs partly outside); -2 for an empty contour or an invalid line.
int MCheckLineInContour(const MLineArray& contour, const MLine& line);
// The position of a point: 1 inside, 0 on the boundary, -1 outside.
int MCheckPointInContour(const MLineArray& contour, const FPoint& p);
