// Fuzz target: any bytes as the drawing-stream record of a standard part and of the test object. A
// record that reads is written and read again.
#include <cstddef>
#include <cstdint>

#include "kytyp/IKyrStream.h"
#include "stdpart/CKYRObject.h"
#include "stdpart/KyStdEntity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IKyrStream* s = kyrCreateStream(DWORD(0), 0, size % 3 == 0 ? 0x20000 : 0);
  if (!s) return 0;
  s->setBuffer(data, int64_t(size));
  CKYRObject* part = new CKYRObject(0);
  if (part->onRead(s) == S_OK) {
    IKyrStream* again = kyrCreateStream(DWORD(0));
    if (again && part->onWrite(again) == S_OK) {
      again->seekStart();
      CKYRObject* copy = new CKYRObject(0);
      copy->onRead(again);
      copy->Release();
    }
    if (again) again->Release();
  }
  part->Release();
  s->seekStart();
  CKyStdEntity* entity = new CKyStdEntity();
  entity->onRead(s);
  entity->Release();
  s->Release();
  return 0;
}
