// The straight path across another object: perpendicular to its first, straight segment, through that
// segment's middle, following the object as it changes.
#pragma once

#include "kyTrajectory.h"

inline constexpr IID IID_IKyPerpendicularTrajectory = KYR_GUID("33A1F25F-0372-4360-B20F-71260C982981");
inline constexpr IID CLSID_KyPerpendicularTrajectory = IID_IKyPerpendicularTrajectory;

class IKyPerpendicularTrajectory : public virtual IKyTrajectory {
 public:
  IKyPerpendicularTrajectory() { RegisterInterface(IID_IKyPerpendicularTrajectory, this); }
  ~IKyPerpendicularTrajectory() override { RemoveIID(IID_IKyPerpendicularTrajectory); }
  virtual HRESULT setDependence(const kyrWorkID& id) = 0;
  virtual HRESULT setNormal(const KyGeVector3d& normal) = 0;
  virtual KyGeVector3d getNormal() = 0;
};

class KyPerpendicularTrajectory : public virtual IKyPerpendicularTrajectory {
 public:
  const IID& getClassID() override { return CLSID_KyPerpendicularTrajectory; }

  HRESULT setDependence(const kyrWorkID& id) override;
  HRESULT setNormal(const KyGeVector3d& normal) override;
  KyGeVector3d getNormal() override { return m_vNorm; }

  HRESULT getAsPolyline(kyrPline3d& pl, double a, double b) override;
  HRESULT getAsPolyline(kyrPline3d& /*pl*/) override { return E_FAIL; }
  HRESULT getPointAtDistance(KyGePoint3d& pnt, double d) override {
    pnt = m_pntOrigin + m_vDir * d;
    return S_OK;
  }
  HRESULT getDistanceAtPoint(double& d, const KyGePoint3d& pnt) override;
  HRESULT getTangentAtDistance(KyGeVector3d& v, double /*d*/) override {
    v = m_vDir;
    return S_OK;
  }
  double getLength() override { return -1.0; }
  bool isInfinite(bool atBegin) override { return !atBegin; }
  HRESULT update() override;
  HRESULT getDependencies(kyrWorkIDArray& ids) override;
  HRESULT write(IKyrStream* pStream) override;
  HRESULT read(IKyrStream* pStream) override;
  HRESULT transformBy(const KyGeMatrix3d& tfm) override;
  HRESULT extend(bool atBegin, double r) override;
  IKyEntity* getSourceEntity() override { return nullptr; }

  const KyGePoint3d& origin() const { return m_pntOrigin; }
  const KyGeVector3d& direction() const { return m_vDir; }
  double offset() const { return m_rOffset; }

 private:
  kyrWorkID m_idSource;
  KyGeVector3d m_vNorm = KyGeVector3d::kZAxis;
  KyGeVector3d m_vDir = KyGeVector3d::kIdentity;
  KyGePoint3d m_pntOrigin = KyGePoint3d::kOrigin;
  double m_rOffset = 0.0;
};

HRESULT CreateKyPerpendicularTrajectory(IKyObject** object);
