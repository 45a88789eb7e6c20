// The text form of a hatch parameter: how the default-parameter tree and the settings keep a hatch
// entry (its hatch, colour, line type, line weight and extended properties) as one string.
//
// The form is "HATCH1" followed by ";key=value" fields in a fixed order, so one entry always gives
// one text. Reals are written with 17 significant digits and read back bit for bit; texts escape
// '%', ';' and '=' as %25, %3B and %3D. The loops of the hatch are not part of a parameter.
#pragma once

#include "kytyp/KYRGeometry.h"
#include "kyrrt/KyrStringW.h"

// Writes the text of a hatch entry into text. E_INVALIDARG (text emptied) when the entry holds no
// hatch. flags is reserved (0).
HRESULT KyHatchParamSet(KyrStringW& text, const KyrEntityGeometry& entry, int flags = 0);
// Reads a text written by KyHatchParamSet into entry, which becomes a hatch entry. Answers the
// number of fields read, or a negative value for a text that is not a hatch parameter (the entry
// is left as it was). Unknown fields are passed over.
int KyHatchParamGet(const wchar_t* text, KyrEntityGeometry& entry, int flags = 0);
