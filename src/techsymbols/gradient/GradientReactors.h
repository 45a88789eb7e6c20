// The reactors of the gradient's parameters: the module sink that notices a change of the decimal
// precision default, and the reactor of a prmshow line whose menu resets the redefinition.
#pragma once

#include "kytyp/IKyContext.h"
#include "kytyp/IKyNotificator.h"

extern bool g_gradientPrecisionChanged;

class KyGradientParamReactor : public IKyEventsSink {
 public:
  HRESULT onDefaultParamChanged(void* sender, const void* key, const KYRVariant* value) override;
};
KyGradientParamReactor& GradientParamReactor();

class KyParamNotifyReactor : public IKyNotifyReactor {
 public:
  static constexpr UINT kEditValue = 2000;
  static constexpr UINT kResetRedefinition = 2001;

  KyParamNotifyReactor(int32_t paramId, const kyrWorkID& objectId) : m_paramId(paramId), m_objectId(objectId) {}
  bool OnContextMenu(KyNotificationHandle handle, KyNotifyPoint point, KyUiWindow* window) override;

 private:
  int32_t m_paramId = -1;
  kyrWorkID m_objectId;
};
