// KYRVariant: the tagged value of every property, parameter and project-node value.
//
// The kind numbers are stored in streams and project data, so they never change.
#pragma once

#include <cstdint>

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrrt/KyrStringW.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrarray.h"

typedef KyrArray<KyrStringW, const KyrStringW&> KyrStringArray;

class KYRVariant {
 public:
  enum Type : int32_t {
    kEmpty = 0,  // writing it removes a property
    kInt = 1,
    kDouble = 3,
    kIntArray = 5,
    kStringArray = 7,
    kBool = 8,
    kString = 9,
    kKYRWorkID = 20,
    kPoint = 21,
    kVector = 22,
    kInt64 = 23,
    kWorkIDArray = 25,
  };

  KYRVariant() = default;
  KYRVariant(int32_t v) : m_type(kInt) { m_u.i = v; }  // NOLINT: values convert to variants freely
  // Unsigned words keep their bits in an int (defaults such as 0xFFFFFF are stored that way).
  KYRVariant(uint32_t v) : m_type(kInt) { m_u.i = int32_t(v); }  // NOLINT
  KYRVariant(double v) : m_type(kDouble) { m_u.d = v; }           // NOLINT
  KYRVariant(bool v) : m_type(kBool) { m_u.b = v; }               // NOLINT
  KYRVariant(int64_t v) : m_type(kInt64) { m_u.l = v; }           // NOLINT
  KYRVariant(const wchar_t* v) : m_type(kString), m_str(v ? v : L"") {}  // NOLINT
  KYRVariant(const KyrStringW& v) : m_type(kString), m_str(v) {}         // NOLINT
  KYRVariant(const kyrWorkID& v) : m_type(kKYRWorkID), m_id(v) {}        // NOLINT
  KYRVariant(const KyGePoint3d& v) : m_type(kPoint) { setXyz(v.x, v.y, v.z); }   // NOLINT
  KYRVariant(const KyGeVector3d& v) : m_type(kVector) { setXyz(v.x, v.y, v.z); } // NOLINT
  KYRVariant(const KyrArray<int32_t, int32_t>& v) : m_type(kIntArray), m_ints(v) {}  // NOLINT
  KYRVariant(const KyrStringArray& v) : m_type(kStringArray), m_strs(v) {}           // NOLINT
  KYRVariant(const kyrWorkIDArray& v) : m_type(kWorkIDArray), m_ids(v) {}            // NOLINT
  KYRVariant(const KYRVariant& o) { *this = o; }
  KYRVariant& operator=(const KYRVariant& o);

  Type GetType() const { return m_type; }
  bool IsEmpty() const { return m_type == kEmpty; }
  // True for the kinds that hold an array.
  bool IsArray() const { return m_type == kIntArray || m_type == kStringArray || m_type == kWorkIDArray; }
  void Clear();
  // An empty array of one of the array kinds (false, and nothing changed, for another kind).
  bool SetArrayType(Type type);

  // Every kind converts: numbers in shortest round-trip form, bool as "1"/"0", points and vectors
  // and arrays as their items joined by ";", work ids in the braced form, empty as "".
  KyrStringW GetAsString() const;
  // The held text for a string; for other kinds the text form, kept in the variant until it changes.
  const wchar_t* GetAsStringPtr() const;
  // Numbers, bools and texts that parse (with "." or "," as decimal mark) convert; doubles are
  // truncated towards zero and clamped to the int range (NaN gives 0). Others give 0.
  int32_t GetAsInt() const;
  int64_t GetAsInt64() const;
  double GetAsDouble() const;
  // Non-zero numbers, and the texts "1" and "true" (any case), are true.
  bool GetAsBool() const;
  // The point or vector held (the origin or zero vector for other kinds).
  KyGePoint3d GetAsPoint() const { return {m_u.xyz[0], m_u.xyz[1], m_u.xyz[2]}; }
  KyGeVector3d GetAsVector() const { return {m_u.xyz[0], m_u.xyz[1], m_u.xyz[2]}; }
  // The work id held (null for other kinds).
  kyrWorkID GetAsWorkID() const { return m_type == kKYRWorkID ? m_id : kyrWorkID(); }
  // The eight bytes of an int64 or double value, for values that travel reinterpreted.
  uint64_t GetBits64() const;

  // ---- arrays: scalars count as one item, empty as none ----
  int32_t GetSize() const;
  // Item i as a variant of the element kind; empty for a bad index.
  KYRVariant GetAt(int32_t i) const;
  // Appends an item of the array's element kind; an empty variant becomes an array of the item's
  // kind. False for an item of another kind.
  bool Add(const KYRVariant& item);
  const KyrArray<int32_t, int32_t>& GetIntArray() const { return m_ints; }
  const KyrStringArray& GetStringArray() const { return m_strs; }
  const kyrWorkIDArray& GetWorkIDArray() const { return m_ids; }
  KyrArray<int32_t, int32_t>& GetIntArray() { return m_ints; }
  KyrStringArray& GetStringArray() { return m_strs; }
  kyrWorkIDArray& GetWorkIDArray() { return m_ids; }

  // Kind and value; doubles compare by value, work ids by their GUID.
  bool operator==(const KYRVariant& o) const;
  bool operator!=(const KYRVariant& o) const { return !(*this == o); }

 private:
  void setXyz(double x, double y, double z) {
    m_u.xyz[0] = x;
    m_u.xyz[1] = y;
    m_u.xyz[2] = z;
  }

  Type m_type = kEmpty;
  union {
    int32_t i;
    double d;
    bool b;
    int64_t l;
    double xyz[3];
  } m_u{};
  mutable KyrStringW m_str;  // the string, or the cached text form of another kind
  kyrWorkID m_id;
  KyrArray<int32_t, int32_t> m_ints;
  KyrStringArray m_strs;
  kyrWorkIDArray m_ids;
};
typedef KYRVariant::Type KYRVariantType;
typedef KyrArray<KYRVariant, const KYRVariant&> KYRVariantArray;

// Shortest text that reads back to the same double ("inf", "-inf" and "nan" for the others).
KyrStringW kyrDoubleToText(double value);
// Parses a whole text as a number, with "." or "," as decimal mark and surrounding blanks allowed.
bool kyrTextToDouble(const wchar_t* text, double& value);
