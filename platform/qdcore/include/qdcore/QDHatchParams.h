// The hatch record of plan objects and its stream form.
#pragma once

#include <cstdint>

#include "kyrrt/KyrStringW.h"
#include "qdcore/QDGeometry.h"

// kind: 0 none, 1 solid fill, above 1 a pattern (kind - 1 is the pattern kind handed to the hatch).
struct QD_HatchParams {
  int32_t kind = 0;
  KyrStringW pattern = L"SOLID";
  uint32_t color = 0xFE000000u;
  int32_t lineWeight = -4;
  uint32_t background = 0xFA000000u;
  double angle = 0.0;
  double scale = 1.0;
  double scale2 = 1.0;
  uint8_t flag1 = 0;
  uint8_t flag2 = 0;
  FPoint origin;

  // The record as one version block (1.0). write answers the stream's first failure; read answers
  // 0 or a negative code (E_FAIL for a short or corrupt block, 0x8004BA10 for a newer major) and
  // then leaves the record as it was.
  long write(IKyrStream* stream) const;
  long read(IKyrStream* stream);

  bool operator==(const QD_HatchParams& o) const;
  bool operator!=(const QD_HatchParams& o) const { return !(*this == o); }
};
