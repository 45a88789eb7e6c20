// The RTF writer of the rich-edit control: the subset it reads back to the same runs. Every
// paragraph starts with \pard and its properties; each run writes only what changed since the one
// before; links are hyperlink fields.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "kyui/kyui_richtext.h"

namespace {

class RtfWriter {
 public:
  RtfWriter(const KyRichText& doc, int start, int end, UINT codePage)
      : m_doc(doc), m_start(start), m_end(end), m_codePage(codePage), m_charsPage(codePage) {}

  std::string run() {
    collectTables();
    m_out.reserve(size_t(m_end - m_start) + 256);
    m_out += "{\\rtf1\\ansi\\ansicpg" + std::to_string(m_codePage) + "\\deff0{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
      m_out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(m_fonts[i].second) + ' ';
      text(m_fonts[i].first);
      m_out += ";}";
    }
    m_out += "}\r\n{\\colortbl ;";
    for (COLORREF c : m_colors)
      m_out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" + std::to_string((c >> 16) & 0xFF) + ';';
    m_out += "}\r\n\\uc1";
    body();
    // The empty paragraph after a final mark has properties of its own.
    if (m_end == m_doc.length() && (m_end == 0 || m_doc.at(m_end - 1) == kKyRichParagraphMark)) paragraph(m_doc.lastParaFormat());
    m_out += "}\r\n";
    return std::move(m_out);
  }

 private:
  void collectTables() {
    m_doc.forEachRun(m_start, m_end, [&](int, int, const KyRichCharFormat& f) {
      fontIndex(f);
      colorIndex(f);
    });
    if (m_fonts.empty()) fontIndex(KyRichCharFormat{});
  }

  int fontIndex(const KyRichCharFormat& f) {
    const BYTE charset = f.charset;
    for (size_t i = 0; i < m_fonts.size(); ++i)
      if (m_fonts[i].first == f.face && m_fonts[i].second == charset) return int(i);
    m_fonts.emplace_back(f.face, charset);
    return int(m_fonts.size()) - 1;
  }

  int colorIndex(const KyRichCharFormat& f) {
    if (f.effects & CFE_AUTOCOLOR) return 0;
    auto it = std::find(m_colors.begin(), m_colors.end(), f.color);
    if (it != m_colors.end()) return int(it - m_colors.begin()) + 1;
    m_colors.push_back(f.color);
    return int(m_colors.size());
  }

  void word(const char* w, long value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "\\%s%ld ", w, value);
    m_out += buf;
  }
  void word(const char* w) {
    m_out += '\\';
    m_out += w;
    m_out += ' ';
  }

  void body() {
    bool newParagraph = true;
    for (int i = m_start; i < m_end;) {
      if (newParagraph) {
        paragraph(m_doc.paraFormat(i));
        newParagraph = false;
      }
      const uint32_t fi = m_doc.charFormatIndex(i);
      int j = i + 1;
      // A run stops after a paragraph mark so that the next paragraph writes its properties.
      while (j < m_end && m_doc.charFormatIndex(j) == fi && m_doc.at(j - 1) != kKyRichParagraphMark) ++j;
      const KyRichCharFormat& f = m_doc.charFormatAt(fi);
      const bool link = (f.effects & CFE_LINK) != 0;
      if (link && !m_inLink) openLink();
      else if (!link && m_inLink) closeLink();
      format(f);
      for (int k = i; k < j; ++k) {
        const wchar_t c = m_doc.at(k);
        if (c == kKyRichParagraphMark) {
          // A link's mark stays in its field; the next paragraph's properties come after it.
          m_out += "\\par\r\n";
          if (m_inLink) closeLink();
          newParagraph = true;
        } else {
          character(c);
        }
      }
      i = j;
    }
    if (m_inLink) closeLink();
  }

  void paragraph(const KyRichParaFormat& p) {
    m_out += "\\pard";
    const long first = -p.offset, left = p.startIndent + p.offset;
    if (left) word("li", left);
    if (first) word("fi", first);
    if (p.rightIndent) word("ri", p.rightIndent);
    if (p.alignment == PFA_RIGHT) word("qr");
    if (p.alignment == PFA_CENTER) word("qc");
    if (p.alignment == PFA_JUSTIFY) word("qj");
    for (LONG t : p.tabs) word("tx", t);
    if (p.spaceBefore) word("sb", p.spaceBefore);
    if (p.spaceAfter) word("sa", p.spaceAfter);
    if (p.lineRule == 1 || p.lineRule == 2 || p.lineRule == 5) {
      word("sl", long(p.lineTwentieths()) * 12);
      word("slmult", 1);
    } else if (p.lineRule == 3 && p.lineSpacing) {
      word("sl", p.lineSpacing);
      word("slmult", 0);
    } else if (p.lineRule == 4 && p.lineSpacing) {
      word("sl", -long(p.lineSpacing));
      word("slmult", 0);
    }
    if (m_out.back() != ' ') m_out += ' ';
  }

  void effect(DWORD now, DWORD was, DWORD bit, const char* on, const char* off) {
    if ((now & bit) == (was & bit) && m_known) return;
    word((now & bit) ? on : off);
  }

  void format(const KyRichCharFormat& f) {
    const KyRichCharFormat& w = m_current;
    effect(f.effects, w.effects, CFE_BOLD, "b", "b0");
    effect(f.effects, w.effects, CFE_ITALIC, "i", "i0");
    effect(f.effects, w.effects, CFE_UNDERLINE, "ul", "ulnone");
    effect(f.effects, w.effects, CFE_STRIKEOUT, "strike", "strike0");
    effect(f.effects, w.effects, CFE_PROTECTED, "protect", "protect0");
    effect(f.effects, w.effects, CFE_HIDDEN, "v", "v0");
    effect(f.effects, w.effects, CFE_EMBOSS, "embo", "embo0");
    effect(f.effects, w.effects, CFE_IMPRINT, "impr", "impr0");
    const DWORD script = f.effects & (CFE_SUPERSCRIPT | CFE_SUBSCRIPT);
    if (!m_known || script != (w.effects & (CFE_SUPERSCRIPT | CFE_SUBSCRIPT)))
      word(script & CFE_SUPERSCRIPT ? "super" : script & CFE_SUBSCRIPT ? "sub" : "nosupersub");
    // Offsets are written in half points; the odd twips of an offset are not kept.
    if (!m_known || f.offset != w.offset) word(f.offset < 0 ? "dn" : "up", std::abs(f.offset) / 10);
    if (!m_known || f.height != w.height) word("fs", std::max<long>(1, f.height / 10));
    if (!m_known || f.face != w.face || f.charset != w.charset) word("f", fontIndex(f));
    const bool autoColor = f.effects & CFE_AUTOCOLOR;
    if (!m_known || autoColor != bool(w.effects & CFE_AUTOCOLOR) || (!autoColor && f.color != w.color)) word("cf", colorIndex(f));
    m_current = f;
    m_known = true;
    m_charsPage = pageOf(f.charset);
  }

  // Readers take \'xx in the code page of the font's character set.
  UINT pageOf(BYTE charset) const { return charset == 0 ? 1252 : charset == 204 ? 1251 : m_codePage; }

  void openLink() {
    m_out += "{\\field{\\*\\fldinst{HYPERLINK \"\"}}{\\fldrslt{";
    m_saved = m_current;
    m_savedKnown = m_known;
    m_inLink = true;
  }
  void closeLink() {
    m_out += "}}}";
    m_current = m_saved;
    m_known = m_savedKnown;
    m_charsPage = pageOf(m_current.charset);
    m_inLink = false;
  }

  void hex(unsigned char b) {
    static const char kHex[] = "0123456789abcdef";
    m_out += "\\'";
    m_out += kHex[b >> 4];
    m_out += kHex[b & 15];
  }

  void unicodeUnit(unsigned u) {
    m_out += "\\u" + std::to_string(int(int16_t(uint16_t(u)))) + '?';
  }

  void character(wchar_t c) {
    switch (c) {
      case L'\\': m_out += "\\\\"; return;
      case L'{': m_out += "\\{"; return;
      case L'}': m_out += "\\}"; return;
      case L'\t': m_out += "\\tab "; return;
      case kKyRichLineBreak: m_out += "\\line "; return;
      default: break;
    }
    if (c >= 0x20 && c < 0x80) return void(m_out += char(c));
    unsigned char b = 0;
    if (c >= 0x80 && m_charsPage != 65001 && kyrCodePageByte(c, m_charsPage, &b)) return hex(b);
    const unsigned u = unsigned(c);
    if (u > 0xFFFF) {
      const unsigned v = u - 0x10000;
      unicodeUnit(0xD800 + (v >> 10));
      unicodeUnit(0xDC00 + (v & 0x3FF));
      return;
    }
    unicodeUnit(u);
  }

  // Font names are read before their font's character set applies: in the text's code page.
  void text(const std::wstring& s) {
    const UINT page = m_charsPage;
    m_charsPage = m_codePage;
    for (wchar_t c : s) character(c);
    m_charsPage = page;
  }

  const KyRichText& m_doc;
  int m_start, m_end;
  UINT m_codePage;
  std::string m_out;
  std::vector<std::pair<std::wstring, BYTE>> m_fonts;
  std::vector<COLORREF> m_colors;
  KyRichCharFormat m_current, m_saved;
  bool m_known = false, m_savedKnown = false;
  bool m_inLink = false;
  UINT m_charsPage = 0;
};

}  // namespace

std::string kyRtfWrite(const KyRichText& doc, int start, int end, UINT codePage) {
  doc.clampRange(start, end);
  if (!kyrKnownCodePage(codePage)) codePage = kKyrDefaultAnsiCodePage;
  return RtfWriter(doc, start, end, codePage).run();
}
