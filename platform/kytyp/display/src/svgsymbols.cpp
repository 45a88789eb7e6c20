// The symbol characters of the drawing font (the private-use area) as the picture shows them: each
// one character, so the box the builder measured stays right. Families add their code points here.
#include "svgtext.h"

namespace kyrsvg {
namespace {
struct SymbolGlyph {
  wchar_t code;
  wchar_t shown;
};
constexpr SymbolGlyph kSymbols[] = {
    {L'\uE730', L'='},       // lay parallel to the projection plane
    {L'\uE731', L'\u22A5'},  // lay perpendicular to it
    {L'\uE732', L'\u00D7'},  // lay crossed in two directions
};
}  // namespace

std::wstring shownSymbols(const wchar_t* text) {
  std::wstring out(text ? text : L"");
  for (wchar_t& c : out)
    for (const SymbolGlyph& g : kSymbols)
      if (c == g.code) c = g.shown;
  return out;
}
}  // namespace kyrsvg
