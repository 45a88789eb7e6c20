// The drilling edit controller.
#include "CKyGNBEditManager.h"

#include "CContainerDlg.h"
#include "CGridTableDlg.h"
#include "CProfilePropsDlg.h"
#include "CReportDlg.h"
#include "CTracePropsDlg.h"
#include "CULPropsDlg.h"
#include "module/CKyGNBManager.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui_resources.h"

namespace {
// The pages in tab order. A page that is not part of this build yet has no maker and is left out.
struct PageKind {
  unsigned title;
  IKyWindow* (*make)(CKyGNBEditManager* controller, bool withWindow);
};

template <class Page>
IKyWindow* makePage(CKyGNBEditManager* controller, bool withWindow) {
  auto* page = new Page();
  page->SetController(controller);
  if (withWindow && !page->CreatePageWindow()) {
    page->Release();
    return nullptr;
  }
  return page;
}

const PageKind kPages[] = {{IDS_GNB_GRID_PAGE, makePage<CGridTableDlg>},
                           {IDS_GNB_GEOLOGY_PAGE, makePage<CProfilePropsDlg>},
                           {IDS_GNB_UL_PAGE, makePage<CULPropsDlg>},
                           {IDS_GNB_TRACE_PAGE, makePage<CTracePropsDlg>},
                           {IDS_GNB_REPORTS_PAGE, makePage<CReportDlg>}};

// The tab of a page index among the pages this build makes; 0 when that page is not made.
int tabOf(int pageIndex) {
  if (pageIndex < 0 || pageIndex >= int(std::size(kPages)) || !kPages[pageIndex].make) return 0;
  int tab = 0;
  for (int i = 0; i < pageIndex; ++i)
    if (kPages[i].make) ++tab;
  return tab;
}

IKyObject* gridOf(IKyObject* object) {
  if (!object) return nullptr;
  if (object->isKindOf(IID_IKyGNBGrid)) {
    object->AddRef();
    return object;
  }
  kyrWorkID gridId;
  if (auto* profile = GNBFace<IKyGNBProfile>(object, IID_IKyGNBProfile)) gridId = profile->GetGridID();
  else if (auto* trace = GNBFace<IKyGNBTrace>(object, IID_IKyGNBTrace)) gridId = trace->GetGridID();
  if (gridId.IsNull() || !gpKyObjManager) return nullptr;
  IKyObject* grid = gpKyObjManager->getObject(gridId);
  if (grid && !grid->isKindOf(IID_IKyGNBGrid)) {
    grid->Release();
    return nullptr;
  }
  return grid;
}
}  // namespace

int GNBFirstPage(REFIID classId) {
  if (IsEqualIID(classId, IID_IKyGNBGrid)) return 0;
  if (IsEqualIID(classId, IID_IKyGNBProfile)) return 1;
  if (IsEqualIID(classId, IID_IKyGNBUtilityLines)) return 2;
  if (IsEqualIID(classId, IID_IKyGNBTrace)) return 3;
  if (IsEqualIID(classId, IID_KyGNBReportTable)) return 4;
  return 0;
}

CKyGNBEditManager::~CKyGNBEditManager() {
  if (m_hostedSheet) {
    m_hostedSheet->SetController(nullptr);
    if (m_hostedSheet->GetSafeHwnd()) m_hostedSheet->DestroyWindow();
    m_hostedSheet->Release();
    m_hostedSheet = nullptr;
  }
}

void CKyGNBEditManager::SetGridObject(IKyObject* object) {
  m_gridObject = MObjPtr<IKyObject>(object);
  m_grid = object ? GNBFace<IKyGNBGrid>(object, IID_IKyGNBGrid) : nullptr;
  if (!m_grid) m_gridObject = MObjPtr<IKyObject>();
}

void CKyGNBEditManager::SetObject(const kyrWorkID& id) {
  m_currentObject = id;
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr, false);
  MObjPtr<IKyObject> grid(gridOf(object.p), false);
  SetGridObject(grid.p);
  if (!m_grid) m_currentObject = kyrWorkID();
}

IKyWindow* CKyGNBEditManager::CreatePage(REFIID classId) {
  GNBRegisterDialogs();
  KyUiResourceScope scope(kGNBModule);
  const int index = GNBFirstPage(classId);
  const bool known = IsEqualIID(classId, IID_IKyGNBGrid) || IsEqualIID(classId, IID_IKyGNBProfile);
  if (!known || !kPages[index].make) return nullptr;
  return kPages[index].make(this, true);
}

void CKyGNBEditManager::addPages(CContainerDlg& container, bool withWindows) {
  for (const PageKind& kind : kPages) {
    if (!kind.make) continue;
    IKyWindow* page = kind.make(this, withWindows);
    if (!page) continue;
    container.AddPage(page, LoadModuleText(kind.title).c_str());
    page->Release();
  }
}

void CKyGNBEditManager::Edit(REFIID classId, const kyrWorkID& objectId) {
  if (!m_grid) {
    if (gpKyNotificator) gpKyNotificator->Notify(LoadModuleText(IDS_GNB_NO_GRID).c_str(), kyNotifyError, 0, nullptr, nullptr);
    return;
  }
  GNBResetTimer();
  m_currentObject = objectId;
  GNBRegisterDialogs();
  {
    KyUiResourceScope scope(kGNBModule);
    auto* container = new CContainerDlg();
    container->SetController(this);
    addPages(*container, true);
    container->SetCurrentPage(tabOf(GNBFirstPage(classId)));
    container->DoModal();
    container->Release();
  }
  m_currentObject = kyrWorkID();
}

void CKyGNBEditManager::BuildHostedSheet() {
  m_hostedSheet = new CContainerDlg();
  m_hostedSheet->SetController(this);
  addPages(*m_hostedSheet, false);
}

void CKyGNBEditManager::ShowInHost() {
  GNBResetTimer();
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  MObjPtr<IKyHostObject> host(kyrGetDocumentWindowHost(doc), false);
  auto* ppr = host ? static_cast<IKyPPRHost*>(host->GetHostInterface(IID_IKyPPRHost)) : nullptr;
  IKyPPRSheetHost* sheets = ppr ? ppr->GetSheetHost() : nullptr;
  if (!sheets) return;
  KyPPRContext context;
  context.kind = 3;
  sheets->BeginUpdate(context);
  if (!m_hostedSheet) BuildHostedSheet();
  sheets->AddSheet(m_hostedSheet, nullptr, LoadModuleText(IDS_GNB_GRID_PAGE).c_str(), 2);
  sheets->EndUpdate();
}

HRESULT CKyGNBEditManager::AddToGridDocument(IKyObject* object) {
  if (!m_grid || !gpKyObjManager) return E_FAIL;
  IKyDbObject* db = GNBFace<IKyDbObject>(m_gridObject.p, IID_IKyDbObject);
  return gpKyObjManager->addToDocument(object, db ? db->getDocument() : nullptr);
}

void GNBRegisterEditController() {
  if (!gpKyObjManager) return;
  gpKyObjManager->registerClass(IID_IKyGNBEditController, CreateAnything<CKyGNBEditManager>, L"KyGNBEditController",
                                -1, nullptr, 0, nullptr);
}
