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

using NamedParserValArray = KyrArray<NamedParserVal>;
// The argument array of an extension function under the name some modules give it.
using exValue = NamedParserVal;
using kyrExValueArray = NamedParserValArray;
