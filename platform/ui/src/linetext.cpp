// The words of a script line as the table of lines and the driver split them.
#include "kyui_linetext.h"

#include <string>

#include "kyrrt/KyrText.h"

std::string kyUiLineFirstWord(const std::string& s, std::string* rest) {
  const std::string t = kyrTrim(s);
  const size_t sp = t.find_first_of(" \t");
  if (rest) *rest = sp == std::string::npos ? std::string() : kyrTrim(t.substr(sp));
  return sp == std::string::npos ? t : t.substr(0, sp);
}

bool kyUiLineUnquote(const std::string& s, std::string* out, bool* quoted) {
  *quoted = !s.empty() && s[0] == '"';
  if (!*quoted) {
    *out = s;
    return true;
  }
  std::string r;
  size_t i = 1;
  for (; i < s.size() && s[i] != '"'; ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    r += s[i];
  }
  if (i >= s.size() || kyrTrim(s.substr(i + 1)).size()) return false;
  *out = r;
  return true;
}

bool kyUiLineInt(const std::string& s, long long* v) {
  if (s.empty()) return false;
  try {
    size_t used = 0;
    const long long x = std::stoll(s, &used, 0);
    if (used != s.size()) return false;
    *v = x;
    return true;
  } catch (...) {
    return false;
  }
}
