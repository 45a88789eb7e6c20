// Merging and applying flagged hatches.
#include "manager/HatchMerge.h"

#include <cmath>

namespace {
constexpr double kValueTolerance = 0.00001;
constexpr double kOriginTolerance = 0.0001;

void clearWhen(QDHatchFlagged& record, QDHatchField field, bool differs) {
  if (differs) record.flags[field] = 0;
}
}  // namespace

void MergeHatch(QDHatchFlagged& record, const QD_HatchParams& later) {
  const QD_HatchParams& h = record.hatch;
  clearWhen(record, kQDHatchKind, h.kind != later.kind);
  clearWhen(record, kQDHatchPattern, h.pattern.CompareNoCase(later.pattern.c_str()) != 0);
  clearWhen(record, kQDHatchAngle, std::fabs(h.angle - later.angle) > kValueTolerance);
  clearWhen(record, kQDHatchScale, std::fabs(h.scale - later.scale) > kValueTolerance);
  clearWhen(record, kQDHatchScale2, std::fabs(h.scale2 - later.scale2) > kValueTolerance);
  clearWhen(record, kQDHatchFlag1, h.flag1 != later.flag1);
  clearWhen(record, kQDHatchColour, h.color != later.color);
  clearWhen(record, kQDHatchLineWeight, h.lineWeight != later.lineWeight);
  clearWhen(record, kQDHatchBackground, h.background != later.background);
  if (h.flag2 != later.flag2) {
    record.flags[kQDHatchFlag2] = 0;
    record.flags[kQDHatchOrigin] = 0;
    return;
  }
  clearWhen(record, kQDHatchOrigin,
            std::fabs(h.origin.x - later.origin.x) > kOriginTolerance ||
                std::fabs(h.origin.y - later.origin.y) > kOriginTolerance);
}

void ApplyFlaggedHatch(const QDHatchFlagged& record, QD_HatchParams& hatch) {
  const QD_HatchParams& h = record.hatch;
  const int32_t* f = record.flags;
  if (f[kQDHatchKind]) hatch.kind = h.kind;
  if (f[kQDHatchPattern]) hatch.pattern = h.pattern;
  if (f[kQDHatchAngle]) hatch.angle = h.angle;
  if (f[kQDHatchScale]) hatch.scale = h.scale;
  if (f[kQDHatchScale2]) hatch.scale2 = h.scale2;
  if (f[kQDHatchFlag1]) hatch.flag1 = h.flag1;
  if (f[kQDHatchColour]) hatch.color = h.color;
  if (f[kQDHatchLineWeight]) hatch.lineWeight = h.lineWeight;
  if (f[kQDHatchBackground]) hatch.background = h.background;
  if (f[kQDHatchFlag2]) hatch.flag2 = h.flag2;
  if (f[kQDHatchOrigin]) hatch.origin = h.origin;
}
