// The placement of a roughness sign: a point on an object, the leader direction and the place on the
// rack, with the sign following the cursor; and the extension line while Shift is held over a line.
#pragma once

#include "kyrcore/kyrCmd.h"
#include "kyrnctl/IEntityMonitor.h"
#include "roughness/KyRoughness.h"
#include "wincompat/wincompat.h"
#include "kyui/kyui.h"

class CMakerRoughness : public IUniEntMonitorSink {
 public:
  CMakerRoughness() = default;
  ~CMakerRoughness() override;
  CMakerRoughness(const CMakerRoughness&) = delete;
  CMakerRoughness& operator=(const CMakerRoughness&) = delete;

  // S_OK when the sign stands in the drawing; E_FAIL when cancelled (sign and line erased).
  HRESULT PlaceSign(IKyEntityRoughness* sign, kyrWorkID& lineId, bool& valueGiven, bool newSign);
  // A leader for the sign from a picked point; the monitor's code (and the sign as it was) otherwise.
  HRESULT AddExtensionLine(IKyEntityRoughness* sign);

  void ActiveEnt(KyPickResult& pick, bool& accept) override;
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override;

  static int32_t DefaultArrowKind(IKyEntityRoughness* sign);

 private:
  bool ensureMonitor();
  void bind();
  void preview();
  void redraw();
  void eraseLine();
  bool shiftHeld();
  IKyDbEntity* lineEntity();

  MObjPtr<IEntityMonitor> m_monitor;
  MComQIPtr<IKyEntityRoughness, &IID_IKyEntityRoughness> m_sign;
  MObjPtr<IKyObject> m_line;
  int32_t m_step = 0;
  KyGePoint3d m_point;
  double m_angle = 0.0;
  bool m_valueGiven = false;
  bool m_shift = false;
  bool m_lineShown = false;
  bool m_reversed = false;
  KyrEntityGeometry m_held;
  kyrWorkID m_picked;
  KyEntityMonitorParams m_params;
};

// Opens the roughness dialog on the sign; S_OK when it ended with OK. setNext receives the state of
// "Set next" when given.
HRESULT ShowRoughnessDialog(IKyEntityRoughness* sign, bool* setNext, bool formatMode, HWND parent);
