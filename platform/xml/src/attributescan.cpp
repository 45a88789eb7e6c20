// The pass over a document's raw bytes that finds a start tag with too many attributes before the
// parser sees it: the parser's duplicate check and tree building grow with the square of an
// element's attribute count, so one crowded element would stall any load.
//
// The pass reads code units as the parser's own detection of the first bytes gives them: UTF-16
// and UCS-4 by their units, everything else by bytes, which sees all markup of UTF-8 and of every
// encoding that keeps ASCII as ASCII. Markup in other units (EBCDIC, UTF-7) goes unseen here; the
// element check at the parser's start-element event stays as the backstop for those.
#include <libxml/encoding.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "XmlImpl.h"

namespace kyxml {
namespace {

// The document's bytes as code units of Width bytes.
template <int Width, bool BigEndian>
class Units {
 public:
  explicit Units(const std::string& bytes)
      : m_data(reinterpret_cast<const unsigned char*>(bytes.data())), m_count(bytes.size() / Width) {}
  size_t size() const { return m_count; }
  uint32_t operator[](size_t i) const {
    const unsigned char* p = m_data + i * Width;
    uint32_t unit = 0;
    for (int k = 0; k < Width; ++k) unit |= uint32_t(p[BigEndian ? Width - 1 - k : k]) << (8 * k);
    return unit;
  }
  // The first '<' at or after i; size() when there is none.
  size_t nextOpen(size_t i) const {
    if constexpr (Width == 1) {
      const void* at = i < m_count ? std::memchr(m_data + i, '<', m_count - i) : nullptr;
      return at ? size_t(static_cast<const unsigned char*>(at) - m_data) : m_count;
    }
    while (i < m_count && (*this)[i] != '<') ++i;
    return i;
  }
  // True when the units from i on spell the ASCII text.
  bool startsWith(size_t i, const char* text) const {
    for (; *text; ++text, ++i)
      if (i >= m_count || (*this)[i] != uint32_t(uint8_t(*text))) return false;
    return true;
  }

 private:
  const unsigned char* m_data;
  size_t m_count;
};

bool isNameStart(uint32_t c) { return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }

template <class U>
class Scan {
 public:
  Scan(const U& units, size_t limit) : m_units(units), m_limit(limit) {}

  // The unit where the first crowded start tag begins; size() when there is none.
  size_t run() {
    const size_t n = m_units.size();
    for (size_t i = m_units.nextOpen(0); i < n; i = m_units.nextOpen(i)) {
      if (m_units.startsWith(i, "<!--")) i = skipPast(i + 4, "-->");
      else if (m_units.startsWith(i, "<![CDATA[")) i = skipPast(i + 9, "]]>");
      else if (m_units.startsWith(i, "<?")) i = skipPast(i + 2, "?>");
      else if (i + 1 < n && isNameStart(m_units[i + 1])) i = startTag(i);
      else ++i;
      if (i == kCrowded) return m_crowdedAt;
    }
    return n;
  }

  // 1-based line and column of a unit.
  void place(size_t at, long& line, long& column) const {
    size_t lineStart = 0;
    line = 1;
    for (size_t i = 0; i < at; ++i)
      if (m_units[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    column = long(at - lineStart) + 1;
  }

 private:
  static constexpr size_t kCrowded = SIZE_MAX;

  size_t skipPast(size_t i, const char* end) const {
    while (i < m_units.size() && !m_units.startsWith(i, end)) ++i;
    return std::min(i + std::strlen(end), m_units.size());
  }

  // Counts the attributes of the tag at i (one '=' each, outside quoted values) up to its end;
  // kCrowded past the limit. A '<' ends the count wherever it stands, since no tag holds one:
  // malformed quotes cannot hide the tags that follow.
  size_t startTag(size_t at) {
    size_t attributes = 0;
    uint32_t quote = 0;
    size_t i = at + 1;
    for (; i < m_units.size(); ++i) {
      const uint32_t c = m_units[i];
      if (c == '<') return i;
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        return i + 1;
      } else if (c == '=' && ++attributes > m_limit) {
        m_crowdedAt = at;
        return kCrowded;
      }
    }
    return i;
  }

  const U& m_units;
  size_t m_limit;
  size_t m_crowdedAt = 0;
};

template <int Width, bool BigEndian>
bool scan(const std::string& bytes, size_t limit, CrowdedElement& found) {
  const Units<Width, BigEndian> units(bytes);
  Scan<Units<Width, BigEndian>> pass(units, limit);
  const size_t at = pass.run();
  if (at >= units.size()) return false;
  pass.place(at, found.line, found.column);
  return true;
}

}  // namespace

bool findCrowdedElement(const std::string& bytes, size_t limit, CrowdedElement& found) {
  found = CrowdedElement();
  const int head = int(std::min<size_t>(bytes.size(), 4));
  switch (xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(bytes.data()), head)) {
    case XML_CHAR_ENCODING_UTF16LE: return scan<2, false>(bytes, limit, found);
    case XML_CHAR_ENCODING_UTF16BE: return scan<2, true>(bytes, limit, found);
    case XML_CHAR_ENCODING_UCS4LE: return scan<4, false>(bytes, limit, found);
    case XML_CHAR_ENCODING_UCS4BE: return scan<4, true>(bytes, limit, found);
    default: return scan<1, false>(bytes, limit, found);
  }
}

}  // namespace kyxml
