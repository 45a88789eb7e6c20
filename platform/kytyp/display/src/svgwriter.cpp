// The SVG writer of the platform's display.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "kytyp/IKyGeometryBuilder.h"
#include "kyrrt/KyrFiles.h"
#include "kyrrt/KyrText.h"
#include "kytyp/kyrSvg.h"
#include "kytyp/kyrRichTextGeometry.h"
#include "kytyp/kyrTextMetrics.h"
#include "kyrcore/kyrtrace.h"
#include "svgpatternfiles.h"
#include "svgtext.h"

namespace {
using namespace kyrsvg;

// What a stroke's attributes depend on: the entry's colour, line weight and line type.
struct StyleKey {
  int32_t color, weight, type;
  bool operator==(const StyleKey&) const = default;
};
struct StyleKeyHash {
  size_t operator()(const StyleKey& k) const {
    return std::hash<uint64_t>()((uint64_t(uint32_t(k.color)) << 32) ^ (uint64_t(uint32_t(k.weight)) << 8) ^ uint32_t(k.type));
  }
};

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

  // forEach(f) calls f with every entry, in drawing order.
  template <class ForEach>
  std::string write(const ForEach& forEach) {
    _kyrBoundBlock all(false), unbounded(false);
    size_t count = 0;
    forEach([&](const KyrEntityGeometry& e) {
      bound(e, all, unbounded, 0);
      ++count;
    });
    // Infinite lines and rays are clipped to the view of the other entries; alone, their base points
    // make the view.
    if (!all.isValid()) all = unbounded;
    // About what an entry takes, so that the text is seldom moved as it grows.
    m_out.reserve(count * 160 + 1024);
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
    forEach([&](const KyrEntityGeometry& e) { draw(e, 0); });
    m_out += "</svg>\n";
    return m_out;
  }

 private:
  // ---- extent ----
  void bound(const KyrEntityGeometry& e, _kyrBoundBlock& all, _kyrBoundBlock& unbounded, int depth) {
    if (depth > 8) return;
    const int32_t kind = e.geometryType();
    if (kind == kKyrXLine || kind == kKyrRay) {
      const KyGeLinearEnt3d* l = e.asLinearEnt();
      if (l) unbounded.addPoint(l->pointOnLine());
      return;
    }
    if (kind == kKyrPlaneSegment) {
      const KyGeLinearEnt3d* l = e.asLinearEnt();
      if (l) all.addPoint(l->pointOnLine());
      return;
    }
    if (kind == kKyrRepeatedShape) {
      for (const KyrEntityGeometry& c : e.repeatedShape()->m_copies) bound(c, all, unbounded, depth + 1);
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
  // The start of an entry's element: its name and the class of its kind.
  void open(const KyrEntityGeometry& e, const char* element) {
    char kind[16];
    const auto end = std::to_chars(kind, kind + sizeof kind, unsigned(e.geometryType()), 16).ptr;
    m_out += '<';
    m_out += element;
    m_out += " class=\"k";
    m_out.append(kind, end);
    m_out += '"';
  }
  // One numeric attribute.
  void attr(const char* name, double v) {
    m_out += ' ';
    m_out += name;
    m_out += "=\"";
    putNum(m_out, v);
    m_out += '"';
  }
  // A stroked path whose data pathData(d) appends to d.
  template <class PathData>
  void strokedPath(const KyrEntityGeometry& e, const PathData& pathData) {
    open(e, "path");
    m_out += " d=\"";
    pathData(m_out);
    m_out += '"';
    m_out += lineStyle(e);
    m_out += "/>\n";
  }
  // Most entries of a drawing share their stroke: each combination is written out once.
  const std::string& lineStyle(const KyrEntityGeometry& e) {
    auto [at, fresh] = m_styles.try_emplace(StyleKey{e.color(), e.lineWeight(), e.lineType()});
    if (fresh)
      at->second = " fill=\"none\" stroke=\"" + stroke(e) + "\" stroke-width=\"" + num(weight(e)) + "\"" + dashes(e) +
                   " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    return at->second;
  }
  void polyline(const KyrEntityGeometry& e, const kyrPline3d& pl) {
    bool wide = false;
    for (int i = 0; i < pl.numVerts() && !wide; ++i) {
      double w0 = 0, w1 = 0;
      pl.getWidthsAt(i, w0, w1);
      wide = w0 > 0 || w1 > 0;
    }
    if (!wide) {
      strokedPath(e, [&](std::string& d) { plinePath(d, pl); });
      return;
    }
    // Wide segments: a tapering straight piece is a filled quadrilateral, the rest strokes of
    // their mean width.
    open(e, "g");
    m_out += ">\n";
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
      m_out += "<path d=\"M";
      putPt(m_out, a);
      segmentPath(m_out, pl, i);
      m_out += "\" fill=\"none\" stroke=\"" + stroke(e) + "\" stroke-width=\"" + num(width) +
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
    open(e, "text");
    m_out += " x=\"" + num(c[0].x) + "\" y=\"" + num(-c[0].y) + "\" font-family=\"monospace\" font-size=\"" +
             num(t.m_height) + "\" fill=\"" + stroke(e) + "\"";
    if (laid.m_width > 0) m_out += " textLength=\"" + num(laid.m_width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    richEffects(e);
    if (std::fabs(angle) > 1e-9) m_out += " transform=\"rotate(" + num(-angle) + " " + pt(c[0]) + ")\"";
    m_out += ">" + kyrXmlEscape(shownSymbols(t.m_text.c_str()).c_str()) + "</text>\n";
  }

  // Bold, italic and underline of a rich-text piece.
  void richEffects(const KyrEntityGeometry& e) {
    int32_t effects = 0;
    if (!e.extendedProps().getIProperty(kKyGeomPropTextEffects, effects)) return;
    if (effects & 1) m_out += " font-weight=\"bold\"";
    if (effects & 2) m_out += " font-style=\"italic\"";
    if (effects & 4) m_out += " text-decoration=\"underline\"";
  }

  void hatch(const KyrEntityGeometry& e, const kyrHatch& h) {
    std::string loops;
    _kyrBoundBlock box(false);
    for (const kyrPline3d& l : h.m_loops) {
      plinePath(loops, l);
      loops += ' ';
      box.mergeWith(l.kyr_boundBlock());
    }
    if (!box.isValid()) return;
    const std::string id = "h" + std::to_string(++m_ids);
    const std::string fill = stroke(e);
    int visible = 100;
    e.extendedProps().getIProperty(kKyGeomPropHatchVisibility, visible);
    if (visible == 0) return;
    if (h.m_bSolid || h.m_pattern.CompareNoCase(L"SOLID") == 0) {
      open(e, "path");
      m_out += " d=\"" + loops + "\" fill=\"" + fill + "\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
      return;
    }
    m_out += "<clipPath id=\"" + id + "\"><path d=\"" + loops + "\" clip-rule=\"evenodd\"/></clipPath>\n";
    open(e, "g");
    m_out += " clip-path=\"url(#" + id + ")\">\n";
    if ((h.m_background & 0xFF000000u) == 0 || h.m_background == kKyrColorBackground)
      m_out += "<path d=\"" + loops + "\" fill=\"" + colour(kyrResolveColor(h.m_background, m_o)) + "\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
    KyGePoint3d lo, hi;
    box.getMinMaxPoints(lo, hi);
    const KyGePoint3d centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0);
    const double radius = std::max(hi.x - lo.x, hi.y - lo.y) * 0.75 + 1e-9;
    const Pattern& p = findPattern(h.m_pattern);
    const double scale = h.m_scale > 0 && std::isfinite(h.m_scale) ? h.m_scale : 1.0;
    // The families to draw: a pattern file's lines where the name stands for one, else the built-in set.
    struct Family {
      double angle, spacing, shift;
      bool dots;
      KyGePoint3d origin;
    };
    std::vector<Family> families;
    for (const KySvgPatternLine& l : kySvgFilePattern(h.m_pattern.c_str())) {
      const double c = std::cos(h.m_angle), sn = std::sin(h.m_angle);
      const KyGePoint3d at(h.m_origin.x + (l.x * c - l.y * sn) * scale, h.m_origin.y + (l.x * sn + l.y * c) * scale, 0);
      families.push_back({l.angle, l.spacing, 0.0, false, at});
    }
    if (families.empty())
      for (int f = 0; f < p.count; ++f)
        families.push_back({p.families[f].angle, p.families[f].spacing, p.families[f].shift, p.families[f].dots, h.m_origin});
    std::string d;
    std::string dots;
    double dotSpacing = 0.0;
    for (const Family& fam : families) {
      double spacing = fam.spacing * scale;
      // Never more than a few thousand lines, whatever the scale.
      spacing = std::max(spacing, 2 * radius / 2000.0);
      const double a = (fam.angle * kPi / 180.0) + h.m_angle;
      const KyGeVector3d dir(std::cos(a), std::sin(a), 0), nor(-std::sin(a), std::cos(a), 0);
      // Lines through the pattern origin's grid so that neighbouring hatches line up.
      const double originOffset = (centre - fam.origin).dotProduct(nor);
      const double first = std::ceil((originOffset - radius) / spacing) * spacing - originOffset + fam.shift * spacing;
      if (fam.dots && dotSpacing == 0.0) dotSpacing = fam.spacing * scale;
      for (double o = first; o <= radius; o += spacing) {
        const KyGePoint3d base = centre + nor * o;
        std::string& to = fam.dots ? dots : d;
        to += 'M';
        putPt(to, base - dir * radius);
        to += " L";
        putPt(to, base + dir * radius);
        to += ' ';
      }
    }
    const std::string w = num(weight(e) * 0.7);
    if (!d.empty()) m_out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + fill + "\" stroke-width=\"" + w + "\"/>\n";
    if (!dots.empty())
      m_out += "<path d=\"" + dots + "\" fill=\"none\" stroke=\"" + fill + "\" stroke-width=\"" + num(weight(e) * 1.5) +
               "\" stroke-linecap=\"round\" stroke-dasharray=\"0 " + num(dotSpacing) + "\"/>\n";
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
        open(e, "circle");
        m_out += " cx=\"" + num(a.m_base.x) + "\" cy=\"" + num(-a.m_base.y) + "\" r=\"" + num(r) + "\" fill=\"" + s + "\"/>\n";
        return;
      }
      case kArrowTick:
      case kArrowOblique: {
        const KyGeVector3d t = (d + n) * (a.m_size / 2 / std::sqrt(2.0));
        open(e, "path");
        m_out += " d=\"" + moveTo(a.m_base - t) + " L" + pt(a.m_base + t) + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      case kArrowBox: {
        const double h = a.m_size / 2;
        const KyGePoint3d c = a.m_base;
        open(e, "polygon");
        m_out += " points=\"" + pt(c + (d + n) * h) + " " + pt(c + (d - n) * h) + " " + pt(c - (d + n) * h) + " " +
                 pt(c - (d - n) * h) + "\" fill=\"" + s + "\"/>\n";
        return;
      }
      case kArrowIntegral: {
        KyGeCircArc3d arc(a.m_base, KyGeVector3d::kZAxis, d, a.m_size / 2, 0.0, kPi);
        strokedPath(e, [&](std::string& d) { arcPath(d, arc); });
        return;
      }
      default: break;
    }
    const kyrPline3d outline = a.outline();
    if (outline.numVerts() < 3) return;
    const bool open_ = a.m_code == kArrowOpen || a.m_code == kArrowOpen30;
    if (open_) {
      open(e, "path");
      m_out += " d=\"" + moveTo(outline.getPointAt(1)) + " L" + pt(outline.getPointAt(0)) + " L" + pt(outline.getPointAt(2)) +
               "\"" + lineStyle(e) + "/>\n";
      return;
    }
    open(e, "polygon");
    m_out += " points=\"" + pt(outline.getPointAt(0)) + " " + pt(outline.getPointAt(1)) + " " + pt(outline.getPointAt(2)) +
             "\" fill=\"" + s + "\" stroke=\"" + s + "\" stroke-width=\"" + num(weight(e)) + "\"/>\n";
  }

  void draw(const KyrEntityGeometry& e, int depth) {
    if (depth > 8) return;
    switch (e.geometryType()) {
      case kKyrPoint:
      case kKyrVertex:
        open(e, "circle");
        attr("cx", e.point()->x);
        attr("cy", -e.point()->y);
        attr("r", m_unit * 0.5);
        m_out += " fill=\"" + stroke(e) + "\"/>\n";
        return;
      case kKyrLine: {
        const KyGePoint3d a = e.line()->startPoint(), b = e.line()->endPoint();
        open(e, "line");
        attr("x1", a.x);
        attr("y1", -a.y);
        attr("x2", b.x);
        attr("y2", -b.y);
        m_out += lineStyle(e);
        m_out += "/>\n";
        return;
      }
      case kKyrXLine:
      case kKyrRay: {
        const KyGeLinearEnt3d* l = e.asLinearEnt();
        const double reach = (m_view[2] + m_view[3]) * 2;
        const KyGePoint3d p = l->pointOnLine();
        const KyGePoint3d a = e.geometryType() == kKyrRay ? p : p - l->direction() * reach;
        open(e, "path");
        m_out += " d=\"" + moveTo(a) + " L" + pt(p + l->direction() * reach) + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      case kKyrCircArc: {
        const KyGeCircArc3d& arc = *e.circArc();
        const bool flat = std::fabs(std::fabs(arc.normal().z) - 1.0) < 1e-9;
        if (flat && std::fabs(arc.endAng() - arc.startAng()) >= 2 * kPi - 1e-9) {
          open(e, "circle");
          attr("cx", arc.center().x);
          attr("cy", -arc.center().y);
          attr("r", arc.radius());
          m_out += lineStyle(e);
          m_out += "/>\n";
          return;
        }
        strokedPath(e, [&](std::string& d) { flat ? arcPath(d, arc) : sampled(d, arc); });
        return;
      }
      case kKyrEllipticArc:
      case kKyrSpline:
      case kKyrOffsetCurve: {
        const KyGeCurve3d* c = e.asCurve();
        if (c) strokedPath(e, [&](std::string& d) { sampled(d, *c); });
        return;
      }
      case kKyrPolyline: polyline(e, *e.pline()); return;
      case kKyrText: text(e, *e.text()); return;
      case kKyrHatch: hatch(e, *e.hatch()); return;
      case kKyrArrow: arrow(e, *e.arrow()); return;
      case kKyrDimArrow: arrow(e, *e.dimArrow()); return;
      case kKyrTriangle: {
        const kyrTriangle& t = *e.triangle();
        open(e, "polygon");
        m_out += " points=\"" + pt(t.m_pt[0]) + " " + pt(t.m_pt[1]) + " " + pt(t.m_pt[2]) + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      case kKyrMesh: {
        const kyrMesh& m = *e.mesh();
        std::string d;
        for (int f = 0; f < m.numFaces(); ++f)
          d += moveTo(m.m_points[m.m_faces[3 * f]]) + " L" + pt(m.m_points[m.m_faces[3 * f + 1]]) + " L" + pt(m.m_points[m.m_faces[3 * f + 2]]) + " Z ";
        open(e, "path");
        m_out += " d=\"" + d + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      case kKyrRepeatedShape: {
        open(e, "g");
        m_out += ">\n";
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
        open(e, "g");
        m_out += ">\n";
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
        open(e, "rect");
        m_out += " x=\"" + num(lo.x) + "\" y=\"" + num(-hi.y) + "\" width=\"" + num(hi.x - lo.x) + "\" height=\"" +
                 num(hi.y - lo.y) + "\"" + lineStyle(e) + "/>\n";
        return;
      }
      default: return;  // planes and surfaces have no outline to draw
    }
  }

  const KyrSvgOptions& m_o;
  std::string m_out;
  std::unordered_map<StyleKey, std::string, StyleKeyHash> m_styles;
  double m_view[4] = {0, 0, 1, 1};
  double m_unit = 1.0;
  double m_defaultWeight;
  int m_ids = 0;
};
}  // namespace

std::string kyrWriteSvg(const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, const KyrSvgOptions& options) {
  return SvgWriter(options).write([&](const auto& f) {
    for (const KyrEntityGeometry& e : entries) f(e);
  });
}

std::string kyrWriteSvg(const std::vector<kyrGeomEntArray>& groups, const KyrSvgOptions& options) {
  return SvgWriter(options).write([&](const auto& f) {
    for (const kyrGeomEntArray& group : groups)
      for (const KyrEntityGeometry& e : group) f(e);
  });
}

HRESULT kyrWriteSvgFile(const char* path, const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, const KyrSvgOptions& options) {
  RETERRIF(!path || !*path, E_INVALIDARG);
  return kyr::writeFileAtomically(path, kyrWriteSvg(entries, options));
}
