// Argument conventions of the built-in functions: typed readers, their messages, surplus arguments.
#include <cmath>

#include "BuiltinSupport.h"
#include "CMAnalyzer.h"

void CMAnalyzer::ReportArgError(const wchar_t* func, int n, const wchar_t* suffix) {
  KyrStringW text;
  if (n > 0) text.Format(L"\n%d аргумент на входе функции \"%s\"%s", n, func, suffix);
  else text.Format(L"\n Аргумент на входе функции \"%s\"%s", func, suffix);
  ReportError(text.c_str(), -2);
}

double CMAnalyzer::ReadNumberArg(const wchar_t* func, int n) {
  Scratch scratch(*this);
  const ParserVal* read = TakeLoneCondition();
  if (!read) {
    Condition(*scratch);
    read = &*scratch;
  }
  const ParserVal& v = *read;
  if (v.m_ValType != KYRNUM) {
    ReportArgError(func, n, L" не является числом");
    return 1;
  }
  if (!std::isfinite(v.m_Num)) {
    ReportArgError(func, n, L" не инициализированное число (NaN)\n");
    return 1;
  }
  return v.m_Num;
}

KyGePoint3d CMAnalyzer::ReadPointArg(const wchar_t* func, int n) {
  Scratch scratch(*this);
  ParserVal& v = *scratch;
  Condition(v);
  if (v.m_ValType != KYRPNT && v.m_ValType != KYRPLANE) {
    ReportArgError(func, n, L" не является точкой");
    return {1, 0, 0};
  }
  if (!std::isfinite(v.m_Pnt.x) || !std::isfinite(v.m_Pnt.y) || !std::isfinite(v.m_Pnt.z)) {
    ReportArgError(func, n, L" содержит не инициализированное число (NaN)\n");
    return {1, 0, 0};
  }
  return v.m_Pnt;
}

KyGeVector3d CMAnalyzer::ReadVectorArg(const wchar_t* func, int n) {
  Scratch scratch(*this);
  ParserVal& v = *scratch;
  Condition(v);
  if (v.m_ValType != KYRVEC) {
    ReportArgError(func, n, L" не является вектором");
    return {1, 0, 0};
  }
  if (!std::isfinite(v.m_Vec.x) || !std::isfinite(v.m_Vec.y) || !std::isfinite(v.m_Vec.z)) {
    ReportArgError(func, n, L" содержит не инициализированное число (NaN)\n");
    return {1, 0, 0};
  }
  return v.m_Vec;
}

KyrStringW CMAnalyzer::ReadTextArg(const wchar_t* func, int n) {
  Scratch scratch(*this);
  ParserVal& v = *scratch;
  Condition(v);
  if (v.m_ValType == KYRSTR) return v.m_Str;
  ReportArgError(func, n, L" не является строкой");
  if (v.m_ValType == KYRNUM) return KyrStringW(numberText(L"%.15g", v.m_Num));
  return KyrStringW();
}

void CMAnalyzer::SkipToCloseParenOnly() {
  while (m_token != L')' && m_token != tkEnd) {
    const int64_t before = ReaderPos();
    NextToken();
    if (ReaderPos() == before && m_token != L')' && m_token != tkEnd) {
      wchar_t c;
      if (m_pReader) m_pReader->Read(c);
      ReportError(L"Unknown error", -2);
      SetScriptFailure();
      return;
    }
  }
}

void CMAnalyzer::SkipToCloseParen() {
  SkipToCloseParenOnly();
  NextToken();
}
