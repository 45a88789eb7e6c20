// The tracers' texts, the counters and what each tracing macro does after its trace.
#include <gtest/gtest.h>

#include "kyrcore/kyrtempl.h"
#include "testsupport/KyReportCollector.h"

namespace {
HRESULT retErrIf(void* p) {
  RETERRIF(!p, E_INVALIDARG);
  return S_OK;
}
HRESULT errRet2(HRESULT hr) {
  ERRRET2(hr);
  return S_FALSE;
}
int errRet3(HRESULT hr) {
  ERRRET3(hr, -7);
  return 1;
}
int retErrIf3(bool c) {
  RETERRIF3(c, E_POINTER, 5);
  return 0;
}
bool g_after = false;
void retErrIf3Void(bool c) {
  g_after = false;
  RETERRIF3VOID(c, E_UNEXPECTED);
  g_after = true;
}
HRESULT retWarnIf(bool c) {
  RETWARNIF(c, E_FAIL);
  return S_OK;
}
HRESULT warnRet2(HRESULT hr) {
  WARNRET2(hr);
  return S_OK;
}
HRESULT errmRet(HRESULT hr) {
  ERRMRET(hr);
  return S_OK;
}
HRESULT errRet() { ERRRET(E_ABORT); }
}  // namespace

TEST(Tracing, ErrorTextsCarryTheCodeOrNone) {
  ReportCollector reports;
  const int32_t errors = kyrErrorCounter, warnings = kyrWarningCounter;
  kyrTraceError(KYR_NO_CODE, L"free text", nullptr, 0);
  kyrTraceError(E_INVALIDARG, L"x", "a.cpp", 3);
  kyrTraceWarning(E_FAIL, L"y", "b.cpp", 4);
  kyrTraceWarning(KYR_NO_CODE, L"z", nullptr, 0);
  const std::vector<std::wstring> expected = {L"ERROR 'free text'", L"ERROR(80070057) 'x'", L"WARNING(80004005) 'y'",
                                              L"WARNING 'z'"};
  EXPECT_EQ(reports.texts(), expected);
  EXPECT_EQ(reports.records[0].flags, 0xC080100u);
  EXPECT_EQ(reports.records[1].colour, 190u);
  EXPECT_EQ(reports.records[2].colour, 25790u);
  EXPECT_EQ(reports.records[1].file, "a.cpp");
  EXPECT_EQ(reports.records[1].line, 3u);
  EXPECT_EQ(kyrErrorCounter, errors + 2);
  EXPECT_EQ(kyrWarningCounter, warnings + 2);
}

TEST(Tracing, MacroTextsNameTheMacroAndTheExpression) {
  ReportCollector reports;
  void* pStream = nullptr;
  EXPECT_EQ(retErrIf(pStream), E_INVALIDARG);
  EXPECT_EQ(retErrIf(&reports), S_OK);
  EXPECT_EQ(errRet2(E_FAIL), E_FAIL);
  EXPECT_EQ(errRet2(S_FALSE), S_FALSE);
  EXPECT_EQ(errRet3(E_FAIL), -7);
  EXPECT_EQ(retErrIf3(true), 5);
  retErrIf3Void(true);
  EXPECT_FALSE(g_after);
  retErrIf3Void(false);
  EXPECT_TRUE(g_after);
  EXPECT_EQ(retWarnIf(true), E_FAIL);
  EXPECT_EQ(warnRet2(E_ABORT), E_ABORT);
  EXPECT_EQ(errmRet(E_FAIL), E_FAIL);
  EXPECT_EQ(errRet(), E_ABORT);
  LOGERR2(E_POINTER);
  LOGERRIF(1 + 1 == 2, E_FAIL);
  LOGWARNIF(true, E_FAIL);
  LOGWARN2(E_FAIL);
  LOGERR(S_OK);
  LOGERR(E_FAIL);
  LOGWARN(E_FAIL);
  const std::vector<std::wstring> expected = {
      L"ERROR(80070057) 'RETERRIF vovor, expr: !p '",
      L"ERROR(80004005) 'ERRRET2 vovor, expr:hr '",
      L"ERROR(80004005) 'ERRRET3 vovor, expr:hr '",
      L"ERROR(80004003) 'RETERRIF3 vovor, expr: c '",
      L"ERROR(8000FFFF) 'RETERRIF3VOID vovor, expr: c '",
      L"WARNING(80004005) 'RETWARNIF vovor, expr: c '",
      L"WARNING(80004004) 'WARNRET2 vovor, expr:hr '",
      L"ERROR(80004005) 'ERRMRET(0x80004005)'",
      L"ERROR(80004004) 'ERRRET vovor'",
      L"ERROR(80004003) 'LOGERR2 vovor, expr:E_POINTER '",
      L"ERROR(80004005) 'LOGERRIF vovor, expr:1 + 1 == 2 '",
      L"WARNING(80004005) 'LOGWARNIF vovor, expr:true '",
      L"WARNING(80004005) 'LOGWARN2 vovor, expr:E_FAIL '",
      L"ERROR(80004005) 'LOGERR vovor'",
      L"WARNING(80004005) 'LOGWARN vovor'",
  };
  EXPECT_EQ(reports.texts(), expected);
}

TEST(Tracing, LoopFormsContinueOrLeaveTheCallersLoop) {
  ReportCollector reports;
  std::vector<int> visited;
  for (int i = 0; i < 5; ++i) {
    CONTINUEERRIF(i == 1, E_FAIL);
    ERRCONTINUE2(i == 2 ? E_FAIL : S_OK);
    CONTINUEWARNIF(i == 3, E_FAIL);
    BREAKERRIF(i == 4, E_FAIL);
    visited.push_back(i);
  }
  EXPECT_EQ(visited, std::vector<int>({0}));
  int last = -1;
  for (int i = 0; i < 5; ++i) {
    ERRBREAK(i == 2 ? E_FAIL : S_OK);
    ERRMCONTINUE(i == 0 ? E_FAIL : S_OK);
    ERRCONTINUE(i == 1 ? E_FAIL : S_OK);
    last = i;
  }
  EXPECT_EQ(last, -1);
  EXPECT_EQ(reports.records.size(), 7u);
  EXPECT_TRUE(reports.saw(L"'CONTINUEERRIF vovor, expr: i == 1 '"));
  EXPECT_TRUE(reports.saw(L"'BREAKERRIF vovor, expr: i == 4 '"));
  EXPECT_TRUE(reports.saw(L"'ERRMCONTINUE(0x80004005)'"));
}

TEST(Tracing, ThrowErrIfTracesBeforeItThrows) {
  ReportCollector reports;
  try {
    THROWERRIF(true, E_UNEXPECTED);
    FAIL() << "no throw";
  } catch (HRESULT code) {
    EXPECT_EQ(code, E_UNEXPECTED);
  }
  ASSERT_EQ(reports.records.size(), 1u);
  EXPECT_EQ(reports.texts()[0], L"ERROR(8000FFFF) 'THROWERRIF vovor, expr:true '");
}

TEST(Tracing, CountersCountWithoutMonitor) {
  const int32_t errors = kyrErrorCounter, warnings = kyrWarningCounter;
  LOGERR2(E_FAIL);
  LOGERR2(E_FAIL);
  LOGWARN2(E_FAIL);
  EXPECT_EQ(kyrErrorCounter, errors + 2);
  EXPECT_EQ(kyrWarningCounter, warnings + 1);
}

TEST(Tracing, MacroInIfElseStaysOneStatement) {
  int branch = 0;
  if (false)
    LOGERR2(E_FAIL);
  else
    branch = 2;
  EXPECT_EQ(branch, 2);
}
