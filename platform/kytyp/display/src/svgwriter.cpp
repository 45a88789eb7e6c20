// The SVG writer of the platform's display.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kytyp/IKyGeometryBuilder.h"
#include "kyrrt/KyrFiles.h"
#include "kyrrt/KyrText.h"
#include "kytyp/kyrSvg.h"
#include "kytyp/kyrTextMetrics.h"
#include "kyrcore/kyrtrace.h"

uint32_t kyrPaletteColor(int index) {
  static const uint32_t base[10] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0};
  if (index >= 0 && index <= 9) return base[index];
  if (index >= 250 && index <= 255) {
    const uint32_t g = uint32_t(0x33 + (index - 250) * 0x28);
    return g | (g << 8) | (g << 16);
  }
  if (index < 10 || index > 249) return 0;
  // Ten-step hues, each in five shades, as the usual 256-colour palette arranges them.
  const double hue = double((index - 10) / 10) * 15.0;
  const int shade = (index % 10) / 2;
  const double value = 1.0 - 0.18 * shade;
  const double sat = index % 2 ? 0.5 : 1.0;
  const double c = value * sat, x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1)), m = value - c;
  double r = 0, g = 0, b = 0;
  if (hue < 60) r = c, g = x;
  else if (hue < 120) r = x, g = c;
  else if (hue < 180) g = c, b = x;
  else if (hue < 240) g = x, b = c;
  else if (hue < 300) r = x, b = c;
  else r = c, b = x;
  auto byte = [&](double v) { return uint32_t(std::lround((v + m) * 255.0)) & 0xFF; };
  return byte(r) | (byte(g) << 8) | (byte(b) << 16);
}

uint32_t kyrResolveColor(uint32_t word, const KyrSvgOptions& o) {
  switch (word & 0xFF000000u) {
    case 0: return word & 0xFFFFFF;
    case kKyrColorByLayer:
    case kKyrColorStandard: return o.layerColor & 0xFFFFFF;
    case kKyrColorByBlock: return o.blockColor & 0xFFFFFF;
    case kKyrColorBackground: return 0xFFFFFF;
    case kKyrColorPaletteMark: return kyrPaletteColor(int(word & 0xFF));
    default: return o.layerColor & 0xFFFFFF;
  }
}

namespace {
constexpr double kPi = 3.14159265358979323846;

std::string num(double v) {
  if (!std::isfinite(v)) v = 0.0;
  if (std::fabs(v) < 1e-12) v = 0.0;
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%.10g", v);
  return buffer;
}

std::string colour(uint32_t bgr) {
  char buffer[8];
  std::snprintf(buffer, sizeof(buffer), "#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  return buffer;
}

struct Pattern {
  const wchar_t* name;
  struct Family {
    double angle;    // degrees
    double spacing;  // drawing units at scale 1
    double shift;    // offset of the family's first line, in spacings
    bool dots;
  } families[3];
  int count;
};
// A small built-in set; unknown names draw as the first.
const Pattern kPatterns[] = {
    {L"ANSI31", {{45, 3.175, 0, false}}, 1},
    {L"ANSI32", {{45, 9.525, 0, false}, {45, 9.525, 0.333, false}}, 2},
    {L"ANSI37", {{45, 3.175, 0, false}, {135, 3.175, 0, false}}, 2},
    {L"NET", {{0, 3.175, 0, false}, {90, 3.175, 0, false}}, 2},
    {L"LINE", {{0, 3.175, 0, false}}, 1},
    {L"DOTS", {{0, 1.5875, 0, true}}, 1},
    {L"EARTH", {{0, 6.35, 0, false}, {0, 6.35, 0.25, false}, {90, 6.35, 0.5, false}}, 3},
};

const Pattern& findPattern(const KyrStringW& name) {
  for (const Pattern& p : kPatterns)
    if (name.CompareNoCase(p.name) == 0) return p;
  return kPatterns[0];
}

class SvgWriter {
 public:
  SvgWriter(const KyrSvgOptions& o) : m_o(o), m_defaultWeight(o.defaultWeight) {}

  std::string write(const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries) {
    _kyrBoundBlock all(false);
    for (const KyrEntityGeometry& e : entries) bound(e, all, 0);
    KyGePoint3d lo(0, 0, 0), hi(1, 1, 0);
    if (all.isValid()) all.getMinMaxPoints(lo, hi);
    if (!m_o.window[0].isEqualTo(m_o.window[1])) {
      lo = KyGePoint3d(std::min(m_o.window[0].x, m_o.window[1].x), std::min(m_o.window[0].y, m_o.window[1].y), 0);
      hi = KyGePoint3d(std::max(m_o.window[0].x, m_o.window[1].x), std::max(m_o.window[0].y, m_o.window[1].y), 0);
    }
    double w = hi.x - lo.x, h = hi.y - lo.y;
    const double size = std::max({w, h, 1e-6});
    if (w < size * 1e-3) w = size * 1e-3;
    if (h < size * 1e-3) h = size * 1e-3;
    const double m = size * std::clamp(m_o.margin, 0.0, 1.0);
    m_unit = size / 200.0;
    if (m_o.defaultWeightPart > 0 && std::isfinite(m_o.defaultWeightPart)) m_defaultWeight = size * m_o.defaultWeightPart;
    m_view[0] = lo.x - m;
    m_view[1] = -(lo.y + h) - m;
    m_view[2] = w + 2 * m;
    m_view[3] = h + 2 * m;
    auto given = [](double v) { return v > 0 && std::isfinite(v); };
    const bool wide = given(m_o.pixelWidth), high = given(m_o.pixelHeight);
    // One given side sets the other from the drawing's proportions.
    const double pixelsX = wide ? m_o.pixelWidth : (high ? m_o.pixelHeight * m_view[2] / m_view[3] : 800.0);
    const double pixelsY = high ? m_o.pixelHeight : pixelsX * m_view[3] / m_view[2];
    m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    m_out += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + num(m_view[0]) + " " + num(m_view[1]) + " " + num(m_view[2]) + " " +
             num(m_view[3]) + "\" width=\"" + num(pixelsX) + "\" height=\"" + num(pixelsY) + "\">\n";
    // With both sides given the proportions may differ: the background then reaches beyond the view box.
    const double reach = wide && high ? 1.0 : 0.0;
    if (!m_o.background.empty())
      m_out += "<rect x=\"" + num(m_view[0] - reach * m_view[2]) + "\" y=\"" + num(m_view[1] - reach * m_view[3]) + "\" width=\"" +
               num((1 + 2 * reach) * m_view[2]) + "\" height=\"" + num((1 + 2 * reach) * m_view[3]) + "\" fill=\"" +
               kyrXmlEscape(kyrUtf8ToWide(m_o.background)) + "\"/>\n";
    for (const KyrEntityGeometry& e : entries) draw(e, 0);
    m_out += "</svg>\n";
    return m_out;
  }

 private:
  // ---- extent ----
  void bound(const KyrEntityGeometry& e, _kyrBoundBlock& all, int depth) {
    if (depth > 8) return;
    const int32_t kind = e.geometryType();
    if (kind == kKyrXLine || kind == kKyrRay || kind == kKyrPlaneSegment) {
      const KyGeLinearEnt3d* l = e.asLinearEnt();
      if (l) all.addPoint(l->pointOnLine());
      return;
    }
    if (kind == kKyrRepeatedShape) {
      for (const KyrEntityGeometry& c : e.repeatedShape()->m_copies) bound(c, all, depth + 1);
      return;
    }
    const _kyrBoundBlock b = e.getBoundBlock();
    if (!b.isValid()) return;
    KyGePoint3d lo, hi;
    b.getMinMaxPoints(lo, hi);
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return;
    all.addPoint(lo);
    all.addPoint(hi);
  }

  // ---- traits ----
  std::string stroke(const KyrEntityGeometry& e) const { return colour(kyrResolveColor(uint32_t(e.color()), m_o)); }
  double weight(const KyrEntityGeometry& e) const {
    const double mm = e.lineWeight() > 0 ? e.lineWeight() / 100.0 : m_defaultWeight;
    return std::max(mm, m_unit * 0.05);
  }
  std::string dashes(const KyrEntityGeometry& e) const {
    const std::wstring name = kyrAsciiUpper(kyrLineTypeName(e.lineType()).c_str());
    const double u = m_unit;
    if (e.lineType() == 4 || name.find(L"CENTER") != std::wstring::npos || name.find(L"AXIS") != std::wstring::npos ||
        name.find(L"DASHDOT") != std::wstring::npos)
      return " stroke-dasharray=\"" + num(6 * u) + " " + num(1.5 * u) + " " + num(0.5 * u) + " " + num(1.5 * u) + "\"";
    if (name.find(L"DOT") != std::wstring::npos)
      return " stroke-dasharray=\"" + num(0.3 * u) + " " + num(1.2 * u) + "\"";
    if (e.lineType() == 10 || e.lineType() == 11 || name.find(L"DASH") != std::wstring::npos || name.find(L"HIDDEN") != std::wstring::npos)
      return " stroke-dasharray=\"" + num(3 * u) + " " + num(1.5 * u) + "\"";
    return "";
  }
  std::string open(const KyrEntityGeometry& e, const char* element) const {
    char kind[16];
    std::snprintf(kind, sizeof(kind), "k%x", unsigned(e.geometryType()));
    return std::string("<") + element + " class=\"" + kind + "\"";
  }
  std::string lineStyle(const KyrEntityGeometry& e) const {
    return " fill=\"none\" stroke=\"" + stroke(e) + "\" stroke-width=\"" + num(weight(e)) + "\"" + dashes(e) +
           " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  }
  static std::string pt(const KyGePoint3d& p) { return num(p.x) + "," + num(-p.y); }
  static std::string moveTo(const KyGePoint3d& p) { return "M" + pt(p); }

  // A curve as a path of straight pieces (for the kinds SVG has no element for).
  std::string sampled(const KyGeCurve3d& c) const {
    KyGeInterval range;
    c.getInterval(range);
    double a = range.lowerBound(), b = range.upperBound();
    if (!std::isfinite(a) || !std::isfinite(b)) return "";
    const int n = 96;
    std::string d;
    for (int i = 0; i <= n; ++i) d += (i ? " L" : "M") + pt(c.evalPoint(a + (b - a) * i / n));
    return d;
  }

  // Path data of an arc in the XY plane, from its start (assumed the current point) to its end.
  static std::string arcTo(const KyGeCircArc3d& arc) {
    const double sweep = std::fabs(arc.endAng() - arc.startAng());
    const bool ccw = arc.normal().z >= 0;
    const KyGePoint3d end = arc.endPoint();
    // SVG's positive sweep is clockwise as seen; the picture shows the drawing as it is.
    return " A" + num(arc.radius()) + "," + num(arc.radius()) + " 0 " + (sweep > kPi ? "1" : "0") + " " + (ccw ? "0" : "1") + " " + pt(end);
  }

  std::string plinePath(const kyrPline3d& pl) const {
    std::string d;
    const int n = pl.numVerts();
    if (n == 0) return d;
    d = moveTo(pl.getPointAt(0));
    for (int i = 0; i < pl.numSegs(); ++i) d += segmentPath(pl, i);
    if (pl.isClosed()) d += " Z";
    return d;
  }
  std::string segmentPath(const kyrPline3d& pl, int i) const {
    KyGeCircArc3d arc;
    if (pl.segType(i) == kyrPline3d::kArc && pl.getArcSegAt(i, arc)) {
      const KyGePoint3d a = pl.getPointAt(i);
      // The arc runs from the segment's start in the segment's own sense.
      const bool forward = arc.startPoint().isEqualTo(a, KyGeTol(1e-6, 1e-6));
      const double sweep = std::fabs(arc.endAng() - arc.startAng());
      const bool ccw = (arc.normal().z >= 0) == forward;
      const KyGePoint3d end = pl.getPointAt((i + 1) % pl.numVerts());
      return " A" + num(arc.radius()) + "," + num(arc.radius()) + " 0 " + (sweep > kPi ? "1" : "0") + " " + (ccw ? "0" : "1") + " " + pt(end);
    }
    return " L" + pt(pl.getPointAt((i + 1) % pl.numVerts()));
  }

  void polyline(const KyrEntityGeometry& e, const kyrPline3d& pl) {
    bool wide = false;
    for (int i = 0; i < pl.numVerts() && !wide; ++i) {
      double w0 = 0, w1 = 0;
      pl.getWidthsAt(i, w0, w1);
      wide = w0 > 0 || w1 > 0;
    }
    if (!wide) {
      m_out += open(e, "path") + " d=\"" + plinePath(pl) + "\"" + lineStyle(e) + "/>\n";
      return;
    }
    // Wide segments: a tapering straight piece is a filled quadrilateral, the rest strokes of
    // their mean width.
    m_out += open(e, "g") + ">\n";
    for (int i = 0; i < pl.numSegs(); ++i) {
      double w0 = 0, w1 = 0;
      pl.getWidthsAt(i, w0, w1);
      const KyGePoint3d a = pl.getPointAt(i), b = pl.getPointAt((i + 1) % pl.numVerts());
      if (pl.segType(i) != kyrPline3d::kArc && std::fabs(w0 - w1) > 1e-12) {
        KyGeVector3d d = b - a;
        if (d.isZeroLength()) continue;
        d = d.normal();
        const KyGeVector3d n(-d.y, d.x, 0.0);
        m_out += "<polygon points=\"" + pt(a + n * (w0 / 2)) + " " + pt(b + n * (w1 / 2)) + " " + pt(b - n * (w1 / 2)) + " " +
                 pt(a - n * (w0 / 2)) + "\" fill=\"" + stroke(e) + "\" stroke=\"none\"/>\n";
        continue;
      }
      const double width = std::max((w0 + w1) / 2, weight(e));
      m_out += "<path d=\"" + moveTo(a) + segmentPath(pl, i) + "\" fill=\"none\" stroke=\"" + stroke(e) + "\" stroke-width=\"" + num(width) +
               "\"" + dashes(e) + " stroke-linecap=\"butt\"/>\n";
    }
    m_out += "</g>\n";
  }

  void text(const KyrEntityGeometry& e, const kyrText& t) {
    kyrText laid(t);
    KyGePoint3d c[4];
    laid.Prepare(c);
    const double angle = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x) * 180.0 / kPi;
    // Drawn from the bottom-left corner of the measured box and stretched to the measured width,
    // so the picture shows exactly the box the builder measured.
    m_out += open(e, "text") + " x=\"" + num(c[0].x) + "\" y=\"" + num(-c[0].y) + "\" font-family=\"monospace\" font-size=\"" +
             num(t.m_height) + "\" fill=\"" + stroke(e) + "\"";
    if (laid.m_width > 0) m_out += " textLength=\"" + num(laid.m_width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    if (std::fabs(angle) > 1e-9) m_out += " transform=\"rotate(" + num(-angle) + " " + pt(c[0]) + ")\"";
    m_out += ">" + kyrXmlEscape(t.m_text.c_str()) + "</text>\n";
  }

  void hatch(const KyrEntityGeometry& e, const kyrHatch& h) {
    std::string loops;
    _kyrBoundBlock box(false);
    for (const kyrPline3d& l : h.m_loops) {
      loops += plinePath(l) + " ";
      box.mergeWith(l.kyr_boundBlock());
    }
    if (!box.isValid()) return;
    const std::string id = "h" + std::to_string(++m_ids);
    const std::string fill = stroke(e);
    int visible = 100;
    e.extendedProps().getIProperty(kKyGeomPropHatchVisibility, visible);
    if (visible == 0) return;
    if (h.m_bSolid || h.m_pattern.CompareNoCase(L"SOLID") == 0) {
      m_out += open(e, "path") + " d=\"" + loops + "\" fill=\"" + fill + "\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
      return;
    }
    m_out += "<clipPath id=\"" + id + "\"><path d=\"" + loops + "\" clip-rule=\"evenodd\"/></clipPath>\n";
    m_out += open(e, "g") + " clip-path=\"url(#" + id + ")\">\n";
    if ((h.m_background & 0xFF000000u) == 0 || h.m_background == kKyrColorBackground)
      m_out += "<path d=\"" + loops + "\" fill=\"" + colour(kyrResolveColor(h.m_background, m_o)) + "\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
    KyGePoint3d lo, hi;
    box.getMinMaxPoints(lo, hi);
    const KyGePoint3d centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0);
    const double radius = std::max(hi.x - lo.x, hi.y - lo.y) * 0.75 + 1e-9;
    const Pattern& p = findPattern(h.m_pattern);
    const double scale = h.m_scale > 0 && std::isfinite(h.m_scale) ? h.m_scale : 1.0;
    std::string d;
    std::string dots;
    for (int f = 0; f < p.count; ++f) {
      double spacing = p.families[f].spacing * scale;
      // Never more than a few thousand lines, whatever the scale.
      spacing = std::max(spacing, 2 * radius / 2000.0);
      const double a = (p.families[f].angle * kPi / 180.0) + h.m_angle;
      const KyGeVector3d dir(std::cos(a), std::sin(a), 0), nor(-std::sin(a), std::cos(a), 0);
      // Lines through the pattern origin's grid so that neighbouring hatches line up.
      const double originOffset = (centre - h.m_origin).dotProduct(nor);
      const double first = std::ceil((originOffset - radius) / spacing) * spacing - originOffset + p.families[f].shift * spacing;
      for (double o = first; o <= radius; o += spacing) {
        const KyGePoint3d base = centre + nor * o;
        (p.families[f].dots ? dots : d) += moveTo(base - dir * radius) + " L" + pt(base + dir * radius) + " ";
      }
    }
    const std::string w = num(weight(e) * 0.7);
    if (!d.empty()) m_out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + fill + "\" stroke-width=\"" + w + "\"/>\n";
    if (!dots.empty())
      m_out += "<path d=\"" + dots + "\" fill=\"none\" stroke=\"" + fill + "\" stroke-width=\"" + num(weight(e) * 1.5) +
               "\" stroke-linecap=\"round\" stroke-dasharray=\"0 " + num(p.families[0].spacing * scale) + "\"/>\n";
    m_out += "</g>\n";
  }

  void arrow(const KyrEntityGeometry& e, const kyrArrow& a) {
    const std::string s = stroke(e);
    const KyGeVector3d d = a.m_direction.isZeroLength() ? KyGeVector3d::kXAxis : a.m_direction.normal();
    const KyGeVector3d n(-d.y, d.x, 0);
    switch (a.m_code) {
      case kArrowNone: return;
      case kArrowDot:
      case kArrowSmallDot: {
        const double r = a.m_code == kArrowDot ? a.m_size / 2 : a.m_size / 4;
        m_out += open(e, "circle") + " cx=\"" + num(a.m_base.x) + "\" cy=\"" + num(-a.m_base.y) + "\" r=\"" + num(r) + "\" fill=\"" + s + "\"/>\n";
        return;
      }
      case kArrowTick:
      case kArrowOblique: {
        const KyGeVector3d t = (d + n) * (a.m_size / 2 / std::sqrt(2.0));
        m_out += open(e, "path") + " d=\"" + moveTo(a.m_base - t) + " L" + pt(a.m_base + t) + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      case kArrowBox: {
        const double h = a.m_size / 2;
        const KyGePoint3d c = a.m_base;
        m_out += open(e, "polygon") + " points=\"" + pt(c + (d + n) * h) + " " + pt(c + (d - n) * h) + " " + pt(c - (d + n) * h) + " " +
                 pt(c - (d - n) * h) + "\" fill=\"" + s + "\"/>\n";
        return;
      }
      case kArrowIntegral: {
        KyGeCircArc3d arc(a.m_base, KyGeVector3d::kZAxis, d, a.m_size / 2, 0.0, kPi);
        m_out += open(e, "path") + " d=\"" + moveTo(arc.startPoint()) + arcTo(arc) + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      default: break;
    }
    const kyrPline3d outline = a.outline();
    if (outline.numVerts() < 3) return;
    const bool open_ = a.m_code == kArrowOpen || a.m_code == kArrowOpen30;
    if (open_) {
      m_out += open(e, "path") + " d=\"" + moveTo(outline.getPointAt(1)) + " L" + pt(outline.getPointAt(0)) + " L" + pt(outline.getPointAt(2)) +
               "\"" + lineStyle(e) + "/>\n";
      return;
    }
    m_out += open(e, "polygon") + " points=\"" + pt(outline.getPointAt(0)) + " " + pt(outline.getPointAt(1)) + " " + pt(outline.getPointAt(2)) +
             "\" fill=\"" + s + "\" stroke=\"" + s + "\" stroke-width=\"" + num(weight(e)) + "\"/>\n";
  }

  void draw(const KyrEntityGeometry& e, int depth) {
    if (depth > 8) return;
    switch (e.geometryType()) {
      case kKyrPoint:
      case kKyrVertex:
        m_out += open(e, "circle") + " cx=\"" + num(e.point()->x) + "\" cy=\"" + num(-e.point()->y) + "\" r=\"" + num(m_unit * 0.5) +
                 "\" fill=\"" + stroke(e) + "\"/>\n";
        return;
      case kKyrLine:
        m_out += open(e, "line") + " x1=\"" + num(e.line()->startPoint().x) + "\" y1=\"" + num(-e.line()->startPoint().y) + "\" x2=\"" +
                 num(e.line()->endPoint().x) + "\" y2=\"" + num(-e.line()->endPoint().y) + "\"" + lineStyle(e) + "/>\n";
        return;
      case kKyrXLine:
      case kKyrRay: {
        const KyGeLinearEnt3d* l = e.asLinearEnt();
        const double reach = (m_view[2] + m_view[3]) * 2;
        const KyGePoint3d p = l->pointOnLine();
        const KyGePoint3d a = e.geometryType() == kKyrRay ? p : p - l->direction() * reach;
        m_out += open(e, "path") + " d=\"" + moveTo(a) + " L" + pt(p + l->direction() * reach) + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      case kKyrCircArc: {
        const KyGeCircArc3d& arc = *e.circArc();
        const bool flat = std::fabs(std::fabs(arc.normal().z) - 1.0) < 1e-9;
        if (flat && std::fabs(arc.endAng() - arc.startAng()) >= 2 * kPi - 1e-9) {
          m_out += open(e, "circle") + " cx=\"" + num(arc.center().x) + "\" cy=\"" + num(-arc.center().y) + "\" r=\"" + num(arc.radius()) + "\"" +
                   lineStyle(e) + "/>\n";
          return;
        }
        const std::string d = flat ? moveTo(arc.startPoint()) + arcTo(arc) : sampled(arc);
        m_out += open(e, "path") + " d=\"" + d + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      case kKyrEllipticArc:
      case kKyrSpline:
      case kKyrOffsetCurve: {
        const KyGeCurve3d* c = e.asCurve();
        if (c) m_out += open(e, "path") + " d=\"" + sampled(*c) + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      case kKyrPolyline: polyline(e, *e.pline()); return;
      case kKyrText: text(e, *e.text()); return;
      case kKyrHatch: hatch(e, *e.hatch()); return;
      case kKyrArrow: arrow(e, *e.arrow()); return;
      case kKyrDimArrow: arrow(e, *e.dimArrow()); return;
      case kKyrTriangle: {
        const kyrTriangle& t = *e.triangle();
        m_out += open(e, "polygon") + " points=\"" + pt(t.m_pt[0]) + " " + pt(t.m_pt[1]) + " " + pt(t.m_pt[2]) + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      case kKyrMesh: {
        const kyrMesh& m = *e.mesh();
        std::string d;
        for (int f = 0; f < m.numFaces(); ++f)
          d += moveTo(m.m_points[m.m_faces[3 * f]]) + " L" + pt(m.m_points[m.m_faces[3 * f + 1]]) + " L" + pt(m.m_points[m.m_faces[3 * f + 2]]) + " Z ";
        m_out += open(e, "path") + " d=\"" + d + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      case kKyrRepeatedShape: {
        m_out += open(e, "g") + ">\n";
        for (const KyrEntityGeometry& c : e.repeatedShape()->m_copies) {
          KyrEntityGeometry copy(c);
          // Copies without their own traits take the shape's.
          if (copy.color() == 0 && e.color() != 0) copy.setColor(e.color());
          draw(copy, depth + 1);
        }
        m_out += "</g>\n";
        return;
      }
      case kKyrObjGeomRef: {
        KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> geometry;
        if (!e.objGeomRef()->getGeometry(geometry)) return;
        m_out += open(e, "g") + ">\n";
        for (const KyrEntityGeometry& g : geometry) draw(g, depth + 1);
        m_out += "</g>\n";
        return;
      }
      case kKyrSphere:
      case kKyrCylinder:
      case kKyrCone:
      case kKyrTorus: {
        // Solids show their extent seen from above.
        const _kyrBoundBlock b = e.getBoundBlock();
        KyGePoint3d lo, hi;
        if (!b.getMinMaxPoints(lo, hi)) return;
        m_out += open(e, "rect") + " x=\"" + num(lo.x) + "\" y=\"" + num(-hi.y) + "\" width=\"" + num(hi.x - lo.x) + "\" height=\"" +
                 num(hi.y - lo.y) + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      default: return;  // planes and surfaces have no outline to draw
    }
  }

  const KyrSvgOptions& m_o;
  std::string m_out;
  double m_view[4] = {0, 0, 1, 1};
  double m_unit = 1.0;
  double m_defaultWeight;
  int m_ids = 0;
};
}  // namespace

std::string kyrWriteSvg(const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, const KyrSvgOptions& options) {
  return SvgWriter(options).write(entries);
}

HRESULT kyrWriteSvgFile(const char* path, const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, const KyrSvgOptions& options) {
  RETERRIF(!path || !*path, E_INVALIDARG);
  return kyr::writeFileAtomically(path, kyrWriteSvg(entries, options));
}
