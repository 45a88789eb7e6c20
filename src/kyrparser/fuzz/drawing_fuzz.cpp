// Fuzz target: any bytes as a drawing document, run by the drawing builder with a token budget:
// missing arguments, wrong kinds, NaN, open contours, construction points and references that find
// nothing must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ParserHost.h"
#include "drawing/CDrawBuilder.h"

namespace {
class QuietHost : public IKyrParserHost {
 public:
  void print(const wchar_t*) override {}
  int messageBox(const wchar_t*, unsigned) override { return 6; }
  void valueError(int, int) override {}
  KyrStringW decimalSeparator() override { return KyrStringW(L","); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QuietHost host;
  kyrParserSetHost(&host);
  std::wstring text = size % 2 ? L"Version = 2;\n" : L"Version = 1;\n";
  for (size_t i = 0; i < size; ++i) text += wchar_t(data[i] >= 0x80 ? 0x400 + data[i] : data[i]);
  static CDrawBuilder builder;
  builder.SetStepLimit(4000);
  kyrGeomEntArray main, second;
  builder.RunDrawing(text.c_str(), &main, &second);
  // A second run on the same builder must start clean of whatever the first left open.
  builder.RunDrawing(text.c_str(), &main, &second);
  return 0;
}
