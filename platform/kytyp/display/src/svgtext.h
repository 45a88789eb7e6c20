// The text of SVG pictures: numbers as the display writes them, points with y turned up, colours,
// and the path data of curves, arcs and polylines, each appended to the text being written.
#pragma once

#include <cstdint>
#include <string>

#include "kytyp/KYRGeometry.h"

namespace kyrsvg {

constexpr double kPi = 3.14159265358979323846;

// "%.10g" of v; not finite and below 1e-12 as 0.
void putNum(std::string& out, double v);
std::string num(double v);
// "x,-y": the picture's y runs down.
void putPt(std::string& out, const KyGePoint3d& p);
std::string pt(const KyGePoint3d& p);
std::string moveTo(const KyGePoint3d& p);
// "#rrggbb" of a 0x00BBGGRR word.
std::string colour(uint32_t bgr);

// A curve as straight pieces, for the kinds SVG has no element for.
void sampled(std::string& d, const KyGeCurve3d& c);
// An arc in the XY plane from the current point to its end; the whole arc, from its start.
void arcTo(std::string& d, double radius, double sweep, bool ccw, const KyGePoint3d& end);
void arcPath(std::string& d, const KyGeCircArc3d& arc);
// The whole polyline ("M…", closed with " Z"), or segment i of it from the current point.
void plinePath(std::string& d, const kyrPline3d& pl);
void segmentPath(std::string& d, const kyrPline3d& pl, int i);

}  // namespace kyrsvg

namespace kyrsvg {
// The text with each symbol character of the drawing font replaced by its drafting glyph.
std::wstring shownSymbols(const wchar_t* text);
}  // namespace kyrsvg
