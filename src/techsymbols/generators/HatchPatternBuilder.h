// The hatch-pattern builder: families of parallel lines and points, one colour each, become the
// definition lines of a hatch-pattern file.
#pragma once

#include <vector>

#include "generators/NativeObjects.h"
#include "generators/PatternFile.h"

// Angles equal within the tolerance, in 0..2 pi or else in -pi..pi.
bool IsEqualAngle(double a, double b, double tolerance);
// Whether values repeat the first m entries of pattern, cyclically, within 1e-4.
bool IsCyclicSequence(const double* values, int n, const double* pattern, int m);

// Builds the pattern's families from the accepted elements (the selection scanned from its last
// object to its first). On a failed check: the message id, with the objects to highlight.
struct PatternBuildResult {
  UINT message = 0;  // 0: built
  std::vector<NativeElement> highlight;
  std::vector<PatternLine> lines;
};
PatternBuildResult BuildPatternLines(std::vector<NativeElement> accepted);

// The command "hpattern".
void OnHatchPatternCommand(void* argument);
