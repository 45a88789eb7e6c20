// The "Utility lines" page: the grid's crossed utility lines as a table, one row per line (type,
// label, relative and absolute X and H, depth under the ground surface), a "*" row adding a line,
// a row menu adding, deleting and setting the number of lines.
#pragma once

#include <vector>

#include "GNBDialogIds.h"
#include "module/GNBInterfaces.h"
#include "kyrnctl/CGridCtrl.h"
#include "kyrnctl/CxDialog.h"
#include "kytyp/IKyNotificator.h"

class CKyGNBEditManager;

class CULPropsDlg : public CxDialog, public IKyWindow {
 public:
  enum Column { kNumber, kType, kLabel, kX, kH, kAbsX, kAbsH, kDepth, kColumns };

  explicit CULPropsDlg(CWnd* parent = nullptr);
  ~CULPropsDlg() override;
  void SetController(CKyGNBEditManager* controller) { m_controller = controller; }
  BOOL CreatePageWindow();
  CGridCtrl* GetTable() const { return m_table; }
  kyrWorkID GetCurrentId() const { return m_current; }
  void ReloadLines();
  // Makes the cell the focus cell and lets the selection follow its row.
  void SelectCell(int row, int column);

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
  void fillTable();
  void fillRow(int row, IKyGNBUtilityLines* line);
  int rowIndex(int row) const;
  LRESULT onSelect(int row);
  LRESULT onEndEdit(int row, int column);
  LRESULT onRightClick(int row);
  // A new line at the grid's origin in the grid's document; false when none could be added.
  bool addLine();
  void reloadKeepingFocus();
  void refreshLine(IKyObject* object);

  CKyGNBEditManager* m_controller = nullptr;
  kyrWorkIDArray m_ids;
  kyrWorkID m_current;
  MObjPtr<IKyObject> m_surface;
  CGridCtrl* m_table = nullptr;
  // The identifier index of each table row (-1: the header and the "*" row).
  std::vector<int> m_rows;
};
