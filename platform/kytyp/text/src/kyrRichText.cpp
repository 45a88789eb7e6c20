// The rich form of the text object: escaping, parsing into runs, flattening.
#include "kyrRichText.h"

namespace kyrtext {

namespace {

bool escapable(wchar_t c) { return c == L'\\' || c == L'{' || c == L'}' || c == L'^' || c == L'_' || c == L'/' || c == L'#'; }

// The end (index of the closing brace) of a part whose content starts at from, or npos when the
// part is not well formed: an unescaped "{" or a line break comes first, or the text ends.
size_t partEnd(const std::wstring& s, size_t from) {
  for (size_t i = from; i < s.size(); ++i) {
    const wchar_t c = s[i];
    if (c == L'\\' && i + 1 < s.size() && escapable(s[i + 1])) {
      ++i;
      continue;
    }
    if (c == L'}') return i;
    if (c == L'{' || c == L'\n' || c == L'\r') return std::wstring::npos;
  }
  return std::wstring::npos;
}

// The position of the first unescaped "/" or "#" in s[from, to), or npos.
size_t separator(const std::wstring& s, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    if (s[i] == L'\\' && i + 1 < to && escapable(s[i + 1])) {
      ++i;
      continue;
    }
    if (s[i] == L'/' || s[i] == L'#') return i;
  }
  return std::wstring::npos;
}

std::wstring unescape(const std::wstring& s, size_t from, size_t to) {
  std::wstring out;
  for (size_t i = from; i < to; ++i) {
    if (s[i] == L'\\' && i + 1 < to && escapable(s[i + 1])) ++i;
    out += s[i];
  }
  return out;
}

void addPlain(std::vector<Run>& runs, wchar_t c) {
  if (runs.empty() || runs.back().kind != RunKind::kPlain) runs.push_back(Run{});
  runs.back().text += c;
}

// Index characters: the Unicode forms where every character has one, else the text as it is.
std::wstring indexText(const std::wstring& text, bool upper) {
  static const wchar_t kUpperDigits[] = L"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
  std::wstring out;
  for (wchar_t c : text) {
    if (c >= L'0' && c <= L'9') {
      out += upper ? kUpperDigits[c - L'0'] : wchar_t(0x2080 + (c - L'0'));
      continue;
    }
    const wchar_t* from = L"+-=()";
    size_t k = 0;
    while (from[k] && from[k] != c) ++k;
    if (!from[k]) return text;
    out += wchar_t((upper ? 0x207A : 0x208A) + k);
  }
  return out;
}

}  // namespace

std::wstring escape(const std::wstring& text, bool stackedPart) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'{' || c == L'}' || (stackedPart && (c == L'/' || c == L'#'))) out += L'\\';
    out += c;
  }
  return out;
}

std::wstring superscript(const std::wstring& text) { return L"^{" + escape(text) + L"}"; }
std::wstring subscript(const std::wstring& text) { return L"_{" + escape(text) + L"}"; }
std::wstring stacked(const std::wstring& upper, const std::wstring& lower, bool bar) {
  return L"{" + escape(upper, true) + (bar ? L"/" : L"#") + escape(lower, true) + L"}";
}

std::vector<Run> parse(const std::wstring& s) {
  std::vector<Run> runs;
  bool afterBrace = false;  // the last character read was an unescaped "{"
  for (size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    const bool doubled = afterBrace;
    afterBrace = false;
    if (c == L'\\' && i + 1 < s.size() && escapable(s[i + 1])) {
      addPlain(runs, s[++i]);
      continue;
    }
    if (c == L'\r' || c == L'\n') {
      const bool pair = c == L'\r' && i + 1 < s.size() && s[i + 1] == L'\n';
      runs.push_back(Run{RunKind::kLineBreak, pair ? L"\r\n" : std::wstring(1, c), {}, true});
      if (pair) ++i;
      continue;
    }
    if ((c == L'^' || c == L'_') && i + 1 < s.size() && s[i + 1] == L'{') {
      const size_t end = partEnd(s, i + 2);
      if (end != std::wstring::npos) {
        runs.push_back(Run{c == L'^' ? RunKind::kSuperscript : RunKind::kSubscript, unescape(s, i + 2, end), {}, true});
        i = end;
        continue;
      }
    }
    // "{{" belongs to fields: neither of its braces opens a stacked part (the first cannot, as a
    // part holds no unescaped brace).
    if (c == L'{' && !doubled) {
      const size_t end = partEnd(s, i + 1);
      const size_t sep = end == std::wstring::npos ? end : separator(s, i + 1, end);
      if (sep != std::wstring::npos) {
        runs.push_back(Run{RunKind::kStacked, unescape(s, i + 1, sep), unescape(s, sep + 1, end), s[sep] == L'/'});
        i = end;
        continue;
      }
    }
    afterBrace = c == L'{';
    addPlain(runs, c);
  }
  return runs;
}

std::wstring flatten(const std::vector<Run>& runs) {
  std::wstring out;
  for (const Run& r : runs) {
    switch (r.kind) {
      case RunKind::kSuperscript: out += indexText(r.text, true); break;
      case RunKind::kSubscript: out += indexText(r.text, false); break;
      case RunKind::kStacked: out += r.text + L"/" + r.lower; break;
      default: out += r.text; break;
    }
  }
  return out;
}

}  // namespace kyrtext
