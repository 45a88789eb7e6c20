// Writing a hatch-pattern file. Numbers follow "%g" with a point, whatever the process locale.
#include "generators/PatternFile.h"

#include <cmath>
#include <cstdio>

#include "frame/TsModule.h"
#include "generators/GeneratorFiles.h"
#include "wincompat/kyrcodepage.h"

namespace {
constexpr double kPi = 3.141592653589793;

std::string number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  std::string out = text;
  for (char& c : out)
    if (c == ',') c = '.';
  return out;
}
}  // namespace

std::string BuildPatternText(const wchar_t* name, const wchar_t* title, const std::vector<PatternLine>& lines) {
  const std::string n = kyrWideToAnsi(name ? name : L""), t = kyrWideToAnsi(title ? title : L"");
  std::string text = ";;\r\n;; Created with " + t + "\r\n;;\r\n;;\r\n*" + n + "," + n + "\r\n";
  for (const PatternLine& line : lines) {
    text += number(line.m_angle * 180 / kPi) + "," + number(line.m_originX) + "," + number(line.m_originY) + "," +
            number(line.m_deltaX) + "," + number(line.m_deltaY);
    for (int32_t i = 0; i + 1 < line.m_dashes.GetSize(); ++i) text += "," + number(line.m_dashes[i]);
    text += "\r\n";
  }
  return text;
}

HRESULT WritePatternFile(const wchar_t* path, const wchar_t* name, const wchar_t* title, const std::vector<PatternLine>& lines) {
  return WriteGeneratedFile(path, BuildPatternText(name, title, lines), 57850);
}
