// What the ruler's marks mean to the paragraph: positions snapped to the unit's step while dragged,
// a tab dragged off the ruler gone, and the indents and tab stops written back as one format.
#pragma once

#include <array>

#include "kyui/kyui_richformat.h"

inline constexpr int kRulerTabMarks = 32;

// A cursor position in twips rounded to the nearest multiple of the step.
int SnapToStep(int twips, int step);

// The marks of the ruler, in twips from the left margin; a tab at 0 is an empty slot.
struct RulerMarks {
  int firstLine = 0, left = 0, right = 0;
  std::array<int, kRulerTabMarks> tabs{};

  // The tab slot a click on an empty place fills: the first empty one, -1 when all are in use.
  int FreeTab() const;
  // Moves tab i to the position, clamped to 0..end; off the ruler the tab is emptied.
  void DragTab(int i, int position, bool onRuler, int end);
  // The new format of the paragraph: indents from the marks (the width W is where the right indent
  // is measured from), and the tab stops ascending with empty slots and repeats dropped.
  PARAFORMAT2 MakeParaFormat(int width);
};
