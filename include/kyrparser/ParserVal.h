// ParserVal, the one value type of the part-script language, with its operators.
#pragma once

#include <cstdint>
#include <string_view>

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrrt/KyrStringW.h"

// Kind codes: single values, not flags, though some consumers mask them (0x180 scripts, 0x200 marker).
enum : int32_t {
  KYRPNT = 1,
  KYRVEC = 2,
  KYRNUM = 4,
  KYRSTR = 16,
  KYRPLANE = 32,
  KYRCYL = 64,
  KYRSCRIPT = 0x80,
  KYRSCRIPTEX = 0x100,
  KYROBJMARK = 0x200,
};

// The unknown value: default of every value and result of every failed lookup.
constexpr double kyrUnknownVal = -0.12345;

// Type errors of the operators (operation code, kind code). A platform function; it only has to return.
extern "C" void errorInParserVal(int op, int kind);

class ParserVal {
 public:
  ParserVal() = default;
  explicit ParserVal(double num) : m_Num(num) {}
  explicit ParserVal(const wchar_t* text) : m_ValType(KYRSTR), m_Str(text) {}
  explicit ParserVal(const KyrStringW& text) : m_ValType(KYRSTR), m_Str(text) {}
  ParserVal(const KyGePoint3d& p) : m_Pnt(p), m_ValType(KYRPNT) {}
  ParserVal(const KyGeVector3d& v) : m_Vec(v), m_ValType(KYRVEC) {}

  static ParserVal Plane(const KyGePoint3d& p, const KyGeVector3d& n);
  static ParserVal Cylinder(const KyGePoint3d& p, const KyGeVector3d& d, double r);
  static ParserVal Unknown() { return ParserVal(); }

  // Back to the unknown value; no runtime call when there is no text to let go.
  void Reset() {
    m_Pnt.set(0, 0, 0);
    m_Vec.set(0, 0, 0);
    m_Num = kyrUnknownVal;
    m_ValType = KYRNUM;
    if (!m_Str.IsEmpty()) kyrStrRelease(&m_Str.m_pchData);  // one runtime call; leaves the shared empty text
  }
  // Assignment that skips the runtime call when both texts share one buffer (mostly the empty one).
  void CopyFrom(const ParserVal& from) {
    m_Pnt = from.m_Pnt;
    m_Vec = from.m_Vec;
    m_Num = from.m_Num;
    m_ValType = from.m_ValType;
    if (m_Str.c_str() != from.m_Str.c_str()) m_Str = from.m_Str;
  }
  bool IsUnknown() const { return m_ValType == KYRNUM && m_Num == kyrUnknownVal; }
  void SetNumber(double num) { m_ValType = KYRNUM; m_Num = num; }
  void SetString(const KyrStringW& text) { m_ValType = KYRSTR; m_Str = text; }
  void SetPoint(const KyGePoint3d& p) { m_ValType = KYRPNT; m_Pnt = p; }
  void SetVector(const KyGeVector3d& v) { m_ValType = KYRVEC; m_Vec = v; }

  // In place: a = a + b and a = a - b without the copy the binary operators make.
  void AddIn(const ParserVal& b);
  void SubtractIn(const ParserVal& b);
  ParserVal operator+(const ParserVal& b) const;
  ParserVal operator-(const ParserVal& b) const;
  ParserVal operator-() const;
  ParserVal operator*(const ParserVal& b) const;
  ParserVal operator/(const ParserVal& b) const;
  ParserVal operator^(const ParserVal& b) const;

  bool operator==(const ParserVal& b) const;
  bool operator!=(const ParserVal& b) const { return !(*this == b); }
  bool operator>(const ParserVal& b) const;
  bool operator<(const ParserVal& b) const;
  bool operator>=(const ParserVal& b) const;
  bool operator<=(const ParserVal& b) const;

  KyGePoint3d m_Pnt{0, 0, 0};
  KyGeVector3d m_Vec{0, 0, 0};
  double m_Num = kyrUnknownVal;
  int32_t m_ValType = KYRNUM;
  KyrStringW m_Str;

 private:
  // head then tail as the text, built in one buffer.
  void AppendText(std::wstring_view head, std::wstring_view tail);
};

// x rounded to 0.001 as the texts show numbers.
double kyrRound001(double x);
// Truncations as the platform's conversions do them: out of range or not a number gives the
// integer indefinite value (the minimum) instead of undefined behaviour.
int32_t kyrTrunc32(double x);
int64_t kyrTrunc64(double x);
