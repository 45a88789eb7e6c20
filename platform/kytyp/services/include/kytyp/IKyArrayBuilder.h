// The array builder: places copies of objects by a pattern (along a trajectory, polar, rectangular,
// stairs, on a lattice over an area or at picked lattice nodes) and makes them in the drawing.
//
// The last pattern operation decides the placements; each placement is one copy, in the order the
// builder lists them (copy numbers count from 0 in that order).
//
// What a build stores on every copy it makes (database-object properties, kyPropsObject):
//   "ArrayCover"       the overlap mode 0 transparent, 1 next under preceding, 2 next over
//                      preceding, 3 interleave;
//   "ArrayHiddenLines" 1 when hidden lines are to be shown, else 0;
//   "ArrayCopy"        the copy's number.
// The overlap mode also decides the order in which the copies enter the document (later objects are
// drawn over earlier ones): 0 and 2 in copy order, 1 in reverse, 3 the even copies first, then the odd.
#pragma once

#include "kygel/KyGeMatrix3d.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/IKyAreaEvaluator.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IKyArrayBuilder = KYR_GUID("FF000001-0001-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyArrayBuilder = IID_IKyArrayBuilder;

typedef KyrArray<KyGeMatrix3d, const KyGeMatrix3d&> KyGeMatrix3dArray;

// More copies than this are refused by a pattern (E_OUTOFMEMORY with a text).
inline constexpr int32_t kKyArrayMaxCopies = 1000000;

struct IKyArrayBuilder {
  virtual void SetRotateCopies(bool rotate) = 0;
  virtual int32_t GetCoverMode() = 0;
  // Modes outside 0-3 are taken as 0.
  virtual void SetCoverMode(int32_t mode) = 0;
  virtual void SetShowHiddenLines(bool show) = 0;
  virtual void SetExcludedCopies(const kyrIntArray& copies) = 0;
  // The centre of the sources' bounding box (the origin when none has one).
  virtual KyGePoint3d& GetSourcesBasePoint(KyGePoint3d& point, const kyrWorkIDArray& sources) = 0;

  // Along a trajectory: the base point of the sources goes to points of the trajectory. By points:
  // the step is the distance from the base point to the second point. With correctStep the step is
  // shortened so that it divides the trajectory's length.
  virtual HRESULT ArrayOnTrajectoryByPoints(const kyrPline3d& trajectory, const KyGePoint3d& second,
                                            const KyGePoint3d& base, bool correctStep) = 0;
  virtual HRESULT ArrayOnTrajectoryByStep(const kyrPline3d& trajectory, const KyGePoint3d& base, double step,
                                          bool correctStep) = 0;
  // quantity copies spread evenly from start to end (a closed trajectory: round it).
  virtual HRESULT ArrayOnTrajectoryByCount(const kyrPline3d& trajectory, const KyGePoint3d& base, int32_t quantity) = 0;

  // Polar: copies turned about the axis through the centre; angles in radians. The reference point is
  // what a copy that is not rotated keeps its offset to.
  virtual HRESULT PolarByStepAndArc(const KyGePoint3d& centre, double step, double total, const KyGePoint3d& reference,
                                    const KyGeVector3d& axis) = 0;
  virtual HRESULT PolarByCountAndStep(const KyGePoint3d& centre, double step, int32_t quantity,
                                      const KyGePoint3d& reference, const KyGeVector3d& axis) = 0;
  // A full turn spreads the copies over it; a part of a turn puts the last copy at its end.
  virtual HRESULT PolarByCountAndArc(const KyGePoint3d& centre, int32_t quantity, double total,
                                     const KyGePoint3d& reference, const KyGeVector3d& axis) = 0;

  // Copies at i dX, j dY, k dZ; the first copy lies over the sources.
  virtual HRESULT Rectangular(const KyGeVector3d& step, int32_t countX, int32_t countY, int32_t countZ) = 0;
  // Steps taken in turn along X and Y: copy i lies at (ceil(i/2) X, floor(i/2) Y).
  virtual HRESULT Stairs(const KyGeVector3d& step, int32_t quantity) = 0;

  // Every node origin + i u + j v that lies inside the area, but the origin itself: the sources stand
  // there.
  virtual HRESULT AreaLattice(IKyAreaEvaluator* area, const KyGeVector3d& u, const KyGeVector3d& v,
                              const KyGePoint3d& origin) = 0;
  // Nodes chosen by the user: each point picked goes to its nearest node, until Enter or cancel.
  virtual HRESULT PaintLattice(const KyGeVector3d& u, const KyGeVector3d& v, const KyGePoint3d& origin) = 0;

  virtual HRESULT GetPlacements(KyGeMatrix3dArray& placements) = 0;
  // Makes every copy that is not excluded: the sources are written through their object streams into
  // new objects of their classes (ids among the sources of one copy point to that copy's objects),
  // transformed by the placement and added to the sources' document, all in one undo step. created
  // receives the ids copy by copy. When created already holds exactly the objects of a previous build
  // of the same pattern (a preview), they are kept: the excluded copies among them are erased and the
  // present overlap mode and hidden-line flag are written on the rest.
  virtual HRESULT Build(const kyrWorkIDArray& sources, bool flag, kyrWorkIDArray* created) = 0;
  virtual KyrStringW& GetLastErrorText(KyrStringW& text) = 0;

 protected:
  ~IKyArrayBuilder() = default;
};

HRESULT kyrCreateArrayBuilder(IKyObject** object);
