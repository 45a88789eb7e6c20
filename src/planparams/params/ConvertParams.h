// Turning an older stored record into a current plan block.
#pragma once

#include <cstdint>

#include "qdparams/QDParamsRecords.h"

// Fills the block with the built-in defaults, then, when the buffer holds an older record, copies the
// fields that record carries into it. true when the buffer was converted.
bool ConvertLegacyParams(const void* data, uint32_t length, QDPlanParams& params);
