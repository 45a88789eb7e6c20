// Fuzz target: any bytes as the header of a library part script, run through the part interpreter
// (its part functions read their own arguments), then its declarations collected into a part and
// written as parameter text, which a second interpreter runs again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CMNTAnalyzer.h"
#include "ParserHost.h"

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
  std::wstring text;
  text.reserve(size);
  for (size_t i = 0; i < size; ++i) text += wchar_t(data[i] >= 0x80 ? 0x400 + data[i] : data[i]);
  CMNTAnalyzer a;
  a.SetStepLimit(2000);
  a.SetMode(size % 2 ? 2 : 0);
  a.SetScript(text.c_str());
  a.SetAction(L"ActHeader");
  a.Execute();
  CKYRObject part(0);
  for (const int kind : {4, 2, 8}) a.CollectParameters(part, kind, nullptr);
  std::wstring written;
  for (const int kind : {0, 2, 8}) written += a.GetParamsText(kind).c_str();
  CMNTAnalyzer b;
  b.SetStepLimit(4000);
  b.SetMode(2);
  b.Run(written.c_str());
  return 0;
}
