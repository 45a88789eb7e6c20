// Conversions kept for repeated texts.
#include "kyrsqlite/TextCache.h"

#include "wincompat/wincompat.h"

namespace kyr::sql {

const std::string& TextCache::utf8(const std::wstring& text) {
  if (text != m_wide) {
    m_wide = text;
    m_utf8 = kyrWideToUtf8(text);
  }
  return m_utf8;
}

const std::wstring& TextCache::wide(std::string_view text) {
  if (text != m_utf8) {
    m_utf8.assign(text);
    m_wide = kyrUtf8ToWide(m_utf8);
  }
  return m_wide;
}

}  // namespace kyr::sql
