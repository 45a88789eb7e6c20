// The units the editor measures indents, tab stops and widths in: twips per unit, the ruler's
// divisions and the abbreviation; index 2 is the current unit (the centimetre).
#pragma once

#include <string>

struct MeasureUnit {
  int twipsPerUnit;
  int smallDivision, mediumDivision, largeDivision;
  int minMove;
  int abbrevId;
  int space;  // 1 when a space stands between a number and the abbreviation
  std::wstring abbrev;
};

// A typed measurement in twips: a number, optionally followed by "inch", "cm" or "pt" (any case);
// without a unit the current one. False for anything else.
bool ParseMeasurement(const wchar_t* text, int& twips);
int GetTPU(int index);
int GetTPU();
const MeasureUnit& GetCurrentUnit();
const std::wstring& GetAbbrev(int index);
const std::wstring& GetAbbrev();
inline int GetCurrentUnitIndex() { return 2; }
