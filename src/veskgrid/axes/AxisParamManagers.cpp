// Reading axis parameters from an entity's parameter record, falling back to the platform defaults.
#include "axes/AxisParamManagers.h"

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyEntity.h"
#include "kyrrt/kyrdebug.h"

double SingleAxisParamManager::getScale() const {
  if (!KYR_ASSERT(m_entity)) return 1.0;
  return m_entity->getScale();
}

KyrStringW SingleAxisParamManager::stringParam(int32_t id) const {
  if (IKyEntityParams* pr = m_entity ? m_entity->PR() : nullptr) return pr->GetString(id);
  return KyGetStringParam(id, KYR_STD_CUSTOM);
}

double SingleAxisParamManager::realParam(int32_t id) const {
  if (IKyEntityParams* pr = m_entity ? m_entity->PR() : nullptr) return pr->GetReal(id);
  return KyGetRealParam(id, KYR_STD_CUSTOM);
}

int32_t SingleAxisParamManager::intParam(int32_t id) const {
  if (IKyEntityParams* pr = m_entity ? m_entity->PR() : nullptr) return pr->GetInt(id);
  return KyGetIntParam(id, KYR_STD_CUSTOM);
}
