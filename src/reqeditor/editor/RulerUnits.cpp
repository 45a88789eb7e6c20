#include "editor/RulerUnits.h"

#include <cstdio>
#include <cstdlib>

namespace {
const RulerUnit kUnits[5] = {
    {1440, 180, 720, 1440, 90, 32836, 0}, {568, 142, 284, 568, 142, 32833, 1}, {568, 142, 284, 568, 142, 32833, 1},
    {20, 120, 720, 720, 100, 32834, 1},   {240, 240, 1440, 1440, 120, 32835, 1},
};
constexpr int kCurrent = 2;
}  // namespace

const RulerUnit& GetRulerUnit(int index) { return kUnits[index >= 0 && index < 5 ? index : kCurrent]; }
const RulerUnit& CurrentRulerUnit() { return kUnits[kCurrent]; }

std::wstring TwipsToText(int twips, int decimals) {
  const RulerUnit& unit = CurrentRulerUnit();
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  // The quotient in units of 10^-decimals, rounded at half the divisor; its trailing zeros tell how
  // many decimals the text needs.
  long long scaled = std::llabs(static_cast<long long>(twips));
  for (int i = 0; i < decimals; ++i) scaled *= 10;
  const long long q = (scaled + unit.twipsPerUnit / 2) / unit.twipsPerUnit;
  int shown = decimals;
  for (long long v = q; shown > 0 && v % 10 == 0; v /= 10) --shown;
  wchar_t text[64];
  std::swprintf(text, 64, L"%.*f", shown, double(float(twips) / float(unit.twipsPerUnit)));
  std::wstring out = text;
  if (unit.spaceBeforeAbbreviation) out += L' ';
  return out + unit.abbreviation;
}
