// The node popup of a trace: the kind of the segment at a node (spline or arc) and the fillet
// radius of an arc corner, shown with its permitted range "Rmin" to "Rmax". A radius below the
// minimum is raised to it when the popup closes; none above the maximum is cut.
#pragma once

#include "kyrnctl/CxDialog.h"
#include "kyrrt/KyrStringW.h"

class CNodePropsDlg : public CxDialog {
 public:
  enum : int { kSpline = 2048, kArc = 256, kRadius = 512 };
  enum : unsigned { IDD_ARC = 4150, IDD_SPLINE = 4151, IDD_RADIUS = 4152 };
  enum : int { IDC_SPLINE = 3060, IDC_ARC = 3061, IDC_RADIUS = 3062, IDC_MAX = 3063, IDC_MIN = 3064 };

  CNodePropsDlg();
  // The template of the current mode; answers the popup's end code: 1 confirmed, 2 dismissed.
  int Track();
  // Reads the edit into the radius ("." or "," as decimal separator), raised to the minimum.
  void ReadRadius();
  // The radius as the popup shows it: at most three decimals, no trailing zeros.
  static KyrStringW FormatRadius(double value);

  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_mode = kRadius;
  double m_radius = 0.0;
  double m_maxRadius = 0.0;
  double m_minRadius = 0.0;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  KyrStringW m_text;
};

void GNBRegisterNodeDialogs();
