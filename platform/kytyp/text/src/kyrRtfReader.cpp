// Rich text format reader. Groups are tracked on a stack, never by recursion, so no input can
// exhaust the stack; bytes written as \'hh are read in the code page of the current font (Cyrillic
// and Western European pages; others as Latin-1).
#include "kyrRtfReader.h"

#include <cwchar>
#include <cwctype>
#include <map>
#include <vector>

#include "kyrRichText.h"
#include "wincompat/kyrcodepage.h"

namespace kyrtext {

namespace {

int codePageOfCharset(int charset, int fallback) {
  switch (charset) {
    case 0: return 1252;
    case 204: return 1251;
    default: return fallback;
  }
}

// Destinations whose text is not shown.
bool hiddenDestination(const std::wstring& word) {
  static const wchar_t* const kHidden[] = {L"fonttbl", L"colortbl", L"stylesheet", L"info", L"pict", L"object", L"header", L"headerl",
                                           L"headerr", L"headerf", L"footer", L"footerl", L"footerr", L"footerf", L"footnote",
                                           L"listtable", L"listoverridetable", L"rsidtbl", L"generator", L"xmlnstbl", L"themedata",
                                           L"colorschememapping", L"latentstyles", L"datastore", L"filetbl", L"revtbl", L"pgdsctbl"};
  for (const wchar_t* h : kHidden)
    if (word == h) return true;
  return false;
}

struct GroupState {
  bool hidden = false;
  bool fontTable = false;
  int script = 0;  // 0 normal, 1 superscript, 2 subscript
  int unicodeSkip = 1;
  int font = -1;
  bool first = true;  // nothing read in the group yet
};

class RtfReader {
 public:
  explicit RtfReader(const std::wstring& rtf) : m_in(rtf) {}

  std::wstring run() {
    m_groups.push_back(GroupState{});
    while (m_pos < m_in.size()) {
      const wchar_t c = m_in[m_pos++];
      if (c == L'{') {
        GroupState inner = m_groups.back();
        inner.first = true;
        m_groups.push_back(inner);
        continue;
      }
      if (c == L'}') {
        if (m_groups.size() > 1) m_groups.pop_back();
        continue;
      }
      if (c == L'\\') {
        control();
        continue;
      }
      state().first = false;
      if (c == L'\r' || c == L'\n') continue;
      if (c == L';' && state().fontTable) continue;
      emit(c);
    }
    // The last paragraph mark of a document ends it; it adds no empty line.
    while (!m_runs.empty() && m_runs.back().kind == RunKind::kLineBreak) m_runs.pop_back();
    std::wstring out;
    for (const Run& r : m_runs) {
      if (r.kind == RunKind::kSuperscript) out += superscript(r.text);
      else if (r.kind == RunKind::kSubscript) out += subscript(r.text);
      else if (r.kind == RunKind::kLineBreak) out += L"\r\n";
      else out += escape(r.text);
    }
    return out;
  }

 private:
  GroupState& state() { return m_groups.back(); }

  int codePage() const {
    const auto f = m_fontPages.find(m_groups.back().font);
    return f != m_fontPages.end() ? f->second : m_codePage;
  }

  void emit(wchar_t c) {
    if (m_skip > 0) {
      --m_skip;
      return;
    }
    if (state().hidden) return;
    const RunKind kind = state().script == 1 ? RunKind::kSuperscript : state().script == 2 ? RunKind::kSubscript : RunKind::kPlain;
    if (m_runs.empty() || m_runs.back().kind != kind) m_runs.push_back(Run{kind, {}, {}, true});
    m_runs.back().text += c;
  }

  void lineBreak() {
    m_skip = 0;
    if (!state().hidden) m_runs.push_back(Run{RunKind::kLineBreak, L"\r\n", {}, true});
  }

  void control() {
    if (m_pos >= m_in.size()) return;
    const wchar_t c = m_in[m_pos];
    const bool first = state().first;
    state().first = false;
    if (!std::iswalpha(c) || c > 0x7F) {
      ++m_pos;
      switch (c) {
        case L'*': state().hidden = true; return;
        case L'\'': hexByte(); return;
        case L'~': emit(0x00A0); return;
        case L'_': emit(L'-'); return;
        case L'-': return;
        case L'\r':
        case L'\n': lineBreak(); return;
        default: emit(c); return;  // \\ \{ \} and any other symbol stand for themselves
      }
    }
    std::wstring word;
    while (m_pos < m_in.size() && m_in[m_pos] < 0x80 && std::iswalpha(m_in[m_pos])) word += m_in[m_pos++];
    bool hasParam = false;
    long param = 0;
    const bool negative = m_pos < m_in.size() && m_in[m_pos] == L'-';
    if (negative) ++m_pos;
    while (m_pos < m_in.size() && m_in[m_pos] >= L'0' && m_in[m_pos] <= L'9') {
      if (param < 100000000) param = param * 10 + (m_in[m_pos] - L'0');
      hasParam = true;
      ++m_pos;
    }
    if (negative) param = -param;
    if (m_pos < m_in.size() && m_in[m_pos] == L' ') ++m_pos;
    onWord(word, hasParam, param, first);
  }

  // A UTF-16 unit; a surrogate pair becomes its one character, anything else unreadable U+FFFD.
  void unicode(long unit) {
    const long high = m_highSurrogate;
    m_highSurrogate = 0;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      m_highSurrogate = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF && high) return emit(wchar_t(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00)));
    emit(unit < 0 || unit > 0xFFFF || (unit >= 0xDC00 && unit <= 0xDFFF) ? wchar_t(0xFFFD) : wchar_t(unit));
  }

  void hexByte() {
    int value = 0, digits = 0;
    while (digits < 2 && m_pos < m_in.size() && std::iswxdigit(m_in[m_pos]) && m_in[m_pos] < 0x80) {
      const wchar_t h = m_in[m_pos++];
      value = value * 16 + (h <= L'9' ? h - L'0' : (h | 0x20) - L'a' + 10);
      ++digits;
    }
    if (digits) emit(kyrCodePageChar((unsigned char)value, UINT(codePage())));
  }

  void onWord(const std::wstring& w, bool hasParam, long param, bool first) {
    GroupState& s = state();
    if (first && hiddenDestination(w)) {
      s.hidden = true;
      s.fontTable = w == L"fonttbl";
      return;
    }
    if (w == L"par" || w == L"line" || w == L"sect" || w == L"page") return lineBreak();
    if (w == L"tab") return emit(L'\t');
    if (w == L"u" && hasParam) {
      unicode(param < 0 ? param + 65536 : param);
      m_skip = s.unicodeSkip;
      return;
    }
    if (w == L"uc" && hasParam) s.unicodeSkip = param < 0 ? 0 : int(param);
    else if (w == L"ansicpg" && hasParam) m_codePage = int(param);
    else if (w == L"f" && hasParam) s.font = int(param);
    else if (w == L"fcharset" && hasParam && s.fontTable) m_fontPages[s.font] = codePageOfCharset(int(param), m_codePage);
    else if (w == L"super") s.script = 1;
    else if (w == L"sub") s.script = 2;
    else if (w == L"up") s.script = hasParam && param == 0 ? 0 : 1;
    else if (w == L"dn") s.script = hasParam && param == 0 ? 0 : 2;
    else if (w == L"nosupersub" || w == L"plain") s.script = 0;
    else if (w == L"emdash") emit(0x2014);
    else if (w == L"endash") emit(0x2013);
    else if (w == L"bullet") emit(0x2022);
    else if (w == L"lquote") emit(0x2018);
    else if (w == L"rquote") emit(0x2019);
    else if (w == L"ldblquote") emit(0x201C);
    else if (w == L"rdblquote") emit(0x201D);
  }

  const std::wstring& m_in;
  size_t m_pos = 0;
  std::vector<GroupState> m_groups;
  std::vector<Run> m_runs;
  std::map<int, int> m_fontPages;
  int m_codePage = 1252;
  int m_skip = 0;  // characters left to skip after a \u
  long m_highSurrogate = 0;
};

}  // namespace

bool isRtf(const wchar_t* text) { return text && std::wcsncmp(text, L"{\\rtf", 5) == 0; }

std::wstring rtfToRich(const std::wstring& rtf) { return RtfReader(rtf).run(); }

}  // namespace kyrtext
