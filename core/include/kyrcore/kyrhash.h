// Hash-table sizing and the key hashing shared by the chained hash maps of the core headers.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "kyrrt/KyrStringW.h"
#include "kyrcore/kyrmem.h"

#ifndef KYR_POSITION_DEFINED
#define KYR_POSITION_DEFINED
// Bucket-order iteration position of the maps.
struct __KYR_POSITION;
typedef __KYR_POSITION* POSITION;
#endif
// The position before the first entry.
#define KYR_BEFORE_START_POSITION (reinterpret_cast<POSITION>(~uintptr_t(0)))

constexpr uint32_t kyrHashDefaultSize = 97;
constexpr uint32_t kyrHashTopSize = 1000003;

// The prime bucket count for a wanted size: the largest prime not above the wanted size's decade
// step, from four tables; 97 for 0 or an oversized request, 1000003 from 1000000 on.
inline uint32_t _fitHashTableSizeToSimpleNum(uint64_t desiredHTSize) {
  static constexpr uint32_t kA[10] = {97, 199, 293, 397, 499, 599, 691, 797, 887, 997};
  static constexpr uint32_t kB[10] = {997, 1999, 2999, 3989, 4999, 5987, 6997, 7993, 8999, 9973};
  static constexpr uint32_t kC[10] = {9973, 19997, 29989, 39989, 49999, 59999, 69997, 79999, 89989, 99991};
  static constexpr uint32_t kD[10] = {99991, 199999, 299993, 399989, 499979, 599999, 699967, 799999, 899981, 999983};
  if (!kyrCheck(desiredHTSize < 0x100000000ULL, KYRTEMPL, 2201, "(desiredHTSize)<0x100000000L"))
    desiredHTSize = kyrHashDefaultSize;
  if (desiredHTSize == 0) desiredHTSize = kyrHashDefaultSize;
  if (desiredHTSize < 1000) return kA[desiredHTSize / 100];
  if (desiredHTSize < 10000) return kB[desiredHTSize / 1000];
  if (desiredHTSize < 100000) return kC[desiredHTSize / 10000];
  if (desiredHTSize < 1000000) return kD[desiredHTSize / 100000];
  if (desiredHTSize > 5000015)
    kyrDebugReportA("_fitHashTableSizeToSimpleNum - Reached top limit of hashtable, optimize yout program",
                    kyrFlagsReport, kyrColourWarning, KYRTEMPL, 2231);
  return kyrHashTopSize;
}

// The hash of a GUID key: each signed 64-bit half through (h * 4096 + 150889) mod 714025.
inline uint32_t kyrHashGuid(const GUID& g) {
  int64_t halves[2];
  std::memcpy(halves, &g, sizeof halves);
  uint32_t h = 0;
  for (int64_t half : halves) {
    const int64_t product = int64_t(uint64_t(half) * 4096u + 150889u);
    h ^= uint32_t(product % 714025);
  }
  return h;
}

// An identifier key hashes by the XOR of its GUID's four 32-bit words.
inline uint32_t kyrHashGuidWords(const GUID& g) {
  uint32_t w[4];
  std::memcpy(w, &g, sizeof w);
  return w[0] ^ w[1] ^ w[2] ^ w[3];
}

// Hashing and equality of a key as the maps use them. Equal keys hash equally; a key type of its
// own brings a KyrHashKey overload found by argument-dependent lookup, or specialises this.
template <class KEY, class ARG_KEY>
struct KyrKeyTraits {
  using K = std::remove_cvref_t<ARG_KEY>;
  static uint32_t hash(ARG_KEY key) {
    if constexpr (KyrGuidKeyed<K>) {
      return kyrHashGuidWords(KyrGuidKeyOf<K>::get(key));
    } else if constexpr (std::is_same_v<K, GUID>) {
      return kyrHashGuid(key);
    } else if constexpr (std::is_same_v<K, KyrStringW>) {
      return kyrHashText(key.c_str());
    } else if constexpr (std::is_same_v<KEY, KyrStringW> && std::is_convertible_v<K, const wchar_t*>) {
      return kyrHashText(key);
    } else if constexpr (std::is_same_v<K, double>) {
      if constexpr (std::is_reference_v<ARG_KEY>) {
        // Out-of-range values (negative, NaN, huge) are brought into range first, never undefined.
        const double v = key;
        if (!(v == v)) return 0;
        if (v >= 0 && v < 18446744073709551616.0) return uint32_t(uint64_t(v));
        if (v < 0 && v > -9223372036854775808.0) return uint32_t(uint64_t(int64_t(v)));
        return 0;
      } else {
        uint64_t bits;
        std::memcpy(&bits, &key, sizeof bits);
        return uint32_t(bits) + uint32_t(bits >> 32);
      }
    } else if constexpr (std::is_pointer_v<K>) {
      return uint32_t(reinterpret_cast<uintptr_t>(key));
    } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
      if constexpr (sizeof(K) > 4) {
        const uint64_t v = uint64_t(key);
        return uint32_t(v) ^ uint32_t(v >> 32);
      } else {
        return uint32_t(key);
      }
    } else {
      return KyrHashKey(key);
    }
  }
  static bool equal(const KEY& stored, ARG_KEY key) {
    if constexpr (KyrGuidKeyed<KEY> && std::is_same_v<K, KEY>)
      return kyrSameGuid(stored, key);
    else
      return stored == key;
  }
};
