// The shape generator and the hatch-pattern builder on geometry made in the tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "generators/HatchPatternBuilder.h"
#include "generators/PatternFile.h"
#include "generators/ShapeGenerator.h"
#include "kygel/KyGeCircArc3d.h"

namespace {
constexpr double kPi = 3.141592653589793;

KyrEntityGeometry point(double x, double y) { return KyrEntityGeometry(KyGePoint3d(x, y, 0)); }
KyrEntityGeometry line(double x0, double y0, double x1, double y1) {
  return KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(x0, y0, 0), KyGePoint3d(x1, y1, 0)));
}
KyrEntityGeometry text(const wchar_t* s, double x, double y, double height = 4) {
  KyrEntityGeometry g;
  g = kyrText(s, KyGePoint3d(x, y, 0), height);
  return g;
}
KyrEntityGeometry arc(double cx, double cy, double r, double from, double to, double nz = 1) {
  const KyGeVector3d normal(0, 0, nz);
  return KyrEntityGeometry(KyGeCircArc3d(KyGePoint3d(cx, cy, 0), normal, KyGeVector3d::kXAxis, r, from, to));
}
KyrEntityGeometry circle(double cx, double cy, double r) { return arc(cx, cy, r, 0, 2 * kPi); }

std::string narrow(const KyrStringW& s) {
  std::string out;
  for (const wchar_t* c = s.c_str(); *c; ++c) out += char(*c);
  return out;
}

std::string shape(std::vector<KyrEntityGeometry> g, HRESULT* hr = nullptr, uint16_t* number = nullptr) {
  CShapeGenerator generator;
  KyrStringW out;
  const HRESULT result = generator.GenerateShape(out, g, number);
  if (hr) *hr = result;
  return narrow(out);
}
}  // namespace

TEST(ShapeGenerator, TheWorkedExample) {
  uint16_t number = 0;
  EXPECT_EQ(shape({text(L"0x41,A", 0, -10), point(0, 0), point(6, 0), line(2, 0, 2, 8)}, nullptr, &number),
            "*00041,13,A\r\n2,8,(2,0),1,8,(0,8),2,8,(4,-8),0\r\n");
  EXPECT_EQ(number, 0x41);
}

TEST(ShapeGenerator, StrokesSubshapesAndArcs) {
  const struct {
    const char* name;
    std::vector<KyrEntityGeometry> geometry;
    std::string expected;  // the definition line, without the header
  } cases[] = {
      {"a stroke at the origin starts with the pen-down code",
       {point(0, 0), point(4, 0), line(0, 0, 0, 8)},
       "1,8,(0,8),2,8,(4,-8),0"},
      {"strokes end to start draw on; one drawn the other way is reversed",
       {point(0, 0), point(4, 0), line(4, 4, 4, 0), line(0, 0, 4, 0)},
       "1,8,(4,0),8,(0,4),2,8,(0,-4),0"},
      {"a subshape after a pen-up move; the next stroke puts the pen down again",
       {point(0, 0), point(10, 0), text(L"A", 2, 0), line(8, 0, 8, 5)},
       "2,8,(2,0),7,00041,"},
      {"an octant arc", {point(0, 0), point(10, 0), arc(0, 0, 5, 0, kPi / 2)}, "2,8,(5,0),1,10,(5,002),"},
      {"an octant arc with a downward normal runs clockwise",
       {point(0, 0), point(10, 0), arc(0, 0, 5, 0, kPi / 2, -1)},
       "2,8,(0,5),1,10,(5,-022),"},
      {"a circle entered at its leftmost point", {point(0, 0), point(10, 0), circle(3, 0, 3)}, "1,10,(3,040),"},
      {"a circle entered elsewhere goes to its rightmost point", {point(0, 0), point(10, 0), circle(5, 5, 3)},
       "2,8,(8,5),1,10,(3,000),"},
  };
  for (const auto& c : cases) {
    const std::string out = shape(c.geometry);
    const std::string body = out.substr(out.find("\r\n") + 2);
    EXPECT_EQ(body.compare(0, c.expected.size(), c.expected), 0) << c.name << ": " << body;
  }
  // The subshape leaves the pen state unknown: the move after it lifts the pen, the line puts it down.
  const std::string sub = shape({point(0, 0), point(10, 0), text(L"A", 2, 0), line(8, 0, 8, 5)});
  EXPECT_NE(sub.find("7,00041,2,8,("), std::string::npos) << sub;
  EXPECT_NE(sub.find("1,8,(0,5),"), std::string::npos) << sub;
  // More than a half circle off the octants is not written, only the pen-down code before it.
  const std::string wide = shape({point(0, 0), point(20, 0), arc(0, 0, 10, 10 * kPi / 180, 250 * kPi / 180)});
  EXPECT_EQ(wide.find("12,"), std::string::npos) << wide;
  EXPECT_NE(wide.find(",1,"), std::string::npos) << wide;
}

TEST(ShapeGenerator, HeadersAndPoints) {
  for (const wchar_t* header : {L"0x41,A", L"65,A", L":A"}) {
    uint16_t number = 0;
    HRESULT hr = E_FAIL;
    shape({text(header, 0, -10), point(0, 0), point(5, 0), line(0, 0, 0, 5)}, &hr, &number);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(number, 0x41) << std::wstring(header).size();
  }
  CShapeGenerator one;
  ASSERT_EQ(one.readHeader(L"A"), S_OK);
  EXPECT_EQ(one.ShapeNumber(), 0x41);
  EXPECT_EQ(one.readHeader(L"A,B,C"), E_FAIL);
  EXPECT_EQ(one.readHeader(L"12x"), E_FAIL);
  EXPECT_EQ(one.readHeader(L":"), E_FAIL);
  HRESULT hr = S_OK;
  shape({text(L"65,A", 0, -10), text(L"66,B", 0, -20), point(0, 0), point(5, 0)}, &hr);
  EXPECT_EQ(hr, E_FAIL) << "a second header";
  shape({point(0, 0), line(0, 0, 0, 5)}, &hr);
  EXPECT_EQ(hr, E_INVALIDARG) << "one point";
  shape({point(0, 0), point(1, 0), point(2, 0), line(0, 0, 0, 5)}, &hr);
  EXPECT_EQ(hr, E_INVALIDARG) << "three points";
}

TEST(ShapeGenerator, LongDefinitionsBreakAfterCommas) {
  std::vector<KyrEntityGeometry> g{point(0, 0), point(1, 0), text(L"0x4142,a name that is long enough to be cut at seventy-eight characters and then some more", 0, -9)};
  for (int i = 0; i < 30; ++i) g.push_back(line(i * 3, 0, i * 3 + 1, 7));
  const std::string out = shape(g);
  size_t at = 0, lines = 0;
  while (at < out.size()) {
    const size_t end = out.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string l = out.substr(at, end - at);
    if (lines == 0) {
      EXPECT_EQ(l.size(), 78u) << "the header is cut";
    } else {
      EXPECT_LE(l.size(), 79u);
    }
    if (lines > 0 && end + 2 < out.size()) {
      EXPECT_EQ(l.back(), ',') << l;
    }
    at = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 3u);
}

namespace {
DWORD g_nextId = 1;
NativeElement element(const KyrEntityGeometry& geometry, DWORD colour = 1) {
  NativeElement e;
  GUID id{};
  id.Data1 = g_nextId++;
  e.id = kyrWorkID(id);
  e.geometry = geometry;
  e.colour = colour;
  return e;
}
// Elements as the command accepts them: the selection from its last object to its first.
std::vector<NativeElement> accepted(std::vector<NativeElement> selection) { return {selection.rbegin(), selection.rend()}; }
std::string patternText(const PatternBuildResult& r) {
  const std::string all = BuildPatternText(L"grid", L"KyrCAD", r.lines);
  return all.substr(all.find("*grid,grid\r\n") + 12);
}
}  // namespace

TEST(HatchPattern, FamiliesTheirChecksAndLines) {
  // Two parallel continuous lines two apart.
  PatternBuildResult r = BuildPatternLines(accepted({element(line(0, 0, 10, 0)), element(line(0, 2, 10, 2))}));
  ASSERT_EQ(r.message, 0u);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(std::fabs(r.lines[0].m_deltaY), 2.0);
  EXPECT_EQ(r.lines[0].m_deltaX, 0.0);
  EXPECT_EQ(r.lines[0].m_dashes.GetSize(), 0);
  const std::string text = patternText(r);
  EXPECT_TRUE(text == "0,0,0,0,2\r\n" || text == "0,0,0,0,-2\r\n") << text;

  // Two dashed rows three apart: strokes of 5, gaps of 2.
  std::vector<NativeElement> dashed;
  for (double y : {0.0, 3.0})
    for (double x : {0.0, 7.0, 14.0}) dashed.push_back(element(line(x, y, x + 5, y)));
  r = BuildPatternLines(accepted(dashed));
  ASSERT_EQ(r.message, 0u);
  ASSERT_EQ(r.lines[0].m_dashes.GetSize(), 3);
  EXPECT_NE(patternText(r).find(",5,-2\r\n"), std::string::npos) << patternText(r);
  EXPECT_DOUBLE_EQ(std::fabs(r.lines[0].m_deltaY), 3.0);

  // The upper row moved by 3.5: a brick bond.
  for (NativeElement& e : dashed)
    if (e.geometry.line()->startPoint().y > 1) e.geometry.transformBy(KyGeMatrix3d::translation(KyGeVector3d(3.5, 0, 0)));
  r = BuildPatternLines(accepted(dashed));
  ASSERT_EQ(r.message, 0u);
  EXPECT_NEAR(std::fabs(r.lines[0].m_deltaX), 3.5, 1e-9);

  // Rows of points get their direction from a line through two of them; that line is no stroke.
  std::vector<NativeElement> dots;
  for (double y : {0.0, 1.0}) {
    for (double x : {0.0, 2.0, 4.0, 6.0}) dots.push_back(element(point(x, y)));
    dots.push_back(element(line(0, y, 2, y)));
  }
  r = BuildPatternLines(accepted(dots));
  ASSERT_EQ(r.message, 0u);
  EXPECT_NE(patternText(r).find(",0,-2\r\n"), std::string::npos) << patternText(r);
  EXPECT_EQ(BuildPatternLines(accepted({dots.begin(), dots.begin() + 4})).message, 57844u) << "points alone";
}

TEST(HatchPattern, RefusalsShowTheirMessage) {
  const struct {
    const char* name;
    std::vector<NativeElement> selection;
    UINT message;
  } cases[] = {
      {"one line", {element(line(0, 0, 10, 0))}, 57843},
      {"three collinear lines", {element(line(0, 0, 2, 0)), element(line(3, 0, 5, 0)), element(line(6, 0, 8, 0))}, 57844},
      {"not parallel", {element(line(0, 0, 10, 0)), element(line(0, 2, 10, 5))}, 57845},
      {"a line inside a longer one", {element(line(0, 0, 10, 0)), element(line(2, 0, 4, 0)), element(line(0, 2, 10, 2))}, 57846},
      {"rows 1, 1 and 1.5 apart",
       {element(line(0, 0, 10, 0)), element(line(0, 1, 10, 1)), element(line(0, 2, 10, 2)), element(line(0, 3.5, 10, 3.5))},
       57849},
      {"a dash sequence that never repeats",
       {element(line(0, 0, 3, 0)), element(line(4, 0, 6, 0)), element(line(0, 1, 3, 1)), element(line(4, 1, 6, 1))},
       57851},
      {"points without a direction",
       {element(line(0, 0, 10, 0)), element(line(0, 2, 10, 2)), element(point(3, 5))},
       57991},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildPatternLines(accepted(c.selection)).message, c.message) << c.name;

  // A period of four stroke-gap pairs is refused, three pairs pass.
  const auto rows = [&](int pairs) {
    std::vector<NativeElement> s;
    for (double y : {0.0, 1.0}) {
      double x = 0;
      for (int repeat = 0; repeat < 2; ++repeat)
        for (int k = 1; k <= pairs; ++k) {
          s.push_back(element(line(x, y, x + k, y)));
          x += k + 1;
        }
      s.push_back(element(line(x, y, x + 1, y)));
    }
    return s;
  };
  EXPECT_EQ(BuildPatternLines(accepted(rows(3))).message, 0u);
  EXPECT_EQ(BuildPatternLines(accepted(rows(4))).message, 57852u);
}

TEST(HatchPattern, TwoColoursAndTheFileText) {
  std::vector<NativeElement> s{element(line(0, 0, 10, 0), 1), element(line(0, 2, 10, 2), 1), element(line(1, 0, 1, 10), 3),
                               element(line(5, 0, 5, 10), 3)};
  const PatternBuildResult r = BuildPatternLines(accepted(s));
  ASSERT_EQ(r.message, 0u);
  ASSERT_EQ(r.lines.size(), 2u);
  // The colour of the last selected object comes first; its origin is the base point.
  EXPECT_NEAR(std::fabs(r.lines[0].m_angle), kPi / 2, 1e-12);
  EXPECT_EQ(r.lines[0].m_originX, 0.0);

  PatternLine left, down, touching;
  left.m_angle = kPi;
  down.m_angle = -kPi / 2;
  touching.m_dashes.Add(5);
  touching.m_dashes.Add(-0.0);
  touching.m_dashes.Add(5);
  touching.m_dashes.Add(-0.0);
  const std::string text = BuildPatternText(L"grid", L"KyrCAD", {left, down, touching});
  EXPECT_EQ(text, ";;\r\n;; Created with KyrCAD\r\n;;\r\n;;\r\n*grid,grid\r\n180,0,0,0,0\r\n-90,0,0,0,0\r\n0,0,0,0,0,5,-0,5\r\n");
}
