// CRichEditCtrl: the MFC wrapper, every call one message of the control.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kyui/kyui_richedit.h"

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_RICHEDIT, L"", style, rect, parent, id);
}

void CRichEditCtrl::GetSel(CHARRANGE& range) const { SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range)); }
void CRichEditCtrl::GetSel(long& start, long& end) const {
  CHARRANGE r;
  GetSel(r);
  start = r.cpMin;
  end = r.cpMax;
}
void CRichEditCtrl::SetSel(long start, long end) {
  CHARRANGE r{LONG(start), LONG(end)};
  SetSel(r);
}
void CRichEditCtrl::SetSel(CHARRANGE& range) { SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range)); }
void CRichEditCtrl::ReplaceSel(LPCTSTR text, BOOL canUndo) { SendMessage(EM_REPLACESEL, WPARAM(canUndo), reinterpret_cast<LPARAM>(text)); }

CString CRichEditCtrl::GetSelText() const {
  CHARRANGE r;
  GetSel(r);
  std::vector<wchar_t> buffer(size_t(r.cpMax - r.cpMin) + 1);
  const LRESULT n = SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
  return CString(buffer.data(), int(n));
}

long CRichEditCtrl::GetTextLength() const { return long(SendMessage(WM_GETTEXTLENGTH)); }
long CRichEditCtrl::GetTextLengthEx(DWORD flags, UINT codePage) const {
  GETTEXTLENGTHEX g{flags, codePage};
  return long(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&g), 0));
}

int CRichEditCtrl::GetTextRange(int start, int end, CString& text) const {
  const long n = GetTextLengthEx(GTL_DEFAULT);
  if (end < 0 || end > n) end = int(n);
  if (start < 0) start = 0;
  if (start > end) start = end;
  std::vector<wchar_t> buffer(size_t(end - start) + 1);
  TEXTRANGEW tr{{start, end}, buffer.data()};
  const int got = int(SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr)));
  text = CString(buffer.data(), got);
  return got;
}

WORD CRichEditCtrl::GetSelectionType() const { return WORD(SendMessage(EM_SELECTIONTYPE)); }
void CRichEditCtrl::HideSelection(BOOL hide, BOOL) { SendMessage(EM_HIDESELECTION, WPARAM(hide)); }

int CRichEditCtrl::GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
int CRichEditCtrl::LineIndex(int line) const { return int(SendMessage(EM_LINEINDEX, WPARAM(line))); }
long CRichEditCtrl::LineFromChar(long index) const { return long(SendMessage(EM_EXLINEFROMCHAR, 0, LPARAM(index))); }
int CRichEditCtrl::LineLength(int index) const { return int(SendMessage(EM_LINELENGTH, WPARAM(index))); }
int CRichEditCtrl::GetLine(int line, LPTSTR buffer, int max) const {
  if (!buffer || max < 1) return 0;
  // The buffer's first word tells the control its size; a small buffer still holds that word.
  const WORD size = WORD(std::min(max, 0xFFFF));
  std::memcpy(buffer, &size, sizeof(WORD));
  return int(SendMessage(EM_GETLINE, WPARAM(line), reinterpret_cast<LPARAM>(buffer)));
}
int CRichEditCtrl::GetFirstVisibleLine() const { return int(SendMessage(EM_GETFIRSTVISIBLELINE)); }
CPoint CRichEditCtrl::PosFromChar(UINT index) const {
  POINT p{0, 0};
  SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), LPARAM(index));
  return CPoint(p.x, p.y);
}
int CRichEditCtrl::CharFromPos(CPoint point) const {
  POINT p{point.x, point.y};
  return int(SendMessage(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&p)));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2W& cf) const {
  return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2W& cf) {
  return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2W& cf) const {
  return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2W& cf) {
  return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}
BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT2W& cf) {
  return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, reinterpret_cast<LPARAM>(&cf)));
}
DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT2& pf) const { return DWORD(SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf))); }
BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT2& pf) { return BOOL(SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf))); }

long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream) {
  return long(SendMessage(EM_STREAMIN, WPARAM(format), reinterpret_cast<LPARAM>(&stream)));
}
long CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream) {
  return long(SendMessage(EM_STREAMOUT, WPARAM(format), reinterpret_cast<LPARAM>(&stream)));
}
long CRichEditCtrl::FindText(DWORD flags, FINDTEXTEXW* find) const {
  return long(SendMessage(EM_FINDTEXTEXW, WPARAM(flags), reinterpret_cast<LPARAM>(find)));
}

long CRichEditCtrl::GetEventMask() const { return long(SendMessage(EM_GETEVENTMASK)); }
DWORD CRichEditCtrl::SetEventMask(DWORD mask) { return DWORD(SendMessage(EM_SETEVENTMASK, 0, LPARAM(mask))); }
BOOL CRichEditCtrl::GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
void CRichEditCtrl::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, WPARAM(modified)); }
BOOL CRichEditCtrl::CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }
BOOL CRichEditCtrl::Undo() { return BOOL(SendMessage(EM_UNDO)); }
void CRichEditCtrl::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CRichEditCtrl::CanPaste(UINT format) const { return BOOL(SendMessage(EM_CANPASTE, WPARAM(format))); }
void CRichEditCtrl::Copy() { SendMessage(WM_COPY); }
void CRichEditCtrl::Cut() { SendMessage(WM_CUT); }
void CRichEditCtrl::Paste() { SendMessage(WM_PASTE); }
void CRichEditCtrl::Clear() { SendMessage(WM_CLEAR); }
BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(readOnly))); }
void CRichEditCtrl::LimitText(long max) { SendMessage(EM_EXLIMITTEXT, 0, LPARAM(max)); }
long CRichEditCtrl::GetLimitText() const { return long(SendMessage(EM_GETLIMITTEXT)); }
BOOL CRichEditCtrl::SetTargetDevice(HANDLE dc, long lineWidth) {
  return BOOL(SendMessage(EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(dc), LPARAM(lineWidth)));
}
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL systemColor, COLORREF color) {
  return COLORREF(SendMessage(EM_SETBKGNDCOLOR, WPARAM(systemColor), LPARAM(color)));
}
void CRichEditCtrl::SetOptions(WORD operation, DWORD flags) { SendMessage(EM_SETOPTIONS, operation, LPARAM(flags)); }
IRichEditOle* CRichEditCtrl::GetIRichEditOle() const {
  IRichEditOle* ole = nullptr;
  SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
  return ole;
}
