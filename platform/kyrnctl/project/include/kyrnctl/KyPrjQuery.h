// The node query language: building query texts safely, parsing them into a tree and matching.
//
//   query := '*' | expr
//   expr  := and-expr { ' or ' and-expr }      'and' binds tighter than 'or'
//   and   := term { ' and ' term }
//   term  := '[' name '=' value ']' | 'not(' expr ')' | '(' expr ')' | 'ky:has-objects()'
//   value := '"' text '"'  (\" and \\ escape)  | integer
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kytyp/KYRVariant.h"

// The quoted literal of a text: quotes and backslashes escaped.
std::wstring KyPrjQuoteValue(const std::wstring& text);

// Typed query building, so that no caller pastes raw values into a query. A name that is not a
// plain property name makes the whole query invalid (its text is then empty).
class KyPrjQuery {
 public:
  static KyPrjQuery all();
  static KyPrjQuery eq(const std::wstring& name, const std::wstring& text);
  static KyPrjQuery eq(const std::wstring& name, const wchar_t* text) { return eq(name, std::wstring(text ? text : L"")); }
  static KyPrjQuery eq(const std::wstring& name, int64_t value);
  static KyPrjQuery type(const std::wstring& nodeType) { return eq(L"node-type", nodeType); }
  static KyPrjQuery hasObjects();
  static KyPrjQuery and_(const KyPrjQuery& a, const KyPrjQuery& b);
  static KyPrjQuery or_(const KyPrjQuery& a, const KyPrjQuery& b);
  static KyPrjQuery not_(const KyPrjQuery& a);

  bool isValid() const { return m_valid; }
  // The query text; empty when invalid.
  const std::wstring& text() const { return m_text; }
  const wchar_t* c_str() const { return m_text.c_str(); }

 private:
  std::wstring m_text;
  bool m_valid = true;
};

// What a query is matched against.
struct KyPrjQueryTarget {
  // Calls f with every value the node has under the name (any kind); "node-type" gives the type.
  // f returns true to stop.
  virtual bool anyValue(const std::wstring& name, const std::function<bool(const KYRVariant&)>& f) const = 0;
  virtual bool hasObjects() const = 0;

 protected:
  ~KyPrjQueryTarget() = default;
};

// A parsed query.
class KyPrjQueryExpr {
 public:
  virtual ~KyPrjQueryExpr() = default;
  virtual bool match(const KyPrjQueryTarget& node) const = 0;
};

// E_INVALIDARG (and no tree) for a malformed query or one nested deeper than 64 levels.
HRESULT KyPrjParseQuery(const wchar_t* text, std::unique_ptr<KyPrjQueryExpr>& expr);
