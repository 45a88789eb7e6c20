// The line layout of a rich text at a given width, in twips, by the platform's text measure
// (kyrcore/kyrTextAdvance.h). The rich-edit control answers its line and position messages from
// it and the geometry builder draws rich text from it, so measuring and drawing agree.
//
// Lines break after blanks and tabs; a word longer than the line breaks where it stops fitting.
// Blanks at a line's end hang outside its width. Hidden characters, paragraph marks and line
// breaks take no room. Superscript and subscript effects draw at two thirds of the height, raised
// by a third or lowered by a sixth of it; a vertical offset moves the characters at their height.
// A line is as tall as its characters reach above and below its baseline; the line spacing of a
// paragraph adds its extra (or the exact or least height) between lines, never above the first line.
#pragma once

#include <vector>

#include "kyui/kyui_richtext.h"

// Twips per pixel of the headless screen (96 pixels per inch).
inline constexpr int kKyRichTwipsPerPixel = 15;
// The default tab step when a paragraph sets no stops, twips.
inline constexpr double kKyRichDefaultTab = 720.0;

// A run of one format on one line.
struct KyRichPiece {
  int start = 0, end = 0;
  double x = 0.0;       // from the layout's left edge
  double width = 0.0;
  double rise = 0.0;    // of the piece's bottom above the line's baseline
  double height = 0.0;  // drawn character height
};

struct KyRichLine {
  int start = 0, end = 0;  // characters of the line, its break included
  double top = 0.0;        // from the layout's top, downwards
  double height = 0.0;
  double baseline = 0.0;   // from the line's top
  double left = 0.0;       // of its first character
  double width = 0.0;      // without hanging blanks
  std::vector<KyRichPiece> pieces;
};

struct KyRichLayout {
  std::vector<KyRichLine> lines;  // at least one, also for an empty text
  double width = 0.0;             // the widest line, from the left edge
  double height = 0.0;
  double wrapWidth = 0.0;         // as asked; 0 or less: no wrapping

  int lineFromChar(int pos) const;
  // The x of the character's left edge on its line.
  double xOfChar(const KyRichText& doc, int pos, double widthFactor = 1.0) const;
  // The character nearest a point (twips from the top left).
  int charFromPoint(const KyRichText& doc, double x, double y, double widthFactor = 1.0) const;
};

// The drawn height and rise of a character format.
void kyRichCharMetrics(const KyRichCharFormat& f, double* height, double* rise);
// The advance of one character in a format (0 for hidden characters and breaks).
double kyRichCharWidth(const KyRichCharFormat& f, wchar_t c, double widthFactor = 1.0);
KyRichLayout kyRichLayout(const KyRichText& doc, double wrapWidth, double widthFactor = 1.0);
