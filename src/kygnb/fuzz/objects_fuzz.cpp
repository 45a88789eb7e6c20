// Fuzz target: any bytes as the stream block of a ground profile, a trace or a utility line (the
// first byte chooses which). A block that reads is written again and must read back.
#include <cstddef>
#include <cstdint>

#include "objects/profile/CKyGNBProfile.h"
#include "objects/trace/CKyGNBTrace.h"
#include "objects/utility/CKyGNBUtilityLines.h"
#include "kytyp/IKyrStream.h"

namespace {
template <class T>
void roundTrip(IKyrStream* stream) {
  T object;
  if (object.onRead(stream) != S_OK) return;
  MObjPtr<IKyrStream> again(kyrCreateStream(), false);
  if (object.onWrite(again) != S_OK) __builtin_trap();
  again->seekStart();
  T copy;
  if (copy.onRead(again) != S_OK) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  if (!stream || FAILED(stream->setBuffer(data + 1, int64_t(size - 1)))) return 0;
  stream->seekStart();
  switch (data[0] % 3) {
    case 0: roundTrip<CKyGNBProfile>(stream); break;
    case 1: roundTrip<CKyGNBTrace>(stream); break;
    default: roundTrip<CKyGNBUtilityLines>(stream); break;
  }
  return 0;
}
