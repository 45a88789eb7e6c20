// The distribution's texts in the module's string table.
#pragma once

#include "module/rfResources.h"

enum RFDistributionStringId : UINT {
  IDS_RF_INDENT_BEGIN = 2061,
  IDS_RF_INDENT_END = 2065,
  IDS_RF_INDENT_LEFT = 2072,
  IDS_RF_INDENT_RIGHT = 2076,
  IDS_RF_INDENT_TOP = 2445,
  IDS_RF_INDENT_BOTTOM = 2446,
  IDS_RF_MODEL_VIEW = 2177,
};

// Registers the texts once; later calls do nothing.
void RegisterDistributionResources();
