// The closed building axis: a full circle with one marker position, drawn as an arc that leaves a
// gap where the marker circle sits.
#pragma once

#include "axes/CStraightAxis.h"

class KyGeCircArc3d;

class CCircullarAxis : public virtual CPolarAxis {
 public:
  CCircullarAxis() = default;
  CCircullarAxis(const CCircullarAxis& other);
  CCircullarAxis& operator=(const CCircullarAxis& other);

  // The two ends of the drawn arc, counter-clockwise from p to q.
  virtual void getDrawnArcEnds(KyGePoint3d& p, KyGePoint3d& q) const;
  virtual bool SetMarkerAngle(const KyGePoint3d& point);
  // Refuses an angle outside [0, 2pi).
  virtual bool SetMarkerAngle(double angle);
  virtual double GetMarkerAngle() const;

  void sortCrossPoints(AxisPointArray& points) const override;
  void getPolyline(kyrPline3d& pline, bool bSimpleDraw) const override;
  bool SetLength(double length) override { return SetRadius(length / 6.283185307179586); }
  // Every marker stands at the one marker position.
  KyGePoint3d GetMarkerCenter(int index) const override;
  axis_type GetType() const override { return axis_type_circ; }
  KyGePoint3d GetMiddlePoint() const override;
  KyGePoint3d GetClosestPoint(const KyGePoint3d& p) const override;
  double GetLength() const override { return 6.283185307179586 * m_radius; }
  // On the drawn arc: a point in the marker gap is not on the axis.
  bool IsPointOn(const KyGePoint3d& p) const override;
  double GetParamAtPoint(const KyGePoint3d&) const override { return -1.0; }
  KyGePoint3d GetPointAtParam(double) const override { return m_center + KyGeVector3d(m_radius, 0.0, 0.0); }
  HRESULT transform(const KyGeMatrix3d& tfm) override;
  HRESULT onRead(IKyrStream* pStream) override;
  HRESULT onWrite(IKyrStream* pStream) const override;
  HRESULT onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) override;
  void GetBoundBlock(_kyrBoundBlock& block) const override;
  HRESULT explode(KyExplodedEntities& ents) override;

  KyGeCircArc3d kernelCircle() const;

 private:
  double m_markerAngle = 0.0;
};
