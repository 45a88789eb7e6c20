// The distribution entity: its defaults, faces, transforms, mark and note types and stream record.
#include <gtest/gtest.h>

#include "distribution/kyReplication.h"
#include "distribution/trajectory/kyPolylineTrajectory.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfModuleEntry.h"
#include "testsupport/KyDocumentTest.h"

namespace {
using Distribution::VeskDistribution;

class DistributionEntity : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    ASSERT_EQ(RegisterDistributionClass(), S_OK);
    object = MObjPtr<IKyObject>(gpKyObjManager->createObject(CLSID_ReinforcementDistribution, 0), false);
    ASSERT_TRUE(object);
    dist = dynamic_cast<VeskDistribution*>(object.p);
    ASSERT_TRUE(dist);
  }
  void TearDown() override {
    dist = nullptr;
    object = nullptr;
    UnregisterDistributionClass();
    KyDocumentTest::TearDown();
  }
  // A straight path of the given length along X.
  void givePath(double length) {
    IKyObject* made = nullptr;
    ASSERT_EQ(CreateKyPolylineTrajectory(&made), S_OK);
    MObjPtr<KyPolylineTrajectory> path(dynamic_cast<KyPolylineTrajectory*>(made), false);
    const KyGePoint3d ends[] = {{0, 0, 0}, {length, 0, 0}};
    path->setPolyline(kyrPline3d(ends, 2));
    ASSERT_EQ(dist->setTrajectory(path.p), S_OK);
  }
  MObjPtr<IKyObject> object;
  VeskDistribution* dist = nullptr;
};

TEST_F(DistributionEntity, NewDistributionHasTheDefaults) {
  EXPECT_EQ(dist->getRangeCount(), 1);
  EXPECT_EQ(dist->getCount(0), 5);
  EXPECT_DOUBLE_EQ(dist->getInterval(0), 100.0);
  EXPECT_DOUBLE_EQ(dist->getTotalLength(), 400.0);
  EXPECT_EQ(dist->getTotalCount(), 5);
  EXPECT_EQ(dist->getViewMode(), 0);
  EXPECT_EQ(dist->getMarkType(), 0);
  EXPECT_EQ(dist->getNoteType(), 0);
  EXPECT_TRUE(dist->getTrajectoryDirection());
  EXPECT_TRUE(dist->getDrawSketchBorders());
  EXPECT_TRUE(dist->getObjectsTurnedPerpToTraj());
  EXPECT_TRUE(dist->getSourceParam().targetId().IsNull());
  EXPECT_EQ(dist->entityFlags(), DWORD(2));
  EXPECT_TRUE(dist->getContext());
  EXPECT_TRUE(dist->getDocument());
  EXPECT_EQ(dist->setDocument(nullptr), E_NOTIMPL);
  EXPECT_TRUE(IsEqualIID(dist->getClassID(), IID_IVeskDistribution));
}

TEST_F(DistributionEntity, AnswersItsFaces) {
  void* part = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IKyPropertyObservable, &part), S_OK);
  EXPECT_EQ(part, static_cast<void*>(static_cast<IKyPropertyObservable*>(dist)));
  static_cast<IKyObject*>(static_cast<IKyPropertyObservable*>(dist))->Release();
  ASSERT_EQ(object->QueryInterface(IID_IVeskDistribution, &part), S_OK);
  EXPECT_EQ(part, static_cast<void*>(static_cast<IVeskDistribution*>(dist)));
  dist->Release();
  ASSERT_EQ(object->QueryInterface(IID_IKyCdEntity, &part), S_OK);
  dist->Release();
}

TEST_F(DistributionEntity, TransformScalesStepsAndInnerIndentsOnly) {
  givePath(1000);
  ASSERT_EQ(dist->setRangeCount(2), S_OK);
  ASSERT_EQ(dist->setCount(1, 2), S_OK);
  ASSERT_EQ(dist->setInterval(1, 200), S_OK);
  ASSERT_EQ(dist->setIndent(1, 15), S_OK);
  ASSERT_EQ(dist->setLeftIndent(20), S_OK);
  EXPECT_EQ(dist->onTransform(KyGeMatrix3d()), S_FALSE);
  KyGeMatrix3d half;
  half.setToScaling(0.5);
  ASSERT_EQ(dist->onTransform(half), S_OK);
  EXPECT_DOUBLE_EQ(dist->getInterval(0), 50.0);
  EXPECT_DOUBLE_EQ(dist->getInterval(1), 100.0);
  EXPECT_DOUBLE_EQ(dist->getIndent(0), 0.0);
  EXPECT_DOUBLE_EQ(dist->getIndent(1), 10.0);
  EXPECT_DOUBLE_EQ(dist->getLeftIndent(), 20.0);
}

TEST_F(DistributionEntity, MirrorFlipsTheSideRotationDoesNot) {
  givePath(1000);
  const bool side = dist->getTrajectorySide();
  KyGeMatrix3d turn;
  turn.setToRotation(1.0, KyGeVector3d::kZAxis);
  ASSERT_EQ(dist->onTransform(turn), S_OK);
  EXPECT_EQ(dist->getTrajectorySide(), side);
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGeLine3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis));
  ASSERT_EQ(dist->onTransform(mirror), S_OK);
  EXPECT_NE(dist->getTrajectorySide(), side);
}

TEST_F(DistributionEntity, MarkAndNoteTypesCheckTheirRange) {
  EXPECT_EQ(dist->setMarkType(11), E_INVALIDARG);
  EXPECT_EQ(dist->setMarkType(-1), E_INVALIDARG);
  EXPECT_EQ(dist->setMarkType(0), S_FALSE);
  EXPECT_EQ(dist->setMarkType(10), S_OK);
  EXPECT_EQ(dist->getMarkType(), 10);
  EXPECT_EQ(dist->setNoteType(3), E_INVALIDARG);
  EXPECT_EQ(dist->setNoteType(0), S_FALSE);
  // A chain note needs a straight run; the sketch view takes no notes but the simple one.
  EXPECT_EQ(dist->setNoteType(2), E_INVALIDARG);
  givePath(1000);
  EXPECT_EQ(dist->setNoteType(2), S_OK);
  EXPECT_EQ(dist->getNoteType(), 2);
  EXPECT_EQ(dist->setViewMode(3), S_OK);
  EXPECT_EQ(dist->setNoteType(1), E_INVALIDARG);
}

TEST_F(DistributionEntity, NotificationsAndSketchProperties) {
  EXPECT_EQ(dist->onNotify(256, nullptr), S_OK);
  EXPECT_EQ(dist->onNotify(2048, nullptr), S_OK);
  EXPECT_EQ(dist->onNotify(7, nullptr), E_NOTIMPL);
  kyrIntArray ids;
  EXPECT_EQ(dist->getParameterIds(ids), S_OK);
  EXPECT_EQ(ids.GetSize(), 0);
  _kyrBoundBlock block;
  EXPECT_EQ(dist->getBoundBlock(block), E_FAIL);
  givePath(1000);
  EXPECT_EQ(dist->getBoundBlock(block), S_OK);
  EXPECT_TRUE(block.isValid());
}

TEST_F(DistributionEntity, RecordRoundTripsAndABrokenOneChangesNothing) {
  givePath(1000);
  ASSERT_EQ(dist->setRangeCount(2), S_OK);
  ASSERT_EQ(dist->setLeftIndent(25), S_OK);
  ASSERT_EQ(dist->setRightIndent(35), S_OK);
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(dist->onWrite(s), S_OK);
  s->seek(0, KYRSTREAM_SEEK_BEGIN);
  MObjPtr<IKyObject> other(gpKyObjManager->createObject(CLSID_ReinforcementDistribution, 0), false);
  auto* copy = dynamic_cast<VeskDistribution*>(other.p);
  ASSERT_EQ(copy->onRead(s), S_OK);
  EXPECT_EQ(copy->getRangeCount(), 2);
  EXPECT_DOUBLE_EQ(copy->getLeftIndent(), 25.0);
  EXPECT_DOUBLE_EQ(copy->getRightIndent(), 35.0);
  EXPECT_DOUBLE_EQ(copy->getIndent(1), dist->getIndent(1));

  MObjPtr<IKyrStream> broken(kyrCreateStream(), false);
  broken->putDword(3);
  broken->seek(0, KYRSTREAM_SEEK_BEGIN);
  EXPECT_TRUE(FAILED(copy->onRead(broken)));
  EXPECT_EQ(copy->getRangeCount(), 2);
}

TEST_F(DistributionEntity, SourcesAreFoundThroughTheDistributionFace) {
  IKyObject* line = make(IID_IKyLine);
  KyrArray<MObjPtr<IKyObject>> sources;
  sources.Add(MObjPtr<IKyObject>(line));
  ASSERT_EQ(dist->setSources(sources), S_OK);
  void* part = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IVeskDistribution, &part), S_OK);
  MObjPtr<IKyObject> face(static_cast<IKyObject*>(static_cast<IVeskDistribution*>(part)), false);
  auto* asSources = dynamic_cast<IVeskDistributionSources*>(face.p);
  ASSERT_TRUE(asSources);
  KyrArray<MObjPtr<IKyObject>> found;
  ASSERT_EQ(asSources->getSources(found), S_OK);
  ASSERT_EQ(found.GetSize(), 1);
  EXPECT_TRUE(found[0]->ID() == line->ID());
  // A source outside every document cannot join.
  MObjPtr<IKyObject> loose(gpKyObjManager->createObject(IID_IKyLine, 0), false);
  sources.Add(loose);
  EXPECT_EQ(dist->setSources(sources), E_INVALIDARG);
  ASSERT_EQ(asSources->getSources(found), S_OK);
  EXPECT_EQ(found.GetSize(), 1);
}

TEST_F(DistributionEntity, ViewModesAllowedAndTheSketchNeedsOneStraightSource) {
  givePath(1000);
  for (int32_t mode : {-1, 4}) EXPECT_FALSE(dist->isViewModeAllowed(mode)) << mode;
  for (int32_t mode : {0, 1, 3}) EXPECT_TRUE(dist->isViewModeAllowed(mode)) << mode;
  // No source: no sketch view.
  EXPECT_FALSE(dist->isViewModeAllowed(2));
  EXPECT_EQ(dist->setViewMode(2), E_ACCESSDENIED);
  EXPECT_EQ(dist->getViewMode(), 0);
  EXPECT_EQ(dist->setViewMode(-1), E_ACCESSDENIED);
}

TEST_F(DistributionEntity, SourcesFollowTheFirstItem) {
  givePath(1000);
  ASSERT_EQ(dist->setLeftIndent(100), S_OK);
  IKyObject* line = make(IID_IKyLine);
  auto* seg = face<IKyLine>(line, IID_IKyLine);
  ASSERT_TRUE(seg);
  ASSERT_EQ(seg->set(KyGePoint3d(0, -50, 0), KyGePoint3d(0, 50, 0)), S_OK);
  auto* db = face<IKyDbEntity>(line, IID_IKyDbEntity);
  KyGeometryParam param;
  ASSERT_EQ(db->getParamAtPoint(param, KyGePoint3d(0, -50, 0)), S_OK);
  KyrArray<MObjPtr<IKyObject>> sources;
  sources.Add(MObjPtr<IKyObject>(line));
  ASSERT_EQ(dist->setSources(sources), S_OK);
  // Without a snap parameter nothing moves.
  EXPECT_EQ(dist->moveSourcesToFirstItem(), S_FALSE);
  ASSERT_EQ(dist->setSourceParam(param), S_OK);
  KyGePoint3d first;
  ASSERT_EQ(dist->getItemPos(first, 0, 0), S_OK);
  EXPECT_EQ(dist->moveSourcesToFirstItem(), S_OK);
  KyGePoint3d snap;
  ASSERT_EQ(dist->getSourceSnapPoint(snap), S_OK);
  EXPECT_TRUE(snap.isEqualTo(first)) << snap.x << "," << snap.y;
  EXPECT_EQ(dist->moveSourcesToFirstItem(), S_FALSE);
  // Transforming the distribution in no document leaves its sources where they are.
  KyGeMatrix3d shift;
  shift.setToTranslation(KyGeVector3d(0, 10, 0));
  ASSERT_EQ(dist->onTransform(shift), S_OK);
  ASSERT_EQ(dist->getSourceSnapPoint(snap), S_OK);
  EXPECT_TRUE(snap.isEqualTo(first));
}

TEST_F(DistributionEntity, ItemsAreCopiesOfTheSourcesAndExplodeDrawsThem) {
  givePath(1000);
  ASSERT_EQ(dist->setCount(0, 3), S_OK);
  ASSERT_EQ(dist->setReducedInterval(-30), S_OK);
  IKyObject* line = make(IID_IKyLine);
  face<IKyLine>(line, IID_IKyLine)->set(KyGePoint3d(0, -50, 0), KyGePoint3d(0, 50, 0));
  KyrArray<MObjPtr<IKyObject>> sources;
  sources.Add(MObjPtr<IKyObject>(line));
  ASSERT_EQ(dist->setSources(sources), S_OK);
  kyEntityArrays items;
  ASSERT_EQ(dist->GetItems(items), S_OK);
  ASSERT_EQ(items.GetSize(), 4);
  KyGePoint3d where[4];
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(items[i].GetSize(), 1);
    where[i] = face<IKyLine>(items[i][0], IID_IKyLine)->getStart();
    EXPECT_TRUE(items[i][0]->ID().IsNull());
  }
  EXPECT_NEAR(where[1].x - where[0].x, 100.0, 1e-9);
  // The reduced item stands before the first, yet its copies come last.
  EXPECT_NEAR(where[3].x - where[0].x, -30.0, 1e-9);
  kyrGeomEntArray parts;
  EXPECT_EQ(dist->onExplode(parts), S_OK);
  EXPECT_EQ(parts.GetSize(), 4);
}

TEST_F(DistributionEntity, ContextMenuOffersTheModelView) {
  KyContextMenuItemArray items;
  ASSERT_EQ(dist->getContextMenu(items), S_OK);
  ASSERT_EQ(items.GetSize(), 1);
  EXPECT_TRUE(items[0].m_sCommand == L"rfModelView");
  EXPECT_TRUE(items[0].m_sCaption == L"Specify model view");
}

// Counts how often the entity is opened for writing.
class CountingDistribution : public VeskDistribution {
 public:
  HRESULT writeEnabled() override {
    ++opened;
    return VeskDistribution::writeEnabled();
  }
  int32_t attribute() const { return m_nValue; }
  int opened = 0;
};

TEST_F(DistributionEntity, IdentityOpensNothingAndTheGenericGripMovesAll) {
  MObjPtr<IKyObject> held(static_cast<IVeskDistribution*>(new CountingDistribution()), false);
  auto* counting = dynamic_cast<CountingDistribution*>(held.p);
  EXPECT_EQ(counting->attribute(), 7050);
  EXPECT_EQ(counting->entityFlags(), DWORD(2));
  EXPECT_EQ(counting->onTransform(KyGeMatrix3d()), S_FALSE);
  EXPECT_EQ(counting->opened, 0);
  KyGripDataArray grips;
  KyGripData generic;
  generic.m_id = -1;
  grips.Add(&generic);
  EXPECT_EQ(counting->moveGrips(grips, KyGeVector3d(0, 0, 0), 0), S_FALSE);
  // Not in a document: nothing carries the move.
  EXPECT_EQ(counting->moveGrips(grips, KyGeVector3d(10, 0, 0), 0), E_FAIL);

  IKyObject* line = make(IID_IKyLine);
  face<IKyLine>(line, IID_IKyLine)->set(KyGePoint3d(0, -50, 0), KyGePoint3d(0, 50, 0));
  givePath(1000);
  KyrArray<MObjPtr<IKyObject>> sources;
  sources.Add(MObjPtr<IKyObject>(line));
  ASSERT_EQ(dist->setSources(sources), S_OK);
  ASSERT_GE(gpKyObjManager->addToDocument(object, nullptr), 0);
  ASSERT_TRUE(dist->isInDatabase());
  EXPECT_EQ(dist->moveGrips(grips, KyGeVector3d(0, 0, 0), 0), S_FALSE);
  EXPECT_EQ(dist->moveGrips(grips, KyGeVector3d(10, 0, 0), 0), S_OK);
  KyGePoint3d start = face<IKyLine>(line, IID_IKyLine)->getStart();
  EXPECT_NEAR(start.x, 10.0, 1e-9);
  KyGePoint3d first;
  ASSERT_EQ(dist->getItemPos(first, 0, 0), S_OK);
  EXPECT_NEAR(first.x, 10.0, 1e-9);
}

TEST_F(DistributionEntity, LockerLetsGoWithTheDistribution) {
  KyrTiny::IKyWriteLocker& locker = dist->writeLocker();
  EXPECT_TRUE(locker.lock());
}
}  // namespace
