#include "roadtools/PrintCoo.h"

#include <cstring>
#include <cwchar>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyTable.h"
#include "kyrparser/KyStdPart.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/kyrDBBrowser.h"
#include "module/SiteCommands.h"

namespace {
// One row's block: made with its part when the drawing has none of that name.
HRESULT ensurePartBlock(IKyDocument* doc, const wchar_t* name, double id) {
  if (!doc->findBlock(name).IsNull()) return S_OK;
  kyrWorkID block;
  HRESULT hr = doc->createBlock(name, block);
  if (FAILED(hr)) return hr;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyStdPart, 0), false);
  auto* part = dynamic_cast<IKyStdPart*>(object.p);
  if (!part) return E_FAIL;
  // Stored with the drawing, shown only through the block.
  if (FAILED(hr = gpKyObjManager->addToDocument(object, doc))) return hr;
  if (FAILED(hr = part->ChangePartId(id))) return hr;
  kyrWorkIDArray ids;
  ids.Add(object->ID());
  if (FAILED(hr = doc->addToBlock(name, ids))) return hr;
  // The bits go to the state word: in the kind word they would mark the part as drawing nothing.
  part->StateFlags(0x43, 3);
  part->RequestUpdate();
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> shown(object.p);
  if (shown) shown->setVisibility(0.0);
  if (IKyDbObject* db = part->getDbObject()) db->update();
  gpKyObjManager->updateAll();
  return S_OK;
}
}  // namespace

HRESULT BuildPartBlockTable() {
  IDBBrowser* catalogue = gpKyContext ? gpKyContext->getStandardsDatabase() : nullptr;
  if (!catalogue || !gpKyObjManager || !gpKyDocManager || !catalogue->Open()) return S_FALSE;
  double id;
  std::memcpy(&id, &kPrintCooElementBits, sizeof id);
  IDBElement* element = catalogue->GetElement(0, id, 0x1000);
  if (!element) return S_FALSE;
  element->Release();
  wchar_t name[32];
  std::swprintf(name, 32, L"%llX", kPrintCooElementBits);

  MObjPtr<IKyObject> tableObject(gpKyObjManager->createObject(IID_IKyTable, 0), false);
  auto* table = dynamic_cast<IKyTable*>(tableObject.p);
  if (!table) return S_FALSE;
  table->setRowCount(10);
  table->setColCount(1);
  table->setColWidth(0, 100);
  IKyDocument* doc = gpKyDocManager->getWorkingDocument();
  if (!doc) return S_FALSE;

  for (int32_t i = 0; i < 10; ++i) {
    HRESULT hr = table->setRowHeight(i, 100);
    if (SUCCEEDED(hr)) hr = ensurePartBlock(doc, name, id);
    if (SUCCEEDED(hr)) hr = table->setCellBlock(i, 0, name);
    if (FAILED(hr)) KYR_TRACE_E(hr, L"RoadTools: ERRMCONTINUE");
  }
  HRESULT hr = gpKyObjManager->addToDocument(tableObject, nullptr);
  if (FAILED(hr)) return hr;
  table->update();
  return S_OK;
}

void CmdPrintCoo(void* /*argument*/) { BuildPartBlockTable(); }

void BindRoadToolRows() {
  for (SiteCommandRow& r : gSiteCommands)
    if (r.name && std::wcscmp(r.name, L"printcoo") == 0) r.handler = CmdPrintCoo;
}
