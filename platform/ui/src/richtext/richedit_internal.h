// The state of a rich-edit window and the edit path that messages, keys and the text object model
// share.
#pragma once

#include <optional>
#include <vector>

#include "../kyui_internal.h"
#include "kyui/kyui_richedit.h"
#include "kyui/kyui_richlayout.h"
#include "wincompat/kyrchartype.h"

class KyTomRange;
class KyTomDocument;

struct KyUiRichEditData : KyUiControlData {
  KyRichText doc;
  int anchor = 0, caret = 0;  // the selection runs from the anchor to the caret
  KyRichCharFormat defaultFormat;
  std::optional<KyRichCharFormat> typing;  // the format set at the caret, until the caret moves
  DWORD eventMask = ENM_NONE;
  bool modified = false;
  bool hideSelection = false;
  LONG limit = 32767;  // characters a user may type, as a new control has
  LONG targetWidth = 0;  // twips; 0 wraps at the window, 1 does not wrap
  COLORREF background = 0xFFFFFF;
  DWORD options = 0;

  // One step of undo: the state before the last change; undoing swaps it with the current one.
  struct Snapshot {
    KyRichText doc;
    int anchor = 0, caret = 0;
  };
  std::optional<Snapshot> undo;
  int group = 0;  // 1 while typing, 2 while deleting by keys: such runs are one step

  int repaints = 0;
  bool mouseDown = false;

  // Layout, rebuilt when the text or the width changed.
  KyRichLayout layout;
  bool layoutValid = false;
  double layoutWidth = -1.0;

  KyTomDocument* tom = nullptr;            // not counted; it forgets the window when it goes
  std::vector<KyTomRange*> ranges;         // live ranges, moved along with edits
  ~KyUiRichEditData() override;

  int selStart() const { return std::min(anchor, caret); }
  int selEnd() const { return std::max(anchor, caret); }
};

KyUiRichEditData* kyUiRichData(HWND w);
const KyRichLayout& kyUiRichLayout(HWND w, KyUiRichEditData& d);

// The edit path. kind of change for the protected-text notification: the message and its
// parameters. Each answers false when the change was refused (read-only for user input, or the
// owner refused an edit of protected text); nothing changed then.
enum class KyRichUndo { kNone, kStep, kTyping, kDeleting };
// moveCaret: the caret goes after the new text; otherwise the selection moves along as ranges do.
bool kyUiRichReplace(HWND w, KyUiRichEditData& d, int start, int end, const KyRichText& piece, UINT msg, WPARAM wParam,
                     LPARAM lParam, KyRichUndo undo, bool byUser, bool moveCaret = true);
bool kyUiRichReplaceText(HWND w, KyUiRichEditData& d, int start, int end, const std::wstring& text, UINT msg, WPARAM wParam,
                         LPARAM lParam, KyRichUndo undo, bool byUser);
bool kyUiRichFormat(HWND w, KyUiRichEditData& d, int start, int end, const CHARFORMATW& cf, UINT msg, WPARAM wParam, LPARAM lParam);
void kyUiRichParaFormat(HWND w, KyUiRichEditData& d, int start, int end, const PARAFORMAT& pf);
void kyUiRichSelect(HWND w, KyUiRichEditData& d, int anchor, int caret);
// The format typed text takes at the caret.
KyRichCharFormat kyUiRichInsertFormat(const KyUiRichEditData& d);
bool kyUiRichUndo(HWND w, KyUiRichEditData& d);
// Search of the control: flags FR_DOWN, FR_WHOLEWORD, FR_MATCHCASE; -1 when none.
int kyUiRichFind(const KyRichText& doc, const std::wstring& what, int from, int to, DWORD flags, int* matchEnd);

// Keys, characters and the mouse as the control handles them by default.
LRESULT kyUiRichInput(HWND w, KyUiRichEditData& d, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
// The text object model of a control (counted).
IRichEditOle* kyUiTomDocument(HWND w, KyUiRichEditData& d);
void kyUiTomForget(KyUiRichEditData& d);
void kyUiTomAdjust(KyUiRichEditData& d, int start, int end, int length);
// Letters, digits and the underscore make words (find, word moves, double clicks).
inline bool kyUiRichWordChar(wchar_t c) { return IsCharAlphaNumericW(c) || c == L'_'; }

// Where a position lands when [start, end) is replaced by length characters.
inline int kyUiRichShift(int pos, int start, int end, int length, bool isEnd) {
  if (pos >= end) return pos + length - (end - start);
  if (pos > start) return isEnd ? start + length : start;
  return pos;
}
