// Control flow on the text: blocks, conditionals, loops, user functions and the block cache.
#include <cwchar>

#include "CMAnalyzer.h"
#include "ParserHost.h"

namespace {
constexpr int kLoopQuestionCount = 30000;
constexpr unsigned kMbYesNo = 0x4 | 0x20;  // yes/no buttons, question icon
constexpr int kIdYes = 6;

// String resource 33160 of the module.
const wchar_t* const kLoopQuestion = L"While loop has reached %d iterations. Do you want break the cycle?";

bool truthOf(const ParserVal& v) { return kyrTrunc32(v.m_Num) != 0; }
}  // namespace

void CMAnalyzer::ExecuteBlock() {
  Scratch scratch(*this);
  ParserVal& value = *scratch;
  if (m_token != L'{') {
    Condition(value);
    return;
  }
  if (!EnterNesting()) return;
  NextToken();
  while (ReaderInRange() && m_token != L'}' && m_token != tkEnd && m_token != tkReturn) {
    Condition(value);
    if (m_token == tkReturn) break;
    if (m_token != L'}' && m_token != tkEnd && (m_token == tkEndOfStatement || m_nMode != 2)) NextToken();
    if (m_token == tkEndif || m_token == tkEndwhile) {
      ReportError(L"Unexpected Endif or EndWhile", -2);
      NextToken();
    }
  }
  LeaveNesting();
}

void CMAnalyzer::SkipTo(int32_t token) {
  while (m_token != token && m_token != tkEnd) NextToken();
}

void CMAnalyzer::SkipStatement() {
  if (!EnterNesting()) return;
  int depth = 0;
  bool block = false, cached = false;
  int64_t start = 0;
  if (m_token == L'{') {
    start = ReaderPos();
    block = true;
    const auto it = m_blockCache.find(start);
    if (it != m_blockCache.end() && it->second.kind == 1) {
      Seek(it->second.endPos);
      m_token = L'}';
      depth = 1;
      cached = true;
    }
  }
  if (m_token == tkIf) {
    NextToken();
    ParserVal condition;
    Condition(condition);
    SkipStatement();
    if (m_token == tkElse) {
      NextToken();
      SkipStatement();
    }
    LeaveNesting();
    return;
  }
  while (ReaderInRange() && !m_bAbort) {
    if (m_token == L'{') ++depth;
    else if (m_token == L'}') --depth;
    if (m_token == tkEnd) break;
    if (depth == 0 && (m_token == tkEndOfStatement || block)) break;
    // Characters, not tokens: nothing in the skipped text is evaluated.
    m_token = tkEnd;
    wchar_t c = 0;
    while (m_pReader->Read(c)) {
      if (c == L'{' || c == L'}') {
        m_token = int32_t(c);
        break;
      }
      if (c == L';') {
        m_token = tkEndOfStatement;
        break;
      }
      if (c == L'"') {
        std::wstring literal;
        m_pReader->ReadUpTo(L'"', literal);
        wchar_t quote = 0;
        if (!m_pReader->Read(quote)) {
          ReportError(L"Error. String: ", -2);
          ReportError(literal.c_str(), -1);
        }
      } else if (c == L'/' && m_pReader->Peek() == L'/') {
        m_pReader->Read(c);
        SkipComment();
      }
    }
  }
  if (block && !cached && m_token == L'}') {
    byteCode record;
    record.kind = 1;
    record.key = start;
    record.endPos = ReaderPos();
    m_blockCache[start] = record;
    m_bByteCodeChanged = true;
  }
  NextToken();
  LeaveNesting();
}

void CMAnalyzer::FunctionDefinition(ParserVal& out) {
  NextToken();
  m_nMode = 2;
  if (m_token == tkName) {
    const std::wstring name(m_name, wcsnlen(m_name, 99));
    int64_t position = 0;
    const auto it = m_userFunctions.find(name);
    if (it == m_userFunctions.end()) {
      position = ReaderPos();
      m_userFunctions[name] = position;
      byteCode record;
      record.kind = 2;
      record.key = position;
      name.copy(record.name, name.size() < 49 ? name.size() : 49);
      m_blockCache[position] = record;
      m_bByteCodeChanged = true;
    } else {
      position = it->second;
    }
    const KyrStringW action = GetString(L"Action"), action2 = GetString(L"Action2");
    SkipTo(L'{');
    if (name == action.str() || name == action2.str()) {
      ExecuteBlock();
      if (m_token == tkReturn) {
        Seek(position);
        SkipTo(L'{');
        SkipStatement();
      } else {
        NextToken();
      }
    } else {
      SkipStatement();
    }
  }
  out = m_tokenValue;
}

void CMAnalyzer::CallUserFunction(ParserVal& out, int64_t position) {
  if (!EnterNesting()) {
    out = m_tokenValue;
    return;
  }
  const int64_t back = ReaderPos();
  const int32_t token = m_token;
  Seek(position);
  m_token = tkName;
  SkipTo(L'{');
  ExecuteBlock();
  Seek(back);
  m_token = token;
  NextToken();
  NextToken();
  NextToken();
  out = m_tokenValue;
  LeaveNesting();
}

void CMAnalyzer::IfStatement(ParserVal& out) {
  if (!EnterNesting()) {
    out = m_tokenValue;
    return;
  }
  NextToken();
  ParserVal condition;
  Condition(condition);
  if (m_token == L'{') m_nMode = 2;
  bool truth = false;
  if (condition.m_ValType == KYRNUM) truth = truthOf(condition);
  else ReportError(L"Не скалярное выражение в операторе \"if\"\n", -2);

  ParserVal value;
  if (m_nMode == 2) {
    if (!truth) {
      SkipStatement();
      if (m_token == tkElse) {
        NextToken();
        ExecuteBlock();
        if (m_token == L'}') NextToken();
      }
    } else {
      ExecuteBlock();
      if (m_token != tkReturn) {
        NextToken();
        if (m_token == tkElse) {
          NextToken();
          SkipStatement();
        }
      }
    }
    out = m_tokenValue;
    LeaveNesting();
    return;
  }

  // Line mode: branches are statement sequences closed by else and endif.
  const int64_t key = ReaderPos();
  const auto it = m_blockCache.find(key);
  const bool cached = it != m_blockCache.end() && it->second.kind == 0;
  byteCode record;
  if (cached) record = it->second;
  bool reported = false;  // one missing endif, one report
  record.kind = 0;
  record.key = key;
  if (!truth) {
    if (!cached) {
      record.hasElse = false;
      for (int depth = 0; NextToken() != tkEnd;) {
        if (m_token == tkIf) ++depth;
        else if (m_token == tkEndif && depth-- == 0) break;
        else if (m_token == tkElse && depth == 0) break;
      }
    } else if (record.hasElse) {
      Seek(record.elsePos);
      m_token = tkElse;
    } else {
      Seek(record.endPos);
      m_token = tkEndif;
    }
    if (m_token == tkElse) {
      record.hasElse = true;
      record.elsePos = ReaderPos();
      while (NextToken() != tkEndif && m_token != tkEnd && !m_bAbort) Condition(value);
    }
    record.endPos = ReaderPos();
  } else {
    while (ReaderInRange() && m_token != tkEndif && m_token != tkElse && !m_bAbort) {
      Condition(value);
      NextToken();
    }
    if (m_token == tkElse) {
      if (!cached) {
        record.hasElse = true;
        record.elsePos = ReaderPos();
        int depth = 1;
        while (depth > 0 && NextToken() != tkEnd) {
          if (m_token == tkIf) ++depth;
          else if (m_token == tkEndif) --depth;
        }
        if (depth > 0) {
          ReportError(L"\"else\" without \"endif\"\n", record.elsePos);
          reported = true;
        }
        record.endPos = ReaderPos();
      } else {
        Seek(record.endPos);
        m_token = tkEndif;
      }
    } else if (m_token == tkEndif) {
      record.endPos = ReaderPos();
    }
  }
  if (m_token != tkEndif && m_token != tkElse && !reported) ReportError(L"\"if\" without \"endif\"\n", key);
  if (!cached) {
    m_blockCache[key] = record;
    m_bByteCodeChanged = true;
  }
  NextToken();
  out = m_tokenValue;
  LeaveNesting();
}

void CMAnalyzer::WhileStatement(ParserVal& out) {
  if (!EnterNesting()) {
    out = m_tokenValue;
    return;
  }
  NextToken();
  const int64_t start = ReaderPos();
  ParserVal condition;
  Condition(condition);
  if (m_token == L'{') m_nMode = 2;
  bool truth = false;
  if (condition.m_ValType == KYRNUM) truth = truthOf(condition);
  else ReportError(L"Не скалярное выражение в операторе \"while\"\n", -2);

  // Each repetition re-reads the condition from start as if an opening parenthesis came before it.
  auto reread = [&] {
    Seek(start);
    m_token = L'(';
    Condition(condition);
    return truthOf(condition);
  };

  if (m_nMode == 2) {
    if (!truth) {
      SkipStatement();
    } else {
      int64_t end = ReaderPos();
      int count = 0;
      while (truth && !m_bAbort) {
        ++count;
        ExecuteBlock();
        if (m_token == tkReturn) {
          out = m_tokenValue;
          LeaveNesting();
          return;
        }
        end = ReaderPos();
        truth = reread();
        if (truth && count > kLoopQuestionCount) {
          KyrStringW question;
          question.Format(kLoopQuestion, kLoopQuestionCount);
          if (kyrParserMessageBox(question.c_str(), kMbYesNo) == kIdYes) break;
          count = 0;
        }
      }
      Seek(end);
      NextToken();
    }
    out = m_tokenValue;
    LeaveNesting();
    return;
  }

  // Line mode: the body is a statement sequence closed by endwhile.
  ParserVal value;
  if (!truth) {
    for (int depth = 0; NextToken() != tkEnd;) {
      if (m_token == tkWhile) ++depth;
      else if (m_token == tkEndwhile && depth-- == 0) break;
    }
    NextToken();
  } else {
    int64_t end = ReaderPos();
    while (truth && !m_bAbort) {
      while (ReaderInRange() && m_token != tkEndwhile && !m_bAbort) {
        Condition(value);
        NextToken();
      }
      end = ReaderPos();
      // A text that ends before its endwhile ends the loop there.
      if (m_token != tkEndwhile) break;
      Seek(start);
      NextToken();
      Condition(condition);
      truth = truthOf(condition);
      NextToken();
    }
    Seek(end);
    NextToken();
  }
  out = m_tokenValue;
  LeaveNesting();
}

bool CMAnalyzer::SaveByteCode(byteCodeArray& out) const {
  out.RemoveAll();
  for (const auto& [key, record] : m_blockCache) out.Add(record);
  return true;
}

bool CMAnalyzer::LoadByteCode(const byteCodeArray& records) {
  m_bByteCodeChanged = false;
  m_blockCache.clear();
  m_userFunctions.clear();
  ++m_variableEpoch;  // the functions are others now
  for (const byteCode& record : records) {
    m_blockCache[record.key] = record;
    if (record.kind == 2) m_userFunctions[std::wstring(record.name, wcsnlen(record.name, 49))] = record.key;
  }
  return true;
}
