// The script reader: a private copy of a script text and a character position in it.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "kyrrt/KyrStringW.h"

class ParserVal;

// The state of the names a name could resolve to; equal states resolve it alike.
struct KyrResolution {
  uint32_t variableEpoch = 0, variables = 0, functions = 0, globals = 0;
  bool operator==(const KyrResolution&) const = default;
};

struct KyrLexed;

// A sum of products read from kept tokens, "a + b * 2 - c / 3": each operand with the operator
// before it (the first with none), to be computed on numbers without the expression levels.
struct KyrArithmetic {
  enum State : int8_t { kUnknown, kCompiled, kOther };
  struct Operand {
    wchar_t op = 0;               // + - * /, 0 for the first
    const KyrLexed* token = nullptr;  // a number or a name
  };
  State state = kUnknown;
  int32_t tries = 0;    // looks while its tokens were not all kept yet
  int32_t steps = 0;    // of the tokens after the first, up to the last operand
  int64_t end = 0;      // where the token after the last operand starts
  std::vector<Operand> operands;
};

// What the lexer read at one position, kept so that loop bodies and calls are not read again.
// Entries stay where they are for the reader's life, so the interpreter may hold on to them.
struct KyrLexed {
  enum Kind : int32_t { kPlain, kNumber, kName, kText };
  int64_t end = 0;
  int32_t token = 0;
  int32_t steps = 0;  // tokens counted against a step limit, skipped comments included
  Kind kind = kPlain;
  bool lineMode = false;
  double number = 0;
  int32_t builtin = -2;  // built-in function id of the name once asked, -2 before
  KyrResolution builtinResolution;  // when the name was last found to be that built-in function
  // The variable the name stands for, once found; it holds while the interpreter's epoch is this one.
  uint32_t variableEpoch = 0;
  ParserVal* variable = nullptr;
  std::wstring name;
  KyrStringW text;
  // A sum of products of numbers and variables that starts here, once looked at (Arithmetic.cpp).
  KyrArithmetic arithmetic;
};

class CScriptReader {
 public:
  explicit CScriptReader(const wchar_t* text) : m_text(text ? text : L"") {}
  CScriptReader(const CScriptReader&) = delete;
  CScriptReader& operator=(const CScriptReader&) = delete;

  bool InRange() const { return m_pos >= 0 && m_pos < int64_t(m_text.size()); }
  bool Read(wchar_t& c) {
    if (!InRange()) return false;
    c = m_text[size_t(m_pos++)];
    return true;
  }
  wchar_t Peek() { return InRange() ? m_text[size_t(m_pos)] : 0; }
  // Steps back over the character just read.
  void Unget(wchar_t c) {
    if (m_pos <= 0) return;
    --m_pos;
    if (InRange()) m_text[size_t(m_pos)] = c;
  }
  // The characters up to the stop character (not included); the position ends on it or at the end.
  void ReadUpTo(wchar_t stop, std::wstring& out);
  // ReadUpTo, then the stop character itself.
  void ReadThrough(wchar_t stop, std::wstring& out);
  // Digits, optional fraction, optional exponent; moves at least one character.
  void ReadNumber(double& out);
  void SkipBlanks();
  int64_t Tell() const { return m_pos; }
  void Seek(int64_t pos) { m_pos = pos; }
  // Up to count characters from pos; false when pos lies outside the text.
  bool Excerpt(int64_t pos, int64_t count, std::wstring& out) const;
  int64_t Length() const { return int64_t(m_text.size()); }
  const std::wstring& Text() const { return m_text; }
  // The previous character that is not a carriage return, or 0.
  wchar_t PrevNonCr(int64_t before) const;

  // The token read earlier at pos in the same mode, or null.
  KyrLexed* Lexed(int64_t pos, bool lineMode) const {
    KyrLexed* t = pos >= 0 && size_t(pos) < m_lexIndex.size() ? m_lexIndex[size_t(pos)] : nullptr;
    return t && t->lineMode == lineMode ? t : nullptr;
  }
  // Keeps the token read at pos and gives its entry.
  KyrLexed* StoreLexed(int64_t pos, KyrLexed&& lexed);

 private:
  std::wstring m_text;
  std::vector<KyrLexed*> m_lexIndex;  // per position: the token read there last, null when not read yet
  std::deque<KyrLexed> m_lexed;       // a deque, so that entries never move
  int64_t m_pos = 0;
};
