// The block filler: copies of a sample block laid as a row along a road or as a grid over an area.
#pragma once

#include "kytyp/kyrBoundBlock.h"
#include "kytyp/KYRGeomContours.h"
#include "vesksymbols/IKyPavementMaker.h"

struct IKyProgressMeter;
struct IKyPolylineOps;

class KyPavementMaker : public IKyPavementMaker {
 public:
  KyPavementMaker() { RegisterInterface(IID_IKyPavementMaker, static_cast<IKyPavementMaker*>(this)); }
  const IID& getClassID() override { return IID_IKyPavementMaker; }

  HRESULT setUnit(const kyrWorkIDArray& sampleIds) override;
  HRESULT setGaps(double rx, double ry) override;
  HRESULT fillRoad(const KyGeCurve3d* roadAxis, double rMinArea) override;
  HRESULT fillCourt(IKyAreaEvaluator* area, const KyGePoint3d& origin, const KyGeVector3d& major, const KyGeVector3d& minor,
                    double factor) override;
  HRESULT commit(kyrWorkIDArray* target) override;

 private:
  // The merged box of the samples and its plan corners; false when no sample gives a valid box.
  bool sampleCorners(KyGePoint3d corners[4]);
  bool roadMetrics();
  // The court's steps along the caller's directions; the angle the copies turn by about the base.
  bool courtMetrics(double& angle);
  // One block of the road: copies of the samples moved onto the frame at p along d.
  HRESULT placeRoadBlock(const KyGePoint3d& p, const KyGeVector3d& d, double covered);
  // A copy of the sample transformed by m, handed to the objects manager; its id is kept.
  HRESULT placeCopy(const kyrWorkID& sample, const KyGeMatrix3d& m);
  HRESULT walkRoad(const kyrPline3d& axis, const kyrPline3d& right, const kyrPline3d& left, double length,
                   IKyProgressMeter* progress);

  kyrWorkIDArray m_sampleIds;
  kyrWorkIDArray m_createdIds;
  KyGeVector3d m_gaps;
  double m_rMinArea = 0.0;
  KyGePoint3d m_pntBase;
  KyGeVector3d m_vcMinor, m_vcMajor;
};

// Whether a block moved onto the area is laid: the part of it inside the outlines is at least the
// factor, and the part inside the first hole it meets is not above it. E_FAIL without the polygon
// tool; S_OK accepts, S_FALSE rejects. Without a tool one is made for the test.
HRESULT KyCourtFitTest(const _kyrBoundBlock& block, const kyrPline3dArray& outlines, const kyrPline3dArray& holes, double factor,
                       IKyPolylineOps* tool = nullptr);
// The curve as a platform polyline (lines, arcs and polylines); false for another kind.
bool KyCurveAsPline(const KyGeCurve3d& curve, kyrPline3d& pline);
