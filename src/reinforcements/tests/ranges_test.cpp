// The range list of a distribution: item numbering, distances, lengths and the range block.
#include <gtest/gtest.h>

#include <vector>

#include "distribution/kyRanges.h"
#include "trajectory_streams.h"

namespace {
// Left indent 50, ranges (3 at 100) and (2 at 150 after 200), right indent 20.
KyRanges example(double reduced) {
  KyRanges r;
  r.SetLeftIndent(50);
  r.Add(DistributionRange(0, 100, 3));
  r.Add(DistributionRange(200, 150, 2));
  r.SetReducedInterval(reduced);
  r.SetRightIndent(20);
  return r;
}

std::vector<double> distances(const KyRanges& r) {
  std::vector<double> out;
  for (int n = 0; n < r.GetItemCount(); ++n) out.push_back(r.GetItemDistance(n));
  return out;
}

TEST(Ranges, ReducedIntervalAtEitherEnd) {
  const KyRanges after = example(30);
  EXPECT_EQ(after.GetItemCount(), 6);
  EXPECT_EQ(after.GetReducedItemIndex(), 5);
  EXPECT_EQ(distances(after), (std::vector<double>{50, 150, 250, 450, 600, 630}));
  EXPECT_DOUBLE_EQ(after.GetLength(false), 580);
  EXPECT_DOUBLE_EQ(after.GetLength(true), 650);

  const KyRanges before = example(-30);
  EXPECT_EQ(before.GetItemCount(), 6);
  EXPECT_EQ(before.GetReducedItemIndex(), 0);
  EXPECT_EQ(distances(before), (std::vector<double>{50, 80, 180, 280, 480, 630}));
  EXPECT_DOUBLE_EQ(before.GetItemDistance(1, 1), 630);
  EXPECT_DOUBLE_EQ(before.GetLength(true), 650);
}

TEST(Ranges, TinyReducedIntervalIsNoItemButCountsInLength) {
  KyRanges r = example(0.00001);
  EXPECT_EQ(r.GetItemCount(), 5);
  EXPECT_EQ(r.GetReducedItemIndex(), -1);
  EXPECT_DOUBLE_EQ(r.GetItemDistance(0), 50);
  EXPECT_DOUBLE_EQ(r.GetLength(false), 550.00001);
}

TEST(Ranges, MissingItemsAreMinusOne) {
  const KyRanges r = example(0);
  EXPECT_EQ(r.GetItemDistance(-1), -1);
  EXPECT_EQ(r.GetItemDistance(5), -1);
  EXPECT_EQ(r.GetItemDistance(0, 3), -1);
  EXPECT_EQ(r.GetItemDistance(2, 0), -1);

  KyRanges single;
  single.Add(DistributionRange(0, 100, 1));
  single.SetLeftIndent(7);
  single.SetRightIndent(3);
  EXPECT_EQ(single.GetItemCount(), 1);
  EXPECT_DOUBLE_EQ(single.GetItemDistance(0), 7);
  EXPECT_DOUBLE_EQ(single.GetLength(false), 0);
  EXPECT_DOUBLE_EQ(single.GetLength(true), 10);
}

TEST(Ranges, SketchRodStandsAtTheMiddleUnlessItFits) {
  const struct {
    double stored;
    double expected;
  } cases[] = {{-1, 200}, {350, 200}, {300, 300}, {0, 0}};
  for (const auto& c : cases) {
    KyRanges r;
    DistributionRange range(0, 100, 4);
    range.SetSketchRodDistance(c.stored);
    r.Add(range);
    EXPECT_DOUBLE_EQ(r.GetSketchRodDistance(0), c.expected) << c.stored;
  }
  const int middles[] = {0, 1, 2, 2, 3, 3, 4};
  for (int count = 1; count <= 7; ++count) {
    KyRanges r;
    r.Add(DistributionRange(0, 10, count));
    EXPECT_DOUBLE_EQ(r.GetSketchRodDistance(0), 10.0 * middles[count - 1]) << count;
  }
  EXPECT_LT(KyRanges().GetSketchRodDistance(0), 0);
}

TEST(Ranges, RangeBlockRoundTripsAndReadsOlderOnes) {
  DistributionRange range(120, 80, 7);
  range.SetSketchRodDistance(160);
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(range.Write(s.p), S_OK);
  s->seek(0, KYRSTREAM_SEEK_BEGIN);
  DistributionRange back;
  ASSERT_EQ(back.Read(s.p), S_OK);
  EXPECT_EQ(back.GetCount(), 7);
  EXPECT_EQ(back.GetIndent(), 120);
  EXPECT_EQ(back.GetStep(), 80);
  EXPECT_EQ(back.GetSketchRodDistance(), 160);

  MObjPtr<IKyrStream> older(kyrCreateStream(), false);
  older->putVersion(1, 0);
  older->putDword(4);
  older->putDouble(10);
  older->putDouble(25);
  older->writeVersionBlockEnd();
  older->seek(0, KYRSTREAM_SEEK_BEGIN);
  DistributionRange old;
  ASSERT_EQ(old.Read(older.p), S_OK);
  EXPECT_EQ(old.GetCount(), 4);
  EXPECT_EQ(old.GetIndent(), 10);
  EXPECT_EQ(old.GetStep(), 25);
  EXPECT_EQ(old.GetSketchRodDistance(), -1);

  auto newer = trajectorytest::emptyBlock(2);
  EXPECT_EQ(old.Read(newer.p), E_FAIL);
  EXPECT_EQ(old.GetCount(), 4);
}
}  // namespace
