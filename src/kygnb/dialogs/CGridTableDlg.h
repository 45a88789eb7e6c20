// The "Grid" page: the three axes of the controller's grid as rows of a table (from, to, step,
// label step, scale, legend, axis shown, lines shown), the plan and absolute-coordinate switches
// and the origin offset. Table edits go to the grid at once, normalised; the offset goes when the
// page applies or the absolute-coordinate switch is toggled.
#pragma once

#include "GNBDialogIds.h"
#include "module/GNBInterfaces.h"
#include "kyrnctl/CxDialog.h"
#include "kyrnctl/CxTreeListCtrl.h"
#include "kytyp/IKyNotificator.h"

class CKyGNBEditManager;

class CGridTableDlg : public CxDialog, public IKyWindow {
 public:
  enum Column { kLabel, kFrom, kTo, kStep, kLabelStep, kScale, kLegend, kAxisShown, kLinesShown, kColumns };

  explicit CGridTableDlg(CWnd* parent = nullptr);
  void SetController(CKyGNBEditManager* controller) { m_controller = controller; }
  // Makes the window from the template, without a parent (the container adopts it).
  BOOL CreatePageWindow();
  CxTreeListCtrl* GetList() const { return m_list; }
  // Shows the grid anew.
  void Fill();

  // ---- IKyWindow ----
  KyUiWindow* GetWindowHandle() override { return GetSafeHwnd(); }
  HRESULT onNotice(int code, INT_PTR argument, INT_PTR window) override;
  KyrStringW getText() override;
  kyrWorkID getObjectId() override { return kyrWorkID(); }

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override {}

 private:
  IKyGNBGrid* grid() const;
  void showRow(HTLITEM row, const KyGNBAxisParams& axis);
  // Normalises with repair, writes the axis, redraws the grid and shows the row anew.
  void commitRow(HTLITEM row, KyGNBAxisParams& axis);
  void applyOffset();
  void onEndEdit(const TLNM_ITEM& nm);
  void onPrepareEdit(const TLNM_ITEM& nm);
  void onCheck(const TLNM_ITEM& nm);

  CxTreeListCtrl* m_list = nullptr;
  CKyGNBEditManager* m_controller = nullptr;
};
