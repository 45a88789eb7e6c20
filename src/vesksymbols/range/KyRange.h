// The distribution range entity: dot, lines, arrowheads and ticks, stored block 3.3, properties,
// grips and its placement.
#pragma once

#include "kygel/KyGeTol.h"
#include "kyrnctl/IEntityMonitor.h"
#include "vesksymbols/IKyRange.h"

// Default-parameter ids of the range.
enum : int32_t {
  kRangeArrowSize = 18001,
  kRangePointDiameter = 18002,
  kRangeBoundLength = 18003,
  kRangeLayer = 18004,
  kRangeColor = 18005,
  kRangeLineWeight = 18006,
};

class CKyRange : public IKyRange {
 public:
  CKyRange();
  const IID& getClassID() override { return IID_IKyRange; }
  HRESULT QueryInterface(REFIID iid, void** ppv) override;

  HRESULT getRangeData(KyRangeData& data) override;
  int32_t getArrowMode() override { return m_arrowMode; }
  double getArrowSize() override { return size(kRangeArrowSize); }
  double getPointDiameter() override { return size(kRangePointDiameter); }
  double getBoundLength() override { return size(kRangeBoundLength); }
  KyGePoint3d getRodPoint() override { return m_rodPoint; }
  KyGePoint3d getFirstBound() override { return m_firstBound; }
  KyGePoint3d getSecondBound() override { return m_secondBound; }
  KyGeVector3d getRodDirection() override { return m_rodDirection; }
  double getRangeLength() override { return m_rangeLength; }
  double getRangeStep() override { return m_rangeStep; }
  double getRodLength() override { return m_rodLength; }
  bool isFirstBoundMissing() override { return m_firstMissing; }
  bool isSecondBoundMissing() override { return m_secondMissing; }
  HRESULT setRangeData(const KyRangeData& data) override;
  HRESULT setArrowMode(int32_t mode) override;
  HRESULT setArrowSize(double v) override { return setSize(kRangeArrowSize, v); }
  HRESULT setPointDiameter(double v) override { return setSize(kRangePointDiameter, v); }
  HRESULT setBoundLength(double v) override { return setSize(kRangeBoundLength, v); }
  HRESULT setRodPoint(const KyGePoint3d& point) override;
  HRESULT setFirstBound(const KyGePoint3d& point) override;
  HRESULT setSecondBound(const KyGePoint3d& point) override;
  HRESULT setRodDirection(const KyGeVector3d& direction) override;
  HRESULT setRangeStep(double step) override;
  HRESULT setRodLength(double length) override;
  HRESULT setRodLink(const KyGeometryParam& link) override;
  const KyGeometryParam& rodLink() const { return m_rodLink; }

  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT onEdit(const KyGePoint3d&, DWORD) override { return E_NOTIMPL; }
  // The placement: flags 0 for a new range, 1 when adding a bound ("AddRangeBound" among the values).
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  HRESULT onReactor(IKyObject* source, int32_t kind) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir, DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset, bool stretch);
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;

  // Names other parts of the system use.
  HRESULT interactiveEdit(int32_t mode, KyrArray<NamedParserVal>* values) { return placeObject(DWORD(mode), values); }
  HRESULT onLinkedObjectChanged(IKyObject* source, int32_t kind) { return onReactor(source, kind); }
  HRESULT onEntityEvent(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) { return onNotify(code, values); }

  static constexpr double kTol = 1e-4;

 private:
  double size(int32_t id);
  HRESULT setSize(int32_t id, double value);
  int updateMissingFlags();
  double updateRangeLength();
  bool inDrawing() { return !ID().IsNull(); }

  KyGePoint3d m_rodPoint, m_firstBound, m_secondBound;
  KyGeVector3d m_rodDirection = KyGeVector3d::kYAxis;
  int32_t m_arrowMode = 0;
  double m_spareSizes[3] = {-1.0, -1.0, -1.0};
  KyGeometryParam m_rodLink;
  bool m_firstMissing = false, m_secondMissing = false;
  double m_rangeLength = 0.0, m_rangeStep = 200.0, m_rodLength = 1000.0;
  KyGeTol m_tol{kTol, kTol};
};

// The placement sink: the rod is picked, then the bounds; the dot slides along the rod.
class CKySinkRange : public IUniEntMonitorSink {
 public:
  HRESULT run(CKyRange* range, KyrArray<NamedParserVal>* values);
  void ActiveEnt(KyPickResult& pick, bool& accept) override;

  MComQIPtr<IKyRange, &IID_IKyRange> m_range;
  int m_pickingObject = 0, m_objectAccepted = 0, m_pickingFirst = 0, m_addingFirst = 0, m_pickingSecond = 0;
  KyGePoint3d m_pickPoint;
  KyGeVector3d m_rodDirection = KyGeVector3d::kYAxis;
  KyGeTol m_tol{CKyRange::kTol, CKyRange::kTol};
  kyrWorkID m_picked;
};

// The grip that asks for a range's missing bound.
class KyAddRangeBoundPointGripData : public KyGripData {
 public:
  KyAddRangeBoundPointGripData(const KyGePoint3d& point, IKyRange* range);
  HRESULT OnCommand(UINT cmdId) override;
  MComQIPtr<IKyRange, &IID_IKyRange> m_range;
};

// The foot of the perpendicular from q onto the line a-b, in the XY plane.
KyGePoint3d footOnLine(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& q);

void RangeCommand();
// The class of the range and its texts.
HRESULT RegisterRanges();
// The command; S_OK when the platform took it.
HRESULT RegisterRangeCommand();
void UnregisterRangeCommand();
// Group "17001", its values and the range's property keys.
void RegisterRangeDefaults();
void DeclareRangeProperties();
// The range whose missing bound the next "range" command adds.
extern kyrWorkID gPendingBoundRangeId;
