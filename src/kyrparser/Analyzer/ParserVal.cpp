// Operators of the script values on every combination of kinds.
#include "kyrparser/ParserVal.h"

#include <cmath>
#include <cwchar>
#include <iterator>
#include <string>

#include "kygel/KyGePlane.h"
#include "kytyp/kyrTolerances.h"

namespace {
constexpr double kNumTol = 1e-4;
constexpr double kVecLeTol = 0.001;
constexpr int kAnyKind = 10000;
constexpr int kAnyKindLeft = 100000;

double signedDistance(const ParserVal& plane, const KyGePoint3d& p) {
  return KyGePlane(plane.m_Pnt, plane.m_Vec).signedDistanceTo(p);
}

// A number as texts join it: rounded to 0.001, fifteen significant digits; the count written.
int numberDigits(double number, wchar_t (&digits)[64]) {
  const double x = kyrRound001(number);
  const double whole = std::nearbyint(x);
  if (!(x == whole && whole != 0 && std::fabs(whole) < 1e9)) return std::swprintf(digits, 64, L"%.15g", x);
  // Fifteen digits of a small whole number are its digits alone: the general formatter costs more.
  long long k = static_cast<long long>(std::fabs(whole));
  wchar_t reversed[24];
  int count = 0, n = 0;
  for (; k > 0; k /= 10) reversed[count++] = wchar_t(L'0' + k % 10);
  if (whole < 0) digits[n++] = L'-';
  while (count > 0) digits[n++] = reversed[--count];
  return n;
}

ParserVal pointOf(const ParserVal& a) {
  ParserVal r = a;
  r.m_ValType = KYRPNT;
  return r;
}
}  // namespace

double kyrRound001(double x) {
  const double q = x / 0.001;
  return double(kyrTrunc64(x > 0 ? q + 0.500001 : q - 0.500001)) * 0.001;
}

int32_t kyrTrunc32(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
  return int32_t(x);
}

int64_t kyrTrunc64(double x) {
  if (!(x > -9223372036854775808.0 && x < 9223372036854775808.0)) return INT64_MIN;
  return int64_t(x);
}

ParserVal ParserVal::Plane(const KyGePoint3d& p, const KyGeVector3d& n) {
  ParserVal v;
  v.m_ValType = KYRPLANE;
  v.m_Pnt = p;
  v.m_Vec = n;
  return v;
}

ParserVal ParserVal::Cylinder(const KyGePoint3d& p, const KyGeVector3d& d, double r) {
  ParserVal v;
  v.m_ValType = KYRCYL;
  v.m_Pnt = p;
  v.m_Vec = d;
  v.m_Num = r;
  return v;
}

ParserVal ParserVal::operator+(const ParserVal& b) const {
  ParserVal r = *this;
  r.AddIn(b);
  return r;
}

ParserVal ParserVal::operator-(const ParserVal& b) const {
  ParserVal r = *this;
  r.SubtractIn(b);
  return r;
}

void ParserVal::AppendText(std::wstring_view head, std::wstring_view tail) {
  const size_t length = head.size() + tail.size();
  // The formatter gives up on texts of 2^24 characters and more.
  if (length >= (1u << 24)) {
    m_Str.Empty();
    return;
  }
  // One buffer for the joined text; short texts, the usual ones, never touch the heap for it.
  wchar_t small[256];
  std::wstring large;
  wchar_t* joined = small;
  if (length > std::size(small)) {
    large.resize(length);
    joined = large.data();
  }
  std::wmemcpy(joined, head.data(), head.size());
  std::wmemcpy(joined + head.size(), tail.data(), tail.size());
  kyrStrAssignRun(&m_Str.m_pchData, joined, int(length));
}

void ParserVal::AddIn(const ParserVal& b) {
  ParserVal& r = *this;
  switch (m_ValType) {
    case KYRPNT:
      if (b.m_ValType == KYRVEC) r.m_Pnt = m_Pnt + b.m_Vec;
      else errorInParserVal(1, KYRPNT);
      return;
    case KYRVEC:
      if (b.m_ValType == KYRPNT) {
        r.m_ValType = KYRPNT;
        r.m_Pnt = b.m_Pnt + m_Vec;
      } else if (b.m_ValType == KYRVEC) {
        r.m_Vec = m_Vec + b.m_Vec;
      } else {
        errorInParserVal(1, KYRVEC);
      }
      return;
    case KYRNUM:
      if (b.m_ValType == KYRNUM) r.m_Num = m_Num + b.m_Num;
      else errorInParserVal(1, KYRNUM);
      return;
    case KYRSTR:
      if (b.m_ValType == KYRNUM) {
        wchar_t digits[64];
        const int n = numberDigits(b.m_Num, digits);
        // Up to a stray terminator, as the formatter read it.
        AppendText(std::wstring_view(m_Str.c_str()), std::wstring_view(digits, size_t(n > 0 ? n : 0)));
        return;
      }
      if (b.m_ValType == KYRSTR) {
        AppendText(std::wstring_view(m_Str.c_str(), size_t(m_Str.GetLength())),
                   std::wstring_view(b.m_Str.c_str(), size_t(b.m_Str.GetLength())));
        return;
      }
      errorInParserVal(1, KYRSTR);
      r.Reset();
      return;
    case KYRPLANE:
      if (b.m_ValType == KYRVEC) r.m_Pnt = m_Pnt + b.m_Vec;
      else if (b.m_ValType == KYRNUM) r.m_Pnt = m_Pnt + m_Vec * b.m_Num;
      else errorInParserVal(1, KYRPLANE);
      return;
    default:
      r.Reset();
      return;
  }
}

void ParserVal::SubtractIn(const ParserVal& b) {
  ParserVal& r = *this;
  switch (m_ValType) {
    case KYRPNT:
      if (b.m_ValType == KYRPNT) {
        r.m_ValType = KYRVEC;
        r.m_Vec = m_Pnt - b.m_Pnt;
      } else if (b.m_ValType == KYRVEC) {
        r.m_Pnt = m_Pnt - b.m_Vec;
      } else if (b.m_ValType == KYRPLANE) {
        r.SetNumber(-signedDistance(b, m_Pnt));
      } else {
        errorInParserVal(6, KYRPNT);
      }
      return;
    case KYRVEC:
      if (b.m_ValType == KYRPNT) {
        r.m_ValType = KYRPNT;
        r.m_Pnt = b.m_Pnt - m_Vec;
      } else if (b.m_ValType == KYRVEC) {
        r.m_Vec = m_Vec - b.m_Vec;
      } else {
        errorInParserVal(6, KYRVEC);
      }
      return;
    case KYRNUM:
      if (b.m_ValType == KYRNUM) r.m_Num = m_Num - b.m_Num;
      else errorInParserVal(6, KYRNUM);
      return;
    case KYRPLANE:
      if (b.m_ValType == KYRPNT || b.m_ValType == KYRPLANE) r.SetNumber(signedDistance(*this, b.m_Pnt));
      else if (b.m_ValType == KYRVEC) r.m_Pnt = m_Pnt - b.m_Vec;
      else if (b.m_ValType == KYRNUM) r.m_Pnt = m_Pnt - m_Vec * b.m_Num;
      else errorInParserVal(6, KYRPLANE);
      return;
    default:
      r.Reset();
      return;
  }
}

ParserVal ParserVal::operator-() const {
  ParserVal r = *this;
  switch (m_ValType) {
    case KYRPNT:
      return r;
    case KYRVEC:
    case KYRPLANE:
      r.m_Vec = -m_Vec;
      return r;
    case KYRNUM:
      r.m_Num = -m_Num;
      return r;
    default:
      errorInParserVal(7, KYRVEC);
      return pointOf(*this);
  }
}

ParserVal ParserVal::operator*(const ParserVal& b) const {
  ParserVal r = *this;
  if (m_ValType == KYRVEC) {
    if (b.m_ValType == KYRVEC) r.m_Vec.set(m_Vec.x * b.m_Vec.x, m_Vec.y * b.m_Vec.y, m_Vec.z * b.m_Vec.z);
    else if (b.m_ValType == KYRNUM) r.m_Vec = m_Vec * b.m_Num;
    else errorInParserVal(8, KYRVEC);
    return r;
  }
  if (m_ValType == KYRNUM) {
    if (b.m_ValType == KYRVEC) {
      r.m_ValType = KYRVEC;
      r.m_Vec = b.m_Vec * m_Num;
    } else if (b.m_ValType == KYRNUM) {
      r.m_Num = m_Num * b.m_Num;
    } else {
      errorInParserVal(8, KYRNUM);
    }
    return r;
  }
  errorInParserVal(8, kAnyKind);
  return ParserVal();
}

ParserVal ParserVal::operator/(const ParserVal& b) const {
  ParserVal r = *this;
  if (m_ValType != KYRVEC && m_ValType != KYRNUM) {
    errorInParserVal(9, kAnyKindLeft);
    return r;
  }
  if (b.m_ValType != KYRNUM) {
    errorInParserVal(9, m_ValType);
    return r;
  }
  double divisor = b.m_Num;
  if (divisor == 0) {
    errorInParserVal(11, m_ValType);
    divisor = 1;
  }
  if (m_ValType == KYRVEC) r.m_Vec = KyGeVector3d(m_Vec.x / divisor, m_Vec.y / divisor, m_Vec.z / divisor);
  else r.m_Num = m_Num / divisor;
  return r;
}

ParserVal ParserVal::operator^(const ParserVal& b) const {
  if (m_ValType != KYRNUM) {
    errorInParserVal(10, kAnyKindLeft);
    return ParserVal(1.0);
  }
  if (b.m_ValType != KYRNUM) {
    errorInParserVal(10, KYRNUM);
    return ParserVal(m_Num);
  }
  const double a = m_Num, e = b.m_Num;
  if (a == 0 && e < 0) {
    errorInParserVal(12, kAnyKindLeft);
    return ParserVal(1.0);
  }
  if (a < 0 && e < 1 && kyrTrunc32(e) % 2 == 0) {
    errorInParserVal(13, kAnyKindLeft);
    return ParserVal(std::pow(std::fabs(a), e));
  }
  return ParserVal(std::pow(a, e));
}

bool ParserVal::operator==(const ParserVal& b) const {
  if (m_ValType != b.m_ValType) return false;
  switch (m_ValType) {
    case KYRVEC:
      return m_Vec.isEqualTo(b.m_Vec, gPvTol);
    case KYRNUM:
      return std::fabs(m_Num - b.m_Num) <= kNumTol;
    case KYRSTR:
      return m_Str.GetLength() == b.m_Str.GetLength() && m_Str.str() == b.m_Str.str();
    case KYRPLANE:
      return m_Vec.isEqualTo(b.m_Vec, gPvTol) && m_Pnt.isEqualTo(b.m_Pnt, gPvTol);
    case KYRPNT:
      return m_Pnt.isEqualTo(b.m_Pnt, gPvTol);
    default:
      return false;
  }
}

namespace {
// The common shape of the four orderings: vectors by length, numbers by value, reports otherwise.
template <class Cmp>
bool ordered(const ParserVal& a, const ParserVal& b, int op, Cmp cmp) {
  switch (a.m_ValType) {
    case KYRVEC:
      if (b.m_ValType == KYRVEC) return cmp(a.m_Vec.length(), b.m_Vec.length());
      errorInParserVal(op, KYRVEC);
      return false;
    case KYRNUM:
      if (b.m_ValType == KYRNUM) return cmp(a.m_Num, b.m_Num);
      errorInParserVal(op, KYRNUM);
      return false;
    case KYRPNT:
    case KYRSTR:
    case KYRPLANE:
      errorInParserVal(op, a.m_ValType);
      return false;
    default:
      return false;
  }
}
}  // namespace

bool ParserVal::operator>(const ParserVal& b) const {
  return ordered(*this, b, 4, [](double x, double y) { return x > y; });
}
bool ParserVal::operator<(const ParserVal& b) const {
  return ordered(*this, b, 5, [](double x, double y) { return x < y; });
}
bool ParserVal::operator>=(const ParserVal& b) const {
  return ordered(*this, b, 2, [](double x, double y) { return x >= y || std::fabs(y - x) <= kNumTol; });
}
bool ParserVal::operator<=(const ParserVal& b) const {
  const double tol = m_ValType == KYRVEC ? kVecLeTol : kNumTol;
  return ordered(*this, b, 3, [tol](double x, double y) { return x <= y || std::fabs(y - x) <= tol; });
}
