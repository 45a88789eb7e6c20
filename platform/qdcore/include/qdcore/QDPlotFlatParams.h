// The record of the flat-plotting dialog that the general parameters of a profile keep.
#pragma once

#include "kyrcore/kyrWorkID.h"
#include "qdcore/QDHatchParams.h"

struct PlotFlatDlgParams {
  static constexpr int kSwitchCount = 21;

  kyrWorkIDArray ids;
  kyrWorkID id;
  bool switches[kSwitchCount] = {false, true, false, true, true, false, false, false, true, false, false,
                                 false, false, false, true, true, true, true, true, true, true};
  QD_HatchParams hatches[3];

  // One version block (1.0): the id array, the id, the switches and the three hatches. write answers
  // the stream's first failure; read answers 0 or a negative code and then leaves the record as it was.
  long write(IKyrStream* stream) const;
  long read(IKyrStream* stream);

  bool operator==(const PlotFlatDlgParams& o) const;
  bool operator!=(const PlotFlatDlgParams& o) const { return !(*this == o); }
};
