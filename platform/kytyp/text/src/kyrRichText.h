// The rich form of the text object (IKyTextConverter.h): writing it, reading it into runs and
// flattening it to plain text.
#pragma once

#include <string>
#include <vector>

namespace kyrtext {

enum class RunKind { kPlain, kSuperscript, kSubscript, kStacked, kLineBreak };

// One run of a line: plain text, an index, a stacked pair (text over lower) or a line break.
struct Run {
  RunKind kind = RunKind::kPlain;
  std::wstring text;
  std::wstring lower;
  bool bar = true;
};

// text with every markup character escaped (in a stacked part also "/" and "#").
std::wstring escape(const std::wstring& text, bool stackedPart = false);
std::wstring superscript(const std::wstring& text);
std::wstring subscript(const std::wstring& text);
std::wstring stacked(const std::wstring& upper, const std::wstring& lower, bool bar);

// The runs of a rich text; neighbouring plain runs are merged and "\r\n" is one line break.
std::vector<Run> parse(const std::wstring& rich);
std::wstring flatten(const std::vector<Run>& runs);
inline std::wstring toPlain(const std::wstring& rich) { return flatten(parse(rich)); }

}  // namespace kyrtext
