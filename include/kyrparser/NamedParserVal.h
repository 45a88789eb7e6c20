// A script value with a flags word and a name: the element of parameter lists and of the argument
// arrays of extension functions. Extension functions of separately built modules read and rewrite
// it in place, so its layout is fixed (64-bit, little-endian, 88 bytes, arrays contiguous). Its texts
// are counted by the platform runtime: any module may release a text another made.
#pragma once

#include <cstddef>

#include "kyrparser/ParserVal.h"
#include "kyrcore/kyrarray.h"

struct NamedParserVal {
  NamedParserVal() = default;
  NamedParserVal(const wchar_t* name, const ParserVal& value) : m_Val(value), m_Name(name) {}

  ParserVal m_Val;
  int32_t m_Flags = 0;  // 1: kept when the public list of a part is collected again
  KyrStringW m_Name;
};

static_assert(sizeof(NamedParserVal) == 88, "NamedParserVal crosses modules with a fixed layout");
static_assert(offsetof(ParserVal, m_Vec) == 24 && offsetof(ParserVal, m_Num) == 48);
static_assert(offsetof(ParserVal, m_ValType) == 56 && offsetof(ParserVal, m_Str) == 64);
static_assert(offsetof(NamedParserVal, m_Flags) == 72 && offsetof(NamedParserVal, m_Name) == 80);

// A part's value list, in list order; names compare exactly.
class NamedParserValArray : public KyrArray<NamedParserVal> {
 public:
  using KyrArray<NamedParserVal>::KyrArray;
  NamedParserValArray() = default;

  // The last value of that name copied out; without one the output is cleared (kind 0) and the
  // answer is false.
  bool Find(const wchar_t* name, ParserVal& out) const {
    for (int32_t i = GetSize() - 1; i >= 0; --i)
      if (ElementAt(i).m_Name == KyrStringW(name)) {
        out = ElementAt(i).m_Val;
        return true;
      }
    out = ParserVal();
    out.m_ValType = 0;
    return false;
  }
  // Replaces the value of the last entry of that name, else appends one.
  void SetByName(const wchar_t* name, const ParserVal& value) {
    if (!ReplaceByName(name, value)) Add(NamedParserVal(name, value));
  }
  // Replaces the value of the last entry of that name; false when there is none.
  bool ReplaceByName(const wchar_t* name, const ParserVal& value) {
    for (int32_t i = GetSize() - 1; i >= 0; --i)
      if (ElementAt(i).m_Name == KyrStringW(name)) {
        ElementAt(i).m_Val = value;
        return true;
      }
    return false;
  }
  void SetNumberByName(const wchar_t* name, double number) { SetByName(name, ParserVal(number)); }
  // The entries whose flags meet both tests (with: any of its bits, 0 none asked; without: none of
  // its bits), from the last to the first; true when any was found.
  bool Filter(NamedParserValArray& out, int32_t with, int32_t without) const {
    out.RemoveAll();
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
      const int32_t flags = ElementAt(i).m_Flags;
      if ((with == 0 || (flags & with)) && (without == 0 || !(flags & without))) out.Add(ElementAt(i));
    }
    return out.GetSize() > 0;
  }
};
// The argument array of an extension function under the name some modules give it.
using exValue = NamedParserVal;
using kyrExValueArray = NamedParserValArray;
