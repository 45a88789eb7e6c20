#include <gtest/gtest.h>

#include <algorithm>

#include "TestHost.h"

TEST(Expression, PrecedenceAndAssociativity) {
  const struct {
    const wchar_t* script;
    double expected;
  } cases[] = {
      {L"x = 2 + 3 * 4", 14},      {L"x = 2 ^ 3 ^ 2", 64},        {L"x = -2 ^ 2", 4},
      {L"x = 10 - 4 - 3", 3},      {L"x = 12 / 3 / 2", 2},         {L"x = (1 + 2) * 3", 9},
      {L"x = 1 < 2 && 3 < 4", 1},  {L"x = 1 && 0 || 1", 1},        {L"x = 0.5 && 1", 0},
      {L"x = 1 == 1 == 1", 1},     {L"x = 2 == 2 == 2", 0},        {L"x = 3 >= 3.00001", 1},
      {L"x = 1 != 2", 1},          {L"x = +5", 5},                 {L"x = - - 5", 5},
      {L"x = y = 4", 4},           {L"x = \"a\" == \"a\"", 1},     {L"x = 1 | 0 & 0", 1},
  };
  for (const auto& c : cases) {
    ScriptRun r(c.script);
    EXPECT_DOUBLE_EQ(r.num(L"x"), c.expected) << std::string(c.script, c.script + wcslen(c.script));
  }
}

TEST(Expression, MixedKinds) {
  ScriptRun r(L"s = \"n=\" + 2 * 3\np = Point(1, 2, 3) + Vector(1, 0, 0)\nd = Point(3,0,0) - Point(0,4,0)\n"
              L"l = veclen d\nbad = \"a\" * 2");
  EXPECT_EQ(r.str(L"s"), L"n=6");
  EXPECT_EQ(r.a.GetPoint(L"p"), KyGePoint3d(2, 2, 3));
  EXPECT_EQ(r.num(L"l"), 5);
  EXPECT_TRUE(r.a.GetValue(L"bad").IsUnknown());
  EXPECT_EQ(r.host.valueErrors, (std::vector<std::pair<int, int>>{{8, 10000}}));
}

TEST(Expression, HardAndSoftErrors) {
  {
    ScriptRun r(L"x = 1 / 0");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.num(L"x"), 1);
  }
  {
    ScriptRun r(L"x = (1 + 2");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.num(L"x"), 3);
    EXPECT_TRUE(r.host.printed(L"Отсутствует \")\" \n"));
  }
  {
    ScriptRun r(L"y = !0");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.num(L"y"), 1);
    EXPECT_EQ(r.host.lines[0], L"Unknown literal\n");
    EXPECT_EQ(r.host.lines[1], L"Position - 4; Code After Pos - !0;");
  }
  {
    ScriptRun r(L"y = 5 ! 0");  // ! between operands negates the right one
    EXPECT_EQ(r.num(L"y"), 1);
  }
}

TEST(Expression, Members) {
  ScriptRun r(L"p = Point(1, 2, 3)\na = p:y\np:z = 7\nw = p:w\n"
              L"pl = Plane(p, Vector(0, 0, 1))\npl:vec = Point(5, 5, 5)\nn = pl:num\nv = pl:vec\n"
              L"c = Cylinder(p, oZ, 2)\nr = c:NUM\nk = 4\nk:x = 9");
  EXPECT_EQ(r.num(L"a"), 2);
  EXPECT_EQ(r.a.GetPoint(L"p"), KyGePoint3d(1, 2, 7));
  EXPECT_EQ(r.num(L"w"), 1);
  EXPECT_EQ(r.a.GetPoint(L"pl"), KyGePoint3d(5, 5, 5));
  EXPECT_EQ(r.a.GetVector(L"v"), KyGeVector3d(0, 0, 1));
  EXPECT_EQ(r.num(L"r"), 2);
  EXPECT_EQ(r.num(L"k"), 9);
}

TEST(Expression, NameResolution) {
  ScriptRun r(L"mp = Point(5, 5, 5)\na = mp\ncos = 3\nb = cos\nc = COS(60)\nd = Cos 60");
  EXPECT_EQ(r.a.GetPoint(L"a"), KyGePoint3d(0, 0, 0));  // without a listener mp is the origin
  EXPECT_EQ(r.num(L"b"), 3);                            // a variable hides the built-in function
  EXPECT_NEAR(r.num(L"c"), 0.5, 1e-12);
  EXPECT_NEAR(r.num(L"d"), 0.5, 1e-12);
  TestHost host;
  CMAnalyzer a;
  IAnalyzerListener listener;
  a.SetListener(&listener);
  a.Run(L"mp = Point(5, 5, 5)\na = mp");
  EXPECT_EQ(a.GetPoint(L"a"), KyGePoint3d(5, 5, 5));
}

TEST(Expression, TwoLiteralsGiveTheSecond) {
  ScriptRun r(L"x = 1\n2;", 2);
  EXPECT_EQ(r.num(L"x"), 2);
}

TEST(Expression, UnknownValueAndHugeNumbers) {
  ScriptRun r(L"a = UnknownVal\nb = 1e400 - 1e400\nc = int(1e300)\nd = round(1e20)\ne = 99999999999999999999999");
  EXPECT_EQ(r.num(L"a"), -0.12345);
  EXPECT_EQ(r.num(L"c"), double(INT64_MIN));
  EXPECT_EQ(r.num(L"d"), double(INT32_MIN));
  EXPECT_EQ(r.num(L"e"), 1e23);
}

TEST(Expression, RepeatedSumsGiveWhatTheFirstReadGave) {
  // The first turn reads the text, later turns reuse what it kept: every turn must agree.
  const double a = 2, b = 3, c = 4, d = 5, e = 0.5;
  const struct {
    const wchar_t* sum;
    double expected;
  } cases[] = {
      {L"a + b * c - d / e", a + b * c - d / e}, {L"a - b - c", a - b - c}, {L"a / b / c", a / b / c},
      {L"a * b + c * d", a * b + c * d},         {L"2 - a * 3 + 1", 2 - a * 3 + 1}, {L"e", e},
      {L"7 / e", 7 / e},
  };
  for (const auto& c : cases) {
    const std::wstring script = L"a = 2; b = 3; c = 4; d = 5; e = 0.5; k = 0;\nwhile (k < 3) { r[k] = " +
                                std::wstring(c.sum) + L"; k = k + 1; }";
    ScriptRun r(script.c_str(), 2);
    EXPECT_TRUE(r.ok);
    for (const wchar_t* name : {L"r0", L"r1", L"r2"})
      EXPECT_DOUBLE_EQ(r.num(name), c.expected) << std::string(c.sum, c.sum + wcslen(c.sum));
  }
}

TEST(Expression, RepeatedSumsFollowTheirOperands) {
  {
    // A variable that stops being a number turns the sum back into a text sum.
    ScriptRun r(L"v = 1; k = 0; while (k < 3) { r[k] = v + 1; v = \"s\"; k = k + 1; }", 2);
    EXPECT_EQ(r.num(L"r0"), 2);
    EXPECT_EQ(r.str(L"r1"), L"s1");
    EXPECT_EQ(r.str(L"r2"), L"s1");
  }
  {
    ScriptRun r(L"z = 2; k = 0; while (k < 3) { r[k] = 6 / z; z = 0; k = k + 1; }", 2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.num(L"r0"), 3);
    EXPECT_EQ(std::count(r.host.lines.begin(), r.host.lines.end(), L"Division by zero"), 2);
  }
  {
    // A variable made later hides the built-in function of the same name from then on.
    ScriptRun r(L"k = 0; while (k < 3) { r[k] = 1 + abs(-2); abs = 10; k = k + 1; }", 2);
    EXPECT_EQ(r.num(L"r0"), 3);
    EXPECT_EQ(r.num(L"r1"), 11);
    EXPECT_EQ(r.num(L"r2"), 11);
  }
}
