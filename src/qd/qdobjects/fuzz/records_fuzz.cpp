// Arbitrary bytes through the readers of the plan records drawings store: the component list, one
// component record and the value map.
#include <cstddef>
#include <cstdint>

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyrStream.h"
#include "qdobjects/QDPlanRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  if (!stream.p) return 0;
  if (stream->setBuffer(data, int64_t(size)) == S_OK) {
    QD_ComponentList list;
    list.read(stream);
  }
  if (stream->setBuffer(data, int64_t(size)) == S_OK) {
    QD_Component component;
    readComponent(component, stream);
  }
  if (stream->setBuffer(data, int64_t(size)) == S_OK) {
    QD_ValueMap values;
    readValues(values, stream);
  }
  return 0;
}
