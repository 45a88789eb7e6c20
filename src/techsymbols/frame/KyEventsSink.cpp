// The module event sink.
#include "frame/KyEventsSink.h"

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyParamButtonEvent.h"

KyTableTemplateResolver g_pfnResolveTableTemplateParam = nullptr;

CKyEventsSink& TsEventsSink() {
  static CKyEventsSink sink;
  return sink;
}

HRESULT CKyEventsSink::OnNotification(int code, void* record, void* context) {
  if (code != kNotifyParamButton || !record) return S_OK;
  auto* event = static_cast<KyParamButtonEvent*>(record);
  if (event->id != 6290 && event->id != 6292 && event->id != 6294) return S_OK;
  HRESULT hr = E_FAIL;
  if (g_pfnResolveTableTemplateParam)
    hr = g_pfnResolveTableTemplateParam(event->id, event->value, context, record);
  else
    KYR_TRACE_E(E_FAIL, L"RETERRIF vovor, expr: !pBrowser ");
  event->result = hr;
  return hr;
}

HRESULT CKyEventsSink::OnParamChanging(void*, const int32_t* id, void*, int32_t* outFlag, KYRVariant* value) {
  if (!id || *id != kParamTRXScale || !value) return S_FALSE;
  double v = value->GetAsDouble();
  if (v > 1.0) v = 1.0;
  if (v < 0.1) v = 0.1;
  *value = KYRVariant(v);
  if (outFlag) *outFlag = 0;
  return S_OK;
}

HRESULT CKyEventsSink::onDefaultParamChanged(void*, const void* key, const KYRVariant* value) {
  if (!key || !value) return S_FALSE;
  // The key's first field is the parameter id.
  const int32_t id = *static_cast<const int32_t*>(key);
  KYRVariant bounded(*value);
  int32_t flag = 1;
  if (OnParamChanging(nullptr, &id, nullptr, &flag, &bounded) != S_OK) return S_FALSE;
  if (value->GetType() == KYRVariant::kDouble && bounded.GetAsDouble() == value->GetAsDouble()) return S_OK;
  // Stored again bounded; the change this makes comes back here in bounds and stops.
  if (gpKyDefParamManager) gpKyDefParamManager->setValue(KyParamRef(id), bounded, KYR_STD_CUSTOM);
  return S_OK;
}
