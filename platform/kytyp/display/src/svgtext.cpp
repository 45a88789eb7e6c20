// The text of SVG pictures.
#include "svgtext.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace kyrsvg {

// A number as "%.10g" writes it; to_chars gives the same text without the stream machinery, and
// pictures are mostly numbers.
namespace {
// "%.10g" of v for the numbers drawings are mostly made of: those that are within rounding a
// decimal of at most ten digits, in the range that "%.10g" writes without an exponent. Such a v
// times a power of ten comes out as that decimal's digits exactly, and v lies so near the decimal
// that rounding v to ten digits gives it: its digits are written with the point put in, trailing
// zeros dropped. False, with nothing written, for any other v.
bool putShortNum(std::string& out, double v) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13};
  const double magnitude = std::fabs(v);
  if (!(magnitude >= 1e-4 && magnitude < 1e10)) return false;
  for (int places = 0; places < int(std::size(kTens)); ++places) {
    const double scaled = magnitude * kTens[places];
    if (scaled >= 1e10) return false;
    if (scaled != std::trunc(scaled)) continue;
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, uint64_t(scaled)).ptr;
    const int count = int(end - digits);
    if (v < 0) out += '-';
    if (count <= places) {
      out += "0.";
      out.append(size_t(places - count), '0');
      out.append(digits, end);
    } else {
      out.append(digits, size_t(count - places));
      if (places) {
        out += '.';
        out.append(digits + count - places, end);
      }
    }
    if (places) {
      while (out.back() == '0') out.pop_back();
      if (out.back() == '.') out.pop_back();
    }
    return true;
  }
  return false;
}
}  // namespace

void putNum(std::string& out, double v) {
  if (!std::isfinite(v)) v = 0.0;
  if (std::fabs(v) < 1e-12) v = 0.0;
  if (v == 0.0) {
    out += '0';
    return;
  }
  if (putShortNum(out, v)) return;
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 10).ptr;
  out.append(buffer, end);
}

std::string num(double v) {
  std::string text;
  putNum(text, v);
  return text;
}

std::string colour(uint32_t bgr) {
  static const char kHex[] = "0123456789abcdef";
  std::string text = "#000000";
  for (int i = 0; i < 3; ++i) {
    const unsigned byte = (bgr >> (8 * i)) & 0xFF;
    text[1 + 2 * i] = kHex[byte >> 4];
    text[2 + 2 * i] = kHex[byte & 0xF];
  }
  return text;
}

void putPt(std::string& d, const KyGePoint3d& p) {
  putNum(d, p.x);
  d += ',';
  putNum(d, -p.y);
}
std::string pt(const KyGePoint3d& p) {
  std::string d;
  putPt(d, p);
  return d;
}
std::string moveTo(const KyGePoint3d& p) { return "M" + pt(p); }

void sampled(std::string& d, const KyGeCurve3d& c) {
  KyGeInterval range;
  c.getInterval(range);
  double a = range.lowerBound(), b = range.upperBound();
  if (!std::isfinite(a) || !std::isfinite(b)) return;
  const int n = 96;
  for (int i = 0; i <= n; ++i) {
    d += i ? " L" : "M";
    putPt(d, c.evalPoint(a + (b - a) * i / n));
  }
}

void arcTo(std::string& d, double radius, double sweep, bool ccw, const KyGePoint3d& end) {
  d += " A";
  putNum(d, radius);
  d += ',';
  putNum(d, radius);
  // SVG's positive sweep is clockwise as seen; the picture shows the drawing as it is.
  d += sweep > kPi ? " 0 1 " : " 0 0 ";
  d += ccw ? "0 " : "1 ";
  putPt(d, end);
}
void arcPath(std::string& d, const KyGeCircArc3d& arc) {
  d += 'M';
  putPt(d, arc.startPoint());
  arcTo(d, arc.radius(), std::fabs(arc.endAng() - arc.startAng()), arc.normal().z >= 0, arc.endPoint());
}

void plinePath(std::string& d, const kyrPline3d& pl) {
  if (pl.numVerts() == 0) return;
  d += 'M';
  putPt(d, pl.getPointAt(0));
  for (int i = 0; i < pl.numSegs(); ++i) segmentPath(d, pl, i);
  if (pl.isClosed()) d += " Z";
}
void segmentPath(std::string& d, const kyrPline3d& pl, int i) {
  const KyGePoint3d end = pl.getPointAt((i + 1) % pl.numVerts());
  // An arc (and its data) only for an arc segment.
  if (pl.segType(i) == kyrPline3d::kArc) {
    KyGeCircArc3d arc;
    if (pl.getArcSegAt(i, arc)) {
      // The arc runs from the segment's start in the segment's own sense.
      const bool forward = arc.startPoint().isEqualTo(pl.getPointAt(i), KyGeTol(1e-6, 1e-6));
      arcTo(d, arc.radius(), std::fabs(arc.endAng() - arc.startAng()), (arc.normal().z >= 0) == forward, end);
      return;
    }
  }
  d += " L";
  putPt(d, end);
}

}  // namespace kyrsvg
