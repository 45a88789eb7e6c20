// The dot: a bar seen in section, a filled circle of its diameter. It may be snapped to a bar,
// touching it at a position on one side, and then follows that bar and goes with it.
#pragma once

#include "IVeskRod.h"
#include "kyBaseRod.h"
#include "kyCommonRod.h"
#include "kyrcore/KyGripData.h"
#include "kytyp/KyGeometryParam.h"

class IVeskDot : public virtual IVeskBaseRod {
 public:
  IVeskDot() { RegisterInterface(IID_IVeskDot, this); }
  ~IVeskDot() override { RemoveIID(IID_IVeskDot); }
  const IID& getClassID() override { return IID_IVeskDot; }
  virtual KyGePoint3d getPosition() = 0;
  virtual HRESULT setPosition(const KyGePoint3d& point) = 0;
  virtual KyGeVector3d getDirection() = 0;
  virtual HRESULT setDirection(const KyGeVector3d& direction) = 0;
  virtual const KyGeometryParam& getDotSnap() = 0;
  virtual HRESULT setDotSnap(const KyGeometryParam& snap) = 0;
};
typedef MComQIPtr<IVeskDot, &IID_IVeskDot> IVeskDotPtr;

class VeskDot : public virtual IVeskDot, public VeskBaseRod {
 public:
  VeskDot();
  VeskDot(const VeskDot&) = delete;
  VeskDot& operator=(const VeskDot&) = delete;
  ~VeskDot() override;

  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IVeskDot; }
  static VeskDot* FromObject(IKyObject* object);

  // ---- base rod overridables ----
  bool IsStraightBar() override { return true; }
  KyCommonRod& GetCommonRod() override { return m_CommonRod; }
  const KyCommonRod& GetCommonRodConst() override { return m_CommonRod; }
  void NotifyPropertyChanged(const wchar_t* name) override;
  HRESULT GetBestPoint(KyGeometryParam& param) override;

  // ---- IVeskDot ----
  KyGePoint3d getPosition() override { return m_position; }
  HRESULT setPosition(const KyGePoint3d& point) override;
  KyGeVector3d getDirection() override { return m_direction; }
  HRESULT setDirection(const KyGeVector3d& direction) override;
  const KyGeometryParam& getDotSnap() override { return m_dotSnap; }
  HRESULT setDotSnap(const KyGeometryParam& snap) override;

  // Places the dot touching its bar at the snap position; E_FAIL when it is snapped to no bar.
  HRESULT ReSnap();
  bool IsFlipped() const { return m_bFlipped; }
  bool IsResnapPending() const { return m_bResnapPending; }

  // ---- entity callbacks ----
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onRead1(IKyrStream* stream, WORD minor, WORD revision);
  HRESULT onRead2(IKyrStream* stream, WORD minor, WORD revision);
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  HRESULT onUpdate() override;
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) override;
  HRESULT getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) override;
  // The point of a reference and, when asked, a full circle of the dot's radius about it.
  HRESULT getPointAtParam(KyGePoint3d& point, const KyGeometryParam& param, KyrEntityGeometry* geometry);

 private:
  KyGeVector3d normal() const;

  KyGePoint3d m_position{0, 0, 0};
  KyGeVector3d m_direction{1, 0, 0};
  KyGeometryParam m_dotSnap;
  KyCommonRod m_CommonRod;
  bool m_bFlipped = false;
  bool m_bResnapPending = true;
};

// The dot's grip: it moves the dot and, resting on a bar, snaps the dot to that bar.
class MRG_DotMove : public KyGripData {
 public:
  explicit MRG_DotMove(const KyGePoint3d& point);
  HRESULT OnPick(const KyPickResult& drag) override;
  KyGeometryParam m_candidate;
};

HRESULT CreateVeskDot(IKyObject** object);
