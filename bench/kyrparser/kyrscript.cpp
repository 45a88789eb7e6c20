// The smallest host of the interpreter: runs a script file (UTF-8) in brace mode, prints what the
// script prints, and exits with 1 when the run fails. The benchmark times it as a whole process.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "CMAnalyzer.h"
#include "ParserHost.h"
#include "kyrrt/KyrText.h"

namespace {
class ConsoleHost : public IKyrParserHost {
 public:
  void print(const wchar_t* text) override { std::puts(kyrWideToUtf8(text).c_str()); }  // a line each
  int messageBox(const wchar_t*, unsigned) override { return 7; }  // No: long loops go on
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: kyrscript FILE\n", stderr);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "kyrscript: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ConsoleHost host;
  kyrParserSetHost(&host);
  CMAnalyzer analyzer;
  analyzer.SetMode(2);
  const bool ok = analyzer.Run(kyrUtf8ToWide(text.c_str()).c_str());
  kyrParserSetHost(nullptr);
  return ok ? 0 : 1;
}
