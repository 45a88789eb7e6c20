// The requirements editor in a window of its own, with helpers that read its text and formats.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/CReqedit.h"

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyUiDriver::instance().clear();
    KyUiDriver::instance().clearErrors();
    KyUiDriver::instance().clearMessageBoxes();
    ASSERT_TRUE(owner.CreateEx(0, L"Frame", L"Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    ASSERT_TRUE(ed.CreateEditor(&owner));
    ed.InitEditor();
  }
  void TearDown() override {
    ed.DestroyWindow();
    owner.DestroyWindow();
  }
  // Puts plain text in as it stands (paragraphs split by "\r"), then renumbers in mode 0.
  void load(const wchar_t* text) {
    ReqInternal in(ed);
    ed.SetSel(0, -1);
    ed.ReplaceSel(text);
    ed.Renumber(0);
    ed.SetSel(0, 0);
  }
  std::wstring text() const { return ed.Text(); }
  bool has(long pos, DWORD effect) const { return (ed.EffectsAt(pos) & effect) == effect; }
  void key(UINT vk) { ed.SendMessage(WM_KEYDOWN, vk, 0); }
  void type(const std::wstring& s) {
    for (wchar_t c : s) ed.SendMessage(WM_CHAR, WPARAM(c), 0);
  }
  void caret(long pos) {
    ReqInternal in(ed);
    ed.SetSel(pos, pos);
  }
  std::pair<long, long> sel() const {
    long s = 0, e = 0;
    ed.GetSel(s, e);
    return {s, e};
  }

  CWnd owner;
  CReqedit ed;
};
