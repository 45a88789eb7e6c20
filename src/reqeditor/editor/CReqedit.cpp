// The requirements editor: creation, the item structure, renumbering, item selection and snapping,
// adding and deleting items, the notifications of the control and the redraw lock.
#include "editor/CReqedit.h"

#include <algorithm>
#include <cwchar>

#include "editor/ReqStrings.h"

BEGIN_MESSAGE_MAP(CReqedit, CxFtEdit)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {
bool isBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }
// The paragraph of the text that starts at pos, without its mark.
std::wstring paragraphAt(const std::wstring& t, long pos) {
  if (pos < 0 || pos > long(t.size())) return {};
  size_t end = t.find(L'\r', size_t(pos));
  if (end == std::wstring::npos) end = t.size();
  return t.substr(size_t(pos), end - size_t(pos));
}
long paraStart(const std::wstring& t, long pos) {
  pos = std::clamp(pos, 0L, long(t.size()));
  while (pos > 0 && t[size_t(pos - 1)] != L'\r') --pos;
  return pos;
}
// The index after the paragraph's mark, or the end of the text.
long paraEnd(const std::wstring& t, long pos) {
  const size_t end = t.find(L'\r', size_t(std::clamp(pos, 0L, long(t.size()))));
  return end == std::wstring::npos ? long(t.size()) : long(end) + 1;
}
bool itemStartAt(const std::wstring& t, long pos) { return ParseItemHeader(paragraphAt(t, pos).c_str()) > 0; }

// A counted text-object-model interface, released at the end of its scope.
template <class T>
struct TomRef {
  T* p = nullptr;
  TomRef() = default;
  explicit TomRef(T* q) : p(q) {}
  ~TomRef() {
    if (p) p->Release();
  }
  TomRef(const TomRef&) = delete;
  TomRef& operator=(const TomRef&) = delete;
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// The font of [pos, pos + 1), counted; null outside the text.
ITextFont* fontAt(HWND w, long pos) {
  TomRef<ITextDocument> doc(kyUiTextDocument(w));
  TomRef<ITextRange> r;
  ITextFont* f = nullptr;
  if (!doc || FAILED(doc->Range(pos, pos + 1, &r.p)) || !r || FAILED(r->GetFont(&f))) return nullptr;
  return f;
}
}  // namespace

CReqedit::CReqedit() : m_undoText(ReqString(6)) {}

CReqedit::~CReqedit() {
  m_oldLinks.RemoveAll();
  m_refItems.RemoveAll();
  m_snapshotText = L"";
}

BOOL CReqedit::CreateEditor(CWnd* parent) {
  return CxFtEdit::Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_WANTRETURN | ES_MULTILINE |
                              ES_AUTOVSCROLL | ES_NOHIDESEL,
                          CRect(0, 0, 10000, 0), parent, 0xFFFF);
}

int CReqedit::InitEditor() {
  SetEditorDefaultFormat();
  SetEventMask(ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED);
  TakeSnapshot(0);
  m_undoAvailable = 0;
  m_newUndoStep = 0;
  SetFocus();
  SetModify(FALSE);
  UpdateCommandUI();
  return 1;
}

std::wstring CReqedit::Text() const { return TextRange(0, -1); }

std::wstring CReqedit::TextRange(long s, long e) const {
  if (e < 0) e = GetTextLength();
  if (e <= s) return {};
  CString t;
  GetTextRange(int(s), int(e), t);
  return t.GetString();
}

DWORD CReqedit::EffectsAt(long pos) const {
  if (pos < 0 || pos >= GetTextLengthEx(GTL_DEFAULT)) return 0;
  // Read through a quiet selection of the one character: the only way the link effect is told.
  auto* self = const_cast<CReqedit*>(this);
  const DWORD mask = DWORD(GetEventMask());
  self->SetEventMask(0);
  CHARRANGE keep;
  GetSel(keep);
  self->SetSel(pos, pos + 1);
  CHARFORMAT2W cf;
  GetSelectionCharFormat(cf);
  self->SetSel(keep);
  self->SetEventMask(mask);
  return cf.dwEffects & ~CFE_AUTOCOLOR;
}

COLORREF CReqedit::ColorAt(long pos) const {
  TomRef<ITextFont> f(fontAt(m_hWnd, pos));
  long c = 0;
  if (!f || FAILED(f->GetForeColor(&c)) || c == tomAutoColor) return 0;
  return COLORREF(c);
}

void CReqedit::SetEffects(long s, long e, DWORD mask, DWORD effects, const COLORREF* color) {
  ReqInternal in(*this);
  CHARRANGE keep;
  GetSel(keep);
  SetSel(s, e);
  CHARFORMAT2W cf;
  cf.dwMask = mask;
  cf.dwEffects = effects;
  if (color) {
    cf.dwMask |= CFM_COLOR;
    cf.crTextColor = *color;
  }
  SetSelectionCharFormat(cf);
  SetSel(keep);
}

void CReqedit::ReplaceRange(long s, long e, const std::wstring& text) {
  TomRef<ITextDocument> doc(kyUiTextDocument(m_hWnd));
  TomRef<ITextRange> r;
  if (!doc || FAILED(doc->Range(s, e, &r.p)) || !r) return;
  BSTR b = SysAllocStringLen(text.c_str(), UINT(text.size()));
  r->SetText(b);
  SysFreeString(b);
}

// ---- items ----

int CReqedit::Renumber(int mode) {
  ReqInternal in(*this);
  if (mode == 2)
    for (int32_t& v : m_refItems) v = -v;
  int j = 0;
  long pos = 0;
  for (;;) {
    const std::wstring t = Text();
    if (pos > long(t.size())) break;
    const std::wstring para = paragraphAt(t, pos);
    int n = 0, k = 0;
    const int c = ParseItemHeader(para.c_str(), &n, &k);
    if (c > 0) {
      ++j;
      bool rewrite = false;
      if (n != j) {
        n = j;
        rewrite = true;
      }
      if (mode == 1 && k == 0 && m_refItems.Find(j)) {
        rewrite = true;
        k = j;
      }
      if (mode == 2) {
        if (k > 0)
          for (int32_t& v : m_refItems)
            if (v == -k) v = j;
        rewrite = true;
        k = 0;
      }
      long he = pos + c;
      if (rewrite) {
        const std::wstring header = std::to_wstring(n) + L". ";
        ReplaceRange(pos, he, header);
        he = pos + long(header.size());
      }
      SetEffects(pos, he, CFM_PROTECTED | CFM_BOLD, CFE_PROTECTED | CFE_BOLD, &m_numberColor);
      if (rewrite && k > 0) {
        const std::wstring mark = FormatItemRef(k);
        const long at = pos + long(std::to_wstring(n).size()) + 1;
        ReplaceRange(at, at, mark);
        SetEffects(at, at + long(mark.size()), CFM_PROTECTED | CFM_BOLD | CFM_EMBOSS | CFM_HIDDEN,
                   CFE_PROTECTED | CFE_BOLD | CFE_EMBOSS, &m_numberColor);
        SetEffects(at + 1, at + long(mark.size()), CFM_HIDDEN, CFE_HIDDEN);
      }
    }
    const size_t mark = Text().find(L'\r', size_t(pos));
    if (mark == std::wstring::npos) break;
    pos = long(mark) + 1;
  }
  if (mode == 2)
    for (int32_t& v : m_refItems)
      if (v < 0) v = 0;
  long s = 0, e = 0;
  GetSel(s, e);
  if (s == e) ResetSelectionFormat();
  return j;
}

int CReqedit::ExpandToItems(long& s, long& e, bool firstOnly) const {
  const std::wstring t = Text();
  const long len = long(t.size());
  long start = paraStart(t, std::min(s, len));
  while (start > 0 && !itemStartAt(t, start)) start = paraStart(t, start - 1);
  long endPara = firstOnly ? start : paraStart(t, s == e ? e : std::max(e - 1, 0L));
  long end = paraEnd(t, endPara);
  while (end < len && !itemStartAt(t, end)) end = paraEnd(t, end);
  s = start;
  e = end;
  int n = 0;
  ParseItemHeader(paragraphAt(t, start).c_str(), &n);
  return ParseItemHeader(paragraphAt(t, start).c_str()) > 0 ? n : 0;
}

int CReqedit::ExpandToItems(ITextRange* range, bool firstOnly) const {
  if (!range) return 0;
  long s = 0, e = 0;
  range->GetStart(&s);
  range->GetEnd(&e);
  const int n = ExpandToItems(s, e, firstOnly);
  range->SetRange(s, e);
  return n;
}

int CReqedit::SelectItem(int number) {
  if (number > 0) {
    const std::wstring t = Text();
    long pos = 0;
    for (int i = 1; i < number; ++i) {
      const size_t mark = t.find(L'\r', size_t(pos));
      if (mark == std::wstring::npos) return 0;
      pos = long(mark) + 1;
    }
    for (;;) {
      int n = 0;
      if (ParseItemHeader(paragraphAt(t, pos).c_str(), &n) > 0 && n == number) {
        long s = pos, e = pos;
        ExpandToItems(s, e, true);
        ReqInternal in(*this);
        SetSel(s, e);
        return number;
      }
      const size_t mark = t.find(L'\r', size_t(pos));
      if (mark == std::wstring::npos) return 0;
      pos = long(mark) + 1;
    }
  }
  long s = 0, e = 0;
  GetSel(s, e);
  const int n = ExpandToItems(s, e, false);
  ReqInternal in(*this);
  SetSel(s, e);
  return n;
}

int CReqedit::CurrentItemNumber() const {
  long s = 0, e = 0;
  GetSel(s, e);
  e = s;
  return ExpandToItems(s, e, true);
}

long CReqedit::FindItemStart(long pos) const {
  if (pos < 0) {
    long e = 0;
    GetSel(pos, e);
  }
  const std::wstring t = Text();
  long start = paraStart(t, pos);
  while (start > 0 && !itemStartAt(t, start)) start = paraStart(t, start - 1);
  return itemStartAt(t, start) ? start : 0;
}

long CReqedit::FindNextItemStart(long pos) const {
  if (pos < 0) {
    long s = 0;
    GetSel(s, pos);
  }
  const std::wstring t = Text();
  for (long p = paraEnd(t, pos); p < long(t.size()); p = paraEnd(t, p))
    if (itemStartAt(t, p)) return p;
  return -1;
}

int CReqedit::SelectPreviousItem() {
  long s = 0, e = 0;
  GetSel(s, e);
  long p = FindItemStart(s);
  if (p > 0) --p;
  {
    ReqInternal in(*this);
    SetSel(p, p);
  }
  return SelectItem(0);
}

int CReqedit::SelectNextItem() {
  long s = 0, e = 0;
  GetSel(s, e);
  {
    ReqInternal in(*this);
    SetSel(e, e + 1);
  }
  return SelectItem(0);
}

int CReqedit::SelectItemHeader(long pos) {
  if (pos < 0) {
    long e = 0;
    GetSel(pos, e);
  }
  ReqInternal in(*this);
  SetSel(pos, pos);
  const int c = ParseItemHeader(paragraphAt(Text(), pos).c_str());
  if (c > 0) SetSel(pos, pos + c);
  return c;
}

bool CReqedit::IsItemEmpty() const {
  long s = 0, e = 0;
  GetSel(s, e);
  e = s;
  ExpandToItems(s, e, true);
  const std::wstring t = Text();
  const int c = ParseItemHeader(paragraphAt(t, s).c_str());
  if (c == 0) return false;
  if (e > s && t[size_t(e - 1)] == L'\r') --e;
  return s + c == e;
}

bool CReqedit::IsAtItemTextEnd() const {
  long s = 0, e = 0;
  GetSel(s, e);
  long is = s, ie = s;
  ExpandToItems(is, ie, true);
  const std::wstring t = Text();
  if (ie > is && t[size_t(ie - 1)] == L'\r') --ie;
  return ie == s;
}

int CReqedit::StartsInItemParagraph() const {
  long s = 0, e = 0;
  GetSel(s, e);
  const std::wstring t = Text();
  return ParseItemHeader(paragraphAt(t, paraStart(t, s)).c_str());
}

bool CReqedit::ContainsItemStart() const {
  long s = 0, e = 0;
  GetSel(s, e);
  const std::wstring t = Text();
  if (ParseItemHeader(TextRange(s, e).c_str()) > 0) return true;
  if (s != 0) return false;
  for (long p = paraEnd(t, 0); p > 0 && p < e; p = paraEnd(t, p))
    if (itemStartAt(t, p)) return true;
  return false;
}

void CReqedit::AddItem() {
  LockRedraw();
  const int spacing = GetLineSpacing();
  const int n = CurrentItemNumber() + 1;
  const long next = FindNextItemStart(-1);
  {
    ReqInternal in(*this);
    const long at = next < 0 ? GetTextLength() : next - 1;
    SetSel(at, at);
    const std::wstring header = (GetTextLength() == 0 ? L"" : L"\r") + std::to_wstring(n) + L". ";
    ReplaceSelection(header.c_str());
    SetSel(at, at + long(header.size()));
    ResetSelectionFormat();
    SetSel(at + long(header.size()), at + long(header.size()));
    if (spacing > 0) SetLineSpacing(spacing);
    Renumber(0);
  }
  UnlockRedraw();
}

void CReqedit::DeleteItems() {
  TakeSnapshot();
  SelectItem(0);
  ReqInternal in(*this);
  ResetSelectionFormat();
  ReplaceSelection(L"");
  Renumber(0);
  UpdateCommandUI();
}

void CReqedit::InsertHeaderLine() {
  TakeSnapshot();
  ReqInternal in(*this);
  SetSel(0, 0);
  ResetSelectionFormat();
  ReplaceSelection(L"\r");
  SetSel(0, 1);
  ResetSelectionFormat();
  SetSel(0, 0);
}

void CReqedit::ClearText(bool startFirstItem) {
  TakeSnapshot();
  {
    ReqInternal in(*this);
    SetSel(0, -1);
    SetEditorDefaultFormat();
    ResetSelectionFormat();
    ReplaceSelection(L"");
    m_changed = 0;
  }
  if (startFirstItem) AddItem();
}

void CReqedit::Clear() {
  SetFocus();
  ClearText(true);
  ReqInternal in(*this);
  UpdateCommandUI();
}

int CReqedit::NormalizeItemNumbers() {
  CHARRANGE keep;
  GetSel(keep);
  ReqInternal in(*this);
  std::wstring t = Text();
  for (size_t i = 0; i <= t.size(); ++i) {
    if (i != 0 && !isBreak(t[i - 1])) continue;
    size_t k = 0;
    while (i + k < t.size() && t[i + k] >= L'0' && t[i + k] <= L'9') ++k;
    if (k == 0 || i + k >= t.size() || t[i + k] != L'.') continue;
    const long dot = long(i + k);
    if (size_t(dot + 1) < t.size() && t[size_t(dot + 1)] == L'\t') {
      SetSel(dot + 1, dot + 2);
      ReplaceSel(L" ");
    } else if (size_t(dot + 1) >= t.size() || t[size_t(dot + 1)] != L' ') {
      SetSel(dot + 1, dot + 1);
      ReplaceSel(L" ");
    }
    SetEffects(long(i), long(i + k + 2), CFM_BOLD | CFM_ITALIC | CFM_PROTECTED, CFE_BOLD | CFE_PROTECTED,
               &m_numberColor);
    t = Text();
  }
  SetSel(keep);
  return 1;
}

void CReqedit::RemoveTrailingParagraph() {
  const long n = GetTextLength();
  if (n > 0 && Text().back() == L'\r') {
    ReqInternal in(*this);
    SetSel(n - 1, n);
    ReplaceSel(L"");
  }
}

void CReqedit::SnapSelection(CHARRANGE range) {
  if (m_internal) return;
  ReqInternal in(*this);
  const long s = range.cpMin, e = range.cpMax;
  const long len = GetTextLength();
  long first = -1, last = -1;
  auto note = [&](long p) {
    if (p < 0 || p >= len || !(EffectsAt(p) & CFE_IMPRINT)) return;
    if (first < 0) first = p;
    last = p;
  };
  note(s - 1);
  bool protectedRun = false;
  for (long p = s; p < e; ++p) {
    const DWORD fx = EffectsAt(p);
    if (fx & CFE_PROTECTED) {
      protectedRun = true;
      break;
    }
    if (p == s || fx != EffectsAt(p - 1)) note(p);
  }
  if (!protectedRun) note(e);
  if (protectedRun) {
    long ns = s, ne = e;
    ExpandToItems(ns, ne, false);
    SetSel(ns, ne);
    UpdateCommandUI();
    return;
  }
  if (first < 0) return;
  auto linkAround = [&](long p, long& ls, long& le) {
    ls = p;
    le = p + 1;
    while (ls > 0 && (EffectsAt(ls - 1) & CFE_IMPRINT)) --ls;
    while (le < len && (EffectsAt(le) & CFE_IMPRINT)) ++le;
  };
  long ls = 0, le = 0;
  linkAround(first, ls, le);
  long ns = std::min(s, ls), ne = std::max(e, le);
  if (last != first) {
    linkAround(last, ls, le);
    ns = std::min(ns, ls);
    ne = std::max(ne, le);
  }
  SetSel(ns, ne);
}

void CReqedit::LockRedraw() {
  if (m_redrawLock++ == 0) {
    m_redrawWasOn = IsWindowVisible() ? 1 : 0;
    if (m_redrawWasOn) SetRedraw(FALSE);
  }
}

void CReqedit::UnlockRedraw() {
  if (m_redrawLock == 0) return;
  if (--m_redrawLock == 0 && m_redrawWasOn) {
    SetRedraw(TRUE);
    Invalidate();
    UpdateWindow();
  }
}

BOOL CReqedit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
    m_undoAvailable = 1;
    m_changed = 1;
    return CxFtEdit::OnChildNotify(message, wParam, lParam, result);
  }
  if (message == WM_NOTIFY) {
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h->code == EN_SELCHANGE) {
      const auto* sc = reinterpret_cast<const SELCHANGE*>(lParam);
      if (!m_internal && sc->chrg.cpMin != sc->chrg.cpMax && !m_noSnap) SnapSelection(sc->chrg);
      if (!m_internal) UpdateCommandUI();
      if (result) *result = 0;
      return TRUE;
    }
    if (h->code == EN_PROTECTED) {
      if (result) *result = m_internal ? 0 : 1;
      return TRUE;
    }
  }
  return CxFtEdit::OnChildNotify(message, wParam, lParam, result);
}
