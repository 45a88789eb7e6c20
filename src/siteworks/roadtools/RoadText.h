// Number and gradient texts, value histories, the cubic-metre text and the hatch of a pavement
// layer, as every dialog, property and table of the site module shows them.
#pragma once

#include <cstdint>

#include "kyrcore/kyrarray.h"
#include "kyrrt/KyrStringW.h"
#include "shared/RoadRecords.h"

typedef KyrArray<KyrStringW, const KyrStringW&> KyrStringWArray;

// Gradient text kinds.
inline constexpr int kGradientRatio = 16;     // 1:N
inline constexpr int kGradientFraction = 32;  // 0.02
inline constexpr int kGradientPercent = 48;   // 2%
inline constexpr int kGradientPerMille = 64;  // 20‰

// The value in the format ("%.3f" when null) without trailing zeros and a dangling separator.
bool FormatReal(KyrStringW& text, double value, const wchar_t* format = nullptr);
// The gradient (per mille) as a text of the kind; empty for an unknown kind.
KyrStringW FormatGradientText(KyrStringW& text, int kind, double value);
// Kind and per-mille value of a gradient text; false (kind 0, value 0) for no gradient.
bool ParseGradientText(const wchar_t* text, int& kind, double& value);
// Appends a text not yet present (exact comparison) and keeps the ten newest; the text's index.
int AddToHistory(KyrStringWArray& history, const wchar_t* text);
int AddRealToHistory(KyrStringWArray& history, double value);
// "m" with a superscript 3, composed by the platform's formatted text; empty when it cannot be made.
KyrStringW GetCubicMetreText(KyrStringW& text);
// Drops the cached unit text (module unload).
void ReleaseCubicMetreText();
// Hatch code of the layer's material; false and 0 without material or with a plate series.
bool SetLayerHatchByMaterial(PavementLayer& layer);
// Registers the road tools' texts in the module's string table.
void RegisterRoadToolStrings();
