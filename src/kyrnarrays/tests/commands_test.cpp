// The command-line commands "ArArray" and "Opt", and the builder's copies in a drawing.
#include <cmath>

#include "arrays_fixture.h"
#include "kytyp/IKyArrayBuilder.h"
#include "module/ArraysResources.h"

namespace arraystest {
namespace {

using Centres = std::vector<std::pair<double, double>>;

class CommandsTest : public ArraysTest {
 protected:
  // An outline of four lines, 0..w x 0..h.
  void outline(double w, double h) {
    line(0, 0, w, 0);
    line(w, 0, w, h);
    line(w, h, 0, h);
    line(0, h, 0, 0);
  }
  // "ArArray" on the circle: its pick, Enter, the offset, then the step answers already queued.
  void runAreaArray(const kyrWorkID& source, const KyGePoint3d& at) {
    queue.pick(source, at);
    queue.enter();
  }
  size_t messages(const wchar_t* text) {
    size_t n = 0;
    for (const std::wstring& line : printed()) n += line.find(text) != std::wstring::npos;
    return n;
  }
};

TEST_F(CommandsTest, ATypedSquareStepFillsTheOutlineAroundTheIsland) {
  outline(600, 400);
  rect(300, 150, 400, 250);
  const kyrWorkID source = circle(100, 100, 10);
  runAreaArray(source, KyGePoint3d(110, 100, 0));
  queue.number(15);
  queue.text(L"Square");
  queue.number(100, L"100");
  AreaArrayCommand(nullptr);
  // The source stays where it is; no copy near the outline (the offset) and none in the island.
  const Centres expected = {{100, 100}, {100, 200}, {100, 300}, {200, 100}, {200, 200}, {200, 300},
                            {300, 100}, {300, 300}, {400, 100}, {400, 300}, {500, 100}, {500, 200}, {500, 300}};
  EXPECT_EQ(circleCentres(), expected);
}

TEST_F(CommandsTest, RombAndTriangleSteps) {
  outline(1000, 1000);
  const kyrWorkID source = circle(500, 500, 1);
  runAreaArray(source, KyGePoint3d(501, 500, 0));
  queue.number(0);
  queue.text(L"Romb");
  queue.number(100, L"100");
  AreaArrayCommand(nullptr);
  Centres c = circleCentres();
  EXPECT_TRUE(std::count(c.begin(), c.end(), std::make_pair(570.711, 570.711)));
  EXPECT_TRUE(std::count(c.begin(), c.end(), std::make_pair(429.289, 570.711)));
  EXPECT_FALSE(std::count(c.begin(), c.end(), std::make_pair(600.0, 500.0)));

  // A step picked 10 to the right of the centre, kind Triangle: v = (5, 8.660).
  for (const kyrWorkID& id : ids())
    if (MComQIPtr<IKyCircle, &IID_IKyCircle>(object(id).p) && !(id == source)) gpKyObjManager->eraseObject(id);
  runAreaArray(source, KyGePoint3d(501, 500, 0));
  queue.number(0);
  queue.point(KyGePoint3d(510, 500, 0));
  AreaArrayCommand(nullptr);
  c = circleCentres();
  EXPECT_TRUE(std::count(c.begin(), c.end(), std::make_pair(505.0, 508.66)));
  EXPECT_TRUE(std::count(c.begin(), c.end(), std::make_pair(510.0, 500.0)));
}

TEST_F(CommandsTest, TheOffsetKeepsCopiesInsideWhateverItsSign) {
  for (double typed : {5.0, -5.0}) {
    SCOPED_TRACE(typed);
    outline(100, 100);
    const kyrWorkID source = circle(50, 50, 1);
    runAreaArray(source, KyGePoint3d(51, 50, 0));
    queue.number(typed);
    queue.text(L"Square");
    queue.number(47, L"47");
    AreaArrayCommand(nullptr);
    // Nodes 3 and 97 lie closer than 5 to the outline.
    EXPECT_EQ(circleCentres(), (Centres{{50, 50}}));
    for (const kyrWorkID& id : ids()) gpKyObjManager->eraseObject(id);
  }
  // The offset prompt cancelled: no offset, the nodes at 3 and 97 are filled.
  outline(100, 100);
  const kyrWorkID source = circle(50, 50, 1);
  runAreaArray(source, KyGePoint3d(51, 50, 0));
  queue.cancel();
  queue.text(L"Square");
  queue.number(47, L"47");
  AreaArrayCommand(nullptr);
  EXPECT_EQ(circleCentres().size(), 9u);
}

TEST_F(CommandsTest, NothingSelectedOrNoContourMakesNothing) {
  outline(100, 100);
  queue.enter();
  AreaArrayCommand(nullptr);
  EXPECT_EQ(ids().size(), 4u);
  EXPECT_TRUE(printed().empty());

  const kyrWorkID loose = circle(500, 500, 5);
  runAreaArray(loose, KyGePoint3d(505, 500, 0));
  AreaArrayCommand(nullptr);
  EXPECT_EQ(ids().size(), 5u);
  EXPECT_EQ(messages(L"No closed contour around original object."), 1u);
}

TEST_F(CommandsTest, AFillThatMakesNothingSaysWhy) {
  outline(100, 100);
  const kyrWorkID source = circle(50, 50, 1);
  runAreaArray(source, KyGePoint3d(51, 50, 0));
  queue.number(60);
  queue.text(L"Square");
  queue.number(10, L"10");
  AreaArrayCommand(nullptr);
  EXPECT_EQ(ids().size(), 5u);
  EXPECT_EQ(printed().size(), 1u);
}

TEST_F(CommandsTest, AnIslandNearTheOutlineIsNoHole) {
  outline(300, 300);
  rect(5, 100, 50, 200);  // closer than 10 to the outline's box
  const kyrWorkID source = circle(150, 150, 1);
  runAreaArray(source, KyGePoint3d(151, 150, 0));
  queue.number(1);
  queue.text(L"Square");
  queue.number(125, L"125");
  AreaArrayCommand(nullptr);
  const Centres c = circleCentres();
  EXPECT_TRUE(std::count(c.begin(), c.end(), std::make_pair(25.0, 150.0)));
}

TEST_F(CommandsTest, OptDrawsTheAreaAndNotAloneMakesNone) {
  const kyrWorkID a = rect(0, 0, 100, 100), b = rect(50, 50, 150, 150), c = rect(80, 20, 120, 130);
  queue.text(L"Or");
  queue.pick(a, KyGePoint3d(0, 50, 0));
  queue.pick(b, KyGePoint3d(150, 100, 0));
  queue.text(L"Not");
  queue.pick(c, KyGePoint3d(80, 70, 0));
  queue.enter();
  AreaOperationsCommand(nullptr);
  ASSERT_EQ(ids().size(), 4u);
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> area(object(ids().back()).p);
  ASSERT_TRUE(area);
  kyrPline3d drawn;
  area->get(drawn);
  // The union (17500) less the part of the third square inside it (1600 + 3200 - 1000).
  EXPECT_NEAR(std::fabs(drawn.getSignedArea()), 17500 - 3800, 1e-6);

  queue.text(L"Not");
  queue.pick(c, KyGePoint3d(80, 70, 0));
  queue.enter();
  AreaOperationsCommand(nullptr);
  EXPECT_EQ(ids().size(), 4u);
}

TEST_F(CommandsTest, BuildMakesOneUndoStepAndLeavesExcludedCopiesOut) {
  const kyrWorkID source = rect(0, 0, 10, 10);
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(CLSID_KyArrayBuilder, 0), false);
  MComQIPtr<IKyArrayBuilder, &IID_IKyArrayBuilder> builder(made.p);
  ASSERT_TRUE(builder);
  kyrWorkIDArray sources, created;
  sources.Add(source);
  ASSERT_EQ(builder->Rectangular(KyGeVector3d(100, 50, 0), 3, 2, 1), S_OK);
  kyrIntArray excluded;
  excluded.Add(0);
  excluded.Add(4);
  builder->SetExcludedCopies(excluded);
  builder->SetCoverMode(2);
  m_doc->beginUndoStep(L"test");
  ASSERT_EQ(builder->Build(sources, true, &created), S_OK);
  m_doc->endUndoStep();
  EXPECT_EQ(created.GetSize(), 4);
  EXPECT_EQ(ids().size(), 5u);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> copy(object(created[1]).p);
  KYRVariant value;
  ASSERT_EQ(copy->getProperty(L"ArrayCover", kyPropsObject, value), S_OK);
  EXPECT_EQ(value.GetAsInt(), 2);
  ASSERT_EQ(copy->getProperty(L"ArrayCopy", kyPropsObject, value), S_OK);
  EXPECT_EQ(value.GetAsInt(), 2);
  ASSERT_EQ(m_doc->undo(), S_OK);
  EXPECT_EQ(ids().size(), 1u);

  // A preview's copies are kept by the final build; the excluded ones among them go.
  kyrIntArray none;
  builder->SetExcludedCopies(none);
  ASSERT_EQ(builder->Build(sources, true, &created), S_OK);
  ASSERT_EQ(created.GetSize(), 6);
  builder->SetExcludedCopies(excluded);
  ASSERT_EQ(builder->Build(sources, true, &created), S_OK);
  EXPECT_EQ(created.GetSize(), 4);
  EXPECT_EQ(ids().size(), 5u);

  // Without sources or pattern the builder says why.
  MObjPtr<IKyObject> fresh(gpKyObjManager->createObject(CLSID_KyArrayBuilder, 0), false);
  MComQIPtr<IKyArrayBuilder, &IID_IKyArrayBuilder> empty(fresh.p);
  EXPECT_EQ(empty->Build(sources, true, nullptr), E_UNEXPECTED);
  KyrStringW text;
  EXPECT_FALSE(empty->GetLastErrorText(text).IsEmpty());
}

}  // namespace
}  // namespace arraystest
