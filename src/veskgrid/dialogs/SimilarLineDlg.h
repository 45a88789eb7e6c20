// The dialog of the line copiers: the name of the next copy and its step (a distance, an angle, or a
// radius step for curved axes). It stays open for copy after copy until Cancel.
#pragma once

#include "dialogs/NameDialogs.h"

enum SimilarLineId : UINT {
  IDD_SIMILAR_LINE = 2077,
  IDC_COPY_NAME = 2109,
  IDC_COPY_STEP = 2112,
  IDC_MODE_PLACEHOLDER = 2191,
  kGridCmdDistanceAngle = 32798,
};

// The owner that applies the dialog's input.
class SimilarLineDlgSink {
 public:
  virtual void OnModeChanged() = 0;
  virtual void OnApply() = 0;

 protected:
  ~SimilarLineDlgSink() = default;
};

class SimilarLineDlg : public GridNameDialog {
 public:
  enum { mode_distance = 0, mode_angle = 1, mode_arc = 2 };

  SimilarLineDlg(SimilarLineDlgSink* sink, CWnd* parent = nullptr);
  KyrStringW GetName() const { return m_name; }
  void SetName(const KyrStringW& name) { m_name = name; }
  int GetMode() const { return m_mode; }
  void SetMode(int mode);
  double GetValue() const;
  void SetValue(double value);
  // Shows the name, the mode button and the step in the controls.
  void UpdateControls();
  bool IsModeButtonShown() const;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  KyrStringW m_name{L"1"};
  SimilarLineDlgSink* m_pSink;  // not owned
  int m_mode = mode_distance;
  double m_distance = 6000.0;
  double m_angle = 45.0;
  KyrStringW m_distanceFormat{L"%.2f"};
  KyrStringW m_angleFormat{L"%.2f"};
  CxToolBar m_modeBar;
};
