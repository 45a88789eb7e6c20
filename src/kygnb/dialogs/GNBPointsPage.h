// The common body of the drilling pages that list the grid's objects of one class and edit the
// points of the selected one in a table: the "Geology" page (ground profiles) and the "Traces" page.
// Every edit goes to the object at once; the page keeps no copy to apply later.
#pragma once

#include <vector>

#include "GNBDialogIds.h"
#include "module/GNBInterfaces.h"
#include "kyrnctl/CGridCtrl.h"
#include "kyrnctl/CxDialog.h"
#include "kyrnctl/CxToolBar.h"
#include "kytyp/IKyNotificator.h"

class CKyGNBEditManager;

// The grid's ground surface as an object (null when the grid gives none).
MObjPtr<IKyObject> GNBSurfaceOf(IKyGNBGrid* grid);
// The depth of a grid point under the surface; level 0 without one.
double GNBDepthOf(IKyObject* surface, const KyGePoint3d& point);
// Moves the point up or down so that its depth becomes the given one.
void GNBSetDepth(IKyObject* surface, KyGePoint3d& point, double depth);

class CGNBPointsPage : public CxDialog, public IKyWindow {
 public:
  // What distinguishes one page from the other.
  struct Kind {
    UINT templateId;
    UINT listId;
    UINT tableId;
    REFIID classId;
    unsigned title;
    const wchar_t* help;
    const wchar_t* options;
    const wchar_t* tableLayout;
    UINT addCommand, deleteCommand, drawCommand;
    UINT drawImage;
  };

  CGNBPointsPage(const Kind& kind, CWnd* parent);
  ~CGNBPointsPage() override;
  void SetController(CKyGNBEditManager* controller) { m_controller = controller; }
  BOOL CreatePageWindow();
  CGridCtrl* GetTable() const { return m_table; }
  CListBox* GetList() const;
  CxToolBar& GetToolBar() { return m_toolBar; }
  // The identifier of the object selected in the list (null when none is).
  kyrWorkID GetCurrentId() const { return m_current; }
  // Fills the object list anew, selecting the controller's current object.
  void FillList();

  // ---- IKyWindow ----
  KyUiWindow* GetWindowHandle() override { return GetSafeHwnd(); }
  HRESULT onNotice(int code, INT_PTR argument, INT_PTR window) override;
  KyrStringW getText() override;
  kyrWorkID getObjectId() override { return kyrWorkID(); }

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;

 protected:
  // The points of the current object; false when there is none.
  virtual bool readPoints(KyrArray<KyGePoint3d>& points) = 0;
  virtual void writePoints(const KyrArray<KyGePoint3d>& points) = 0;
  // The list entry of an object of the page's class (index: its place among the grid's objects);
  // false for an object of another kind.
  virtual bool entryText(IKyObject* object, int index, KyrStringW& text) = 0;
  // The columns: headers (after the number column) and widths (the number column first).
  virtual std::vector<KyrStringW> headers() = 0;
  virtual std::vector<int> widths() = 0;
  // The cells of a point row after the number column.
  virtual std::vector<KyrStringW> cells(const KyGePoint3d& point) = 0;
  // Applies a typed value of a column to the working point; false when the column is not editable.
  virtual bool applyValue(int row, int column, double value, KyGePoint3d& point) = 0;
  // Attaches a new object to the grid and places it: gives it its first points or lets the user draw it.
  virtual void attachNew(IKyObject* object, bool interactive) = 0;
  // Called when the list is filled anew, before the selection is shown.
  virtual void listFilled() {}

  IKyGNBGrid* grid() const;
  CKyGNBEditManager* controller() const { return m_controller; }
  IKyObject* current() const { return m_currentObject.p; }
  // The absolute point of a row from the texts of two of its columns (one of them just typed).
  KyGePoint3d absoluteFromRow(int row, int xColumn, int hColumn, double y) const;
  static KyrStringW number(double value);
  void updateCurrent();

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override {}

 private:
  void onSelChange();
  void fillTable();
  void fillRow(int row, const KyGePoint3d& point);
  void appendNewRow();
  LRESULT onEndEdit(int row, int column);
  LRESULT onRightClick(int row);
  void onMenu(UINT command, int index);
  void addObject(bool interactive);
  void highlightCurrent();
  void destroyTable();

  const Kind& m_kind;
  CKyGNBEditManager* m_controller = nullptr;
  kyrWorkIDArray m_ids;
  kyrWorkID m_current;
  MObjPtr<IKyObject> m_currentObject;
  CGridCtrl* m_table = nullptr;
  CxToolBar m_toolBar;
};
