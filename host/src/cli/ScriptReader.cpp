// The syntax of script lines; the host's --help documents the same rules.
#include "ScriptReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kyrrt/KyrText.h"
#include "wincompat/wincompat.h"

namespace {
constexpr size_t kMaxLine = 65536;

bool isSpace(char c) { return c == ' ' || c == '\t'; }


// Invalid bytes do not survive the round trip through the wide form.
bool validUtf8(const std::string& s) { return kyrWideToUtf8(kyrUtf8ToWide(s)) == s; }

bool looksNumeric(const std::string& s) {
  if (s.empty()) return false;
  const char c = s[0];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

std::vector<std::string> splitCommas(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = s.find(',', start);
    parts.push_back(kyrTrim(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start), " \t"));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

bool parsePoint(const std::string& body, ScriptLine* out, std::string* error) {
  const std::vector<std::string> parts = splitCommas(body);
  if (parts.size() < 2 || parts.size() > 3) {
    *error = "a point has two or three coordinates: \"" + body + "\"";
    return false;
  }
  double v[3] = {0, 0, 0};
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parseScriptNumber(parts[i], &v[i])) {
      *error = "bad coordinate \"" + parts[i] + "\" in point \"" + body + "\"";
      return false;
    }
  }
  out->x = v[0];
  out->y = v[1];
  out->z = v[2];
  out->hasZ = parts.size() == 3;
  return true;
}

bool parseQuoted(const std::string& s, std::string* text, std::string* error) {
  std::string r;
  size_t i = 1;
  for (; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
      r.push_back(s[++i]);
      continue;
    }
    if (s[i] == '"') break;
    r.push_back(s[i]);
  }
  if (i >= s.size()) {
    *error = "unterminated quoted text";
    return false;
  }
  if (!kyrTrim(s.substr(i + 1), " \t").empty()) {
    *error = "text after the closing quote";
    return false;
  }
  *text = r;
  return true;
}
}  // namespace

bool parseScriptNumber(const std::string& text, double* value) {
  if (text.empty() || isSpace(text[0])) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool parseScriptLine(const std::string& rawIn, int lineNumber, ScriptLine* out, std::string* error) {
  std::string raw = rawIn;
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  *out = ScriptLine{};
  out->lineNumber = lineNumber;
  out->raw = raw;
  if (raw.size() > kMaxLine) {
    *error = "line longer than 65536 bytes";
    return false;
  }
  for (char c : raw) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) {
      *error = "control character in line";
      return false;
    }
  }
  if (!validUtf8(raw)) {
    *error = "line is not valid UTF-8";
    return false;
  }
  const std::string s = kyrTrim(raw, " \t");
  if (s.empty()) {
    out->kind = ScriptLineKind::Enter;
    return true;
  }
  if (s[0] == ';') {
    out->kind = ScriptLineKind::Comment;
    out->text = s;
    return true;
  }
  if (s[0] == '"') {
    out->kind = ScriptLineKind::Text;
    return parseQuoted(s, &out->text, error);
  }
  if (s[0] == '@') {
    const std::string body = s.substr(1);
    if (looksNumeric(body)) {
      out->kind = ScriptLineKind::RelativePoint;
      out->text = s;
      return parsePoint(body, out, error);
    }
    size_t nameEnd = 0;
    while (nameEnd < body.size() && !isSpace(body[nameEnd])) ++nameEnd;
    if (nameEnd == 0) {
      *error = "\"@\" without a name";
      return false;
    }
    out->kind = ScriptLineKind::Directive;
    out->text = body.substr(0, nameEnd);
    out->argument = kyrTrim(body.substr(nameEnd), " \t");
    return true;
  }
  out->text = s;
  if (s.find(',') != std::string::npos && looksNumeric(s)) {
    out->kind = ScriptLineKind::Point;
    return parsePoint(s, out, error);
  }
  if (looksNumeric(s) && s.find_first_of(" \t") == std::string::npos) {
    if (parseScriptNumber(s, &out->number)) {
      out->kind = ScriptLineKind::Number;
      return true;
    }
    // "1st", "-x" and the like are words; a number that overflows is not.
    bool numberChars = true;
    for (char c : s) numberChars = numberChars && ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E');
    if (numberChars) {
      *error = "bad number \"" + s + "\"";
      return false;
    }
  }
  out->kind = s.find_first_of(" \t") == std::string::npos ? ScriptLineKind::Word : ScriptLineKind::Text;
  return true;
}

const char* scriptLineKindName(ScriptLineKind kind) {
  switch (kind) {
    case ScriptLineKind::Comment: return "comment";
    case ScriptLineKind::Enter: return "Enter";
    case ScriptLineKind::Word: return "word";
    case ScriptLineKind::Number: return "number";
    case ScriptLineKind::Point: return "point";
    case ScriptLineKind::RelativePoint: return "relative point";
    case ScriptLineKind::Text: return "text";
    case ScriptLineKind::Directive: return "directive";
  }
  return "?";
}
