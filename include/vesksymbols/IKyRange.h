// The distribution range: the span across a distributed rod over which rods of one kind are laid.
// Other modules create ranges by CLSID_KyRange and place them through IKyRange.
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kytyp/IKyCdEntity.h"
#include "kytyp/KyGeometryParam.h"

inline constexpr IID IID_IKyRange = KYR_GUID("06C915A9-D1F3-4F81-BA6E-56EB2E54199F");
inline constexpr CLSID CLSID_KyRange = IID_IKyRange;

// A size below -1e-4 stands for "no own value".
struct KyRangeData {
  KyGePoint3d rodPoint;
  KyGePoint3d firstBound;
  KyGePoint3d secondBound;
  KyGeVector3d rodDirection = KyGeVector3d::kYAxis;
  int32_t arrowMode = 0;
  double arrowSize = -1.0;
  double pointDiameter = -1.0;
  double boundLength = -1.0;
};

class IKyRange : public IKyCdEntity {
 public:
  virtual HRESULT getRangeData(KyRangeData& data) = 0;
  virtual int32_t getArrowMode() = 0;
  virtual double getArrowSize() = 0;
  virtual double getPointDiameter() = 0;
  virtual double getBoundLength() = 0;
  virtual KyGePoint3d getRodPoint() = 0;
  virtual KyGePoint3d getFirstBound() = 0;
  virtual KyGePoint3d getSecondBound() = 0;
  virtual KyGeVector3d getRodDirection() = 0;
  virtual double getRangeLength() = 0;
  virtual double getRangeStep() = 0;
  virtual double getRodLength() = 0;
  virtual bool isFirstBoundMissing() = 0;
  virtual bool isSecondBoundMissing() = 0;
  virtual HRESULT setRangeData(const KyRangeData& data) = 0;
  // 0 strokes, 1 the builder's arrow; E_INVALIDARG otherwise, S_FALSE when unchanged.
  virtual HRESULT setArrowMode(int32_t mode) = 0;
  virtual HRESULT setArrowSize(double size) = 0;
  virtual HRESULT setPointDiameter(double diameter) = 0;
  virtual HRESULT setBoundLength(double length) = 0;
  virtual HRESULT setRodPoint(const KyGePoint3d& point) = 0;
  virtual HRESULT setFirstBound(const KyGePoint3d& point) = 0;
  virtual HRESULT setSecondBound(const KyGePoint3d& point) = 0;
  virtual HRESULT setRodDirection(const KyGeVector3d& direction) = 0;
  virtual HRESULT setRangeStep(double step) = 0;
  virtual HRESULT setRodLength(double length) = 0;
  virtual HRESULT setRodLink(const KyGeometryParam& link) = 0;

  // Names other parts of the system use.
  HRESULT SetKind(int32_t mode) { return setArrowMode(mode); }
  HRESULT SetRodPoint(const KyGePoint3d& p) { return setRodPoint(p); }
  HRESULT SetFirstBound(const KyGePoint3d& p) { return setFirstBound(p); }
  HRESULT SetSecondBound(const KyGePoint3d& p) { return setSecondBound(p); }
  HRESULT SetRodDirection(const KyGeVector3d& d) { return setRodDirection(d); }
  HRESULT SetDirection(const KyGeVector3d& d) { return setRodDirection(d); }
};
