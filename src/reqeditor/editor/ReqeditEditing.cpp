// Editing primitives with the one-step undo, and the character and paragraph formats of the editor.
#include <algorithm>

#include "editor/CReqedit.h"
#include "editor/ReqStrings.h"
#include "kyrrt/KyrDebugWire.h"

int CReqedit::CanEdit(bool includeBefore) const {
  long s = 0, e = 0;
  GetSel(s, e);
  if (s == e) ++e;
  if (includeBefore) --s;
  s = std::max(s, 0L);
  e = std::min(e, long(GetTextLength()));
  for (long p = s; p < e; ++p)
    if (EffectsAt(p) & CFE_PROTECTED) return 0;
  return 1;
}

void CReqedit::ReplaceSelection(const wchar_t* text, BOOL canUndo) {
  if (!m_internal) {
    if (!CanEdit(false)) return;
    if (m_newUndoStep) TakeSnapshot();
    m_newUndoStep = 1;
  }
  ReplaceSel(text ? text : L"", canUndo);
}

void CReqedit::TakeSnapshot(int undoAvailable) {
  m_undoAvailable = undoAvailable;
  if (m_noSnapshot) return;
  GetRtf(m_snapshotText);
  GetSel(m_snapshotSel);
  m_undoText = ReqString(6);
}

void CReqedit::UndoRedo() {
  ReqInternal in(*this);
  KyrStringW now;
  GetRtf(now);
  CHARRANGE sel;
  GetSel(sel);
  SetRtf(m_snapshotText);
  SetSel(m_snapshotSel);
  m_snapshotText = now;
  m_snapshotSel = sel;
  m_newUndoStep = 1;
  m_undoText = m_undoText == ReqString(8) ? ReqString(6) : ReqString(8);
}

int CReqedit::StepBackOverLineEnd(long pos) {
  const std::wstring t = Text();
  pos = std::min(pos, long(t.size()));
  int n = 0;
  if (pos >= 2 && t[size_t(pos - 2)] == L'\r' && t[size_t(pos - 1)] == L'\n') n = 2;
  else if (pos > 0) n = 1;
  SetSel(pos - n, pos - n);
  return n;
}

int CReqedit::StepOverLineEnd(long pos) {
  const std::wstring t = Text();
  if (pos >= long(t.size())) return 0;
  const int n = pos + 1 < long(t.size()) && t[size_t(pos)] == L'\r' && t[size_t(pos + 1)] == L'\n' ? 2 : 1;
  SetSel(pos + n, pos + n);
  return n;
}

void CReqedit::SetParagraphFormat(PARAFORMAT2& pf) {
  ReqInternal in(*this);
  SetParaFormat(pf);
}

void CReqedit::SetLinkEffects(DWORD effects) {
  CHARFORMAT2W cf;
  cf.dwMask = CFM_LINK | CFM_HIDDEN | CFM_EMBOSS | CFM_IMPRINT;
  cf.dwEffects = effects;
  SetSelectionCharFormat(cf);
}

// ---- formats ----

void CReqedit::SetEditorDefaultFormat() {
  CHARFORMAT2W cf;
  cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_PROTECTED | CFM_ITALIC | CFM_BOLD;
  cf.yHeight = 200;
  cf.crTextColor = m_textColor;
  wcsncpy(cf.szFaceName, L"Arial", LF_FACESIZE - 1);
  SetDefaultCharFormat(cf);
}

void CReqedit::ResetSelectionFormat() {
  CHARFORMAT2W def;
  GetDefaultCharFormat(def);
  def.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_PROTECTED | CFM_ITALIC | CFM_BOLD;
  def.dwEffects &= ~(CFE_PROTECTED | CFE_ITALIC | CFE_BOLD | CFE_AUTOCOLOR);
  def.yOffset = 0;
  SetSelectionCharFormat(def);
}

void CReqedit::ResetParagraphMarks() {
  ReqInternal in(*this);
  CHARRANGE keep;
  GetSel(keep);
  const std::wstring t = Text();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == L'\r') {
      SetSel(long(i), long(i) + 1);
      ResetSelectionFormat();
    }
  SetSel(keep);
}

void CReqedit::ResetTextFormatting() {
  m_noSnapshot = 1;
  {
    ReqInternal in(*this);
    CHARRANGE keep;
    GetSel(keep);
    CHARFORMAT2W def;
    GetDefaultCharFormat(def);
    SetSel(0, -1);
    def.dwMask = CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    def.dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT);
    SetSelectionCharFormat(def);
    PARAFORMAT2 pf;
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS | PFM_NUMBERING | PFM_ALIGNMENT;
    pf.wAlignment = PFA_LEFT;
    SetParaFormat(pf);
    SetSel(keep);
  }
  SetAllTextBlack();
  m_noSnapshot = 0;
}

void CReqedit::SetAllTextBlack() {
  ReqInternal in(*this);
  LockRedraw();
  const COLORREF black = 0;
  // Red structure characters (older stacked fractions and link places) keep their colour: the
  // conversions that run after a load find them by it.
  const std::wstring t = Text();
  long runStart = 0;
  for (long p = 0; p <= long(t.size()); ++p) {
    const bool structure = p < long(t.size()) && ColorAt(p) == kReqRed &&
                           std::wstring(L"(){}^/").find(t[size_t(p)]) != std::wstring::npos;
    if (p == long(t.size()) || structure) {
      if (p > runStart) SetEffects(runStart, p, 0, 0, &black);
      runStart = p + 1;
    }
  }
  UnlockRedraw();
}

namespace {
LONG defaultHeight(const CReqedit& e) {
  CHARFORMAT2W def;
  e.GetDefaultCharFormat(def);
  return def.yHeight > 0 ? def.yHeight : 200;
}
}  // namespace

void CReqedit::CommonText() {
  long s = 0, e = 0;
  GetSel(s, e);
  if (s != e) TakeSnapshot();
  CHARFORMAT2W cf;
  cf.dwMask = CFM_SIZE | CFM_OFFSET;
  cf.yHeight = defaultHeight(*this);
  cf.yOffset = 0;
  SetSelectionCharFormat(cf);
  UpdateCommandUI();
}

void CReqedit::Superscript() {
  if (IsSuperscript()) return CommonText();
  long s = 0, e = 0;
  GetSel(s, e);
  if (s != e) TakeSnapshot();
  const LONG h = defaultHeight(*this);
  CHARFORMAT2W def;
  GetDefaultCharFormat(def);
  CHARFORMAT2W cf;
  cf.dwMask = CFM_SIZE | CFM_OFFSET | CFM_COLOR | CFM_BOLD | CFM_PROTECTED;
  cf.yHeight = h * 3 / 4;
  cf.yOffset = h * 4 / 9;
  cf.crTextColor = def.crTextColor;
  SetSelectionCharFormat(cf);
  UpdateCommandUI();
}

void CReqedit::Subscript() {
  if (IsSubscript()) return CommonText();
  long s = 0, e = 0;
  GetSel(s, e);
  if (s != e) TakeSnapshot();
  const LONG h = defaultHeight(*this);
  CHARFORMAT2W def;
  GetDefaultCharFormat(def);
  CHARFORMAT2W cf;
  cf.dwMask = CFM_SIZE | CFM_OFFSET | CFM_COLOR;
  cf.yHeight = h * 3 / 4;
  cf.yOffset = -(h * 4 / 9);
  cf.crTextColor = def.crTextColor;
  SetSelectionCharFormat(cf);
  UpdateCommandUI();
}

bool CReqedit::IsSuperscript() const {
  CHARFORMAT2W cf;
  GetSelectionCharFormat(cf);
  return (cf.dwMask & CFM_OFFSET) && cf.yOffset > 0;
}

bool CReqedit::IsSubscript() const {
  CHARFORMAT2W cf;
  GetSelectionCharFormat(cf);
  return (cf.dwMask & CFM_OFFSET) && cf.yOffset < 0;
}

int CReqedit::GetLineSpacing() const {
  PARAFORMAT2 pf;
  GetParaFormat(pf);
  switch (pf.bLineSpacingRule) {
    case 0: return 20;
    case 1: return 30;
    case 2: return 40;
    case 5: return int(pf.dyLineSpacing);
    default: return 0;
  }
}

void CReqedit::SetLineSpacing(int twentieths) {
  PARAFORMAT2 pf;
  pf.dwMask = PFM_LINESPACING | PFM_SPACEAFTER;
  pf.bLineSpacingRule = 5;
  pf.dyLineSpacing = twentieths;
  pf.dySpaceAfter = 0;
  SetParagraphFormat(pf);
}

int CReqedit::InsertStackedPair(const wchar_t* upper, const wchar_t* lower, bool bar, const wchar_t* lead) {
  TakeSnapshot();
  CHARFORMAT2W color;
  color.dwMask = CFM_COLOR;
  color.crTextColor = m_textColor;
  SetSelectionCharFormat(color);
  CommonText();
  std::wstring first = lead && *lead ? std::wstring(lead) + L" " : std::wstring();
  ReplaceSelection(first.c_str());
  ReqInternal in(*this);
  auto put = [&](const wchar_t* text) {
    ReplaceSel(text ? text : L"");
  };
  auto mode = [&](int which) {
    const LONG h = defaultHeight(*this);
    CHARFORMAT2W cf;
    cf.dwMask = CFM_SIZE | CFM_OFFSET;
    cf.yHeight = which == 0 ? h : h * 3 / 4;
    cf.yOffset = which == 0 ? 0 : which > 0 ? h * 4 / 9 : -(h * 4 / 9);
    SetSelectionCharFormat(cf);
  };
  mode(1);
  put(upper);
  if (bar) {
    mode(0);
    put(L"|");
  }
  mode(-1);
  put(lower);
  mode(0);
  return 1;
}

bool CReqedit::FindBracketStructure(long& s, long& e, long* separator) const {
  const std::wstring t = Text();
  const wchar_t open = separator ? L'(' : L'{', close = separator ? L')' : L'}';
  size_t o = size_t(std::max(e, 0L));
  for (;; ++o) {
    o = t.find(open, o);
    if (o == std::wstring::npos) return false;
    if (ColorAt(long(o)) == kReqRed) break;
  }
  size_t c = o + 1;
  for (;; ++c) {
    c = t.find(close, c);
    if (c == std::wstring::npos) return false;
    if (ColorAt(long(c)) == kReqRed) break;
  }
  if (separator) {
    long sep = -1;
    for (wchar_t want : {L'^', L'/'}) {
      for (size_t p = o + 1; p < c && sep < 0; ++p)
        if (t[p] == want && ColorAt(long(p)) == kReqRed) sep = long(p);
      if (sep >= 0) break;
    }
    if (sep < 0) return false;
    *separator = sep;
  }
  s = long(o);
  e = long(c) + 1;
  return true;
}

void CReqedit::ConvertBracketFractions() {
  ReqInternal in(*this);
  LockRedraw();
  CHARRANGE keep;
  GetSel(keep);
  long s = 0, e = 0, sep = 0;
  while (FindBracketStructure(s, e, &sep)) {
    const std::wstring t = Text();
    const std::wstring upper = t.substr(size_t(s + 1), size_t(sep - s - 1));
    const std::wstring lower = t.substr(size_t(sep + 1), size_t(e - 1 - sep - 1));
    const bool bar = t[size_t(sep)] == L'/';
    SetSel(s, e);
    ReplaceSelection(L"");
    InsertStackedPair(upper.c_str(), lower.c_str(), bar, nullptr);
    e = s;
  }
  SetSel(keep);
  UnlockRedraw();
}

// ---- clipboard, selection rich text, search ----

KyrStringW GetClipboardText(CWnd* window) {
  if (!OpenClipboard(window ? window->m_hWnd : nullptr)) return KyrStringW();
  KyrStringW text;
  // The clipboard's Unicode text is UTF-16 units up to a zero.
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const char16_t*>(GlobalLock(HGLOBAL(data)))) {
      text = KyrStringW(kyrUtf16ToWide(std::u16string(p)));
      GlobalUnlock(HGLOBAL(data));
    }
  }
  CloseClipboard();
  return text;
}

bool CReqedit::ClipboardLacksText() const { return !IsClipboardFormatAvailable(CF_UNICODETEXT); }

void CReqedit::GetSelectionRtf(KyrStringW& rtf) {
  ReqInternal in(*this);
  GetRtf(rtf, true);
}

void CReqedit::SetSelectionRtf(const KyrStringW& rtf) {
  ReqInternal in(*this);
  SetRtf(rtf, true);
}

long CReqedit::FindText(CHARRANGE& range, const wchar_t* text, DWORD flags) const {
  FINDTEXTEXW find;
  find.chrg = range;
  find.lpstrText = text;
  const long at = CRichEditCtrl::FindText(flags, &find);
  range = find.chrgText;
  return at;
}

int CReqedit::ReadStackedPair(std::wstring& lead, std::wstring& upper, std::wstring& lower, bool& bar,
                              bool keepLead) {
  long s = 0, e = 0;
  GetSel(s, e);
  const std::wstring t = Text();
  const long len = long(t.size());
  auto raised = [&](long p) {
    if (p >= len) return false;
    SetSel(p, p + 1);
    return IsSuperscript();
  };
  auto lowered = [&](long p) {
    if (p >= len) return false;
    SetSel(p, p + 1);
    return IsSubscript();
  };
  ReqInternal in(*this);
  HideSelection(TRUE, FALSE);
  long i = s;
  while (i <= e && i < len && !(raised(i) || lowered(i) || t[size_t(i)] == L'|')) ++i;
  if (i > e || i >= len) {
    HideSelection(FALSE, FALSE);
    SetSel(s, e);
    return 0;
  }
  lead = t.substr(size_t(s), size_t(i - s));
  if (!lead.empty() && lead.back() == L' ') lead.pop_back();
  long p = i;
  while (p < len && t[size_t(p)] == L'|') ++p;
  const long from = keepLead && !lead.empty() ? s : p;
  long q = p;
  while (q < len && raised(q)) ++q;
  upper = t.substr(size_t(p), size_t(q - p));
  bar = false;
  if (!lowered(q)) {
    if (q >= len || t[size_t(q)] != L'|') {
      HideSelection(FALSE, FALSE);
      SetSel(from, q);
      return 0;
    }
    bar = true;
    ++q;
  }
  long r = q;
  while (r < len && lowered(r)) ++r;
  lower = t.substr(size_t(q), size_t(r - q));
  SetSel(from, r);
  HideSelection(FALSE, FALSE);
  return 1;
}
