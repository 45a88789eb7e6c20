// The rich-edit control ("RichEdit20W"): its messages, notifications and records, the MFC wrapper
// CRichEditCtrl, and the text object model (ITextDocument, ITextRange, ITextFont, ITextPara) that
// EM_GETOLEINTERFACE hands out.
//
// The control keeps a KyRichText (kyui_richtext.h). Changes made by messages and by typing go
// through one path: an edit touching protected text raises EN_PROTECTED (with ENM_PROTECTED in the
// event mask) and a non-zero answer refuses it; accepted edits set the modified flag, record the
// one-step undo and raise EN_CHANGE and EN_SELCHANGE as the event mask asks. WM_GETTEXT answers
// paragraph marks as CR LF; every other way out of the control keeps the single CR.
#pragma once

#include "kyui/kyui_controls.h"
#include "kyui/kyui_richtext.h"
#include "wincompat/kyrbstr.h"

inline constexpr wchar_t KYUI_RICHEDIT[] = L"RichEdit20W";

// ---- messages ----
inline constexpr UINT EM_GETRECT = 0x00B2, EM_SCROLLCARET = 0x00B7, EM_GETMODIFY = 0x00B8, EM_SETMODIFY = 0x00B9,
                      EM_GETLINECOUNT = 0x00BA, EM_LINEINDEX = 0x00BB, EM_LINELENGTH = 0x00C1, EM_GETLINE = 0x00C4,
                      EM_CANUNDO = 0x00C6, EM_UNDO = 0x00C7, EM_LINEFROMCHAR = 0x00C9, EM_EMPTYUNDOBUFFER = 0x00CD,
                      EM_GETFIRSTVISIBLELINE = 0x00CE, EM_POSFROMCHAR = 0x00D6, EM_CHARFROMPOS = 0x00D7;
inline constexpr UINT EM_CANPASTE = 0x0432, EM_FINDTEXT = 0x0438, EM_EXGETSEL = 0x0434, EM_EXLIMITTEXT = 0x0435, EM_EXLINEFROMCHAR = 0x0436,
                      EM_EXSETSEL = 0x0437, EM_GETCHARFORMAT = 0x043A, EM_GETEVENTMASK = 0x043B,
                      EM_GETOLEINTERFACE = 0x043C, EM_GETPARAFORMAT = 0x043D, EM_GETSELTEXT = 0x043E,
                      EM_HIDESELECTION = 0x043F, EM_SELECTIONTYPE = 0x0442, EM_SETBKGNDCOLOR = 0x0443,
                      EM_SETCHARFORMAT = 0x0444, EM_SETEVENTMASK = 0x0445, EM_SETPARAFORMAT = 0x0447,
                      EM_SETTARGETDEVICE = 0x0448, EM_STREAMIN = 0x0449, EM_STREAMOUT = 0x044A,
                      EM_GETTEXTRANGE = 0x044B, EM_SETOPTIONS = 0x044D, EM_GETOPTIONS = 0x044E,
                      EM_FINDTEXTEX = 0x044F, EM_STOPGROUPTYPING = 0x0458, EM_GETTEXTEX = 0x045E,
                      EM_GETTEXTLENGTHEX = 0x045F, EM_SETTEXTEX = 0x0461,
                      EM_FINDTEXTW = 0x047B, EM_FINDTEXTEXW = 0x047C;

// ---- notifications and the event mask ----
inline constexpr UINT EN_SELCHANGE = 0x0702, EN_PROTECTED = 0x0704, EN_LINK = 0x070B;
inline constexpr DWORD ENM_NONE = 0, ENM_CHANGE = 0x00000001, ENM_UPDATE = 0x00000002, ENM_SELCHANGE = 0x00080000,
                       ENM_PROTECTED = 0x00200000, ENM_LINK = 0x04000000;
inline constexpr WORD SEL_EMPTY = 0x0000, SEL_TEXT = 0x0001;

struct SELCHANGE {
  NMHDR nmhdr;
  CHARRANGE chrg;
  WORD seltyp;
};
// What the refused or allowed change was: the message, its parameters and the range it touches.
struct ENPROTECTED {
  NMHDR nmhdr;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  CHARRANGE chrg;
};

// ---- streams ----
typedef DWORD (*EDITSTREAMCALLBACK)(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);
struct EDITSTREAM {
  DWORD_PTR dwCookie = 0;
  DWORD dwError = 0;  // the callback's non-zero answer that stopped the stream
  EDITSTREAMCALLBACK pfnCallback = nullptr;
};
inline constexpr WPARAM SF_TEXT = 0x0001, SF_RTF = 0x0002, SF_UNICODE = 0x0010, SFF_SELECTION = 0x8000;
// Bytes a stream hands to its callback, or asks of it, at a time.
inline constexpr LONG kKyRichStreamChunk = 4096;
// Input beyond this many bytes is not read (a stream that never ends).
inline constexpr size_t kKyRichStreamMax = size_t(256) << 20;

// ---- find and text ----
inline constexpr DWORD FR_DOWN = 0x00000001, FR_WHOLEWORD = 0x00000002, FR_MATCHCASE = 0x00000004;
struct FINDTEXTW {
  CHARRANGE chrg;
  LPCWSTR lpstrText;
};
struct FINDTEXTEXW {
  CHARRANGE chrg;
  LPCWSTR lpstrText;
  CHARRANGE chrgText;
};
typedef FINDTEXTEXW FINDTEXTEX;
struct TEXTRANGEW {
  CHARRANGE chrg;
  LPWSTR lpstrText;
};
struct GETTEXTLENGTHEX {
  DWORD flags;
  UINT codepage;
};
inline constexpr DWORD GTL_DEFAULT = 0, GTL_USECRLF = 1;
// Text in and out in one call: codepage 1200 is wide text, any other the bytes of that page (RTF
// when it starts with "{\rtf"). cb counts the buffer's bytes, its terminating zero included.
struct GETTEXTEX {
  DWORD cb;
  DWORD flags;
  UINT codepage;
  LPCSTR lpDefaultChar;
  BOOL* lpUsedDefChar;
};
struct SETTEXTEX {
  DWORD flags;
  UINT codepage;
};
inline constexpr DWORD GT_DEFAULT = 0, GT_USECRLF = 1, GT_SELECTION = 2;
inline constexpr DWORD ST_DEFAULT = 0, ST_KEEPUNDO = 1, ST_SELECTION = 2;
inline constexpr UINT kKyCodePageUnicode = 1200;

// ---- the text object model ----
inline constexpr long tomFalse = 0, tomTrue = -1, tomUndefined = -9999999, tomToggle = -9999998,
                      tomAutoColor = -9999997;
inline constexpr long tomCharacter = 1, tomWord = 2, tomSentence = 3, tomParagraph = 4, tomLine = 5, tomStory = 6;
inline constexpr long tomStart = 32, tomEnd = 0, tomForward = 0x3FFFFFFF, tomBackward = -0x3FFFFFFF;
inline constexpr long tomMatchWord = 2, tomMatchCase = 4;
inline constexpr long tomLineSpaceSingle = 0, tomLineSpace1pt5 = 1, tomLineSpaceDouble = 2, tomLineSpaceMultiple = 5;

inline constexpr IID IID_IRichEditOle = KYR_GUID("00020D00-0000-0000-C000-000000000046");
inline constexpr IID IID_ITextDocument = KYR_GUID("8CC497C0-A1DF-11CE-8098-00AA0047BE5D");
inline constexpr IID IID_ITextSelection = KYR_GUID("8CC497C1-A1DF-11CE-8098-00AA0047BE5D");
inline constexpr IID IID_ITextRange = KYR_GUID("8CC497C2-A1DF-11CE-8098-00AA0047BE5D");
inline constexpr IID IID_ITextFont = KYR_GUID("8CC497C3-A1DF-11CE-8098-00AA0047BE5D");
inline constexpr IID IID_ITextPara = KYR_GUID("8CC497C4-A1DF-11CE-8098-00AA0047BE5D");

// The OLE side of the control; it answers ITextDocument.
struct IRichEditOle : IUnknown {};

// The character format of a range. Effects read tomTrue, tomFalse or tomUndefined (mixed); a
// setter changes the range at once (through the control's edit path, so protection holds).
struct ITextFont : IUnknown {
  virtual HRESULT GetBold(long* value) = 0;
  virtual HRESULT SetBold(long value) = 0;
  virtual HRESULT GetItalic(long* value) = 0;
  virtual HRESULT SetItalic(long value) = 0;
  virtual HRESULT GetUnderline(long* value) = 0;
  virtual HRESULT SetUnderline(long value) = 0;
  virtual HRESULT GetProtected(long* value) = 0;
  virtual HRESULT SetProtected(long value) = 0;
  virtual HRESULT GetHidden(long* value) = 0;
  virtual HRESULT SetHidden(long value) = 0;
  virtual HRESULT GetEmboss(long* value) = 0;
  virtual HRESULT SetEmboss(long value) = 0;
  virtual HRESULT GetEngrave(long* value) = 0;
  virtual HRESULT SetEngrave(long value) = 0;
  virtual HRESULT GetSuperscript(long* value) = 0;
  virtual HRESULT SetSuperscript(long value) = 0;
  virtual HRESULT GetSubscript(long* value) = 0;
  virtual HRESULT SetSubscript(long value) = 0;
  virtual HRESULT GetForeColor(long* value) = 0;
  virtual HRESULT SetForeColor(long value) = 0;
  virtual HRESULT GetSize(float* points) = 0;
  virtual HRESULT SetSize(float points) = 0;
  virtual HRESULT GetName(BSTR* name) = 0;
  virtual HRESULT SetName(BSTR name) = 0;

 protected:
  ~ITextFont() = default;
};

struct ITextPara : IUnknown {
  virtual HRESULT GetLineSpacingRule(long* rule) = 0;
  virtual HRESULT GetLineSpacing(float* spacing) = 0;
  virtual HRESULT SetLineSpacing(long rule, float spacing) = 0;
  virtual HRESULT GetLeftIndent(float* points) = 0;
  virtual HRESULT GetFirstLineIndent(float* points) = 0;
  virtual HRESULT GetRightIndent(float* points) = 0;
  virtual HRESULT SetIndents(float first, float left, float right) = 0;
  virtual HRESULT GetTabCount(long* count) = 0;

 protected:
  ~ITextPara() = default;
};

// A range of the story [start, end); it follows edits of the text before and inside it.
struct ITextRange : IUnknown {
  virtual HRESULT GetText(BSTR* text) = 0;
  virtual HRESULT SetText(BSTR text) = 0;
  virtual HRESULT GetChar(long* c) = 0;
  virtual HRESULT GetDuplicate(ITextRange** range) = 0;
  virtual HRESULT GetStart(long* cp) = 0;
  virtual HRESULT SetStart(long cp) = 0;
  virtual HRESULT GetEnd(long* cp) = 0;
  virtual HRESULT SetEnd(long cp) = 0;
  virtual HRESULT GetFont(ITextFont** font) = 0;
  virtual HRESULT GetPara(ITextPara** para) = 0;
  virtual HRESULT GetStoryLength(long* count) = 0;
  // bStart tomStart (or any non-zero) collapses to the start, tomEnd to the end.
  virtual HRESULT Collapse(long bStart) = 0;
  virtual HRESULT Expand(long unit, long* delta) = 0;
  virtual HRESULT SetRange(long active, long other) = 0;
  virtual HRESULT InRange(ITextRange* range, long* value) = 0;
  virtual HRESULT IsEqual(ITextRange* range, long* value) = 0;
  virtual HRESULT Select() = 0;
  virtual HRESULT StartOf(long unit, long extend, long* delta) = 0;
  virtual HRESULT EndOf(long unit, long extend, long* delta) = 0;
  virtual HRESULT Move(long unit, long count, long* delta) = 0;
  virtual HRESULT MoveStart(long unit, long count, long* delta) = 0;
  virtual HRESULT MoveEnd(long unit, long count, long* delta) = 0;
  // Searches within the range (count > 0 forward from its start, < 0 backward from its end,
  // tomForward/tomBackward to the ends of the story); the range becomes the match. S_FALSE and
  // length 0 when there is none, the range unchanged.
  virtual HRESULT FindText(BSTR text, long count, long flags, long* length) = 0;
  virtual HRESULT Delete(long unit, long count, long* delta) = 0;
  virtual HRESULT ScrollIntoView(long value) = 0;

 protected:
  ~ITextRange() = default;
};

// The selection is a range that moves the control's selection when it changes.
struct ITextSelection : ITextRange {
  virtual HRESULT TypeText(BSTR text) = 0;

 protected:
  ~ITextSelection() = default;
};

struct ITextDocument : IUnknown {
  virtual HRESULT GetSelection(ITextSelection** selection) = 0;
  virtual HRESULT Range(long cpFirst, long cpLim, ITextRange** range) = 0;
  virtual HRESULT GetStoryCount(long* count) = 0;
  // Freezing stops repainting; the count nests.
  virtual HRESULT Freeze(long* count) = 0;
  virtual HRESULT Unfreeze(long* count) = 0;
  virtual HRESULT Undo(long count, long* done) = 0;

 protected:
  ~ITextDocument() = default;
};

// ---- the MFC wrapper ----
class CRichEditCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void GetSel(CHARRANGE& range) const;
  void GetSel(long& start, long& end) const;
  void SetSel(long start, long end);
  void SetSel(CHARRANGE& range);
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
  CString GetSelText() const;
  long GetTextLength() const;
  long GetTextLengthEx(DWORD flags, UINT codePage = 1200) const;
  int GetTextRange(int start, int end, CString& text) const;
  WORD GetSelectionType() const;
  void HideSelection(BOOL hide, BOOL permanent);

  int GetLineCount() const;
  int LineIndex(int line = -1) const;
  long LineFromChar(long index) const;
  int LineLength(int index = -1) const;
  int GetLine(int line, LPTSTR buffer, int max) const;
  int GetFirstVisibleLine() const;
  CPoint PosFromChar(UINT index) const;
  int CharFromPos(CPoint point) const;

  DWORD GetDefaultCharFormat(CHARFORMAT2W& cf) const;
  BOOL SetDefaultCharFormat(CHARFORMAT2W& cf);
  DWORD GetSelectionCharFormat(CHARFORMAT2W& cf) const;
  BOOL SetSelectionCharFormat(CHARFORMAT2W& cf);
  BOOL SetWordCharFormat(CHARFORMAT2W& cf);
  DWORD GetParaFormat(PARAFORMAT2& pf) const;
  BOOL SetParaFormat(PARAFORMAT2& pf);

  long StreamIn(int format, EDITSTREAM& stream);
  long StreamOut(int format, EDITSTREAM& stream);
  long FindText(DWORD flags, FINDTEXTEXW* find) const;

  long GetEventMask() const;
  DWORD SetEventMask(DWORD mask);
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  BOOL CanUndo() const;
  BOOL Undo();
  void EmptyUndoBuffer();
  BOOL CanPaste(UINT format = 0) const;
  void Copy();
  void Cut();
  void Paste();
  void Clear();
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  void LimitText(long max = 0);
  long GetLimitText() const;
  BOOL SetTargetDevice(HANDLE dc, long lineWidth);
  COLORREF SetBackgroundColor(BOOL systemColor, COLORREF color);
  void SetOptions(WORD operation, DWORD flags);
  // The control's OLE side (counted; the caller releases it).
  IRichEditOle* GetIRichEditOle() const;
};

// The text document of a rich edit (counted), or null: EM_GETOLEINTERFACE, then ITextDocument.
ITextDocument* kyUiTextDocument(HWND richEdit);
// Times the control was repainted after its redraw was turned on again (tests read it).
int kyUiRichEditRepaints(HWND richEdit);
