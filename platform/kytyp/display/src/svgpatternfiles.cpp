// Pattern files of the platform read for the picture: one line family per line after the header.
#include "svgpatternfiles.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"
#include "wincompat/kyrcodepage.h"

namespace {

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The numbers of a family line: angle, x, y, shift, spacing; false for a line that is none.
bool familyOf(const std::string& line, KySvgPatternLine& out) {
  double v[5] = {0, 0, 0, 0, 0};
  const char* at = line.c_str();
  for (int i = 0; i < 5; ++i) {
    char* end = nullptr;
    v[i] = std::strtod(at, &end);
    if (end == at || !std::isfinite(v[i])) return false;
    at = end;
    while (*at == ' ' || *at == '\t') ++at;
    if (i < 4) {
      if (*at != ',') return false;
      ++at;
    }
  }
  out.angle = v[0];
  out.x = v[1];
  out.y = v[2];
  out.spacing = std::fabs(v[4]);
  return out.spacing > 0.0;
}

}  // namespace

std::vector<KySvgPatternLine> kySvgParsePatternFile(const std::string& text, const std::wstring& name) {
  std::vector<KySvgPatternLine> families;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  const std::string wanted = kyrWideToUtf8(name.c_str());
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '*') {
      if (inside) break;
      const std::string header = line.substr(1, line.find(',') == std::string::npos ? std::string::npos : line.find(',') - 1);
      inside = strcasecmp(trim(header).c_str(), wanted.c_str()) == 0;
      continue;
    }
    KySvgPatternLine f;
    if (inside && familyOf(line, f)) families.push_back(f);
    // A bounded picture: patterns of more families than this are cut.
    if (families.size() >= 16) break;
  }
  return families;
}

std::vector<KySvgPatternLine> kySvgFilePattern(const std::wstring& name) {
  int pathId = 0;
  const wchar_t* inFile = nullptr;
  if (strcasecmp(kyrWideToUtf8(name.c_str()).c_str(), "BoundHatch") == 0) {
    pathId = 32;
    inFile = L"KyrHatchBH";
  } else if (strcasecmp(kyrWideToUtf8(name.c_str()).c_str(), "GroundBorder") == 0) {
    pathId = 33;
    inFile = L"KyrHatchBG";
  }
  if (!pathId || !gpKyContext) return {};
  const KyrStringW path = gpKyContext->getPath(pathId);
  if (path.IsEmpty()) return {};
  std::ifstream file(kyrWideToUtf8(path.c_str()), std::ios::binary);
  if (!file) return {};
  std::ostringstream bytes;
  bytes << file.rdbuf();
  // The files are 8-bit text in the platform's code page; the header names are plain letters.
  const std::string text = kyrWideToUtf8(kyrAnsiToWide(bytes.str()).c_str());
  return kySvgParsePatternFile(text, inFile);
}
