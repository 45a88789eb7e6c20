// Fuzz target: any bytes as a script text, run in line and in brace mode with a token budget.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CMAnalyzer.h"
#include "ParserHost.h"

namespace {
// Silent host: nothing printed, every message box answered Yes (ends long loops).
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
  // Bytes as wide characters one by one, so that every character value can occur.
  std::wstring text;
  text.reserve(size);
  for (size_t i = 0; i < size; ++i) text += wchar_t(data[i] >= 0x80 ? 0x400 + data[i] : data[i]);
  CMAnalyzer a;
  // Enough for every construct and many turns of its loops; a looping input spends it in each run.
  a.SetStepLimit(2000);
  a.SetMode(size % 2 ? 2 : 0);
  a.Run(text.c_str());
  // A second run reuses the block cache gathered by the first.
  a.Run(text.c_str());
  KyrStringWArray names;
  a.CollectNames(text.c_str(), names, true);
  CMAnalyzer::FilterNames(names);
  return 0;
}
