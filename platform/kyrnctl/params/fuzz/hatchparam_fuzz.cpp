// Fuzz target: any bytes as a hatch parameter text; it must be read or refused, and a text read must
// be written again and read back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kyrnctl/KyHatchParam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text(data, data + size);
  KyrEntityGeometry entry;
  if (KyHatchParamGet(text.c_str(), entry, 0) < 0) return 0;
  KyrStringW written, again;
  if (KyHatchParamSet(written, entry, 0) != S_OK) std::abort();
  KyrEntityGeometry back;
  if (KyHatchParamGet(written.c_str(), back, 0) < 0) std::abort();
  KyHatchParamSet(again, back, 0);
  if (!(again == written)) std::abort();
  return 0;
}
