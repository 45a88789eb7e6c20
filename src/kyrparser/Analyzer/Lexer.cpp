// The lexer: one token at a time from the current reader, and the listing of a script's names.
#include <cwctype>

#include "CMAnalyzer.h"

namespace {
constexpr size_t kNameMax = 201;

// The wide-character letter test, independent of the process locale for the scripts' own alphabets.
bool isLetter(wchar_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  if (c >= 0x370 && c <= 0x52F) return true;
  return std::iswalpha(wint_t(c)) != 0;
}

bool nameChar(wchar_t c) { return isLetter(c) || (c >= L'0' && c <= L'9') || c == L'.' || c == L'_'; }

int32_t keywordOf(const wchar_t* name) {
  static const struct {
    const wchar_t* text;
    int32_t token;
  } kKeywords[] = {{L"else", tkElse},         {L"if", tkIf},           {L"endif", tkEndif},
                   {L"while", tkWhile},       {L"endwhile", tkEndwhile}, {L"function", tkFunction},
                   {L"return", tkReturn}};
  for (const auto& k : kKeywords)
    if (lstrcmpiW(name, k.text) == 0) return k.token;
  return tkName;
}

void storeName(wchar_t* buffer, const std::wstring& name) {
  const size_t n = name.size() < kNameMax ? name.size() : kNameMax;
  name.copy(buffer, n);
  buffer[n] = 0;
}
}  // namespace

void CMAnalyzer::SkipComment() {
  if (m_pReader) m_pReader->ReadThrough(L'\n', m_literal);
}

int32_t CMAnalyzer::NextTokenKept(KyrLexed* t) {
  m_pCurLexed = nullptr;
  if (m_bAbort || !m_pReader) return m_token = tkEnd;
  CScriptReader& r = *m_pReader;
  const int64_t start = r.Tell();
  // A budget that this token would exhaust takes the reading path, which stops at the exact step.
  if (!t || (m_stepLimit > 0 && m_steps + t->steps > m_stepLimit)) return LexAndKeep(start, m_nMode != 2);
  if (m_stepLimit > 0) m_steps += t->steps;
  switch (t->kind) {
    case KyrLexed::kName:
      t->name.copy(m_name, t->name.size());
      m_name[t->name.size()] = 0;
      break;
    case KyrLexed::kNumber: m_tokenValue.SetNumber(t->number); break;
    case KyrLexed::kText: m_tokenValue.SetString(t->text); break;
    case KyrLexed::kPlain: break;
  }
  r.Seek(t->end);
  m_pCurLexed = t;
  return m_token = t->token;
}

int32_t CMAnalyzer::LexAndKeep(int64_t start, bool lineMode) {
  CScriptReader& r = *m_pReader;
  int32_t steps = 0;
  bool cacheable = true;
  const int32_t token = LexToken(steps, cacheable);
  // An index read inside the name may have left the entry of one of its own tokens.
  m_pCurLexed = nullptr;
  if (!cacheable || token == tkEnd || m_bAbort || m_pReader != &r) return token;
  KyrLexed lexed;
  lexed.end = r.Tell();
  lexed.token = token;
  lexed.steps = steps;
  lexed.lineMode = lineMode;
  if (token == tkNumber) {
    lexed.kind = KyrLexed::kNumber;
    lexed.number = m_tokenValue.m_Num;
  } else if (token == tkString) {
    lexed.kind = KyrLexed::kText;
    lexed.text = m_tokenValue.m_Str;
  } else if (token == tkName || token == tkFunction || (token >= tkIf && token <= tkEndif) || token == tkWhile ||
             token == tkEndwhile || token == tkReturn) {
    lexed.kind = KyrLexed::kName;
    lexed.name = m_name;
  }
  m_pCurLexed = r.StoreLexed(start, std::move(lexed));
  return token;
}

int32_t CMAnalyzer::LexToken(int32_t& steps, bool& cacheable) {
  for (;;) {
    if (m_bAbort || !m_pReader) return m_token = tkEnd;
    ++steps;
    if (m_stepLimit > 0 && ++m_steps > m_stepLimit) {
      AbortRun(L"Script step limit reached");
      return m_token = tkEnd;
    }
    CScriptReader& r = *m_pReader;
    wchar_t c = 0;
    // Separators; in line mode a backslash before the line end continues the statement.
    for (;;) {
      if (!r.Read(c)) return m_token = tkEnd;
      if (c == L'\\') continue;
      if (m_nMode == 2) {
        if (std::iswspace(wint_t(c))) continue;
        break;
      }
      if (c == L'\n') {
        if (r.PrevNonCr(r.Tell() - 1) == L'\\') continue;
        break;
      }
      if (std::iswspace(wint_t(c))) continue;
      break;
    }

    switch (c) {
      case L'\n':
      case L';':
        r.SkipBlanks();
        return m_token = tkEndOfStatement;
      case L'!':
        if (r.Peek() == L'=') {
          r.Read(c);
          return m_token = tkNotEqual;
        }
        return m_token = 33;
      case L'"': {
        if (r.Peek() == L'"') {
          r.Read(c);
          m_tokenValue.SetString(KyrStringW());
          return m_token = tkString;
        }
        r.ReadUpTo(L'"', m_literal);
        wchar_t quote = 0;
        if (!r.Read(quote) || quote != L'"') {
          cacheable = false;
          ReportError(L"Error. String: ", -2);
          ReportError(m_literal.c_str(), -1);
          // The text is used up; a loop around it must not read it again. The error stays soft.
          if (RunsText()) m_bAbort = true;
          return m_token = tkEnd;
        }
        m_tokenValue.SetString(KyrStringW(m_literal));
        return m_token = tkString;
      }
      case L'&':
        if (r.Peek() == L'&') r.Read(c);
        return m_token = 38;
      case L'|':
        if (r.Peek() == L'|') r.Read(c);
        return m_token = 124;
      case L'/':
        if (r.Peek() != L'/') return m_token = 47;
        r.Read(c);
        SkipComment();
        continue;  // the comment took its line end: the next token is on the next line
      case L'(': case L')': case L'*': case L'+': case L',': case L'-': case L':':
      case L'[': case L']': case L'^': case L'{': case L'}':
        return m_token = int32_t(c);
      case L'<':
      case L'>':
      case L'=': {
        const bool withEqual = r.Peek() == L'=';
        wchar_t equal = 0;
        if (withEqual) r.Read(equal);
        if (c == L'=' && withEqual) return m_token = tkEqual;
        if (c == L'<') return m_token = withEqual ? tkLessEqual : 60;
        if (c == L'>') return m_token = withEqual ? tkGreaterEqual : 62;
        return m_token = tkAssign;
      }
      default:
        break;
    }
    if (c == L'.' || (c >= L'0' && c <= L'9')) {
      r.Unget(c);
      double number = 0;
      r.ReadNumber(number);
      m_tokenValue.SetNumber(number);
      return m_token = tkNumber;
    }
    if (!isLetter(c)) {
      cacheable = false;
      KyrStringW text;
      text.Format(L"Unknown identifier: '%s'", m_name);
      // A run ends here: read on, the error would stand in for a loop's body and the loop never end.
      if (RunsText()) {
        AbortRun(text.c_str());
        return m_token = tkEnd;
      }
      SetScriptFailure();
      ReportError(text.c_str(), -2);
      return m_token = tkEndOfStatement;
    }

    // A name; longer names are cut to what the buffer holds.
    std::wstring name(1, c);
    while (r.Read(c)) {
      if (!nameChar(c)) {
        r.Unget(c);
        break;
      }
      if (name.size() < kNameMax) name += c;
    }
    if (r.Peek() == L'[') {
      // An index folds into the name: p[1].x names p1.x. Its value may change, so it is read each time.
      cacheable = false;
      std::wstring base = name.substr(0, 99);
      NextToken();
      NextToken();
      ParserVal index;
      Condition(index);
      if (index.m_ValType == KYRSTR) {
        base += index.m_Str.str();
      } else if (index.m_ValType == KYRNUM) {
        base += std::to_wstring(kyrTrunc32(index.m_Num));
      }
      if (m_pReader && m_pReader->Peek() == L'.') {
        while (m_pReader->Read(c)) {
          if (!nameChar(c)) {
            m_pReader->Unget(c);
            break;
          }
          if (base.size() < kNameMax) base += c;
        }
      }
      name = base;
      if (m_bAbort) return m_token = tkEnd;
    }
    storeName(m_name, name);
    return m_token = keywordOf(m_name);
  }
}

bool CMAnalyzer::CollectNames(const wchar_t* text, KyrStringWArray& names, bool withStrings) {
  // The running texts are kept aside, so that listing names never ends a run.
  CScriptReader* const savedReader = m_pReader;
  const int32_t savedToken = m_token;
  const ParserVal savedValue = m_tokenValue;
  const bool savedAbort = m_bAbort;
  KyrLexed* const savedLexed = m_pCurLexed;
  // A listing counts its own steps (an index in a name is evaluated): the budget a run used up is
  // reported by that run, and the listing still lists.
  const int64_t savedSteps = m_steps;
  ResetScriptFailure();
  m_bAbort = false;
  m_steps = 0;
  CScriptReader reader(text);
  m_pReader = &reader;
  while (reader.InRange() && NextToken() != tkEnd) {
    if (m_token == tkName && lstrcmpiW(m_name, L"Vector") != 0 && lstrcmpiW(m_name, L"Point") != 0)
      names.Add(KyrStringW(m_name));
    else if (m_token == tkString && withStrings)
      names.Add(m_tokenValue.m_Str);
  }
  m_pReader = savedReader;
  m_token = savedToken;
  m_tokenValue = savedValue;
  m_bAbort = savedAbort;
  m_pCurLexed = savedLexed;
  m_steps = savedSteps;
  return GetScriptFailure() == 0;
}

void CMAnalyzer::FilterNames(KyrStringWArray& names) {
  KyrStringWArray kept;
  for (const KyrStringW& name : names) {
    const wchar_t* n = name.c_str();
    if (!wcscmp(n, L"oX") || !wcscmp(n, L"oY") || !wcscmp(n, L"oZ") || !wcscmp(n, L"mp")) continue;
    if (BuiltinId(n) >= 0) continue;
    kept.Add(name);
  }
  names = kept;
}
