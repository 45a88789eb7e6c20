// Conversions and comparison of KYRVariant.
#include "kytyp/KYRVariant.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "kyrrt/KyrText.h"

KyrStringW kyrDoubleToText(double value) {
  if (std::isnan(value)) return KyrStringW(L"nan");
  if (std::isinf(value)) return KyrStringW(value > 0 ? L"inf" : L"-inf");
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return KyrStringW(std::string(buffer, result.ptr).c_str());
}

bool kyrTextToDouble(const wchar_t* text, double& value) {
  if (!text) return false;
  std::string narrow;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p > 127) return false;
    narrow += *p == L',' ? '.' : char(*p);
  }
  const std::string number = kyrTrim(narrow);
  if (number.empty()) return false;
  const char* begin = number.data() + (number[0] == '+' ? 1 : 0);
  const char* end = number.data() + number.size();
  double parsed = 0.0;
  const auto result = std::from_chars(begin, end, parsed);
  if (result.ec != std::errc() || result.ptr != end) return false;
  value = parsed;
  return true;
}

namespace {
int32_t clampToInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return int32_t(d);
}
int64_t clampToInt64(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return int64_t(d);
}
}  // namespace

KYRVariant& KYRVariant::operator=(const KYRVariant& o) {
  if (this == &o) return *this;
  Clear();
  m_type = o.m_type;
  m_u = o.m_u;
  switch (m_type) {
    case kString: m_str = o.m_str; break;
    case kKYRWorkID: m_id = o.m_id; break;
    case kIntArray: m_ints = o.m_ints; break;
    case kStringArray: m_strs = o.m_strs; break;
    case kWorkIDArray: m_ids = o.m_ids; break;
    default: break;
  }
  return *this;
}

void KYRVariant::Clear() {
  m_type = kEmpty;
  std::memset(static_cast<void*>(&m_u), 0, sizeof(m_u));
  m_str.Empty();
  m_id.SetNull();
  m_ints.RemoveAll();
  m_strs.RemoveAll();
  m_ids.RemoveAll();
}

bool KYRVariant::SetArrayType(Type type) {
  if (type != kIntArray && type != kStringArray && type != kWorkIDArray) return false;
  Clear();
  m_type = type;
  return true;
}

KyrStringW KYRVariant::GetAsString() const {
  KyrStringW out;
  std::wstring text;
  switch (m_type) {
    case kEmpty: return out;
    case kInt: out.Format(L"%d", m_u.i); return out;
    case kInt64: out.Format(L"%I64d", (long long)m_u.l); return out;
    case kDouble: return kyrDoubleToText(m_u.d);
    case kBool: return KyrStringW(m_u.b ? L"1" : L"0");
    case kString: return m_str;
    case kKYRWorkID: return m_id.ToString();
    case kPoint:
    case kVector:
      for (int i = 0; i < 3; ++i) {
        if (i) text += L';';
        text += kyrDoubleToText(m_u.xyz[i]).c_str();
      }
      return KyrStringW(text);
    case kIntArray:
      for (int32_t i = 0; i < m_ints.GetSize(); ++i) {
        if (i) text += L';';
        text += std::to_wstring(m_ints[i]);
      }
      return KyrStringW(text);
    case kStringArray:
      for (int32_t i = 0; i < m_strs.GetSize(); ++i) {
        if (i) text += L';';
        text += m_strs[i].c_str();
      }
      return KyrStringW(text);
    case kWorkIDArray:
      for (int32_t i = 0; i < m_ids.GetSize(); ++i) {
        if (i) text += L';';
        text += m_ids[i].ToString().c_str();
      }
      return KyrStringW(text);
  }
  return out;
}

const wchar_t* KYRVariant::GetAsStringPtr() const {
  if (m_type != kString) m_str = GetAsString();
  return m_str.c_str();
}

double KYRVariant::GetAsDouble() const {
  switch (m_type) {
    case kInt: return m_u.i;
    case kInt64: return double(m_u.l);
    case kDouble: return m_u.d;
    case kBool: return m_u.b ? 1.0 : 0.0;
    case kString: {
      double d = 0.0;
      return kyrTextToDouble(m_str.c_str(), d) ? d : 0.0;
    }
    default: return 0.0;
  }
}

int32_t KYRVariant::GetAsInt() const {
  switch (m_type) {
    case kInt: return m_u.i;
    case kInt64: return m_u.l > INT32_MAX ? INT32_MAX : m_u.l < INT32_MIN ? INT32_MIN : int32_t(m_u.l);
    case kBool: return m_u.b ? 1 : 0;
    default: return clampToInt(GetAsDouble());
  }
}

int64_t KYRVariant::GetAsInt64() const {
  switch (m_type) {
    case kInt: return m_u.i;
    case kInt64: return m_u.l;
    case kBool: return m_u.b ? 1 : 0;
    default: return clampToInt64(GetAsDouble());
  }
}

bool KYRVariant::GetAsBool() const {
  switch (m_type) {
    case kBool: return m_u.b;
    case kInt: return m_u.i != 0;
    case kInt64: return m_u.l != 0;
    case kDouble: return m_u.d != 0.0;
    case kString: {
      if (m_str.CompareNoCase(L"true") == 0) return true;
      double d = 0.0;
      return kyrTextToDouble(m_str.c_str(), d) && d != 0.0;
    }
    default: return false;
  }
}

uint64_t KYRVariant::GetBits64() const {
  uint64_t bits = 0;
  if (m_type == kDouble) std::memcpy(&bits, &m_u.d, 8);
  if (m_type == kInt64) std::memcpy(&bits, &m_u.l, 8);
  return bits;
}

int32_t KYRVariant::GetSize() const {
  switch (m_type) {
    case kEmpty: return 0;
    case kIntArray: return m_ints.GetSize();
    case kStringArray: return m_strs.GetSize();
    case kWorkIDArray: return m_ids.GetSize();
    default: return 1;
  }
}

KYRVariant KYRVariant::GetAt(int32_t i) const {
  if (i < 0 || i >= GetSize()) return KYRVariant();
  switch (m_type) {
    case kIntArray: return KYRVariant(m_ints[i]);
    case kStringArray: return KYRVariant(m_strs[i]);
    case kWorkIDArray: return KYRVariant(m_ids[i]);
    default: return *this;
  }
}

bool KYRVariant::Add(const KYRVariant& item) {
  if (m_type == kEmpty) {
    if (item.m_type == kInt) m_type = kIntArray;
    else if (item.m_type == kString) m_type = kStringArray;
    else if (item.m_type == kKYRWorkID) m_type = kWorkIDArray;
    else return false;
  }
  if (m_type == kIntArray && item.m_type == kInt) return m_ints.Add(item.m_u.i) >= 0;
  if (m_type == kStringArray && item.m_type == kString) return m_strs.Add(item.m_str) >= 0;
  if (m_type == kWorkIDArray && item.m_type == kKYRWorkID) return m_ids.Add(item.m_id) >= 0;
  return false;
}

bool KYRVariant::operator==(const KYRVariant& o) const {
  if (m_type != o.m_type) return false;
  switch (m_type) {
    case kEmpty: return true;
    case kInt: return m_u.i == o.m_u.i;
    case kInt64: return m_u.l == o.m_u.l;
    case kDouble: return m_u.d == o.m_u.d;
    case kBool: return m_u.b == o.m_u.b;
    case kString: return m_str == o.m_str;
    case kKYRWorkID: return m_id == o.m_id;
    case kPoint:
    case kVector: return m_u.xyz[0] == o.m_u.xyz[0] && m_u.xyz[1] == o.m_u.xyz[1] && m_u.xyz[2] == o.m_u.xyz[2];
    case kIntArray: return m_ints == o.m_ints;
    case kStringArray: return m_strs == o.m_strs;
    case kWorkIDArray: return m_ids == o.m_ids;
  }
  return false;
}
