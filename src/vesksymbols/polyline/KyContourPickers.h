// The two pickers of a closed outline: a contour drawn point by point with lines and arcs, and a
// rectangle placed, sized and turned; each shows its outline live through a platform polyline.
#pragma once

#include "kyrcore/KyrSafePtr.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/kyrPline3d.h"

class CKyPolylineBuilder : public IUniEntMonitorSink {
 public:
  CKyPolylineBuilder() = default;
  ~CKyPolylineBuilder() override;
  CKyPolylineBuilder(const CKyPolylineBuilder&) = delete;
  CKyPolylineBuilder& operator=(const CKyPolylineBuilder&) = delete;

  // Continues the polyline (usually its first point) into a closed contour, which replaces it on
  // S_OK; a negative result when cancelled, the polyline unchanged.
  HRESULT Build(kyrPline3d& contour);
  void ActiveEnt(KyPickResult& pick, bool& accept) override;

 private:
  // Closes the contour; false when it cannot be closed yet.
  bool close();
  void refresh();
  // The keyword's action; true when the contour is finished.
  bool keyword(int id, const std::wstring& text);

  int m_arcMethod = 0;
  int m_arcStage = 1;
  KyGePoint3d m_arcMid;
  kyrPline3d m_contour;
  bool m_lineMode = true;
  MObjPtr<IKyObject> m_preview;
  MObjPtr<IEntityMonitor> m_monitor;
};

class CKyRectBuilder : public IUniEntMonitorSink {
 public:
  enum Mode : int { kPlacement = 1, kSizing = 2, kRotation = 3 };

  CKyRectBuilder();
  CKyRectBuilder(const CKyRectBuilder&) = delete;
  CKyRectBuilder& operator=(const CKyRectBuilder&) = delete;

  // The result of the last prompt (0 picked, 1 Enter, negative cancelled).
  HRESULT Build(const KyGePoint3d* corner = nullptr);
  // The closed four-vertex polyline of the rectangle.
  kyrPline3d rectangle() const;
  void ActiveEnt(KyPickResult& pick, bool& accept) override;

  double width() const { return m_width; }
  double height() const { return m_height; }

 private:
  HRESULT placement();
  HRESULT sizing();
  HRESULT rotation();
  void directionsFromAngle(double angle);
  void refresh();

  KyGePoint3d m_corner;
  KyGeVector3d m_xDir, m_yDir;
  double m_height = 0.0, m_width = 0.0;
  MObjPtr<IKyObject> m_preview;
  int m_mode = kSizing;
  bool m_widthLocked = false;
  MObjPtr<IEntityMonitor> m_monitor;
};
