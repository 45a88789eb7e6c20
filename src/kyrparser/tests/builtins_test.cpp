#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <sstream>

#include "kytyp/IKyDocument.h"
#include "TestHost.h"

namespace {
struct NumCase {
  const wchar_t* expr;
  double expected;
};

double eval(const wchar_t* expr, TestHost** hostOut = nullptr) {
  static std::unique_ptr<ScriptRun> last;
  last = std::make_unique<ScriptRun>((std::wstring(L"r = ") + expr).c_str());
  if (hostOut) *hostOut = &last->host;
  return last->num(L"r");
}

std::wstring evalText(const wchar_t* expr) {
  ScriptRun r((std::wstring(L"r = ") + expr).c_str());
  return r.str(L"r");
}

}  // namespace

TEST(Builtins, Numbers) {
  const NumCase cases[] = {
      {L"cos(60)", 0.5}, {L"COS(60)", 0.5}, {L"sin 30", 0.5}, {L"tg(45)", 1}, {L"tan(45)", 1},
      {L"rtg(0.7853981633974483)", 1}, {L"DegToRad(180)", 3.141592653589793}, {L"d2r(180)", 3.141592653589793},
      {L"RadToDeg(1)", 57.29577951308232}, {L"abs(-3)", 3}, {L"acos(-1)", 180}, {L"acos(1.000001)", 0},
      {L"acos(0.5)", 60}, {L"asin(-1.000001)", -90}, {L"atg(1)", 45}, {L"atan(1)", 45},
      {L"sqrt(-0.000001)", 0}, {L"sqrt(16)", 4}, {L"sinh(0)", 0}, {L"cosh(0)", 1}, {L"tanh(0)", 0},
      {L"asinh(0)", 0}, {L"acosh(1)", 0}, {L"atanh(0)", 0}, {L"exp(0)", 1}, {L"exp10(2)", 100},
      {L"ln(1)", 0}, {L"log(1000)", 3}, {L"pow(2, 10)", 1024}, {L"floor(-1.5)", -2}, {L"ceil(1.2)", 2},
      {L"trunc(-3.7)", -3}, {L"round(2.5)", 3}, {L"round(-2.5)", -2}, {L"round(-2.6)", -3}, {L"sign(-4)", -1},
      {L"sign(0)", 0}, {L"int(3.9)", 3}, {L"int(-3.9)", -3}, {L"int()", 1}, {L"int(\"42abc\")", 42},
      {L"real(\"2,5\")", 2.5}, {L"real(\"1.25\")", 1.25}, {L"real()", 1}, {L"min(3, 1, 2)", 1},
      {L"max(3, 7, 2)", 7}, {L"iff(1, 5)", 5}, {L"iff(0, 5)", -0.12345}, {L"iff(0, 5, 6)", 6},
      {L"find(\"Abc\", \"b\")", 1}, {L"find(\"Abc\", \"B\", 0, 0)", -1}, {L"find(\"Abc\", \"B\")", 1},
      {L"find(\"abcabc\", \"c\", 3)", 5}, {L"find(\"x12\", 12)", 1}, {L"normAngle(-30)", 150},
      {L"normAngle(200)", 20}, {L"normAngle(400)", 220},
  };
  for (const auto& c : cases) EXPECT_NEAR(eval(c.expr), c.expected, 1e-9) << kyrWideToUtf8(c.expr);
}

TEST(Builtins, NumberErrors) {
  const struct {
    const wchar_t* expr;
    double expected;
    std::vector<std::wstring> messages;
  } cases[] = {
      {L"acos(1.1)", 1, {L"\nАргумент на входе \"acos\" по модулю больше 1"}},
      {L"asin(2)", 1, {L"\nАргумент на входе \"asin\" по модулю больше 1"}},
      {L"sqrt(-4)", 2, {L"\nАргумент на входе \"sqrt\" меньше 0"}},
      {L"log(0)", -0.12345, {L"\nАргумент на входе \"log\" <= 0"}},
      {L"ln(0)", 1, {L"\nАргумент на входе \"ln\" <= 0"}},
      {L"acosh(0.5)", 1, {L"\nАргумент на входе \"acosh\" < 1"}},
      {L"atanh(1)", 1, {L"\nАргумент на входе \"atanh\" по модулю >= 1"}},
      {L"cos(\"a\")", 1, {L"\nНе скалярное значение входного параметра функции ", L"cos"}},
      {L"tan(\"a\")", 1, {L"\nНе скалярное значение входного параметра функции ", L"tg"}},
      {L"sinh(\"a\")", 1, {L"\nНескалярное значение входного параметра функции ", L"sinh"}},
      {L"exp(\"a\")", 2.718281828459045, {L"\n1 аргумент на входе функции \"exp\" не является числом"}},
      {L"iff(\"a\", 5)", -0.12345, {L"\nНе скалярное выражение в операторе \"iff\"\n"}},
      {L"normAngle(oX)", 1, {L"\n Аргумент на входе функции \"normAngle\" не является числом"}},
  };
  for (const auto& c : cases) {
    TestHost* host = nullptr;
    EXPECT_NEAR(eval(c.expr, &host), c.expected, 1e-12) << kyrWideToUtf8(c.expr);
    for (const auto& m : c.messages) EXPECT_TRUE(host->printed(m)) << kyrWideToUtf8(c.expr) << " " << kyrWideToUtf8(m);
  }
}

TEST(Builtins, Texts) {
  const struct {
    const wchar_t* expr;
    const wchar_t* expected;
  } cases[] = {
      {L"string(3.14159, 2)", L"3.1"},  {L"string(1/3)", L"0.333333333333333"}, {L"string(\"t\")", L"t"},
      {L"string()", L""},                {L"string(oX)", L""},                    {L"string(2.5, 99)", L"2.5"},
      {L"FmtDigit(2.5, 1)", L"2,5"},     {L"FmtDigit(2, 0)", L"2"},               {L"FmtDigit(1.2345, 2, 2)", L"1,23"},
      {L"FmtDigit(\"1,5\", 0, 0)", L"2"}, {L"FmtDigit(2.5, 0, -2)", L"2.50"},     {L"FmtText(\"a\", 1.23456, oX, \"b\")", L"a1.235b"},
      {L"FmtSub(\"i\")", L"_{i}"},        {L"FmtSuper(2)", L"^{2}"},               {L"FmtDiv(1, \"x\", 1)", L"{1/x}"},
      {L"FmtDiv(1, 2, 0)", L"{1#2}"},     {L"FmtText(\"{a/b}\")", L"\\{a/b\\}"},
  };
  // The formatted texts come from the platform's text object.
  ASSERT_EQ(kyrStartObjectManagers(), S_OK);
  for (const auto& c : cases) EXPECT_EQ(evalText(c.expr), c.expected) << kyrWideToUtf8(c.expr);
  kyrStopObjectManagers();
  EXPECT_EQ(evalText(L"FmtSuper(2)"), L"");
}

TEST(Builtins, DialogsAndGlobals) {
  ScriptRun r(L"b = MessageBox(\"Go?\", 4, 32)\nShowValue(\"n\", 2.5)\nShowValue(\"p\", Point(1,2,3))\n"
              L"x = 9\ny = paramByName(\"x\")\nz = paramByName(5)\nsetPrefix(\"q_\")\nv = 1\nsetPrefix(0)\n"
              L"w = 2\nsetGlobalParam(gBare, 3)\nnm = \"gExpr\"\nsetGlobalParam(nm + \"\", \"t\")\n"
              L"g1 = gBare\ng2 = gExpr");
  ASSERT_EQ(r.host.boxes.size(), 1u);
  EXPECT_EQ(r.host.boxes[0], std::make_pair(std::wstring(L"Go?"), 36u));
  EXPECT_EQ(r.num(L"b"), 6);
  EXPECT_TRUE(r.host.printed(L"\nn - 2.5"));
  EXPECT_TRUE(r.host.printed(L"\np - X: 1, Y: 2, Z: 3"));
  EXPECT_EQ(r.num(L"y"), 9);
  EXPECT_TRUE(r.a.GetValue(L"z").IsUnknown());
  EXPECT_EQ(r.num(L"q_v"), 1);
  EXPECT_EQ(r.num(L"w"), 2);
  EXPECT_EQ(r.num(L"g1"), 3);
  EXPECT_EQ(r.str(L"g2"), L"t");
}

TEST(Builtins, ArgumentSkipping) {
  // min needs two arguments: min(3) reads what follows its parenthesis, and the search for the
  // closing parenthesis then passes over the rest of the text.
  ScriptRun r(L"a = min(3) + 10\nb = 1");
  EXPECT_EQ(r.num(L"a"), 3);
  EXPECT_TRUE(r.a.GetValue(L"b").IsUnknown());
  ScriptRun extra(L"a = abs(-1) + exp(0, 5, 6) + 1");
  EXPECT_EQ(extra.num(L"a"), 3);
}

TEST(Builtins, GeometryValues) {
  ScriptRun r(L"p = Point(1, 2, 3) + Vector(1, 0, 0)\nq = Point(Vector(1, 2, 3))\nz = Point(5)\n"
              L"v = Vector()\nw = Vector(Point(4, 5, 6))\npl = Plane()\nc = Cylinder()\n"
              L"u = VecUnit Vector(0, 3, 4)\nl = veclen(Vector(3, 4, 0))\nbad = veclen 5");
  EXPECT_EQ(r.a.GetPoint(L"p"), KyGePoint3d(2, 2, 3));
  EXPECT_EQ(r.a.GetPoint(L"q"), KyGePoint3d(1, 2, 3));
  EXPECT_EQ(r.a.GetPoint(L"z"), KyGePoint3d(0, 0, 0));
  EXPECT_EQ(r.a.GetVector(L"v"), KyGeVector3d(1, 0, 0));
  EXPECT_EQ(r.a.GetVector(L"w"), KyGeVector3d(4, 5, 6));
  EXPECT_EQ(r.a.GetValue(L"pl").m_ValType, KYRPLANE);
  EXPECT_EQ(r.a.GetValue(L"c").m_Num, 1);
  EXPECT_TRUE(r.a.GetVector(L"u").isEqualTo(KyGeVector3d(0, 0.6, 0.8)));
  EXPECT_EQ(r.num(L"l"), 5);
  EXPECT_EQ(r.num(L"bad"), 1);
  EXPECT_TRUE(r.host.printed(L"\nАргумент на входе функции \"vecLen\" не является вектором"));
}

TEST(Builtins, Geometry) {
  const NumCase cases[] = {
      {L"anglePi(Vector(1,0,0), Vector(0,-1,0))", 90},
      {L"angleTwoPi(Vector(1,0,0), Vector(0,-1,0))", 270},
      {L"angleTwoPi(Vector(1,0,0), Vector(1,0,0))", 0},
      {L"getFixedAngle(Point(0,0,0), Point(-1,-1,0))", 45},
      {L"getFixedAngle(Point(0,0,0), Point(-1,0,0))", 0},
      {L"getFixedAngle(Vector(0,-1,0))", 90},
      {L"getFixedAngle(135)", 135},
      {L"getPerpendicular(Point(0,0,0), Point(10,0,0), Point(5,3,0), f)", 3},
      {L"getPerpendicular(Point(1,1,0), Point(1,1,0), Point(5,3,0), f)", -1},
      {L"signedLen(Vector(0,0,1), Point(0,0,5), Point(0,0,1))", 4},
      {L"vecCodirect(Vector(1,0,0), Vector(2,0,0))", 1},
      {L"vecCodirect(Vector(1,0,0), Vector(-2,0,0))", 0},
      {L"veclen(rotateBy(Vector(1,0,0), 90) - Vector(0,1,0))", 0},
      {L"veclen(getLocalNormal(Vector(2,0,0), Vector(0,3,0)) - oZ)", 0},
      {L"getPerp(Vector(0,0,1)) * Vector(0,0,1) == Vector(0,0,0)", 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(eval(c.expr), c.expected, 1e-6) << kyrWideToUtf8(c.expr);

  ScriptRun r(L"d = getPerpendicular(Point(0,0,0), Point(10,0,0), Point(5,3,0), f)\n"
              L"m = getMiddle(Point(0,0,0), Point(2,4,6))\n"
              L"mi = getMirrorPnt(Point(0,0,0), Point(1,0,0), Point(2,3,0))\n"
              L"x = getLinesIntersect(Point(0,0,0), Vector(1,0,0), Point(5,5,0), Point(5,-1,0))\n"
              L"par = getLinesIntersect(Point(0,0,0), Vector(1,0,0), Point(0,1,0), Vector(1,0,0))\n"
              L"bad = getLinesIntersect(Point(0,0,0), 1, Point(0,1,0), Vector(1,0,0))\n"
              L"pr = project(Point(3,0,7), Plane(Point(0,0,0), oZ), 2)\n"
              L"pp = projectOnPlane(Point(3,4,7), Plane(Point(0,0,0), oZ), 2)\n"
              L"nk = project(5, Plane(), 1)");
  EXPECT_EQ(r.a.GetPoint(L"f"), KyGePoint3d(5, 0, 0));
  EXPECT_EQ(r.a.GetPoint(L"m"), KyGePoint3d(1, 2, 3));
  EXPECT_TRUE(r.a.GetPoint(L"mi").isEqualTo(KyGePoint3d(2, -3, 0)));
  EXPECT_TRUE(r.a.GetPoint(L"x").isEqualTo(KyGePoint3d(5, 0, 0)));
  EXPECT_EQ(r.a.GetPoint(L"par"), KyGePoint3d(0, 0, -1));
  EXPECT_EQ(r.a.GetPoint(L"bad"), KyGePoint3d(0, 0, -1));
  EXPECT_TRUE(r.host.printed(L"\n2 аргумент на входе функции \"getLinesIntersect\" не является ни точкой, ни вектором"));
  EXPECT_TRUE(r.a.GetPoint(L"pr").isEqualTo(KyGePoint3d(2, 0, 7)));
  EXPECT_TRUE(r.a.GetPoint(L"pp").isEqualTo(KyGePoint3d(3, 4, -2)));
  EXPECT_TRUE(r.a.GetValue(L"nk").IsUnknown());
}

TEST(Builtins, ArgumentReaderMessages) {
  ScriptRun r(L"a = Plane(5, \"x\")\nb = getMiddle(oX, Point(0,0,0))\nc = rotateBy(oX, \"s\")");
  EXPECT_TRUE(r.host.printed(L"\n1 аргумент на входе функции \"Plane\" не является точкой"));
  EXPECT_TRUE(r.host.printed(L"\n2 аргумент на входе функции \"Plane\" не является вектором"));
  EXPECT_TRUE(r.host.printed(L"\n1 аргумент на входе функции \"getMiddle\" не является точкой"));
  EXPECT_TRUE(r.host.printed(L"\n2 аргумент на входе функции \"rotateBy\" не является числом"));
  EXPECT_TRUE(r.a.GetPoint(L"b").isEqualTo(KyGePoint3d(0.5, 0, 0)));
  ScriptRun nan(L"p = Point(1e400 - 1e400, 0, 0)\nq = getMiddle(p, p)");
  EXPECT_TRUE(nan.host.printed(L"\n2 аргумент на входе функции \"Point\" не инициализированное число (NaN)\n") ||
              nan.host.printed(L"\n1 аргумент на входе функции \"getMiddle\" содержит не инициализированное число (NaN)\n"));
  EXPECT_EQ(nan.a.GetPoint(L"q"), KyGePoint3d(1, 0, 0));
}

TEST(Builtins, IdsAndNames) {
  // Ids may be stored and cross the module's interface: each name keeps its number.
  std::wistringstream names(
      L"cos sin tg int DegToRad RadToDeg abs rtg acos asin atg sqrt min max iff veclen VecUnit anglePi "
      L"angleTwoPi rotateBy getPerpendicular getMiddle getPerp getMirrorPnt getFixedAngle normAngle "
      L"getLinesIntersect ShowValue MessageBox Point Vector Plane Cylinder vecCodirect signedLen project "
      L"projectOnPlane getLocalNormal paramByName setPrefix setGlobalParam real string log FmtText FmtSub "
      L"FmtSuper FmtDiv FmtDigit find tan atan sinh cosh tanh asinh acosh atanh exp exp10 ln pow r2d d2r "
      L"floor ceil trunc round sign GetAppParameter");
  int id = 0;
  for (std::wstring name; names >> name; ++id) {
    EXPECT_EQ(CMAnalyzer::BuiltinName(id), name);
    std::wstring upper = name;
    for (wchar_t& c : upper) c = wchar_t(std::towupper(wint_t(c)));
    EXPECT_EQ(CMAnalyzer::BuiltinId(upper.c_str()), id) << kyrWideToUtf8(name);
  }
  EXPECT_EQ(id, 70);
  EXPECT_STREQ(CMAnalyzer::BuiltinName(70), L"");
  EXPECT_STREQ(CMAnalyzer::BuiltinName(-1), L"");
  EXPECT_EQ(CMAnalyzer::BuiltinId(L"cosh2"), -1);
  EXPECT_EQ(CMAnalyzer::BuiltinId(nullptr), -1);
}

TEST(Builtins, AliasesRunAndReportAsTheirMainName) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"tan", L"tg"}, {L"atan", L"atg"}, {L"r2d", L"RadToDeg"}, {L"d2r", L"DegToRad"}};
  for (const auto& [alias, main] : cases) {
    EXPECT_EQ(eval((alias + L"(0.3)").c_str()), eval((main + L"(0.3)").c_str())) << kyrWideToUtf8(alias);
    TestHost* host = nullptr;
    EXPECT_EQ(eval((alias + L" \"a\"").c_str(), &host), 1);
    EXPECT_TRUE(host->printed(main)) << kyrWideToUtf8(alias);
  }
}
