// Weld seams: the marks of each family on the worked segments, thickness, closed paths, the
// preview limit, properties and the stored block.
#include <cstdio>
#include <string>
#include <vector>

#include "kyrnctl/KyEntitySupport.h"
#include "kyui/kyui.h"
#include "kytyp/IKyrStream.h"
#include "vesk_fixture.h"
#include "boundform/KyBoundForm.h"
#include "weld/KyWeld.h"

namespace {

class WeldTest : public VeskTest {
 protected:
  CKyWeld* weld(std::initializer_list<KyGePoint3d> points, int type, bool closed = false) {
    IKyObject* o = make(CLSID_KyWeld);
    CKyWeld* w = dynamic_cast<CKyWeld*>(as<IKyWeld>(o, IID_IKyWeld));
    for (const KyGePoint3d& v : points) w->polyline().addVertex(v);
    w->polyline().setClosed(closed);
    w->SetWeldType(type);
    return w;
  }
};

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::abs(v) < 1e-9 ? 0.0 : v);
  return buf;
}

// Every drawn line as "x1,y1 x2,y2" in drawing order; other kinds as their kind number.
std::vector<std::string> strokes(IKyEntity* e) {
  kyrGeomEntArray parts;
  kyrDrawnParts(e, parts);
  std::vector<std::string> out;
  for (const KyrEntityGeometry& g : parts) {
    if (g.geometryType() != kKyrLine) {
      out.push_back("kind " + std::to_string(g.geometryType()));
      continue;
    }
    const KyGePoint3d a = g.line()->startPoint(), b = g.line()->endPoint();
    out.push_back(fmt(a.x) + "," + fmt(a.y) + " " + fmt(b.x) + "," + fmt(b.y));
  }
  return out;
}

MObjPtr<IKyrStream> newStream() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

}  // namespace

TEST_F(WeldTest, WorkedSegments) {
  using S = std::vector<std::string>;
  const struct {
    int type;
    double length;
    S expected;
  } cases[] = {
      {1, 10, {"0,0 10,0", "1,0 1,2", "3,0 3,2", "5,0 5,2", "7,0 7,2", "9,0 9,2"}},
      {5, 10, {"0,0 10,0", "2,0 4,2", "4,0 2,2", "6,0 8,2", "8,0 6,2"}},
      {13, 10, {"0,0 10,0", "1,2 5,-2", "1,-2 5,2", "5,2 9,-2", "5,-2 9,2"}},
      {2, 12, {"0,0 4,0", "1,0 1,2", "3,0 3,2", "8,0 12,0", "9,0 9,2", "11,0 11,2"}},
      {2, 6, {"0,0 4,0", "1,0 1,2", "3,0 3,2", "5.6,0 6,0"}},
      {4, 12, {"0,0 4,0", "1,0 1,2", "3,0 3,2", "8,0 12,0"}},
      {3, 12, {"0,0 12,0", "1,0 1,2", "3,0 3,2", "8,0 8,2", "10,0 10,2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(strokes(weld({{0, 0, 0}, {c.length, 0, 0}}, c.type)), c.expected) << "type " << c.type << " on " << c.length;
}

TEST_F(WeldTest, BaseLineThicknessMovesNotchesOffTheLineAndWidensLargeCrosses) {
  CKyWeld* w = weld({{0, 0, 0}, {10, 0, 0}}, 1);
  w->SetBaseLineThickness(1.0);
  EXPECT_EQ(strokes(w)[1], "1,0.5 1,2.5");
  CKyWeld* x = weld({{0, 0, 0}, {10, 0, 0}}, 13);
  x->SetBaseLineThickness(1.0);
  // Half-height 2.5, pitch 5, width 5: two crosses over 0..5 and 5..10.
  EXPECT_EQ(strokes(x), (std::vector<std::string>{"0,0 10,0", "0,2.5 5,-2.5", "0,-2.5 5,2.5", "5,2.5 10,-2.5", "5,-2.5 10,2.5"}));
  x->SetBaseLineVisibility(false);
  EXPECT_EQ(strokes(x).size(), 4u) << "marks only";
}

TEST_F(WeldTest, ClosedPathsTrimEveryInnerCorner) {
  const std::vector<std::string> all = strokes(weld({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1, true));
  ASSERT_EQ(all.size(), 16u) << "four sides of one base line and three notches";
  EXPECT_EQ(all[1], "3,0 3,2");
  EXPECT_EQ(all[13], "0,7 2,7") << "the closing side ends at the corner of vertex 0";
}

TEST_F(WeldTest, PreviewLimitAndPlainFallbacks) {
  MObjPtr<CKyWeld> fresh(new CKyWeld, false);
  fresh->polyline().addVertex(KyGePoint3d(0, 0, 0));
  fresh->polyline().addVertex(KyGePoint3d(1000.5, 0, 0));
  fresh->SetWeldType(1);
  EXPECT_EQ(strokes(fresh).size(), 1u) << "over 500 notches while placing: a plain line";
  fresh->polyline().setPointAt(1, KyGePoint3d(1000, 0, 0));
  EXPECT_EQ(strokes(fresh).size(), 501u);
  CKyWeld* long1 = weld({{0, 0, 0}, {1000.5, 0, 0}}, 1);
  EXPECT_EQ(strokes(long1).size(), 501u) << "no limit once the weld is in the drawing";
  for (int type : {0, 17, -3}) {
    const std::vector<std::string> plain = strokes(weld({{0, 0, 0}, {10, 0, 0}}, type));
    EXPECT_EQ(plain, std::vector<std::string>{"kind " + std::to_string(kKyrPolyline)}) << type;
  }
  // Sizes at which a pass would advance by nothing still end.
  CKyWeld* stuck = weld({{0, 0, 0}, {10, 0, 0}}, 2);
  stuck->SetSeriesLength(0.0);
  stuck->SetSpaceLength(0.0);
  stuck->SetNotchPitch(0.0);
  EXPECT_FALSE(strokes(stuck).empty());
}

TEST_F(WeldTest, ArcsCarryRadialNotches) {
  CKyWeld* w = weld({}, 1);
  w->polyline().addVertex(KyGePoint3d(10, 0, 0), 1.0);
  w->polyline().addVertex(KyGePoint3d(-10, 0, 0));
  kyrGeomEntArray parts;
  kyrDrawnParts(w, parts);
  ASSERT_GT(parts.GetSize(), 10);
  EXPECT_EQ(parts[0].geometryType(), kKyrCircArc);
  for (int i = 1; i < parts.GetSize(); ++i) {
    ASSERT_EQ(parts[i].geometryType(), kKyrLine);
    EXPECT_NEAR(parts[i].line()->endPoint().distanceTo(KyGePoint3d::kOrigin), 8.0, 1e-6) << "towards the centre";
  }
}

TEST_F(WeldTest, PropertiesAndNames) {
  CKyWeld* w = weld({{0, 0, 0}, {10, 0, 0}}, 15);
  KyrArray<KyrStringW> names;
  w->getPropertyNames(names, 0);
  ASSERT_EQ(names.GetSize(), 8);
  EXPECT_STREQ(names[1].c_str(), L"BigCrossHalfHeight");
  EXPECT_STREQ(names[4].c_str(), L"SeriesInterval");
  EXPECT_STREQ(WeldTypeName(16).c_str(), L"Assembly butt : Descrete invisible");
  EXPECT_STREQ(WeldTypeName(15241).c_str(), L"Factory fillet : Solid invisible");
  EXPECT_TRUE(WeldTypeName(0).IsEmpty());
  EXPECT_EQ(w->setProperty(L"NotchPitch", 0, KYRVariant(0.0001)), E_INVALIDARG);
  EXPECT_EQ(w->setProperty(L"NotchPitch", 0, KYRVariant(0.5)), S_OK);
  EXPECT_DOUBLE_EQ(w->GetNotchPitch(), 0.5);
  w->SetNotchPitch(-1.0);
  EXPECT_DOUBLE_EQ(w->GetNotchPitch(), 2.0);
  EXPECT_EQ(w->setProperty(L"BaseLineThickness", 0, KYRVariant(-0.5)), E_INVALIDARG);
  EXPECT_EQ(w->setProperty(L"WeldType", 0, KYRVariant(int32_t(16))), E_INVALIDARG);
  EXPECT_EQ(w->setProperty(L"WeldType", 0, KYRVariant(int32_t(0))), HRESULT(0x0004BA0C));
  EXPECT_EQ(w->GetWeldType(), 1);
  KYRVariant v;
  EXPECT_EQ(w->getProperty(L"SeriesInterval", 0, v), S_OK);
  EXPECT_DOUBLE_EQ(v.GetAsDouble(), 3.0);
  KyPropertyInfo info;
  ASSERT_EQ(w->getPropertyInfo(L"WeldType", info, 0), S_OK);
  EXPECT_EQ(info.m_nKind, 23);
  ASSERT_EQ(info.m_vChoices.GetSize(), 16);
  EXPECT_STREQ(info.m_vChoices.GetAt(15).GetAsString().c_str(), WeldTypeName(16).c_str());
  EXPECT_EQ(w->getPropertyInfo(L"Other", info, 0), E_NOTIMPL);
  EXPECT_DOUBLE_EQ(w->GetBaseLineThickness(), 0.0) << "the pre-seeded defaults: no thickness";
  EXPECT_TRUE(w->GetBaseLineVisibility()) << "and a visible base line";
}

TEST_F(WeldTest, StoredBlockAndOlderBlocks) {
  CKyWeld* w = weld({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 7);
  KyWeldSides sides;
  for (uint32_t s : {0u, 1u, 1u, 0u}) sides.Add(s);
  w->SetHatchSides(sides);
  MObjPtr<IKyrStream> s = newStream();
  ASSERT_EQ(w->onWrite(s), S_OK);
  s->seekStart();
  CKyWeld* r = weld({}, 0);
  ASSERT_EQ(r->onRead(s), S_OK);
  EXPECT_EQ(r->GetWeldType(), 7);
  KyWeldSides back;
  r->GetHatchSides(back);
  ASSERT_EQ(back.GetSize(), 4);
  EXPECT_EQ(back[1], 1u);

  const struct {
    WORD major, minor;
    HRESULT result;
  } blocks[] = {{2, 0, S_OK}, {3, 1, S_OK}, {3, 2, S_OK}, {4, 0, HRESULT(0x8004BA10)}};
  for (const auto& b : blocks) {
    MObjPtr<IKyrStream> old = newStream();
    CKyPolylineBasedEntity base;
    base.polyline() = w->polyline();
    base.onWrite(old);
    old->putVersion(b.major, b.minor);
    old->putDword(3);
    old->putDword(1);
    old->putDword(1);
    if (b.major == 2)
      for (int i = 0; i < 10; ++i) old->putDouble(i == 6 ? 7.0 : -1.0);
    old->writeVersionBlockEnd();
    old->seekStart();
    CKyWeld* h = weld({}, 0);
    h->SetBaseLineThickness(0.7);
    h->SetBaseLineVisibility(false);
    ASSERT_EQ(h->onRead(old), b.result) << b.major << "." << b.minor;
    if (FAILED(b.result)) {
      bool reported = false;
      for (const std::wstring& line : journal(L"context"))
        reported = reported || line.find(L"ReportNewerVersion KyWeld was saved by a newer version (4.0)") != std::wstring::npos;
      EXPECT_TRUE(reported);
      continue;
    }
    EXPECT_EQ(h->GetWeldType(), 3);
    EXPECT_DOUBLE_EQ(h->GetBaseLineThickness(), b.major == 3 && b.minor == 2 ? 0.7 : 0.0);
    EXPECT_TRUE(h->GetBaseLineVisibility());
    if (b.major == 2) {
      EXPECT_DOUBLE_EQ(h->GetNotchPitch(), 7.0);
      EXPECT_DOUBLE_EQ(h->GetSmallCrossHeight(), 2.0);
    }
  }
}

namespace {
KyWeldSides sidesOf(std::initializer_list<uint32_t> values) {
  KyWeldSides s;
  for (uint32_t v : values) s.Add(v);
  return s;
}
std::vector<uint32_t> listOf(IKyWeld* w) {
  KyWeldSides s;
  w->GetHatchSides(s);
  return std::vector<uint32_t>(s.begin(), s.end());
}
}  // namespace

TEST_F(WeldTest, SideGripsFlipTheirSegments) {
  CKyWeld* w = weld({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {200, 100, 0}}, 1);
  w->SetHatchSides(sidesOf({0, 0, 0, 0}));
  KyrArray<KyGePoint3d> points;
  w->getGripPoints(points);
  ASSERT_EQ(points.GetSize(), 4 + 3);
  EXPECT_NEAR_POINT(points[4], KyGePoint3d(50, 4, 0));
  KyGripDataArray grips;
  w->getGrips(grips, 1.0, 10, KyGeVector3d::kZAxis, 0);
  KyWeldTypeMenu* menu = nullptr;
  for (KyGripData* g : grips) {
    if (auto* m = dynamic_cast<KyWeldTypeMenu*>(g)) menu = m;
    if (g->m_id == -1) {
      EXPECT_NEAR_POINT(g->m_pnt, KyGePoint3d(50, 40, 0));
    }
  }
  ASSERT_TRUE(menu);
  EXPECT_NEAR_POINT(menu->m_pnt, KyGePoint3d(-40, 0, 0));
  // Dragging the grip of segment 1 across it flips that segment only.
  kyrIntArray index;
  index.Add(5);
  w->moveGripPointsAt(index, KyGeVector3d(2, 0, 0));
  EXPECT_EQ(listOf(w), (std::vector<uint32_t>{0, 0, 0, 0}));
  w->moveGripPointsAt(index, KyGeVector3d(10, 0, 0));
  EXPECT_EQ(listOf(w), (std::vector<uint32_t>{0, 1, 0, 0}));
  // An "Add vertex" grip splits segment 1 and both halves keep its side; owner data -3 flips entry 2.
  KyGripDataArray moves;
  KyGripData add(KyGePoint3d(100, 50, 0), 1 | kKyAddVertexGrip, 9, 0.0, 0, nullptr, nullptr, 0);
  moves.Add(&add);
  w->moveGrips(moves, KyGeVector3d(5, 0, 0), 0);
  EXPECT_EQ(listOf(w), (std::vector<uint32_t>{0, 1, 1, 0, 0}));
  KyGripData flip(KyGePoint3d(), -3, 6, 0.0, 2, nullptr, nullptr, 0);
  KyGripDataArray flips;
  flips.Add(&flip);
  w->moveGrips(flips, KyGeVector3d(0, 0, 0), 0);
  EXPECT_EQ(listOf(w), (std::vector<uint32_t>{0, 1, 0, 0, 0}));
  // The type menu: four groups of four with separators.
  w->SetWeldType(6);
  KyContextMenuItemArray items;
  ASSERT_EQ(menu->GetMenu(items), S_OK);
  ASSERT_EQ(items.GetSize(), 19);
  EXPECT_STREQ(items[4].m_sCaption.c_str(), L"-");
  EXPECT_EQ(items[6].m_bChecked, 1);
  menu->OnCommand(16);
  EXPECT_EQ(w->GetWeldType(), 16);
  for (KyGripData* g : grips) delete g;
}

TEST_F(WeldTest, MirrorNewGeometryAndCopy) {
  CKyWeld* w = weld({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1);
  w->SetHatchSides(sidesOf({0, 1, 1}));
  w->onTransform(KyGeMatrix3d::rotation(0.5, KyGeVector3d::kZAxis));
  EXPECT_EQ(listOf(w), (std::vector<uint32_t>{0, 1, 1}));
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis));
  w->onTransform(mirror);
  EXPECT_EQ(listOf(w), (std::vector<uint32_t>{1, 0, 0}));
  kyrPline3d six;
  for (int k = 0; k < 6; ++k) six.addVertex(KyGePoint3d(k, k % 2, 0));
  ASSERT_EQ(w->setCurveGeometry(KyrEntityGeometry(six)), S_OK);
  EXPECT_EQ(listOf(w), (std::vector<uint32_t>{1, 0, 0, 0, 0, 0}));
  ASSERT_EQ(w->setCurveGeometry(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 0, 0)))), S_OK);
  EXPECT_EQ(listOf(w), (std::vector<uint32_t>{1, 0}));
  CKyWeld* copy = weld({{0, 0, 0}, {1, 0, 0}}, 2);
  w->SetSpaceLength(9.0);
  ASSERT_EQ(copy->copyParamsFrom(w), S_OK);
  EXPECT_EQ(copy->GetWeldType(), 1);
  EXPECT_DOUBLE_EQ(copy->GetSpaceLength(), 9.0);
  EXPECT_EQ(listOf(copy), (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(copy->copyParamsFrom(make(IID_IKyLine)), E_NOINTERFACE);
}

TEST_F(WeldTest, DialogCancelRestoresTypeAndSidesButNotTheBaseLine) {
  CKyWeld* w = weld({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1);
  w->SetHatchSides(sidesOf({0, 1, 0}));
  int n = 0;
  for (const char* l : {"@click 15253", "@click 15261", "@click 15607", "@press Cancel"})
    ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK);
  EXPECT_EQ(w->onEdit(KyGePoint3d::kOrigin, 0), S_FALSE);
  EXPECT_EQ(w->GetWeldType(), 1);
  EXPECT_EQ(listOf(w), (std::vector<uint32_t>{0, 1, 0}));
  EXPECT_FALSE(w->GetBaseLineVisibility()) << "the base line stays as switched";
  for (const char* l : {"@click 15253", "@click 15261", "@press OK"}) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK);
  EXPECT_EQ(w->onEdit(KyGePoint3d::kOrigin, 0), S_OK);
  EXPECT_EQ(w->GetWeldType(), 14);
  EXPECT_EQ(listOf(w), (std::vector<uint32_t>{1, 0, 1}));
}

TEST_F(WeldTest, AFailedPutAnywhereFailsTheWrite) {
  CKyWeld* w = weld({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 3);
  w->SetHatchSides(sidesOf({0, 1, 0}));
  IKyBoundForm* f = as<IKyBoundForm>(make(CLSID_KyBoundForm), IID_IKyBoundForm);
  f->polyline() = w->polyline();
  for (IKyEntity* e : {static_cast<IKyEntity*>(w), static_cast<IKyEntity*>(f)}) {
    MObjPtr<IKyrStream> whole = newStream();
    ASSERT_EQ(e->onWrite(whole), S_OK);
    for (int n = 0; n < 12; ++n) {
      MObjPtr<IKyrStream> s = newStream();
      s->setFailAfterPuts(n);
      const HRESULT hr = e->onWrite(s);
      if (hr == S_OK) break;  // more puts allowed than the record makes
      EXPECT_TRUE(FAILED(hr)) << n;
    }
  }
}
