// The base of axes with two ends that run out into tails with markers (linear and arc axes), and
// the base of curved axes (arc and circle axes).
#pragma once

#include "axes/CAxis.h"

class CStraightAxis : public virtual CAxis {
 public:
  CStraightAxis() = default;

  virtual bool SetTailAngle(const KyGePoint3d& point, bool bStart);
  // Refuses an angle outside [-pi/2, pi/2).
  virtual bool SetTailAngle(double angle, bool bStart);
  virtual bool SetOneSide(bool oneSide);
  virtual bool ToggleTwoSide();
  virtual KyGePoint3d GetAxisStartPoint() const = 0;
  virtual KyGePoint3d GetAxisEndPoint() const = 0;
  virtual bool IsOneSide() const { return !m_isTwoSide; }
  virtual double GetTailExtension(bool bStart) const;
  virtual KyGePoint3d GetTailKinkPoint(bool bStart) const;
  virtual double GetTailProjection() const;
  virtual double GetTailAngle(bool bStart) const { return bStart ? m_tailAngleStart : m_tailAngleEnd; }
  virtual KyGePoint3d GetTailEndPoint(bool bStart) const;
  virtual KyGeVector3d GetTailDirection(bool bStart) const;
  // From the kink point to where the tail meets the first marker circle.
  virtual double GetTailLength(bool bStart) const;
  virtual KyGePoint3d GetExtensionPoint(bool bStart) const;
  virtual double GetFreeExtension() const;
  // The unit direction pointing away from the axis at that side.
  virtual KyGeVector3d GetOutwardDirection(bool bStart) const = 0;
  virtual double GetDistanceToSideLine(const KyGePoint3d& point, bool bStart) const;
  // Same outward direction (not opposite) within 1e-4 radians.
  virtual bool IsParallelTo(const CStraightAxis* other, bool bStart = false, bool bStartOther = false) const;
  virtual KyGePoint3d GetMarkerCenter(int index, bool bStart) const;

  KyGePoint3d GetMarkerCenter(int index) const override { return GetMarkerCenter(index, false); }
  HRESULT transform(const KyGeMatrix3d& m) override;
  HRESULT onRead(IKyrStream* pStream) override;
  HRESULT onWrite(IKyrStream* pStream) const override;
  // The start-side markers of a two-sided axis.
  HRESULT onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) override;
  HRESULT explode(KyExplodedEntities& ents) override;

  CMarker makeMarker(int index, bool bStart) const;
  HRESULT explodeMarkers(KyExplodedEntities& ents, bool bStart) const;
  // The tail vertices of one side of a polyline built from the start side to the end side.
  void appendTail(kyrPline3d& pline, bool bStart) const;
  void copyStraight(const CStraightAxis& other);

  // Names other parts of the system use.
  KyGeVector3d GetDirection(bool bStart) const { return GetOutwardDirection(bStart); }
  double DistanceToAxisLine(const KyGePoint3d& p, bool bStart) const { return GetDistanceToSideLine(p, bStart); }

 protected:
  HRESULT readStraightBlock(IKyrStream* pStream);
  HRESULT writeStraightBlock(IKyrStream* pStream) const;
  // The distance from the kink point to the centre of the first marker.
  double markerOffset(bool bStart) const;

  double m_tailAngleEnd = 0.0;
  double m_tailAngleStart = 0.0;
  bool m_isTwoSide = false;
};

class CPolarAxis : public virtual CAxis {
 public:
  CPolarAxis() = default;

  virtual bool SetRadius(double radius);
  virtual double GetRadius() const { return m_radius; }
  virtual bool SetCenter(const KyGePoint3d& center);
  virtual KyGePoint3d GetCenter() const { return m_center; }

  HRESULT transform(const KyGeMatrix3d& m) override;
  HRESULT onRead(IKyrStream* pStream) override;
  HRESULT onWrite(IKyrStream* pStream) const override;
  // The axis curve.
  HRESULT onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) override;

  void copyPolar(const CPolarAxis& other);

 protected:
  HRESULT readPolarBlock(IKyrStream* pStream);
  HRESULT writePolarBlock(IKyrStream* pStream) const;

  double m_radius = 100.0;
  KyGePoint3d m_center;
};

// The counter-clockwise angle from a to b about +Z, in [0, 2pi).
double ccwAngle(const KyGeVector3d& a, const KyGeVector3d& b);
// The angle of v counter-clockwise from +X about +Z, in [0, 2pi).
double angleOf(const KyGeVector3d& v);
