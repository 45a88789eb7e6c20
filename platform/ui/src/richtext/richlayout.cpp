// The line layout of rich text.
#include <algorithm>
#include <cmath>

#include "kyrcore/kyrTextAdvance.h"
#include "kyui/kyui_richlayout.h"

namespace {

bool isBreak(wchar_t c) { return c == kKyRichParagraphMark || c == kKyRichLineBreak; }
bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

double nextTab(const KyRichParaFormat& p, double x) {
  for (LONG t : p.tabs)
    if (double(t) > x + 1e-9) return double(t);
  return (std::floor(x / kKyRichDefaultTab) + 1.0) * kKyRichDefaultTab;
}

class LineBuilder {
 public:
  LineBuilder(const KyRichText& doc, double wrap, double widthFactor) : m_doc(doc), m_wrap(wrap), m_factor(widthFactor) {}

  KyRichLayout run() {
    KyRichLayout out;
    out.wrapWidth = m_wrap;
    double y = 0.0;
    const int n = m_doc.length();
    int pos = 0;
    bool firstLine = true;
    do {
      const int paraEnd = m_doc.paragraphEnd(pos);
      const KyRichParaFormat& pf = m_doc.paraFormat(pos);
      bool paraFirst = true;
      int p = pos;
      do {
        KyRichLine line = layLine(p, paraEnd, pf, paraFirst);
        if (!firstLine) y += gapBefore(pf, line, paraFirst);
        line.top = y;
        y += line.height;
        out.width = std::max(out.width, line.left + line.width);
        p = line.end;
        out.lines.push_back(std::move(line));
        firstLine = false;
        paraFirst = false;
      } while (p < paraEnd);
      // A final mark opens an empty last paragraph, which has a line of its own.
      if (paraEnd == n && n > 0 && m_doc.at(n - 1) == kKyRichParagraphMark && pos < n) {
        pos = n;
        KyRichLine last = layLine(n, n, m_doc.lastParaFormat(), true);
        y += gapBefore(m_doc.lastParaFormat(), last, true);
        last.top = y;
        y += last.height;
        out.lines.push_back(std::move(last));
        break;
      }
      pos = paraEnd;
    } while (pos < n);
    out.height = y;
    return out;
  }

 private:
  // What line spacing and paragraph spaces add above a line.
  double gapBefore(const KyRichParaFormat& pf, const KyRichLine& line, bool paraFirst) const {
    double gap = 0.0;
    if (paraFirst) gap += double(pf.spaceBefore) + m_prevSpaceAfter;
    switch (pf.lineRule) {
      case 3: gap += std::max(0.0, double(pf.lineSpacing) - line.height); break;
      case 4: gap += double(pf.lineSpacing) - line.height; break;
      default: gap += line.height * (double(pf.lineTwentieths()) / 20.0 - 1.0); break;
    }
    return gap;
  }

  KyRichLine layLine(int start, int paraEnd, const KyRichParaFormat& pf, bool paraFirst) {
    KyRichLine line;
    line.start = start;
    const double indent = double(paraFirst ? pf.startIndent : pf.startIndent + pf.offset);
    const double avail = m_wrap > 0.0 ? std::max(0.0, m_wrap - indent - double(pf.rightIndent)) : 0.0;
    double x = 0.0;
    int end = start;
    int lastBreak = -1;  // the index after the last blank that may end the line
    while (end < paraEnd) {
      const wchar_t c = m_doc.at(end);
      if (isBreak(c)) {
        ++end;
        break;
      }
      const KyRichCharFormat& f = m_doc.charFormat(end);
      double next = x;
      if (c == L'\t' && !(f.effects & CFE_HIDDEN)) next = nextTab(pf, indent + x) - indent;
      else next = x + kyRichCharWidth(f, c, m_factor);
      if (m_wrap > 0.0 && !isBlank(c) && next > avail + 1e-9 && end > start) {
        if (lastBreak > start) end = lastBreak;
        break;
      }
      x = next;
      ++end;
      if (isBlank(c)) lastBreak = end;
    }
    line.end = end;
    pieces(line, pf, indent);
    m_prevSpaceAfter = line.end == paraEnd ? double(pf.spaceAfter) : 0.0;
    // Alignment places the line's own width, blanks at its end hanging.
    const double shift = m_wrap > 0.0 && pf.alignment == PFA_CENTER ? (avail - line.width) / 2
                         : m_wrap > 0.0 && pf.alignment == PFA_RIGHT ? avail - line.width
                                                                      : 0.0;
    line.left = indent + std::max(0.0, shift);
    for (KyRichPiece& piece : line.pieces) piece.x += line.left;
    return line;
  }

  void pieces(KyRichLine& line, const KyRichParaFormat& pf, double indent) {
    double x = 0.0, above = 0.0, below = 0.0, visibleEnd = 0.0;
    bool any = false;
    for (int i = line.start; i < line.end;) {
      const uint32_t fi = m_doc.charFormatIndex(i);
      int j = i;
      KyRichPiece piece;
      piece.start = i;
      piece.x = x;
      // A tab is a piece of its own, so that every other piece is measured by its characters.
      while (j < line.end && m_doc.charFormatIndex(j) == fi && !(j > i && (m_doc.at(j) == L'\t' || m_doc.at(j - 1) == L'\t'))) {
        const wchar_t c = m_doc.at(j);
        const KyRichCharFormat& f = m_doc.charFormatAt(fi);
        if (c == L'\t' && !(f.effects & CFE_HIDDEN)) x = nextTab(pf, indent + x) - indent;
        else x += kyRichCharWidth(f, c, m_factor);
        if (!isBlank(c) && !isBreak(c) && !(f.effects & CFE_HIDDEN)) visibleEnd = x;
        ++j;
      }
      piece.end = j;
      piece.width = x - piece.x;
      kyRichCharMetrics(m_doc.charFormatAt(fi), &piece.height, &piece.rise);
      above = std::max(above, piece.rise + piece.height);
      below = std::min(below, piece.rise);
      any = true;
      line.pieces.push_back(piece);
      i = j;
    }
    if (!any) {
      // An empty line is as tall as the format its mark (or the text's end) would have.
      double h = 0.0, rise = 0.0;
      kyRichCharMetrics(m_doc.charFormat(std::min(line.start, m_doc.length() - 1)), &h, &rise);
      above = std::max(0.0, rise + h);
      below = std::min(0.0, rise);
    }
    line.width = visibleEnd;
    line.baseline = above;
    line.height = above - below;
  }

  const KyRichText& m_doc;
  double m_wrap, m_factor;
  double m_prevSpaceAfter = 0.0;
};

}  // namespace

void kyRichCharMetrics(const KyRichCharFormat& f, double* height, double* rise) {
  const double h = double(f.height);
  if (f.effects & CFE_SUPERSCRIPT) *height = h * 2.0 / 3.0, *rise = h / 3.0;
  else if (f.effects & CFE_SUBSCRIPT) *height = h * 2.0 / 3.0, *rise = -h / 6.0;
  else *height = h, *rise = double(f.offset);
}

double kyRichCharWidth(const KyRichCharFormat& f, wchar_t c, double widthFactor) {
  if ((f.effects & CFE_HIDDEN) || isBreak(c)) return 0.0;
  double h = 0.0, rise = 0.0;
  kyRichCharMetrics(f, &h, &rise);
  return kyrCharAdvanceRule(c, h, widthFactor);
}

KyRichLayout kyRichLayout(const KyRichText& doc, double wrapWidth, double widthFactor) {
  return LineBuilder(doc, std::isfinite(wrapWidth) ? wrapWidth : 0.0, widthFactor).run();
}

int KyRichLayout::lineFromChar(int pos) const {
  if (lines.empty()) return 0;
  // The first line whose end lies beyond pos; a position at the very end belongs to the last line.
  auto it = std::upper_bound(lines.begin(), lines.end(), pos, [](int p, const KyRichLine& l) { return p < l.end; });
  if (it == lines.end()) return int(lines.size()) - 1;
  return int(it - lines.begin());
}

double KyRichLayout::xOfChar(const KyRichText& doc, int pos, double widthFactor) const {
  const KyRichLine& line = lines[size_t(lineFromChar(pos))];
  for (const KyRichPiece& piece : line.pieces) {
    if (pos < piece.start || pos >= piece.end) continue;
    double x = piece.x;
    for (int i = piece.start; i < pos; ++i) {
      const wchar_t c = doc.at(i);
      if (c == L'\t') return piece.x + piece.width;  // a tab's stop is not kept per character
      x += kyRichCharWidth(doc.charFormat(i), c, widthFactor);
    }
    return x;
  }
  return line.left + line.width;
}

int KyRichLayout::charFromPoint(const KyRichText& doc, double x, double y, double widthFactor) const {
  if (lines.empty()) return 0;
  size_t li = 0;
  while (li + 1 < lines.size() && y >= lines[li].top + lines[li].height) ++li;
  const KyRichLine& line = lines[li];
  int last = line.end;
  if (last > line.start && isBreak(doc.at(last - 1))) --last;
  for (int i = line.start; i < last; ++i) {
    const double left = xOfChar(doc, i, widthFactor);
    const double w = kyRichCharWidth(doc.charFormat(i), doc.at(i), widthFactor);
    if (x < left + w / 2) return i;
  }
  return last;
}
