// Fuzz target: arbitrary bytes through the bar entity's readers: the bar (every major, the hand-over
// to a frame included), the frame and the path along a bar.
#include <cstddef>
#include <cstdint>

#include "kyRod.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyEntityHandOver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  if (!s) return 0;
  // The first byte picks the reader.
  s->setBuffer(data + 1, int64_t(size - 1));
  switch (data[0] % 3) {
    case 0: {
      MObjPtr<VeskRod> bar(new VeskRod(), false);
      bar->onRead(s);
      MObjPtr<IKyObject> standIn(kyrTakeHandOver(static_cast<IKyEntity*>(bar.p)), false);
      bar->GetLength();
      break;
    }
    case 1: {
      MObjPtr<VeskReFrame> frame(new VeskReFrame(), false);
      frame->onRead(s);
      frame->GetMass();
      break;
    }
    default: {
      MObjPtr<VeskRodTrajectory> path(new VeskRodTrajectory(), false);
      path->read(s);
      path->getLength();
      break;
    }
  }
  return 0;
}
