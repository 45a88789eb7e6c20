// Rich text format read into the rich form of the text object, through the rich-edit control's
// reader (kyui/kyui_richtext.h): raised runs become indices above, lowered runs indices below,
// hidden runs are left out, paragraphs and line breaks become line breaks.
#include "kyrRtfReader.h"

#include <cwchar>
#include <vector>

#include "kyrRichText.h"
#include "kyui/kyui_richtext.h"

namespace kyrtext {

bool isRtf(const wchar_t* text) { return text && std::wcsncmp(text, L"{\\rtf", 5) == 0; }

std::wstring rtfToRich(const std::wstring& rtf) {
  KyRichText doc;
  // Text that does not open as RTF is still read as RTF content, as it always was here.
  if (!kyRtfReadWide(rtf, doc)) kyRtfReadWide(L"{\\rtf1 " + rtf, doc);
  std::vector<Run> runs;
  auto add = [&](RunKind kind, const std::wstring& text) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().kind == kind && kind != RunKind::kLineBreak) runs.back().text += text;
    else runs.push_back(Run{kind, text, {}, true});
  };
  doc.forEachRun(0, -1, [&](int start, int end, const KyRichCharFormat& f) {
    if (f.effects & CFE_HIDDEN) return;
    const RunKind kind = f.raised() ? RunKind::kSuperscript : f.lowered() ? RunKind::kSubscript : RunKind::kPlain;
    std::wstring piece;
    for (int i = start; i < end; ++i) {
      const wchar_t c = doc.at(i);
      if (c != kKyRichParagraphMark && c != kKyRichLineBreak) {
        piece += c;
        continue;
      }
      add(kind, piece);
      piece.clear();
      runs.push_back(Run{RunKind::kLineBreak, L"\r\n", {}, true});
    }
    add(kind, piece);
  });
  // The last paragraph mark of a document ends it; it adds no empty line.
  while (!runs.empty() && runs.back().kind == RunKind::kLineBreak) runs.pop_back();
  std::wstring out;
  for (const Run& r : runs) {
    if (r.kind == RunKind::kSuperscript) out += superscript(r.text);
    else if (r.kind == RunKind::kSubscript) out += subscript(r.text);
    else if (r.kind == RunKind::kLineBreak) out += L"\r\n";
    else out += escape(r.text);
  }
  return out;
}

}  // namespace kyrtext
