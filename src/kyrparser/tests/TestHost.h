// A host that records what the interpreter prints and reports, and answers message boxes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CMAnalyzer.h"
#include "ParserHost.h"

class TestHost : public IKyrParserHost {
 public:
  TestHost() { kyrParserSetHost(this); }
  ~TestHost() override { kyrParserSetHost(nullptr); }

  void print(const wchar_t* text) override { lines.emplace_back(text ? text : L""); }
  int getParam(int number, KyrParamValue& out) override {
    for (const auto& [n, v] : params)
      if (n == number) {
        out = v;
        return 0;
      }
    return -1;
  }
  int messageBox(const wchar_t* text, unsigned style) override {
    boxes.emplace_back(text ? text : L"", style);
    return boxAnswer;
  }
  void valueError(int op, int kind) override { valueErrors.emplace_back(op, kind); }
  KyrStringW decimalSeparator() override { return KyrStringW(separator.c_str()); }

  bool printed(const std::wstring& text) const {
    for (const auto& l : lines)
      if (l == text) return true;
    return false;
  }
  bool printedStart(const std::wstring& text) const {
    for (const auto& l : lines)
      if (l.compare(0, text.size(), text) == 0) return true;
    return false;
  }

  std::vector<std::wstring> lines;
  std::vector<std::pair<int, int>> valueErrors;
  std::vector<std::pair<std::wstring, unsigned>> boxes;
  std::vector<std::pair<int, KyrParamValue>> params;
  int boxAnswer = 6;
  std::wstring separator = L",";
};

// Runs a script on a fresh interpreter and keeps it for inspection.
struct ScriptRun {
  explicit ScriptRun(const wchar_t* script, int mode = 0) {
    a.SetMode(mode);
    ok = a.Run(script);
  }
  TestHost host;
  CMAnalyzer a;
  bool ok = false;
  double num(const wchar_t* name) const { return a.GetDouble(name); }
  std::wstring str(const wchar_t* name) const { return a.GetString(name).str(); }
};
