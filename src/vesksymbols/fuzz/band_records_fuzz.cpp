// Fuzz target: arbitrary bytes through the readers of the bound form's and the weld seam's
// records (the polyline block first, then every stored layout of their own block), and of the
// distribution range's and the end-marker anchor's blocks.
#include <cstddef>
#include <cstdint>

#include "boundform/KyBoundForm.h"
#include "kytyp/IKyrStream.h"
#include "range/KyRange.h"
#include "anchor/KyMAnchor.h"
#include "weld/KyWeld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  if (!s) return 0;
  // The first byte picks the reader.
  s->setBuffer(data + 1, int64_t(size - 1));
  IKyObject* object = nullptr;
  if (data[0] == 3) {
    CreateAnything<CKyMAnchor>(&object);
    if (!object) return 0;
    dynamic_cast<CKyMAnchor*>(object)->onRead(s);
    object->Release();
    return 0;
  }
  if (data[0] == 2) {
    CreateAnything<CKyRange>(&object);
    if (!object) return 0;
    dynamic_cast<CKyRange*>(object)->onRead(s);
    object->Release();
    return 0;
  }
  if (data[0] & 1)
    CreateAnything<CKyWeld>(&object);
  else
    CreateAnything<CKyBoundForm>(&object);
  if (!object) return 0;
  dynamic_cast<CKyPolylineBasedEntity*>(object)->onRead(s);
  object->Release();
  return 0;
}
