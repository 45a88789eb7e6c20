// The SVG display: a small fixed drawing checked element by element, colours, and the file form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/kyrSvg.h"
#include "svgtext.h"

namespace {
// One start tag: its name and attributes.
struct Element {
  std::string name;
  std::map<std::string, std::string> attrs;
  std::string text;  // the character data right after it
};

std::vector<Element> parse(const std::string& svg) {
  std::vector<Element> out;
  const std::regex tag(R"(<([a-zA-Z]+)((?:\s+[a-zA-Z0-9:-]+="[^"]*")*)\s*/?>([^<]*))");
  const std::regex attr(R"re(([a-zA-Z0-9:-]+)="([^"]*)")re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator(); ++it) {
    Element e;
    e.name = (*it)[1];
    const std::string attrs = (*it)[2];
    for (auto a = std::sregex_iterator(attrs.begin(), attrs.end(), attr); a != std::sregex_iterator(); ++a) e.attrs[(*a)[1]] = (*a)[2];
    e.text = (*it)[3];
    out.push_back(e);
  }
  return out;
}

const Element* byClass(const std::vector<Element>& all, const std::string& cls) {
  for (const Element& e : all)
    if (e.attrs.count("class") && e.attrs.at("class") == cls) return &e;
  return nullptr;
}

// The fixed drawing: a line, an arc, a polyline with bulges and widths, a text, a hatch, an arrow.
kyrGeomEntArray sampleDrawing() {
  MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
  b->setColor(0xFE000000u);  // by layer
  b->setLineWeight(50);
  b->addLine(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 0, 0));
  b->setColor(0x0000FF);  // red
  b->setLineWeight(-3);
  b->addArc(KyGePoint3d(50, 30, 0), 20, 0.0, 3.14159265358979 / 2);
  b->setColor(0xFF0000);  // blue
  const KyGePoint3d pts[4] = {KyGePoint3d(0, 60, 0), KyGePoint3d(30, 60, 0), KyGePoint3d(40, 80, 0), KyGePoint3d(70, 80, 0)};
  const double bulges[4] = {0.0, 0.5, 0.0, 0.0};
  kyrPline3d pl;
  for (int i = 0; i < 4; ++i) pl.addVertex(pts[i], bulges[i], i == 2 ? 4.0 : 1.0, i == 2 ? 0.0 : 1.0);
  b->addPolyline(pl);
  b->setColor(0xC3000003u);  // palette green
  b->setTextHeight(5);
  b->addText(KyGePoint3d(10, -20, 0), KyGeVector3d::kXAxis, L"Axis <A>", nullptr, 0, 2);
  b->setColor(0x008000);
  kyrPline3d outer, hole;
  const KyGePoint3d o[4] = {KyGePoint3d(80, -40, 0), KyGePoint3d(120, -40, 0), KyGePoint3d(120, -10, 0), KyGePoint3d(80, -10, 0)};
  const KyGePoint3d h[4] = {KyGePoint3d(90, -30, 0), KyGePoint3d(100, -30, 0), KyGePoint3d(100, -20, 0), KyGePoint3d(90, -20, 0)};
  outer.set(o, 4);
  hole.set(h, 4);
  kyrPline3dList loops;
  loops.Add(outer);
  loops.Add(hole);
  b->addHatch(loops, L"ANSI31", 0.0, 1.0);
  b->setColor(0xFC000000u);  // by block
  b->addArrow(KyGePoint3d(100, 0, 0), KyGePoint3d(90, 0, 0), kArrowClosed, 6.0, 2.0);
  return b->getGeometry();
}
}  // namespace

TEST(Svg, FixedDrawingHasEveryElementWithItsTraits) {
  KyrSvgOptions options;
  options.layerColor = 0x00FFFF;  // yellow
  const std::string svg = kyrWriteSvg(sampleDrawing(), options);
  // The picture for a person to look at.
  FILE* f = std::fopen("/tmp/briefs/f6-sample.svg", "w");
  if (f) {
    std::fputs(svg.c_str(), f);
    std::fclose(f);
  }
  const std::vector<Element> all = parse(svg);
  ASSERT_FALSE(all.empty());
  ASSERT_EQ("svg", all[0].name);
  // The view box holds the drawing with y flipped: y from -(80 + margin) to 40 + margin.
  std::istringstream box(all[0].attrs.at("viewBox"));
  double x0, y0, w, h;
  box >> x0 >> y0 >> w >> h;
  EXPECT_LT(x0, 0);
  EXPECT_GT(x0 + w, 120);
  EXPECT_LT(y0, -82);  // the arc's and polyline's top, flipped
  EXPECT_GT(y0 + h, 40);
  EXPECT_EQ("rect", all[1].name);
  EXPECT_EQ("#ffffff", all[1].attrs.at("fill"));

  const Element* line = byClass(all, "k100");
  ASSERT_NE(nullptr, line);
  EXPECT_EQ("line", line->name);
  EXPECT_EQ("#ffff00", line->attrs.at("stroke"));  // by layer takes the caller's colour
  EXPECT_EQ("0.5", line->attrs.at("stroke-width"));  // 50 hundredths of a millimetre
  EXPECT_EQ("100", line->attrs.at("x2"));

  const Element* arc = byClass(all, "k200");
  ASSERT_NE(nullptr, arc);
  EXPECT_EQ("path", arc->name);
  EXPECT_EQ("#ff0000", arc->attrs.at("stroke"));
  EXPECT_EQ("0.25", arc->attrs.at("stroke-width"));  // the default weight
  EXPECT_EQ("M70,-30 A20,20 0 0 0 50,-50", arc->attrs.at("d"));  // counter-clockwise as seen

  const Element* pline = byClass(all, "k1000");
  ASSERT_NE(nullptr, pline);
  EXPECT_EQ("g", pline->name);  // wide segments are drawn one by one
  bool taper = false, bulge = false;
  for (const Element& e : all) {
    if (e.name == "polygon" && e.attrs.count("fill") && e.attrs.at("fill") == "#0000ff" && !e.attrs.count("class")) taper = true;
    if (e.name == "path" && e.attrs.count("d") && e.attrs.at("d").find(" A") != std::string::npos && e.attrs.count("stroke") &&
        e.attrs.at("stroke") == "#0000ff")
      bulge = true;
  }
  EXPECT_TRUE(taper);
  EXPECT_TRUE(bulge);

  const Element* text = byClass(all, "k2000000");
  ASSERT_NE(nullptr, text);
  EXPECT_EQ("text", text->name);
  EXPECT_EQ("Axis &lt;A&gt;", text->text);
  EXPECT_EQ("#00ff00", text->attrs.at("fill"));  // palette 3
  EXPECT_EQ("5", text->attrs.at("font-size"));
  EXPECT_EQ("20", text->attrs.at("y"));
  ASSERT_TRUE(text->attrs.count("textLength"));
  MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
  b->setTextHeight(5);
  EXPECT_DOUBLE_EQ(b->getTextWidth(L"Axis <A>"), std::stod(text->attrs.at("textLength")));

  const Element* hatch = byClass(all, "k4000000");
  ASSERT_NE(nullptr, hatch);
  EXPECT_EQ("g", hatch->name);
  const std::string clip = hatch->attrs.at("clip-path");
  bool clipFound = false;
  for (size_t i = 0; i + 1 < all.size(); ++i)
    if (all[i].name == "clipPath" && "url(#" + all[i].attrs.at("id") + ")" == clip) {
      clipFound = true;
      EXPECT_EQ("evenodd", all[i + 1].attrs.at("clip-rule"));
      EXPECT_EQ(2u, std::count(all[i + 1].attrs.at("d").begin(), all[i + 1].attrs.at("d").end(), 'Z'));  // outer and hole
    }
  EXPECT_TRUE(clipFound);

  const Element* arrow = byClass(all, "k8000000");
  ASSERT_NE(nullptr, arrow);
  EXPECT_EQ("polygon", arrow->name);
  EXPECT_EQ("#000000", arrow->attrs.at("fill"));  // by block, none given: black
  EXPECT_EQ(0u, arrow->attrs.at("points").find("100,0 "));  // the tip first

}

TEST(Svg, SizeBackgroundWindowAndDefaultWeightScaledToTheDrawing) {
  // Two lines 100 units apart: a special weight draws at the given part of the drawing's size.
  MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
  b->addLine(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 0, 0));
  b->setLineWeight(50);
  b->addLine(KyGePoint3d(0, 50, 0), KyGePoint3d(100, 50, 0));
  KyrSvgOptions o;
  o.defaultWeightPart = 0.01;
  o.pixelWidth = 0;
  o.pixelHeight = 300;
  o.background.clear();
  std::vector<Element> all = parse(kyrWriteSvg(b->getGeometry(), o));
  ASSERT_EQ(3u, all.size()) << "no background";
  EXPECT_EQ("300", all[0].attrs.at("height"));
  EXPECT_EQ("550", all[0].attrs.at("width")) << "the width follows the drawing's proportions";
  EXPECT_EQ("1", all[1].attrs.at("stroke-width"));
  EXPECT_EQ("0.5", all[2].attrs.at("stroke-width")) << "an entry's own weight stays";
  // Both sides given, a window: the view box is the window with its margin, the background reaches past it.
  o.pixelWidth = 400;
  o.background = "#102030";
  o.window[0] = KyGePoint3d(0, -10, 0);
  o.window[1] = KyGePoint3d(20, 10, 0);
  all = parse(kyrWriteSvg(b->getGeometry(), o));
  EXPECT_EQ("-1 -11 22 22", all[0].attrs.at("viewBox"));
  EXPECT_EQ("400", all[0].attrs.at("width"));
  EXPECT_EQ("rect", all[1].name);
  EXPECT_EQ("#102030", all[1].attrs.at("fill"));
  EXPECT_EQ("-23", all[1].attrs.at("x"));
  EXPECT_EQ("66", all[1].attrs.at("width"));
}

TEST(Svg, ColourWords) {
  KyrSvgOptions o;
  o.layerColor = 0x112233;
  o.blockColor = 0x445566;
  EXPECT_EQ(0x0000FFu, kyrResolveColor(0x0000FF, o));
  EXPECT_EQ(0x112233u, kyrResolveColor(0xFE000000u, o));
  EXPECT_EQ(0x112233u, kyrResolveColor(0xFF000000u, o));
  EXPECT_EQ(0x445566u, kyrResolveColor(0xFC000000u, o));
  EXPECT_EQ(0xFFFFFFu, kyrResolveColor(0xFA000000u, o));
  EXPECT_EQ(0x0000FFu, kyrResolveColor(0xC3000001u, o));  // palette red
  EXPECT_EQ(0u, kyrResolveColor(0xFC000000u));           // default black
}

TEST(Svg, EmptyAndDegenerateDrawingsGiveAValidPicture) {
  kyrGeomEntArray none;
  const std::vector<Element> empty = parse(kyrWriteSvg(none));
  ASSERT_EQ("svg", empty[0].name);
  kyrGeomEntArray one;
  one.Add(KyrEntityGeometry(KyGePoint3d(5, 5, 0)));
  KyrEntityGeometry xline;
  xline = KyGeLine3d(KyGePoint3d(0, 0, 0), KyGeVector3d(1, 1, 0));
  one.Add(xline);
  const std::string svg = kyrWriteSvg(one);
  EXPECT_EQ(std::string::npos, svg.find("nan"));
  EXPECT_EQ(std::string::npos, svg.find("inf"));
  EXPECT_NE(std::string::npos, svg.find("class=\"k2000\""));
}

TEST(Svg, FileIsWrittenWhole) {
  char folder[] = "/tmp/kyrsvgXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  const std::string path = std::string(folder) + "/p.svg";
  ASSERT_EQ(S_OK, kyrWriteSvgFile(path.c_str(), sampleDrawing()));
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(kyrWriteSvg(sampleDrawing()), content.str());
  std::remove(path.c_str());
  rmdir(folder);
  EXPECT_EQ(E_INVALIDARG, kyrWriteSvgFile("", sampleDrawing()));
}

// Entries in groups (empty ones among them) draw as the same entries in one array.
TEST(Svg, GroupsDrawAsOneArray) {
  const kyrGeomEntArray all = sampleDrawing();
  std::vector<kyrGeomEntArray> groups(all.GetSize() + 2);
  for (int i = 0; i < all.GetSize(); ++i) groups[size_t(i) + (i > 2 ? 2 : 0)].Add(all[i]);
  KyrSvgOptions o;
  o.pixelHeight = 300;
  EXPECT_EQ(kyrWriteSvg(all, o), kyrWriteSvg(groups, o));
}

// Numbers are written as "%.10g" writes them, whichever way the writer takes: decimals of few
// places, integers, values just off a decimal, tiny and huge ones and the limits of the short way.
TEST(SvgNumbers, WrittenAsTenSignificantDigits) {
  std::vector<double> values = {0.0, -0.0, 1e-13, -1e-13, 1e-12, 1e-4, 9.99999999999e-5, 1e10, 9999999999.0, 9999999999.5,
                                1e10 - 0.5, 123456789.5, 1234567891.5, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 0.99999999999999989,
                                1e-5, 123456.7890123, -45.25, 1e300, -1e-300, 5e-324};
  uint64_t state = 88172645463325252ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    const double places = double(next() % 14), digits = double(next() % 11);
    const double whole = double(next() % uint64_t(std::pow(10.0, digits) + 1));
    const double v = (next() & 1 ? -1 : 1) * whole / std::pow(10.0, places);
    values.push_back(v);
    values.push_back(std::nextafter(v, 1e300));
    values.push_back(std::nextafter(v, -1e300));
    double bits;
    const uint64_t raw = next();
    std::memcpy(&bits, &raw, sizeof bits);
    if (std::isfinite(bits)) values.push_back(bits);
  }
  for (double v : values) {
    std::string ours;
    kyrsvg::putNum(ours, v);
    const double shown = std::isfinite(v) && std::fabs(v) >= 1e-12 ? v : 0.0;
    char expected[40];
    std::snprintf(expected, sizeof expected, "%.10g", shown);
    ASSERT_EQ(std::string(expected), ours) << v;
  }
}

#include "svgpatternfiles.h"

TEST(SvgPatternFiles, ReadsTheNamedPatternsFamilies) {
  const std::string text =
      ";;\r\n;; comment\r\n*OTHER,x\r\n0,0,0,0,1\r\n*KyrHatchBG,KyrHatchBG\r\n45,0,0,0,15.9099\r\n45,4.5,0,0,15.9099\r\n"
      "45,-13.5,0,0,15.9099\r\n*NEXT,y\r\n90,0,0,0,2\r\n";
  const std::vector<KySvgPatternLine> lines = kySvgParsePatternFile(text, L"kyrhatchbg");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_DOUBLE_EQ(lines[1].x, 4.5);
  EXPECT_DOUBLE_EQ(lines[2].spacing, 15.9099);
  EXPECT_TRUE(kySvgParsePatternFile(text, L"MISSING").empty());
  EXPECT_TRUE(kySvgParsePatternFile("*P,p\r\n45,zero,0,0,1\r\n45,0,0,0,0\r\n", L"P").empty()) << "broken and empty lines";
  EXPECT_TRUE(kySvgFilePattern(L"ANSI31").empty()) << "only the platform's file patterns";
}
