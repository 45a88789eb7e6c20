// The line kinds of the drawing standard, as the style manager answers them: for each kind the line
// type a plain primitive takes, and the standard's colour and line weight. A drawing builder carries a
// kind (setLineType); colour 0xFF000000 and weight -3 on it ask for the standard's values of the kind.
#pragma once

#include <cstdint>

#include "wincompat/wincompat.h"

struct KyLineKind {
  int32_t kind;
  const wchar_t* lineType;  // the name a plain primitive's line type takes
  uint32_t colour;          // 0xFE000000: by layer
  int32_t weight;           // hundredths of a millimetre
};

// Kinds: 1 main (continuous, thick), 2 thin, 4 axis (dash-dot), 10 hidden (dashed). The standard
// selector (0x8000 for the current standard) is taken for every standard alike.
inline const KyLineKind* kyrStandardLineKind(int32_t kind, DWORD /*standard*/ = 0x8000) {
  static const KyLineKind kinds[] = {
      {1, L"Continuous", 0xFE000000u, 50},
      {2, L"Continuous", 0xFE000000u, 25},
      {4, L"AXIS", 0xFE000000u, 25},
      {10, L"DASHED", 0xFE000000u, 25},
  };
  for (const KyLineKind& k : kinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

// The factor line-type scales of the drawing are divided by (a drawing scale of 1 draws its patterns
// at their own size).
inline double kyrGlobalLineTypeScale() { return 1.0; }
