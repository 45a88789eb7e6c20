#include <gtest/gtest.h>

#include "TestHost.h"

namespace {
struct Recorder : IAnalyzerListener {
  void OnValueRead(const wchar_t* name, const ParserVal& value, const wchar_t* member) override {
    reads.push_back(std::wstring(name) + (member ? std::wstring(L":") + member : L""));
    (void)value;
  }
  void OnError(const wchar_t* message, int position) override { errors.emplace_back(message, position); }
  std::vector<std::wstring> reads;
  std::vector<std::pair<std::wstring, int>> errors;
};
}  // namespace

TEST(Analyzer, BuiltInVariables) {
  TestHost host;
  CMAnalyzer a;
  EXPECT_EQ(a.GetVector(L"oX"), KyGeVector3d(1, 0, 0));
  EXPECT_EQ(a.GetVector(L"oY"), KyGeVector3d(0, 1, 0));
  EXPECT_EQ(a.GetVector(L"oZ"), KyGeVector3d(0, 0, 1));
  EXPECT_EQ(a.GetPoint(L"mp"), KyGePoint3d(0, 0, 0));
  EXPECT_EQ(a.GetValue(L"cp").m_ValType, KYRPNT);
  EXPECT_EQ(a.GetDouble(L"UnknownValue"), -0.12345);
  a.SetDouble(L"x", 5);
  a.ResetVariables();
  EXPECT_TRUE(a.GetValue(L"x").IsUnknown());
  EXPECT_EQ(a.GetVector(L"oZ"), KyGeVector3d(0, 0, 1));
}

TEST(Analyzer, TypedAccess) {
  TestHost host;
  CMAnalyzer a;
  a.SetString(L"t", L"text");
  a.SetValue(L"pl", ParserVal::Plane(KyGePoint3d(1, 2, 3), KyGeVector3d(0, 0, 1)));
  EXPECT_EQ(a.GetDouble(L"t"), -0.12345);
  EXPECT_EQ(a.GetString(L"t").str(), L"text");
  EXPECT_EQ(a.GetString(L"pl").str(), L"");
  EXPECT_EQ(a.GetVector(L"pl"), KyGeVector3d(0, 0, 1));
  EXPECT_EQ(a.GetPoint(L"pl"), KyGePoint3d(1, 2, 3));
  EXPECT_EQ(a.GetVector(L"none"), KyGeVector3d(1, 0, 0));
  EXPECT_EQ(a.GetPoint(L"t"), KyGePoint3d(0, 0, 0));
  EXPECT_TRUE(a.GetValue(L"T").IsUnknown());  // names are case sensitive
}

TEST(Analyzer, Globals) {
  TestHost host;
  CMAnalyzer::DefineConstant(L"gHidden", -0.12345);
  CMAnalyzer::DefineStringConstant(L"gHidden", L"shown");
  EXPECT_EQ(CMAnalyzer::GetGlobal(L"gHidden").m_Str.str(), L"shown");
  CMAnalyzer::DefineGlobal(L"gNum", ParserVal(2.5));
  CMAnalyzer::DefineGlobal(L"gPnt", ParserVal(KyGePoint3d(1, 1, 1)));
  EXPECT_EQ(CMAnalyzer::GetGlobal(L"gNum").m_Num, 2.5);
  EXPECT_TRUE(CMAnalyzer::GetGlobal(L"gPnt").IsUnknown());
  ScriptRun r(L"x = gNum * 2\ny = gHidden");
  EXPECT_EQ(r.num(L"x"), 5);
  EXPECT_EQ(r.str(L"y"), L"shown");
}

TEST(Analyzer, PrefixesSelectionAndRecording) {
  TestHost host;
  CMAnalyzer a;
  a.SetNamePrefix(L"a_");
  a.SetDouble(L"x", 1);
  EXPECT_EQ(a.GetDouble(L"a_x"), 1);
  a.SetNamePrefix(L"");

  a.SetKeyPrefix(L"k.");
  a.SetDouble(L"y", 2);
  EXPECT_EQ(a.GetDouble(L"k.y"), 2);
  a.SetKeyPrefix(L"");

  a.SelectScriptObject(true, L"P");
  ParserVal marker(L"P");
  marker.m_ValType = KYROBJMARK;
  a.SetValue(L"m", marker);
  a.SetDouble(L"P.x", 3);
  a.SetDouble(L"z", 4);
  EXPECT_EQ(a.GetDouble(L"x"), 3);
  EXPECT_EQ(a.GetDouble(L"z"), 4);
  EXPECT_TRUE(a.GetValue(L"m").IsUnknown());
  ParserVal other(L"Q");
  other.m_ValType = KYROBJMARK;
  a.SetValue(L"m", other);
  a.SetDouble(L"w", 5);
  EXPECT_TRUE(a.GetValue(L"w").IsUnknown());
  a.SetValue(L"m", marker);
  a.SetDouble(L"w", 6);
  EXPECT_EQ(a.GetDouble(L"w"), 6);
  a.SelectScriptObject(false, nullptr);
  a.SetNamePrefix(L"");  // the last marker left its prefix

  a.SetChangeMask(4);
  a.SetDouble(L"n", 1);
  a.SetDouble(L"n", 2);
  a.SetString(L"s", L"t");
  a.SetValue(L"pl", ParserVal::Plane({}, {0, 0, 1}));
  ASSERT_EQ(a.ChangeList().GetSize(), 3);
  EXPECT_EQ(a.ChangeList()[0].str(), L"n");
  EXPECT_EQ(a.ChangeList()[1].str(), L"n");
  EXPECT_EQ(a.ChangeList()[2].str(), L"pl");
}

TEST(Analyzer, GeometryAssignmentsOff) {
  TestHost host;
  CMAnalyzer a;
  gbNoGeometryAssign = true;
  a.SetPoint(L"p", KyGePoint3d(1, 2, 3));
  a.SetValue(L"v", ParserVal(KyGeVector3d(1, 2, 3)));
  a.SetDouble(L"n", 1);
  gbNoGeometryAssign = false;
  EXPECT_TRUE(a.GetValue(L"p").IsUnknown());
  EXPECT_TRUE(a.GetValue(L"v").IsUnknown());
  EXPECT_EQ(a.GetDouble(L"n"), 1);
}

TEST(Analyzer, ScriptValueRunsInsteadOfBeingStored) {
  ScriptRun r(L"a = 1");
  ParserVal script(L"y = 2");
  script.m_ValType = KYRSCRIPT;
  r.a.SetValue(L"x", script);
  EXPECT_EQ(r.num(L"y"), 2);
  EXPECT_TRUE(r.a.GetValue(L"x").IsUnknown());
}

TEST(Analyzer, CopyVariables) {
  TestHost host;
  CMAnalyzer a, b;
  a.SetDouble(L"x", 7);
  b.SetNamePrefix(L"c_");
  a.CopyVariablesTo(b);
  EXPECT_EQ(b.GetDouble(L"c_x"), 7);
  EXPECT_EQ(b.GetVector(L"c_oX"), KyGeVector3d(1, 0, 0));
}

TEST(Analyzer, RunResultsAndReports) {
  {
    ScriptRun r(L"x = 1\ns = \"open");
    EXPECT_TRUE(r.ok);  // the literal error is soft
    EXPECT_EQ(r.num(L"x"), 1);
    EXPECT_TRUE(r.host.printed(L"Error. String: "));
    EXPECT_FALSE(r.a.IsRunning());
    EXPECT_FALSE(r.a.IsBusy());
  }
  {
    ScriptRun r(L"x = 1 / 0");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.host.lines[0], L"Division by zero");
    EXPECT_EQ(r.host.lines[1], L"Position - 9; Code After Pos - ;");
  }
  {
    ScriptRun r(L"endif\nx = 2");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.host.printed(L"Unexpected Endif or EndWhile"));
    EXPECT_EQ(r.num(L"x"), 2);
  }
  TestHost host;
  CMAnalyzer a;
  EXPECT_FALSE(a.Run(nullptr));
  EXPECT_FALSE(a.RunNested(L""));
}

TEST(Analyzer, ListenerSeesReadsAndErrors) {
  TestHost host;
  CMAnalyzer a;
  Recorder rec;
  a.SetListener(&rec);
  a.Run(L"p = Point(1, 2, 3)\nx = p:y\nq = mp\nzz = nosuch");
  EXPECT_EQ(rec.reads, (std::vector<std::wstring>{L"p", L"p:y", L"mp"}));
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].first, L"\nUnknown function or name - nosuch");
  EXPECT_TRUE(host.printed(L"\nUnknown function or name - nosuch"));
  EXPECT_TRUE(a.GetValue(L"zz").IsUnknown());
}

TEST(Analyzer, AppParameters) {
  TestHost host;
  KyrParamValue text, numberText, number;
  text.kind = KyrParamValue::kText;
  text.text = L"abc";
  numberText.kind = KyrParamValue::kText;
  numberText.text = L"12.5";
  number.kind = KyrParamValue::kNumber;
  number.number = 3;
  host.params = {{1, text}, {2, numberText}, {3, number}};
  CMAnalyzer a;
  a.Run(L"a = GetAppParameter(1)\nb = GetAppParameter(2)\nc = GetAppParameter(3)\nd = GetAppParameter(9, 4)\n"
        L"e = GetAppParameter(9)");
  EXPECT_EQ(a.GetString(L"a").str(), L"abc");
  EXPECT_EQ(a.GetDouble(L"b"), 12.5);
  EXPECT_EQ(a.GetDouble(L"c"), 3);
  EXPECT_EQ(a.GetDouble(L"d"), 4);
  EXPECT_EQ(a.GetDouble(L"e"), 1);
  EXPECT_TRUE(host.printed(L"Parametr 9 not found"));
}
