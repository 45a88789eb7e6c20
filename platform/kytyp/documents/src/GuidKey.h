// Hashing of GUIDs for the documents' indexes.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>

#include "wincompat/wincompat.h"

struct KyGuidHash {
  size_t operator()(const GUID& g) const noexcept {
    uint64_t a = 0, b = 0;
    std::memcpy(&a, &g, 8);
    std::memcpy(&b, reinterpret_cast<const char*>(&g) + 8, 8);
    return std::hash<uint64_t>()(a ^ (b * 0x9E3779B97F4A7C15ull));
  }
};
