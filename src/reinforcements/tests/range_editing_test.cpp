// Editing a distribution's ranges on finite and infinite paths, with the announced changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distribution/kyRangeEditing.h"
#include "kygel/KyGePlane.h"
#include "distribution/trajectory/kyPolylineTrajectory.h"
#include "distribution/trajectory/kyRayTrajectory.h"

namespace {
struct Names : IKyPropertyObserver {
  void OnPropertyChanged(const wchar_t* name, DWORD kind) override {
    names.emplace_back(name);
    EXPECT_EQ(kind, kyPropsObject);
  }
  std::vector<std::wstring> names;
};

class Editor : public KyRangeEditor {
 public:
  int opened = 0;

 protected:
  void openForWrite() override { ++opened; }
};

class RangeEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    IKyObject* object = nullptr;
    ASSERT_EQ(CreateKyPolylineTrajectory(&object), S_OK);
    path = MObjPtr<KyPolylineTrajectory>(dynamic_cast<KyPolylineTrajectory*>(object), false);
    setLength(1000);
    editor.m_trajectory = path.p;
    editor.m_Ranges.Add(DistributionRange(0, 100, 5));
    editor.addObserver(&names);
  }
  void setLength(double length) {
    const KyGePoint3d ends[] = {{0, 0, 0}, {length, 0, 0}};
    path->setPolyline(kyrPline3d(ends, 2));
  }
  int count(int i = 0) { return editor.m_Ranges.Get(i).GetCount(); }
  MObjPtr<KyPolylineTrajectory> path;
  Editor editor;
  Names names;
};

TEST_F(RangeEditing, FittingKeepsWhatThePathHolds) {
  DistributionRange range = editor.m_Ranges.Get(0);
  range.SetCount(20);
  editor.m_Ranges.Set(0, range);
  EXPECT_EQ(editor.fitToTrajectory(), S_OK);
  EXPECT_EQ(count(), 10);
  EXPECT_EQ(editor.fitToTrajectory(), S_FALSE);
}

TEST_F(RangeEditing, MaximumCountFillsThePath) {
  const struct {
    double length;
    int count;
  } cases[] = {{1000, 11}, {999.995, 11}, {999.5, 10}};
  for (const auto& c : cases) {
    setLength(c.length);
    editor.setCount(0, 5);
    EXPECT_EQ(editor.setMaximumCount(0), S_OK) << c.length;
    EXPECT_EQ(count(), c.count) << c.length;
  }
}

TEST_F(RangeEditing, CountBeyondThePathIsLoweredAndAnnouncedTwice) {
  names.names.clear();
  ASSERT_EQ(editor.setCount(0, 50), S_OK);
  EXPECT_EQ(count(), 11);
  EXPECT_EQ(names.names, (std::vector<std::wstring>{L"Count 1", L"Total", L"Count 1", L"Total"}));
  EXPECT_EQ(editor.setCount(0, 11), S_FALSE);
}

TEST_F(RangeEditing, NewRangesCopyTheLastWithAnIndent) {
  setLength(10000);
  names.names.clear();
  ASSERT_EQ(editor.setRangeCount(3), S_OK);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(editor.m_Ranges.Get(i).GetIndent(), 100);
    EXPECT_EQ(editor.m_Ranges.Get(i).GetStep(), 100);
  }
  EXPECT_EQ(names.names.back(), L"Total");
  EXPECT_EQ(names.names, (std::vector<std::wstring>{L"Step 2", L"Count 2", L"Indent 2", L"Step 3", L"Count 3",
                                                   L"Indent 3", L"Total"}));
  names.names.clear();
  ASSERT_EQ(editor.setRangeCount(1), S_OK);
  EXPECT_EQ(names.names, (std::vector<std::wstring>{L"Total"}));

  Editor fine;
  fine.m_Ranges.Add(DistributionRange(0, 8, 5));
  ASSERT_EQ(fine.setRangeCount(3), S_OK);
  EXPECT_EQ(fine.m_Ranges.Get(2).GetIndent(), 10);
}

TEST_F(RangeEditing, RefusalsChangeNothing) {
  editor.setRangeCount(2);
  const int opened = editor.opened;
  const struct {
    HRESULT got, expected;
  } cases[] = {
      {editor.setIndent(0, 0), S_FALSE},
      {editor.setIndent(0, 5), E_ACCESSDENIED},
      {editor.setIndent(1, 9.9), E_INVALIDARG},
      {editor.setIndent(2, 20), DISP_E_BADINDEX},
      {editor.setLeftIndent(-0.0001), DISP_E_OVERFLOW},
      {editor.setLeftIndent(0.00005), S_FALSE},
      {editor.setRightIndent(-1), DISP_E_OVERFLOW},
      {editor.setInterval(0, 0), E_INVALIDARG},
      {editor.setInterval(-1, 10), DISP_E_BADINDEX},
      {editor.setCount(0, 0), E_INVALIDARG},
      {editor.setRangeCount(0), E_INVALIDARG},
      {editor.setSketchRodDistance(-1, 0), E_INVALIDARG},
      {editor.setSketchRodDistance(10, 5), E_INVALIDARG},
      {editor.fitCount(7, true, true), E_INVALIDARG},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << i;
  EXPECT_EQ(editor.opened, opened);
  EXPECT_EQ(editor.setIndent(1, 9.999995), S_OK);
}

TEST_F(RangeEditing, ReducedIntervalMovesThePathStart) {
  IKyObject* object = nullptr;
  CreateKyRayTrajectory(&object);
  MObjPtr<KyRayTrajectory> ray(dynamic_cast<KyRayTrajectory*>(object), false);
  editor.m_trajectory = ray.p;
  const struct {
    double value, origin;
  } steps[] = {{-30, -30}, {20, 0}, {40, 0}};
  for (const auto& s : steps) {
    ASSERT_EQ(editor.setReducedInterval(s.value), S_OK);
    EXPECT_NEAR(ray->getOrigin().x, s.origin, 1e-9) << s.value;
  }
  ASSERT_EQ(editor.setLeftIndent(15), S_OK);
  EXPECT_NEAR(ray->getOrigin().x, -15, 1e-9);
  // An infinite path never shrinks the run.
  EXPECT_EQ(editor.setCount(0, 500), S_OK);
  EXPECT_EQ(count(), 500);
}

TEST_F(RangeEditing, ShortPathShrinksEndIndentsAndThenFails) {
  editor.setCount(0, 1);
  editor.m_Ranges.SetLeftIndent(20);
  editor.m_Ranges.SetRightIndent(20);
  setLength(30);
  EXPECT_EQ(editor.fitToTrajectory(), S_OK);
  EXPECT_EQ(editor.m_Ranges.GetRightIndent(), 10);
  editor.m_Ranges.SetRightIndent(20);
  setLength(15);
  EXPECT_EQ(editor.fitToTrajectory(), S_OK);
  EXPECT_EQ(editor.m_Ranges.GetRightIndent(), 0);
  EXPECT_EQ(editor.m_Ranges.GetLeftIndent(), 15);

  editor.m_Ranges.SetReducedInterval(50);
  EXPECT_EQ(editor.fitToTrajectory(), E_FAIL);
  EXPECT_EQ(editor.m_Ranges.GetReducedInterval(), 50);
  EXPECT_EQ(editor.m_Ranges.GetLeftIndent(), 0);
}

TEST_F(RangeEditing, CountOnAPathTooShortIsOne) {
  setLength(5);
  editor.m_Ranges.SetLeftIndent(10);
  EXPECT_EQ(editor.fitCount(0, true, true), S_OK);
  EXPECT_EQ(count(), 1);
}
TEST_F(RangeEditing, NewRunAndItsTransformations) {
  EXPECT_EQ(editor.m_Ranges.GetCount(), 1);
  EXPECT_EQ(count(), 5);
  EXPECT_EQ(editor.m_Ranges.GetLength(true), 400);

  editor.m_Ranges.Add(DistributionRange(15, 200, 2));
  KyGeMatrix3d half;
  half.setToScaling(0.5, KyGePoint3d::kOrigin);
  ASSERT_EQ(editor.transformBy(half), S_OK);
  EXPECT_DOUBLE_EQ(editor.m_Ranges.Get(0).GetStep(), 50);
  EXPECT_DOUBLE_EQ(editor.m_Ranges.Get(1).GetStep(), 100);
  EXPECT_DOUBLE_EQ(editor.m_Ranges.Get(1).GetIndent(), 10);
  EXPECT_NEAR(path->getLength(), 500, 1e-9);
  EXPECT_EQ(editor.m_trajectory.GetSide(), 0);

  KyGeMatrix3d turn;
  turn.setToRotation(1.0, KyGeVector3d::kZAxis, KyGePoint3d::kOrigin);
  ASSERT_EQ(editor.transformBy(turn), S_OK);
  EXPECT_EQ(editor.m_trajectory.GetSide(), 0);
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis));
  ASSERT_EQ(editor.transformBy(mirror), S_OK);
  EXPECT_EQ(editor.m_trajectory.GetSide(), 1);

  const int opened = editor.opened;
  EXPECT_EQ(editor.transformBy(KyGeMatrix3d()), S_FALSE);
  EXPECT_EQ(editor.opened, opened);
}
TEST_F(RangeEditing, IndentCaptionsFollowTheRunOnTheDrawing) {
  const struct {
    KyGePoint3d end;
    bool forward;
    const wchar_t *start, *finish;
  } cases[] = {
      {{1000, 0, 0}, true, L"Left indent", L"Right indent"},
      {{1000, 0, 0}, false, L"Right indent", L"Left indent"},
      {{0, 1000, 0}, true, L"Bottom indent", L"Top indent"},
      {{0, -1000, 0}, true, L"Top indent", L"Bottom indent"},
  };
  for (const auto& c : cases) {
    const KyGePoint3d ends[] = {{0, 0, 0}, c.end};
    path->setPolyline(kyrPline3d(ends, 2));
    editor.m_bTrajectoryForward = c.forward;
    EXPECT_EQ(std::wstring(editor.getIndentCaption(true).c_str()), c.start);
    EXPECT_EQ(std::wstring(editor.getIndentCaption(false).c_str()), c.finish);
  }
  const KyGePoint3d bend[] = {{0, 0, 0}, {150, 0, 0}, {150, 1000, 0}};
  path->setPolyline(kyrPline3d(bend, 3));
  editor.m_bTrajectoryForward = true;
  EXPECT_EQ(std::wstring(editor.getIndentCaption(true).c_str()), L"Begin indent");
  EXPECT_EQ(std::wstring(editor.getIndentCaption(false).c_str()), L"End indent");
}
}  // namespace
