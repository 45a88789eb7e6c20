// Reads one line of command-line input into its kind: Enter, word, number, point, text or directive.
#pragma once

#include <string>

enum class ScriptLineKind {
  Comment,    // "; ..." - skipped by the reader
  Enter,      // an empty line
  Word,       // one token without spaces: a command name or a keyword
  Number,     // a finite real number
  Point,      // "x,y" or "x,y,z"
  RelativePoint,  // "@dx,dy" or "@dx,dy,dz": relative to the last point
  Text,       // quoted text, or a line of several words
  Directive,  // "@name arguments": drives dialogs, message boxes and the host itself
};

struct ScriptLine {
  ScriptLineKind kind = ScriptLineKind::Enter;
  int lineNumber = 0;
  std::string raw;   // the line as read, without its line end
  std::string text;  // trimmed text; unquoted for Text; the name for Directive
  std::string argument;  // the rest of a Directive line, trimmed
  double number = 0;
  double x = 0, y = 0, z = 0;
  bool hasZ = false;
};

// Parses one line. Returns false with a message (no line number) for a bad line.
bool parseScriptLine(const std::string& raw, int lineNumber, ScriptLine* out, std::string* error);

// A real number written in full ("1", "-2.5", "1e3"); false for anything else, NaN and infinities.
bool parseScriptNumber(const std::string& text, double* value);

const char* scriptLineKindName(ScriptLineKind kind);
