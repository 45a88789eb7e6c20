// The ruler's units: tick spacing and the snapping step of dragged items, and lengths printed in
// the current unit (centimetres of 568 twips).
#pragma once

#include <string>

struct RulerUnit {
  RulerUnit(int twips, int small, int medium, int large, int move, int nameId, int space)
      : twipsPerUnit(twips), smallDivision(small), mediumDivision(medium), largeDivision(large), minMove(move),
        abbreviationId(nameId), spaceBeforeAbbreviation(space) {}
  int twipsPerUnit, smallDivision, mediumDivision, largeDivision, minMove, abbreviationId, spaceBeforeAbbreviation;
  // Not loaded from its string: lengths print without a unit name.
  std::wstring abbreviation;
};

const RulerUnit& GetRulerUnit(int index);
const RulerUnit& CurrentRulerUnit();
// The length in the current unit with at most `decimals` decimals, trailing zero decimals dropped,
// then the space and the name the unit asks for.
std::wstring TwipsToText(int twips, int decimals);
