// Rich text as text entries: the rich-edit layout (kyui/kyui_richlayout.h) scaled so that a
// character of 200 twips (10 points, the editor's default) is the builder's text height. The
// builder measures and draws rich text with this one function, so its box is what it draws.
#pragma once

#include <cstdint>
#include <vector>

#include "kytyp/KYRGeometry.h"

// Extended property of a drawn rich-text piece: its character effects (bold 1, italic 2,
// underline 4), which the picture shows.
inline constexpr int32_t kKyGeomPropTextEffects = 260;

struct KyrRichTextPiece {
  kyrText text;
  bool autoColor = true;  // else color
  uint32_t color = 0;     // 0x00BBGGRR
  uint32_t effects = 0;
};

struct KyrRichTextStyle {
  double height = 2.5;  // of a 200-twip character
  double widthFactor = 1.0;
  double oblique = 0.0;
  KyrStringW textStyle;
};

// text: RTF, or plain text whose "\n" (or "\r\n") start paragraphs one and a half lines apart.
// hAlign 0 left, 1 centre, 2 right: where pos stands on the box, and how lines of paragraphs that
// set no alignment of their own sit in it. anchor 0 top, 1 middle, 2 bottom edge at pos. width
// above 0 wraps lines and is the least box width. corners: bottom left, bottom right, top right,
// top left. False for arguments that are not finite or out of range.
bool kyrLayRichText(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, int hAlign, int anchor, double width,
                    const KyrRichTextStyle& style, std::vector<KyrRichTextPiece>* pieces, KyGePoint3d corners[4]);
