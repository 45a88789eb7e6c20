// The rod parameter's bit fields over the platform's geometry parameter.
#include <gtest/gtest.h>

#include "kytyp/IKyrStream.h"
#include "kyRodParam.h"

namespace {

TEST(VeskRodParam, FreshParameterIsAVersionZeroBodyPosition) {
  const VeskRodParam p;
  EXPECT_EQ(p.getVersion(), 0);
  EXPECT_EQ(p.getEnd(), VeskRodParam::kBody);
  EXPECT_EQ(p.getSide(), 0);
  EXPECT_TRUE(p.isCodirectional());
  EXPECT_FALSE(p.isIntermediate());
  EXPECT_EQ(p.getParam(), 0.0);
  EXPECT_EQ(p.codes(), 0u);
}

TEST(VeskRodParam, FieldsKeepTheirBitsAndOnlyTheirLowBits) {
  VeskRodParam p;
  p.setVersion(15);
  EXPECT_EQ(p.getVersion(), 15);
  for (int bad : {16, -1}) {
    p.setVersion(bad);
    EXPECT_EQ(p.getVersion(), 15);
  }
  p.setVersion(1);
  p.setSide(6);
  EXPECT_EQ(p.getSide(), 2);
  p.setEnd(5);
  EXPECT_EQ(p.getEnd(), VeskRodParam::kAnker);
  p.setBegin(true);
  p.setIntermediate(true);
  p.setCodirectional(false);
  EXPECT_EQ(p.codes(), 0x2 << 1 | 0x8 | 0x10 | 0x100 | 0x200 | 0x800);
  p.setCodirectional(false);
  EXPECT_FALSE(p.isCodirectional());
  p.setCodirectional(true);
  EXPECT_EQ(p.codes() & 0x8, 0u);
}

TEST(VeskRodParam, SideSwapsOnlyBetweenTheSurfaces) {
  const struct { int side; bool swapped; int after; } cases[] = {{0, false, 0}, {1, false, 1}, {2, true, 3}, {3, true, 2}};
  for (const auto& c : cases) {
    VeskRodParam p;
    p.setSide(c.side);
    EXPECT_EQ(p.swapSide(), c.swapped);
    EXPECT_EQ(p.getSide(), c.after);
  }
  VeskRodParam twice;
  twice.setSide(2);
  twice.swapSide();
  twice.swapSide();
  EXPECT_EQ(twice.getSide(), 2);
}

TEST(VeskRodParam, VersionZeroRecordsReadTheMiddleBitTheirOwnWay) {
  VeskRodParam old;
  old.setIntermediate(true);
  EXPECT_FALSE(old.isIntermediate());
  EXPECT_FALSE(old.isOnContour());
  old.setSide(1);
  EXPECT_TRUE(old.isOnContour());
  old.setBaseNumbered(true);
  EXPECT_TRUE(old.isBaseNumbered());

  VeskRodParam current;
  current.setVersion(1);
  current.setBaseNumbered(true);
  EXPECT_FALSE(current.isBaseNumbered());
  current.setOnContour(true);
  EXPECT_TRUE(current.isOnContour());
  EXPECT_TRUE(current.isIntermediate());
}

TEST(VeskRodParam, CopiesComparesAndStreamsAsAGeometryParameter) {
  VeskRodParam p;
  p.setVersion(1);
  p.setSide(3);
  p.setEnd(VeskRodParam::kAnker);
  p.setBegin(true);
  p.setCodirectional(false);
  p.setSegment(7);
  p.setParam(123.25);
  const KyGeometryParam asPlain = p;
  EXPECT_TRUE(VeskRodParam(asPlain) == p);

  MObjPtr<IKyrStream> stream(kyrCreateStream(0), false);
  ASSERT_EQ(p.write(stream), S_OK);
  stream->seekStart();
  VeskRodParam back;
  ASSERT_EQ(back.read(stream), S_OK);
  EXPECT_TRUE(back == p);
  EXPECT_EQ(back.codes(), p.codes());
  EXPECT_EQ(back.getSegment(), 7);
  EXPECT_EQ(back.getParam(), 123.25);
}

}  // namespace
