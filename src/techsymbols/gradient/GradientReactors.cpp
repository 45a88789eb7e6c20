#include "gradient/GradientReactors.h"

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui_controls.h"

bool g_gradientPrecisionChanged = false;

KyGradientParamReactor& GradientParamReactor() {
  static KyGradientParamReactor reactor;
  return reactor;
}

HRESULT KyGradientParamReactor::onDefaultParamChanged(void*, const void* key, const KYRVariant* value) {
  if (!key || *static_cast<const int32_t*>(key) != 12274) return S_OK;
  if (!value || (value->GetType() != KYRVariant::kDouble && value->GetType() != KYRVariant::kInt))
    KYR_TRACE_W(E_INVALIDARG, L"Techsymbols: the decimal precision of the gradient is no number");
  g_gradientPrecisionChanged = true;
  return S_OK;
}

bool KyParamNotifyReactor::OnContextMenu(KyNotificationHandle handle, KyNotifyPoint point, KyUiWindow* window) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return true;
  menu.AppendMenu(MF_STRING | MF_GRAYED, kEditValue, L"Edit value");
  menu.AppendMenu(MF_STRING, kResetRedefinition, L"Reset redefinition");
  CWnd* owner = window ? CWnd::FromHandle(reinterpret_cast<HWND>(window)) : nullptr;
  POINT at{point.x, point.y};
  if (owner) owner->ClientToScreen(&at);
  const UINT command = UINT(menu.TrackPopupMenu(TPM_RETURNCMD, at.x, at.y, owner));
  if (command != kResetRedefinition || !gpKyObjManager) return true;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(m_objectId), false);
  MComQIPtr<IKyEntity, &IID_IKyEntity> entity(object.p);
  if (!entity) return true;
  if (IKyEntityParams* params = entity->PR()) params->Reset(m_paramId);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
  if (db) db->refresh();
  if (gpKyNotificator) gpKyNotificator->EndNotification(handle);
  return true;
}
