// The record of the parameter-button event: the user pressed the button of a default parameter (a
// table template to browse for, say). Sinks get it as notification 22 (onNotify value1; value2 is the
// context pointer of the dialog that raised it), may change the value and leave their answer in it.
#pragma once

#include <cstdint>

#include "kytyp/KYRVariant.h"

struct KyParamButtonEvent {
  int32_t id = 0;  // the default parameter's id
  KYRVariant value;
  HRESULT result = S_OK;
};

// The user pressed the button of the parameter in the parameter dialog: the sinks get notification
// 22 with the record (and the dialog's context); value takes what they left in it. Answers the
// record's result, S_OK when no sink answered.
HRESULT kyrPressParamButton(int32_t id, KYRVariant& value, void* context = nullptr);
