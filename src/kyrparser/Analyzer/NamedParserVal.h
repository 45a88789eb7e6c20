// A script value with a flags word and a name: the element of parameter lists and argument arrays.
#pragma once

#include "ParserVal.h"
#include "kyrcore/kyrarray.h"

struct NamedParserVal {
  NamedParserVal() = default;
  NamedParserVal(const wchar_t* name, const ParserVal& value) : m_Val(value), m_Name(name) {}

  ParserVal m_Val;
  int32_t m_Flags = 0;  // 1: kept when the public list of a part is collected again
  KyrStringW m_Name;
};

using NamedParserValArray = KyrArray<NamedParserVal>;
