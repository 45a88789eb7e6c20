// Filling the editor from plain text, the host's multiline-text codes or rich text, and reading it
// back. The host codes are converted one way only: there is no way back from the editor to them.
#include <cwchar>
#include <string>

#include "bindings/PositionIds.h"
#include "editor/CReqedit.h"
#include "editor/ReqStrings.h"

namespace {
bool at(const std::wstring& s, size_t i, const wchar_t* code) { return s.compare(i, std::wcslen(code), code) == 0; }

// The digits and ". " of an item number at i; 0 when there is none.
size_t leadingItemNumber(const std::wstring& s, size_t i) {
  size_t k = i;
  while (k < s.size() && s[k] >= L'0' && s[k] <= L'9') ++k;
  if (k == i || !at(s, k, L". ")) return 0;
  return k + 2 - i;
}
}  // namespace

void CReqedit::ConvertHostText(const wchar_t* text) {
  const std::wstring s = text ? text : L"";
  m_internal = 1;
  SetSel(0, -1);
  ReplaceSel(L"");
  CHARFORMAT2W base;
  GetDefaultCharFormat(base);
  const LONG h = base.yHeight > 0 ? base.yHeight : 200;
  int script = 0;  // 0 common text, 1 superscript, -1 subscript
  // Inserts at the selection in the ordinary format (or the item-number format) of the current script.
  auto put = [&](const std::wstring& str, bool number = false) {
    long s0 = 0, e0 = 0;
    GetSel(s0, e0);
    ReplaceSel(str.c_str());
    const long end = s0 + long(str.size());
    SetSel(s0, end);
    CHARFORMAT2W cf;
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_PROTECTED | CFM_COLOR | CFM_SIZE | CFM_OFFSET | CFM_FACE | CFM_HIDDEN |
                CFM_EMBOSS | CFM_IMPRINT | CFM_LINK;
    cf.dwEffects = number ? CFE_BOLD | CFE_PROTECTED : 0;
    cf.crTextColor = number ? m_numberColor : 0;
    cf.yHeight = script == 0 ? h : h * 3 / 4;
    cf.yOffset = script == 0 ? 0 : script > 0 ? h * 4 / 9 : -(h * 4 / 9);
    std::wcsncpy(cf.szFaceName, base.szFaceName, LF_FACESIZE - 1);
    SetSelectionCharFormat(cf);
    SetSel(end, end);
  };
  size_t i = 0;
  int B = 1, A = 0;
  bool inStack = false, firstSep = false, inScript = false, lost = false;
  long lostAt = 0;
  while (i < s.size()) {
    if (at(s, i, L"%%c")) {
      put(L"\u045C");
      i += 3;
      continue;
    }
    if (inStack) {
      if ((s[i] == L'/' || s[i] == L'^') && firstSep) {
        if (s[i] == L'/') {
          script = 0;
          put(L"|");
        }
        script = -1;
        firstSep = false;
        ++i;
        continue;
      }
      if (s[i] == L';') {
        script = 0;
        inStack = false;
        ++i;
        continue;
      }
    }
    if (s[i] == L'\\' && i + 1 < s.size()) {
      const wchar_t n = s[i + 1];
      if (n == L'P') {
        put(L"\r");
        i += 2;
        continue;
      }
      if (n == L'~') {
        put(L"\t");
        i = std::min(i + 4, s.size());
        continue;
      }
      if (at(s, i, L"\\H1.02x;")) {
        const int64_t entry = B - 1;
        if (entry >= m_oldLinks.GetSize() || m_oldLinks[entry].id.IsNull()) {
          lost = true;
          long e = 0;
          GetSel(lostAt, e);
        } else {
          InsertPositionLink(IntFromId(m_oldLinks[entry].id), m_oldLinks[entry].text);
          m_internal = 1;
        }
        ++B;
        const size_t end = s.find(L"\\H0.98x;", i + 8);
        i = end == std::wstring::npos ? s.size() : end + 8;
        continue;
      }
      if (!inStack && at(s, i, L"\\S^")) {
        inScript = true;
        script = -1;
        i += 3;
        continue;
      }
      if (!inStack && n == L'S') {
        const size_t c = s.find_first_of(L"^;", i + 2);
        if (c != std::wstring::npos && s[c] == L'^' && c + 1 < s.size() && s[c + 1] == L';') {
          inScript = true;
          script = 1;
          i += 2;
          continue;
        }
        const size_t d = s.find_first_of(L"/^;", i + 2);
        if (d != std::wstring::npos && s[d] != L';') {
          script = 1;
          inStack = true;
          firstSep = true;
          i += 2;
          continue;
        }
      }
      if (n == L'U' || n == L'u' || n == L'\\' || n == L'{' || n == L'}') {
        put(n == L'\\' ? std::wstring(L"\\") : n == L'{' || n == L'}' ? std::wstring(1, n) : std::wstring(L"\\") + n);
        i += 2;
        continue;
      }
      if (at(s, i, L"\\H2x;(\\H.5x;") || at(s, i, L"\\H2x;)\\H.5x;")) {
        put(std::wstring(1, s[i + 5]));
        i += 12;
        continue;
      }
      if (n >= L'0' && n <= L'9') {
        // The next position marker is the t-th of the text: the entries of the markers in between
        // were lost with them.
        const int t = int(std::wcstol(s.c_str() + i + 1, nullptr, 10));
        if (t > B + A) {
          const int drop = t - (B + A);
          const int64_t from = B - 1;
          const int64_t count = std::min<int64_t>(drop, std::max<int64_t>(m_oldLinks.GetSize() - from, 0));
          if (count > 0) m_oldLinks.RemoveAt(from, count);
          A = t - B;
        }
      }
      const size_t semi = s.find(L';', i + 1);
      if (semi != std::wstring::npos) {
        i = semi + 1;
        continue;
      }
      put(L"\\");
      ++i;
      continue;
    }
    if (at(s, i, L"^;")) {
      script = 0;
      inScript = false;
      // Only the codes that are there are skipped: text after a bare "^;" is the user's.
      i += at(s, i + 2, L"\\H1.33x;") ? 10 : 2;
      continue;
    }
    if (s[i] == L';' && inScript) {
      script = 0;
      inScript = false;
      ++i;
      continue;
    }
    const bool lineStart = i <= 1 || (i >= 2 && at(s, i - 2, L"\\P")) || s[i - 1] == L';';
    if (const size_t k = lineStart ? leadingItemNumber(s, i) : 0) {
      const int keep = script;
      script = 0;
      put(s.substr(i, k), true);
      script = keep;
      i += k;
      continue;
    }
    put(std::wstring(1, s[i]));
    ++i;
  }
  const int64_t keep = std::max<int64_t>(B - 1, 0);
  if (m_oldLinks.GetSize() > keep) m_oldLinks.RemoveAt(keep, m_oldLinks.GetSize() - keep);
  Renumber(0);
  SetSel(4, 4);
  m_internal = 0;
  TakeSnapshot();
  SetSel(GetTextLength(), GetTextLength());
  if (lost) {
    AfxMessageBox(ReqString(32861).c_str(), MB_OK);
    SetSel(lostAt, lostAt);
  }
}

bool CReqedit::SetEditorText(const wchar_t* text, int mode) {
  switch (mode) {
    case 0: {
      ClearText(false);
      {
        ReqInternal in(*this);
        SetSel(0, -1);
        CHARFORMAT2W cf;
        cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_PROTECTED | CFM_COLOR;
        SetSelectionCharFormat(cf);
        ReplaceSel(text ? text : L"");
      }
      NormalizeItemNumbers();
      Renumber(1);
      SetSel(GetTextLength(), GetTextLength());
      break;
    }
    case 1:
      ConvertHostText(text);
      Renumber(1);
      break;
    case 2: {
      ReqInternal in(*this);
      LockRedraw();
      const std::wstring rtf = ConvertOldLinks(text ? text : L"");
      SetSel(0, -1);
      SetEditorDefaultFormat();
      ResetSelectionFormat();
      ReplaceSel(L"");
      SetRtf(KyrStringW(rtf));
      ResetParagraphMarks();
      ResetTextFormatting();
      ConvertBracketFractions();
      NormalizeItemNumbers();
      RefreshPositionLinks();
      Renumber(1);
      m_newUndoStep = 1;
      SetSel(GetTextLength(), GetTextLength());
      UpdateCommandUI();
      UnlockRedraw();
      break;
    }
    default:
      return false;
  }
  SetModify(FALSE);
  return true;
}

int CReqedit::GetEditorText(KyrStringW& text, int mode) {
  Renumber(2);
  if (mode == 0) {
    ReqInternal in(*this);
    text = KyrStringW(Text());
    return 1;
  }
  if (mode == 2) {
    ResetParagraphMarks();
    GetRtf(text);
    return 1;
  }
  return 0;
}
