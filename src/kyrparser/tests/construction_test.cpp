// The "as..." construction points, called from drawing scripts: one table of calls with the points
// they assign, the failing ones included (one report each, outputs assigned, the script goes on).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "TestHost.h"
#include "drawing/CDrawBuilder.h"

namespace {

struct ErrorCounter : IAnalyzerListener {
  int errors = 0;
  std::wstring last;
  void OnError(const wchar_t* message, int) override {
    ++errors;
    last = message ? message : L"";
  }
};

struct Row {
  const wchar_t* call;
  const wchar_t* variable;
  double x, y;
  bool fails;
};

// P(x, y) is a point in the calls below.
const Row kRows[] = {
    {L"asLinesIntersect(P(0,0), 0, P(5,-5), 90, X)", L"X", 5, 0, false},
    {L"asLinesIntersect(3, 0, P(1,1), 90, X)", L"X", 1, 3, false},
    {L"asLinesIntersect(3, 1, P(1,1), 0, X)", L"X", 3, 1, false},
    {L"asLinesIntersect(P(0,0), 0, P(0,1), 0, X)", L"X", 0, 0, true},
    {L"asArcsIntersect(5, P(0,0), 5, P(8,0), 1, X)", L"X", 4, 3, false},
    {L"asArcsIntersect(5, P(0,0), 5, P(8,0), 2, X)", L"X", 4, -3, false},
    {L"asArcsIntersect(4, P(0,0), 4, P(8,0), 2, X)", L"X", 4, 0, false},
    {L"asArcsIntersect(1, P(0,0), 1, P(8,0), 1, X)", L"X", 0, 0, true},
    {L"asArcLineIntersect(5, P(0,0), P(-10,3), 0, 2, X)", L"X", -4, 3, false},
    {L"asArcLineIntersect(5, P(0,0), 3, 1, 1, X)", L"X", 3, 4, false},
    {L"asArcLineIntersect(1, P(0,0), 3, 0, 1, X)", L"X", 0, 0, true},
    {L"asHVTanget(-2, P(10,10), 3, A, B, C, 0)", L"C", 8, 8, false},
    {L"asHVTanget(-2, P(10,10), 3, A, B, C, 0)", L"A", 10, 8, false},
    {L"asHVTanget(-2, P(10,10), 5, A, B, C, 0)", L"B", 8, 10, true},
    {L"asPointOfContact(2, P(0,0), 0, X, 0)", L"X", 0, 2, false},
    {L"asPointOfContact(2, P(0,0), 0, X, 1)", L"X", 0, -2, false},
    {L"asRemotePoint(P(1,1), P(1,5), 10, X, 5, 6)", L"X", 1, 11, false},
    {L"asRemotePoint(P(0,0), 90, 3, X)", L"X", 0, 3, false},
    {L"asRemotePoint(P(1,1), P(1,1), 10, X)", L"X", 0, 0, true},
    {L"asAxis(P(0,0), P(0,4), A, B, ang, 0)", L"B", 1, 2, false},
    {L"asAxis(P(4,0), P(0,0), A, B, ang, 0)", L"B", 2, 1, false},
    {L"asAxis(2, 6, A, B, ang, 0)", L"A", 4, 0, false},
    {L"asAxis(P(3,3), P(3,3), A, B, ang, 0)", L"B", 0, 0, true},
    {L"asEllPoint(P(0,0), 4, 2, 90, 0, X, 0)", L"X", 0, 2, false},
    {L"asTanget(V(1,0), V(0,1), 2, P(0,0), A, B, C, 0)", L"C", 2, 2, false},
    {L"asTanget(V(1,0), V(0,1), P(0,0), P(3,0), R, B, C, 0)", L"C", 3, 3, false},
    {L"asTanget(V(1,0), V(-1,0), 2, P(0,0), A, B, C, 0)", L"C", -0.0000, 0, true},
    {L"asTanget(P(0,0), P(10,0), 2, 1, A, B, 0)", L"A", 0.2, -1.98997, false},
    {L"asTanget(P(0,0), P(10,0), 2, 1, A, B, 1)", L"B", 10.1, 0.99499, false},
    {L"asTanget(P(10,0), P(0,0), 1, 2, A, B, 0)", L"A", 10.1, 0.99499, false},
    {L"asTanget(P(0,0), P(10,0), 2, 1, A, B, 4)", L"A", 0.6, -1.90788, false},
    {L"asTanget(P(0,0), P(10,0), 2, 1, A, B, 4)", L"B", 9.7, 0.95394, false},
    {L"asTanget(P(0,0), P(4,0), 3, 3, A, B, 4)", L"A", 0, 0, true},
    {L"asTanget(P(0,0), P(5,0), 1, 1, A, B, 0)", L"B", 5, -1, false},
    {L"asIsoscelesTriangle(0, 60, 20, P(0,0), L, R, M)", L"M", 17.3205, 0, false},
    {L"asIsoscelesTriangle(0, 60, 20, P(0,0), L, R, M)", L"R", 17.3205, -10, false},
    {L"asIsoscelesTriangle(90, 15, 24, P(0,0), L, R, 1)", L"L", -12, 9, false},
    {L"asIsoscelesTriangle(P(0,0), P(6,0), 5, X, 0)", L"X", 3, 4, false},
    {L"asIsoscelesTriangle(P(0,0), P(6,0), 90, X, 1)", L"X", 3, 3, false},
    {L"asIsoscelesTriangle(P(0,0), P(0,0), 5, X, 0)", L"X", 0, 0, true},
    {L"asRightTriangle(P(0,0), 1, 0, 5, 0, X, 0)", L"X", 5, 1, false},
    {L"asRightTriangle(P(0,0), 1, 0, 5, 1, X, 0)", L"X", 0, 0, true},
    {L"asRightTriangle(3, P(0,0), P(5,0), A, B, 0)", L"A", 3.2, 2.4, false},
    {L"asRightTriangle(3, P(0,0), P(5,0), A, B, 0)", L"B", 3.2, -2.4, false},
    {L"asRightTriangle(2, P(0,0), P(4,0), X, 3)", L"X", 4, -2, false},
    {L"asArcHeigth(P(0,0), P(8,0), 2, C, M, H, R, 0)", L"C", 4, -3, false},
    {L"asArcHeigth(P(0,0), P(8,0), 0, C, M, H, R, 0)", L"C", 0, 0, true},
    {L"asArcHeigth(P(2,2), P(2,2), 1, C, M, H, R, 0)", L"C", 0, 0, true},
    {L"asSmoothness(P(0,0), 10, 2, 0, P(0,-6), T, K, M, 0)", L"K", 8.6603, -5, false},
    {L"asSmoothness(P(0,0), 10, 2, 0, P(0,-6), T, K, M, 0)", L"M", 6.9282, -4, false},
    {L"asSmoothness(P(0,0), 10, 2, 0, P(0,0), T, K, M, 16)", L"K", 9.6825, 2.5, false},
    {L"asSmoothness(P(0,0), 5, 2, 0, P(0,-4), T, K, M, 1)", L"K", 2.5754, -4.2857, false},
    {L"asSmoothness(P(0,0), 5, 2, 0, P(0,-6), T, K, M, 1)", L"T", 3.8730, -6, true},
    {L"asSmoothness(P(0,0), 10, 2, 0, 6, T, K, M, 0)", L"T", 6.9282, 6, false},
    {L"asSmoothness(P(0,0), 10, 2, 0, 6, T, K, M, 7)", L"T", 0, 0, false},
    {L"asSmoothness(P(0,0), 10, 3, P(7,0), K, M, 4)", L"M", 6.3571, -2.9303, false},
    {L"asSmoothness(P(0,0), 10, 3, P(7,0), K, M, 5)", L"K", 9.0816, 4.1862, false},
    {L"asSmoothness(P(0,0), 4, 3, P(9,0), K, M, 0)", L"K", 3.8413, -1.1156, false},
    {L"asSmoothness(P(0,0), 4, 3, P(0,0), K, M, 0)", L"K", 0, 0, true},
    {L"asSmoothness(P(0,0), 10, 10, 0, P(0,0), T, K, M, 0)", L"T", 0, 0, true},
    {L"asASmoothing(P(0,0), P(10,0), 2, 4, 1, A, B, M, 1)", L"M", 5.55, 2.2798, false},
    {L"asASmoothing(P(0,0), P(10,0), 2, 4, 1, A, B, M, 1)", L"B", 9.11, 0.4560, false},
    {L"asASmoothing(P(0,0), P(10,0), 2, 8, 1, A, B, M, 0)", L"B", 10.8071, -0.5904, false},
    {L"asASmoothing(P(0,0), P(10,0), 2, 3, 1, A, B, M, 1)", L"M", 0, 0, true},
    {L"asTASmoothing(P(0,0), 5, 2, 3, K, M, 0)", L"K", 2.1429, -4.5175, false},
    {L"asTASmoothing(P(0,0), 5, 2, 3, M, K, 5)", L"K", 5, 0, false},
    {L"asTASmoothing(P(0,0), 5, 2, 10, M, K, 14)", L"M", -7.1414, 10, true},
    {L"asTASmoothing(P(0,0), 2, 2, 3, M, K, 5)", L"K", 0, 0, true},
};

class ConstructionTest : public ::testing::Test {
 protected:
  // Runs the call after fresh outputs and a marker statement; the marker shows the script went on.
  void run(const std::wstring& call) {
    counter.errors = 0;
    builder.SetListener(&counter);
    const std::wstring points = std::regex_replace(call, std::wregex(L"\\bP\\(([^,]+),([^)]+)\\)"), L"Point($1,$2,0)");
    const std::wstring text =
        L"Version = 2;\n" + std::regex_replace(points, std::wregex(L"\\bV\\(([^,]+),([^)]+)\\)"), L"Vector($1,$2,0)") +
        L";\nafter = 1;\n";
    builder.RunDrawing(text.c_str(), &main, &second);
  }
  TestHost host;
  CDrawBuilder builder;
  ErrorCounter counter;
  kyrGeomEntArray main, second;
};

TEST_F(ConstructionTest, TableOfCalls) {
  for (const Row& row : kRows) {
    run(row.call);
    SCOPED_TRACE(std::string(row.call, row.call + wcslen(row.call)));
    const KyGePoint3d p = builder.GetPoint(row.variable);
    EXPECT_NEAR(p.x, row.x, 1e-4);
    EXPECT_NEAR(p.y, row.y, 1e-4);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_EQ(counter.errors, row.fails ? 1 : 0) << std::string(counter.last.begin(), counter.last.end());
    EXPECT_EQ(builder.GetDouble(L"after"), 1);
  }
}

TEST_F(ConstructionTest, NumberOutputsAndYield) {
  run(L"asAxis(P(0,0), P(4,0), A, B, ang, 0)");
  EXPECT_NEAR(builder.GetDouble(L"ang"), 90, 1e-9);
  run(L"asArcHeigth(P(0,0), P(8,0), 2, C, M, H, R, 0)");
  EXPECT_NEAR(builder.GetDouble(L"R"), 5, 1e-9);
  run(L"a = asTrmCos(3, 4, 5, 0)");
  EXPECT_NEAR(builder.GetDouble(L"a"), 90, 1e-9);
  run(L"a = asTrmCos(1, 1, 3, 0)");
  EXPECT_NEAR(builder.GetDouble(L"a"), -200.5352, 1e-4);
  EXPECT_EQ(counter.errors, 1);
  run(L"a = asTrmCos(0, 1, 3, 0)");
  EXPECT_TRUE(std::isfinite(builder.GetDouble(L"a")));
  run(L"asTanget(V(1,0), V(0,1), P(0,0), P(3,0), R, B, C, 0)");
  EXPECT_NEAR(builder.GetDouble(L"R"), 3, 1e-9);
}

TEST_F(ConstructionTest, NamesAnyCaseAndUnknownNames) {
  run(L"ASLINESINTERSECT(P(0,0), 0, P(5,-5), 90, X); AsLinesIntersect(P(0,0), 0, P(7,-5), 90, Y)");
  EXPECT_NEAR(builder.GetPoint(L"X").x, 5, 1e-9);
  EXPECT_NEAR(builder.GetPoint(L"Y").x, 7, 1e-9);
  run(L"q = asCircle(1, 2, 3)");
  EXPECT_EQ(builder.GetDouble(L"q"), -0.12345);
  EXPECT_EQ(counter.errors, 0);
}

}  // namespace

// The seed documents of the drawing builder's fuzz target: broken calls, NaN, open contours,
// failing solvers; each runs twice on one builder, draws nothing infinite and ends.
TEST(DrawingSeeds, BrokenDocumentsRunToTheirEnd) {
  TestHost host;
  const std::filesystem::path dir = std::filesystem::path(KYR_TEST_SOURCE_DIR) / "src/kyrparser/fuzz/corpus/kyrparser_drawing_fuzz";
  int seen = 0;
  CDrawBuilder builder;
  builder.SetStepLimit(4000);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::wstring text = L"Version = 2;\n" + std::wstring(bytes.begin(), bytes.end());
    kyrGeomEntArray main, second;
    for (int run = 0; run < 2; ++run) {
      builder.RunDrawing(text.c_str(), &main, &second);
      for (const KyrEntityGeometry& e : main) {
        KyGePoint3d lo, hi;
        if (e.getBoundBlock().getMinMaxPoints(lo, hi)) {
          EXPECT_TRUE(std::isfinite(lo.x + lo.y + hi.x + hi.y)) << entry.path();
        }
      }
    }
    ++seen;
  }
  EXPECT_GE(seen, 4);
}

// The drawing names in their index order (the script editor is offered them before the "as..." names).
TEST(DrawingVocabulary, TheTwentyOneDrawingNames) {
  int count = 0;
  const wchar_t* const* names = CDrawBuilder::DrawingNames(count);
  ASSERT_EQ(count, 21);
  EXPECT_STREQ(names[0], L"getBulge");
  EXPECT_STREQ(names[13], L"Supression");
  EXPECT_STREQ(names[20], L"DrawShaft");
}

// Conditionals are cached by their place in the text: a second document runs its own.
TEST(DrawingRuns, EachDocumentRunsItsOwnConditionals) {
  TestHost host;
  CDrawBuilder builder;
  kyrGeomEntArray main, second;
  builder.RunDrawing(L"Version = 2;\nx = 1;\nif (x > 0)\n a = 1;\nendif\nLine(Point(0,0,0), Point(1,0,0), 1);\n", &main, &second);
  EXPECT_EQ(builder.GetDouble(L"a"), 1);
  builder.RunDrawing(L"Version = 2;\nif (0 > 1)\n b = 2;\nelse\n b = 3;\nendif\nc = 4;\n", &main, &second);
  EXPECT_EQ(builder.GetDouble(L"b"), 3);
  EXPECT_EQ(builder.GetDouble(L"c"), 4);
}
