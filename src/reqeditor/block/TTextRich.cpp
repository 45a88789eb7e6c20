// The hidden rich-edit control of the block layout.
#include "block/TTextRich.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {
// The end position of the content (paragraph marks count one character each).
long textEnd(const CReqedit& edit) { return edit.GetTextLengthEx(GTL_DEFAULT); }

bool isRich(const wchar_t* text) { return text && std::wstring(text).rfind(L"{\\rtf", 0) == 0; }

// Mode A: one RTF text cut at its paragraph codes, each piece keeping the text's head.
void splitRtfText(TTPieceArray& pieces) {
  const std::wstring text = pieces[0].str();
  pieces.RemoveAll();
  const size_t pard = text.find(L"\\pard");
  if (pard == std::wstring::npos) return;
  const std::wstring head = text.substr(0, pard + 5);
  size_t pos = pard + 5 + 1;
  while (pos + 1 < text.size()) {
    const size_t par = text.find(L"\\par", pos);
    if (par == std::wstring::npos || par < 1) {
      const std::wstring rest = text.substr(pos);
      if (!rest.empty()) pieces.Add(KyrStringW((head + L"{" + rest).c_str()));
      pos = text.size();
    } else {
      pieces.Add(KyrStringW((head + text.substr(pos - 1, par + 4 - (pos - 1)) + L"}").c_str()));
      pos = par + 4 + 1;
    }
  }
}
}  // namespace

TTScratchEditor::TTScratchEditor() {
  CWnd* parent = AfxGetMainWnd();
  if (!parent) {
    m_owner = std::make_unique<CWnd>();
    m_owner->CreateEx(0, L"Frame", L"", WS_POPUP, CRect(0, 0, 10000, 10), nullptr, 0);
    parent = m_owner.get();
  }
  m_edit.CxFtEdit::Create(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, CRect(0, 0, 10000, 0), parent,
                          0xFFFF);
  m_edit.m_internal = 1;
}

TTScratchEditor::~TTScratchEditor() {
  m_edit.DestroyWindow();
  if (m_owner) m_owner->DestroyWindow();
}

int AppendEditorText(CReqedit& edit, const wchar_t* text) {
  const long end = textEnd(edit);
  edit.SetSel(end, end);
  if (isRich(text)) edit.SetRtf(KyrStringW(text), true);
  else edit.ReplaceSel(text ? text : L"", FALSE);
  return 1;
}

KyrStringW GetRangeRtf(CReqedit& edit, long s, long e) {
  const long len = textEnd(edit);
  if (e < 0 || e > len) e = len;
  const std::wstring after = edit.TextRange(e, std::min(len, e + 2));
  if (!after.empty() && after[0] == L'\n') ++e;
  else if (!after.empty() && after[0] == L'\r') e += after.size() > 1 && after[1] == L'\n' ? 2 : 1;
  edit.SetSel(s, e);
  KyrStringW rtf;
  edit.GetRtf(rtf, true);
  return rtf;
}

int SplitParagraphs(CReqedit& edit, TTPieceArray& pieces, bool headerRequired) {
  if (pieces.GetSize() > 0) {
    splitRtfText(pieces);
    if (pieces.GetSize() > 0) return 0;
  }
  const std::wstring text = edit.Text();
  int headers = 0;
  long start = 0;
  for (bool first = true; start < long(text.size()) || (first && !text.empty()); first = false) {
    size_t brk = text.find_first_of(L"\r\n", size_t(start));
    const long end = brk == std::wstring::npos ? long(text.size()) : long(brk);
    if (first) {
      const bool header = end == start || std::iswalpha(text[size_t(start)]);
      if (headerRequired && !header) return 0;
      if (header) headers = 1;
    }
    pieces.Add(GetRangeRtf(edit, start, end));
    if (brk == std::wstring::npos) break;
    start = end + 1;
    if (text[size_t(end)] == L'\r' && size_t(start) < text.size() && text[size_t(start)] == L'\n') ++start;
  }
  return headers;
}

void RemoveRedBraces(CReqedit& edit) {
  ReqInternal in(edit);
  const std::wstring text = edit.Text();
  // From the end, so the positions before each removal stay valid.
  for (long p = long(text.size()) - 1; p >= 0; --p) {
    if ((text[size_t(p)] != L'{' && text[size_t(p)] != L'}') || edit.ColorAt(p) != kReqRed) continue;
    edit.SetSel(p, p + 1);
    edit.ReplaceSel(L"");
  }
}

double GetEndSpacingFactor(CReqedit& edit) {
  const long end = textEnd(edit);
  edit.SetSel(end, end);
  PARAFORMAT2 pf;
  pf.cbSize = sizeof(pf);
  edit.GetParaFormat(pf);
  if (pf.bLineSpacingRule == 1) return 1.25;
  if (pf.bLineSpacingRule == 2) return 2.0;
  return 0.5;
}

void ClearEditor(CReqedit& edit) {
  ReqInternal in(edit);
  edit.SetSel(0, -1);
  edit.ReplaceSel(L"", FALSE);
}

KyrStringW EditorRtf(CReqedit& edit) {
  KyrStringW rtf;
  edit.GetRtf(rtf, false);
  return rtf;
}
