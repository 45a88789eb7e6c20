// The plan manager's vocabulary: captions of kinds and node types, and the rounding of value texts.
#pragma once

#include <cstdint>

// Names of the attribute value types: the empty text outside 0 to 6; an unknown name is 0 ("string").
const wchar_t* ValueTypeName(int32_t type);
int32_t ValueTypeCode(const wchar_t* name);
// "true", "1" or "Да", ignoring case.
bool IsTrueText(const wchar_t* text);

// Adds the vocabulary's captions to the module's string table.
void RegisterVocabularyStrings();
// Adds the captions of the system attributes.
void RegisterSystemAttributeStrings();

// The rounding step of a precision: 10^-p for p from 1 to 10, else 1.
double PrecisionStep(int precision);
// floor(value / step + 0.500001) * step: a value a millionth of a step below the half already rounds up.
double RoundToPrecision(double value, int precision);
