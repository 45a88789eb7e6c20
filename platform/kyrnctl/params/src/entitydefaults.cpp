// Objects' parameter sets fall back to the values of the default-parameter tree.
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/KyEntityParams.h"

[[maybe_unused]] static const bool g_entityDefaultsHooked = [] {
  kyrSetEntityParamDefaults([](int32_t id, KYRVariant& value) {
    return gpKyDefParamManager && gpKyDefParamManager->getValue(KyParamRef(id), KYR_STD_CUSTOM, value) == S_OK;
  });
  return true;
}();
