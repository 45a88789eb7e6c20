// The RTF reader of the rich-edit control. Groups live on a stack of states, never in recursion,
// and every count the input names is bounded, so no input can exhaust the stack or the memory
// beyond the size of the text it yields. What the control does not keep is skipped: unknown
// destinations, pictures, objects, tables of styles and lists, and any group marked \*.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "kyui/kyui_richtext.h"

using namespace std::literals;

namespace {

enum class Dest { kText, kSkip, kFontTable, kColorTable, kFieldInst, kFieldResult };

struct GroupState {
  KyRichCharFormat cf;
  KyRichParaFormat pf;
  Dest dest = Dest::kText;
  int unicodeSkip = 1;
  int font = -1;
  bool first = true;      // no word or text read in the group yet
  bool starred = false;   // \* seen at the start of the group
  bool link = false;      // inside the result of a hyperlink field
};

struct Font {
  std::wstring face;
  BYTE charset = 1;
};

bool skippedDestination(std::string_view w) {
  static constexpr std::string_view kSkipped[] = {
      "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
      "footerf", "footnote", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
      "colorschememapping", "latentstyles", "datastore", "filetbl", "revtbl", "pgdsctbl", "nonshppict", "shppict",
      "bkmkstart", "bkmkend", "annotation", "atnid", "atnauthor", "comment", "doccomm", "keywords", "operator",
      "title", "subject", "author", "company", "mmathPr", "fldtype", "datafield", "formfield", "xe", "tc", "txe"};
  for (std::string_view s : kSkipped)
    if (w == s) return true;
  return false;
}

UINT codePageOfCharset(int charset, UINT fallback) {
  switch (charset) {
    case 0: return 1252;
    case 204: return 1251;
    default: return fallback;
  }
}

COLORREF rgb(int r, int g, int b) { return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16); }

template <class CharT>
class RtfReader {
 public:
  RtfReader(std::basic_string_view<CharT> in, const KyRichCharFormat& base, UINT codePage)
      : m_in(in), m_base(base), m_codePage(codePage) {}

  void run(KyRichText& doc) {
    GroupState root;
    root.cf = m_base;
    m_groups.push_back(root);
    m_changed = true;
    while (m_pos < m_in.size()) {
      const unsigned c = unit(m_in[m_pos++]);
      if (c == '{') openGroup();
      else if (c == '}') closeGroup();
      else if (c == '\\') control();
      else if (c == '\r' || c == '\n') continue;
      else text(c);
    }
    flush();
    // The last paragraph has the properties in force where the text ended.
    m_doc.setLastParaFormat(m_lastIsPending ? m_pendingPf : m_lastPf);
    doc = std::move(m_doc);
  }

 private:
  static unsigned unit(CharT c) {
    if constexpr (sizeof(CharT) == 1) return static_cast<unsigned char>(c);
    else return static_cast<unsigned>(c);
  }
  GroupState& state() { return m_groups.back(); }

  void openGroup() {
    ++m_depth;
    if (m_depth > kKyRtfMaxDepth) return;
    m_groups.push_back(m_groups.back());
    m_groups.back().first = true;
    m_groups.back().starred = false;
    m_changed = true;
  }

  void closeGroup() {
    if (m_depth == 0) return;
    --m_depth;
    if (m_depth >= kKyRtfMaxDepth) return;
    if (m_groups.size() <= 1) return;
    if (state().dest == Dest::kFontTable && !m_fontName.empty()) endFont();
    if (m_groups.size() == 2) {
      m_lastPf = state().pf;
      m_lastIsPending = false;
    }
    m_groups.pop_back();
    m_changed = true;
  }

  // ---- text ----
  void text(unsigned c) {
    GroupState& s = state();
    s.first = false;
    wchar_t w;
    if constexpr (sizeof(CharT) == 1) w = c < 0x80 ? wchar_t(c) : kyrCodePageChar(static_cast<unsigned char>(c), codePage());
    else w = wchar_t(c);
    character(w);
  }

  // A character of the input, \'xx or \uN: it may be one a \uN asked to skip.
  void character(wchar_t w) {
    if (m_skip > 0) {
      --m_skip;
      return;
    }
    emit(w);
  }

  void emit(wchar_t w) {
    GroupState& s = state();
    switch (s.dest) {
      case Dest::kSkip: return;
      case Dest::kFontTable:
        if (w == L';') endFont();
        else if (m_fontName.size() < 64) m_fontName += w;
        return;
      case Dest::kColorTable:
        if (w == L';') endColor();
        return;
      case Dest::kFieldInst:
        if (m_fieldInst.size() < 256) m_fieldInst += w;
        return;
      default: break;
    }
    if (m_changed) {
      KyRichCharFormat cf = s.cf;
      if (s.link) cf.effects |= CFE_LINK;
      if (!m_pendingValid || cf != m_pendingCf || s.pf != m_pendingPf) {
        flush();
        m_pendingCf = cf;
        m_pendingPf = s.pf;
        m_pendingValid = true;
      }
      m_changed = false;
    }
    m_pending += w;
    m_lastIsPending = true;
  }

  void flush() {
    if (!m_pending.empty()) m_doc.append(m_pending, m_pendingCf, m_pendingPf);
    m_pending.clear();
  }

  UINT codePage() const {
    const int f = m_groups.back().font;
    for (const auto& [n, font] : m_fonts)
      if (n == f) return codePageOfCharset(font.charset, m_codePage);
    return m_codePage;
  }

  // ---- tables ----
  // Blanks around the name are no part of it, also where the name is cut to the face's length.
  void endFont() {
    size_t lead = 0;
    while (lead < m_fontName.size() && m_fontName[lead] == L' ') ++lead;
    std::wstring face = m_fontName.substr(lead, LF_FACESIZE - 1);
    while (!face.empty() && face.back() == L' ') face.pop_back();
    m_fontName.clear();
    const int n = state().font;
    for (auto& [k, font] : m_fonts)
      if (k == n) return void(font.face = face);
    if (m_fonts.size() < size_t(kKyRtfMaxTableEntries)) m_fonts.push_back({n, Font{face, m_fontCharset}});
  }

  void endColor() {
    if (m_colors.size() < size_t(kKyRtfMaxTableEntries))
      m_colors.push_back(m_colorSet ? std::optional<COLORREF>(rgb(m_red, m_green, m_blue)) : std::nullopt);
    m_red = m_green = m_blue = 0;
    m_colorSet = false;
  }

  const Font* font(int n) const {
    for (const auto& [k, f] : m_fonts)
      if (k == n) return &f;
    return nullptr;
  }

  // ---- control words ----
  void control() {
    if (m_pos >= m_in.size()) return;
    const unsigned c = unit(m_in[m_pos]);
    const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!isLetter) {
      ++m_pos;
      symbol(c);
      return;
    }
    char word[kKyRtfMaxWord + 1];
    int n = 0;
    while (m_pos < m_in.size()) {
      const unsigned l = unit(m_in[m_pos]);
      if (!((l >= 'a' && l <= 'z') || (l >= 'A' && l <= 'Z'))) break;
      if (n < kKyRtfMaxWord) word[n++] = char(l);
      ++m_pos;
    }
    word[n] = 0;
    bool hasParam = false, negative = false;
    long long param = 0;
    if (m_pos < m_in.size() && unit(m_in[m_pos]) == '-') negative = true, ++m_pos;
    int digits = 0;
    while (m_pos < m_in.size() && unit(m_in[m_pos]) >= '0' && unit(m_in[m_pos]) <= '9') {
      if (digits++ < 10) param = param * 10 + (unit(m_in[m_pos]) - '0');
      hasParam = true;
      ++m_pos;
    }
    param = std::clamp<long long>(negative ? -param : param, -2147483647LL, 2147483647LL);
    if (m_pos < m_in.size() && unit(m_in[m_pos]) == ' ') ++m_pos;
    const bool first = state().first;
    state().first = false;
    onWord(std::string_view(word, size_t(n)), hasParam, int(param), first);
  }

  void symbol(unsigned c) {
    GroupState& s = state();
    // \* keeps the group's first word first: it marks that word as an ignorable destination.
    if (c == '*') {
      if (s.first) s.starred = true;
      return;
    }
    s.first = false;
    switch (c) {
      case '\'': return hexByte();
      case '~': return character(0x00A0);
      case '_': return character(0x2011);
      case '-': return;
      case '\r':
      case '\n': return paragraph();
      case '\\':
      case '{':
      case '}': return character(wchar_t(c));
      default: return;  // other control symbols have no text
    }
  }

  void hexByte() {
    int value = 0, digits = 0;
    while (digits < 2 && m_pos < m_in.size()) {
      const unsigned h = unit(m_in[m_pos]);
      int v;
      if (h >= '0' && h <= '9') v = int(h - '0');
      else if (h >= 'a' && h <= 'f') v = int(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') v = int(h - 'A' + 10);
      else break;
      value = value * 16 + v;
      ++digits;
      ++m_pos;
    }
    if (digits) character(kyrCodePageChar(static_cast<unsigned char>(value), codePage()));
  }

  // A UTF-16 unit; a surrogate pair becomes its one character, a lone surrogate U+FFFD.
  void unicode(int value) {
    if (value < -32768 || value > 65535) return emit(wchar_t(0xFFFD));
    const unsigned u = unsigned(value < 0 ? value + 65536 : value);
    const unsigned high = m_highSurrogate;
    m_highSurrogate = 0;
    if (u >= 0xD800 && u <= 0xDBFF) {
      m_highSurrogate = u;
      return;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) {
      if (high) emit(wchar_t(0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00)));
      else emit(wchar_t(0xFFFD));
      return;
    }
    emit(wchar_t(u));
  }

  void paragraph() {
    m_skip = 0;
    emit(kKyRichParagraphMark);
  }

  void setEffect(DWORD bit, bool hasParam, int param) {
    KyRichCharFormat& cf = state().cf;
    if (hasParam && param == 0) cf.effects &= ~bit;
    else cf.effects |= bit;
    m_changed = true;
  }

  void onWord(std::string_view w, bool hasParam, int param, bool first) {
    GroupState& s = state();
    if (first && (s.starred || skippedDestination(w))) {
      if (w == "fldinst"sv) {
        s.dest = Dest::kFieldInst;
        m_fieldInst.clear();
      } else {
        s.dest = Dest::kSkip;
      }
      return;
    }
    if (s.dest == Dest::kSkip) return;
    if (w == "fonttbl"sv) return void(s.dest = Dest::kFontTable);
    if (w == "colortbl"sv) {
      s.dest = Dest::kColorTable;
      m_colors.clear();
      return;
    }
    // Font names may hold any character, written as the text writes it.
    if (s.dest == Dest::kFontTable) return void(characterWord(w, hasParam, param) || (fontWord(w, hasParam, param), true));
    if (s.dest == Dest::kColorTable) return colorWord(w, param);
    if (w == "fldinst"sv) {
      s.dest = Dest::kFieldInst;
      m_fieldInst.clear();
      return;
    }
    if (w == "fldrslt"sv) {
      s.dest = Dest::kFieldResult;
      s.link = isHyperlink();
      m_changed = true;
      return;
    }
    if (characterWord(w, hasParam, param)) return;
    if (formatWord(w, hasParam, param)) return;
    paragraphWord(w, hasParam, param);
  }

  bool isHyperlink() const {
    size_t i = 0;
    while (i < m_fieldInst.size() && m_fieldInst[i] == L' ') ++i;
    return m_fieldInst.compare(i, 9, L"HYPERLINK") == 0;
  }

  void fontWord(std::string_view w, bool hasParam, int param) {
    if (w == "f"sv && hasParam) {
      if (!m_fontName.empty()) endFont();
      state().font = param;
      m_fontCharset = 1;
    } else if (w == "fcharset"sv && hasParam) {
      m_fontCharset = BYTE(std::clamp(param, 0, 255));
    }
  }

  void colorWord(std::string_view w, int param) {
    if (w == "red"sv) m_red = param, m_colorSet = true;
    else if (w == "green"sv) m_green = param, m_colorSet = true;
    else if (w == "blue"sv) m_blue = param, m_colorSet = true;
  }

  // Words that stand for characters.
  bool characterWord(std::string_view w, bool hasParam, int param) {
    static constexpr std::pair<std::string_view, wchar_t> kChars[] = {
        {"tab", L'\t'},        {"line", kKyRichLineBreak}, {"emdash", 0x2014},    {"endash", 0x2013},
        {"bullet", 0x2022},    {"lquote", 0x2018},         {"rquote", 0x2019},    {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003},        {"enspace", 0x2002},   {"qmspace", 0x2005}};
    if (w == "par"sv || w == "sect"sv || w == "page"sv) return paragraph(), true;
    for (const auto& [name, c] : kChars)
      if (w == name) return character(c), true;
    if (w == "u"sv && hasParam) {
      unicode(param);
      m_skip = state().unicodeSkip;
      return true;
    }
    return false;
  }

  bool formatWord(std::string_view w, bool hasParam, int param) {
    GroupState& s = state();
    KyRichCharFormat& cf = s.cf;
    static constexpr std::pair<std::string_view, DWORD> kEffects[] = {
        {"b", CFE_BOLD},      {"i", CFE_ITALIC},  {"ul", CFE_UNDERLINE}, {"strike", CFE_STRIKEOUT},
        {"protect", CFE_PROTECTED}, {"v", CFE_HIDDEN}, {"embo", CFE_EMBOSS}, {"impr", CFE_IMPRINT}};
    for (const auto& [name, bit] : kEffects)
      if (w == name) return setEffect(bit, hasParam, param), true;
    m_changed = true;
    if (w == "ulnone"sv) cf.effects &= ~CFE_UNDERLINE;
    else if (w == "plain"sv) cf = m_base;
    else if (w == "super"sv) cf.effects = (cf.effects & ~CFE_SUBSCRIPT) | CFE_SUPERSCRIPT;
    else if (w == "sub"sv) cf.effects = (cf.effects & ~CFE_SUPERSCRIPT) | CFE_SUBSCRIPT;
    else if (w == "nosupersub"sv) cf.effects &= ~(CFE_SUPERSCRIPT | CFE_SUBSCRIPT);
    else if (w == "up"sv) cf.offset = std::clamp(hasParam ? param : 6, 0, 32767) * 10;
    else if (w == "dn"sv) cf.offset = -std::clamp(hasParam ? param : 6, 0, 32767) * 10;
    else if (w == "fs"sv && hasParam && param > 0) cf.height = std::min(param, 32767) * 10;
    else if (w == "cf"sv && hasParam) setColor(param);
    else if (w == "f"sv && hasParam) setFont(param);
    else if (w == "ansicpg"sv && hasParam) {
      if (kyrKnownCodePage(UINT(param))) m_codePage = UINT(param);
    } else if (w == "uc"sv && hasParam) s.unicodeSkip = std::clamp(param, 0, 10);
    else if (w == "deff"sv && hasParam) m_defaultFont = param;
    else return m_changed = false, false;
    return true;
  }

  void setColor(int n) {
    KyRichCharFormat& cf = state().cf;
    if (n <= 0 || size_t(n) >= m_colors.size() || !m_colors[size_t(n)]) {
      cf.effects |= CFE_AUTOCOLOR;
      cf.color = 0;
      return;
    }
    cf.effects &= ~CFE_AUTOCOLOR;
    cf.color = *m_colors[size_t(n)];
  }

  void setFont(int n) {
    state().font = n;
    if (const Font* f = font(n)) {
      state().cf.face = f->face;
      state().cf.charset = f->charset;
    }
  }

  void paragraphWord(std::string_view w, bool hasParam, int param) {
    KyRichParaFormat& pf = state().pf;
    const int value = std::clamp(param, -31680 * 10, 31680 * 10);
    m_changed = true;
    if (w == "pard"sv) pf = KyRichParaFormat{}, m_firstIndent = 0, m_leftIndent = 0;
    else if (w == "li"sv && hasParam) m_leftIndent = value, indents(pf);
    else if (w == "fi"sv && hasParam) m_firstIndent = value, indents(pf);
    else if (w == "ri"sv && hasParam) pf.rightIndent = value;
    else if (w == "ql"sv) pf.alignment = PFA_LEFT;
    else if (w == "qr"sv) pf.alignment = PFA_RIGHT;
    else if (w == "qc"sv) pf.alignment = PFA_CENTER;
    else if (w == "qj"sv) pf.alignment = PFA_JUSTIFY;
    else if (w == "tx"sv && hasParam) {
      if (pf.tabs.size() < size_t(MAX_TAB_STOPS)) pf.tabs.push_back(value);
    } else if (w == "sb"sv && hasParam) pf.spaceBefore = std::max(0, value);
    else if (w == "sa"sv && hasParam) pf.spaceAfter = std::max(0, value);
    else if (w == "sl"sv && hasParam) lineSpacing(pf, value, m_lineMultiple);
    else if (w == "slmult"sv) {
      m_lineMultiple = !hasParam || param != 0;
      lineSpacing(pf, m_lineValue, m_lineMultiple);
    } else m_changed = false;
  }

  // In RTF \li is the indent of the lines after the first and \fi the first line's offset from it.
  void indents(KyRichParaFormat& pf) const {
    pf.startIndent = m_leftIndent + m_firstIndent;
    pf.offset = -m_firstIndent;
  }

  void lineSpacing(KyRichParaFormat& pf, int value, bool multiple) {
    m_lineValue = value;
    // A multiple below one twentieth of a line is no spacing of its own.
    if (value == 0 || (multiple && std::abs(value) / 12 == 0)) {
      pf.lineRule = 0;
      pf.lineSpacing = 0;
    } else if (multiple) {
      pf.lineRule = 5;
      pf.lineSpacing = std::abs(value) / 12;  // 240 twips of \sl are one line, twenty twentieths
    } else {
      pf.lineRule = value < 0 ? 4 : 3;
      pf.lineSpacing = std::abs(value);
    }
  }

  std::basic_string_view<CharT> m_in;
  size_t m_pos = 0;
  KyRichCharFormat m_base;
  UINT m_codePage;
  std::vector<GroupState> m_groups;
  int m_depth = 0;
  KyRichText m_doc;
  std::wstring m_pending;
  KyRichCharFormat m_pendingCf;
  KyRichParaFormat m_pendingPf;
  KyRichParaFormat m_lastPf;
  bool m_lastIsPending = false;  // the last paragraph's properties are those of the pending run
  bool m_pendingValid = false;
  bool m_changed = true;
  int m_skip = 0;
  unsigned m_highSurrogate = 0;
  std::vector<std::pair<int, Font>> m_fonts;
  std::wstring m_fontName;
  BYTE m_fontCharset = 1;
  std::vector<std::optional<COLORREF>> m_colors;
  int m_red = 0, m_green = 0, m_blue = 0;
  bool m_colorSet = false;
  std::wstring m_fieldInst;
  int m_defaultFont = 0;
  int m_leftIndent = 0, m_firstIndent = 0;
  int m_lineValue = 0;
  bool m_lineMultiple = false;
};

template <class CharT>
bool startsRtf(std::basic_string_view<CharT> in) {
  static const char kHead[] = "{\\rtf";
  if (in.size() < 5) return false;
  for (size_t i = 0; i < 5; ++i)
    if (static_cast<unsigned>(in[i]) != static_cast<unsigned>(kHead[i])) return false;
  return true;
}

}  // namespace

bool kyRtfIs(std::string_view bytes) { return startsRtf(bytes); }
bool kyRtfIs(std::wstring_view text) { return startsRtf(text); }

bool kyRtfRead(std::string_view bytes, KyRichText& doc, const KyRichCharFormat& base, UINT codePage) {
  if (!startsRtf(bytes)) return false;
  RtfReader<char>(bytes, base, codePage).run(doc);
  return true;
}

bool kyRtfReadWide(std::wstring_view text, KyRichText& doc, const KyRichCharFormat& base) {
  if (!startsRtf(text)) return false;
  RtfReader<wchar_t>(text, base, kyrAnsiCodePage()).run(doc);
  return true;
}
