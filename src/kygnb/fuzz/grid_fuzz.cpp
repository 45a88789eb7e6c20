// Fuzz target: any bytes as the stream block of a profile grid.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "objects/grid/CKyGNBGrid.h"
#include "kytyp/IKyrStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  if (!stream || FAILED(stream->setBuffer(data, int64_t(size)))) return 0;
  stream->seekStart();
  CKyGNBGrid grid;
  if (grid.onRead(stream) == S_OK) {
    // A grid that reads has a frame a drawing can show.
    KyGePoint3d min, max;
    grid.GetExtents(min, max, true);
    if (!std::isfinite(max.x) || !std::isfinite(max.y)) __builtin_trap();
  }
  return 0;
}
