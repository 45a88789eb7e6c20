// The hatch shared by several objects: which fields stay common, and which the dialog's answer sets.
#include <gtest/gtest.h>

#include "manager/HatchMerge.h"

TEST(HatchMerge, FlagsClearWhereLaterObjectsDiffer) {
  QDHatchFlagged record;
  record.hatch.pattern = L"ANSI31";
  record.hatch.angle = 0.5;
  QD_HatchParams later = record.hatch;
  later.pattern = L"ansi31";
  later.angle = 0.500001;
  later.origin = FPoint(0.00005, 0);
  MergeHatch(record, later);
  for (int f = 0; f < QDHatchFlagged::kFlagCount; ++f) EXPECT_EQ(record.flags[f], 1) << f;

  later.angle = 0.6;
  later.origin = FPoint(0.001, 0);
  later.color = 7;
  MergeHatch(record, later);
  EXPECT_EQ(record.flags[kQDHatchAngle], 0);
  EXPECT_EQ(record.flags[kQDHatchOrigin], 0);
  EXPECT_EQ(record.flags[kQDHatchColour], 0);
  EXPECT_EQ(record.flags[kQDHatchScale], 1);

  // Differing second flags clear the origin too, whatever the origins.
  QDHatchFlagged second;
  QD_HatchParams other = second.hatch;
  other.flag2 = 1;
  MergeHatch(second, other);
  EXPECT_EQ(second.flags[kQDHatchFlag2], 0);
  EXPECT_EQ(second.flags[kQDHatchOrigin], 0);
}

TEST(HatchMerge, OnlyFlaggedFieldsAreApplied) {
  QDHatchFlagged record;
  record.hatch.kind = 3, record.hatch.angle = 45, record.hatch.origin = FPoint(1, 2);
  for (int32_t& f : record.flags) f = 0;
  record.flags[kQDHatchKind] = 1;
  record.flags[kQDHatchOrigin] = 1;
  QD_HatchParams target;
  target.angle = 10;
  ApplyFlaggedHatch(record, target);
  EXPECT_EQ(target.kind, 3);
  EXPECT_DOUBLE_EQ(target.angle, 10);
  EXPECT_TRUE(target.origin == FPoint(1, 2));
}
