// The in-process clipboard: formats, text in both forms, registered formats, the viewer chain, and
// rich text copied between rich edits; registered messages between windows of the process.
#include <gtest/gtest.h>

#include <cstring>

#include "kyui/kyui.h"

namespace {

// A viewer that keeps the chain as a viewer must: it passes every change on to the next one.
class Viewer : public CWnd {
 public:
  HWND next = nullptr;
  int draws = 0;
  UINT transmitted = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DRAWCLIPBOARD) {
      ++draws;
      if (next) ::SendMessage(next, message, wParam, lParam);
      return 0;
    }
    if (message == WM_CHANGECBCHAIN) {
      if (reinterpret_cast<HWND>(wParam) == next) next = reinterpret_cast<HWND>(lParam);
      else if (next) ::SendMessage(next, message, wParam, lParam);
      return 0;
    }
    if (message == RegisterWindowMessageW(L"KYR_TTITEM_TRANSMIT_MSG")) {
      ++transmitted;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(Clipboard, FormatsTextFormsAndRegisteredNames) {
  const UINT mark = RegisterClipboardFormatW(L"KyrTTItemsMark");
  EXPECT_GE(mark, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatW(L"kyrttitemsmark"), mark);
  EXPECT_NE(RegisterClipboardFormatW(CF_RTF), mark);
  wchar_t name[64];
  EXPECT_GT(GetClipboardFormatNameW(mark, name, 64), 0);
  EXPECT_STREQ(name, L"KyrTTItemsMark");

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 6);
  std::memcpy(GlobalLock(h), "\xcf\xf0\xe8\x20x", 6);
  GlobalUnlock(h);
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
  HGLOBAL m = GlobalAlloc(GMEM_MOVEABLE, 1);
  SetClipboardData(mark, m);
  EXPECT_TRUE(CloseClipboard());
  std::wstring text;
  ASSERT_TRUE(kyUiClipboardGetText(&text));
  EXPECT_EQ(text, L"При x");  // the ANSI text read as Unicode
  EXPECT_TRUE(IsClipboardFormatAvailable(mark));
  EXPECT_EQ(CountClipboardFormats(), 3);
  EXPECT_EQ(EnumClipboardFormats(0), UINT(CF_TEXT));
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), mark);
  kyUiClipboardSetText(L"new");
  EXPECT_FALSE(IsClipboardFormatAvailable(mark)) << "a new copy replaces the clipboard";
  std::vector<BYTE> ansi;
  ASSERT_TRUE(kyUiClipboardGet(CF_TEXT, &ansi));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ansi.data())), "new");
}

TEST(Clipboard, ViewersHearEveryChangeOnceAndLeaveTheChain) {
  Viewer a, b;
  ASSERT_TRUE(a.CreateEx(0, L"Frame", L"A", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_TRUE(b.CreateEx(0, L"Frame", L"B", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  a.next = SetClipboardViewer(a.m_hWnd);
  b.next = SetClipboardViewer(b.m_hWnd);
  EXPECT_EQ(b.next, a.m_hWnd);
  a.draws = b.draws = 0;
  kyUiClipboardSetText(L"one");
  EXPECT_EQ(a.draws, 1);
  EXPECT_EQ(b.draws, 1);
  // A change made while the clipboard is open is told once, when it closes.
  OpenClipboard(b.m_hWnd);
  EmptyClipboard();
  kyUiClipboardSetText(L"two");
  EXPECT_EQ(a.draws, 1);
  CloseClipboard();
  EXPECT_EQ(a.draws, 2);
  EXPECT_EQ(GetClipboardOwner(), b.m_hWnd);
  // A leaves: B, first in the chain, takes A's next.
  ChangeClipboardChain(a.m_hWnd, a.next);
  EXPECT_EQ(b.next, a.next);
  kyUiClipboardSetText(L"three");
  EXPECT_EQ(a.draws, 2);
  EXPECT_EQ(b.draws, 3);
  ChangeClipboardChain(b.m_hWnd, b.next);
  // The registered message reaches the window of this process it is sent to.
  ::SendMessage(a.m_hWnd, RegisterWindowMessageW(L"KYR_TTITEM_TRANSMIT_MSG"), 0, 0);
  EXPECT_EQ(a.transmitted, 1u);
  a.DestroyWindow();
  b.DestroyWindow();
}

TEST(Clipboard, RichTextTravelsBetweenRichEdits) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, L"Frame", L"Owner", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
  CRichEditCtrl from, to;
  ASSERT_TRUE(from.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 200, 100), &owner, 1));
  ASSERT_TRUE(to.Create(WS_CHILD | ES_MULTILINE, CRect(0, 100, 200, 200), &owner, 2));
  from.SetWindowText(L"{\\rtf1 plain {\\b bold} m{\\super 2}\\par next}");
  from.SetSel(6, 13);
  from.Copy();
  std::wstring text;
  ASSERT_TRUE(kyUiClipboardGetText(&text));
  EXPECT_EQ(text, L"bold m2");
  EXPECT_TRUE(to.CanPaste());
  to.Paste();
  CString pasted;
  to.GetTextRange(0, -1, pasted);
  EXPECT_EQ(std::wstring(pasted.GetString()), L"bold m2");
  CHARFORMAT2W cf;
  to.SetSel(0, 4);
  to.GetSelectionCharFormat(cf);
  EXPECT_TRUE((cf.dwMask & CFM_BOLD) && (cf.dwEffects & CFE_BOLD));
  to.SetSel(6, 7);
  to.GetSelectionCharFormat(cf);
  EXPECT_TRUE(cf.dwEffects & CFE_SUPERSCRIPT);
  // Plain text from elsewhere pastes as text.
  kyUiClipboardSetText(L"x\r\ny");
  to.SetSel(-1, -1);
  to.SetSel(0, 0);
  to.Paste();
  to.GetTextRange(0, 3, pasted);
  EXPECT_EQ(std::wstring(pasted.GetString()), L"x\ry");
  owner.DestroyWindow();
}

}  // namespace
