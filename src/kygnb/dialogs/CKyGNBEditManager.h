// The drilling edit controller: the one place that knows which grid the property dialog works on
// and which object was asked for. The drilling objects' edits run it modally (Edit); the command
// that opens the pages in the drawing's sheet host keeps one and shows its sheet there
// (ShowInHost); other modules create it by class id and ask it for single pages.
#pragma once

#include "module/GNBInterfaces.h"
#include "kyrcore/KyObject.h"
#include "kyrcore/KyrSafePtr.h"

class IKyWindow;
class CContainerDlg;

// Operations after IKyObject's: 1 SetObject, 2 CreatePage.
class IKyGNBEditController : public virtual IKyObject {
 public:
  IKyGNBEditController() { RegisterInterface(IID_IKyGNBEditController, this); }
  virtual void SetObject(const kyrWorkID& id) = 0;
  // A page for a caller that embeds it (grid or ground profile class), its window made at once;
  // counted; null for other classes.
  virtual IKyWindow* CreatePage(REFIID classId) = 0;
};

class CKyGNBEditManager : public IKyGNBEditController {
 public:
  CKyGNBEditManager() = default;
  ~CKyGNBEditManager() override;
  CKyGNBEditManager(const CKyGNBEditManager&) = delete;
  CKyGNBEditManager& operator=(const CKyGNBEditManager&) = delete;
  const IID& getClassID() override { return IID_IKyGNBEditController; }

  void SetObject(const kyrWorkID& id) override;
  IKyWindow* CreatePage(REFIID classId) override;
  // Runs the dialog modally on the page of the class; message 4128 and nothing else without a grid.
  void Edit(REFIID classId, const kyrWorkID& objectId);
  // Hands the sheet (built once) to the sheet host of the active document.
  void ShowInHost();
  // Adds an object to the document of the grid; E_FAIL without a grid.
  HRESULT AddToGridDocument(IKyObject* object);

  // Names other parts of the system use.
  void SetGrid(const kyrWorkID& id) { SetObject(id); }
  void ShowObject(REFIID classId, const kyrWorkID& objectId) { Edit(classId, objectId); }

  IKyGNBGrid* GetGrid() const { return m_grid; }
  const kyrWorkID& GetCurrentObject() const { return m_currentObject; }
  // The grid's object (counted by the controller); null without a grid.
  IKyObject* GetGridObject() const { return m_gridObject.p; }
  // Replaces the grid by that of a drawing object (null: none).
  void SetGridObject(IKyObject* object);
  CContainerDlg* GetHostedSheet() const { return m_hostedSheet; }

 private:
  void BuildHostedSheet();
  // Fills the container with the pages in tab order; withWindows makes their windows at once.
  void addPages(CContainerDlg& container, bool withWindows);

  MObjPtr<IKyObject> m_gridObject;
  IKyGNBGrid* m_grid = nullptr;
  kyrWorkID m_currentObject;
  CContainerDlg* m_hostedSheet = nullptr;
};

// The page index a class opens the dialog on: 0 grid, 1 ground profile, 2 utility lines, 3 traces,
// 4 report tables; 0 for other classes.
int GNBFirstPage(REFIID classId);

// Registers the controller class with the objects manager.
void GNBRegisterEditController();
