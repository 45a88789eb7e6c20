// The platform's display: geometry entries drawn into an SVG picture in drawing units, y up in the
// drawing (the picture flips it), with a view box fitted around everything drawn.
//
// Colours: the low 24 bits of a colour word are 0x00BBGGRR. The special words resolve as follows:
// by layer (0xFE000000) and the standard's (0xFF000000) to the caller's layer colour, by block
// (0xFC000000) to the caller's block colour (both black unless given), background (0xFA000000) to
// white. A word with high byte 0xC3 is a palette colour: its low byte is the palette index.
// Line weights are hundredths of a millimetre, drawn as that many drawing units / 100; the special
// weights take the caller's default. Each drawn entry is one element (or group) with the class
// "k<kind in hexadecimal>", so a picture can be checked by kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kytyp/KYRGeometry.h"

enum : uint32_t { kKyrColorPaletteMark = 0xC3000000u };

struct KyrSvgOptions {
  uint32_t layerColor = 0;      // what "by layer" and "the standard's" draw with (0x00BBGGRR)
  uint32_t blockColor = 0;      // what "by block" draws with
  double defaultWeight = 0.25;  // millimetres, for the special line weights
  // Above zero: the special line weights draw this part of the drawing's size instead, so that a small
  // plan and a large sheet read alike.
  double defaultWeightPart = 0.0;
  // The picture's size in pixels: a side not above zero follows the other one and the drawing's
  // proportions (800 wide when neither is given); with both, the drawing is fitted and centred.
  double pixelWidth = 800.0;
  double pixelHeight = 0.0;
  double margin = 0.05;         // part of the drawing's size added around it
  std::string background = "#ffffff";  // the fill behind the drawing; empty: none
  // A window of the drawing (two corners, drawing units) shown instead of everything drawn; unused when
  // both corners are one point.
  KyGePoint3d window[2];
};

// The colour a word draws with, as 0x00BBGGRR.
uint32_t kyrResolveColor(uint32_t word, const KyrSvgOptions& options = KyrSvgOptions());
// Palette colours 1 to 255 as 0x00BBGGRR (7 black, 0 and 256 the caller's own colours).
uint32_t kyrPaletteColor(int index);

std::string kyrWriteSvg(const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, const KyrSvgOptions& options = KyrSvgOptions());
// The same for entries kept in groups (what each object draws, say), drawn group after group, so that
// a caller need not copy them into one array.
std::string kyrWriteSvg(const std::vector<kyrGeomEntArray>& groups, const KyrSvgOptions& options = KyrSvgOptions());
// Written atomically (temporary file, then rename); path in UTF-8.
HRESULT kyrWriteSvgFile(const char* path, const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries,
                        const KyrSvgOptions& options = KyrSvgOptions());
