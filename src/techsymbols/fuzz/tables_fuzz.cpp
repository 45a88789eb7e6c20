// Fuzz target: arbitrary bytes as a text table and a value table, the files the symbols read from the
// table folder. The bytes go to a private file; the first byte picks the value looked up.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/KyrTextTable.h"
#include "kyrrt/KyrText.h"

namespace {
std::string privateFile() {
  static std::string path = [] {
    char folder[] = "/tmp/kyr-tables-fuzz-XXXXXX";
    const char* made = mkdtemp(folder);
    return std::string(made ? made : "/tmp") + "/table.tab";
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string path = privateFile();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);
  const std::wstring wide = kyrUtf8ToWide(path.c_str());
  KyrTextTable table;
  table.Load(wide.c_str());
  for (int32_t i = 0; i < table.GetSectionCount(); ++i) (void)table.GetSection(i).lines.GetSize();
  KyrStringW out;
  LookupTableValue(out, wide.c_str(), L"Ra", double(data[0]) / 8.0, (data[0] & 1) != 0, nullptr);
  return 0;
}
