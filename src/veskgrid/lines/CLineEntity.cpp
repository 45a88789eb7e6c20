// The construction line as a platform entity: its registration, its first settings when it enters
// a drawing, the parameters it depends on, and the settings taken from another line.
#include "axes/CAxis.h"
#include "dialogs/CommonAxisDlg.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "lines/AcDbConstructionLine.h"
#include "lines/GridStrings.h"

namespace {
// The parameters of the line's drawing, in the order the platform is told them.
constexpr int32_t kLineParams[] = {
    AXIS_PARAM_AXIS_COLOR,       AXIS_PARAM_AXIS_LINEWEIGHT, AXIS_PARAM_MARKER_STYLE,      AXIS_PARAM_MARKER_HEIGHT,
    AXIS_PARAM_TEXT_LINEWEIGHT,  AXIS_PARAM_MARKER_RADIUS,   AXIS_PARAM_MARKER_COLOR,      AXIS_PARAM_TEXT_COLOR,
    AXIS_PARAM_MARKER_LINEWEIGHT, AXIS_PARAM_MARKER_MARGIN,  AXIS_PARAM_TAIL_RUN,          AXIS_PARAM_FREE_EXTENSION,
    AXIS_PARAM_END_TAIL_EXTENSION, AXIS_PARAM_START_TAIL_EXTENSION,
};

HRESULT createLine(IKyObject** object) {
  if (!object) return E_POINTER;
  *object = static_cast<IVeskEntityCLine*>(new AcDbConstructionLine(axis_type_linear));
  return S_OK;
}
}  // namespace

HRESULT RegisterConstructionLineClass() {
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->registerClass(IID_IVeskEntityCLine, createLine, GridString(32891).c_str(), 292,
                                       L"ConstructionLine", 0, nullptr);
}

void UnregisterConstructionLineClass() {
  if (gpKyObjManager) gpKyObjManager->unregisterClass(IID_IVeskEntityCLine);
}

HRESULT AcDbConstructionLine::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code != kKyNotifyCreated) return S_OK;
  if (m_pAxis) m_pAxis->SetPM(&m_paramManager);
  MObjPtr<IKyDbEntity> owner(queryDbEntity(), false);
  if (!owner) return S_OK;
  owner->setLayer(KyGetStringParam(AXIS_PARAM_AXIS_LAYER, KYR_STD_CUSTOM).c_str());
  owner->setColor(DWORD(m_paramManager.getAxisColor()));
  owner->setLineWeight(m_paramManager.getAxisLineWeight());
  return S_OK;
}

HRESULT AcDbConstructionLine::getParameterIds(kyrIntArray& ids) {
  for (int32_t id : kLineParams) ids.Add(id);
  return S_OK;
}

HRESULT AcDbConstructionLine::copyFrom(IKyEntity* other, DWORD) {
  MComQIPtr<IVeskEntityCLine, &IID_IVeskEntityCLine> line(other);
  if (!line) return E_NOINTERFACE;
  IKyEntityParams* mine = PR();
  if (IKyEntityParams* theirs = other->PR(); mine && theirs) mine->CopyAll(theirs, 0);
  const bool sameKind = line->getType() == getType();
  setMarkerHidden(line->isMarkerHidden());
  setNamingType(line->getNamingType());
  setAxisVisible(line->isAxisVisible());
  if (sameKind) setStartMarkerHidden(line->isStartMarkerHidden());
  return S_OK;
}

HRESULT AcDbConstructionLine::onEdit(const KyGePoint3d&, DWORD) {
  KyUiResourceScope scope(kGridModule);
  CCommonAxisDlg dlg(static_cast<IVeskAxis*>(this));
  dlg.DoModal();
  return S_OK;
}
