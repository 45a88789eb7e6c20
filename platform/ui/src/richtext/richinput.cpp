// Keys, characters and the mouse as the rich-edit control handles them when its owner lets them
// through: Enter, Backspace and Delete edit on the key; printable characters and Tab arrive as
// characters; arrows, Home, End and Page Up/Down move the caret (with Shift the selection).
#include <algorithm>
#include <cwctype>

#include "richedit_internal.h"

namespace {



bool held(int key) { return GetKeyState(key) < 0; }

int wordLeft(const KyRichText& doc, int pos) {
  while (pos > 0 && !kyUiRichWordChar(doc.at(pos - 1))) --pos;
  while (pos > 0 && kyUiRichWordChar(doc.at(pos - 1))) --pos;
  return pos;
}
int wordRight(const KyRichText& doc, int pos) {
  const int n = doc.length();
  while (pos < n && kyUiRichWordChar(doc.at(pos))) ++pos;
  while (pos < n && !kyUiRichWordChar(doc.at(pos)) && doc.at(pos) != kKyRichParagraphMark) ++pos;
  return pos;
}

// The caret on another line, keeping its x as near as the line allows.
int lineMove(HWND w, KyUiRichEditData& d, int lines) {
  const KyRichLayout& l = kyUiRichLayout(w, d);
  const int from = l.lineFromChar(d.caret);
  const int to = std::clamp(from + lines, 0, int(l.lines.size()) - 1);
  if (to == from) return lines < 0 ? l.lines[size_t(from)].start : d.caret;
  const KyRichLine& line = l.lines[size_t(to)];
  const double x = l.xOfChar(d.doc, d.caret);
  return l.charFromPoint(d.doc, x, line.top + line.height / 2);
}

int pageLines(HWND w, KyUiRichEditData& d) {
  const KyRichLayout& l = kyUiRichLayout(w, d);
  const double lineHeight = l.lines.empty() || l.lines[0].height <= 0 ? 200.0 : l.lines[0].height;
  const double page = double(w->rect.bottom - w->rect.top) * kKyRichTwipsPerPixel;
  return std::max(1, int(page / lineHeight));
}

void moveCaret(HWND w, KyUiRichEditData& d, int to) {
  d.group = 0;
  kyUiRichSelect(w, d, held(VK_SHIFT) ? d.anchor : to, to);
}

void keyDown(HWND w, KyUiRichEditData& d, UINT key, LPARAM lParam) {
  const bool ctrl = held(VK_CONTROL), shift = held(VK_SHIFT);
  const int n = d.doc.length(), s = d.selStart(), e = d.selEnd();
  const bool empty = s == e;
  const KyRichLayout& l = kyUiRichLayout(w, d);
  switch (key) {
    case VK_LEFT:
      if (!shift && !empty) return moveCaret(w, d, s);
      return moveCaret(w, d, ctrl ? wordLeft(d.doc, d.caret) : std::max(0, d.caret - 1));
    case VK_RIGHT:
      if (!shift && !empty) return moveCaret(w, d, e);
      return moveCaret(w, d, ctrl ? wordRight(d.doc, d.caret) : std::min(n, d.caret + 1));
    case VK_UP: return moveCaret(w, d, lineMove(w, d, -1));
    case VK_DOWN: return moveCaret(w, d, lineMove(w, d, 1));
    case VK_PRIOR: return moveCaret(w, d, lineMove(w, d, -pageLines(w, d)));
    case VK_NEXT: return moveCaret(w, d, lineMove(w, d, pageLines(w, d)));
    case VK_HOME: return moveCaret(w, d, ctrl ? 0 : l.lines[size_t(l.lineFromChar(d.caret))].start);
    case VK_END: {
      if (ctrl) return moveCaret(w, d, n);
      const KyRichLine& line = l.lines[size_t(l.lineFromChar(d.caret))];
      int end = line.end;
      if (end > line.start && (d.doc.at(end - 1) == kKyRichParagraphMark || d.doc.at(end - 1) == kKyRichLineBreak)) --end;
      return moveCaret(w, d, end);
    }
    case VK_RETURN:
      // A single-line field takes no paragraphs.
      if (!(w->style & ES_MULTILINE)) return;
      kyUiRichReplaceText(w, d, s, e, std::wstring(1, kKyRichParagraphMark), WM_KEYDOWN, key, lParam, KyRichUndo::kStep, true);
      return;
    case VK_BACK:
    case VK_DELETE: {
      int a = s, b = e;
      if (empty) {
        if (key == VK_BACK) a = ctrl ? wordLeft(d.doc, s) : std::max(0, s - 1);
        else b = ctrl ? wordRight(d.doc, e) : std::min(n, e + 1);
      }
      if (a == b) return;
      kyUiRichReplaceText(w, d, a, b, L"", WM_KEYDOWN, key, lParam, KyRichUndo::kDeleting, true);
      return;
    }
    case 'A':
      if (ctrl) kyUiRichSelect(w, d, 0, n);
      return;
    case 'C':
      if (ctrl) SendMessage(w, WM_COPY, 0, 0);
      return;
    case 'X':
      if (ctrl) SendMessage(w, WM_CUT, 0, 0);
      return;
    case 'V':
      if (ctrl) SendMessage(w, WM_PASTE, 0, 0);
      return;
    case 'Z':
      if (ctrl) kyUiRichUndo(w, d);
      return;
    default: return;
  }
}

void character(HWND w, KyUiRichEditData& d, WPARAM c, LPARAM lParam) {
  // Enter and Backspace were done on their keys; other control characters type nothing.
  if (c != L'\t' && (c < 0x20 || c == 0x7F)) return;
  if (held(VK_CONTROL) && !held(VK_MENU)) return;
  kyUiRichReplaceText(w, d, d.selStart(), d.selEnd(), std::wstring(1, wchar_t(c)), WM_CHAR, c, lParam, KyRichUndo::kTyping, true);
}

void selectWord(HWND w, KyUiRichEditData& d, int pos) {
  int a = pos, b = pos;
  while (a > 0 && kyUiRichWordChar(d.doc.at(a - 1))) --a;
  while (b < d.doc.length() && kyUiRichWordChar(d.doc.at(b))) ++b;
  while (b < d.doc.length() && d.doc.at(b) == L' ') ++b;
  kyUiRichSelect(w, d, a, b);
}

int pointChar(HWND w, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return int(SendMessage(w, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&p)));
}

}  // namespace

LRESULT kyUiRichInput(HWND w, KyUiRichEditData& d, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  switch (message) {
    case WM_KEYDOWN: keyDown(w, d, UINT(wParam), lParam); return 0;
    case WM_CHAR: character(w, d, wParam, lParam); return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(w);
      const int at = pointChar(w, lParam);
      d.mouseDown = true;
      d.group = 0;
      kyUiRichSelect(w, d, (wParam & MK_SHIFT) ? d.anchor : at, at);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (d.mouseDown && (wParam & MK_LBUTTON)) kyUiRichSelect(w, d, d.anchor, pointChar(w, lParam));
      return 0;
    case WM_LBUTTONUP: d.mouseDown = false; return 0;
    case WM_LBUTTONDBLCLK:
      d.group = 0;
      selectWord(w, d, pointChar(w, lParam));
      return 0;
    default: *handled = false; return 0;
  }
}
