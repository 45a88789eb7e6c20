// The module event sink: the table templates of the coordinate-system tables (parameter button of
// 6290, 6292, 6294) and the bounds of the requirements-item compression (6245).
#pragma once

#include "kyrcore/kyrCmd.h"
#include "kytyp/KYRVariant.h"

// The coordinate-system family's resolver of a table template (parameter id, value, context pair);
// set when that family registers, null until then (the button then fails with E_FAIL).
typedef HRESULT (*KyTableTemplateResolver)(int32_t id, KYRVariant& value, void* context, void* record);
extern KyTableTemplateResolver g_pfnResolveTableTemplateParam;

class CKyEventsSink : public IKyEventsSink {
 public:
  static constexpr int kNotifyParamButton = 22;
  static constexpr int32_t kParamTRXScale = 6245;

  // Notification 22 for 6290, 6292 and 6294: the resolver's answer, also left in the record.
  HRESULT OnNotification(int code, void* record, void* context);
  // 6245 is kept within 0.1 .. 1.0 (S_OK, out flag 0); other ids answer S_FALSE untouched.
  HRESULT OnParamChanging(void* unused1, const int32_t* id, void* unused2, int32_t* outFlag, KYRVariant* value);

  HRESULT onNotify(int code, INT_PTR value1, INT_PTR value2) override {
    return OnNotification(code, reinterpret_cast<void*>(value1), reinterpret_cast<void*>(value2));
  }
  // The platform tells of a change after it is stored: a value out of bounds is stored again, bounded.
  HRESULT onDefaultParamChanged(void* sender, const void* key, const KYRVariant* value) override;
};

// The module's one sink, attached by KYRInit and detached by KYRUnInit.
CKyEventsSink& TsEventsSink();
