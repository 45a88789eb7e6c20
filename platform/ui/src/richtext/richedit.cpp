// The rich-edit control: its messages and the one path every change takes (protection, undo,
// modified flag, notifications).
#include <algorithm>
#include <cstring>
#include <cwctype>

#include "kyui/kyui_clipboard.h"
#include "richedit_internal.h"

namespace {

// The style holds it, whether set at creation or by EM_SETREADONLY.
bool readOnly(HWND w) { return (w->style & ES_READONLY) != 0; }

bool protectedAt(const KyRichText& doc, int pos) { return pos >= 0 && pos < doc.length() && (doc.charFormat(pos).effects & CFE_PROTECTED); }

// An insertion point is protected between two protected characters; a range when any of its
// characters is.
bool touchesProtected(const KyRichText& doc, int start, int end) {
  if (start == end) return protectedAt(doc, start - 1) && protectedAt(doc, start);
  for (int i = start; i < end; ++i)
    if (protectedAt(doc, i)) return true;
  return false;
}

// False when the owner refused the change of protected text.
bool allowProtected(HWND w, KyUiRichEditData& d, int start, int end, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!(d.eventMask & ENM_PROTECTED) || !touchesProtected(d.doc, start, end)) return true;
  ENPROTECTED n{};
  n.msg = msg;
  n.wParam = wParam;
  n.lParam = lParam;
  n.chrg.cpMin = start;
  n.chrg.cpMax = end;
  return kyUiNotify(w, &n.nmhdr, EN_PROTECTED) == 0;
}

void takeSnapshot(KyUiRichEditData& d, KyRichUndo undo) {
  const int group = undo == KyRichUndo::kTyping ? 1 : undo == KyRichUndo::kDeleting ? 2 : 0;
  if (undo == KyRichUndo::kNone) {
    d.group = 0;
    return;
  }
  if (group && d.group == group && d.undo) return;
  d.undo = KyUiRichEditData::Snapshot{d.doc, d.anchor, d.caret};
  d.group = group;
}

std::wstring withCrLf(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 16);
  for (wchar_t c : text) {
    if (c == kKyRichParagraphMark) out += L"\r\n";
    else out += c;
  }
  return out;
}

void textChanged(HWND w, KyUiRichEditData& d) {
  d.modified = true;
  d.layoutValid = false;
  w->text = d.doc.text();
  if (d.eventMask & ENM_UPDATE) kyUiNotifyCommand(w, EN_UPDATE);
  if (d.eventMask & ENM_CHANGE) kyUiNotifyCommand(w, EN_CHANGE);
}

// ---- streams ----
std::string readStream(EDITSTREAM& es) {
  std::string bytes;
  if (!es.pfnCallback) return bytes;
  BYTE buffer[kKyRichStreamChunk];
  while (bytes.size() < kKyRichStreamMax) {
    LONG got = 0;
    const DWORD stop = es.pfnCallback(es.dwCookie, buffer, kKyRichStreamChunk, &got);
    if (stop) {
      es.dwError = stop;
      break;
    }
    if (got <= 0) break;
    bytes.append(reinterpret_cast<const char*>(buffer), size_t(std::min<LONG>(got, kKyRichStreamChunk)));
  }
  return bytes;
}

LONG writeStream(EDITSTREAM& es, const std::string& bytes) {
  if (!es.pfnCallback) return 0;
  size_t done = 0;
  while (done < bytes.size()) {
    const LONG n = LONG(std::min<size_t>(bytes.size() - done, size_t(kKyRichStreamChunk)));
    LONG taken = 0;
    std::string chunk = bytes.substr(done, size_t(n));
    const DWORD stop = es.pfnCallback(es.dwCookie, reinterpret_cast<BYTE*>(chunk.data()), n, &taken);
    if (stop) {
      es.dwError = stop;
      break;
    }
    if (taken <= 0) break;
    done += size_t(std::min(taken, n));
  }
  return LONG(done);
}

std::wstring plainFromBytes(const std::string& bytes, bool unicode) {
  if (!unicode) return kyrAnsiToWide(bytes);
  std::wstring out;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    out += wchar_t(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return out;
}

std::string bytesFromPlain(const std::wstring& text, bool unicode) {
  const std::wstring crlf = withCrLf(text);
  if (!unicode) return kyrWideToAnsi(crlf);
  std::string out;
  for (wchar_t c : crlf) {
    out += char(c & 0xFF);
    out += char((c >> 8) & 0xFF);
  }
  return out;
}

LRESULT streamIn(HWND w, KyUiRichEditData& d, WPARAM format, EDITSTREAM* es) {
  if (!es) return 0;
  const std::string bytes = readStream(*es);
  KyRichText piece;
  const bool rtf = (format & SF_RTF) && kyRtfRead(bytes, piece, kyUiRichInsertFormat(d));
  if (!rtf) piece.replace(0, 0, plainFromBytes(bytes, format & SF_UNICODE), kyUiRichInsertFormat(d));
  const LONG count = piece.length();
  if (format & SFF_SELECTION) {
    if (!kyUiRichReplace(w, d, d.selStart(), d.selEnd(), piece, EM_STREAMIN, format, reinterpret_cast<LPARAM>(es), KyRichUndo::kStep, false))
      return 0;
    return count;
  }
  // The whole text anew: no undo across it, not modified.
  kyUiTomAdjust(d, 0, d.doc.length(), piece.length());
  d.doc = std::move(piece);
  d.undo.reset();
  d.group = 0;
  textChanged(w, d);
  d.modified = false;
  kyUiRichSelect(w, d, 0, 0);
  return count;
}

LRESULT streamOut(KyUiRichEditData& d, WPARAM format, EDITSTREAM* es) {
  if (!es) return 0;
  const int start = (format & SFF_SELECTION) ? d.selStart() : 0, end = (format & SFF_SELECTION) ? d.selEnd() : d.doc.length();
  const std::string bytes = (format & SF_RTF) ? kyRtfWrite(d.doc, start, end) : bytesFromPlain(d.doc.text(start, end), format & SF_UNICODE);
  return writeStream(*es, bytes);
}

// ---- formats ----
LRESULT setCharFormat(HWND w, KyUiRichEditData& d, WPARAM which, const CHARFORMATW* cf) {
  if (!cf) return 0;
  if (which & SCF_ALL) {
    d.defaultFormat.apply(*cf);
    return kyUiRichFormat(w, d, 0, d.doc.length(), *cf, EM_SETCHARFORMAT, which, reinterpret_cast<LPARAM>(cf));
  }
  if (!(which & SCF_SELECTION)) {
    d.defaultFormat.apply(*cf);
    if (d.doc.length() == 0) d.typing.reset();
    return 1;
  }
  int start = d.selStart(), end = d.selEnd();
  if ((which & SCF_WORD) && start == end) {
    while (start > 0 && kyUiRichWordChar(d.doc.at(start - 1))) --start;
    while (end < d.doc.length() && kyUiRichWordChar(d.doc.at(end))) ++end;
  }
  if (start == end) {
    KyRichCharFormat f = kyUiRichInsertFormat(d);
    f.apply(*cf);
    d.typing = f;
    return 1;
  }
  return kyUiRichFormat(w, d, start, end, *cf, EM_SETCHARFORMAT, which, reinterpret_cast<LPARAM>(cf));
}

LRESULT getCharFormat(const KyUiRichEditData& d, WPARAM which, CHARFORMATW* cf) {
  if (!cf) return 0;
  KyRichCharFormat f = d.defaultFormat;
  DWORD mask = CFM_ALL2;
  if (which & SCF_SELECTION) {
    if (d.selStart() == d.selEnd()) f = kyUiRichInsertFormat(d);
    else mask = d.doc.commonCharFormat(d.selStart(), d.selEnd(), &f);
  }
  f.get(*cf);
  cf->dwMask = mask;
  if (cf->cbSize >= sizeof(CHARFORMAT2W)) static_cast<CHARFORMAT2W*>(cf)->wWeight = (f.effects & CFE_BOLD) ? 700 : 400;
  return LRESULT(mask);
}

LRESULT getParaFormat(const KyUiRichEditData& d, PARAFORMAT* pf) {
  if (!pf) return 0;
  const KyRichParaFormat& first = d.doc.paraFormat(d.selStart());
  PARAFORMAT2 all;
  first.get(all);
  DWORD mask = all.dwMask;
  for (int p = d.doc.paragraphEnd(d.selStart()); p < d.selEnd(); p = d.doc.paragraphEnd(p)) {
    const KyRichParaFormat& other = d.doc.paraFormat(p);
    if (other.startIndent != first.startIndent) mask &= ~PFM_STARTINDENT;
    if (other.rightIndent != first.rightIndent) mask &= ~PFM_RIGHTINDENT;
    if (other.offset != first.offset) mask &= ~PFM_OFFSET;
    if (other.alignment != first.alignment) mask &= ~PFM_ALIGNMENT;
    if (other.tabs != first.tabs) mask &= ~PFM_TABSTOPS;
    if (other.lineRule != first.lineRule || other.lineSpacing != first.lineSpacing) mask &= ~PFM_LINESPACING;
    if (p >= d.doc.length()) break;
  }
  const UINT size = pf->cbSize;
  if (size >= sizeof(PARAFORMAT2)) *static_cast<PARAFORMAT2*>(pf) = all;
  else *pf = static_cast<const PARAFORMAT&>(all);
  pf->cbSize = size;
  pf->dwMask = mask;
  return LRESULT(mask);
}

// ---- lines ----
LRESULT lineIndex(HWND w, KyUiRichEditData& d, int line) {
  const KyRichLayout& l = kyUiRichLayout(w, d);
  if (line < 0) line = l.lineFromChar(d.caret);
  if (line >= int(l.lines.size())) return -1;
  return l.lines[size_t(line)].start;
}

LRESULT lineLength(HWND w, KyUiRichEditData& d, int pos) {
  const KyRichLayout& l = kyUiRichLayout(w, d);
  if (pos < 0) pos = d.selStart();
  if (pos > d.doc.length()) return 0;
  const KyRichLine& line = l.lines[size_t(l.lineFromChar(pos))];
  int end = line.end;
  if (end > line.start && (d.doc.at(end - 1) == kKyRichParagraphMark || d.doc.at(end - 1) == kKyRichLineBreak)) --end;
  return end - line.start;
}

LRESULT getLine(HWND w, KyUiRichEditData& d, int lineNo, wchar_t* buffer) {
  const KyRichLayout& l = kyUiRichLayout(w, d);
  if (!buffer || lineNo < 0 || lineNo >= int(l.lines.size())) return 0;
  WORD max = 0;
  std::memcpy(&max, buffer, sizeof(WORD));
  const KyRichLine& line = l.lines[size_t(lineNo)];
  const int n = std::min<int>(line.end - line.start, max);
  for (int i = 0; i < n; ++i) buffer[i] = d.doc.at(line.start + i);
  return n;
}

LRESULT posFromChar(HWND w, KyUiRichEditData& d, POINT* out, int pos) {
  if (!out) return 0;
  const KyRichLayout& l = kyUiRichLayout(w, d);
  pos = std::clamp(pos, 0, d.doc.length());
  const KyRichLine& line = l.lines[size_t(l.lineFromChar(pos))];
  out->x = LONG(l.xOfChar(d.doc, pos) / kKyRichTwipsPerPixel + 0.5);
  out->y = LONG(line.top / kKyRichTwipsPerPixel + 0.5);
  return 0;
}

LRESULT charFromPos(HWND w, KyUiRichEditData& d, const POINT* p) {
  if (!p) return 0;
  const KyRichLayout& l = kyUiRichLayout(w, d);
  return l.charFromPoint(d.doc, double(p->x) * kKyRichTwipsPerPixel, double(p->y) * kKyRichTwipsPerPixel);
}

LRESULT find(const KyUiRichEditData& d, DWORD flags, FINDTEXTEXW* ft, bool extended) {
  if (!ft || !ft->lpstrText) return -1;
  int end = 0;
  const int at = kyUiRichFind(d.doc, ft->lpstrText, ft->chrg.cpMin, ft->chrg.cpMax, flags, &end);
  if (extended) {
    ft->chrgText.cpMin = at;
    ft->chrgText.cpMax = at < 0 ? -1 : end;
  }
  return at;
}

// ---- clipboard ----
// The selection goes to the clipboard as Unicode text and as rich text.
void copySelection(HWND w, const KyUiRichEditData& d) {
  if (d.selStart() == d.selEnd()) return;
  const std::wstring text = withCrLf(d.doc.text(d.selStart(), d.selEnd()));
  const std::string rtf = kyRtfWrite(d.doc, d.selStart(), d.selEnd());
  // One change for the viewers: both forms go in while the clipboard is open.
  if (!OpenClipboard(w)) return;
  EmptyClipboard();
  kyUiClipboardSetText(text);
  HGLOBAL r = GlobalAlloc(GMEM_MOVEABLE, rtf.size() + 1);
  std::memcpy(GlobalLock(r), rtf.c_str(), rtf.size() + 1);
  GlobalUnlock(r);
  SetClipboardData(RegisterClipboardFormatW(CF_RTF), r);
  CloseClipboard();
}

// Rich text when the clipboard has it, else its text.
void paste(HWND w, KyUiRichEditData& d) {
  if (readOnly(w)) return;
  std::vector<BYTE> bytes;
  KyRichText piece;
  if (kyUiClipboardGet(RegisterClipboardFormatW(CF_RTF), &bytes) &&
      kyRtfRead(std::string_view(reinterpret_cast<const char*>(bytes.data()), strnlen(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
                piece, kyUiRichInsertFormat(d))) {
    kyUiRichReplace(w, d, d.selStart(), d.selEnd(), piece, WM_PASTE, 0, 0, KyRichUndo::kStep, true);
    return;
  }
  std::wstring text;
  if (!kyUiClipboardGetText(&text)) return;
  kyUiRichReplaceText(w, d, d.selStart(), d.selEnd(), text, WM_PASTE, 0, 0, KyRichUndo::kStep, true);
}

// EM_SETTEXTEX: the whole text or the selection anew, RTF read as such.
LRESULT setTextEx(HWND w, KyUiRichEditData& d, const SETTEXTEX* how, LPARAM text) {
  if (!how) return 0;
  KyRichText piece;
  std::wstring plain;
  if (how->codepage == kKyCodePageUnicode) {
    const wchar_t* t = text ? reinterpret_cast<const wchar_t*>(text) : L"";
    if (!kyRtfReadWide(t, piece, kyUiRichInsertFormat(d))) plain = t;
  } else {
    const char* t = text ? reinterpret_cast<const char*>(text) : "";
    const UINT page = kyrKnownCodePage(how->codepage) ? how->codepage : kyrAnsiCodePage();
    if (!kyRtfRead(t, piece, kyUiRichInsertFormat(d), page)) plain = kyrAnsiToWide(t, page);
  }
  if (piece.length() == 0 && !plain.empty()) piece.replace(0, 0, plain, kyUiRichInsertFormat(d));
  const bool selection = how->flags & ST_SELECTION;
  const int start = selection ? d.selStart() : 0, end = selection ? d.selEnd() : d.doc.length();
  const KyRichUndo undo = (how->flags & ST_KEEPUNDO) ? KyRichUndo::kStep : KyRichUndo::kNone;
  if (!kyUiRichReplace(w, d, start, end, piece, EM_SETTEXTEX, reinterpret_cast<WPARAM>(how), text, undo, false)) return 0;
  if (!(how->flags & ST_KEEPUNDO)) d.undo.reset();
  return 1;
}

// EM_GETTEXTEX: the text or the selection, cut to the buffer, in wide text or a code page.
LRESULT getTextEx(const KyUiRichEditData& d, const GETTEXTEX* how, LPARAM buffer) {
  if (!how || !buffer || how->cb == 0) return 0;
  const bool selection = how->flags & GT_SELECTION;
  std::wstring text = selection ? d.doc.text(d.selStart(), d.selEnd()) : d.doc.text();
  if (how->flags & GT_USECRLF) text = withCrLf(text);
  if (how->codepage == kKyCodePageUnicode) {
    const size_t n = std::min(text.size(), size_t(how->cb / sizeof(wchar_t)) - 1);
    std::wmemcpy(reinterpret_cast<wchar_t*>(buffer), text.data(), n);
    reinterpret_cast<wchar_t*>(buffer)[n] = 0;
    return LRESULT(n);
  }
  bool lossy = false;
  const std::string bytes = kyrWideToAnsi(text, kyrKnownCodePage(how->codepage) ? how->codepage : kyrAnsiCodePage(), &lossy);
  if (how->lpUsedDefChar) *how->lpUsedDefChar = lossy;
  const size_t n = std::min(bytes.size(), size_t(how->cb) - 1);
  std::memcpy(reinterpret_cast<char*>(buffer), bytes.data(), n);
  reinterpret_cast<char*>(buffer)[n] = 0;
  return LRESULT(n);
}

LRESULT richProc(HWND w, KyUiRichEditData& d, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  switch (message) {
    case WM_SETTEXT: {
      const wchar_t* text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      KyRichText piece;
      if (!kyRtfReadWide(text, piece, d.defaultFormat)) piece.replace(0, 0, text, d.defaultFormat);
      kyUiTomAdjust(d, 0, d.doc.length(), piece.length());
      d.doc = std::move(piece);
      d.undo.reset();
      d.group = 0;
      d.typing.reset();
      textChanged(w, d);
      d.modified = false;
      kyUiRichSelect(w, d, 0, 0);
      return TRUE;
    }
    case WM_GETTEXTLENGTH: return LRESULT(withCrLf(d.doc.text()).size());
    case WM_GETTEXT: {
      if (!lParam || wParam == 0) return 0;
      const std::wstring text = withCrLf(d.doc.text());
      const size_t n = std::min(text.size(), size_t(wParam) - 1);
      std::wmemcpy(reinterpret_cast<wchar_t*>(lParam), text.data(), n);
      reinterpret_cast<wchar_t*>(lParam)[n] = 0;
      return LRESULT(n);
    }
    case EM_GETTEXTLENGTHEX: {
      const auto* g = reinterpret_cast<const GETTEXTLENGTHEX*>(wParam);
      const bool crlf = g && (g->flags & GTL_USECRLF);
      return crlf ? LRESULT(withCrLf(d.doc.text()).size()) : d.doc.length();
    }
    case EM_SETTEXTEX: return setTextEx(w, d, reinterpret_cast<const SETTEXTEX*>(wParam), lParam);
    case EM_GETTEXTEX: return getTextEx(d, reinterpret_cast<const GETTEXTEX*>(wParam), lParam);
    case EM_GETSEL: {
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(d.selStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(d.selEnd());
      return MAKELONG(std::min(d.selStart(), 0xFFFF), std::min(d.selEnd(), 0xFFFF));
    }
    case EM_EXGETSEL:
      if (auto* r = reinterpret_cast<CHARRANGE*>(lParam)) r->cpMin = d.selStart(), r->cpMax = d.selEnd();
      return 0;
    case EM_SETSEL:
    case EM_EXSETSEL: {
      LONG a = LONG(wParam), b = LONG(lParam);
      if (message == EM_EXSETSEL) {
        const auto* r = reinterpret_cast<const CHARRANGE*>(lParam);
        if (!r) return 0;
        a = r->cpMin, b = r->cpMax;
      }
      const int n = d.doc.length();
      if (a < 0) {
        kyUiRichSelect(w, d, d.caret, d.caret);
        return d.caret;
      }
      if (b < 0 || b > n) b = n;
      a = std::min<LONG>(a, n);
      kyUiRichSelect(w, d, a, b);
      d.group = 0;
      return d.selEnd();
    }
    case EM_SELECTIONTYPE: return d.selStart() == d.selEnd() ? SEL_EMPTY : SEL_TEXT;
    case EM_HIDESELECTION: d.hideSelection = wParam != 0; return 0;
    case EM_GETSELTEXT: {
      const std::wstring text = d.doc.text(d.selStart(), d.selEnd());
      if (auto* out = reinterpret_cast<wchar_t*>(lParam)) {
        std::wmemcpy(out, text.data(), text.size());
        out[text.size()] = 0;
      }
      return LRESULT(text.size());
    }
    case EM_GETTEXTRANGE: {
      auto* tr = reinterpret_cast<TEXTRANGEW*>(lParam);
      if (!tr || !tr->lpstrText) return 0;
      const std::wstring text = d.doc.text(tr->chrg.cpMin, tr->chrg.cpMax);
      std::wmemcpy(tr->lpstrText, text.data(), text.size());
      tr->lpstrText[text.size()] = 0;
      return LRESULT(text.size());
    }
    case EM_REPLACESEL: {
      const wchar_t* text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      kyUiRichReplaceText(w, d, d.selStart(), d.selEnd(), text, EM_REPLACESEL, wParam, lParam,
                          wParam ? KyRichUndo::kStep : KyRichUndo::kNone, false);
      return 0;
    }
    case EM_SETCHARFORMAT: return setCharFormat(w, d, wParam, reinterpret_cast<const CHARFORMATW*>(lParam));
    case EM_GETCHARFORMAT: return getCharFormat(d, wParam, reinterpret_cast<CHARFORMATW*>(lParam));
    case EM_SETPARAFORMAT:
      if (!lParam) return 0;
      kyUiRichParaFormat(w, d, d.selStart(), d.selEnd(), *reinterpret_cast<const PARAFORMAT*>(lParam));
      return 1;
    case EM_GETPARAFORMAT: return getParaFormat(d, reinterpret_cast<PARAFORMAT*>(lParam));
    case EM_STREAMIN: return streamIn(w, d, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT: return streamOut(d, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_SETEVENTMASK: {
      const DWORD old = d.eventMask;
      d.eventMask = DWORD(lParam);
      return LRESULT(old);
    }
    case EM_GETEVENTMASK: return LRESULT(d.eventMask);
    case EM_GETMODIFY: return d.modified ? TRUE : FALSE;
    case EM_SETMODIFY: d.modified = wParam != 0; return 0;
    case EM_CANUNDO: return d.undo ? TRUE : FALSE;
    case EM_UNDO: return kyUiRichUndo(w, d) ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: d.undo.reset(), d.group = 0; return 0;
    case EM_STOPGROUPTYPING: d.group = 0; return 0;
    case EM_SETREADONLY:
      if (wParam) w->style |= ES_READONLY;
      else w->style &= ~ES_READONLY;
      return TRUE;
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT: {
      const LPARAM v = message == EM_LIMITTEXT ? LPARAM(wParam) : lParam;
      d.limit = v <= 0 ? 65536 : LONG(std::min<LPARAM>(v, 0x7FFFFFFE));
      return 0;
    }
    case EM_GETLIMITTEXT: return d.limit;
    case EM_GETLINECOUNT: return LRESULT(kyUiRichLayout(w, d).lines.size());
    case EM_LINEINDEX: return lineIndex(w, d, int(LONG(wParam)));
    case EM_LINELENGTH: return lineLength(w, d, int(LONG(wParam)));
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR: {
      LONG pos = message == EM_LINEFROMCHAR ? LONG(wParam) : LONG(lParam);
      if (pos < 0) pos = d.selStart();
      return kyUiRichLayout(w, d).lineFromChar(pos);
    }
    case EM_GETLINE: return getLine(w, d, int(wParam), reinterpret_cast<wchar_t*>(lParam));
    case EM_GETFIRSTVISIBLELINE: return 0;
    case EM_SCROLLCARET: return 0;
    case EM_POSFROMCHAR: return posFromChar(w, d, reinterpret_cast<POINT*>(wParam), int(LONG(lParam)));
    case EM_CHARFROMPOS: return charFromPos(w, d, reinterpret_cast<const POINT*>(lParam));
    case EM_FINDTEXT:
    case EM_FINDTEXTW: return find(d, DWORD(wParam), reinterpret_cast<FINDTEXTEXW*>(lParam), false);
    case EM_FINDTEXTEX:
    case EM_FINDTEXTEXW: return find(d, DWORD(wParam), reinterpret_cast<FINDTEXTEXW*>(lParam), true);
    case EM_GETOLEINTERFACE: {
      auto** out = reinterpret_cast<IRichEditOle**>(lParam);
      if (!out) return 0;
      *out = kyUiTomDocument(w, d);
      return *out ? 1 : 0;
    }
    case EM_SETTARGETDEVICE:
      d.targetWidth = LONG(lParam);
      d.layoutValid = false;
      return 1;
    case EM_SETBKGNDCOLOR: {
      const COLORREF old = d.background;
      d.background = wParam ? 0xFFFFFF : COLORREF(lParam);
      return LRESULT(old);
    }
    case EM_SETOPTIONS:
      d.options = wParam == 1 ? DWORD(lParam) : wParam == 2 ? (d.options | DWORD(lParam)) : wParam == 3 ? (d.options & ~DWORD(lParam)) : d.options;
      return LRESULT(d.options);
    case EM_GETOPTIONS: return LRESULT(d.options);
    case EM_CANPASTE:
      return kyUiClipboardGetText(nullptr) || IsClipboardFormatAvailable(RegisterClipboardFormatW(CF_RTF)) ? TRUE : FALSE;
    case WM_COPY: copySelection(w, d); return 0;
    case WM_CUT:
      copySelection(w, d);
      if (!readOnly(w) && d.selStart() != d.selEnd())
        kyUiRichReplaceText(w, d, d.selStart(), d.selEnd(), L"", WM_CUT, 0, 0, KyRichUndo::kStep, true);
      return 0;
    case WM_PASTE: paste(w, d); return 0;
    case WM_CLEAR:
      if (!readOnly(w)) kyUiRichReplaceText(w, d, d.selStart(), d.selEnd(), L"", WM_CLEAR, 0, 0, KyRichUndo::kStep, true);
      return 0;
    case WM_SETREDRAW:
      if (wParam && !w->redraw) ++d.repaints;
      w->redraw = wParam != 0;
      return 0;
    case WM_SIZE: d.layoutValid = false; *handled = false; return 0;
    case WM_SETFOCUS: kyUiNotifyCommand(w, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: kyUiNotifyCommand(w, EN_KILLFOCUS); return 0;
    default: return kyUiRichInput(w, d, message, wParam, lParam, handled);
  }
}

}  // namespace

// ---- the edit path ----
KyUiRichEditData::~KyUiRichEditData() { kyUiTomForget(*this); }

KyUiRichEditData* kyUiRichData(HWND w) { return IsWindow(w) ? dynamic_cast<KyUiRichEditData*>(w->data.get()) : nullptr; }

const KyRichLayout& kyUiRichLayout(HWND w, KyUiRichEditData& d) {
  const bool multiLine = (w->style & ES_MULTILINE) != 0;
  double width = d.targetWidth == 1 || !multiLine ? 0.0
                 : d.targetWidth > 1       ? double(d.targetWidth)
                                           : double(w->rect.right - w->rect.left) * kKyRichTwipsPerPixel;
  if (!d.layoutValid || width != d.layoutWidth) {
    d.layout = kyRichLayout(d.doc, width);
    d.layoutWidth = width;
    d.layoutValid = true;
  }
  return d.layout;
}

KyRichCharFormat kyUiRichInsertFormat(const KyUiRichEditData& d) {
  if (d.typing) return *d.typing;
  const int at = d.selStart();
  if (d.doc.length() == 0) return d.defaultFormat;
  // Typing continues the character before the caret, unless that ends a paragraph.
  const int from = at > 0 && d.doc.at(at - 1) != kKyRichParagraphMark ? at - 1 : std::min(at, d.doc.length() - 1);
  KyRichCharFormat f = d.doc.charFormat(from);
  f.effects &= ~CFE_LINK;
  return f;
}

bool kyUiRichReplace(HWND w, KyUiRichEditData& d, int start, int end, const KyRichText& piece, UINT msg, WPARAM wParam,
                     LPARAM lParam, KyRichUndo undo, bool byUser, bool moveCaret) {
  d.doc.clampRange(start, end);
  if (byUser && readOnly(w)) return false;
  if (byUser && d.doc.length() - (end - start) + piece.length() > d.limit && piece.length() > 0) {
    kyUiNotifyCommand(w, EN_MAXTEXT);
    return false;
  }
  if (!allowProtected(w, d, start, end, msg, wParam, lParam)) return false;
  takeSnapshot(d, undo);
  d.typing.reset();
  kyUiTomAdjust(d, start, end, piece.length());
  d.doc.replace(start, end, piece);
  const int n = piece.length();
  const int anchor = moveCaret ? start + n : kyUiRichShift(d.anchor, start, end, n, d.anchor > d.caret);
  const int caret = moveCaret ? start + n : kyUiRichShift(d.caret, start, end, n, d.caret >= d.anchor && d.caret != d.anchor);
  d.anchor = d.caret = -1;  // the selection change is always told after an edit
  kyUiRichSelect(w, d, anchor, caret);
  textChanged(w, d);
  return true;
}

bool kyUiRichReplaceText(HWND w, KyUiRichEditData& d, int start, int end, const std::wstring& text, UINT msg, WPARAM wParam,
                         LPARAM lParam, KyRichUndo undo, bool byUser) {
  KyRichText piece;
  piece.replace(0, 0, text, kyUiRichInsertFormat(d));
  // The marks of typed text keep the paragraph's own format: the piece's marks take the split one.
  piece.setParaFormat(0, -1, d.doc.paraFormat(end));
  return kyUiRichReplace(w, d, start, end, piece, msg, wParam, lParam, undo, byUser);
}

bool kyUiRichFormat(HWND w, KyUiRichEditData& d, int start, int end, const CHARFORMATW& cf, UINT msg, WPARAM wParam, LPARAM lParam) {
  d.doc.clampRange(start, end);
  if (start == end) return true;
  // Changing the protection alone is how the owner marks text; every other change asks.
  if (cf.dwMask != CFM_PROTECTED && !allowProtected(w, d, start, end, msg, wParam, lParam)) return false;
  takeSnapshot(d, KyRichUndo::kStep);
  d.doc.setCharFormat(start, end, cf);
  textChanged(w, d);
  return true;
}

void kyUiRichParaFormat(HWND w, KyUiRichEditData& d, int start, int end, const PARAFORMAT& pf) {
  takeSnapshot(d, KyRichUndo::kStep);
  d.doc.setParaFormat(start, end, pf);
  textChanged(w, d);
}

void kyUiRichSelect(HWND w, KyUiRichEditData& d, int anchor, int caret) {
  const int n = d.doc.length();
  anchor = std::clamp(anchor, 0, n);
  caret = std::clamp(caret, 0, n);
  const int oldStart = d.selStart(), oldEnd = d.selEnd();
  if (caret != d.caret || anchor != d.anchor) d.typing.reset();
  d.anchor = anchor;
  d.caret = caret;
  if (d.selStart() == oldStart && d.selEnd() == oldEnd) return;
  if (!(d.eventMask & ENM_SELCHANGE)) return;
  SELCHANGE n2{};
  n2.chrg.cpMin = d.selStart();
  n2.chrg.cpMax = d.selEnd();
  n2.seltyp = n2.chrg.cpMin == n2.chrg.cpMax ? SEL_EMPTY : SEL_TEXT;
  kyUiNotify(w, &n2.nmhdr, EN_SELCHANGE);
}

bool kyUiRichUndo(HWND w, KyUiRichEditData& d) {
  if (!d.undo) return false;
  KyUiRichEditData::Snapshot now{d.doc, d.anchor, d.caret};
  kyUiTomAdjust(d, 0, d.doc.length(), d.undo->doc.length());
  d.doc = std::move(d.undo->doc);
  const int anchor = d.undo->anchor, caret = d.undo->caret;
  // The step undone becomes the step the next undo takes back.
  d.undo = std::move(now);
  d.group = 0;
  d.typing.reset();
  kyUiRichSelect(w, d, anchor, caret);
  textChanged(w, d);
  return true;
}

int kyUiRichFind(const KyRichText& doc, const std::wstring& what, int from, int to, DWORD flags, int* matchEnd) {
  const int n = doc.length(), k = int(what.size());
  if (k == 0) return -1;
  const bool down = flags & FR_DOWN;
  // Down: matches inside [from, to); up: matches inside [to, from), the last one first.
  int lo = down ? from : to, hi = down ? to : from;
  if (hi < 0 || hi > n) hi = n;
  lo = std::clamp(lo, 0, n);
  if (lo > hi) std::swap(lo, hi);
  const std::wstring& text = doc.text();
  auto same = [&](wchar_t a, wchar_t b) { return (flags & FR_MATCHCASE) ? a == b : kyrFoldCase(a) == kyrFoldCase(b); };
  auto matchAt = [&](int i) {
    for (int j = 0; j < k; ++j)
      if (!same(text[size_t(i + j)], what[size_t(j)])) return false;
    if (flags & FR_WHOLEWORD) {
      if (i > 0 && kyUiRichWordChar(text[size_t(i - 1)]) && kyUiRichWordChar(what.front())) return false;
      if (i + k < n && kyUiRichWordChar(text[size_t(i + k)]) && kyUiRichWordChar(what.back())) return false;
    }
    return true;
  };
  if (down) {
    for (int i = lo; i + k <= hi; ++i)
      if (matchAt(i)) return *matchEnd = i + k, i;
  } else {
    for (int i = hi - k; i >= lo; --i)
      if (matchAt(i)) return *matchEnd = i + k, i;
  }
  return -1;
}

std::unique_ptr<KyUiControlData> kyUiMakeRichEditData() { return std::make_unique<KyUiRichEditData>(); }

bool kyUiIsRichEditClass(const std::wstring& lowerName) {
  return lowerName == L"richedit20w" || lowerName == L"richedit20a" || lowerName == L"richedit50w" || lowerName == L"richedit";
}

LRESULT kyUiRichEditProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  KyUiRichEditData* d = kyUiRichData(w);
  if (!d) return *handled = false, 0;
  return richProc(w, *d, message, wParam, lParam, handled);
}

ITextDocument* kyUiTextDocument(HWND richEdit) {
  IRichEditOle* ole = nullptr;
  if (!IsWindow(richEdit) || !SendMessage(richEdit, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole)) || !ole) return nullptr;
  ITextDocument* doc = nullptr;
  ole->QueryInterface(IID_ITextDocument, reinterpret_cast<void**>(&doc));
  ole->Release();
  return doc;
}

int kyUiRichEditRepaints(HWND richEdit) {
  const KyUiRichEditData* d = kyUiRichData(richEdit);
  return d ? d->repaints : 0;
}
