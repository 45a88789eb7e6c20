// KyrStreamWindow, the window a memory stream opens on its bytes: IKyrStream writes and reads its
// fixed-size items and short texts through it inline, without a call, and hands whatever the window
// refuses to the stream's own (virtual) items.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "wincompat/wincompat.h"

// The stream format is little-endian: payloads are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little);

class KyrStreamWindow {
 protected:
  // A stream that keeps its bytes in memory keeps these so that a put of n bytes at m_pos may go
  // straight in while m_pos + n <= m_putEnd (room reserved, no failure pending, no fail switch set),
  // and a get of n bytes while m_pos + n <= m_getEnd (the end of the innermost open block or
  // container, or of the bytes). Either end may lag below the true one, which only sends an item
  // the long way; neither may ever lie above it. Other streams leave both at 0.
  BYTE* m_data = nullptr;
  size_t m_pos = 0;
  size_t m_size = 0;
  size_t m_putEnd = 0;
  size_t m_getEnd = 0;

  // Where the n payload bytes of an item of the tag go: the tag is written and the position moved
  // past the item. Null, with nothing written, when the window cannot take it.
  BYTE* putInline(BYTE tag, size_t n) {
    if (m_pos + 1 + n > m_putEnd) return nullptr;
    BYTE* at = m_data + m_pos;
    at[0] = tag;
    m_pos += 1 + n;
    if (m_pos > m_size) m_size = m_pos;
    return at + 1;
  }
  // Where the n payload bytes of the item of the tag at the position lie, the position moved past
  // it. Null, with the position kept, when the item is not there or the window cannot give it.
  const BYTE* getInline(BYTE tag, size_t n) {
    if (m_pos + 1 + n > m_getEnd || m_data[m_pos] != tag) return nullptr;
    const BYTE* at = m_data + m_pos + 1;
    m_pos += 1 + n;
    return at;
  }
  template <class T>
  bool putValue(BYTE tag, const T& value) {
    BYTE* at = putInline(tag, sizeof(T));
    if (at) std::memcpy(at, &value, sizeof(T));
    return at != nullptr;
  }
  template <class T>
  bool getValue(BYTE tag, T& value) {
    const BYTE* at = getInline(tag, sizeof(T));
    if (at) std::memcpy(&value, at, sizeof(T));
    return at != nullptr;
  }
  // An item of three doubles, each copied on its own: a record's fields are not one block of memory.
  bool putXyz(BYTE tag, double x, double y, double z) {
    BYTE* at = putInline(tag, 24);
    if (!at) return false;
    std::memcpy(at, &x, 8);
    std::memcpy(at + 8, &y, 8);
    std::memcpy(at + 16, &z, 8);
    return true;
  }
  bool getXyz(BYTE tag, double& x, double& y, double& z) {
    const BYTE* at = getInline(tag, 24);
    if (!at) return false;
    std::memcpy(&x, at, 8);
    std::memcpy(&y, at + 8, 8);
    std::memcpy(&z, at + 16, 8);
    return true;
  }

  // Texts of at most kShortText characters, all in the 16-bit plane, go inline: a unit each.
  static constexpr size_t kShortText = 32;
  // The characters of such a text (length -1: up to its end, else at most length); more than
  // kShortText for any other text.
  static size_t shortTextLength(const wchar_t* text, int length) {
    if (!text) return kShortText + 1;
    const size_t most = length < 0 ? kShortText + 1 : std::min<size_t>(size_t(length), kShortText + 1);
    size_t n = 0;
    uint32_t high = 0;
    for (; n < most && text[n]; ++n) high |= uint32_t(text[n]);
    return high > 0xFFFF ? kShortText + 1 : n;
  }
  // The u32 count and the units of a short text of n characters.
  static void putShortText(BYTE* at, const wchar_t* text, size_t n) {
    const uint32_t units = uint32_t(n);
    std::memcpy(at, &units, 4);
    for (size_t i = 0; i < n; ++i) {
      const uint16_t unit = uint16_t(text[i]);
      std::memcpy(at + 4 + 2 * i, &unit, 2);
    }
  }
};
