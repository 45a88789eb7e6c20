// Placing the rectangle: builds it as a polyline in the drawing, lets the user drag it to its place and
// turn it, dimensions it, and repeats for copies until the user stops.
#pragma once

#include "kyrnctl/IEntityMonitor.h"
#include "kyrcore/KYRTypes.h"
#include "kygel/KyGePoint3d.h"
#include "VeskUtils.h"
#include "kytyp/kyrPline3d.h"

struct IKyPolyline;

class CKyRectSink : public IUniEntMonitorSink {
 public:
  CKyRectSink() = default;
  ~CKyRectSink() override;
  CKyRectSink(const CKyRectSink&) = delete;
  CKyRectSink& operator=(const CKyRectSink&) = delete;

  // The placement loop; 0 when the last prompt ended with a pick, else the prompt's answer.
  HRESULT run(const RectSettings& settings);

  // The cursor moves (mode 0) or turns (mode 1) the rectangle.
  void OnSample(const KyGePoint3d& cursor);
  // true: the typed text is ignored and the prompt goes on.
  bool OnInput(DWORD id, const wchar_t* text);
  static bool IsIntegerText(const wchar_t* text);

  // The steps of the loop.
  HRESULT createNewPolyline();
  void calcBasePoint();
  double currentAngle() const;
  void updateEntity();
  HRESULT selectInsertPoint();
  HRESULT selectAngle();
  HRESULT createDims();
  HRESULT createDim(const KyGePoint3d& a, const KyGePoint3d& b, KyGeVector3d offset);

  const kyrPline3d& outline() const { return m_outline; }
  const KyGePoint3d& basePoint() const { return m_basePoint; }
  kyrWorkID polylineId() const;

  // The monitor's callbacks.
  void ActiveEnt(KyPickResult& pick, bool& accept) override;
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override { return OnInput(id, text); }

 private:
  void transform(const KyGeMatrix3d& m);
  // Scale, layer, colour and line weight of a new polyline; false while it has no drawing face.
  bool applyProperties();
  // A monitor bound to this sink, dragging the polyline; null when there is none.
  IEntityMonitor* startMonitor();

  int32_t m_mode = 0;
  KyGePoint3d m_basePoint;
  kyrPline3d m_outline;
  IKyObject* m_object = nullptr;        // the polyline entity being placed (one reference)
  IKyPolyline* m_pPolyline = nullptr;  // its polyline face
  RectSettings m_settings;
  bool m_propertiesSet = false;
};
