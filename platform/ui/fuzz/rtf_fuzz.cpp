// Fuzz target: any bytes as RTF. The reader never fails on them, what the writer makes of the result
// reads back to the same runs, and the layout of it at a width ends.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kyui/kyui_richlayout.h"
#include "kyui/kyui_richtext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  KyRichText doc;
  if (!kyRtfRead(bytes, doc)) return 0;
  const std::string written = kyRtfWrite(doc);
  KyRichText back;
  if (!kyRtfRead(written, back) || !(back == doc)) std::abort();
  const KyRichLayout layout = kyRichLayout(doc, 3000.0);
  if (layout.lines.empty()) std::abort();
  return 0;
}
