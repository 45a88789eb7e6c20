// Shape sources: "*number,bytes,name" headers, each followed by the definition bytes up to a closing
// 0. Numbers with a leading 0 are hexadecimal; parentheses only group. A subshape number above 255
// (a wide font's) takes two bytes.
#include "ShapeCompile.h"

#include <cctype>
#include <cstdlib>
#include <set>

namespace {
struct Byte {
  long value = 0;
  int line = 0;
  bool wide = false;  // written with four hexadecimal digits: a wide font's two-byte number
};

bool parseNumber(const std::string& token, long& value) {
  if (token.empty()) return false;
  size_t at = 0;
  bool negative = false;
  if (token[0] == '-' || token[0] == '+') {
    negative = token[0] == '-';
    at = 1;
  }
  if (at >= token.size()) return false;
  const bool hex = token[at] == '0' && token.size() - at > 1;
  char* end = nullptr;
  const long v = std::strtol(token.c_str() + at, &end, hex ? 16 : 10);
  if (!end || *end) return false;
  value = negative ? -v : v;
  return true;
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

class Checker {
 public:
  explicit Checker(ShapeSourceCheck& out) : m_out(out) {}

  void header(const std::string& text, int line) {
    finish();
    m_line = line;
    m_open = true;
    m_bytes.clear();
    const size_t c1 = text.find(','), c2 = c1 == std::string::npos ? c1 : text.find(',', c1 + 1);
    long number = 0, count = 0;
    const std::string first = trim(text.substr(1, c1 == std::string::npos ? std::string::npos : c1 - 1));
    if (c1 == std::string::npos || !parseNumber(trim(text.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1)), count)) {
      error(line, "a shape header is *number,bytes[,name]");
      m_declared = -1;
      return;
    }
    if (first == "UNIFONT") {
      number = 0;
    } else if (!parseNumber(first, number) || number < 0 || number > 0xFFFF) {
      error(line, "the shape number is no number from 0 to 65535");
    }
    if (count < 1 || count > 2000) error(line, "the byte count is not from 1 to 2000");
    if (!m_numbers.insert(number).second) error(line, "shape " + std::to_string(number) + " is defined twice");
    m_number = number;
    m_declared = count;
  }

  void bytes(const std::string& text, int line) {
    if (!m_open) {
      error(line, "definition bytes come before any shape header");
      return;
    }
    int depth = 0;
    std::string token;
    const auto flush = [&] {
      const std::string t = trim(token);
      token.clear();
      if (t.empty()) return;
      long v = 0;
      if (!parseNumber(t, v)) {
        error(line, "\"" + t + "\" is no number");
        return;
      }
      m_bytes.push_back({v, line, t.size() >= 5 && t[0] == '0'});
    };
    for (char c : text) {
      if (c == '(') {
        ++depth;
      } else if (c == ')') {
        if (--depth < 0) error(line, "a closing parenthesis has no opening one");
      } else if (c == ',') {
        flush();
      } else {
        token += c;
      }
    }
    flush();
    if (depth > 0) error(line, "a parenthesis is not closed");
  }

  void finish() {
    if (!m_open) return;
    m_open = false;
    if (m_declared < 0) return;
    ++m_out.shapes;
    if (m_bytes.empty() || m_bytes.back().value != 0) error(m_line, "the definition does not end with 0");
    if (m_number == 0) return;  // the font's own line: above, below, modes
    size_t counted = 0;
    for (size_t i = 0; i < m_bytes.size(); ++i) {
      ++counted;
      const Byte& b = m_bytes[i];
      const auto args = [&](size_t n) {
        if (i + n >= m_bytes.size()) {
          error(b.line, "code " + std::to_string(b.value) + " lacks its bytes");
          i = m_bytes.size();
          return false;
        }
        return true;
      };
      const auto range = [&](const Byte& v, long lo, long hi, const char* what) {
        if (v.value < lo || v.value > hi) error(v.line, std::string(what) + " " + std::to_string(v.value) + " is out of range");
      };
      switch (b.value) {
        case 3:
        case 4:
          if (args(1)) ++i, ++counted;
          break;
        case 7:
          if (args(1)) {
            ++i;
            counted += m_bytes[i].value > 255 || m_bytes[i].wide ? 2 : 1;
          }
          break;
        case 8:
          if (args(2)) {
            range(m_bytes[i + 1], -128, 127, "displacement");
            range(m_bytes[i + 2], -128, 127, "displacement");
            i += 2, counted += 2;
          }
          break;
        case 10:
          if (args(2)) {
            range(m_bytes[i + 1], 1, 255, "radius");
            const long spec = std::labs(m_bytes[i + 2].value);
            if ((spec >> 4) > 7 || (spec & 15) > 7) error(m_bytes[i + 2].line, "octant " + std::to_string(m_bytes[i + 2].value) + " is out of range");
            i += 2, counted += 2;
          }
          break;
        case 11:
          if (args(5)) i += 5, counted += 5;
          break;
        case 12:
          if (args(3)) {
            range(m_bytes[i + 1], -127, 127, "displacement");
            range(m_bytes[i + 2], -127, 127, "displacement");
            range(m_bytes[i + 3], -127, 127, "bulge");
            i += 3, counted += 3;
          }
          break;
        case 9:
        case 13: {
          const size_t step = b.value == 9 ? 2 : 3;
          for (;;) {
            if (!args(2)) break;
            const bool end = m_bytes[i + 1].value == 0 && m_bytes[i + 2].value == 0;
            const size_t take = end ? 2 : step;
            if (!args(take)) break;
            i += take, counted += take;
            if (end) break;
          }
          break;
        }
        default:
          if (b.value < 0 || b.value > 255) error(b.line, "code " + std::to_string(b.value) + " is out of range");
          break;
      }
    }
    if (long(counted) != m_declared)
      error(m_line, "the header declares " + std::to_string(m_declared) + " bytes, the definition has " + std::to_string(counted));
  }

 private:
  void error(int line, const std::string& text) { m_out.errors.push_back({line, text}); }

  ShapeSourceCheck& m_out;
  std::vector<Byte> m_bytes;
  std::set<long> m_numbers;
  bool m_open = false;
  int m_line = 0;
  long m_number = 0, m_declared = 0;
};
}  // namespace

ShapeSourceCheck checkShapeSource(const std::string& bytes) {
  ShapeSourceCheck out;
  Checker checker(out);
  int line = 0;
  size_t at = 0;
  while (at <= bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string text = bytes.substr(at, end - at);
    ++line;
    at = end + 1;
    if (const size_t comment = text.find(';'); comment != std::string::npos) text.resize(comment);
    text = trim(text);
    if (text.empty()) continue;
    if (text[0] == '*') checker.header(text, line);
    else checker.bytes(text, line);
  }
  checker.finish();
  return out;
}
