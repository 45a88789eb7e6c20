// Distribution ranges: placement on a picked rod, the add-bound flow, grip drags, the stored block,
// the unit-scaled properties and the arrowhead strokes.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrparser/NamedParserVal.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/IKyPropertySource.h"
#include "range/KyRange.h"
#include "vesk_fixture.h"

namespace {

class RangeTest : public VeskTest {
 protected:
  CKyRange* range(bool inDocument = false) {
    return dynamic_cast<CKyRange*>(as<IKyRange>(make(CLSID_KyRange, inDocument), IID_IKyRange));
  }
  // A range placed on the rod (0,0)-(100,0) picked at (50,0): first bound at the cursor, second
  // bound answered with a point or with Enter.
  CKyRange* placed(bool secondBound) {
    IKyObject* rod = m_rod = line({0, 0, 0}, {100, 0, 0});
    CKyRange* r = range();
    queue.pick(rod->ID(), {50, 0, 0});
    queue.point({40, 20, 0});
    if (secondBound)
      queue.point({45, -15, 0});
    else
      queue.enter();
    EXPECT_EQ(r->interactiveEdit(0, nullptr), S_OK);
    return r;
  }
  IKyObject* m_rod = nullptr;
};

MObjPtr<IKyrStream> newStream() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

}  // namespace

TEST_F(RangeTest, PlacedOnAPickedRodTheDotFollowsTheFirstBoundAndTheRangeIsLinked) {
  CKyRange* r = placed(true);
  EXPECT_FALSE(r->ID().IsNull());
  EXPECT_NEAR_POINT(r->getRodPoint(), KyGePoint3d(40, 0, 0));
  EXPECT_NEAR_POINT(r->getFirstBound(), KyGePoint3d(40, 20, 0));
  EXPECT_NEAR_POINT(r->getSecondBound(), KyGePoint3d(40, -15, 0));
  EXPECT_NEAR(r->getRangeLength(), 35.0, 1e-9);
  EXPECT_NEAR(r->getRodLength(), 100.0, 1e-9);
  EXPECT_EQ(r->getArrowMode(), 1);
  EXPECT_FALSE(r->rodLink().targetId().IsNull());
  // The linked rod moves up by 5: the whole range follows, its length kept.
  as<IKyLine>(m_rod, IID_IKyLine)->set({0, 5, 0}, {100, 5, 0});
  gpKyObjManager->updateAll();
  EXPECT_NEAR_POINT(r->getRodPoint(), KyGePoint3d(40, 5, 0));
  EXPECT_NEAR_POINT(r->getFirstBound(), KyGePoint3d(40, 25, 0));
  EXPECT_NEAR(r->getRangeLength(), 35.0, 1e-9);
}

TEST_F(RangeTest, WithLinkingOffThePlacedRangeHasNoLink) {
  KYRVariant off(false);
  gpKyDefParamManager->setValue(KyParamRef(1049), off, KYR_STD_CUSTOM);
  CKyRange* r = placed(true);
  gpKyDefParamManager->resetValue(KyParamRef(1049), KYR_STD_CUSTOM);
  EXPECT_TRUE(r->rodLink().targetId().IsNull());
}

TEST_F(RangeTest, OneBoundPlacedThenTheAddBoundFlowAsksOnlyForTheSecond) {
  CKyRange* r = placed(false);
  EXPECT_TRUE(r->isSecondBoundMissing());
  EXPECT_NEAR(r->getRangeLength(), 20.0, 1e-9);
  KyGripDataArray grips;
  r->getGrips(grips, 1.0, 2, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(grips.GetSize(), 3);
  EXPECT_EQ(std::wstring(grips[2]->m_sTooltip.c_str()), L"Add range bound");
  EXPECT_NEAR(grips[2]->m_pnt.distanceTo(r->getRodPoint()), 8.0, 1e-9);
  kyrDeleteGrips(grips);

  KyrArray<NamedParserVal> values;
  values.Add(NamedParserVal(L"AddRangeBound", ParserVal(1.0)));
  queue.requests.clear();
  queue.point({70, -10, 0});
  EXPECT_EQ(r->interactiveEdit(1, &values), S_OK);
  ASSERT_EQ(queue.requests.size(), 1u);
  EXPECT_EQ(queue.requests[0].prompt, L"Select point of second bound");
  EXPECT_NEAR_POINT(r->getSecondBound(), KyGePoint3d(40, -10, 0));
  EXPECT_FALSE(r->isSecondBoundMissing());
  EXPECT_NEAR(r->getRangeLength(), 30.0, 1e-9);
  // Both bounds present: nothing is asked.
  EXPECT_EQ(r->interactiveEdit(1, &values), S_FALSE);
}

TEST_F(RangeTest, APickThatIsNoLineOrArcEndsThePlacement) {
  IKyObject* pl = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  CKyRange* r = range();
  queue.pick(pl->ID(), {5, 0, 0});
  EXPECT_EQ(r->interactiveEdit(0, nullptr), E_ABORT);
  EXPECT_TRUE(r->ID().IsNull());
}

TEST_F(RangeTest, ABoundDraggedPartlyAlongTheRodShiftsDotAndOtherBound) {
  CKyRange* r = placed(true);
  kyrIntArray keys;
  keys.Add(1);
  ASSERT_EQ(r->moveGripPointsAt(keys, KyGeVector3d(5, 3, 0), false), S_OK);
  EXPECT_NEAR_POINT(r->getFirstBound(), KyGePoint3d(45, 23, 0));
  EXPECT_NEAR_POINT(r->getRodPoint(), KyGePoint3d(45, 0, 0));
  EXPECT_NEAR_POINT(r->getSecondBound(), KyGePoint3d(45, -15, 0));
  EXPECT_NEAR(r->getRangeLength(), 38.0, 1e-9);
}

TEST_F(RangeTest, UnitScaleShowsTheRodLengthInItsUnit) {
  CKyRange* r = range(true);
  const struct {
    double u;
    double shown;
    const wchar_t* caption;
  } cases[] = {{1000.0, 1.0, L"Rod length, m"}, {1.0, 1000.0, L"Rod length, mm"}, {10.0, 100.0, L"Rod length, "}};
  for (const auto& c : cases) {
    r->setUnitScale(c.u);
    KYRVariant v;
    ASSERT_EQ(r->getProperty(L"RodLength", 0, v), S_OK);
    EXPECT_DOUBLE_EQ(v.GetAsDouble(), c.shown);
    KyPropertyInfo info;
    ASSERT_EQ(r->getPropertyInfo(L"RodLength", info, 0), S_OK);
    EXPECT_EQ(std::wstring(info.m_sCaption.c_str()), c.caption);
  }
  EXPECT_EQ(r->setProperty(L"RangeLength", 0, KYRVariant(5.0)), E_INVALIDARG);
  EXPECT_EQ(r->setRangeStep(0.0), S_OK);
  EXPECT_EQ(r->setRangeStep(-0.001), E_INVALIDARG);
  EXPECT_EQ(r->setArrowMode(2), E_INVALIDARG);
  EXPECT_EQ(r->setRodDirection(KyGeVector3d(0, 0, 0)), E_INVALIDARG);
}

TEST_F(RangeTest, StoredBlockWithAMissingFirstBoundOlderBlocksAndANewerOne) {
  CKyRange* r = range(true);
  r->setRodDirection(KyGeVector3d::kXAxis);
  r->setRodPoint({10, 0, 0});
  r->setFirstBound({10, 0, 0});
  r->setSecondBound({10, -20, 0});
  ASSERT_TRUE(r->isFirstBoundMissing());
  MObjPtr<IKyrStream> s = newStream();
  ASSERT_EQ(r->onWrite(s), S_OK);
  s->seekStart();
  WORD major = 0, minor = 0;
  s->getVersion(major, &minor);
  KyGePoint3d c, first;
  s->getPoint(c);
  s->getPoint(first);
  // The substitute lies beyond the second bound by arrow size + half the point diameter.
  EXPECT_NEAR_POINT(first, KyGePoint3d(10, -23.75, 0));
  s->seekStart();
  CKyRange* back = range();
  ASSERT_EQ(back->onRead(s), S_OK);
  EXPECT_TRUE(back->isFirstBoundMissing());
  EXPECT_NEAR_POINT(back->getFirstBound(), KyGePoint3d(10, 0, 0));
  EXPECT_NEAR(back->getRangeLength(), 20.0, 1e-9);

  const struct {
    WORD major, minor;
    HRESULT result;
  } blocks[] = {{2, 0, S_OK}, {3, 0, S_OK}, {3, 1, S_OK}, {1, 0, E_NOTIMPL}, {4, 0, HRESULT(0x8004BA10)}};
  for (const auto& b : blocks) {
    MObjPtr<IKyrStream> old = newStream();
    old->putVersion(b.major, b.minor);
    old->putPoint({0, 0, 0});
    old->putPoint({0, 5, 0});
    old->putPoint({0, -5, 0});
    old->putVector(KyGeVector3d::kXAxis);
    old->putDword(1);
    if (b.major == 2)
      for (double v : {7.0, -1.0, -1.0}) old->putDouble(v);
    old->writeVersionBlockEnd();
    old->seekStart();
    CKyRange* h = range(true);
    ASSERT_EQ(h->onRead(old), b.result) << b.major << "." << b.minor;
    if (FAILED(b.result)) continue;
    EXPECT_NEAR_POINT(h->getSecondBound(), KyGePoint3d(0, -5, 0));
    EXPECT_DOUBLE_EQ(h->getRangeLength(), 0.0);
    EXPECT_DOUBLE_EQ(h->getArrowSize(), b.major == 2 ? 7.0 : 3.0);
  }
  bool reported = false;
  for (const std::wstring& line : journal(L"context")) reported = reported || line.find(L"KyRange") != std::wstring::npos;
  EXPECT_TRUE(reported);
}

TEST_F(RangeTest, ArrowStrokesOpenAtEighteenHundredthsOfTheArrowSize) {
  CKyRange* r = range();
  r->setRodDirection(KyGeVector3d::kXAxis);
  r->setRodPoint({0, 0, 0});
  r->setFirstBound({0, 10, 0});
  r->setSecondBound({0, 0, 0});
  kyrGeomEntArray parts;
  kyrDrawnParts(r, parts);
  int strokes = 0;
  for (const KyrEntityGeometry& g : parts) {
    if (g.geometryType() != kKyrLine) continue;
    const KyGePoint3d a = g.line()->startPoint(), b = g.line()->endPoint();
    if (near(b, KyGePoint3d(0, 10, 0)) && std::fabs(a.y - 7.0) < 1e-9) {
      EXPECT_NEAR(std::fabs(a.x), 0.54, 1e-9);
      ++strokes;
    }
  }
  EXPECT_EQ(strokes, 2);
  // One bound: the second is missing and the length runs from the dot.
  EXPECT_TRUE(r->isSecondBoundMissing());
  EXPECT_DOUBLE_EQ(r->getRangeLength(), 10.0);
}

// Writes the range's seed of the band records' fuzz target when VESK_BAND_SEEDS names a folder.
TEST_F(RangeTest, WritesFuzzSeed) {
  const char* folder = std::getenv("VESK_BAND_SEEDS");
  if (!folder) GTEST_SKIP() << "VESK_BAND_SEEDS names no folder";
  CKyRange* r = placed(false);
  MObjPtr<IKyrStream> s = newStream();
  ASSERT_EQ(r->onWrite(s), S_OK);
  std::string bytes(1, '\2');
  bytes.append(reinterpret_cast<const char*>(s->buffer()), size_t(s->size()));
  std::ofstream(std::string(folder) + "/range", std::ios::binary) << bytes;
}
