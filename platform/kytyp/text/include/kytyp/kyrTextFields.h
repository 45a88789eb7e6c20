// The text-field evaluator and the number formatting that texts of the platform share.
//
// A field is "{{Name}}": it is replaced by the value of the property Name. "{{round(x)}}" is replaced
// by x rounded to a whole number (halves go up: 2.5 gives 3, -2.5 gives -2); x that is not a number
// is kept as written. Fields nest ("{{round({{Length}})}}"); every field is replaced once, innermost
// first, so a value that itself looks like a field is not evaluated again. Every other character,
// the diameter glyph U+E712 among them, is kept.
#pragma once

#include <functional>

#include "kytyp/KYRVariant.h"
#include "kyrrt/KyrStringW.h"

class IKyObject;

// lookup answers a property's value; false (or no lookup) makes the field empty. Real values are
// written by kyrFormatNumber with accuracy 1e-9; a value that is not finite gives an empty text.
KyrStringW kyrEvaluateFields(const wchar_t* text, const std::function<bool(const wchar_t*, KYRVariant&)>& lookup);

// The property of a drawing object: its object properties first, then the others; false for a
// missing object, an object outside the drawings or an empty value.
bool kyrGetObjectProperty(IKyObject* object, const wchar_t* name, KYRVariant& value);
// The fields of text over the properties of source (kyrGetObjectProperty).
KyrStringW kyrEvaluateObjectFields(const wchar_t* text, IKyObject* source);

// value rounded to a multiple of accuracy (not positive or not finite: 1e-9) and written with as
// many decimals as the accuracy needs, trailing zeros and a trailing point removed, "-0" as "0".
// A value that is not finite gives an empty text.
KyrStringW kyrFormatNumber(double value, double accuracy);

// Halves away from zero for positives, towards zero for negatives, clamped to 32 bits.
int32_t kyrRoundHalfUp(double value);
