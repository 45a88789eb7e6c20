// Fuzz target: arbitrary bytes through the object stream into the pavement block's readers, full
// and settings form, then its amounts.
#include <cstddef>
#include <cstdint>

#include "kytyp/IKyrStream.h"
#include "kyrcore/KyrSafePtr.h"
#include "roadtools/CKyRoadPavementData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MObjPtr<IKyrStream> stream(kyrCreateStream(0), false);
  stream->setBuffer(data, int64_t(size));
  auto* pavement = new CKyRoadPavementData(nullptr, L"");
  pavement->AddRef();
  if (pavement->Read(stream) == S_OK) pavement->RecalcLayerAmounts();
  stream->seekStart();
  pavement->ReadSettings(stream);
  pavement->Release();
  return 0;
}
