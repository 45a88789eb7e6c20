// The last text converted between UTF-8 and wide, for columns whose values repeat from row to row
// (layers, line types, node types, property names): a repeat costs a comparison, not a conversion.
#pragma once

#include <string>
#include <string_view>

namespace kyr::sql {

class TextCache {
 public:
  // The two forms of one text are kept together, so either direction may follow the other.
  const std::string& utf8(const std::wstring& text);
  const std::wstring& wide(std::string_view text);

 private:
  std::wstring m_wide;
  std::string m_utf8;
};

}  // namespace kyr::sql
