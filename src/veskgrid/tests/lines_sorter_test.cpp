// The construction-line sorters on real lines of a drawing: admission of a family, the orders
// across, around and by radius, the half-turn re-basing and lines erased while listed.
#include <string>

#include "axes/CLinearAxis.h"
#include "sorting/LinesSorter.h"
#include "tests/cline_fixture.h"

namespace {

class LinesSorterTest : public CLineTest {
 protected:
  // A line from start to end, its id; the name is its marker.
  kyrWorkID line(const KyGePoint3d& start, const KyGePoint3d& end, const wchar_t* name) {
    IKyObject* object = make(IID_IVeskEntityCLine);
    auto* l = dynamic_cast<AcDbConstructionLine*>(face<IVeskEntityCLine>(object, IID_IVeskEntityCLine));
    EXPECT_TRUE(l && l->setPoints(start, end));
    l->setMarker(name);
    return object->ID();
  }
  kyrWorkID ray(double degrees, const wchar_t* name, const KyGePoint3d& c = KyGePoint3d()) {
    return line(c, onCircle(degrees, 100.0, c), name);
  }
  kyrWorkID arc(double radius, const wchar_t* name, int kind = axis_type_arc) {
    IKyObject* object = make(IID_IVeskEntityCLine);
    auto* l = dynamic_cast<AcDbConstructionLine*>(face<IVeskEntityCLine>(object, IID_IVeskEntityCLine));
    EXPECT_TRUE(l && l->setType(kind));
    EXPECT_TRUE(l->setCenter(KyGePoint3d(10, 10, 0)));
    EXPECT_TRUE(l->setRadius(radius));
    l->setMarker(name);
    return object->ID();
  }
  static std::wstring names(CLinesAbstractSorter& s) {
    std::wstring out;
    const KyrArray<kyrWorkID> ids = s.GetLines();
    for (int i = 0; i < ids.GetSize(); ++i) {
      const OpenedCLine l(ids[i]);
      if (!out.empty()) out += L",";
      out += l ? l->getMarker(0).c_str() : L"?";
    }
    return out;
  }
};

TEST_F(LinesSorterTest, ParallelLinesAcrossTheirDirection) {
  CParallelLinesSorter vertical;
  EXPECT_TRUE(vertical.AddLine(line({5, 0, 0}, {5, 10, 0}, L"5")));
  EXPECT_TRUE(vertical.AddLine(line({2, 40, 0}, {2, 90, 0}, L"2")));  // marker much higher
  EXPECT_EQ(names(vertical), L"2,5");
  CParallelLinesSorter horizontal;
  EXPECT_TRUE(horizontal.AddLine(line({0, 3, 0}, {10, 3, 0}, L"3")));
  EXPECT_TRUE(horizontal.AddLine(line({-30, -1, 0}, {40, -1, 0}, L"-1")));
  EXPECT_EQ(names(horizontal), L"-1,3");
  std::vector<CStraightAxis*> axes(1, nullptr);  // the reader appends
  horizontal.GetSorted(axes);
  ASSERT_EQ(axes.size(), 3u);
  EXPECT_EQ(axes[1]->getMarker(0), KyrStringW(L"-1"));
}

TEST_F(LinesSorterTest, AdmissionKeepsOneFamily) {
  CParallelLinesSorter parallel;
  EXPECT_FALSE(parallel.AddLine(kyrWorkID()));
  EXPECT_FALSE(parallel.AddLine(make(IID_IKyLine)->ID()));  // not a construction line
  const kyrWorkID first = line({0, 0, 0}, {0, 10, 0}, L"A");
  EXPECT_TRUE(parallel.AddLine(first));
  EXPECT_FALSE(parallel.AddLine(line({4, 10, 0}, {4, 0, 0}, L"B")));  // the opposite way
  EXPECT_TRUE(parallel.AddLine(line({4, 0, 0}, {4 + 10 * 5e-5, 10, 0}, L"C")));
  EXPECT_TRUE(parallel.AddLine(first));  // listed once
  EXPECT_EQ(parallel.GetLinesCount(), 2);
  EXPECT_FALSE(parallel.RemoveLine(line({9, 0, 0}, {9, 10, 0}, L"D")));

  CRadialLinesSorter radial;
  EXPECT_TRUE(radial.AddLine(ray(0, L"E")));
  EXPECT_FALSE(radial.AddLine(ray(90, L"N", {2e-4, 0, 0})));
  EXPECT_TRUE(radial.AddLine(ray(90, L"N", {5e-5, 0, 0})));

  CPolarLinesSorter polar;
  EXPECT_TRUE(polar.AddLine(arc(5, L"5")));
  EXPECT_FALSE(polar.AddLine(ray(0, L"E")));
}

TEST_F(LinesSorterTest, RadialLinesClockwiseFromTheBase) {
  CRadialLinesSorter radial;
  for (auto [deg, name] : {std::pair{90.0, L"N"}, {0.0, L"E"}, {270.0, L"S"}, {180.0, L"W"}})
    ASSERT_TRUE(radial.AddLine(ray(deg, name)));
  EXPECT_EQ(names(radial), L"W,N,E,S");
  std::vector<CLinearAxis*> axes;
  radial.GetSorted(axes);
  ASSERT_EQ(axes.size(), 4u);
  EXPECT_EQ(axes[0]->getMarker(0), KyrStringW(L"W"));
}

TEST_F(LinesSorterTest, ConcentricLinesByRadius) {
  CPolarLinesSorter polar;
  for (auto [r, name] : {std::pair{10.0, L"10"}, {5.0, L"5"}, {7.0, L"7"}})
    ASSERT_TRUE(polar.AddLine(arc(r, name, r == 7.0 ? axis_type_circ : axis_type_arc)));
  EXPECT_EQ(names(polar), L"5,7,10");
}

TEST_F(LinesSorterTest, AFanOfLessThanAHalfTurnStartsAfterItsEmptySector) {
  CRadialLinesSorterAngleLess180 fan;
  const kyrWorkID a = ray(170, L"170"), b = ray(210, L"210"), c = ray(190, L"190");
  for (const kyrWorkID& id : {a, b, c}) ASSERT_TRUE(fan.AddLine(id));
  EXPECT_EQ(names(fan), L"170,210,190");
  // Nothing moved and three lines listed: the order stands.
  EXPECT_FALSE(fan.UpdateLine(a));
  EXPECT_EQ(names(fan), L"170,210,190");
  fan.RemoveLine(c);
  EXPECT_EQ(names(fan), L"170,210");
  fan.UpdateLine(a);  // two lines: re-based on the 210 line
  EXPECT_EQ(names(fan), L"210,170");
  EXPECT_TRUE(fan.AddLine(c));
  EXPECT_EQ(names(fan), L"210,190,170");

  CRadialLinesSorterAngleLess180 narrow;
  for (double deg : {70.0, 40.0, 10.0}) narrow.AddLine(ray(deg, std::to_wstring(int(deg)).c_str()));
  EXPECT_EQ(names(narrow), L"70,40,10");
  narrow.UpdateLine(narrow.GetLines()[0]);
  EXPECT_EQ(narrow.GetBaseDirection().x, -1.0);
}

TEST_F(LinesSorterTest, AnErasedLineIsSkippedThenDropped) {
  CParallelLinesSorter sorter;
  const kyrWorkID a = line({1, 0, 0}, {1, 10, 0}, L"1"), b = line({2, 0, 0}, {2, 10, 0}, L"2"),
                  c = line({3, 0, 0}, {3, 10, 0}, L"3");
  for (const kyrWorkID& id : {a, b, c}) sorter.AddLine(id);
  m_keep.clear();
  ASSERT_EQ(gpKyObjManager->eraseObject(b), S_OK);
  std::vector<CStraightAxis*> axes;
  sorter.GetSorted(axes);
  EXPECT_EQ(axes.size(), 2u);
  EXPECT_TRUE(sorter.AddLine(line({0, 0, 0}, {0, 10, 0}, L"0")));
  EXPECT_EQ(names(sorter), L"0,1,?,3");  // still listed until the next update
  EXPECT_FALSE(sorter.UpdateLine(a));
  EXPECT_EQ(sorter.GetLinesCount(), 3);
  EXPECT_EQ(names(sorter), L"0,1,3");
  // The first line erased: the next line added is judged by the one that follows it.
  ASSERT_EQ(gpKyObjManager->eraseObject(sorter.GetLines()[0]), S_OK);
  EXPECT_FALSE(sorter.AddLine(line({5, 10, 0}, {5, 0, 0}, L"down")));
  EXPECT_EQ(names(sorter), L"1,3");
}

}  // namespace
