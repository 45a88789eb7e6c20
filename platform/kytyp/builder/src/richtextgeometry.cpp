// Rich text laid out by the rich-edit layout and turned into text entries.
#include "kytyp/kyrRichTextGeometry.h"

#include <algorithm>
#include <cmath>

#include "kyui/kyui_richlayout.h"

namespace {

constexpr double kTwipsOfHeight = 200.0;  // the character the builder's text height stands for

bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const KyGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

KyRichText documentOf(const wchar_t* text) {
  KyRichText doc;
  const std::wstring_view t = text ? text : L"";
  if (kyRtfReadWide(t, doc)) {
    // A final paragraph mark closes the last paragraph; it opens no empty line in a drawing.
    const int n = doc.length();
    if (n > 0 && doc.at(n - 1) == kKyRichParagraphMark) {
      const KyRichParaFormat last = doc.paraFormat(n - 1);
      doc.replace(n - 1, n, std::wstring_view(), doc.charFormat(n - 1));
      doc.setLastParaFormat(last);
    }
    return doc;
  }
  KyRichCharFormat plain;
  plain.height = LONG(kTwipsOfHeight);
  doc.replace(0, 0, t, plain);
  KyRichParaFormat para;
  para.lineRule = 1;  // plain text lines stand one and a half heights apart
  doc.setParaFormat(0, -1, para);
  return doc;
}

bool drawn(wchar_t c) { return c != kKyRichParagraphMark && c != kKyRichLineBreak && c != L'\t'; }

// The pieces of a line as text entries, without tabs, breaks, hidden characters or hanging blanks.
void piecesOfLine(const KyRichText& doc, const KyRichLine& line, double lineShift, double scale, const KyGePoint3d& topLeft,
                  const KyGeVector3d& x, const KyGeVector3d& y, const KyrRichTextStyle& style, std::vector<KyrRichTextPiece>& out) {
  int lastVisible = line.start;
  for (int i = line.start; i < line.end; ++i)
    if (drawn(doc.at(i)) && doc.at(i) != L' ' && !(doc.charFormat(i).effects & CFE_HIDDEN)) lastVisible = i + 1;
  for (const KyRichPiece& piece : line.pieces) {
    const KyRichCharFormat& f = doc.charFormat(piece.start);
    int end = std::min(piece.end, lastVisible);
    while (end > piece.start && !drawn(doc.at(end - 1))) --end;
    if ((f.effects & CFE_HIDDEN) || end <= piece.start || !drawn(doc.at(piece.start))) continue;
    KyrRichTextPiece p;
    const double baseline = line.top + line.baseline - piece.rise;
    const KyGePoint3d at = topLeft + x * ((lineShift + piece.x) * scale) - y * (baseline * scale);
    p.text = kyrText(doc.text(piece.start, end).c_str(), at, piece.height * scale, x, 0, 2);
    p.text.m_widthFactor = style.widthFactor;
    p.text.m_oblique = style.oblique;
    p.text.m_style = style.textStyle;
    p.text.Prepare();
    p.autoColor = (f.effects & CFE_AUTOCOLOR) != 0;
    p.color = f.color;
    p.effects = f.effects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE);
    out.push_back(std::move(p));
  }
}

}  // namespace

bool kyrLayRichText(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, int hAlign, int anchor, double width,
                    const KyrRichTextStyle& style, std::vector<KyrRichTextPiece>* pieces, KyGePoint3d corners[4]) {
  if (!finite(pos) || !finite(dir) || hAlign < 0 || hAlign > 2 || anchor < 0 || anchor > 2 || !std::isfinite(width)) return false;
  if (!std::isfinite(style.height) || style.height <= 0.0 || !std::isfinite(style.widthFactor) || style.widthFactor <= 0.0) return false;
  const KyGeVector3d x = dir.isZeroLength() ? KyGeVector3d::kXAxis : dir.normal();
  const KyGeVector3d cross = KyGeVector3d::kZAxis.crossProduct(x);
  const KyGeVector3d y = cross.isZeroLength() ? KyGeVector3d::kYAxis : cross.normal();
  const double scale = style.height / kTwipsOfHeight;  // drawing units per twip
  const KyRichText doc = documentOf(text);
  const double wrap = width > 0.0 ? width / scale : 0.0;
  const KyRichLayout layout = kyRichLayout(doc, wrap, style.widthFactor);
  const double boxWidth = std::max(wrap, layout.width);
  const double left = hAlign == 0 ? 0.0 : hAlign == 1 ? -boxWidth / 2 : -boxWidth;
  const double top = anchor == 0 ? 0.0 : anchor == 1 ? layout.height / 2 : layout.height;  // twips above pos
  const KyGePoint3d topLeft = pos + x * (left * scale) + y * (top * scale);
  if (corners) {
    const KyGePoint3d bl = topLeft - y * (layout.height * scale);
    corners[0] = bl;
    corners[1] = bl + x * (boxWidth * scale);
    corners[2] = topLeft + x * (boxWidth * scale);
    corners[3] = topLeft;
  }
  if (!pieces) return true;
  for (const KyRichLine& line : layout.lines) {
    // Lines of paragraphs without an alignment of their own take the caller's.
    const KyRichParaFormat& pf = doc.paraFormat(line.start);
    double shift = 0.0;
    if (pf.alignment == PFA_LEFT && hAlign != 0) {
      const double room = boxWidth - (line.left + line.width);
      shift = hAlign == 1 ? room / 2 : room;
    }
    piecesOfLine(doc, line, shift, scale, topLeft, x, y, style, *pieces);
  }
  return true;
}
