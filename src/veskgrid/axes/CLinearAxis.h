// The straight building axis from a start point to an end point.
#pragma once

#include "axes/CStraightAxis.h"

class CLinearAxis : public virtual CStraightAxis {
 public:
  CLinearAxis();
  CLinearAxis(const CLinearAxis& other);
  CLinearAxis& operator=(const CLinearAxis& other);

  // Refused (false, nothing changed) when the two points would lie closer than 1e-4.
  bool SetAxisStartPoint(const KyGePoint3d& p);
  bool SetAxisEndPoint(const KyGePoint3d& p);
  bool SetAxisPoints(const KyGePoint3d& start, const KyGePoint3d& end);

  KyGePoint3d GetAxisStartPoint() const override { return m_start; }
  KyGePoint3d GetAxisEndPoint() const override { return m_end; }
  KyGeVector3d GetOutwardDirection(bool bStart) const override;

  void sortCrossPoints(AxisPointArray& points) const override;
  void getPolyline(kyrPline3d& pline, bool bSimpleDraw) const override;
  bool SetLength(double length) override;
  axis_type GetType() const override { return axis_type_linear; }
  KyGePoint3d GetMiddlePoint() const override;
  KyGePoint3d GetClosestPoint(const KyGePoint3d& p) const override;
  double GetLength() const override { return m_start.distanceTo(m_end); }
  bool IsPointOn(const KyGePoint3d& p) const override;
  double GetParamAtPoint(const KyGePoint3d& p) const override;
  KyGePoint3d GetPointAtParam(double distance) const override;
  HRESULT transform(const KyGeMatrix3d& tfm) override;
  HRESULT onRead(IKyrStream* pStream) override;
  HRESULT onWrite(IKyrStream* pStream) const override;
  HRESULT onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) override;
  void GetBoundBlock(_kyrBoundBlock& block) const override;

  // The unit direction from start to end (asserted non-zero).
  KyGeVector3d getDirection() const { return GetOutwardDirection(false); }

 private:
  KyGePoint3d m_start;
  KyGePoint3d m_end;
};
