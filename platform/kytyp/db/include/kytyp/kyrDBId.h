// Element ids of the standards database: 64-bit keys that travel bit for bit inside a double.
#pragma once

#include <cstdint>
#include <cstring>

#include "kyrrt/KyrStringW.h"

// The platform's "unknown value" (-0.12345); it never names an element.
inline constexpr uint64_t kKyrDbUnknownIdBits = 0xBFBF9A6B50B0F27CULL;

inline uint64_t kyrDbIdFromDouble(double id) {
  uint64_t key;
  std::memcpy(&key, &id, sizeof key);
  return key;
}

inline double kyrDbIdToDouble(uint64_t key) {
  double id;
  std::memcpy(&id, &key, sizeof id);
  return id;
}

inline bool kyrDbIdIsUnknown(double id) { return kyrDbIdFromDouble(id) == kKyrDbUnknownIdBits; }

// Text form "%I64X": upper-case hexadecimal without prefix and without leading zeros.
KyrStringW kyrDbIdToText(double id);
// Reads 1 to 16 hexadecimal digits (either case, nothing else); false leaves *id unchanged.
bool kyrDbIdFromText(const wchar_t* text, double* id);
