// The building axis along a counter-clockwise circular arc: a straight-ended axis on a polar base.
#pragma once

#include "axes/CStraightAxis.h"

class KyGeCircArc3d;

class CArcAxis : public virtual CStraightAxis, public virtual CPolarAxis {
 public:
  CArcAxis() = default;
  CArcAxis(const CArcAxis& other);
  CArcAxis& operator=(const CArcAxis& other);

  // The sweep, kept in (0, 2pi).
  virtual bool SetAngle(double sweep);
  virtual bool SetStartAngle(const KyGePoint3d& point);
  // Moves the start and keeps the end.
  virtual bool SetStartAngle(double angle);
  virtual bool SetEndAngle(const KyGePoint3d& point);
  // Keeps the start.
  virtual bool SetEndAngle(double angle);
  virtual bool SetAngles(const KyGePoint3d& start, const KyGePoint3d& end);
  virtual bool SetAngles(double startAngle, double endAngle);
  virtual double GetAngle() const;
  virtual double GetEndAngle() const;
  virtual double GetStartAngle() const { return m_startAngle; }

  KyGePoint3d GetAxisStartPoint() const override { return pointAt(m_startAngle); }
  KyGePoint3d GetAxisEndPoint() const override { return pointAt(GetEndAngle()); }
  KyGeVector3d GetOutwardDirection(bool bStart) const override;

  void sortCrossPoints(AxisPointArray& points) const override;
  // Also drops points on the two ends.
  void validateCrossPoints(AxisPointArray& points) const override;
  void getPolyline(kyrPline3d& pline, bool bSimpleDraw) const override;
  bool SetLength(double length) override { return m_radius > 0.0 && SetAngle(length / m_radius); }
  axis_type GetType() const override { return axis_type_arc; }
  KyGePoint3d GetMiddlePoint() const override { return pointAt(m_startAngle + m_angle / 2.0); }
  KyGePoint3d GetClosestPoint(const KyGePoint3d& p) const override;
  double GetLength() const override { return m_angle * m_radius; }
  bool IsPointOn(const KyGePoint3d& p) const override;
  // The counter-clockwise angle from the start point, -1 off the axis.
  double GetParamAtPoint(const KyGePoint3d& p) const override;
  KyGePoint3d GetPointAtParam(double angle) const override;
  HRESULT transform(const KyGeMatrix3d& tfm) override;
  HRESULT onRead(IKyrStream* pStream) override;
  HRESULT onWrite(IKyrStream* pStream) const override;
  HRESULT onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) override;
  void GetBoundBlock(_kyrBoundBlock& block) const override;
  KyGePoint3d GetMarkerCenter(int index) const override { return CStraightAxis::GetMarkerCenter(index); }
  using CStraightAxis::GetMarkerCenter;
  HRESULT explode(KyExplodedEntities& ents) override { return CStraightAxis::explode(ents); }

  // The arc as the geometry kernel sees it.
  KyGeCircArc3d kernelArc() const;

 private:
  KyGePoint3d pointAt(double angle) const;
  double angleAt(const KyGePoint3d& p) const;

  double m_startAngle = 0.0;
  double m_angle = 1.5707963267948966;
};
