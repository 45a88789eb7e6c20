// A script value with a flags word and a name: the element of parameter lists and of the argument
// arrays of extension functions. Extension functions of separately built modules read and rewrite
// it in place, so its layout is fixed (64-bit, little-endian, 88 bytes, arrays contiguous). Its texts
// are counted by the platform runtime: any module may release a text another made.
#pragma once

#include <cstddef>
#include <cwchar>
#include <string>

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

// A text as a literal of the part-script language. Its literals end at the next quote and know no
// escapes, so a quote is written outside them as the text constant kyrQuote: the value can never end
// its literal and run as script.
inline std::wstring KyScriptTextLiteral(const wchar_t* text) {
  std::wstring out = L"\"";
  for (const wchar_t* c = text ? text : L""; *c; ++c) {
    if (*c == L'"') out += L"\"+kyrQuote+\"";
    else out += *c;
  }
  return out + L"\"";
}

// A part's value list, in list order; names compare exactly. A value named "SetPrefix" sets the
// prefix of the text assignments ToScript writes after it.
class NamedParserValArray : public KyrArray<NamedParserVal> {
 public:
  using KyrArray<NamedParserVal>::KyrArray;
  NamedParserValArray() = default;

  // The last value of that name, name and flags included; without one the output's name is emptied,
  // its kind set to 0 and the answer is false.
  bool Find(const wchar_t* name, NamedParserVal& out) const {
    int32_t at = -1;
    if (name && IndexOf(at, name)) {
      out = ElementAt(at);
      return true;
    }
    out.m_Name.Empty();
    out.m_Val.m_ValType = 0;
    return false;
  }
  // Index of the last value of that name; -1 and false when there is none.
  bool IndexOf(int32_t& index, const wchar_t* name) const {
    index = -1;
    if (!name) return false;
    const KyrStringW wanted(name);
    for (int32_t i = GetSize() - 1; i >= 0; --i)
      if (ElementAt(i).m_Name == wanted) {
        index = i;
        return true;
      }
    return false;
  }
  // The last value of that name becomes value (name and flags included); false when absent.
  bool SetValue(const wchar_t* name, const NamedParserVal& value) {
    int32_t at = -1;
    if (!IndexOf(at, name)) return false;
    if (&ElementAt(at) != &value) ElementAt(at) = value;
    return true;
  }
  // The last value of that name becomes the text (kind 16, its other fields kept); false when absent.
  bool SetString(const wchar_t* name, const wchar_t* text) {
    int32_t at = -1;
    if (!IndexOf(at, name)) return false;
    ElementAt(at).m_Val.m_Str = text ? text : L"";
    ElementAt(at).m_Val.m_ValType = KYRSTR;
    return true;
  }
  // Assignments a part script runs to take the list over, written from the last value to the first.
  KyrStringW ToScript() {
    m_prefix.Empty();
    std::wstring text;
    for (int32_t i = GetSize() - 1; i >= 0; --i) AppendScript(text, ElementAt(i));
    return KyrStringW(text.c_str());
  }
  void AppendScript(std::wstring& text, const NamedParserVal& value) {
    if (value.m_Name == KyrStringW(L"SetPrefix")) m_prefix = value.m_Val.m_Str;
    const ParserVal& v = value.m_Val;
    const wchar_t* n = value.m_Name.c_str();
    wchar_t buf[512];
    switch (v.m_ValType) {
      case KYRPNT:
        std::swprintf(buf, 512, L" = Point(%.8g,%.8g,%.8g);", v.m_Pnt.x, v.m_Pnt.y, v.m_Pnt.z);
        text.append(n).append(buf);
        break;
      case KYRVEC:
        std::swprintf(buf, 512, L" = Vector(%.8g, %.8g, %.8g);", v.m_Vec.x, v.m_Vec.y, v.m_Vec.z);
        text.append(n).append(buf);
        break;
      case KYRNUM:
        std::swprintf(buf, 512, L"=%.15g;", v.m_Num);
        text.append(n).append(buf);
        break;
      case KYRSTR:
        text.append(m_prefix.c_str()).append(n).append(L"=").append(KyScriptTextLiteral(v.m_Str.c_str())).append(L";");
        break;
      case KYRPLANE:
        std::swprintf(buf, 512, L" = Plane(Point(%.8g,%.8g,%.8g), Vector(%.8g, %.8g, %.8g));", v.m_Pnt.x, v.m_Pnt.y,
                      v.m_Pnt.z, v.m_Vec.x, v.m_Vec.y, v.m_Vec.z);
        text.append(n).append(buf);
        break;
      case KYRSCRIPT:
        text.append(v.m_Str.c_str());
        break;
      default:
        break;
    }
  }

  KyrStringW m_prefix;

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
