// Fuzz target: arbitrary bytes through the readers of the elevation mark's record (every old
// layout and the "VeskStyle" block) and of the anchor's record.
#include <cstddef>
#include <cstdint>

#include "kytyp/IKyrStream.h"
#include "level/VeskLevel.h"
#include "relation/VeskAnker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  if (!s) return 0;
  // The first byte picks the reader.
  s->setBuffer(data + 1, int64_t(size - 1));
  if (data[0] & 1) {
    IKyObject* object = nullptr;
    CreateAnything<VeskAnker>(&object);
    if (!object) return 0;
    dynamic_cast<VeskAnker*>(object)->onRead(s);
    object->Release();
  } else {
    IKyObject* object = nullptr;
    CreateAnything<VeskLevel>(&object);
    if (!object) return 0;
    dynamic_cast<VeskLevel*>(object)->onRead(s);
    object->Release();
  }
  // Anchors queued for repair hold a reference; a fuzz run has no document to repair them in.
  TheAnkerCorrector().clear();
  return 0;
}
