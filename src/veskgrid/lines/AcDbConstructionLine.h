// The construction line: one building axis standing alone in a drawing. The entity owns one axis
// object of its kind and its own parameter manager, and forwards every axis operation to it.
#pragma once

#include "axes/AxisParamManagers.h"
#include "axes/VeskEntityInterfaces.h"
#include "veskgrid/IVeskAxis.h"

class CAxis;
class CStraightAxis;
class CPolarAxis;
class CLinearAxis;
class CArcAxis;
class CCircullarAxis;

// The identifier the entity registers for itself with the runtime.
inline constexpr IID IID_AcDbConstructionLineObject = KYR_GUID("C628FA55-4679-4E5D-A6C5-DEEFD66D400F");

class AcDbConstructionLine : public IVeskEntityCLine, public VeskAxisHolder {
 public:
  static constexpr WORD kMajor = 3;
  static constexpr WORD kMinor = 1;

  AcDbConstructionLine();
  explicit AcDbConstructionLine(int kind);
  ~AcDbConstructionLine() override;
  AcDbConstructionLine(const AcDbConstructionLine&) = delete;
  AcDbConstructionLine& operator=(const AcDbConstructionLine&) = delete;

  // ---- object and entity ----
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IVeskEntityCLine; }
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD mask) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  // The axis property dialog; S_OK whatever it answers.
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT getBoundBlock(_kyrBoundBlock& box) override;
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override { return gripPoints(points, false); }
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override {
    return moveGripPoints(indices, offset, false);
  }
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;
  HRESULT getCurveGeometry(KyrEntityGeometry& geometry) override;
  HRESULT setCurveGeometry(const KyrEntityGeometry& geometry) override;
  HRESULT getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) override;
  HRESULT getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) override;

  // The point forms of the grips, with the end-points-only flag.
  HRESULT gripPoints(KyrArray<KyGePoint3d>& points, bool endPointsOnly);
  HRESULT moveGripPoints(const kyrIntArray& indices, const KyGeVector3d& offset, bool endPointsOnly);

  // ---- IVeskAxis ----
  bool isValid() override { return m_pAxis != nullptr; }
  bool setType(int kind) override;
  int getType() override;
  bool addMarker(const wchar_t* name) override;
  bool setMarkers(const KyrStringWList& names) override;
  bool setMarker(const wchar_t* name) override;
  bool setMarker(int index, const wchar_t* name) override;
  bool addCrossPoint(const KyGePoint3d& point) override;
  bool addCrossPoints(const VeskPointArray& points) override;
  bool removeAllCrossPoints() override;
  bool removeAllMarkers() override;
  bool removeMarkerAt(int index) override;
  bool removeMarker(const wchar_t* name) override;
  bool setMarkerHidden(bool hidden) override;
  bool toggleMarkerHidden() override;
  bool setNamingType(int type) override;
  bool setAxisVisible(bool visible) override;
  bool setLength(double length) override;
  bool move(const KyGeVector3d& offset) override;
  KyGePoint3d getMarkerCenter(int index, bool atStart) override;
  KyGePoint3d getMarkerCenter(int index) override;
  KyrStringW getMarker(int index) override;
  double getMarkerRadius() override;
  KyGePoint3d getMiddlePoint() override;
  KyrStringWList getMarkers() override;
  int getMarkersCount() override;
  bool isMarkerHidden() override;
  int getNamingType() override;
  double getLength() override;
  VeskPointArray getCrossPoints() override;
  bool isAxisVisible() override;
  kyrWorkID getAxisID() override;
  bool intersectWith(VeskPointArray& points, IVeskAxis* other) override;
  KyGePoint3d getClosestPoint(const KyGePoint3d& point) override;
  bool setTailAngle(const KyGePoint3d& point, bool atStart) override;
  bool setTailAngle(double angle, bool atStart) override;
  bool setStartMarkerHidden(bool hidden) override;
  bool toggleStartMarkerHidden() override;
  KyGePoint3d getStartPoint() override;
  KyGePoint3d getEndPoint() override;
  double getTailExtension(bool atStart) override;
  KyGePoint3d getTailBreakPoint(bool atStart) override;
  double getTailProjection() override;
  KyGePoint3d getTailEndPoint(bool atStart) override;
  KyGeVector3d getTailDirection(bool atStart) override;
  double getTailLength(bool atStart) override;
  bool isStartMarkerHidden() override;
  KyGeVector3d getDirection(bool atStart) override;
  double getTailAngle(bool atStart) override;
  double getDistanceToSideLine(const KyGePoint3d& point, bool atStart) override;
  bool isParallelTo(IVeskEntityCLine* other, bool atStart, bool otherAtStart) override;
  KyGePoint3d getExtensionPoint(bool atStart) override;
  double getFreeExtension() override;
  bool setCenter(const KyGePoint3d& center) override;
  bool setRadius(double radius) override;
  KyGePoint3d getCenter() override;
  double getRadius() override;
  bool setStartPoint(const KyGePoint3d& point) override;
  bool setVector(const KyGeVector3d& vector) override;
  bool setEndPoint(const KyGePoint3d& point) override;
  bool setPoints(const KyGePoint3d& start, const KyGePoint3d& end) override;
  bool setAngles(const KyGePoint3d& startPoint, const KyGePoint3d& endPoint) override;
  bool setAngles(double start, double end) override;
  bool setStartAngle(const KyGePoint3d& point) override;
  bool setStartAngle(double angle) override;
  bool setEndAngle(const KyGePoint3d& point) override;
  bool setEndAngle(double angle) override;
  bool getAngles(double& start, double& end) override;
  double getStartAngle() override;
  double getEndAngle() override;
  bool setMarkerAngle(const KyGePoint3d& point) override;
  bool setMarkerAngle(double angle) override;
  double getMarkerAngle() override;

  // ---- the axis views (null when absent) ----
  CAxis* getAxis() { return m_pAxis; }
  const CAxis* getAxis() const { return m_pAxis; }
  const CAxis* heldAxis() const override { return m_pAxis; }
  CStraightAxis* getStraightAxis() { return m_pStraightAxis; }
  const CStraightAxis* getStraightAxis() const { return m_pStraightAxis; }
  CPolarAxis* getPolarAxis() { return m_pPolarAxis; }
  const CPolarAxis* getPolarAxis() const { return m_pPolarAxis; }
  CLinearAxis* getLinearAxis() { return m_pLinearAxis; }
  const CLinearAxis* getLinearAxis() const { return m_pLinearAxis; }
  CArcAxis* getArcAxis() { return m_pArcAxis; }
  const CArcAxis* getArcAxis() const { return m_pArcAxis; }
  CCircullarAxis* getCircAxis() { return m_pCircAxis; }
  const CCircullarAxis* getCircAxis() const { return m_pCircAxis; }
  const SingleAxisParamManager& paramManager() const { return m_paramManager; }

 private:
  void dropAxis();
  // The unit direction from an arc's centre to its start.
  KyGeVector3d arcStartDirection();
  HRESULT readOldLayout(IKyrStream* stream, WORD major);
  HRESULT readOldLinear(IKyrStream* stream, bool& markerHidden);
  HRESULT readOldCurve(IKyrStream* stream, bool& markerHidden);
  HRESULT readOldMarkers(IKyrStream* stream);
  // Parameter conversions of the older layouts: the record keeps a value that differs by more than tol.
  void convertRealParam(int32_t id, double value, double tol);
  HRESULT moveGrip(const KyGripData& grip, const KyGeVector3d& offset);
  HRESULT setMarkerPosition(int value);
  int markerPosition();
  HRESULT setHasName(int count, bool has);

  CAxis* m_pAxis = nullptr;
  CStraightAxis* m_pStraightAxis = nullptr;
  CPolarAxis* m_pPolarAxis = nullptr;
  CLinearAxis* m_pLinearAxis = nullptr;
  CArcAxis* m_pArcAxis = nullptr;
  CCircullarAxis* m_pCircAxis = nullptr;
  SingleAxisParamManager m_paramManager;
};

// Registers "ConstructionLine" with the object manager.
HRESULT RegisterConstructionLineClass();
void UnregisterConstructionLineClass();
