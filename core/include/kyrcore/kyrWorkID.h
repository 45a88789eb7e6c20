// kyrWorkID: the identity of a platform object inside a document (a GUID plus a 32-bit field).
//
// The GUID alone is the identity: IsNull, equality, the containers' element comparison and key
// hashing look at the 16 GUID bytes only. The second field travels with the value (copies keep it)
// but is never part of the identity; -1 means "not set".
#pragma once

#include <cstdint>
#include <cstring>

#include "kyrrt/KyrStringW.h"
#include "kyrcore/kyrarray.h"
#include "kyrcore/kyrmem.h"
#include "wincompat/wincompat.h"

class kyrWorkID {
 public:
  GUID m_guid;
  int32_t m_lFlag;

  kyrWorkID() : m_guid{}, m_lFlag(-1) {}
  // Whatever the source of the GUID, the second field starts unset.
  kyrWorkID(const GUID& guid) : m_guid(guid), m_lFlag(-1) {}  // NOLINT: an id is built from a GUID implicitly
  kyrWorkID(const GUID& guid, int32_t flag) : m_guid(guid), m_lFlag(flag) {}
  kyrWorkID(const kyrWorkID&) = default;
  kyrWorkID& operator=(const kyrWorkID&) = default;

  const GUID& GetGUID() const { return m_guid; }
  operator const GUID&() const { return m_guid; }

  bool IsNull() const {
    static constexpr GUID kZero{};
    return std::memcmp(&m_guid, &kZero, sizeof(GUID)) == 0;
  }
  void SetNull() {
    m_guid = GUID{};
    m_lFlag = -1;
  }

  // A null text gives the null id and succeeds; otherwise the GUID is parsed (braced or bare form)
  // and the second field is unset. False when the text is no GUID; the GUID is then left null.
  bool FromString(const wchar_t* text) {
    SetNull();
    if (!text) return true;
    GUID guid{};
    if (FAILED(CLSIDFromString(text, &guid))) return false;
    m_guid = guid;
    return true;
  }
  // The braced upper-case form of the GUID; the second field is not written.
  KyrStringW ToString() const {
    wchar_t buffer[40];
    if (StringFromGUID2(m_guid, buffer, 40) <= 0) return KyrStringW();
    return KyrStringW(buffer);
  }

  friend bool operator==(const kyrWorkID& a, const kyrWorkID& b) {
    return std::memcmp(&a.m_guid, &b.m_guid, sizeof(GUID)) == 0;
  }
  friend bool operator!=(const kyrWorkID& a, const kyrWorkID& b) { return !(a == b); }
  friend bool operator==(const kyrWorkID& a, const GUID& b) { return std::memcmp(&a.m_guid, &b, sizeof(GUID)) == 0; }
  friend bool operator==(const GUID& a, const kyrWorkID& b) { return b == a; }
  friend bool operator!=(const kyrWorkID& a, const GUID& b) { return !(a == b); }
  friend bool operator!=(const GUID& a, const kyrWorkID& b) { return !(b == a); }
  // A total order over the GUID bytes, for sorting and ordered maps.
  friend bool operator<(const kyrWorkID& a, const kyrWorkID& b) {
    return std::memcmp(&a.m_guid, &b.m_guid, sizeof(GUID)) < 0;
  }
};
static_assert(sizeof(kyrWorkID) == 20, "a work id is a GUID followed by a 32-bit field");

// The containers hash and compare ids by their GUID alone.
template <>
struct KyrGuidKeyOf<kyrWorkID> {
  static const GUID& get(const kyrWorkID& id) { return id.m_guid; }
};

// The null id that operations without an object answer by reference: one per module, made at load.
inline const kyrWorkID& kyrNullWorkID() {
  static const kyrWorkID null;
  return null;
}

typedef KyrArray<kyrWorkID, const kyrWorkID&> kyrWorkIDArray;
