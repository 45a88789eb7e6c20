// Hatch patterns that the drawing names and the platform keeps in pattern files.
#pragma once

#include <string>
#include <vector>

struct KySvgPatternLine {
  double angle = 0.0;  // degrees
  double x = 0.0, y = 0.0;
  double spacing = 0.0;
};

// Line families of a pattern-file text: the pattern whose header names `name` (any case), or,
// when the text holds no such header, none. Dash lists are ignored: lines are drawn continuous.
std::vector<KySvgPatternLine> kySvgParsePatternFile(const std::string& text, const std::wstring& name);

// The families of the drawing's pattern names that stand for the platform's pattern files:
// "BoundHatch" (path 32, pattern KyrHatchBH) and "GroundBorder" (path 33, KyrHatchBG). Empty for
// other names, or when the file is missing or holds no such pattern.
std::vector<KySvgPatternLine> kySvgFilePattern(const std::wstring& name);
