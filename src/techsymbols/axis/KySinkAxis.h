// The placement sink of the axis command: decides which object under the cursor may be picked,
// remembers its geometry, makes the axes and previews the trimming of the axis being made.
#pragma once

#include "axis/KyAxis.h"
#include "kygel/KyGeEllipArc3d.h"
#include "kygel/KyGeTol.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/KyGeometryParam.h"

struct AxisCircle {
  KyGePoint3d centre;
  double radius = 0.0;
};

class CKySinkAxis : public IUniEntMonitorSink {
 public:
  // Lengths and angles compare within this.
  static constexpr double kTol = 1e-4;
  // Input masks of the object prompts and the trim-point prompts.
  static constexpr DWORD kObjectInput = 0x701;
  static constexpr DWORD kPointInput = 1;
  static constexpr int kRotateKeyword = 601;

  CKySinkAxis();
  ~CKySinkAxis() override = default;
  CKySinkAxis(const CKySinkAxis&) = delete;
  CKySinkAxis& operator=(const CKySinkAxis&) = delete;

  // The loop: S_OK when the user ends it with Enter, the monitor's negative code on a cancel, E_FAIL
  // without a monitor, the object manager's code when an axis cannot be added.
  HRESULT run();

  // The cursor moves and picks: what may be picked, and the trim preview.
  void ActiveEnt(KyPickResult& pick, bool& accept) override;

  // ---- used by the constructions (KyAxisConstructions.cpp) ----
  // A new axis of the geometry in the document; m_axis when keep is set.
  HRESULT createAxis(const KyrEntityGeometry& geometry, bool keep = false);
  HRESULT createAxis(const KyGePoint3d& from, const KyGePoint3d& to, bool keep = false) {
    return createAxis(KyrEntityGeometry(KyGeLineSeg3d(from, to)), keep);
  }
  HRESULT circleCross();
  HRESULT ellipseAxes();
  HRESULT concentricArcs();
  HRESULT twoCircles();
  HRESULT twoLines();

 private:
  void eraseAxis();
  void setAxisLine(const KyGePoint3d& s, const KyGePoint3d& e);
  // A box of the platform context with the string and the warning icon.
  void warn(UINT stringId);

  MObjPtr<IEntityMonitor> m_monitor;

 public:
  MComQIPtr<IKyAxis, &IID_IKyAxis> m_axis;
  KyrArray<AxisCircle> m_circles;
  AxisCircle m_circle;
  KyGePoint3d m_firstCenter, m_pickCenter, m_firstStart, m_firstEnd, m_secondStart, m_secondEnd, m_base;
  KyGeEllipArc3d m_ellipse;
  double m_firstRadius = 0.0, m_pickRadius = 0.0, m_axisAngle = 0.0, m_trimAngle = 0.0;
  int m_pickCircle = 0, m_pickLine = 0, m_pickArc = 0, m_pickEllipse = 0;
  int m_firstCircle = 0, m_firstLine = 0, m_firstArc = 0;
  int m_step = 1;
  KyGeTol m_tol;
  double m_ext = 0.0;
};

// The planar conventions of the axis: directions, distances and polar points in the XY plane
// (polar points with Z = 0), and the fold of a direction into a half turn.
double axisDirection(const KyGePoint3d& p, const KyGePoint3d& q);
double axisDistance(const KyGePoint3d& p, const KyGePoint3d& q);
KyGePoint3d axisPolar(const KyGePoint3d& p, double angle, double distance);
double axisFold(double angle);
