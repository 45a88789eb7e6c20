// The requirements editor: a rich-edit field that holds a requirement text as an optional header and
// numbered items. Item headers ("1. ") are bold, protected and black; position links are engraved
// runs framed by two spaces, their tags hidden and embossed. The editor changes protected text only
// while its internal-operation flag is set; user edits of headers are refused by the control.
#pragma once

#include <string>

#include "block/TText.h"
#include "kyrnctl/CxFtEdit.h"

class CxToolBar;
class CRulerBar;

// Editor colours (0x00BBGGRR).
inline constexpr COLORREF kReqNumberColor = 0x000000, kReqTextColor = 0xFF0000, kReqRed = 0x0000FF;
// Commands of the editor the keys and the items run.
inline constexpr UINT kReqCmdAddItem = 32812, kReqCmdDeleteItems = 32813, kReqCmdSuperscript = 32816,
                      kReqCmdSubscript = 32817, kReqCmdCommonText = 32818, kReqCmdAddHeader = 32827,
                      kReqCmdUndo = 40139;
// Marker bits of FindMarked and InsertMarkedRuns (character effects; 0x20 stands for the link).
inline constexpr DWORD kReqTagMarkers = 0x1920, kReqLinkTextMarkers = 0x1020;

// An item header at the start of s: its length (0 when s begins with none), the item number and the
// item-reference identifier (0 without a mark).
int ParseItemHeader(const wchar_t* s, int* number = nullptr, int* ref = nullptr);
std::wstring FormatItemRef(int id);
// Older position links "<ref obj="Specification" ...>text</ref>" become "<spcref ...>text</spcref>".
std::wstring ConvertOldLinks(std::wstring text);

class CReqedit : public CxFtEdit {
 public:
  CReqedit();
  ~CReqedit() override;

  BOOL CreateEditor(CWnd* parent);
  int InitEditor();
  void SetReferencedItems(const kyrIntArray& items) { m_refItems.Copy(items); }
  void GetReferencedItems(kyrIntArray& items) const { items.Copy(m_refItems); }

  // ---- items ----
  int Renumber(int mode);
  // Grows [s, e) to whole items; the number of the first item (0 in the header).
  int ExpandToItems(long& s, long& e, bool firstOnly) const;
  int ExpandToItems(ITextRange* range, bool firstOnly) const;
  int SelectItem(int number);
  int CurrentItemNumber() const;
  long FindItemStart(long pos = -1) const;
  long FindNextItemStart(long pos = -1) const;
  int SelectPreviousItem();
  int SelectNextItem();
  int SelectItemHeader(long pos = -1);
  bool IsItemEmpty() const;
  bool IsAtItemTextEnd() const;
  int StartsInItemParagraph() const;
  bool ContainsItemStart() const;
  void AddItem();
  void DeleteItems();
  // The current item trades places with the next or the previous one; the first item never moves
  // up and the last never down.
  void MoveItemDown();
  void MoveItemUp();
  // The clipboard: whole items cut or copied are marked, and pasted as items after the current
  // one, numbered on; other selections go as text.
  void CutItems();
  void CopyItems();
  void PasteItems();
  static bool ItemsOnClipboard();
  void InsertHeaderLine();
  void ClearText(bool startFirstItem);
  void Clear();
  int NormalizeItemNumbers();
  void RemoveTrailingParagraph();
  void SnapSelection(CHARRANGE range);
  void LockRedraw();
  void UnlockRedraw();
  void UpdateCommandUI(CMenu* menu = nullptr);
  // The Edit menu (full: with Undo and the clipboard, as in the dialog's menu bar; else as in the
  // context menu), without the commands whose flag bits are clear.
  void BuildEditMenu(CMenu& menu, bool full);
  // The editor's tool bar in the owner's placeholder; 0 for a null bar.
  int CreateToolBar(CWnd* owner, CxToolBar* bar, UINT placeholder);
  // The tip of a tool-bar command: its string, 32809 named by the product kind; empty for 0 and 9302.
  static std::wstring ToolTipText(UINT command);
  // Runs a command of the editor's table; false for one it does not know.
  bool RunCommand(UINT id);
  void InsertSpecialSymbol();
  void InsertFraction();
  void InsertTolerance();
  void InsertMaterial();
  void InsertPositionCommand();
  void InsertViewCommand();
  void OpenRtfCommand();
  void SaveRtfCommand();

  // ---- formatting ----
  void SetEditorDefaultFormat();
  void ResetSelectionFormat();
  void ResetParagraphMarks();
  void ResetTextFormatting();
  void SetAllTextBlack();
  void CommonText();
  void Superscript();
  void Subscript();
  bool IsSuperscript() const;
  bool IsSubscript() const;
  int GetLineSpacing() const;
  void SetLineSpacing(int twentieths);
  int InsertStackedPair(const wchar_t* upper, const wchar_t* lower, bool bar, const wchar_t* lead);
  // The next red bracket structure from the end of [s, e): "(" ... ")" with a red "^" or "/" when a
  // separator is asked, "{" ... "}" otherwise; [s, e) becomes the structure.
  bool FindBracketStructure(long& s, long& e, long* separator) const;
  // The stacked text in the selection: its lead, upper and lower texts and whether a bar stands
  // between them; 1 when one was found (it is then selected, with the lead when asked).
  int ReadStackedPair(std::wstring& lead, std::wstring& upper, std::wstring& lower, bool& bar, bool keepLead);
  void ConvertBracketFractions();

  // ---- streams, files, links ----
  void GetRtf(KyrStringW& rtf, bool selectionOnly = false);
  void SetRtf(const KyrStringW& rtf, bool selectionOnly = false);
  void MarkLinks(bool fromSelection);
  int LoadRtfFile(const wchar_t* path);
  int SaveRtfFile(const wchar_t* path);
  // 0 when found ([s, e) then the match), 1 when not.
  int FindMarked(long& s, long& e, const wchar_t* text, DWORD markers) const;
  int InsertMarkedRuns(long& s, long& e, const wchar_t* first, const wchar_t* middle, const wchar_t* last,
                       DWORD outer, DWORD inner);
  KyrStringW PositionLinkText(int number);
  void RefreshPositionLinks();
  // Shows the specification position of the link at or just before pos; 0 when there is none.
  int FollowLinkAt(long pos);
  // A left click at a point of the screen: shows the position of the link there; 0 when the point
  // is on no link.
  int ShowLinkedPosition(CPoint screenPoint);
  HRESULT InsertObjectLink(const TTLink& link, const wchar_t* text);

  // ---- markup ----
  void InsertPositionLink(int number, const wchar_t* text);
  bool HasLinks(const wchar_t* tag) const;
  void RemoveLinks(const wchar_t* tag);

  // ---- text exchange ----
  bool SetEditorText(const wchar_t* text, int mode);
  int GetEditorText(KyrStringW& text, int mode);
  void ConvertHostText(const wchar_t* text);

  // ---- editing primitives and undo ----
  int CanEdit(bool includeBefore) const;
  void ReplaceSelection(const wchar_t* text, BOOL canUndo = FALSE);
  void TakeSnapshot(int undoAvailable = 1);
  void UndoRedo();
  int StepBackOverLineEnd(long pos);
  int StepOverLineEnd(long pos);
  void SetParagraphFormat(PARAFORMAT2& pf);
  void SetLinkEffects(DWORD effects);
  bool ClipboardLacksText() const;
  void GetSelectionRtf(KyrStringW& rtf);
  void SetSelectionRtf(const KyrStringW& rtf);
  // The control's wide-text search; range in, the match out; the found position or -1.
  long FindText(CHARRANGE& range, const wchar_t* text, DWORD flags) const;
  using CRichEditCtrl::FindText;
  // The whole text with single paragraph marks (character 13).
  std::wstring Text() const;
  std::wstring TextRange(long s, long e) const;
  // The effects of the character at pos (0 outside the text).
  DWORD EffectsAt(long pos) const;
  COLORREF ColorAt(long pos) const;
  // Sets the effects of mask to effects on [s, e), with m_internal set; the selection is kept.
  void SetEffects(long s, long e, DWORD mask, DWORD effects, const COLORREF* color = nullptr);
  // Replaces [s, e) through the text object model: the selection follows the edit.
  void ReplaceRange(long s, long e, const std::wstring& text);
  // The text of the undo menu item, 6 "Undo" or 8 "Redo".
  const std::wstring& UndoMenuText() const { return m_undoText; }

  // Open to the dialog and the notebook.
  DWORD m_flags = 0;
  int m_internal = 1;
  int m_undoAvailable = 0;
  int m_newUndoStep = 0;
  int m_changed = 0;
  int m_noSnapshot = 0;
  int m_noSnap = 0;
  COLORREF m_numberColor = kReqNumberColor;
  COLORREF m_textColor = kReqTextColor;
  kyrIntArray m_refItems;
  TTLinkArray m_oldLinks;
  CMenu* m_menu = nullptr;
  CxToolBar* m_toolBar = nullptr;
  CRulerBar* m_ruler = nullptr;
  int m_redrawLock = 0;
  int m_redrawWasOn = 0;
  KyrStringW m_snapshotText;
  CHARRANGE m_snapshotSel;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnLButtonDblClk(UINT flags, CPoint point);

 private:
  void enterKey();
  void deleteKey(UINT key);
  void shiftArrow(UINT key);
  long lineStartOf(long pos, int delta) const;

  std::wstring m_undoText;
  DECLARE_MESSAGE_MAP()
};

// The special-symbol picker of the symbol module, when that is loaded: the chosen symbol's text,
// empty on a cancel or without the module.
typedef KyrStringW (*KyShowSpecSymbolsFn)(HWND window, const wchar_t* helpKey, const wchar_t* second, bool flag,
                                          int x, int y);
KyrStringW ShowSpecialSymbols(CWnd* window, int x, int y);
// The platform's fits picker on a dimension object: S_OK when the user confirmed; the dimension
// then holds the chosen fit and deviations.
typedef HRESULT (*SelectFitsDlgFn)(IKyObject* dimension, CWnd* window);
// Asks the picker on a fresh dimension of 10 ("10"); its fit, upper and lower texts cut to size
// characters with their end; 1 when filled, 0 without the picker or on a cancel.
int PickFits(wchar_t* fit, wchar_t* upper, wchar_t* lower, int size, CWnd* window);

// The clipboard's Unicode text, empty when it has none.
KyrStringW GetClipboardText(CWnd* window);

// Sets the editor's internal-operation flag for a scope and restores the previous value.
class ReqInternal {
 public:
  explicit ReqInternal(CReqedit& e, int value = 1) : m_e(e), m_old(e.m_internal) { e.m_internal = value; }
  ~ReqInternal() { m_e.m_internal = m_old; }
  ReqInternal(const ReqInternal&) = delete;
  ReqInternal& operator=(const ReqInternal&) = delete;

 private:
  CReqedit& m_e;
  int m_old;
};
