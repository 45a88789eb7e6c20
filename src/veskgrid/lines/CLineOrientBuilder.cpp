// Placing an orientation pointer: the axis it points from is picked (a construction line, or the
// grid axis nearest the pick), then the end point follows the cursor until it is picked.
#include "dialogs/NameDialogs.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "lines/AcDbCLineOrient.h"
#include "lines/GridStrings.h"

namespace {
constexpr DWORD kPickObject = 0x100;

// The entity-monitor sink that drags the pointer's end.
class CLineOrientBuilder : public IUniEntMonitorSink {
 public:
  explicit CLineOrientBuilder(AcDbCLineOrient* pointer)
      : m_pointer(pointer), m_reference(static_cast<IVeskEntityCLOrient*>(pointer)) {}

  void ActiveEnt(KyPickResult& pick, bool& accept) override {
    accept = true;
    m_pointer->SetEndPoint(pick.m_point);
    if (IKyDbObject* db = m_pointer->getDbObject()) db->update();
  }
  bool OnContextMenuCommand(DWORD, const wchar_t*) override { return true; }

  HRESULT run() {
    MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
    if (!monitor) return E_FAIL;
    KyEntityMonitorParams params;
    params.m_bFlag1 = 1;
    params.m_bFlag2 = 0;
    monitor->Init(this, params);
    kyrWorkIDArray own;
    own.Add(m_pointer->ID());
    monitor->SetOwnObjects(own);
    KyPickResult result;
    return monitor->GetInput(GridString(32850).c_str(), kyInputPoint, result);
  }

 private:
  AcDbCLineOrient* m_pointer;
  MObjPtr<IVeskEntityCLOrient> m_reference;  // keeps the pointer alive while it is placed
};

// The active document has the axis layer locked, or there is no document to place in.
bool axisLayerLocked() {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDocument() : nullptr;
  return !doc || doc->IsLayerLocked(KyGetStringParam(AXIS_PARAM_AXIS_LAYER, KYR_STD_CUSTOM).c_str());
}
}  // namespace

HRESULT AcDbCLineOrient::placeObject(DWORD mode, KyrArray<NamedParserVal>*) {
  auto erase = [this] {
    if (gpKyObjManager && !ID().IsNull()) gpKyObjManager->eraseObject(ID());
    return E_FAIL;
  };
  if (axisLayerLocked()) return erase();
  const bool interactive = (mode & 1) == 0;
  while (interactive && m_idLink.IsNull()) {
    MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
    if (!monitor) return erase();
    KyEntityMonitorParams params;
    monitor->Init(nullptr, params);
    KyPickResult pick;
    const HRESULT hr = monitor->GetInput(GridString(32963).c_str(), kPickObject, pick);
    if (hr == E_FAIL) return erase();
    if (hr != S_OK) continue;
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(pick.m_id), false);
    MComQIPtr<IVeskEntityCLine, &IID_IVeskEntityCLine> line(object.p);
    if (line) {
      RETERRIF(!SetCLine(line), E_FAIL);
      continue;
    }
    MComQIPtr<IVeskGrid, &IID_IVeskGrid> grid(object.p);
    GridAxisKind kind = GridAxisKind_X;
    int32_t index = 0;
    if (!grid || !grid->findAxisAtPoint(kind, index, pick.m_point)) continue;
    RETERRIF(!SetGridCLine(grid, kind, index), E_FAIL);
  }
  if (!getDbObject()) {
    ERRRET2(gpKyObjManager->addToDocument(static_cast<IVeskEntityCLOrient*>(this)));
  }
  MObjPtr<IKyDbEntity> owner(queryDbEntity(), false);
  if (owner) {
    IKyEntityParams* pr = PR();
    owner->setLayer(pr ? pr->GetString(AXIS_PARAM_AXIS_LAYER).c_str() : KyGetStringParam(AXIS_PARAM_AXIS_LAYER).c_str());
    owner->setColor(DWORD(m_paramManager.getCircleColor()));
    owner->setLineWeight(m_paramManager.getCircleLineWeight());
  }
  if (interactive) {
    CLineOrientBuilder builder(this);
    if (builder.run() != S_OK) return erase();
  }
  return S_OK;
}

HRESULT AcDbCLineOrient::onEdit(const KyGePoint3d&, DWORD) {
  KyUiResourceScope scope(kGridModule);
  CAxisOrientDlg dlg(this);
  dlg.DoModal();
  return S_OK;
}
