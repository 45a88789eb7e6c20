// Rich text layout. Sizes are in text heights h:
//   index      0.6 h tall; a superscript's baseline at 0.5 h, a subscript's at -0.25 h
//   stacked    parts 0.5 h tall, the upper on 0.6 h, the lower on -0.1 h, the bar at 0.5 h, the
//              part 0.2 h wider than its wider half
//   lines      1.5 h apart, as the builder sets rich text
#include "kyrTextLayout.h"

#include <algorithm>
#include <cmath>

#include "kytyp/kyrTextMetrics.h"
#include "kyrcore/kyrtrace.h"

namespace kyrtext {

namespace {

constexpr double kIndexScale = 0.6;
constexpr double kSuperBase = 0.5;
constexpr double kSubBase = -0.25;
constexpr double kStackScale = 0.5;
constexpr double kUpperBase = 0.6;
constexpr double kLowerBase = -0.1;
constexpr double kBarLevel = 0.5;
constexpr double kStackPad = 0.1;
constexpr double kLinePitch = 1.5;

bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const KyGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One run or bar of a line, placed in the text's own frame (x along, y up, from the line's start on its baseline).
struct Placed {
  std::wstring text;  // empty for a bar
  double x = 0.0, y = 0.0, height = 0.0, width = 0.0;
};

class LineBuilder {
 public:
  LineBuilder(double h, double widthFactor) : m_h(h), m_wf(widthFactor) {}

  void add(const Run& r) {
    switch (r.kind) {
      case RunKind::kSuperscript: put(r.text, kSuperBase, kIndexScale); break;
      case RunKind::kSubscript: put(r.text, kSubBase, kIndexScale); break;
      case RunKind::kStacked: stack(r); break;
      default: put(r.text, 0.0, 1.0); break;
    }
  }

  std::vector<Placed> m_placed;
  double m_width = 0.0;
  double m_bottom = 0.0, m_top = 0.0;  // extent of what the line holds, relative to its baseline

 private:
  double width(const std::wstring& s, double height) const { return kyrTextWidth(s.c_str(), height, m_wf, int(s.size())); }

  void place(const std::wstring& s, double x, double base, double scale) {
    const double height = m_h * scale;
    m_placed.push_back(Placed{s, x, m_h * base, height, width(s, height)});
    extend(m_h * base, m_h * base + height);
  }

  void extend(double bottom, double top) {
    m_bottom = std::min(m_bottom, bottom);
    m_top = std::max(m_top, top);
  }

  void put(const std::wstring& s, double base, double scale) {
    if (s.empty()) return;
    place(s, m_width, base, scale);
    m_width += m_placed.back().width;
  }

  void stack(const Run& r) {
    const double part = m_h * kStackScale;
    const double w = std::max(width(r.text, part), width(r.lower, part)) + 2 * kStackPad * m_h;
    if (!r.text.empty()) place(r.text, m_width + (w - width(r.text, part)) / 2, kUpperBase, kStackScale);
    if (!r.lower.empty()) place(r.lower, m_width + (w - width(r.lower, part)) / 2, kLowerBase, kStackScale);
    if (r.bar) {
      m_placed.push_back(Placed{std::wstring(), m_width, m_h * kBarLevel, 0.0, w});
      extend(m_h * kBarLevel, m_h * kBarLevel);
    }
    m_width += w;
  }

  double m_h, m_wf;
};

}  // namespace

HRESULT layout(const kyrText& text, const std::vector<Run>& runs, KyrGeomEntArray& entries, _kyrBoundBlock& block) {
  entries.RemoveAll();
  block.reset();
  const double h = text.m_height;
  RETERRIF(!finite(text.m_position) || !finite(text.m_direction) || !finite(text.m_normal) || !std::isfinite(h) || h <= 0.0 ||
               !std::isfinite(text.m_widthFactor),
           E_INVALIDARG);
  const double wf = text.m_widthFactor > 0.0 ? text.m_widthFactor : 1.0;
  const KyGeVector3d normal = text.m_normal.isZeroLength() ? KyGeVector3d::kZAxis : text.m_normal.normal();
  KyGeVector3d x = text.m_direction.isZeroLength() ? KyGeVector3d::kXAxis : text.m_direction.normal();
  KyGeVector3d y = normal.crossProduct(x);
  if (y.isZeroLength()) {
    x = KyGeVector3d::kXAxis;
    y = normal.crossProduct(x).isZeroLength() ? KyGeVector3d::kYAxis : normal.crossProduct(x);
  }
  y = y.normal();

  std::vector<LineBuilder> lines(1, LineBuilder(h, wf));
  for (const Run& r : runs) {
    if (r.kind == RunKind::kLineBreak) lines.emplace_back(h, wf);
    else lines.back().add(r);
  }
  // The first line is anchored as a one-line text: its baseline lies below the position by what
  // the vertical alignment asks.
  const double firstBase = text.m_vAlign == kKyrVTextMiddle ? -h / 2 : text.m_vAlign == kKyrVTextTop ? -h : 0.0;
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  bool any = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineBuilder& line = lines[i];
    if (line.m_placed.empty()) continue;
    const double start = text.m_hAlign == kKyrHTextCenter ? -line.m_width / 2 : text.m_hAlign == kKyrHTextRight ? -line.m_width : 0.0;
    const double base = firstBase - kLinePitch * h * double(i);
    for (const Placed& p : line.m_placed) {
      const KyGePoint3d at = text.m_position + x * (start + p.x) + y * (base + p.y);
      if (p.text.empty()) {
        KyrEntityGeometry bar(KyGeLineSeg3d(at, at + x * p.width));
        entries.Add(bar);
        continue;
      }
      kyrText run(text);
      run.m_text = p.text.c_str();
      run.m_position = at;
      run.m_direction = x;
      run.m_normal = normal;
      run.m_height = p.height;
      run.m_widthFactor = wf;
      run.m_hAlign = kKyrHTextLeft;
      run.m_vAlign = kKyrVTextBottom;
      run.Prepare();
      KyrEntityGeometry e;
      e = run;
      entries.Add(e);
    }
    const double lo = base + line.m_bottom, hi = base + line.m_top;
    minX = any ? std::min(minX, start) : start;
    maxX = any ? std::max(maxX, start + line.m_width) : start + line.m_width;
    minY = any ? std::min(minY, lo) : lo;
    maxY = any ? std::max(maxY, hi) : hi;
    any = true;
  }
  if (!any) return S_FALSE;
  block.set(text.m_position + x * minX + y * minY, x * (maxX - minX), y * (maxY - minY), KyGeVector3d(0, 0, 0));
  return S_OK;
}

}  // namespace kyrtext
