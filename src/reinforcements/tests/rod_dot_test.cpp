// The dot snapped to a bar: placing, sliding along it, following it, going with it, its grip, its
// references and its stream records.
#include <gtest/gtest.h>

#include <cmath>

#include "kyDot.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "rod_bar_fixture.h"

namespace {

class DotTest : public rodtest::BarTest {
 protected:
  // A dot of the diameter, in the document, snapped to the bar where the bar answers for the point.
  VeskDot* dot(double diameter, VeskRod* bar, const KyGePoint3d& near) {
    m_keep.emplace_back(gpKyObjManager->createObject(CLSID_ReinforcementDot, 0), false);
    VeskDot* made = VeskDot::FromObject(m_keep.back());
    EXPECT_TRUE(made);
    // A new dot takes the standard's defaults when it enters the document: the diameter comes after.
    EXPECT_GE(gpKyObjManager->addToDocument(m_keep.back(), m_doc), 0);
    made->SetStdClassDiameterAtOnce(rodrecords::kStandard, rodrecords::kClass, diameter);
    if (bar) {
      KyGeometryParam snap;
      EXPECT_EQ(bar->getParamAtPoint(snap, near, 0x332), S_OK);
      // As the dot command does: the bar tells the dot of its changes.
      snap.addReactor(made->ID(), true);
      made->setDotSnap(snap);
    } else {
      made->setPosition(near);
    }
    gpKyObjManager->updateAll();
    return made;
  }
};

#define EXPECT_AT(p, ex, ey)        \
  do {                              \
    EXPECT_NEAR((p).x, (ex), 1e-6); \
    EXPECT_NEAR((p).y, (ey), 1e-6); \
  } while (0)

TEST_F(DotTest, ASnappedDotTouchesItsBarAndSlidesAlongIt) {
  VeskRod* bar = placedBar(10, {0, 0, 0}, {100, 0, 0});
  VeskDot* d = dot(14, bar, {0, 5, 0});
  EXPECT_AT(d->getPosition(), 0, 12);
  EXPECT_EQ(d->setPosition(d->getPosition()), S_FALSE);

  ASSERT_EQ(d->setPosition({50, 50, 0}), S_OK);
  EXPECT_TRUE(d->IsResnapPending());
  gpKyObjManager->updateAll();
  EXPECT_AT(d->getPosition(), 50, 12);
  EXPECT_FALSE(d->IsResnapPending());

  // A translation, then the update: back on the bar at the new place along it.
  KyGeMatrix3d move;
  move.setToTranslation(KyGeVector3d(20, 40, 0));
  ASSERT_EQ(d->transformBy(move), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_AT(d->getPosition(), 70, 12);

  // A thicker dot moves out at once.
  ASSERT_EQ(d->SetDiameter(20), S_OK);
  EXPECT_AT(d->getPosition(), 70, 15);
}

TEST_F(DotTest, TheDotFollowsItsBarAndGoesWithIt) {
  VeskRod* bar = placedBar(10, {0, 0, 0}, {100, 0, 0});
  VeskDot* d = dot(14, bar, {0, 5, 0});
  // Both vertex grips of the bar moved up by 30: the dot on it follows.
  kyrIntArray both;
  both.Add(0);
  both.Add(1);
  ASSERT_GE(bar->moveGripPointsAt(both, KyGeVector3d(0, 30, 0)), 0);
  gpKyObjManager->updateAll();
  EXPECT_AT(d->getPosition(), 0, 42);
  // One of them: the dot stays square to the tilted bar at its start.
  kyrIntArray first;
  first.Add(0);
  ASSERT_GE(bar->moveGripPointsAt(first, KyGeVector3d(0, 30, 0)), 0);
  gpKyObjManager->updateAll();
  const double tilt = std::atan2(30.0, 100.0);
  EXPECT_AT(d->getPosition(), 12 * std::sin(tilt), 60 + 12 * std::cos(tilt));

  const kyrWorkID dotId = d->ID();
  ASSERT_EQ(gpKyObjManager->eraseObject(object(bar)->ID()), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_FALSE(MObjPtr<IKyObject>(gpKyObjManager->getObject(dotId), false));
}

TEST_F(DotTest, TheGripMovesTheDotAndSnapsItToTheBarUnderTheCursor) {
  VeskRod* first = placedBar(10, {0, 0, 0}, {100, 0, 0});
  VeskRod* second = placedBar(10, {0, 100, 0}, {100, 100, 0});
  VeskDot* d = dot(14, first, {0, 5, 0});
  KyGripDataArray grips;
  ASSERT_EQ(d->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0), S_OK);
  ASSERT_EQ(grips.GetSize(), 1);
  EXPECT_AT(grips[0]->m_pnt, 0, 12);
  EXPECT_EQ(grips[0]->m_color, 0xFFBF00u);

  KyPickResult drag;
  drag.m_point = KyGePoint3d(40, 95, 0);
  drag.m_id = object(second)->ID();
  ASSERT_EQ(grips[0]->OnPick(drag), S_OK);
  ASSERT_EQ(d->moveGrips(grips, drag.m_point - grips[0]->m_pnt, 0), S_OK);
  EXPECT_EQ(d->getDotSnap().targetId(), object(second)->ID());
  EXPECT_AT(d->getPosition(), 40, 88);
  EXPECT_TRUE(kyrHasGeometryReactor(object(second)->ID(), d->ID()));
  EXPECT_FALSE(kyrHasGeometryReactor(object(first)->ID(), d->ID()));
  kyrDeleteGrips(grips);

  // Without a grip of the dot nothing moves.
  KyGripDataArray none;
  EXPECT_EQ(d->moveGrips(none, KyGeVector3d(1, 0, 0), 0), S_FALSE);
}

TEST_F(DotTest, ReferencesToTheCentreAndTheContour) {
  VeskDot* d = dot(10, nullptr, {10, 10, 0});
  KyGeometryParam centre, contour;
  ASSERT_EQ(d->getGeometryParamAtPoint(centre, {10, 10, 0}), S_OK);
  EXPECT_FALSE(VeskRodParam(centre).isOnContour());
  EXPECT_EQ(centre.targetId(), d->ID());
  ASSERT_EQ(d->getGeometryParamAtPoint(contour, {10, 15, 0}), S_OK);
  EXPECT_TRUE(VeskRodParam(contour).isOnContour());
  EXPECT_NEAR(VeskRodParam(contour).getParam(), M_PI / 2, 1e-9);
  KyGePoint3d back;
  ASSERT_EQ(d->getPointAtGeometryParam(back, contour), S_OK);
  EXPECT_AT(back, 10, 15);
  EXPECT_EQ(d->getGeometryParamAtPoint(contour, {10, 16, 0}), E_FAIL);

  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGeLine3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis));
  ASSERT_EQ(d->transformBy(mirror), S_OK);
  EXPECT_TRUE(d->IsFlipped());
  EXPECT_EQ(d->transformBy(KyGeMatrix3d::kIdentity), S_FALSE);
}

TEST_F(DotTest, DrawsAFilledCircle) {
  VeskDot* d = dot(10, nullptr, {0, 0, 0});
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  ASSERT_EQ(d->onDraw(builder), S_OK);
  EXPECT_EQ(builder->getGeometry().GetSize(), 2);  // the fill and the outline
  EXPECT_EQ(d->cachedGeometry().GetSize(), 1);
}

TEST_F(DotTest, TheRecordComesBackAndANewerOneIsRefused) {
  VeskRod* bar = placedBar(10, {0, 0, 0}, {100, 0, 0});
  VeskDot* d = dot(14, bar, {30, -5, 0});
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(d->onWrite(s), S_OK);
  s->seek(0, KYRSTREAM_SEEK_BEGIN);
  VeskDot copy;
  ASSERT_EQ(copy.onRead(s), S_OK);
  EXPECT_AT(copy.getPosition(), 30, -12);
  EXPECT_TRUE(copy.getDotSnap() == d->getDotSnap());
  EXPECT_EQ(copy.GetDiameter(), 14);
  EXPECT_FALSE(copy.IsResnapPending());

  MObjPtr<IKyrStream> newer(kyrCreateStream(), false);
  newer->putVersion(4, 0, 0);
  newer->seek(0, KYRSTREAM_SEEK_BEGIN);
  EXPECT_EQ(copy.onRead(newer), HRESULT(0x8004BA10));
}

}  // namespace

namespace {

TEST_F(DotTest, OlderRecordsGiveCentreSnapAndRebarData) {
  VeskRod* bar = placedBar(10, {0, 0, 0}, {100, 0, 0});
  KyGeometryParam snap;
  ASSERT_EQ(bar->getParamAtPoint(snap, {50, -5, 0}, 0x332), S_OK);
  const struct {
    WORD major, minor, revision;
  } records[] = {{1, 0, 0}, {1, 1, 0}, {1, 0, 2}, {2, 0, 3}, {2, 0, 4}};
  for (const auto& r : records) {
    MObjPtr<IKyrStream> s(kyrCreateStream(), false);
    if (r.major == 1) {
      rodrecords::writeDot1(s, r.minor, r.revision, {50, -20, 0}, snap);
    } else {
      rodrecords::Flat2 flat;
      flat.minor = r.minor;
      flat.revision = r.revision;
      flat.flags = 0x80;
      flat.diameter = 14;
      flat.snap = snap;
      flat.point = {50, -20, 0};
      flat.direction = {0, 1, 0};
      flat.flipped = true;
      rodrecords::writeFlat2(s, flat);
    }
    s->seek(0, KYRSTREAM_SEEK_BEGIN);
    VeskDot dot;
    const std::string name = std::to_string(r.major) + "." + std::to_string(r.minor) + "." + std::to_string(r.revision);
    ASSERT_EQ(dot.onRead(s), S_OK) << name;
    EXPECT_AT(dot.getPosition(), 50, -20);
    EXPECT_TRUE(dot.getDotSnap() == snap) << name;
    EXPECT_EQ(dot.GetDiameter(), 14) << name;
    EXPECT_TRUE(dot.IsResnapPending()) << name;  // the first update puts it on its bar
    const bool turned = r.major == 2 && r.revision >= 4;
    EXPECT_EQ(dot.IsFlipped(), turned) << name;
    EXPECT_NEAR(dot.getDirection().y, turned ? 1 : 0, 1e-12) << name;
  }
}

}  // namespace
