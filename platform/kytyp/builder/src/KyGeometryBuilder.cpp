// The geometry builder: traits, the target list and the primitives.
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/kyrRichTextGeometry.h"
#include "kytyp/kyrTextMetrics.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrText.h"

namespace {
std::vector<std::wstring>& lineTypeNames() {
  static std::vector<std::wstring> names;
  return names;
}
bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const KyGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
constexpr double kLineSpacing = 1.5;  // heights from one text line to the next
}  // namespace

int32_t kyrLineTypeCode(const wchar_t* name) {
  static std::mutex lock;
  const std::lock_guard<std::mutex> guard(lock);
  const std::wstring key = kyrAsciiUpper(name ? name : L"");
  auto& names = lineTypeNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == key) return 100 + int32_t(i);
  names.push_back(key);
  return 100 + int32_t(names.size() - 1);
}

KyrStringW kyrLineTypeName(int32_t code) {
  const auto& names = lineTypeNames();
  if (code < 100 || size_t(code - 100) >= names.size()) return KyrStringW();
  return KyrStringW(names[size_t(code - 100)]);
}

namespace {
class CKyGeometryBuilder : public IKyGeometryBuilder {
 public:
  CKyGeometryBuilder() {
    RegisterInterface(IID_IKyGeometryBuilder, static_cast<IKyGeometryBuilder*>(this));
    reset();
  }
  const IID& getClassID() override { return CLSID_KyGeometryBuilder; }

  kyrGeomEntArray& getGeometry() override { return *m_target; }
  void setGeometry(kyrGeomEntArray* list) override { m_target = list ? list : &m_own; }
  void reset() override {
    m_color = kKyrColorByBlock;
    m_lineWeight = kKyrLineWeightByBlock;
    m_lineType = 0;
    m_lineTypeScale = 0.0;
    m_textStyle.Empty();
    m_textHeight = 2.5;
    m_widthFactor = 1.0;
    m_oblique = 0.0;
  }
  void setColor(uint32_t color) override { m_color = color; }
  uint32_t getColor() const override { return m_color; }
  void setLineWeight(int32_t weight) override { m_lineWeight = weight; }
  int32_t getLineWeight() const override { return m_lineWeight; }
  void setLineType(int32_t index) override { m_lineType = index; }
  int32_t getLineType() const override { return m_lineType; }
  void setLineTypeByName(const wchar_t* name) override { m_lineType = kyrLineTypeCode(name); }
  void setLineTypeScale(double scale) override { m_lineTypeScale = std::isfinite(scale) ? scale : 0.0; }
  double getLineTypeScale() const override { return m_lineTypeScale; }
  void setTextStyle(const wchar_t* style) override { m_textStyle = style ? style : L""; }
  const wchar_t* getTextStyle() const override { return m_textStyle.IsEmpty() ? nullptr : m_textStyle.c_str(); }
  void setTextHeight(double height) override {
    if (std::isfinite(height) && height > 0.0) m_textHeight = height;
  }
  double getTextHeight() const override { return m_textHeight; }
  void setTextWidthFactor(double factor) override {
    if (std::isfinite(factor) && factor > 0.0) m_widthFactor = factor;
  }
  double getTextWidthFactor() const override { return m_widthFactor; }
  void setTextOblique(double oblique) override {
    if (std::isfinite(oblique)) m_oblique = oblique;
  }
  void setMode(int32_t mode) override { m_mode = mode; }
  int32_t getMode() const override { return m_mode; }
  void setViewCode(int32_t code) override { m_viewCode = code; }
  int32_t getViewCode() const override { return m_viewCode; }

  bool addPoint(const KyGePoint3d& p, int32_t id) override {
    if (!finite(p)) return false;
    return append(KyrEntityGeometry(p), id);
  }
  bool addLine(const KyGePoint3d& p1, const KyGePoint3d& p2, double width, int32_t id) override {
    if (!finite(p1) || !finite(p2) || !std::isfinite(width)) return false;
    if (width > 0.0) {
      const KyGePoint3d pts[2] = {p1, p2};
      return addPolyline(pts, nullptr, 2, width, id);
    }
    return append(KyrEntityGeometry(KyGeLineSeg3d(p1, p2)), id);
  }
  bool addLineSeg(const KyGeLineSeg3d& seg, int32_t id) override { return addLine(seg.startPoint(), seg.endPoint(), 0.0, id); }
  bool addSegment(const KyGePoint3d& p1, const KyGePoint3d& p2, double bulge, const KyGeVector3d& normal, int32_t id) override {
    if (!std::isfinite(bulge) || std::fabs(bulge) < 1e-12) return addLine(p1, p2, 0.0, id);
    KyGeCircArc3d arc;
    if (!finite(p1) || !finite(p2) || !finite(normal) || !arc.setFromBulge(p1, p2, bulge, normal)) return addLine(p1, p2, 0.0, id);
    return addCircArc(arc, id);
  }
  bool addArc(const KyGePoint3d& c, double r, double a0, double a1, const KyGeVector3d& normal, int32_t id) override {
    if (!finite(c) || !finite(normal) || normal.isZeroLength() || !std::isfinite(r) || r <= 0.0 || !std::isfinite(a0) || !std::isfinite(a1))
      return false;
    const KyGePlane plane(c, normal);
    KyGePoint3d o;
    KyGeVector3d u, v;
    plane.getCoordSystem(o, u, v);
    return addCircArc(KyGeCircArc3d(c, normal.normal(), u, r, a0, a1), id);
  }
  bool addArc(const KyGePoint3d& c, double r, const KyGeVector3d& ref, double sweep, const KyGeVector3d& normal, int32_t id) override {
    if (!finite(c) || !finite(ref) || !finite(normal) || normal.isZeroLength() || ref.isZeroLength() || !std::isfinite(r) || r <= 0.0 ||
        !std::isfinite(sweep))
      return false;
    // The reference direction is taken into the arc's plane.
    const KyGeVector3d n = normal.normal();
    const KyGeVector3d inPlane = ref - n * ref.dotProduct(n);
    if (inPlane.isZeroLength()) return false;
    if (sweep >= 0) return addCircArc(KyGeCircArc3d(c, n, inPlane.normal(), r, 0.0, sweep), id);
    return addCircArc(KyGeCircArc3d(c, n, inPlane.normal(), r, sweep, 0.0), id);
  }
  bool addCircArc(const KyGeCircArc3d& arc, int32_t id) override { return append(KyrEntityGeometry(arc), id); }
  bool addCircle(const KyGePoint3d& c, double r, const KyGeVector3d& normal, int32_t id) override {
    if (!finite(c) || !finite(normal) || normal.isZeroLength() || !std::isfinite(r) || r <= 0.0) return false;
    return addCircArc(KyGeCircArc3d(c, normal.normal(), r), id);
  }
  bool addEllipArc(const KyGeEllipArc3d& arc, int32_t id) override { return append(KyrEntityGeometry(arc), id); }
  bool addPolyline(const kyrPline3d& pline, int32_t id) override { return append(KyrEntityGeometry(pline), id); }
  bool addPolyline(const KyGePoint3d* points, const double* bulges, int count, double width, int32_t id) override {
    if (!points || count < 1) return false;
    kyrPline3d pl;
    for (int i = 0; i < count; ++i) {
      const double b = bulges && std::isfinite(bulges[i]) ? bulges[i] : 0.0;
      const double w = std::isfinite(width) && width > 0.0 ? width : 0.0;
      if (!finite(points[i])) return false;
      pl.addVertexAt(pl.numVerts(), points[i], b, w, w);
    }
    return addPolyline(pl, id);
  }
  bool addWidePolyline(const kyrPoint3dArray& points, const kyrDoubleArray& bulges, double constantWidth, int32_t id) override {
    const bool haveBulges = bulges.GetSize() >= points.GetSize();
    return addPolyline(points.IsEmpty() ? nullptr : points.begin(), haveBulges && !bulges.IsEmpty() ? bulges.begin() : nullptr,
                       points.GetSize(), constantWidth, id);
  }
  bool addEntry(const KyrEntityGeometry& entry, int32_t id) override {
    if (entry.isNull()) return false;
    return append(entry, id);
  }
  bool addFilledOutline(const kyrPline3d& outline, double angle, double scale, bool flag, uint32_t background, int32_t id) override {
    kyrPline3dList list;
    list.Add(outline);
    return addFilledOutline(list, angle, scale, flag, background, id);
  }
  bool addFilledOutline(const kyrPline3dList& outlines, double angle, double scale, bool flag, uint32_t background, int32_t id) override {
    return hatch(outlines, L"SOLID", angle, scale == 0.0 ? 1.0 : scale, 1, background, 0.0, flag, id);
  }
  bool addHatch(const kyrPline3d& boundary, const wchar_t* pattern, double angle, double scale, int32_t kind, uint32_t background,
                double spacing, int32_t id) override {
    kyrPline3dList list;
    list.Add(boundary);
    return addHatch(list, pattern, angle, scale, kind, background, spacing, id);
  }
  bool addHatch(const kyrPline3dList& boundaries, const wchar_t* pattern, double angle, double scale, int32_t kind, uint32_t background,
                double spacing, int32_t id) override {
    return hatch(boundaries, pattern, angle, scale, kind, background, spacing, false, id);
  }
  bool addText(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, const wchar_t* style, int h, int v, bool flag,
               int32_t id) override {
    kyrText t;
    if (!makeText(t, pos, dir, text, style, h, v, m_textHeight)) return false;
    if (flag) t.m_flags |= 1;
    return append(KyrEntityGeometry() = t, id);
  }
  bool addText(const KyGePoint3d& pos, double angle, const wchar_t* text, const wchar_t* style, int h, int v, bool flag, int32_t id) override {
    if (!std::isfinite(angle)) return false;
    return addText(pos, KyGeVector3d(std::cos(angle), std::sin(angle), 0.0), text, style, h, v, flag, id);
  }
  kyrPline3d addMText(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, double width, int32_t id) override {
    kyrPline3d outline;
    richText(pos, dir, text, 0, 0, width, true, id, &outline);
    return outline;
  }
  bool addRichText(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, int h, int anchor, double width, int, int,
                   int32_t id) override {
    std::vector<KyrRichTextPiece> pieces;
    if (!kyrLayRichText(pos, dir, text, h, anchor, width, richStyle(), &pieces, nullptr)) return false;
    for (const KyrRichTextPiece& p : pieces) {
      append(KyrEntityGeometry() = p.text, id);
      KyrEntityGeometry& e = (*m_target)[m_target->GetSize() - 1];
      if (!p.autoColor) e.setColor(int32_t(p.color & 0xFFFFFF));
      if (p.effects) e.extendedProps().setIProperty(kKyGeomPropTextEffects, int32_t(p.effects));
    }
    return true;
  }
  _kyrBoundBlock getRichTextBox(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, int h, int anchor, double width) override {
    KyGePoint3d corners[4];
    _kyrBoundBlock block(false);
    if (kyrLayRichText(pos, dir, text, h, anchor, width, richStyle(), nullptr, corners))
      for (const KyGePoint3d& c : corners) block.addPoint(c);
    return block;
  }
  KyrRichTextStyle richStyle() const {
    KyrRichTextStyle style;
    style.height = m_textHeight;
    style.widthFactor = m_widthFactor;
    style.oblique = m_oblique;
    style.textStyle = m_textStyle;
    return style;
  }
  double getTextWidth(const wchar_t* text, double height) override {
    return kyrTextWidth(text, height > 0.0 && std::isfinite(height) ? height : m_textHeight, m_widthFactor);
  }
  HRESULT getTextBox(_kyrBoundBlock& block, const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, int h, int v,
                     double height) override {
    kyrText t;
    RETERRIF(!makeText(t, pos, dir, text, nullptr, h, v, height > 0.0 && std::isfinite(height) ? height : m_textHeight), E_INVALIDARG);
    KyGePoint3d corners[4];
    t.Prepare(corners);
    block = _kyrBoundBlock(false);
    for (const KyGePoint3d& c : corners) block.addPoint(c);
    return S_OK;
  }
  bool addArrow(const KyGePoint3d& p1, const KyGePoint3d& p2, int32_t code, double size, double width, int32_t id) override {
    if (!finite(p1) || !finite(p2) || !std::isfinite(size) || size <= 0.0 || !std::isfinite(width)) return false;
    const KyGeVector3d d = p1 - p2;
    if (d.isZeroLength()) return false;
    return append(KyrEntityGeometry() = kyrArrow(p1, d.normal(), code, size, width), id);
  }
  bool addLeader(const KyGePoint3d& end, const KyGePoint3d& attach, int32_t code, double size, double width, int32_t id) override {
    if (!addLine(attach, end, 0.0, id)) return false;
    return addArrow(end, attach, code, size, width, id);
  }
  bool layAlongCurve(const KyGeCurve3d& curve, const kyrGeomEntArray& group, int32_t, double step, double firstOffset, bool align,
                     int32_t id) override {
    if (group.IsEmpty() || !std::isfinite(step) || step <= 0.0 || !std::isfinite(firstOffset)) return false;
    KyGeInterval range;
    curve.getInterval(range);
    const double length = curve.length(range.lowerBound(), range.upperBound());
    if (!std::isfinite(length) || length <= 0.0) return false;
    kyrRepeatedShape shape;
    shape.m_shape = group[0];
    shape.m_values[0] = step;
    shape.m_values[1] = firstOffset;
    int copies = 0;
    for (double at = std::max(firstOffset, 0.0); at <= length + 1e-9 && copies < 100000; at += step, ++copies) {
      const double param = curve.paramAtLength(range.lowerBound(), at);
      const KyGePoint3d p = curve.evalPoint(param);
      KyGeVector3d x = align ? curve.getDerivative(param, 1) : KyGeVector3d::kXAxis;
      x = x.isZeroLength() ? KyGeVector3d::kXAxis : x.normal();
      const KyGeVector3d y = KyGeVector3d::kZAxis.crossProduct(x);
      KyGeMatrix3d m;
      m.setCoordSystem(p, x, y.isZeroLength() ? KyGeVector3d::kYAxis : y.normal(), KyGeVector3d::kZAxis);
      for (const KyrEntityGeometry& e : group) {
        KyrEntityGeometry copy(e);
        copy.transformBy(m);
        shape.m_copies.Add(copy);
      }
    }
    shape.m_values[2] = copies;
    return append(KyrEntityGeometry() = shape, id);
  }

 private:
  bool append(const KyrEntityGeometry& entry, int32_t id) {
    const int32_t i = m_target->Add(entry);
    KyrEntityGeometry& e = (*m_target)[i];
    e.setColor(int32_t(m_color));
    e.setLineType(m_lineType);
    e.setLineWeight(m_lineWeight);
    if (id != -1) e.extendedProps().setIProperty(kKyGeomPropDrawId, id);
    return true;
  }

  bool makeText(kyrText& t, const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, const wchar_t* style, int h, int v,
                double height) const {
    if (!finite(pos) || !finite(dir) || h < 0 || h > 2 || v < 0 || v > 2) return false;
    t = kyrText(text ? text : L"", pos, height, dir.isZeroLength() ? KyGeVector3d::kXAxis : dir, h, v);
    t.m_style = style ? KyrStringW(style) : m_textStyle;
    t.m_widthFactor = m_widthFactor;
    t.m_oblique = m_oblique;
    t.Prepare();
    return true;
  }

  // Splits text into lines of at most width (0: only at line breaks).
  std::vector<std::wstring> wrap(const wchar_t* text, double width) const {
    std::vector<std::wstring> lines;
    std::wstring all(text ? text : L"");
    size_t start = 0;
    while (true) {
      const size_t br = all.find(L'\n', start);
      const std::wstring para = all.substr(start, br == std::wstring::npos ? std::wstring::npos : br - start);
      if (width <= 0.0) {
        lines.push_back(para);
      } else {
        std::wstring line;
        size_t i = 0;
        while (i <= para.size()) {
          const size_t sp = para.find(L' ', i);
          const std::wstring word = para.substr(i, sp == std::wstring::npos ? std::wstring::npos : sp - i);
          const std::wstring candidate = line.empty() ? word : line + L' ' + word;
          if (!line.empty() && kyrTextWidth(candidate.c_str(), m_textHeight, m_widthFactor) > width) {
            lines.push_back(line);
            line = word;
          } else {
            line = candidate;
          }
          if (sp == std::wstring::npos) break;
          i = sp + 1;
        }
        lines.push_back(line);
      }
      if (br == std::wstring::npos) break;
      start = br + 1;
    }
    return lines;
  }

  bool richText(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, int h, int anchor, double width, bool draw, int32_t id,
                kyrPline3d* outline) {
    if (!finite(pos) || !finite(dir) || h < 0 || h > 2 || anchor < 0 || anchor > 2 || !std::isfinite(width)) return false;
    const KyGeVector3d x = dir.isZeroLength() ? KyGeVector3d::kXAxis : dir.normal();
    const KyGeVector3d y = KyGeVector3d::kZAxis.crossProduct(x).isZeroLength() ? KyGeVector3d::kYAxis : KyGeVector3d::kZAxis.crossProduct(x).normal();
    const std::vector<std::wstring> lines = wrap(text, width);
    double boxWidth = width > 0.0 ? width : 0.0;
    for (const std::wstring& l : lines) boxWidth = std::max(boxWidth, kyrTextWidth(l.c_str(), m_textHeight, m_widthFactor));
    const double boxHeight = m_textHeight * (kLineSpacing * double(lines.size() - 1) + 1.0);
    const double top = anchor == 0 ? 0.0 : anchor == 1 ? boxHeight / 2 : boxHeight;  // from pos up to the top edge
    const KyGePoint3d topLeft = pos + y * top;
    if (draw) {
      for (size_t i = 0; i < lines.size(); ++i) {
        const double lineX = h == 0 ? 0.0 : h == 1 ? boxWidth / 2 : boxWidth;
        const KyGePoint3d at = topLeft + x * lineX - y * (m_textHeight * (kLineSpacing * double(i) + 1.0));
        addText(at, x, lines[i].c_str(), nullptr, h, 2, false, id);
      }
    }
    if (outline) {
      outline->reset();
      const KyGePoint3d bl = topLeft - y * boxHeight;
      const KyGePoint3d c[4] = {bl, bl + x * boxWidth, topLeft + x * boxWidth, topLeft};
      outline->set(c, 4);
      outline->setClosed(true);
    }
    return true;
  }

  bool hatch(const kyrPline3dList& boundaries, const wchar_t* pattern, double angle, double scale, int32_t kind, uint32_t background,
             double spacing, bool flag, int32_t id) {
    kyrHatch h;
    h.m_pattern = pattern && *pattern ? pattern : L"SOLID";
    h.m_bSolid = h.m_pattern.CompareNoCase(L"SOLID") == 0;
    h.m_angle = std::isfinite(angle) ? angle : 0.0;
    h.m_scale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
    h.m_spacing = std::isfinite(spacing) && spacing > 0.0 ? spacing : 1.0;
    h.m_bDouble = flag;
    h.m_patternKind = kind == 2 ? 2 : 1;
    h.m_background = background;
    for (const kyrPline3d& loop : boundaries) h.addLoop(loop);
    if (h.m_loops.IsEmpty()) return false;
    return append(KyrEntityGeometry() = h, id);
  }

  kyrGeomEntArray m_own;
  kyrGeomEntArray* m_target = &m_own;
  uint32_t m_color = kKyrColorByBlock;
  int32_t m_lineWeight = kKyrLineWeightByBlock;
  int32_t m_lineType = 0;
  double m_lineTypeScale = 0.0;
  KyrStringW m_textStyle;
  double m_textHeight = 2.5;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  int32_t m_mode = 0;
  int32_t m_viewCode = 0;
};
}  // namespace

IKyGeometryBuilder* kyrCreateGeometryBuilder() {
  try {
    return new CKyGeometryBuilder();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

HRESULT kyrCreateGeometryBuilderObject(IKyObject** object) { return CreateAnything<CKyGeometryBuilder>(object); }
