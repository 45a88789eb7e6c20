// The axisymmetric rectangle dialog: width and height, the three options, and the base point chosen
// with the mouse on a picture of the rectangle.
#pragma once

#include "kyrnctl/CxToolBar.h"
#include "kygel/KyGePoint2d.h"
#include "VeskUtils.h"
#include "kyui/kyui.h"

class CVeskRectDlg : public CDialog {
 public:
  static constexpr int kBasePoints = 9;
  static constexpr int kMarkerHalf = 3;
  // A click within this many pixels of a base point (both directions, exclusive) chooses it.
  static constexpr int kHitDistance = 15;

  explicit CVeskRectDlg(CWnd* parent = nullptr);
  ~CVeskRectDlg() override;

  void SetData(const RectSettings& settings) { m_settings = settings; }
  const RectSettings& GetData() const { return m_settings; }

  // The base point's position in the picture (pixels from its top-left corner, y downwards).
  static KyGePoint2d BasePointPosition(int index);
  CStatic* GetMarker() const { return m_pMarker; }
  CxToolBar& GetToolBar() { return m_toolBar; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  virtual BOOL OnHelpInfo(HELPINFO* info);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  BOOL OnToolTipText(UINT id, NMHDR* notification, LRESULT* result);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange*) override {}

 private:
  void MoveMarker(int index);
  // The picture's rectangle in the dialog's client coordinates.
  CRect PictureRect() const;

  CxToolBar m_toolBar;
  KyGePoint2d m_basePoints[kBasePoints];
  CBitmap m_markerBitmap;
  CBitmap m_pictureBitmap;  // only when the picture had none of its own
  CStatic* m_pMarker = nullptr;
  RectSettings m_settings;

  DECLARE_MESSAGE_MAP()
};
