// Parser and matcher of the node query language.
#include "kyrnctl/KyPrjQuery.h"

#include <cwctype>
#include <vector>

namespace {

constexpr int kMaxDepth = 64;

bool isNameChar(wchar_t c) {
  return c && !std::iswspace(c) && c != L'[' && c != L']' && c != L'=' && c != L'"' && c != L'(' && c != L')' &&
         c != L'\\';
}
bool isPlainName(const std::wstring& name) {
  if (name.empty()) return false;
  for (wchar_t c : name)
    if (!isNameChar(c)) return false;
  return true;
}

class AllExpr : public KyPrjQueryExpr {
 public:
  bool match(const KyPrjQueryTarget&) const override { return true; }
};

class HasObjectsExpr : public KyPrjQueryExpr {
 public:
  bool match(const KyPrjQueryTarget& node) const override { return node.hasObjects(); }
};

class CompareExpr : public KyPrjQueryExpr {
 public:
  CompareExpr(std::wstring name, std::wstring text) : m_name(std::move(name)), m_text(std::move(text)) {}
  CompareExpr(std::wstring name, int64_t value) : m_name(std::move(name)), m_isNumber(true), m_number(value) {}
  bool match(const KyPrjQueryTarget& node) const override {
    return node.anyValue(m_name, [this](const KYRVariant& v) { return m_isNumber ? numberMatches(v) : textMatches(v); });
  }

 private:
  bool textMatches(const KYRVariant& v) const {
    if (v.GetType() == KYRVariant::kString) return m_text == v.GetAsStringPtr();
    return !v.IsArray() && !v.IsEmpty() && m_text == v.GetAsString().c_str();
  }
  // Unsigned words are stored in an int, so a 32-bit value compares as two's complement.
  bool numberMatches(const KYRVariant& v) const {
    switch (v.GetType()) {
      case KYRVariant::kInt:
      case KYRVariant::kBool:
        return int64_t(v.GetAsInt()) == m_number;
      case KYRVariant::kInt64:
        return v.GetAsInt64() == m_number;
      case KYRVariant::kDouble:
        return v.GetAsDouble() == double(m_number);
      default:
        return false;
    }
  }
  std::wstring m_name;
  std::wstring m_text;
  bool m_isNumber = false;
  int64_t m_number = 0;
};

class NotExpr : public KyPrjQueryExpr {
 public:
  explicit NotExpr(std::unique_ptr<KyPrjQueryExpr> e) : m_e(std::move(e)) {}
  bool match(const KyPrjQueryTarget& node) const override { return !m_e->match(node); }

 private:
  std::unique_ptr<KyPrjQueryExpr> m_e;
};

class ListExpr : public KyPrjQueryExpr {
 public:
  explicit ListExpr(bool isAnd) : m_and(isAnd) {}
  bool match(const KyPrjQueryTarget& node) const override {
    for (const auto& e : m_items)
      if (e->match(node) != m_and) return !m_and;
    return m_and;
  }
  std::vector<std::unique_ptr<KyPrjQueryExpr>> m_items;

 private:
  bool m_and;
};

class Parser {
 public:
  explicit Parser(const wchar_t* text) : m_s(text) {}

  std::unique_ptr<KyPrjQueryExpr> parseQuery() {
    skipBlanks();
    if (m_s[m_i] == L'*') {
      ++m_i;
      skipBlanks();
      return atEnd() ? std::make_unique<AllExpr>() : nullptr;
    }
    auto e = parseOr(0);
    skipBlanks();
    return e && atEnd() ? std::move(e) : nullptr;
  }

 private:
  bool atEnd() const { return m_s[m_i] == 0; }
  void skipBlanks() {
    while (m_s[m_i] && std::iswspace(m_s[m_i])) ++m_i;
  }
  // A keyword between blanks (or a parenthesis / bracket after it).
  bool takeKeyword(const wchar_t* word) {
    const size_t save = m_i;
    skipBlanks();
    size_t n = 0;
    while (word[n] && m_s[m_i + n] == word[n]) ++n;
    if (word[n] == 0 && save != m_i && (std::iswspace(m_s[m_i + n]) || m_s[m_i + n] == L'(' || m_s[m_i + n] == L'[')) {
      m_i += n;
      return true;
    }
    m_i = save;
    return false;
  }
  bool takeText(const wchar_t* word) {
    size_t n = 0;
    while (word[n] && m_s[m_i + n] == word[n]) ++n;
    if (word[n]) return false;
    m_i += n;
    return true;
  }

  std::unique_ptr<KyPrjQueryExpr> parseOr(int depth) {
    auto first = parseAnd(depth);
    if (!first) return nullptr;
    if (!takeKeyword(L"or")) return first;
    auto list = std::make_unique<ListExpr>(false);
    list->m_items.push_back(std::move(first));
    do {
      auto next = parseAnd(depth);
      if (!next) return nullptr;
      list->m_items.push_back(std::move(next));
    } while (takeKeyword(L"or"));
    return list;
  }
  std::unique_ptr<KyPrjQueryExpr> parseAnd(int depth) {
    auto first = parseTerm(depth);
    if (!first) return nullptr;
    if (!takeKeyword(L"and")) return first;
    auto list = std::make_unique<ListExpr>(true);
    list->m_items.push_back(std::move(first));
    do {
      auto next = parseTerm(depth);
      if (!next) return nullptr;
      list->m_items.push_back(std::move(next));
    } while (takeKeyword(L"and"));
    return list;
  }
  std::unique_ptr<KyPrjQueryExpr> parseGroup(int depth) {
    if (depth >= kMaxDepth) return nullptr;
    auto e = parseOr(depth + 1);
    skipBlanks();
    if (!e || !takeText(L")")) return nullptr;
    return e;
  }
  std::unique_ptr<KyPrjQueryExpr> parseTerm(int depth) {
    skipBlanks();
    if (takeText(L"ky:has-objects()")) return std::make_unique<HasObjectsExpr>();
    if (takeText(L"not")) {
      skipBlanks();
      if (!takeText(L"(")) return nullptr;
      auto inner = parseGroup(depth);
      return inner ? std::make_unique<NotExpr>(std::move(inner)) : nullptr;
    }
    if (takeText(L"(")) return parseGroup(depth);
    if (takeText(L"[")) return parseCompare();
    return nullptr;
  }
  std::unique_ptr<KyPrjQueryExpr> parseCompare() {
    skipBlanks();
    std::wstring name;
    while (isNameChar(m_s[m_i])) name += m_s[m_i++];
    skipBlanks();
    if (name.empty() || !takeText(L"=")) return nullptr;
    skipBlanks();
    std::unique_ptr<KyPrjQueryExpr> e;
    if (takeText(L"\"")) {
      std::wstring text;
      for (;;) {
        const wchar_t c = m_s[m_i];
        if (c == 0) return nullptr;
        ++m_i;
        if (c == L'"') break;
        if (c == L'\\') {
          const wchar_t next = m_s[m_i];
          if (next != L'"' && next != L'\\') return nullptr;
          ++m_i;
          text += next;
          continue;
        }
        text += c;
      }
      e = std::make_unique<CompareExpr>(name, text);
    } else {
      bool negative = takeText(L"-");
      if (!std::iswdigit(m_s[m_i])) return nullptr;
      uint64_t value = 0;
      while (std::iswdigit(m_s[m_i])) {
        value = value * 10 + uint64_t(m_s[m_i++] - L'0');
        if (value > (uint64_t(1) << 63)) return nullptr;
      }
      if (!negative && value > uint64_t(INT64_MAX)) return nullptr;
      e = std::make_unique<CompareExpr>(name, negative ? int64_t(0 - value) : int64_t(value));
    }
    skipBlanks();
    if (!takeText(L"]")) return nullptr;
    return e;
  }

  const wchar_t* m_s;
  size_t m_i = 0;
};

}  // namespace

HRESULT KyPrjParseQuery(const wchar_t* text, std::unique_ptr<KyPrjQueryExpr>& expr) {
  expr.reset();
  if (!text) return E_INVALIDARG;
  Parser parser(text);
  expr = parser.parseQuery();
  return expr ? S_OK : E_INVALIDARG;
}

std::wstring KyPrjQuoteValue(const std::wstring& text) {
  std::wstring out = L"\"";
  for (wchar_t c : text) {
    if (c == L'"' || c == L'\\') out += L'\\';
    out += c;
  }
  out += L'"';
  return out;
}

KyPrjQuery KyPrjQuery::all() {
  KyPrjQuery q;
  q.m_text = L"*";
  return q;
}
KyPrjQuery KyPrjQuery::eq(const std::wstring& name, const std::wstring& text) {
  KyPrjQuery q;
  q.m_valid = isPlainName(name);
  if (q.m_valid) q.m_text = L"[" + name + L"=" + KyPrjQuoteValue(text) + L"]";
  return q;
}
KyPrjQuery KyPrjQuery::eq(const std::wstring& name, int64_t value) {
  KyPrjQuery q;
  q.m_valid = isPlainName(name);
  if (q.m_valid) q.m_text = L"[" + name + L"=" + std::to_wstring(value) + L"]";
  return q;
}
KyPrjQuery KyPrjQuery::hasObjects() {
  KyPrjQuery q;
  q.m_text = L"ky:has-objects()";
  return q;
}
// "*" is a whole query, not a term: combined, it gives way to the other side (and) or wins (or).
KyPrjQuery KyPrjQuery::and_(const KyPrjQuery& a, const KyPrjQuery& b) {
  KyPrjQuery q;
  q.m_valid = a.m_valid && b.m_valid;
  if (!q.m_valid) return q;
  if (a.m_text == L"*") return b;
  if (b.m_text == L"*") return a;
  q.m_text = L"(" + a.m_text + L") and (" + b.m_text + L")";
  return q;
}
KyPrjQuery KyPrjQuery::or_(const KyPrjQuery& a, const KyPrjQuery& b) {
  KyPrjQuery q;
  q.m_valid = a.m_valid && b.m_valid;
  if (!q.m_valid) return q;
  if (a.m_text == L"*" || b.m_text == L"*") return all();
  q.m_text = L"(" + a.m_text + L") or (" + b.m_text + L")";
  return q;
}
KyPrjQuery KyPrjQuery::not_(const KyPrjQuery& a) {
  KyPrjQuery q;
  q.m_valid = a.m_valid && a.m_text != L"*";
  if (q.m_valid) q.m_text = L"not(" + a.m_text + L")";
  return q;
}
