// The parameter button of the parameter dialog, told to the event sinks.
#include "kyrnctl/KyParamButtonEvent.h"

#include "kytyp/IKyContext.h"
#include "kytyp/KyJournal.h"

HRESULT kyrPressParamButton(int32_t id, KYRVariant& value, void* context) {
  KyParamButtonEvent event;
  event.id = id;
  event.value = value;
  KyJournal::instance().recordf(L"params", L"param button %d", id);
  if (gpKyContext)
    gpKyContext->fireNotify(kyNotifyParamButton, reinterpret_cast<INT_PTR>(&event), reinterpret_cast<INT_PTR>(context));
  value = event.value;
  return event.result;
}
