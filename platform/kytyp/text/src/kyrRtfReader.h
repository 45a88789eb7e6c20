// Rich text format read into the rich form of the text object: the visible text, paragraphs as line
// breaks, superscripts and subscripts as indices; tables, pictures and the like are left out.
#pragma once

#include <string>

namespace kyrtext {

// True when text starts with "{\rtf" (compared case-sensitively).
bool isRtf(const wchar_t* text);
std::wstring rtfToRich(const std::wstring& rtf);

}  // namespace kyrtext
