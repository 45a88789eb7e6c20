// The hatch-pattern file: one record per family of parallel lines and the text of the whole file.
#pragma once

#include <string>
#include <vector>

#include "kyrcore/kyrarray.h"
#include "wincompat/wincompat.h"

struct PatternLine {
  double m_angle = 0.0;  // radians, from an atan2
  double m_originX = 0.0, m_originY = 0.0;
  double m_deltaX = 0.0, m_deltaY = 0.0;
  // Strokes positive, dots 0, gaps negative: one period and the first entry of the next.
  KyrArray<double, double> m_dashes;
};

// The file's bytes: five header lines, then a definition line per family, in the ANSI code page,
// each line ended by CR LF.
std::string BuildPatternText(const wchar_t* name, const wchar_t* title, const std::vector<PatternLine>& lines);

// Asks before replacing an existing file (No: S_FALSE, nothing written), then writes the file beside
// its target and renames it, so a failure leaves the old file whole; a failed write shows "File
// writing error" with the system's reason.
HRESULT WritePatternFile(const wchar_t* path, const wchar_t* name, const wchar_t* title, const std::vector<PatternLine>& lines);
