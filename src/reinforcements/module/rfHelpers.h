// Small helpers the reinforcement module shares: numbered names, plural forms, rounding to a step,
// fixed-decimal texts, mirrored end codes, bit copies, property copies, top documents and the
// property writers of item classes.
#pragma once

#include <cstdint>

#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

struct IKyDocument;
struct IKyPrjNode;
struct IKyPropertySource;

// "name n".
KyrStringW addNumber(const KyrStringW& name, unsigned n);
// The name without its trailing number and the blank before it, the number into n. A text without
// trailing digits, or with a digit run too long for an int, comes back unchanged and n untouched.
KyrStringW removeNumber(const KyrStringW& numbered, int& n);

// form1 for 1, 21, 101; form2 for 2-4, 22-24; form5 for 0, 5-20, 111-114 (signs ignored).
const KyrStringW& SelectPluralFormFor(int n, const KyrStringW& form1, const KyrStringW& form2, const KyrStringW& form5);

// The nearest multiple of step, halves upward; a zero or non-finite step leaves the value as it is.
double RoundToStep(double value, double step);
inline double roundTo(double value, double step) { return RoundToStep(value, step); }

// The value with the given decimals; with trim, trailing zeros of the fraction and then a bare
// decimal separator go (the C locale's separator, "." when it names none).
KyrStringW FormatRealFixed(double value, unsigned decimals, bool trim);
inline KyrStringW FormatDouble(double value, unsigned decimals, bool trim) { return FormatRealFixed(value, decimals, trim); }

// The end code of a bar end seen in a mirror: 1..4 <-> 5..8, every other code unchanged.
int MirrorEndCode(int code);
inline int MirrorAnkerType(int code) { return MirrorEndCode(code); }

double RealFromBits(int64_t bits);
int64_t BitsFromReal(double value);

// Copies one object property (kind kyPropsObject) from source to destination.
HRESULT CopyProperty(IKyPropertySource* source, const wchar_t* sourceName, IKyPropertySource* destination,
                     const wchar_t* destinationName);

// Follows the owner-document link to the document that has none; null gives null. No reference is
// added.
IKyDocument* GetTopDocument(IKyDocument* doc);
inline IKyDocument* GetOutermostOwner(IKyDocument* doc) { return GetTopDocument(doc); }

// An empty text removes the property.
HRESULT PutStringProperty(IKyPrjNode* node, const wchar_t* name, const wchar_t* text);
// 0xFFFFFFFF removes "img".
HRESULT PutImageProperty(IKyPrjNode* node, unsigned index);
