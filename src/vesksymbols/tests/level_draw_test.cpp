// The elevation mark's picture, grips, transforms and placement.
#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/KYRGeometry.h"
#include "level/VeskLevelGrips.h"
#include "kyrparser/NamedParserVal.h"
#include "level/VeskLevelSink.h"
#include "level_fixture.h"

namespace {
std::vector<KyGeLineSeg3d> linesOf(const kyrGeomEntArray& parts) {
  std::vector<KyGeLineSeg3d> out;
  for (const KyrEntityGeometry& e : parts)
    if (e.geometryType() == kKyrLine) out.push_back(*e.line());
  return out;
}
}  // namespace

TEST_F(LevelTest, DefaultPictureOfAMark) {
  VeskLevel* m = mark();
  m->setAssociative(false);
  m->setValue(0);
  m->setLeaderPoint(KyGePoint3d(10, 3, 0));
  kyrGeomEntArray parts;
  ASSERT_EQ(kyrDrawnParts(m, parts), S_OK);
  const std::vector<KyGeLineSeg3d> lines = linesOf(parts);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR_POINT(lines[0].startPoint(), KyGePoint3d(0, 0, 0));
  EXPECT_NEAR_POINT(lines[0].endPoint(), KyGePoint3d(11.5, 0, 0)) << "base line to the overhang past the arrow";
  EXPECT_NEAR_POINT(lines[1].endPoint(), KyGePoint3d(10, 6, 0)) << "a short leader grows to the minimum height";
  EXPECT_NEAR_POINT(lines[2].startPoint(), KyGePoint3d(10, 6, 0));
  EXPECT_NEAR(lines[2].endPoint().y, 6.0, 1e-9);
  int arrows = 0;
  for (const KyrEntityGeometry& e : parts)
    if (const kyrArrow* a = e.arrow()) {
      ++arrows;
      EXPECT_NEAR_POINT(a->m_base, KyGePoint3d(10, 0, 0));
      EXPECT_DOUBLE_EQ(a->m_size, 2.0);
    }
  EXPECT_EQ(arrows, 1);
  EXPECT_EQ(texts(parts), std::vector<std::wstring>{L"0,000"});
  const double shelf = lines[2].endPoint().x - 10.0;
  EXPECT_GT(shelf, 0.9 + 1.5) << "the text's width plus the indent and the overhang";
}

TEST_F(LevelTest, LeaderAboveTheMeasuredPointAndFlatTransform) {
  VeskLevel* m = mark();
  m->setLeaderPoint(KyGePoint3d(5, 0, 0));
  m->onTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, 7)));
  EXPECT_DOUBLE_EQ(m->getPosition().z, 0.0);
  EXPECT_DOUBLE_EQ(m->getLeaderPoint().z, 0.0);
  // A leader point straight above P: setLeaderPoint refuses it, the drawing puts the arrow one unit on.
  EXPECT_EQ(m->setLeaderPoint(KyGePoint3d(0, 4, 0)), DISP_E_OVERFLOW);
}

TEST_F(LevelTest, ClickGripsFollowTheAssociativeState) {
  VeskLevel* a = mark();
  a->setAssociative(false);
  a->setValue(0);
  a->setLeaderPoint(KyGePoint3d(10, 3, 0));
  VeskLevel* b = mark(KyGePoint3d(40, 20, 0));
  b->setLeaderPoint(KyGePoint3d(60, 23, 0));
  b->setBaseLevel(a->ID());
  kyrGeomEntArray parts;
  kyrDrawnParts(a, parts);
  KyGripDataArray grips;
  a->getGrips(grips, 1.0, 1, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(grips.GetSize(), 5);
  EXPECT_TRUE(dynamic_cast<KyGripLevelAdd*>(grips[3]));
  EXPECT_TRUE(dynamic_cast<KyGripLevelBase*>(grips[4]));
  EXPECT_NEAR_POINT(grips[3]->m_pnt, KyGePoint3d(10, -4, 0));
  for (int i = 0; i < grips.GetSize(); ++i) delete grips[i];

  KyGripDataArray own;
  b->getGrips(own, 1.0, 1, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(own.GetSize(), 5);
  auto* alignBase = dynamic_cast<KyGripLevelAlign*>(own[3]);
  auto* alignArrow = dynamic_cast<KyGripLevelAlign*>(own[4]);
  ASSERT_TRUE(alignBase && alignArrow);
  EXPECT_NEAR_POINT(alignBase->m_pnt, KyGePoint3d(36, 20, 0)) << "opposite the arrow";
  EXPECT_NEAR_POINT(alignArrow->m_pnt, KyGePoint3d(65.5, 20, 0)) << "beyond the arrow by the overhang and 4 grips";
  ASSERT_EQ(alignArrow->OnCommand(0), S_OK);
  EXPECT_NEAR(b->getLeaderPoint().x, 10.0, 1e-9) << "the arrow under the base mark's arrow";
  ASSERT_EQ(alignBase->OnCommand(0), S_OK);
  EXPECT_NEAR(b->getPosition().x, 0.0, 1e-9) << "the measured point under the base mark's";
  for (int i = 0; i < own.GetSize(); ++i) delete own[i];

  VeskLevel* free = mark();
  KyGripLevelAlign orphan(KyGePoint3d::kOrigin, 5, 0.0, 0, free, L"");
  EXPECT_EQ(orphan.OnCommand(0), E_POINTER);
}

TEST_F(LevelTest, DraggingTheShelfAcrossTheLeaderFlipsTheMark) {
  VeskLevel* m = mark();
  m->setLeaderPoint(KyGePoint3d(10, 3, 0));
  kyrGeomEntArray parts;
  kyrDrawnParts(m, parts);
  KyGripDataArray grips;
  m->getGrips(grips, 1.0, 1, KyGeVector3d::kZAxis, 0);
  KyGripDataArray shelf;
  shelf.Add(grips[1]);
  const KyGePoint3d end = m->shelfEnd();
  m->moveGrips(shelf, KyGePoint3d(0, 10, 0) - end, 0);
  EXPECT_TRUE(m->isFlipped());
  KYRVariant size;
  m->getProperty(L"Size", 0, size);
  EXPECT_DOUBLE_EQ(size.GetAsDouble(), 10.0);
  for (int i = 0; i < grips.GetSize(); ++i) delete grips[i];
}

// "level2": a mark whose base line meets the perpendicular under the base mark's arrow takes its
// arrow there and asks for no text place.
TEST_F(LevelTest, AlignedPlacementTakesTheBaseArrow) {
  VeskLevel* base = mark();
  base->setAssociative(false);
  base->setValue(0);
  base->setLeaderPoint(KyGePoint3d(10, 3, 0));
  VeskLevelSink sink;
  sink.setRunBase(base->ID());
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(CLSID_VeskLevel), false);
  IVeskLevel* m = as<IVeskLevel>(made, IID_IVeskLevel);
  m->setLeaderPoint(KyGePoint3d(10, 1, 0));
  queue.point({0, 40, 0});
  ASSERT_EQ(sink.PlaceLevelAligned(m, KyGePoint3d::kOrigin, 0), S_OK);
  EXPECT_EQ(queue.requests.size(), 1u) << "no text place asked";
  EXPECT_NEAR_POINT(m->getLeaderPoint(), KyGePoint3d(10, 40, 0));
  EXPECT_EQ(m->getBaseLevel(), base->ID());
  EXPECT_EQ(text(m->getValueText()), L"+0,040");
}

TEST_F(LevelTest, PlacementCancelledAtTheFirstPointLeavesNothing) {
  VeskLevelSink sink;
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(CLSID_VeskLevel), false);
  IVeskLevel* m = as<IVeskLevel>(made, IID_IVeskLevel);
  const int32_t before = m_doc->getObjectCount();
  queue.cancel();
  EXPECT_NE(sink.PlaceLevel(m, KyGePoint3d::kOrigin, 1), S_OK);
  EXPECT_EQ(m_doc->getObjectCount(), before);
  EXPECT_TRUE(sink.runBase().IsNull());
}

TEST_F(LevelTest, PlacementFromValuesTurnsAndMovesTheMark) {
  VeskLevel* m = mark();
  m->setAssociative(false);
  m->setValue(0);
  EXPECT_EQ(m->placeObject(1, nullptr), S_OK) << "no value list: nothing to do";

  KyrArray<NamedParserVal> values;
  values.Add(NamedParserVal(L"pntPosition", ParserVal(KyGePoint3d(1, 1, 0))));
  values.Add(NamedParserVal(L"pntPosition", ParserVal(KyGePoint3d(30, 20, 0))));  // the last one counts
  ASSERT_EQ(m->placeObject(1, &values), S_OK);
  EXPECT_NEAR_POINT(m->getZeroPoint(), KyGePoint3d(30, 20, 0));

  KyrArray<NamedParserVal> wrongKind;
  wrongKind.Add(NamedParserVal(L"vecDirection", ParserVal(KyGePoint3d(0, 1, 0))));
  EXPECT_EQ(m->placeObject(1, &wrongKind), E_INVALIDARG);
  EXPECT_NEAR_POINT(m->getZeroPoint(), KyGePoint3d(30, 20, 0)) << "a refused list leaves the mark";

  VeskLevel* turned = mark();
  turned->setLeaderPoint(KyGePoint3d(10, 3, 0));
  KyrArray<NamedParserVal> direction;
  direction.Add(NamedParserVal(L"vecDirection", ParserVal(KyGeVector3d(0, -1, 0))));
  ASSERT_EQ(turned->placeObject(1, &direction), S_OK);
  // The turn is by the angle from the direction to the X axis: a quarter turn anticlockwise here.
  EXPECT_NEAR(turned->getLeaderPoint().x, -3.0, 1e-9);
  EXPECT_NEAR(turned->getLeaderPoint().y, 10.0, 1e-9);
}
