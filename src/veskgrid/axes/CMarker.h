// A marker of an axis: the circle with the axis name beyond an axis end (or on a circle axis), as
// one drawing or explosion pass builds it.
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/kyrBoundBlock.h"
#include "kytyp/kyrGeomPrims.h"
#include "kyrcore/KYRTypes.h"

class IKyGeometryBuilder;
class IMarkerParamManager;

// Line-type codes of the geometry builder and of exploded entities.
constexpr int32_t kAxisMarkerLineType = 1;
constexpr int32_t kAxisLineType = 4;

class CMarker {
 public:
  explicit CMarker(const wchar_t* name = nullptr) : name(name ? name : L"") {}

  void SetCenter(const KyGePoint3d& c) { center = c; }
  void SetRadius(double r) { radius = r; }
  double GetRadius() const { return radius; }
  KyGePoint3d GetCenter() const { return center; }
  const KyrStringW& GetName() const { return name; }
  // The square around the circle in the XY plane at height 0.
  _kyrBoundBlock GetBoundBlock() const;

  // The circle, then (unless simple or the name is empty) the name, in the manager's traits.
  HRESULT drawMarker(IKyGeometryBuilder* pG, const IMarkerParamManager* drawSettings, bool bSimpleDraw,
                     int32_t gsMarker = -1) const;
  // The name centred in the circle, never taller nor wider than the circle's inner width.
  static kyrText makeMarkerText(const CMarker& marker, const IMarkerParamManager* drawSettings);

  double radius = 0.0;
  KyGePoint3d center;
  KyrStringW name;
};

// The record's other name.
typedef CMarker Marker;
