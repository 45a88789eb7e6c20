// The block filler of the symbols module: copies of a sample block of drawing objects laid as one
// row along a road or as a grid over an area. Other modules create it through the objects manager.
#pragma once

#include "kygel/KyGeCurve3d.h"
#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrcore/KYRTypes.h"

struct IKyAreaEvaluator;

inline constexpr IID IID_IKyPavementMaker = KYR_GUID("FF000001-0004-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyPavementMaker = IID_IKyPavementMaker;

class IKyPavementMaker : public virtual IKyObject {
 public:
  // Starts a new job: the sample objects, and no copies yet.
  virtual HRESULT setUnit(const kyrWorkIDArray& sampleIds) = 0;
  // Gaps between blocks along and across; DISP_E_OVERFLOW for a negative or NaN gap.
  virtual HRESULT setGaps(double rx, double ry) = 0;
  // One row of blocks between the borders of the road; S_FALSE for a road shorter than rMinArea
  // block steps.
  virtual HRESULT fillRoad(const KyGeCurve3d* roadAxis, double rMinArea) = 0;
  // A grid of blocks over the area, kept where the part of a block inside the area (less its holes)
  // is at least the factor; S_FALSE when nothing was laid.
  virtual HRESULT fillCourt(IKyAreaEvaluator* area, const KyGePoint3d& origin, const KyGeVector3d& major,
                            const KyGeVector3d& minor, double factor) = 0;
  // With a target: the ids of every copy made since setUnit; without: the copies go to the active
  // document (E_ACCESSDENIED when it is locked).
  virtual HRESULT commit(kyrWorkIDArray* target) = 0;

  // Names other parts of the system use.
  HRESULT SetSamples(const kyrWorkIDArray& ids) { return setUnit(ids); }
  HRESULT LayAlongPath(const KyGeCurve3d* axis, double rMinArea) { return fillRoad(axis, rMinArea); }
  HRESULT FillRegion(IKyAreaEvaluator* area, const KyGePoint3d& origin, const KyGeVector3d& major,
                     const KyGeVector3d& minor, double factor) {
    return fillCourt(area, origin, major, minor, factor);
  }
  HRESULT GetResult(kyrWorkIDArray* target) { return commit(target); }
};
