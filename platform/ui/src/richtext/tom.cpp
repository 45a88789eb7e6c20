// The text object model of the rich-edit control. The document and its ranges hold the window,
// not its state: once the window is gone every call answers E_FAIL. Ranges move along with every
// edit of the text; the selection range reads and moves the control's selection.
#include <algorithm>
#include <cwctype>

#include "richedit_internal.h"
#include "wincompat/kyrunknown.h"

class KyTomRange;

class KyTomDocument final : public IRichEditOle, public ITextDocument {
 public:
  explicit KyTomDocument(HWND w) : m_w(w) {}

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_ITextDocument) *out = static_cast<ITextDocument*>(this);
    else if (iid == IID_IRichEditOle || iid == IID_IUnknown) *out = static_cast<IRichEditOle*>(this);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left) return left;
    if (KyUiRichEditData* d = kyUiRichData(m_w)) d->tom = nullptr;
    delete this;
    return 0;
  }

  HRESULT GetSelection(ITextSelection** selection) override;
  HRESULT Range(long cpFirst, long cpLim, ITextRange** range) override;
  HRESULT GetStoryCount(long* count) override {
    if (!count) return E_INVALIDARG;
    *count = 1;
    return data() ? S_OK : E_FAIL;
  }
  HRESULT Freeze(long* count) override {
    if (!data()) return E_FAIL;
    if (m_frozen++ == 0) SendMessage(m_w, WM_SETREDRAW, FALSE, 0);
    if (count) *count = m_frozen;
    return S_OK;
  }
  HRESULT Unfreeze(long* count) override {
    if (!data()) return E_FAIL;
    if (m_frozen > 0 && --m_frozen == 0) SendMessage(m_w, WM_SETREDRAW, TRUE, 0);
    if (count) *count = m_frozen;
    return m_frozen ? S_FALSE : S_OK;
  }
  HRESULT Undo(long count, long* done) override {
    KyUiRichEditData* d = data();
    if (!d) return E_FAIL;
    long n = 0;
    if (count > 0 && kyUiRichUndo(m_w, *d)) n = 1;
    if (done) *done = n;
    return n == count ? S_OK : S_FALSE;
  }

  KyUiRichEditData* data() const { return kyUiRichData(m_w); }
  HWND window() const { return m_w; }
  void forget() { m_w = nullptr; }

 private:
  HWND m_w;
  ULONG m_refs = 1;
  long m_frozen = 0;
};

namespace {


// A word unit is a run of letters and digits, or one other character, with the blanks after it; a
// paragraph mark is a unit of its own.
int wordStart(const KyRichText& doc, int pos) {
  const int n = doc.length();
  int i = std::clamp(pos, 0, n);
  if (i == n || doc.at(i) == L' ') {
    while (i > 0 && doc.at(i - 1) == L' ') --i;
    if (i == 0) return 0;
    if (!kyUiRichWordChar(doc.at(i - 1))) return doc.at(i - 1) == kKyRichParagraphMark ? i : i - 1;
  } else if (!kyUiRichWordChar(doc.at(i))) {
    return i;
  }
  while (i > 0 && kyUiRichWordChar(doc.at(i - 1))) --i;
  return i;
}

int wordEnd(const KyRichText& doc, int pos) {
  const int n = doc.length();
  int i = wordStart(doc, pos);
  if (i < n && doc.at(i) == kKyRichParagraphMark) return i + 1;
  if (i < n && kyUiRichWordChar(doc.at(i))) {
    while (i < n && kyUiRichWordChar(doc.at(i))) ++i;
  } else if (i < n && doc.at(i) != L' ') {
    ++i;
  }
  while (i < n && doc.at(i) == L' ') ++i;
  return i;
}

// Units of movement: the unit holding pos starts at unitStart and ends at unitEnd.
int unitStart(HWND w, KyUiRichEditData& d, long unit, int pos) {
  const int n = d.doc.length();
  pos = std::clamp(pos, 0, n);
  switch (unit) {
    case tomCharacter: return pos;
    case tomWord: return wordStart(d.doc, pos);
    case tomSentence:
    case tomParagraph: return d.doc.paragraphStart(pos);
    case tomLine: {
      const KyRichLayout& l = kyUiRichLayout(w, d);
      return l.lines[size_t(l.lineFromChar(pos))].start;
    }
    default: return 0;
  }
}

int unitEnd(HWND w, KyUiRichEditData& d, long unit, int pos) {
  const int n = d.doc.length();
  pos = std::clamp(pos, 0, n);
  switch (unit) {
    case tomCharacter: return std::min(n, pos + 1);
    case tomWord: return wordEnd(d.doc, pos);
    case tomSentence:
    case tomParagraph: return d.doc.paragraphEnd(pos);
    case tomLine: {
      const KyRichLayout& l = kyUiRichLayout(w, d);
      return l.lines[size_t(l.lineFromChar(pos))].end;
    }
    default: return n;
  }
}

bool knownUnit(long unit) { return unit >= tomCharacter && unit <= tomStory; }

// Steps pos count units; answers the units actually moved.
long step(HWND w, KyUiRichEditData& d, long unit, long count, int& pos) {
  long moved = 0;
  const int n = d.doc.length();
  while (count > 0 && pos < n) pos = unitEnd(w, d, unit, pos), ++moved, --count;
  while (count < 0 && pos > 0) pos = unitStart(w, d, unit, pos - 1), --moved, ++count;
  return moved;
}

long effect(const KyRichText& doc, int start, int end, DWORD bit) {
  if (start == end) return (doc.charFormat(std::max(0, start - 1)).effects & bit) ? tomTrue : tomFalse;
  KyRichCharFormat f;
  const DWORD mask = doc.commonCharFormat(start, end, &f);
  if (!(mask & bit)) return tomUndefined;
  return (f.effects & bit) ? tomTrue : tomFalse;
}

}  // namespace

class KyTomRange final : public ITextSelection {
 public:
  KyTomRange(KyTomDocument* doc, int start, int end, bool selection) : m_doc(doc), m_start(start), m_end(end), m_selection(selection) {
    m_doc->AddRef();
    if (KyUiRichEditData* d = m_doc->data()) d->ranges.push_back(this);
  }
  ~KyTomRange() {
    if (KyUiRichEditData* d = m_doc->data()) d->ranges.erase(std::remove(d->ranges.begin(), d->ranges.end(), this), d->ranges.end());
    m_doc->Release();
  }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_ITextRange || (m_selection && iid == IID_ITextSelection)) *out = static_cast<ITextSelection*>(this);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (!left) delete this;
    return left;
  }

  // Edits of the text move the range (the selection follows the control itself).
  void adjust(int start, int end, int length) {
    if (m_selection) return;
    m_start = kyUiRichShift(m_start, start, end, length, false);
    m_end = kyUiRichShift(m_end, start, end, length, true);
  }

  HRESULT GetText(BSTR* text) override {
    if (!text) return E_INVALIDARG;
    KyUiRichEditData* d = load();
    if (!d) return *text = nullptr, E_FAIL;
    const std::wstring t = d->doc.text(m_start, m_end);
    *text = SysAllocStringLen(t.data(), UINT(t.size()));
    return S_OK;
  }
  HRESULT SetText(BSTR text) override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    const std::wstring t = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    KyRichText piece;
    const int from = m_start > 0 && d->doc.at(m_start - 1) != kKyRichParagraphMark ? m_start - 1 : m_start;
    KyRichCharFormat f = d->doc.length() ? d->doc.charFormat(from) : d->defaultFormat;
    f.effects &= ~CFE_LINK;
    piece.replace(0, 0, t, f);
    piece.setParaFormat(0, -1, d->doc.paraFormat(m_end));
    const int start = m_start;
    if (!kyUiRichReplace(m_doc->window(), *d, m_start, m_end, piece, EM_REPLACESEL, 0, 0, KyRichUndo::kStep, false, m_selection))
      return E_ACCESSDENIED;
    store(start, start + piece.length());
    return S_OK;
  }
  HRESULT GetChar(long* c) override {
    KyUiRichEditData* d = load();
    if (!c) return E_INVALIDARG;
    if (!d) return E_FAIL;
    *c = long(d->doc.at(m_start));
    return S_OK;
  }
  HRESULT GetDuplicate(ITextRange** range) override {
    if (!range) return E_INVALIDARG;
    if (!load()) return E_FAIL;
    *range = new KyTomRange(m_doc, m_start, m_end, false);
    return S_OK;
  }
  HRESULT GetStart(long* cp) override { return get(cp, true); }
  HRESULT GetEnd(long* cp) override { return get(cp, false); }
  HRESULT SetStart(long cp) override {
    if (!load()) return E_FAIL;
    const int n = m_doc->data()->doc.length();
    const int s = std::clamp(int(cp), 0, n);
    store(s, std::max(s, m_end));
    return S_OK;
  }
  HRESULT SetEnd(long cp) override {
    if (!load()) return E_FAIL;
    const int n = m_doc->data()->doc.length();
    const int e = std::clamp(int(cp), 0, n);
    store(std::min(m_start, e), e);
    return S_OK;
  }
  HRESULT GetFont(ITextFont** font) override;
  HRESULT GetPara(ITextPara** para) override;
  HRESULT GetStoryLength(long* count) override {
    KyUiRichEditData* d = load();
    if (!count) return E_INVALIDARG;
    if (!d) return E_FAIL;
    *count = d->doc.length();
    return S_OK;
  }
  HRESULT Collapse(long bStart) override {
    if (!load()) return E_FAIL;
    if (bStart) store(m_start, m_start);
    else store(m_end, m_end);
    return S_OK;
  }
  HRESULT Expand(long unit, long* delta) override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    if (!knownUnit(unit)) return E_INVALIDARG;
    const HWND w = m_doc->window();
    const int s = unitStart(w, *d, unit, m_start);
    const int e = m_end > m_start ? unitEnd(w, *d, unit, m_end - 1) : unitEnd(w, *d, unit, m_start);
    const long grown = long((e - s) - (m_end - m_start));
    store(s, e);
    if (delta) *delta = grown;
    return grown ? S_OK : S_FALSE;
  }
  HRESULT SetRange(long active, long other) override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    const int n = d->doc.length();
    const int a = std::clamp(int(active), 0, n), b = std::clamp(int(other), 0, n);
    store(std::min(a, b), std::max(a, b));
    return S_OK;
  }
  HRESULT InRange(ITextRange* range, long* value) override {
    long s = 0, e = 0;
    if (!range || !load() || FAILED(range->GetStart(&s)) || FAILED(range->GetEnd(&e))) return E_FAIL;
    const bool inside = m_start >= s && m_end <= e;
    if (value) *value = inside ? tomTrue : tomFalse;
    return inside ? S_OK : S_FALSE;
  }
  HRESULT IsEqual(ITextRange* range, long* value) override {
    long s = 0, e = 0;
    if (!range || !load() || FAILED(range->GetStart(&s)) || FAILED(range->GetEnd(&e))) return E_FAIL;
    const bool same = m_start == s && m_end == e;
    if (value) *value = same ? tomTrue : tomFalse;
    return same ? S_OK : S_FALSE;
  }
  HRESULT Select() override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    kyUiRichSelect(m_doc->window(), *d, m_start, m_end);
    return S_OK;
  }
  HRESULT StartOf(long unit, long extend, long* delta) override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    if (!knownUnit(unit)) return E_INVALIDARG;
    const int s = unitStart(m_doc->window(), *d, unit, m_start);
    const long moved = s != m_start ? -1 : 0;
    store(s, extend ? m_end : s);
    if (delta) *delta = moved;
    return moved ? S_OK : S_FALSE;
  }
  HRESULT EndOf(long unit, long extend, long* delta) override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    if (!knownUnit(unit)) return E_INVALIDARG;
    const int e = m_end > m_start ? unitEnd(m_doc->window(), *d, unit, m_end - 1) : unitEnd(m_doc->window(), *d, unit, m_end);
    const long moved = e != m_end ? 1 : 0;
    store(extend ? m_start : e, e);
    if (delta) *delta = moved;
    return moved ? S_OK : S_FALSE;
  }
  // A non-empty range first collapses towards the move, which counts as one unit.
  HRESULT Move(long unit, long count, long* delta) override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    if (!knownUnit(unit)) return E_INVALIDARG;
    long moved = 0;
    int pos = count > 0 ? m_end : m_start;
    if (count != 0 && m_end > m_start) {
      moved = count > 0 ? 1 : -1;
      count -= moved;
    }
    moved += step(m_doc->window(), *d, unit, count, pos);
    if (moved || count == 0) store(pos, pos);
    if (delta) *delta = moved;
    return moved ? S_OK : S_FALSE;
  }
  HRESULT MoveStart(long unit, long count, long* delta) override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    if (!knownUnit(unit)) return E_INVALIDARG;
    int pos = m_start;
    const long moved = step(m_doc->window(), *d, unit, count, pos);
    store(pos, std::max(pos, m_end));
    if (delta) *delta = moved;
    return moved ? S_OK : S_FALSE;
  }
  HRESULT MoveEnd(long unit, long count, long* delta) override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    if (!knownUnit(unit)) return E_INVALIDARG;
    int pos = m_end;
    const long moved = step(m_doc->window(), *d, unit, count, pos);
    store(std::min(m_start, pos), pos);
    if (delta) *delta = moved;
    return moved ? S_OK : S_FALSE;
  }
  // A range that already holds the text searched for is a match found before: the search goes on
  // past it, as find-next does.
  HRESULT FindText(BSTR text, long count, long flags, long* length) override {
    KyUiRichEditData* d = load();
    if (length) *length = 0;
    if (!d) return E_FAIL;
    const std::wstring what = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    if (what.empty()) return S_FALSE;
    const int n = d->doc.length();
    DWORD fr = (flags & tomMatchCase ? FR_MATCHCASE : 0) | (flags & tomMatchWord ? FR_WHOLEWORD : 0);
    int end = 0;
    int from = 0, to = 0;
    const bool again = m_end - m_start == int(what.size()) && kyUiRichFind(d->doc, what, m_start, m_end, fr | FR_DOWN, &end) == m_start;
    if (count == 0) {
      from = m_start, to = m_end, fr |= FR_DOWN;
    } else if (count > 0) {
      from = again ? m_start + 1 : m_start;
      to = count >= tomForward ? n : int(std::min<long>(n, long(from) + count));
      fr |= FR_DOWN;
    } else {
      from = again ? m_end - 1 : m_end;
      to = count <= tomBackward ? 0 : int(std::max<long>(0, long(from) + count));
    }
    const int at = kyUiRichFind(d->doc, what, from, to, fr, &end);
    if (at < 0) return S_FALSE;
    store(at, end);
    if (length) *length = end - at;
    return S_OK;
  }
  HRESULT Delete(long unit, long count, long* delta) override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    if (delta) *delta = 0;
    int s = m_start, e = m_end;
    if (s == e) {
      if (count == 0) return S_FALSE;
      int pos = s;
      step(m_doc->window(), *d, unit, count, pos);
      s = std::min(s, pos), e = std::max(e, pos);
    }
    if (s == e) return S_FALSE;
    if (!kyUiRichReplace(m_doc->window(), *d, s, e, KyRichText(), EM_REPLACESEL, 0, 0, KyRichUndo::kStep, false, m_selection))
      return E_ACCESSDENIED;
    store(s, s);
    if (delta) *delta = count ? count : 1;
    return S_OK;
  }
  HRESULT ScrollIntoView(long) override { return load() ? S_OK : E_FAIL; }
  HRESULT TypeText(BSTR text) override {
    KyUiRichEditData* d = load();
    if (!d) return E_FAIL;
    const std::wstring t = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    return kyUiRichReplaceText(m_doc->window(), *d, d->selStart(), d->selEnd(), t, WM_CHAR, 0, 0, KyRichUndo::kTyping, true)
               ? S_OK
               : E_ACCESSDENIED;
  }

  // The range as it stands now (the selection reads the control); null when the window is gone.
  KyUiRichEditData* load() {
    KyUiRichEditData* d = m_doc->data();
    if (!d) return nullptr;
    if (m_selection) m_start = d->selStart(), m_end = d->selEnd();
    const int n = d->doc.length();
    m_start = std::clamp(m_start, 0, n);
    m_end = std::clamp(m_end, m_start, n);
    return d;
  }
  int start() const { return m_start; }
  int end() const { return m_end; }
  HWND window() const { return m_doc->window(); }
  bool isSelection() const { return m_selection; }

 private:
  HRESULT get(long* cp, bool start) {
    if (!cp) return E_INVALIDARG;
    if (!load()) return E_FAIL;
    *cp = start ? m_start : m_end;
    return S_OK;
  }
  void store(int start, int end) {
    m_start = start;
    m_end = end;
    if (m_selection)
      if (KyUiRichEditData* d = m_doc->data()) kyUiRichSelect(m_doc->window(), *d, start, end);
  }

  KyTomDocument* m_doc;
  int m_start, m_end;
  bool m_selection;
  ULONG m_refs = 1;
};

namespace {

class KyTomFont final : public KyrUnknownImpl<ITextFont, IID_ITextFont> {
 public:
  explicit KyTomFont(KyTomRange* range) : m_range(range) { m_range->AddRef(); }
  ~KyTomFont() override { m_range->Release(); }

  HRESULT GetBold(long* v) override { return getEffect(v, CFE_BOLD); }
  HRESULT SetBold(long v) override { return setEffect(v, CFE_BOLD, CFM_BOLD); }
  HRESULT GetItalic(long* v) override { return getEffect(v, CFE_ITALIC); }
  HRESULT SetItalic(long v) override { return setEffect(v, CFE_ITALIC, CFM_ITALIC); }
  HRESULT GetUnderline(long* v) override { return getEffect(v, CFE_UNDERLINE); }
  HRESULT SetUnderline(long v) override { return setEffect(v, CFE_UNDERLINE, CFM_UNDERLINE); }
  HRESULT GetProtected(long* v) override { return getEffect(v, CFE_PROTECTED); }
  HRESULT SetProtected(long v) override { return setEffect(v, CFE_PROTECTED, CFM_PROTECTED); }
  HRESULT GetHidden(long* v) override { return getEffect(v, CFE_HIDDEN); }
  HRESULT SetHidden(long v) override { return setEffect(v, CFE_HIDDEN, CFM_HIDDEN); }
  HRESULT GetEmboss(long* v) override { return getEffect(v, CFE_EMBOSS); }
  HRESULT SetEmboss(long v) override { return setEffect(v, CFE_EMBOSS, CFM_EMBOSS); }
  HRESULT GetEngrave(long* v) override { return getEffect(v, CFE_IMPRINT); }
  HRESULT SetEngrave(long v) override { return setEffect(v, CFE_IMPRINT, CFM_IMPRINT); }
  HRESULT GetSuperscript(long* v) override { return getEffect(v, CFE_SUPERSCRIPT); }
  HRESULT SetSuperscript(long v) override { return setEffect(v, CFE_SUPERSCRIPT, CFE_SUPERSCRIPT); }
  HRESULT GetSubscript(long* v) override { return getEffect(v, CFE_SUBSCRIPT); }
  HRESULT SetSubscript(long v) override { return setEffect(v, CFE_SUBSCRIPT, CFE_SUBSCRIPT); }
  HRESULT GetForeColor(long* v) override {
    KyRichCharFormat f;
    const DWORD mask = common(&f);
    if (!v) return E_INVALIDARG;
    if (mask == 0) return E_FAIL;
    *v = !(mask & CFM_COLOR) ? tomUndefined : (f.effects & CFE_AUTOCOLOR) ? tomAutoColor : long(f.color);
    return S_OK;
  }
  HRESULT SetForeColor(long v) override {
    CHARFORMAT2W cf;
    cf.dwMask = CFM_COLOR;
    cf.dwEffects = v == tomAutoColor ? CFE_AUTOCOLOR : 0;
    cf.crTextColor = COLORREF(v);
    return apply(cf);
  }
  HRESULT GetSize(float* points) override {
    KyRichCharFormat f;
    const DWORD mask = common(&f);
    if (!points) return E_INVALIDARG;
    if (mask == 0) return E_FAIL;
    *points = (mask & CFM_SIZE) ? float(f.height) / 20.0f : float(tomUndefined);
    return S_OK;
  }
  HRESULT SetSize(float points) override {
    CHARFORMAT2W cf;
    cf.dwMask = CFM_SIZE;
    cf.yHeight = LONG(points * 20.0f + 0.5f);
    return apply(cf);
  }
  HRESULT GetName(BSTR* name) override {
    KyRichCharFormat f;
    const DWORD mask = common(&f);
    if (!name) return E_INVALIDARG;
    if (mask == 0) return E_FAIL;
    *name = SysAllocString((mask & CFM_FACE) ? f.face.c_str() : L"");
    return S_OK;
  }
  HRESULT SetName(BSTR name) override {
    CHARFORMAT2W cf;
    cf.dwMask = CFM_FACE;
    const std::wstring face = name ? std::wstring(name, std::min<UINT>(SysStringLen(name), LF_FACESIZE - 1)) : std::wstring();
    std::wmemcpy(cf.szFaceName, face.data(), face.size());
    return apply(cf);
  }

 private:
  // 0 when the window is gone.
  DWORD common(KyRichCharFormat* f) {
    KyUiRichEditData* d = m_range->load();
    if (!d) return 0;
    if (m_range->start() == m_range->end()) {
      *f = m_range->isSelection() ? kyUiRichInsertFormat(*d) : d->doc.charFormat(std::max(0, m_range->start() - 1));
      return CFM_ALL2;
    }
    return d->doc.commonCharFormat(m_range->start(), m_range->end(), f);
  }
  HRESULT getEffect(long* v, DWORD bit) {
    KyUiRichEditData* d = m_range->load();
    if (!v) return E_INVALIDARG;
    if (!d) return E_FAIL;
    if (m_range->isSelection() && m_range->start() == m_range->end()) {
      *v = (kyUiRichInsertFormat(*d).effects & bit) ? tomTrue : tomFalse;
      return S_OK;
    }
    *v = effect(d->doc, m_range->start(), m_range->end(), bit);
    return S_OK;
  }
  HRESULT setEffect(long v, DWORD bit, DWORD mask) {
    if (v == tomUndefined) return S_OK;
    long now = tomFalse;
    if (v == tomToggle) getEffect(&now, bit);
    CHARFORMAT2W cf;
    cf.dwMask = mask;
    const bool on = v == tomToggle ? now != tomTrue : v != tomFalse;
    cf.dwEffects = on ? bit : 0;
    return apply(cf);
  }
  HRESULT apply(const CHARFORMAT2W& cf) {
    KyUiRichEditData* d = m_range->load();
    if (!d) return E_FAIL;
    if (m_range->start() == m_range->end()) {
      if (m_range->isSelection()) SendMessage(m_range->window(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
      return S_OK;
    }
    return kyUiRichFormat(m_range->window(), *d, m_range->start(), m_range->end(), cf, EM_SETCHARFORMAT, SCF_SELECTION,
                          reinterpret_cast<LPARAM>(&cf))
               ? S_OK
               : E_ACCESSDENIED;
  }

  KyTomRange* m_range;
};

class KyTomPara final : public KyrUnknownImpl<ITextPara, IID_ITextPara> {
 public:
  explicit KyTomPara(KyTomRange* range) : m_range(range) { m_range->AddRef(); }
  ~KyTomPara() override { m_range->Release(); }

  HRESULT GetLineSpacingRule(long* rule) override {
    const KyRichParaFormat* p = format();
    if (!rule) return E_INVALIDARG;
    if (!p) return E_FAIL;
    *rule = p->lineRule;
    return S_OK;
  }
  // Lines for the standard and multiple rules, points for the exact ones.
  HRESULT GetLineSpacing(float* spacing) override {
    const KyRichParaFormat* p = format();
    if (!spacing) return E_INVALIDARG;
    if (!p) return E_FAIL;
    *spacing = p->lineRule >= 3 && p->lineRule <= 4 ? float(p->lineSpacing) / 20.0f : float(p->lineTwentieths()) / 20.0f;
    return S_OK;
  }
  HRESULT SetLineSpacing(long rule, float spacing) override {
    if (rule < 0 || rule > 5) return E_INVALIDARG;
    PARAFORMAT2 pf;
    pf.dwMask = PFM_LINESPACING;
    pf.bLineSpacingRule = BYTE(rule);
    pf.dyLineSpacing = LONG(spacing * 20.0f + 0.5f);
    return apply(pf);
  }
  HRESULT GetLeftIndent(float* points) override { return indent(points, 0); }
  HRESULT GetFirstLineIndent(float* points) override { return indent(points, 1); }
  HRESULT GetRightIndent(float* points) override { return indent(points, 2); }
  HRESULT SetIndents(float first, float left, float right) override {
    PARAFORMAT2 pf;
    pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT;
    pf.dxStartIndent = LONG((left + first) * 20.0f);
    pf.dxOffset = LONG(-first * 20.0f);
    pf.dxRightIndent = LONG(right * 20.0f);
    return apply(pf);
  }
  HRESULT GetTabCount(long* count) override {
    const KyRichParaFormat* p = format();
    if (!count) return E_INVALIDARG;
    if (!p) return E_FAIL;
    *count = long(p->tabs.size());
    return S_OK;
  }

 private:
  const KyRichParaFormat* format() {
    KyUiRichEditData* d = m_range->load();
    return d ? &d->doc.paraFormat(m_range->start()) : nullptr;
  }
  HRESULT indent(float* points, int which) {
    const KyRichParaFormat* p = format();
    if (!points) return E_INVALIDARG;
    if (!p) return E_FAIL;
    const LONG twips = which == 0 ? p->startIndent + p->offset : which == 1 ? -p->offset : p->rightIndent;
    *points = float(twips) / 20.0f;
    return S_OK;
  }
  HRESULT apply(const PARAFORMAT2& pf) {
    KyUiRichEditData* d = m_range->load();
    if (!d) return E_FAIL;
    kyUiRichParaFormat(m_range->window(), *d, m_range->start(), m_range->end(), pf);
    return S_OK;
  }

  KyTomRange* m_range;
};

}  // namespace

HRESULT KyTomRange::GetFont(ITextFont** font) {
  if (!font) return E_INVALIDARG;
  if (!load()) return E_FAIL;
  *font = new KyTomFont(this);
  return S_OK;
}

HRESULT KyTomRange::GetPara(ITextPara** para) {
  if (!para) return E_INVALIDARG;
  if (!load()) return E_FAIL;
  *para = new KyTomPara(this);
  return S_OK;
}

HRESULT KyTomDocument::GetSelection(ITextSelection** selection) {
  if (!selection) return E_INVALIDARG;
  KyUiRichEditData* d = data();
  if (!d) return E_FAIL;
  *selection = new KyTomRange(this, d->selStart(), d->selEnd(), true);
  return S_OK;
}

HRESULT KyTomDocument::Range(long cpFirst, long cpLim, ITextRange** range) {
  if (!range) return E_INVALIDARG;
  KyUiRichEditData* d = data();
  if (!d) return E_FAIL;
  const int n = d->doc.length();
  const int a = std::clamp(int(cpFirst), 0, n), b = std::clamp(int(cpLim), 0, n);
  *range = new KyTomRange(this, std::min(a, b), std::max(a, b), false);
  return S_OK;
}

IRichEditOle* kyUiTomDocument(HWND w, KyUiRichEditData& d) {
  if (d.tom) {
    d.tom->AddRef();
  } else {
    d.tom = new KyTomDocument(w);
  }
  return static_cast<IRichEditOle*>(d.tom);
}

void kyUiTomForget(KyUiRichEditData& d) {
  if (d.tom) d.tom->forget();
  d.tom = nullptr;
  d.ranges.clear();
}

void kyUiTomAdjust(KyUiRichEditData& d, int start, int end, int length) {
  for (KyTomRange* r : d.ranges) r->adjust(start, end, length);
}
