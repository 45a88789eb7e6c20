// The check the host makes of a shape-font source before compiling it: the file's syntax, each
// shape's byte count and end, and the ranges of its displacements, arcs and radii.
#pragma once

#include <string>
#include <vector>

struct ShapeSourceError {
  int line = 0;  // 1-based
  std::string text;
};

struct ShapeSourceCheck {
  int shapes = 0;
  std::vector<ShapeSourceError> errors;
};

// bytes: the file in the ANSI code page.
ShapeSourceCheck checkShapeSource(const std::string& bytes);
