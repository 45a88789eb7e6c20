// End-marker anchors: the command on a line, a closed polyline, an anchor and another kind; the
// marker shapes; the stored block; the "LW" list; the end-marker group.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "anchor/KyMAnchor.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyrStream.h"
#include "vesk_fixture.h"

namespace {

class AnchorTest : public VeskTest {
 protected:
  CKyMAnchor* anchor(std::initializer_list<KyGePoint3d> points, bool inDocument = true) {
    CKyMAnchor* a = dynamic_cast<CKyMAnchor*>(as<IKyMAnchor>(make(CLSID_KyMAnchor, inDocument), IID_IKyMAnchor));
    for (const KyGePoint3d& v : points) a->polyline().addVertex(v);
    return a;
  }
  // Anchors in the document after one run of the command on the object picked at `at`.
  std::vector<IKyMAnchor*> runOn(const KyGePoint3d& at, const kyrWorkID& id) {
    queue.pick(id, at);
    AnchorCommand();
    std::vector<IKyMAnchor*> found;
    kyrWorkIDArray all;
    m_doc->getObjectIds(all);
    for (const kyrWorkID& w : all)
      if (IKyMAnchor* a = as<IKyMAnchor>(gpKyObjManager->getObject(w), IID_IKyMAnchor)) found.push_back(a);
    return found;
  }
  static bool alive(const kyrWorkID& id) {
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
    return o.p != nullptr;
  }
};

// Polyline primitives and fills as "kind: x,y x,y ..." of their vertices.
std::vector<kyrPline3d> outlines(IKyEntity* e, int kind) {
  kyrGeomEntArray parts;
  kyrDrawnParts(e, parts);
  std::vector<kyrPline3d> out;
  for (const KyrEntityGeometry& g : parts)
    if (g.geometryType() == kind && g.pline()) out.push_back(*g.pline());
  return out;
}

}  // namespace

TEST_F(AnchorTest, APickedLineBecomesAnAnchorWithTheHookAtItsStart) {
  IKyObject* l = line({0, 0, 0}, {10, 0, 0});
  as<IKyDbEntity>(l, IID_IKyDbEntity)->setLineWeight(25);
  const kyrWorkID id = l->ID();
  const std::vector<IKyMAnchor*> made = runOn({5, 0, 0}, id);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FALSE(alive(id));
  IKyMAnchor* a = made[0];
  ASSERT_EQ(a->polyline().numVerts(), 2);
  EXPECT_NEAR_POINT(a->polyline().getPointAt(1), KyGePoint3d(10, 0, 0));
  EXPECT_EQ(a->getStartShape(), 4);
  EXPECT_EQ(a->getEndShape(), 0);
  // A picked line of 0.25 mm strokes the markers 0.25 wide at scale 1, as an explicit weight would.
  const std::vector<kyrPline3d> lines = outlines(a, kKyrPolyline);
  ASSERT_EQ(lines.size(), 2u);
  double w0 = 0.0, w1 = 0.0;
  ASSERT_TRUE(lines[1].getWidthsAt(0, w0, w1));
  EXPECT_DOUBLE_EQ(w0, 0.25);
}

TEST_F(AnchorTest, AClosedPolylineGivesAnOpenCopyAndAnAnchorIsReplaced) {
  IKyObject* pl = polyline({{0, 0, 0}, {20, 0, 0}, {20, 20, 0}}, true);
  std::vector<IKyMAnchor*> made = runOn({10, 0, 0}, pl->ID());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FALSE(made[0]->polyline().isClosed());
  EXPECT_EQ(made[0]->polyline().numVerts(), 3);
  made[0]->setEndShape(7);
  const kyrWorkID old = made[0]->ID();
  made = runOn({10, 0, 0}, old);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FALSE(made[0]->ID() == old);
  EXPECT_EQ(made[0]->getEndShape(), 0) << "the run's settings, not the picked anchor's";
  EXPECT_EQ(made[0]->polyline().numVerts(), 3);
}

TEST_F(AnchorTest, AnObjectOfAnotherKindEndsTheCommandWithNothingErased) {
  IKyObject* c = circle({0, 0, 0}, 5);
  EXPECT_TRUE(runOn({5, 0, 0}, c->ID()).empty());
  EXPECT_TRUE(alive(c->ID()));
}

TEST_F(AnchorTest, MarkerShapes) {
  CKyMAnchor* a = anchor({{0, 0, 0}, {100, 0, 0}});
  // The hook of family 0 shape 4: half circle to (0,-3), then the leg to (3.5,-3).
  std::vector<kyrPline3d> lines = outlines(a, kKyrPolyline);
  ASSERT_EQ(lines.size(), 2u);
  const kyrPline3d& hook = lines[1];
  ASSERT_EQ(hook.numVerts(), 3);
  EXPECT_DOUBLE_EQ(hook.getBulgeAt(0), 1.0);
  EXPECT_NEAR_POINT(hook.getPointAt(1), KyGePoint3d(0, -3, 0));
  EXPECT_NEAR_POINT(hook.getPointAt(2), KyGePoint3d(3.5, -3, 0));

  // The open arrow of family 1 shape 2 at the end.
  a->setStartShape(0);
  a->setEndFamily(1);
  a->setEndShape(2);
  lines = outlines(a, kKyrPolyline);
  ASSERT_EQ(lines.size(), 2u);
  const double h = 3 * std::tan(0.17453292519943295);
  EXPECT_NEAR_POINT(lines[1].getPointAt(0), KyGePoint3d(97, h, 0));
  EXPECT_NEAR_POINT(lines[1].getPointAt(1), KyGePoint3d(100, 0, 0));
  EXPECT_NEAR_POINT(lines[1].getPointAt(2), KyGePoint3d(97, -h, 0));

  // Shape 5 of family 1: two solid fills at each end.
  a->setStartFamily(1);
  a->setStartShape(5);
  a->setEndShape(5);
  kyrGeomEntArray parts;
  kyrDrawnParts(a, parts);
  int fills = 0;
  for (const KyrEntityGeometry& g : parts) fills += g.geometryType() == kKyrHatch ? 1 : 0;
  EXPECT_EQ(fills, 4);

  // Shape 14 of family 0: the extension of B + 1.5 A and three slashes.
  a->setStartShape(0);
  a->setEndFamily(0);
  a->setEndShape(14);
  lines = outlines(a, kKyrPolyline);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NEAR_POINT(lines[1].getPointAt(1), KyGePoint3d(108, 0, 0));
  for (int i = 0; i < 3; ++i) {
    const KyGePoint3d mid = lines[2 + i].getPointAt(0) + (lines[2 + i].getPointAt(1) - lines[2 + i].getPointAt(0)) * 0.5;
    EXPECT_NEAR_POINT(mid, KyGePoint3d(103.5 + 1.5 * i, 0, 0));
  }
}

TEST_F(AnchorTest, SizesLineWeightListAndStoredBlock) {
  CKyMAnchor* a = anchor({{0, 0, 0}, {10, 0, 0}});
  a->setA1(5.0);
  EXPECT_DOUBLE_EQ(a->getA1(), 5.0);
  a->setA1(-2.0);
  EXPECT_DOUBLE_EQ(a->getA1(), 3.0);
  a->setLineWeight(25);
  KYRVariant v;
  EXPECT_EQ(a->getProperty(L"LW", 0, v), HRESULT(0x0004BA07));
  EXPECT_EQ(v.GetAsInt(), 8);
  EXPECT_EQ(a->setProperty(L"LW", 0, KYRVariant(int32_t(25))), E_INVALIDARG);
  EXPECT_EQ(a->setProperty(L"LW", 0, KYRVariant(int32_t(0))), S_OK);
  EXPECT_EQ(a->getLineWeight(), -4);
  KyPropertyInfo info;
  ASSERT_EQ(a->getPropertyInfo(L"LW", info, 0), S_OK);
  ASSERT_EQ(info.m_vChoices.GetSize(), 25);

  a->setEndFamily(1);
  a->setEndShape(9);
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(a->onWrite(s), S_OK);
  s->seekStart();
  CKyMAnchor* back = anchor({});
  ASSERT_EQ(back->onRead(s), S_OK);
  EXPECT_EQ(back->getEndShape(), 9);
  EXPECT_EQ(back->getEndFamily(), 1);
  EXPECT_EQ(back->polyline().numVerts(), 2);

  for (WORD major : {2, 4}) {
    MObjPtr<IKyrStream> old(kyrCreateStream(), false);
    CKyPolylineBasedEntity base;
    base.onWrite(old);
    old->putVersion(major, 0);
    for (int i = 0; i < 2; ++i) old->putDword(1);
    if (major == 2)
      for (double d : {4.0, 5.0, 6.0, 7.0}) old->putDouble(d);
    for (int i = 0; i < 4; ++i) old->putDword(0);
    old->writeVersionBlockEnd();
    old->seekStart();
    CKyMAnchor* h = anchor({});
    ASSERT_EQ(h->onRead(old), major == 2 ? S_OK : HRESULT(0x8004BA10));
    if (major == 2) {
      EXPECT_DOUBLE_EQ(h->getB1(), 5.0);
      EXPECT_DOUBLE_EQ(h->getB2(), 7.0);
    }
  }
}

TEST_F(AnchorTest, TheEndMarkerGroupHoldsSixValuesWithNumberedSizeCaptions) {
  const std::vector<int32_t> ids = gpKyDefParamManager->getGroupParams(L"17002");
  ASSERT_EQ(ids, (std::vector<int32_t>{18009, 18010, 18007, 18012, 18008, 18013}));
  const wchar_t* const captions[] = {L"Size A1", L"Size A2", L"Size B1", L"Size B2"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gpKyDefParamManager->findParam(ids[2 + i])->caption, captions[i]);
  EXPECT_EQ(gpKyDefParamManager->findParam(18009)->standardsMask, 2u);
  EXPECT_EQ(gpKyDefParamManager->findParam(18003)->standardsMask, 4095u);
  EXPECT_EQ(gpKyNativeGate->getClassProperties(IID_IKyMAnchor).size(), 4u);
}

// Writes the anchor's seed of the band records' fuzz target when VESK_BAND_SEEDS names a folder.
TEST_F(AnchorTest, WritesFuzzSeed) {
  const char* folder = std::getenv("VESK_BAND_SEEDS");
  if (!folder) GTEST_SKIP() << "VESK_BAND_SEEDS names no folder";
  CKyMAnchor* a = anchor({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  a->setEndFamily(1);
  a->setEndShape(5);
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(a->onWrite(s), S_OK);
  std::string bytes(1, '\3');
  bytes.append(reinterpret_cast<const char*>(s->buffer()), size_t(s->size()));
  std::ofstream(std::string(folder) + "/anchor", std::ios::binary) << bytes;
}
