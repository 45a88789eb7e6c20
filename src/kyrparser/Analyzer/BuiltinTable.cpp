// The table of built-in functions: their ids and names, the lookup by name and the call by id.
#include <cwctype>
#include <iterator>

#include "CMAnalyzer.h"

namespace {
constexpr KyrBuiltin entry(int id, const wchar_t* name, KyrCallStyle style, KyrNumberHandler handler) {
  return {id, name, style, handler, nullptr, -1};
}
constexpr KyrBuiltin entry(int id, const wchar_t* name, KyrCallStyle style, KyrValueHandler handler) {
  return {id, name, style, nullptr, handler, -1};
}
constexpr KyrBuiltin alias(int id, const wchar_t* name, int main) {
  return {id, name, KyrCallStyle::List, nullptr, nullptr, main};
}

// Each entry sits at its id, and an alias names an entry that runs a handler.
template <size_t N>
constexpr bool wellFormed(const KyrBuiltin (&table)[N]) {
  for (size_t i = 0; i < N; ++i) {
    const int main = table[i].aliasOf;
    if (table[i].id != int(i)) return false;
    if (main >= 0 && (size_t(main) >= N || table[main].aliasOf >= 0)) return false;
  }
  return true;
}

constexpr size_t kKeyMax = 249;

// The lookup key of a name: lower case, at most kKeyMax characters. Lowered on the stack, since this
// runs for every call of a built-in function whose token was not kept.
size_t builtinKey(const wchar_t* name, wchar_t (&key)[kKeyMax]) {
  size_t n = 0;
  for (; name && name[n] && n < kKeyMax; ++n) {
    const wchar_t c = name[n];
    key[n] = c < 0x80 && !(c >= L'A' && c <= L'Z') ? c : wchar_t(std::towlower(wint_t(c)));
  }
  return n;
}
}  // namespace

const KyrBuiltin* CMAnalyzer::BuiltinEntry(int id) {
  static constexpr KyrBuiltin kTable[] = {
#define KYR_BUILTIN(id, name, style, handler) entry(id, name, KyrCallStyle::style, &CMAnalyzer::handler),
#define KYR_BUILTIN_ALIAS(id, name, main) alias(id, name, main),
#include "Builtins.def"
  };
  static_assert(wellFormed(kTable), "built-in ids are their places in the table");
  return id >= 0 && size_t(id) < std::size(kTable) ? &kTable[id] : nullptr;
}

int CMAnalyzer::BuiltinId(const wchar_t* name) {
  static const KyrWideMap<int> s_lookup = [] {
    KyrWideMap<int> lookup;
    for (int id = 0; const KyrBuiltin* builtin = BuiltinEntry(id); ++id) {
      wchar_t key[kKeyMax];
      lookup.emplace(std::wstring(key, builtinKey(builtin->name, key)), id);
    }
    return lookup;
  }();
  wchar_t key[kKeyMax];
  const auto it = s_lookup.find(std::wstring_view(key, builtinKey(name, key)));
  return it == s_lookup.end() ? -1 : it->second;
}

const wchar_t* CMAnalyzer::BuiltinName(int id) {
  const KyrBuiltin* builtin = BuiltinEntry(id);
  return builtin ? builtin->name : L"";
}

// out starts unknown: handlers that give nothing leave it so.
void CMAnalyzer::CallBuiltin(ParserVal& out, int id) {
  out.Reset();
  const KyrBuiltin* builtin = BuiltinEntry(id);
  if (builtin && builtin->aliasOf >= 0) builtin = BuiltinEntry(builtin->aliasOf);
  if (!builtin) {
    // No such function: its parenthesised arguments are passed over.
    NextToken();
    SkipToCloseParen();
    return;
  }
  switch (builtin->style) {
    case KyrCallStyle::Scalar:
    case KyrCallStyle::ScalarJoined:
      CallScalarBuiltin(out, *builtin);
      return;
    case KyrCallStyle::Operand:
      (this->*builtin->value)(out);
      return;
    case KyrCallStyle::Number:
      NextToken();
      out.SetNumber((this->*builtin->number)(ReadNumberArg(builtin->name, 1)));
      SkipToCloseParen();
      return;
    case KyrCallStyle::List:
      NextToken();
      (this->*builtin->value)(out);
      SkipToCloseParen();
      return;
    case KyrCallStyle::ListOwnClose:
      NextToken();
      (this->*builtin->value)(out);
      return;
  }
}

void CMAnalyzer::CallScalarBuiltin(ParserVal& out, const KyrBuiltin& builtin) {
  Scratch scratch(*this);
  ParserVal& arg = *scratch;
  Primary(arg);
  if (arg.m_ValType == KYRNUM) {
    out.SetNumber((this->*builtin.number)(arg.m_Num));
    return;
  }
  ReportError(builtin.style == KyrCallStyle::ScalarJoined ? L"\nНескалярное значение входного параметра функции "
                                                          : L"\nНе скалярное значение входного параметра функции ",
              -2);
  ReportError(builtin.name, -1);
  out = ParserVal(1.0);
}
