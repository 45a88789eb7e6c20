// An entry of the built-in function table (Builtins.def): its id, name, call style and handler.
#pragma once

#include <cstdint>
#include <type_traits>

class CMAnalyzer;
class ParserVal;

// What the interpreter reads for a built-in function before and after calling its handler.
enum class KyrCallStyle : uint8_t {
  Scalar,        // one operand, parentheses optional ("sin 30"), that must be a number
  ScalarJoined,  // the same; its kind error spells "Нескалярное" as one word
  Number,        // "(x)": x read by the number reader, surplus arguments passed over
  Operand,       // one operand, parentheses optional, read by the handler
  List,          // "(...)": the handler reads the arguments, surplus ones and ")" are passed over
  ListOwnClose,  // "(...)": the handler reads the arguments and the closing token
};

// The styles whose handler maps the number read to the result.
constexpr bool kyrTakesNumber(KyrCallStyle style) { return style <= KyrCallStyle::Number; }

// The function type of a handler: a number to a number, or reading the text into a value.
template <KyrCallStyle S>
using KyrBuiltinFn = std::conditional_t<kyrTakesNumber(S), double(double), void(ParserVal& out)>;
using KyrNumberHandler = double (CMAnalyzer::*)(double);
using KyrValueHandler = void (CMAnalyzer::*)(ParserVal&);

struct KyrBuiltin {
  int id = -1;
  const wchar_t* name = L"";
  KyrCallStyle style = KyrCallStyle::List;
  KyrNumberHandler number = nullptr;  // the number styles
  KyrValueHandler value = nullptr;    // the others
  int aliasOf = -1;                   // an alias: the entry that runs it and whose name it reports
};
