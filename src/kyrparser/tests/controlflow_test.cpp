#include <gtest/gtest.h>

#include <algorithm>

#include "TestHost.h"

TEST(ControlFlow, LineModeIfUsesTheCacheOnLaterRuns) {
  const wchar_t* script = L"if x > 1\ny = 1\nelse\ny = 2\nendif\nz = 3";
  TestHost host;
  CMAnalyzer a;
  a.SetDouble(L"x", 5);
  EXPECT_TRUE(a.Run(script));
  EXPECT_EQ(a.GetDouble(L"y"), 1);
  EXPECT_EQ(a.GetDouble(L"z"), 3);
  EXPECT_TRUE(a.ByteCodeChanged());
  byteCodeArray saved;
  a.SaveByteCode(saved);
  ASSERT_EQ(saved.GetSize(), 1);
  EXPECT_EQ(saved[0].kind, 0);
  EXPECT_TRUE(saved[0].hasElse);
  for (double x : {0.0, 5.0, 0.0}) {
    a.SetDouble(L"x", x);
    a.SetDouble(L"z", 0);
    EXPECT_TRUE(a.Run(script));
    EXPECT_EQ(a.GetDouble(L"y"), x > 1 ? 1 : 2);
    EXPECT_EQ(a.GetDouble(L"z"), 3);
  }
  a.SaveByteCode(saved);
  EXPECT_EQ(saved.GetSize(), 1);
}

TEST(ControlFlow, LineModeNestingAndErrors) {
  {
    ScriptRun r(L"a = 0\nif a == 0\nif 1\nb = 1\nendif\nc = 2\nelse\nif 1\nd = 1\nendif\nendif\ne = 3");
    EXPECT_EQ(r.num(L"b"), 1);
    EXPECT_EQ(r.num(L"c"), 2);
    EXPECT_TRUE(r.a.GetValue(L"d").IsUnknown());
    EXPECT_EQ(r.num(L"e"), 3);
  }
  {
    ScriptRun r(L"if 1\nb = 1\nelse\nb = 2\n");
    EXPECT_TRUE(r.host.printed(L"\"else\" without \"endif\"\n"));
    EXPECT_EQ(r.num(L"b"), 1);
  }
  {
    ScriptRun r(L"if 1\nb = 1\n");
    EXPECT_TRUE(r.host.printed(L"\"if\" without \"endif\"\n"));
  }
  {
    ScriptRun r(L"if \"t\"\nb = 1\nendif\nc = 1");
    EXPECT_TRUE(r.host.printed(L"Не скалярное выражение в операторе \"if\"\n"));
    EXPECT_TRUE(r.a.GetValue(L"b").IsUnknown());
    EXPECT_EQ(r.num(L"c"), 1);
  }
}

TEST(ControlFlow, LineModeWhile) {
  ScriptRun r(L"i = 0\ns = 0\nwhile (i < 5)\ni = i + 1\ns = s + i\nendwhile\nt = 1");
  EXPECT_EQ(r.num(L"i"), 5);
  EXPECT_EQ(r.num(L"s"), 15);
  EXPECT_EQ(r.num(L"t"), 1);
  ScriptRun skipped(L"while (0)\nx = 1\nwhile (1)\nendwhile\nendwhile\ny = 2");
  EXPECT_TRUE(skipped.a.GetValue(L"x").IsUnknown());
  EXPECT_EQ(skipped.num(L"y"), 2);
  // A loop whose text ends before endwhile stops at the end of the text.
  ScriptRun open(L"i = 0\nwhile (i < 3)\ni = i + 1\n");
  EXPECT_EQ(open.num(L"i"), 1);
}

TEST(ControlFlow, BraceModeConditionalsAndLoops) {
  ScriptRun r(L"i = 0; while (i < 3) { i = i + 1; }\n"
              L"if (i == 3) { a = 1; } else { a = 2; }\n"
              L"if (i == 4) { b = 1; } else { b = 2; }\n"
              L"if (0) { if (c = 5) { d = 1; } else { d = 2; }; } e = 1;");
  EXPECT_EQ(r.a.GetMode(), 2);
  EXPECT_EQ(r.num(L"i"), 3);
  EXPECT_EQ(r.num(L"a"), 1);
  EXPECT_EQ(r.num(L"b"), 2);
  EXPECT_TRUE(r.a.GetValue(L"c").IsUnknown());  // a skipped block is scanned, not run
  EXPECT_TRUE(r.a.GetValue(L"d").IsUnknown());
  EXPECT_EQ(r.num(L"e"), 1);
  EXPECT_TRUE(r.ok);
}

TEST(ControlFlow, NestedIfInSkippedStatementEvaluatesItsCondition) {
  TestHost host;
  CMAnalyzer a;
  a.SetMode(2);
  // The skip of the else part meets an if: its condition runs, its branches do not.
  a.Run(L"if (1) { a = 1; } else if (c = 5) { d = 1; } else { d = 2; }; e = 1;");
  EXPECT_EQ(a.GetDouble(L"a"), 1);
  EXPECT_EQ(a.GetDouble(L"c"), 5);
  EXPECT_TRUE(a.GetValue(L"d").IsUnknown());
  EXPECT_EQ(a.GetDouble(L"e"), 1);
}

TEST(ControlFlow, LongBraceLoopAsksTheUser) {
  TestHost host;
  CMAnalyzer a;
  host.boxAnswer = 6;
  a.Run(L"i = 0; while (i < 100000) { i = i + 1; } done = 1;");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].first, L"While loop has reached 30000 iterations. Do you want break the cycle?");
  EXPECT_EQ(host.boxes[0].second & 0xF, 4u);
  EXPECT_EQ(a.GetDouble(L"i"), 30001);
  EXPECT_EQ(a.GetDouble(L"done"), 1);
  host.boxes.clear();
  host.boxAnswer = 7;
  a.Run(L"i = 0; while (i < 70000) { i = i + 1; }");
  EXPECT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(a.GetDouble(L"i"), 70000);
}

TEST(ControlFlow, ActionsAndUserFunctions) {
  const wchar_t* script = L"function Act1() { x = 5; }\nfunction Act2() { y = 6; return; y = 7; }\nz = 1;";
  {
    TestHost host;
    CMAnalyzer a;
    a.SetString(L"Action", L"Act1");
    a.SetString(L"Action2", L"Act2");
    EXPECT_TRUE(a.Run(script));
    EXPECT_EQ(a.GetDouble(L"x"), 5);
    EXPECT_EQ(a.GetDouble(L"y"), 6);  // return ends the body; the run goes on after it
    EXPECT_EQ(a.GetDouble(L"z"), 1);
  }
  {
    TestHost host;
    CMAnalyzer a;
    a.SetString(L"Action", L"Other");
    a.Run(L"function Act1() { x = 5; }\nw = 1;\nAct1();\nv = 2;");
    EXPECT_EQ(a.GetDouble(L"x"), 5);
    EXPECT_EQ(a.GetDouble(L"w"), 1);
    EXPECT_EQ(a.GetDouble(L"v"), 2);
  }
}

TEST(ControlFlow, LoadByteCodeKnowsLaterFunctions) {
  const wchar_t* script = L"function Init() { k = 1; }\nfunction Make() { m = k + 1; }\nInit();\nMake();\n";
  TestHost host;
  CMAnalyzer first;
  first.Run(script);
  EXPECT_EQ(first.GetDouble(L"m"), 2);
  byteCodeArray saved;
  first.SaveByteCode(saved);

  const wchar_t* callsFirst = L"Make();\nfunction Init() { k = 1; }\nfunction Make() { m = 10; }\n";
  CMAnalyzer second;
  second.Run(callsFirst);
  EXPECT_TRUE(second.GetValue(L"m").IsUnknown());
  CMAnalyzer third;
  third.Run(L"function Make() { m = 10; }\n");
  byteCodeArray records;
  third.SaveByteCode(records);
  // Shift the record so that the call stands before the definition, as a compiled script would be.
  CMAnalyzer fourth;
  const std::wstring text = std::wstring(L"Make();\n") + L"function Make() { m = 10; }\n";
  for (auto& r : records) {
    r.key += 8;
    r.endPos += 8;
  }
  fourth.LoadByteCode(records);
  EXPECT_FALSE(fourth.ByteCodeChanged());
  fourth.Run(text.c_str());
  EXPECT_EQ(fourth.GetDouble(L"m"), 10);
}

TEST(ControlFlow, ReturnOutsideABlockIsAnUnknownLiteral) {
  ScriptRun r(L"return\nx = 1");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.host.printed(L"Unknown literal\n"));
  EXPECT_EQ(r.num(L"x"), 1);
}

TEST(ControlFlow, RunawayScriptsAreBounded) {
  {
    ScriptRun r(L"function f() { f(); }\nf();\nx = 1;");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.host.printed(L"Script nesting too deep"));
  }
  {
    const std::wstring deep = L"x = " + std::wstring(100000, L'(') + L"1";
    ScriptRun r(deep.c_str());
    EXPECT_FALSE(r.ok);
  }
  {
    TestHost host;
    CMAnalyzer a;
    a.SetStepLimit(10000);
    EXPECT_FALSE(a.Run(L"while (1)\nx = 1\nendwhile"));
    EXPECT_TRUE(host.printed(L"Script step limit reached"));
    a.SetStepLimit(0);
    EXPECT_TRUE(a.Run(L"y = 2"));  // the interpreter stays usable
    EXPECT_EQ(a.GetDouble(L"y"), 2);
  }
}

TEST(ControlFlow, RepeatedTextIsReadAsTheFirstTime) {
  // Indexed names are evaluated on every turn; strings and numbers come back the same.
  ScriptRun r(L"i = 0; t = \"\";\nwhile (i < 3) { p[i] = i * 10; t = t + \"x\" + i; i = i + 1; }", 2);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.num(L"p0"), 0);
  EXPECT_EQ(r.num(L"p1"), 10);
  EXPECT_EQ(r.num(L"p2"), 20);
  EXPECT_EQ(r.str(L"t"), L"x0x1x2");
}

TEST(ControlFlow, StepBudgetCountsRepeatedTextLikeNewText) {
  // The first turn reads the body, later turns repeat it: every turn must cost the same budget,
  // the comment included. reached[k]: the least budget that lets i reach 11 + k.
  const wchar_t* const script = L"i = 10;\nwhile (i < 50) { i = i + 1; // note\n x = 1; }";
  std::vector<int64_t> reached;
  for (int64_t limit = 1; limit < 400 && reached.size() < 3; ++limit) {
    TestHost host;
    CMAnalyzer a;
    a.SetMode(2);
    a.SetStepLimit(limit);
    EXPECT_FALSE(a.Run(script));
    if (a.GetDouble(L"i") >= 11 + double(reached.size())) reached.push_back(limit);
  }
  ASSERT_EQ(reached.size(), 3u);
  EXPECT_GT(reached[1], reached[0]);
  EXPECT_EQ(reached[2] - reached[1], reached[1] - reached[0]);
}

TEST(ControlFlow, StepBudgetEndIsReportedOnce) {
  TestHost host;
  CMAnalyzer a;
  a.SetMode(2);
  a.SetStepLimit(2000);
  const wchar_t* const script = L"while (1) { x = nosuch; }";
  EXPECT_FALSE(a.Run(script));
  KyrStringWArray names;
  EXPECT_TRUE(a.CollectNames(script, names, false));  // the listing after the run still lists
  EXPECT_EQ(names.GetSize(), 2);
  EXPECT_EQ(std::count(host.lines.begin(), host.lines.end(), L"Script step limit reached"), 1);
}
