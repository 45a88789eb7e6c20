// Frames of a distribution's items along its path: where each copy stands and how it turns.
#pragma once

#include <vector>

#include "kyRanges.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kytyp/KYRGeometry.h"
#include "trajectory/kyTrajectory.h"

// The state of a distribution that its layout reads; the distribution holds one.
struct KyDistributionLayout {
  KyRanges m_Ranges;
  TrajectoryRef m_trajectory;
  // Distances run from the start of the path; false: from its end.
  bool m_bTrajectoryForward = true;
  // Copies turn with the path; false: they are only moved.
  bool m_bObjectsTurnedPerpToTraj = true;
  int32_t m_ViewMode = 0;
  // The sources' drawing as they stand at the first item.
  kyrGeomEntArray m_sourcegeometry;

  // Sides of a source projection.
  enum SourceProjectionSide : int32_t { sps_Left = 0, sps_Middle = 1, sps_Right = 2, sps_Origin = 3 };

  HRESULT calcAbsMatrixForDistance(KyGeMatrix3d& tfm, double rDistance);
  HRESULT calcAbsMatrixForItem(KyGeMatrix3d& tfm, int iRange, int iItem);
  HRESULT calcAbsMatrixForReducedIntervalItem(KyGeMatrix3d& tfm);

  HRESULT getItemDistance(double& rDistance, int iRange, int iItem);
  HRESULT getItemPos(KyGePoint3d& pnt, int iRange, int iItem);
  HRESULT getItemDirection(KyGeVector3d& v, int iRange, int iItem);
  HRESULT getItemTransformation(KyGeMatrix3d& tfm, int iRange, int iItem);
  HRESULT getDistanceTransformation(KyGeMatrix3d& tfm, double rDistance);
  // The transformations that carry the sources to every item, range by range; the reduced-interval
  // item's always last. Items whose frame fails are skipped.
  HRESULT getItemTransformations(std::vector<KyGeMatrix3d>& items);
  // The sources' extent across (or along) the path as a segment in the frame of the first item,
  // rounded to 3 decimals; on the drawing with getSourceProjection.
  HRESULT getSrcPrjOrigin(KyGeLineSeg3d& ls, bool bAlongTrajectory, int side = sps_Middle);
  HRESULT getSourceProjection(KyGeLineSeg3d& ls, bool bAlongTrajectory, int side);
  // One side of the outline of all copies (upper: the +Y side of the item frames), from the start
  // border through every range item to the end border.
  kyrPline3d buildEnvelope(bool bUpper, bool bIncludeEndCopies);
  HRESULT buildEnvelopeBegin(kyrPline3d& pl, bool bIncludeEndCopies, bool bUpper);
  HRESULT buildEnvelopeMiddle(kyrPline3d& pl, bool bUpper);
  HRESULT buildEnvelopeEnd(kyrPline3d& pl, bool bIncludeEndCopies, bool bUpper);
  HRESULT buildEnvelopeBorder(kyrPline3d& pl, bool atStart, bool bIncludeEndCopies, bool bUpper);
  // The path from the first item to the last, merged; true when it is one straight segment.
  bool getStraightRun(kyrPline3d& run);
  // Note types 0 simple, 1 comb, 2 chain; the chain needs a straight run.
  bool canUseNoteType(int type);
};
