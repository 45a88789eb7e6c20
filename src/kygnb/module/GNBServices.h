// Small services the whole drilling module shares: texts of its string table, one line of input
// from the user, the "gnbtrace" timer, short number texts and sorting points by a coordinate.
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kyrcore/KYRTypes.h"
#include "kyrrt/KyrPerfTimer.h"
#include "kyrrt/KyrStringW.h"

struct KyUiWindow;

using KyGNBPerfTimer = KyrPerfTimer;
inline constexpr wchar_t kGNBTimerName[] = L"gnbtrace";

// The text of the module's string table in the current language, at most 1023 characters; empty
// for a number the table lacks.
KyrStringW LoadModuleText(unsigned id);
// Asks for one line of text, preset with text; the text changes only when the answer is 0 (a
// negative answer: the user cancelled). second is always null in this module.
int InputText(KyrStringW& text, const wchar_t* prompt, const wchar_t* second, KyUiWindow* owner);
// The module's timer, created on first use.
KyGNBPerfTimer* GNBTimer();
void GNBResetTimer();

// The value with that many decimals, trailing zeros and a trailing point removed ("2.5", "3", "-0").
KyrStringW FormatNumber(double value, unsigned decimals);
inline KyrStringW FormatTrimmed(double value) { return FormatNumber(value, 2); }
// Sorts in place by coordinate 0 X, 1 Y, 2 Z; true.
bool SortPointsByCoordinate(KyrArray<KyGePoint3d>& points, int coordinate);
inline bool SortPointsByCoord(KyrArray<KyGePoint3d>& points, int coordinate) {
  return SortPointsByCoordinate(points, coordinate);
}
// 1, -1 or 0 (equal, or either not a number) by the coordinate of the last sort.
int ComparePointsByCoordinate(const void* a, const void* b);
