// The rich-edit control: the edit path (protection, undo, notifications), streams in chunks, lines,
// find, and the text object model.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kyui/kyui.h"

namespace {
constexpr int kEdit = 100;

// Records the notifications of the edit; refuses protected edits while told to.
class Owner : public CWnd {
 public:
  std::vector<std::string> log;
  bool refuseProtected = true;
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    if (HIWORD(wParam) == EN_CHANGE) log.push_back("change");
    return TRUE;
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    auto* h = reinterpret_cast<NMHDR*>(lParam);
    if (h->code == EN_SELCHANGE) {
      auto* s = reinterpret_cast<SELCHANGE*>(lParam);
      log.push_back("sel " + std::to_string(s->chrg.cpMin) + "-" + std::to_string(s->chrg.cpMax));
    }
    if (h->code == EN_PROTECTED) {
      auto* p = reinterpret_cast<ENPROTECTED*>(lParam);
      log.push_back("protected " + std::to_string(p->chrg.cpMin) + "-" + std::to_string(p->chrg.cpMax));
      *result = refuseProtected ? 1 : 0;
    }
    return TRUE;
  }
};

class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, L"Frame", L"Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(0, 0, 400, 300), &owner, kEdit));
    edit.SetEventMask(ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED);
  }
  void TearDown() override {
    edit.DestroyWindow();
    owner.DestroyWindow();
  }
  std::wstring text() {
    CString t;
    edit.GetTextRange(0, -1, t);
    return t.GetString();
  }
  void protect(int start, int end) {
    CHARFORMAT2W cf;
    cf.dwMask = CFM_PROTECTED | CFM_BOLD;
    cf.dwEffects = CFE_PROTECTED | CFE_BOLD;
    edit.SetSel(start, end);
    owner.refuseProtected = false;
    edit.SetSelectionCharFormat(cf);
    owner.refuseProtected = true;
  }
  void key(UINT vk) { edit.SendMessage(WM_KEYDOWN, vk, 0); }
  void type(const std::wstring& s) {
    for (wchar_t c : s) edit.SendMessage(WM_CHAR, WPARAM(c), 0);
  }
  Owner owner;
  CRichEditCtrl edit;
};

TEST_F(RichEditTest, ProtectedTextIsRefusedThroughTheOwner) {
  edit.SetWindowText(L"1. first\r2. second");
  protect(0, 3);
  owner.log.clear();
  edit.SetSel(1, 5);
  edit.ReplaceSel(L"X", TRUE);
  EXPECT_EQ(text(), L"1. first\r2. second");
  EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 1-5", "protected 1-5"}));
  // Typing inside the protected header and deleting it by keys are refused too.
  edit.SetSel(2, 2);
  type(L"z");
  edit.SetSel(3, 3);
  key(VK_BACK);
  EXPECT_EQ(text(), L"1. first\r2. second");
  // Text after the header is free; the owner that allows lets the header change.
  edit.SetSel(3, 3);
  type(L"my ");
  EXPECT_EQ(text(), L"1. my first\r2. second");
  owner.refuseProtected = false;
  edit.SetSel(0, 1);
  edit.ReplaceSel(L"7");
  EXPECT_EQ(text(), L"7. my first\r2. second");
}

TEST_F(RichEditTest, UndoTakesBackTheLastStepOnly) {
  edit.SetWindowText(L"abc");
  EXPECT_FALSE(edit.CanUndo());
  EXPECT_FALSE(edit.GetModify());
  edit.SetSel(3, 3);
  type(L"de");  // one typing run, one step
  edit.SetSel(0, 0);
  type(L"X");
  EXPECT_EQ(text(), L"Xabcde");
  EXPECT_TRUE(edit.GetModify());
  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(text(), L"abcde");
  // The one step undone comes back on the next undo: it never reaches the older text.
  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(text(), L"Xabcde");
  edit.SetSel(6, 6);
  key(VK_BACK);
  key(VK_BACK);
  EXPECT_EQ(text(), L"Xabc");
  edit.Undo();
  EXPECT_EQ(text(), L"Xabcde");
}

TEST_F(RichEditTest, TypingTwoParagraphsNotifiesAsAUserSees) {
  owner.log.clear();
  type(L"Hello");
  key(VK_RETURN);
  type(L"wordl");
  key(VK_BACK);
  key(VK_BACK);
  type(L"ld");
  EXPECT_EQ(text(), L"Hello\rworld");
  CString crlf;
  edit.GetWindowText(crlf);
  EXPECT_EQ(std::wstring(crlf.GetString()), L"Hello\r\nworld");
  EXPECT_EQ(edit.GetLineCount(), 2);
  EXPECT_EQ(edit.LineIndex(1), 6);
  EXPECT_EQ(edit.LineLength(7), 5);
  ASSERT_GE(owner.log.size(), 4u);
  EXPECT_EQ(owner.log[0], "sel 1-1");
  EXPECT_EQ(owner.log[1], "change");
  EXPECT_EQ(owner.log.back(), "change");
  key(VK_HOME);
  EXPECT_EQ(owner.log.back(), "sel 6-6");
  key(VK_UP);
  key(VK_END);
  long s = 0, e = 0;
  edit.GetSel(s, e);
  EXPECT_EQ(s, 5);
  // A read-only control takes no typing; the program still writes into it.
  edit.SetReadOnly(TRUE);
  type(L"x");
  key(VK_BACK);
  EXPECT_EQ(text(), L"Hello\rworld");
  edit.ReplaceSel(L"!");
  EXPECT_EQ(text(), L"Hello!\rworld");
}

struct Reader {
  std::string bytes;
  size_t pos = 0;
  int requests = 0;
  static DWORD call(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
    auto* r = reinterpret_cast<Reader*>(cookie);
    ++r->requests;
    const size_t n = std::min(size_t(count), r->bytes.size() - r->pos);
    std::memcpy(buffer, r->bytes.data() + r->pos, n);
    r->pos += n;
    *done = LONG(n);
    return 0;
  }
};
DWORD writer(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), size_t(count));
  *done = count;
  return 0;
}

TEST_F(RichEditTest, StreamsInChunksAndBack) {
  Reader r;
  r.bytes = "{\\rtf1\\ansi\\ansicpg1251{\\colortbl ;\\red255\\green0\\blue0;}\\b \\'cf\\'f0\\b0  {\\cf1 red}\\par x\\up6 2\\up0}";
  EDITSTREAM in;
  in.dwCookie = reinterpret_cast<DWORD_PTR>(&r);
  in.pfnCallback = &Reader::call;
  EXPECT_EQ(edit.StreamIn(SF_RTF, in), 9);
  EXPECT_EQ(r.requests, 2);  // one chunk, then the end
  EXPECT_EQ(text(), L"Пр red\rx2");
  EXPECT_FALSE(edit.GetModify());
  std::string out;
  EDITSTREAM es;
  es.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
  es.pfnCallback = writer;
  edit.StreamOut(SF_RTF, es);
  KyRichText back;
  ASSERT_TRUE(kyRtfRead(out, back));
  EXPECT_EQ(back.text(), L"Пр red\rx2");
  EXPECT_EQ(back.charFormat(0).effects & CFE_BOLD, CFE_BOLD);
  EXPECT_EQ(back.charFormat(8).offset, 60);
  // Into the selection, after the protection check; plain text out with CR LF.
  edit.SetSel(3, 6);
  Reader r2;
  r2.bytes = "{\\rtf1 blue}";
  in.dwCookie = reinterpret_cast<DWORD_PTR>(&r2);
  edit.StreamIn(SF_RTF | SFF_SELECTION, in);
  out.clear();
  edit.StreamOut(SF_TEXT, es);
  EXPECT_EQ(out, "\xcf\xf0 blue\r\nx2");
}

TEST_F(RichEditTest, TextInAndOutInOneCall) {
  SETTEXTEX set{ST_DEFAULT, 1251};
  edit.SendMessage(EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>("{\\rtf1 \\'cf\\'f0{\\b x}\\par y}"));
  EXPECT_EQ(text(), L"Пр" L"x\ry");
  edit.SetSel(2, 3);
  set.flags = ST_SELECTION | ST_KEEPUNDO;
  set.codepage = kKyCodePageUnicode;
  edit.SendMessage(EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>(L"zz"));
  EXPECT_EQ(text(), L"Прzz\ry");
  EXPECT_TRUE(edit.CanUndo());
  char bytes[16];
  GETTEXTEX get{sizeof bytes, GT_USECRLF, 1251, nullptr, nullptr};
  EXPECT_EQ(edit.SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(bytes)), 7);
  EXPECT_STREQ(bytes, "\xcf\xf0zz\r\ny");
  wchar_t wide[4];
  GETTEXTEX small{sizeof wide, GT_DEFAULT, kKyCodePageUnicode, nullptr, nullptr};
  EXPECT_EQ(edit.SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&small), reinterpret_cast<LPARAM>(wide)), 3);
  EXPECT_STREQ(wide, L"Прz");
}

TEST_F(RichEditTest, FindWithEachFlagCombination) {
  edit.SetWindowText(L"Cat cat scatter CAT cat");
  struct Case {
    DWORD flags;
    LONG from, to;
    LONG found;
  };
  const Case cases[] = {
      {FR_DOWN, 0, -1, 0},   {FR_DOWN, 1, -1, 4},   {FR_DOWN | FR_MATCHCASE, 0, -1, 4}, {FR_DOWN | FR_WHOLEWORD, 5, -1, 16},
      {FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, 5, -1, 20}, {FR_DOWN, 9, 15, 9},  {FR_DOWN, 10, 15, -1},
      {0, 23, 0, 20},         {FR_MATCHCASE, 19, 0, 9}, {FR_WHOLEWORD | FR_MATCHCASE, 19, 0, 4}, {FR_WHOLEWORD, 23, 17, 20},
  };
  for (const Case& c : cases) {
    FINDTEXTEXW ft{{c.from, c.to}, L"cat", {}};
    EXPECT_EQ(edit.FindText(c.flags, &ft), c.found) << c.flags << " " << c.from;
    if (c.found >= 0) {
      EXPECT_EQ(ft.chrgText.cpMax, c.found + 3);
    }
  }
}

TEST_F(RichEditTest, TextObjectModelFindsAndInsertsMarkedRuns) {
  edit.SetWindowText(L"see here and here");
  ITextDocument* doc = kyUiTextDocument(edit.m_hWnd);
  ASSERT_NE(doc, nullptr);
  ITextRange* range = nullptr;
  ASSERT_EQ(doc->Range(4, 4, &range), S_OK);
  // The marked link: hidden, embossed, engraved tags around an engraved text.
  auto mark = [&](const wchar_t* t, bool tag) {
    BSTR b = SysAllocString(t);
    range->SetText(b);
    SysFreeString(b);
    ITextFont* font = nullptr;
    range->GetFont(&font);
    font->SetEngrave(tomTrue);
    font->SetHidden(tag ? tomTrue : tomFalse);
    font->SetEmboss(tag ? tomTrue : tomFalse);
    font->Release();
    range->Collapse(tomEnd);
  };
  mark(L"<a>", true);
  mark(L"pos. 1", false);
  mark(L"</a>", true);
  range->SetStart(4);
  long s = 0, e = 0;
  range->GetStart(&s);
  range->GetEnd(&e);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(e, 17);
  EXPECT_EQ(text(), L"see <a>pos. 1</a>here and here");
  // The range follows edits made before it.
  edit.SetSel(0, 0);
  edit.ReplaceSel(L">>");
  range->GetStart(&s);
  EXPECT_EQ(s, 6);

  ITextRange* all = nullptr;
  doc->Range(0, 100, &all);
  long length = 0;
  BSTR here = SysAllocString(L"HERE");
  EXPECT_EQ(all->FindText(here, tomForward, 0, &length), S_OK);
  all->GetStart(&s);
  EXPECT_EQ(s, 19);
  EXPECT_EQ(all->FindText(here, tomForward, 0, &length), S_OK);
  all->GetStart(&s);
  EXPECT_EQ(s, 28);
  EXPECT_EQ(all->FindText(here, tomForward, 0, &length), S_FALSE);
  EXPECT_EQ(all->FindText(here, tomForward, tomMatchCase, &length), S_FALSE);
  all->SetRange(0, 0);
  BSTR pos = SysAllocString(L"pos");
  EXPECT_EQ(all->FindText(pos, tomForward, tomMatchCase | tomMatchWord, &length), S_OK);
  ITextFont* font = nullptr;
  all->GetFont(&font);
  long engraved = 0, hidden = 0;
  font->GetEngrave(&engraved);
  font->GetHidden(&hidden);
  EXPECT_EQ(engraved, tomTrue);
  EXPECT_EQ(hidden, tomFalse);
  font->Release();
  SysFreeString(here);
  SysFreeString(pos);

  // Paragraph moves of the model.
  edit.SetWindowText(L"one\rtwo\rthree");
  all->SetRange(5, 5);
  all->Expand(tomParagraph, nullptr);
  all->GetStart(&s);
  all->GetEnd(&e);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(e, 8);
  long moved = 0;
  all->Move(tomParagraph, 1, &moved);
  all->GetStart(&s);
  EXPECT_EQ(s, 8);
  // Word moves: a word takes the blanks after it; other characters are words of one.
  edit.SetWindowText(L"one two, three");
  const long starts[] = {4, 7, 9, 14};
  all->SetRange(0, 0);
  for (long expected : starts) {
    all->Move(tomWord, 1, &moved);
    all->GetStart(&s);
    EXPECT_EQ(s, expected);
  }
  edit.SetWindowText(L"Допуск формы 0,1");
  all->SetRange(2, 2);
  all->Expand(tomWord, nullptr);
  all->GetEnd(&e);
  EXPECT_EQ(e, 7);
  edit.SetWindowText(L"one two, three");
  all->SetRange(5, 5);
  all->Expand(tomWord, nullptr);
  all->GetStart(&s);
  all->GetEnd(&e);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(e, 7);
  all->Release();
  range->Release();
  doc->Release();
}

TEST_F(RichEditTest, ModelOutlivesItsWindowSafely) {
  ITextDocument* doc = kyUiTextDocument(edit.m_hWnd);
  ITextSelection* sel = nullptr;
  ASSERT_EQ(doc->GetSelection(&sel), S_OK);
  edit.DestroyWindow();
  long s = 0;
  EXPECT_EQ(sel->GetStart(&s), E_FAIL);
  sel->Release();
  doc->Release();
}

TEST_F(RichEditTest, LinesWrapAtTheWindowWidth) {
  // 400 pixels are 6000 twips; a 10-point character advances 120 twips.
  edit.SetWindowText(std::wstring(30, L'a').append(L" ").append(std::wstring(30, L'b')).c_str());
  EXPECT_EQ(edit.GetLineCount(), 2);
  EXPECT_EQ(edit.LineIndex(1), 31);
  wchar_t buffer[64];
  EXPECT_EQ(edit.GetLine(1, buffer, 64), 30);
  // A buffer too small for the line gets what fits: the caller sees it full and asks again.
  EXPECT_EQ(edit.GetLine(1, buffer, 4), 4);
  EXPECT_EQ(std::wstring(buffer, 4), L"bbbb");
  const CPoint p = edit.PosFromChar(31);
  EXPECT_EQ(p.x, 0);
  EXPECT_GT(p.y, 0);
  EXPECT_EQ(edit.CharFromPos(CPoint(p.x + 1, p.y + 1)), 31);
  edit.SetTargetDevice(nullptr, 1);
  EXPECT_EQ(edit.GetLineCount(), 1);
}

}  // namespace
