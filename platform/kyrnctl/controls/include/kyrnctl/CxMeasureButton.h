// The measure button beside a value field: the user measures the value in the drawing (a length
// between two points, or the direction angle from the first point to the second in degrees) and it
// is written into the field, which then tells its dialog of the change. And the flat button of the
// platform's dialogs.
#pragma once

#include "kyui/kyui.h"

// Measure schemes (MeasureShema).
enum KyMeasureShema : int { kyMeasureLength = 2, kyMeasureAngle = 4 };

// The buttons of one parent take the control ids 7119, 7118, ... in the order they are made.
inline constexpr UINT kyMeasureButtonFirstId = 7119;

class CxMeasureButton : public CButton {
 public:
  CxMeasureButton(HWND edit, int scheme) : m_edit(edit), m_scheme(scheme) {}
  HWND GetEdit() const { return m_edit; }
  int GetScheme() const { return m_scheme; }
  // Asks for the two points and writes the value into the field; false when a pick was cancelled.
  bool Measure();

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override;

 private:
  HWND m_edit;
  int m_scheme;
};

// Makes the button right of the edit, in the edit's parent; flags are recorded. The button belongs
// to its window (it goes with it). Null without an edit or a parent.
HWND CreateMeasureButton(HWND edit, int scheme, DWORD flags);

// The flat push button.
class CxButtonLt : public CButton {
 public:
  void SetFlat(bool flat) { m_flat = flat; }
  bool IsFlat() const { return m_flat; }

 private:
  bool m_flat = true;
};
