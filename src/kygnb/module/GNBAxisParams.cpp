// The axis record of a drilling grid: its normalisation and first tick.
#include <cmath>

#include "GNBInterfaces.h"

namespace {
constexpr double kMinStep = 0.5;
constexpr int kMaxLabelSteps = 10;
}  // namespace

double GNBRound3(double value) {
  double scaled = value / 0.001;
  scaled += value > 0.0 ? 0.500001 : -0.500001;
  return std::trunc(scaled) * 0.001;
}

HRESULT KyGNBAxisParams::Normalize(bool repair) {
  HRESULT result = S_OK;
  from = GNBRound3(from);
  to = GNBRound3(to);
  step = GNBRound3(step);
  if (from > to) {
    result = E_INVALIDARG;
    if (repair) to = from + 1.0;
  }
  if (step < kMinStep || !std::isfinite(step)) step = kMinStep;
  if (labelStep < step || !std::isfinite(labelStep)) {
    result = E_INVALIDARG;
    if (repair) labelStep = step;
  }
  int n = int(std::min(std::trunc(labelStep / step), double(kMaxLabelSteps)));
  if (n <= 0) n = 1;
  if (labelStep != step * n) {
    result = E_INVALIDARG;
    if (repair) labelStep = step * n;
  }
  return repair ? S_OK : result;
}

double KyGNBAxisParams::FirstTick() const {
  if (!(step > 0.0) || !std::isfinite(from / step)) return from;
  const double ratio = std::trunc(from / step);
  if (std::fabs(ratio) > 2147483647.0) return from;
  const int32_t k = int32_t(ratio);
  const double q = step * k;
  return q != from && from > 0.0 ? step * (k + 1) : q;
}
