// Fuzz target: arbitrary bytes through the object stream into the slope's reader, then its drawing.
#include <cstddef>
#include <cstdint>

#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/KyrSafePtr.h"
#include "slopes/CKySlope.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MObjPtr<IKyrStream> stream(kyrCreateStream(0), false);
  stream->setBuffer(data, int64_t(size));
  auto* slope = new CKySlope;
  slope->AddRef();
  if (slope->onRead(stream) == S_OK) {
    MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
    slope->onDraw(builder);
  }
  slope->Release();
  return 0;
}
