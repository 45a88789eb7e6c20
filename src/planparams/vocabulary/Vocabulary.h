// The plan manager's vocabulary: captions of kinds and node types, and the rounding of value texts.
#pragma once

// Adds the vocabulary's captions to the module's string table.
void RegisterVocabularyStrings();

// The rounding step of a precision: 10^-p for p from 1 to 10, else 1.
double PrecisionStep(int precision);
// floor(value / step + 0.500001) * step: a value a millionth of a step below the half already rounds up.
double RoundToPrecision(double value, int precision);
