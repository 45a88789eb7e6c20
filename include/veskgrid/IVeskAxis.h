// IVeskAxis, one building axis as other code sees it (a construction line or a view of a grid axis),
// and IVeskEntityCLine, the construction line entity that joins it to the platform entity.
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrcore/KyObject.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrarray.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/IKyEntity.h"

inline constexpr IID IID_IVeskEntityCLine = KYR_GUID("00000001-0008-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IVeskEntityCLOrient = KYR_GUID("00000003-0008-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IVeskAxis = KYR_GUID("00000009-0008-AAAA-AAAA-050B00000000");

typedef KyrArray<KyrStringW, const KyrStringW&> KyrStringWList;
typedef KyrArray<KyGePoint3d, const KyGePoint3d&> VeskPointArray;

class IVeskEntityCLine;

// Angles in radians from +X counter-clockwise about +Z. atStart true is the start point end. Kinds:
// 1 linear, 2 arc, 3 circle (0: no axis). Modifying operations answer false when refused and leave
// the axis as it was.
class IVeskAxis : public virtual IKyObject {
 public:
  IVeskAxis() = default;
  IVeskAxis(const IVeskAxis&) = default;
  IVeskAxis& operator=(const IVeskAxis&) { return *this; }

  virtual bool isValid() = 0;
  virtual bool setType(int kind) = 0;
  virtual int getType() = 0;
  virtual bool addMarker(const wchar_t* name) = 0;
  virtual bool setMarkers(const KyrStringWList& names) = 0;
  virtual bool setMarker(const wchar_t* name) = 0;
  // A null name removes the marker at index (never the first).
  virtual bool setMarker(int index, const wchar_t* name) = 0;
  virtual bool addCrossPoint(const KyGePoint3d& point) = 0;
  virtual bool addCrossPoints(const VeskPointArray& points) = 0;
  virtual bool removeAllCrossPoints() = 0;
  virtual bool removeAllMarkers() = 0;
  virtual bool removeMarkerAt(int index) = 0;
  virtual bool removeMarker(const wchar_t* name) = 0;
  virtual bool setMarkerHidden(bool hidden) = 0;
  virtual bool toggleMarkerHidden() = 0;
  virtual bool setNamingType(int type) = 0;
  virtual bool setAxisVisible(bool visible) = 0;
  virtual bool setLength(double length) = 0;
  virtual bool move(const KyGeVector3d& offset) = 0;
  virtual KyGePoint3d getMarkerCenter(int index, bool atStart) = 0;
  virtual KyGePoint3d getMarkerCenter(int index) = 0;
  virtual KyrStringW getMarker(int index) = 0;
  virtual double getMarkerRadius() = 0;
  virtual KyGePoint3d getMiddlePoint() = 0;
  virtual KyrStringWList getMarkers() = 0;
  virtual int getMarkersCount() = 0;
  virtual bool isMarkerHidden() = 0;
  virtual int getNamingType() = 0;
  virtual double getLength() = 0;
  virtual VeskPointArray getCrossPoints() = 0;
  virtual bool isAxisVisible() = 0;
  virtual kyrWorkID getAxisID() = 0;
  virtual bool intersectWith(VeskPointArray& points, IVeskAxis* other) = 0;
  virtual KyGePoint3d getClosestPoint(const KyGePoint3d& point) = 0;
  virtual bool setTailAngle(const KyGePoint3d& point, bool atStart) = 0;
  virtual bool setTailAngle(double angle, bool atStart) = 0;
  virtual bool setStartMarkerHidden(bool hidden) = 0;
  virtual bool toggleStartMarkerHidden() = 0;
  virtual KyGePoint3d getStartPoint() = 0;
  virtual KyGePoint3d getEndPoint() = 0;
  virtual double getTailExtension(bool atStart) = 0;
  virtual KyGePoint3d getTailBreakPoint(bool atStart) = 0;
  virtual double getTailProjection() = 0;
  virtual KyGePoint3d getTailEndPoint(bool atStart) = 0;
  virtual KyGeVector3d getTailDirection(bool atStart) = 0;
  virtual double getTailLength(bool atStart) = 0;
  virtual bool isStartMarkerHidden() = 0;
  virtual KyGeVector3d getDirection(bool atStart) = 0;
  virtual double getTailAngle(bool atStart) = 0;
  virtual double getDistanceToSideLine(const KyGePoint3d& point, bool atStart) = 0;
  // Takes over the reference held by other and releases it on every path.
  virtual bool isParallelTo(IVeskEntityCLine* other, bool atStart, bool otherAtStart) = 0;
  virtual KyGePoint3d getExtensionPoint(bool atStart) = 0;
  virtual double getFreeExtension() = 0;
  virtual bool setCenter(const KyGePoint3d& center) = 0;
  virtual bool setRadius(double radius) = 0;
  virtual KyGePoint3d getCenter() = 0;
  virtual double getRadius() = 0;
  virtual bool setStartPoint(const KyGePoint3d& point) = 0;
  virtual bool setVector(const KyGeVector3d& vector) = 0;
  virtual bool setEndPoint(const KyGePoint3d& point) = 0;
  virtual bool setPoints(const KyGePoint3d& start, const KyGePoint3d& end) = 0;
  virtual bool setAngles(const KyGePoint3d& startPoint, const KyGePoint3d& endPoint) = 0;
  virtual bool setAngles(double start, double end) = 0;
  virtual bool setStartAngle(const KyGePoint3d& point) = 0;
  virtual bool setStartAngle(double angle) = 0;
  virtual bool setEndAngle(const KyGePoint3d& point) = 0;
  virtual bool setEndAngle(double angle) = 0;
  virtual bool getAngles(double& start, double& end) = 0;
  virtual double getStartAngle() = 0;
  virtual double getEndAngle() = 0;
  virtual bool setMarkerAngle(const KyGePoint3d& point) = 0;
  virtual bool setMarkerAngle(double angle) = 0;
  virtual double getMarkerAngle() = 0;
};

// The construction line entity: a platform entity that is one axis. It adds no operations of its
// own; the names below are those the module's commands use for the same operations.
class IVeskEntityCLine : public virtual IKyEntity, public virtual IVeskAxis {
 public:
  bool SetAxisType(int kind) { return setType(kind); }
  bool SetAxisName(const wchar_t* name) { return getMarkersCount() > 0 ? setMarker(name) : addMarker(name); }
  KyrStringW GetAxisName() { return getMarker(0); }
  KyGePoint3d GetStartPoint() { return getStartPoint(); }
  KyGePoint3d GetEndPoint() { return getEndPoint(); }
  bool SetPoints(const KyGePoint3d& start, const KyGePoint3d& end) { return setPoints(start, end); }
  bool SetStartPoint(const KyGePoint3d& p) { return setStartPoint(p); }
  bool SetEndPoint(const KyGePoint3d& p) { return setEndPoint(p); }
  KyGeVector3d GetDirection(bool atStart) { return getDirection(atStart); }
  KyGePoint3d GetCenter() { return getCenter(); }
  bool SetCenter(const KyGePoint3d& c) { return setCenter(c); }
  double GetRadius() { return getRadius(); }
  bool SetRadius(double r) { return setRadius(r); }
  bool SetStartAngleAt(const KyGePoint3d& p) { return setStartAngle(p); }
  bool SetEndAngleAt(const KyGePoint3d& p) { return setEndAngle(p); }
  bool SetStartAngle(double a) { return setStartAngle(a); }
  bool SetEndAngle(double a) { return setEndAngle(a); }
  bool GetAngles(double& s, double& e) { return getAngles(s, e); }
  bool SetAngles(double s, double e) { return setAngles(s, e); }
  bool SetMarkerAngleAt(const KyGePoint3d& p) { return setMarkerAngle(p); }
  bool SetMarkerAngle(double a) { return setMarkerAngle(a); }
  double GetMarkerAngle() { return getMarkerAngle(); }
  bool SetMarkersHidden(bool hidden) { return setMarkerHidden(hidden); }
  // The straight axis keeps the second-marker switch inverted: on means no start-side markers.
  bool SetStraightAxisSwitch(bool on) { return setStartMarkerHidden(on); }
  int GetMarkerCount() { return getMarkersCount(); }
};
