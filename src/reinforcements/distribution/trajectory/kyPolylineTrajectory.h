// The path along a polyline of straight and arc segments; either end may run on straight without end.
#pragma once

#include "kyTrajectory.h"

inline constexpr IID IID_IKyPolylineTrajectory = KYR_GUID("BC81A458-67FA-4B46-BE0A-109CFAAF8EF3");
inline constexpr IID CLSID_KyPolylineTrajectory = IID_IKyPolylineTrajectory;

class IKyPolylineTrajectory : public virtual IKyTrajectory {
 public:
  IKyPolylineTrajectory() { RegisterInterface(IID_IKyPolylineTrajectory, this); }
  ~IKyPolylineTrajectory() override { RemoveIID(IID_IKyPolylineTrajectory); }
  virtual void setPolyline(const kyrPline3d& pline) = 0;
  virtual HRESULT setInfinite(bool atBegin, bool infinite) = 0;
};

class KyPolylineTrajectory : public virtual IKyPolylineTrajectory {
 public:
  const IID& getClassID() override { return CLSID_KyPolylineTrajectory; }

  void setPolyline(const kyrPline3d& pline) override { m_pline = pline; }
  HRESULT setInfinite(bool atBegin, bool infinite) override;

  HRESULT getAsPolyline(kyrPline3d& pl, double a, double b) override;
  HRESULT getAsPolyline(kyrPline3d& pl) override;
  HRESULT getPointAtDistance(KyGePoint3d& pnt, double d) override;
  HRESULT getDistanceAtPoint(double& d, const KyGePoint3d& pnt) override;
  HRESULT getTangentAtDistance(KyGeVector3d& v, double d) override;
  double getLength() override;
  bool isInfinite(bool atBegin) override { return atBegin ? m_bIsInfiniteAtBegin : m_bIsInfiniteAtEnd; }
  HRESULT update() override;
  HRESULT getDependencies(kyrWorkIDArray& ids) override;
  HRESULT write(IKyrStream* pStream) override;
  HRESULT read(IKyrStream* pStream) override;
  HRESULT transformBy(const KyGeMatrix3d& tfm) override;
  HRESULT extend(bool atBegin, double r) override;
  IKyEntity* getSourceEntity() override { return nullptr; }

  const kyrPline3d& polyline() const { return m_pline; }
  // The polyline entity that shows the path for editing; a new or never-stored one takes the path.
  MObjPtr<IKyObject> getEditor();

 private:
  kyrPline3d m_pline;
  bool m_bIsInfiniteAtBegin = false;
  bool m_bIsInfiniteAtEnd = false;
  TrajectoryEditor m_editor;
};

HRESULT CreateKyPolylineTrajectory(IKyObject** object);
