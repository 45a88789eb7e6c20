// The cell formula reader: statements separated by ";", comparisons, the four arithmetic
// operations, text literals, Ref.Property and the table's functions.
#include "KyTableFormula.h"

#include <cmath>
#include <cstdio>
#include <cwctype>
#include <vector>

namespace {

// A failed read; caught at the top, never leaves this file.
struct FormulaError {};

// Deeper nesting is refused rather than risking the stack.
constexpr int kMaxDepth = 64;

class Reader {
 public:
  Reader(const std::wstring& text, IKyTableFormulaSource& source, KyTableFormulaResult& result)
      : m_s(text), m_source(source), m_result(result) {}

  KyTableValue statements() {
    KyTableValue first = expression();
    while (take(L';')) expression();
    skip();
    if (m_at != m_s.size()) throw FormulaError();
    return first;
  }

 private:
  void skip() {
    while (m_at < m_s.size() && std::iswspace(m_s[m_at])) ++m_at;
  }
  bool take(wchar_t c) {
    skip();
    if (m_at < m_s.size() && m_s[m_at] == c) {
      ++m_at;
      return true;
    }
    return false;
  }
  bool take(const wchar_t* op) {
    skip();
    const std::wstring o(op);
    if (m_s.compare(m_at, o.size(), o) != 0) return false;
    m_at += o.size();
    return true;
  }
  void expect(wchar_t c) {
    if (!take(c)) throw FormulaError();
  }

  static bool truth(const KyTableValue& v) { return v.isNumber ? v.number != 0.0 : !v.text.empty(); }
  static KyTableValue number(double d) {
    if (!std::isfinite(d)) throw FormulaError();
    KyTableValue v;
    v.isNumber = true;
    v.number = d;
    return v;
  }
  static KyTableValue text(std::wstring t) {
    KyTableValue v;
    v.text = std::move(t);
    return v;
  }
  // A text that reads wholly as a number takes part in arithmetic as that number.
  static double asNumber(const KyTableValue& v) {
    if (v.isNumber) return v.number;
    wchar_t* end = nullptr;
    const double d = std::wcstod(v.text.c_str(), &end);
    if (v.text.empty() || (end && *end)) throw FormulaError();
    return d;
  }
  static bool equal(const KyTableValue& a, const KyTableValue& b) {
    if (a.isNumber && b.isNumber) return std::fabs(a.number - b.number) <= 1e-9;
    const std::wstring ta = a.isNumber ? kyrFormatTableNumber(a.number, 0) : a.text;
    const std::wstring tb = b.isNumber ? kyrFormatTableNumber(b.number, 0) : b.text;
    return ta == tb;
  }

  struct Depth {
    explicit Depth(int& d) : m_d(d) {
      if (++m_d > kMaxDepth) throw FormulaError();
    }
    ~Depth() { --m_d; }
    int& m_d;
  };

  KyTableValue expression() {
    Depth guard(m_depth);
    KyTableValue left = sum();
    if (take(L"==")) return number(equal(left, sum()) ? 1 : 0);
    if (take(L"!=")) return number(equal(left, sum()) ? 0 : 1);
    return left;
  }
  KyTableValue sum() {
    KyTableValue v = product();
    for (;;) {
      if (take(L'+')) {
        v = number(asNumber(v) + asNumber(product()));
      } else if (take(L'-')) {
        v = number(asNumber(v) - asNumber(product()));
      } else {
        return v;
      }
    }
  }
  KyTableValue product() {
    KyTableValue v = unary();
    for (;;) {
      if (take(L'*')) {
        v = number(asNumber(v) * asNumber(unary()));
      } else if (take(L'/')) {
        const double d = asNumber(unary());
        if (d == 0.0) throw FormulaError();
        v = number(asNumber(v) / d);
      } else {
        return v;
      }
    }
  }
  KyTableValue unary() {
    Depth guard(m_depth);
    if (take(L'-')) return number(-asNumber(unary()));
    return primary();
  }
  KyTableValue primary() {
    Depth guard(m_depth);
    skip();
    if (m_at >= m_s.size()) throw FormulaError();
    const wchar_t c = m_s[m_at];
    if (c == L'(') {
      ++m_at;
      KyTableValue v = expression();
      expect(L')');
      return v;
    }
    if (c == L'"') return literal();
    if (std::iswdigit(c) || c == L'.') {
      const wchar_t* start = m_s.c_str() + m_at;
      wchar_t* end = nullptr;
      const double d = std::wcstod(start, &end);
      if (end == start) throw FormulaError();
      m_at += size_t(end - start);
      return number(d);
    }
    const std::wstring name = identifier();
    if (take(L'(')) return call(name);
    if (take(L'.')) {
      const std::wstring property = identifier();
      KyTableValue v;
      if (!m_source.property(name, property, v)) throw FormulaError();
      return v;
    }
    // A bare name stands for itself (a reference handed to geometry()).
    return text(name);
  }
  KyTableValue literal() {
    ++m_at;  // the opening quote
    std::wstring out;
    for (;;) {
      if (m_at >= m_s.size()) throw FormulaError();
      const wchar_t c = m_s[m_at++];
      if (c != L'"') {
        out += c;
        continue;
      }
      // A doubled quote inside a literal is one quote.
      if (m_at < m_s.size() && m_s[m_at] == L'"' && m_at + 1 < m_s.size() && m_s[m_at + 1] != L';' && m_s[m_at + 1] != L')') {
        out += L'"';
        ++m_at;
        continue;
      }
      return text(out);
    }
  }
  std::wstring identifier() {
    skip();
    const size_t start = m_at;
    while (m_at < m_s.size() && (std::iswalnum(m_s[m_at]) || m_s[m_at] == L'_')) ++m_at;
    if (m_at == start) throw FormulaError();
    return m_s.substr(start, m_at - start);
  }
  std::vector<KyTableValue> arguments() {
    std::vector<KyTableValue> args;
    if (take(L')')) return args;
    do args.push_back(expression());
    while (take(L';'));
    expect(L')');
    return args;
  }
  KyTableValue call(const std::wstring& name) {
    const std::vector<KyTableValue> a = arguments();
    if (name == L"iff") {
      if (a.size() < 2 || a.size() > 3) throw FormulaError();
      return truth(a[0]) ? a[1] : (a.size() == 3 ? a[2] : text(L""));
    }
    if (name == L"setheight") {
      if (a.size() != 1) throw FormulaError();
      const double h = asNumber(a[0]);
      if (h < 0.0) throw FormulaError();
      m_result.hasHeight = true;
      m_result.height = h;
      return number(h);
    }
    if (name == L"fmtUnderline") {
      if (a.size() != 1) throw FormulaError();
      m_result.underline = true;
      return a[0];
    }
    if (name == L"geometry") {
      if (a.empty() || a.size() > 3 || a[0].isNumber) throw FormulaError();
      kyrGeomEntArray picture;
      const std::wstring representation = a.size() > 1 ? a[1].text : std::wstring();
      if (!m_source.picture(a[0].text, representation, picture)) throw FormulaError();
      m_result.hasPicture = true;
      m_result.picture = picture;
      m_result.pictureSize = a.size() > 2 ? asNumber(a[2]) : 0.0;
      return text(L"");
    }
    throw FormulaError();
  }

  const std::wstring& m_s;
  size_t m_at = 0;
  int m_depth = 0;
  IKyTableFormulaSource& m_source;
  KyTableFormulaResult& m_result;
};

}  // namespace

std::wstring kyrFormatTableNumber(double value, int32_t decimals) {
  wchar_t buffer[64];
  if (decimals > 0)
    std::swprintf(buffer, 64, L"%.*f", int(decimals > 15 ? 15 : decimals), value);
  else
    std::swprintf(buffer, 64, L"%.10g", value);
  return buffer;
}

KyTableFormulaResult kyrEvaluateTableFormula(const std::wstring& formula, IKyTableFormulaSource& source, int32_t decimals) {
  KyTableFormulaResult result;
  if (formula.empty() || formula[0] != L'=') {
    result.ok = true;
    result.text = formula;
    return result;
  }
  const std::wstring body = formula.substr(1);
  try {
    Reader reader(body, source, result);
    const KyTableValue v = reader.statements();
    result.text = v.isNumber ? kyrFormatTableNumber(v.number, decimals) : v.text;
    result.ok = true;
  } catch (const FormulaError&) {
    result = KyTableFormulaResult();
    result.text = L"#ERR";
  }
  return result;
}
