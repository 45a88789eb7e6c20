// Arbitrary bytes through the readers of stored parameters: the parameter file, the plan block record,
// the older record and a profile document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyrStream.h"
#include "manager/QDManager.h"
#include "module/Held.h"
#include "params/ConvertParams.h"
#include "profiles/Profiles.h"
#include "qdcore/QDGlobal.h"
#include "qdcore/QDLegacyStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QDManager* manager = [] {
    auto* m = new QDManager();
    gpQDGlobal = m;
    return m;
  }();
  QDPlanParams plan;
  manager->GetPlanParamDefaults(plan);
  MObjPtr<IKyrStream> stream = Held(kyrCreateStream());
  if (stream.p && stream->setBuffer(data, int64_t(size)) == S_OK) QDParamsManager::ReadPlanBlock(stream, plan);
  if (stream.p && stream->setBuffer(data, int64_t(size)) == S_OK) {
    QDGeneralParams general;
    manager->ParamsManager().InitGeneralParams(general, true);
    QDParamsManager::ReadGeneralRecord(stream, general);
  }
  ConvertLegacyParams(data, uint32_t(size), plan);
  MObjPtr<IKyQDProfiles> profiles = Held<IKyQDProfiles>(new CProfiles());
  const std::wstring text(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
  profiles->LoadXml(text.c_str());
  return 0;
}
