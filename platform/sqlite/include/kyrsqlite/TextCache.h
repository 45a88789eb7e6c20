// The last text converted between UTF-8 and wide, for columns whose values repeat from row to row
// (layers, line types, node types, property names): a repeat costs a comparison, not a conversion.
#pragma once

#include <string>
#include <string_view>

#include "wincompat/wincompat.h"

namespace kyr::sql {

class TextCache {
 public:
  // The two forms of one text are kept together, so either direction may follow the other.
  const std::string& utf8(const std::wstring& text) {
    if (text != m_wide) {
      m_wide = text;
      m_utf8 = kyrWideToUtf8(text);
    }
    return m_utf8;
  }
  const std::wstring& wide(std::string_view text) {
    if (text != m_utf8) {
      m_utf8.assign(text);
      m_wide = kyrUtf8ToWide(m_utf8);
    }
    return m_wide;
  }

 private:
  std::wstring m_wide;
  std::string m_utf8;
};

}  // namespace kyr::sql
