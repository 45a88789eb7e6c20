// Fuzz target: arbitrary bytes through the dot's readers (the current record and the flat records of
// majors 1 and 2).
#include <cstddef>
#include <cstdint>

#include "kyDot.h"
#include "kytyp/IKyrStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  if (!s) return 0;
  s->setBuffer(data, int64_t(size));
  MObjPtr<VeskDot> dot(new VeskDot(), false);
  dot->onRead(s);
  dot->GetDesignation();
  return 0;
}
