// The straight path: a ray from an origin along a direction, edited through a line entity.
#pragma once

#include "kyTrajectory.h"

inline constexpr IID IID_IKyRayTrajectory = KYR_GUID("AFE27091-001F-4E92-AA77-F20CA6CAAB70");
inline constexpr IID CLSID_KyRayTrajectory = IID_IKyRayTrajectory;

class IKyRayTrajectory : public virtual IKyTrajectory {
 public:
  IKyRayTrajectory() { RegisterInterface(IID_IKyRayTrajectory, this); }
  ~IKyRayTrajectory() override { RemoveIID(IID_IKyRayTrajectory); }
  virtual HRESULT setOrigin(const KyGePoint3d& origin) = 0;
  virtual const KyGePoint3d& getOrigin() = 0;
  virtual HRESULT setDirection(const KyGeVector3d& direction) = 0;
  virtual const KyGeVector3d& getDirection() = 0;
};

class KyRayTrajectory : public virtual IKyRayTrajectory {
 public:
  const IID& getClassID() override { return CLSID_KyRayTrajectory; }

  HRESULT setOrigin(const KyGePoint3d& origin) override;
  const KyGePoint3d& getOrigin() override { return m_pntOrigin; }
  HRESULT setDirection(const KyGeVector3d& direction) override;
  const KyGeVector3d& getDirection() override { return m_vDir; }

  HRESULT getAsPolyline(kyrPline3d& pline, double startDistance, double endDistance) override;
  HRESULT getAsPolyline(kyrPline3d& /*pline*/) override { return E_FAIL; }
  HRESULT getPointAtDistance(KyGePoint3d& point, double distance) override;
  HRESULT getDistanceAtPoint(double& distance, const KyGePoint3d& point) override;
  HRESULT getTangentAtDistance(KyGeVector3d& tangent, double /*distance*/) override {
    tangent = m_vDir;
    return S_OK;
  }
  double getLength() override { return -1.0; }
  bool isInfinite(bool atStart) override { return !atStart; }
  HRESULT update() override;
  HRESULT getDependencies(kyrWorkIDArray& ids) override;
  HRESULT write(IKyrStream* pStream) override;
  HRESULT read(IKyrStream* pStream) override;
  HRESULT transformBy(const KyGeMatrix3d& tfm) override;
  HRESULT extend(bool atStart, double delta) override;
  IKyEntity* getSourceEntity() override { return nullptr; }

  const kyrWorkID& editorId() const { return m_editor.m_idEditor; }
  // The line that shows the ray for editing; a new or never-stored one takes the ray's geometry.
  MObjPtr<IKyObject> getEditor();

 private:
  KyGeVector3d unit() const;

  KyGePoint3d m_pntOrigin = KyGePoint3d::kOrigin;
  KyGeVector3d m_vDir = KyGeVector3d::kXAxis;
  TrajectoryEditor m_editor;
};

HRESULT CreateKyRayTrajectory(IKyObject** object);
