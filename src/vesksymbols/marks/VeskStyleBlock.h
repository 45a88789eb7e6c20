// The "VeskStyle" block every text symbol of the module writes at the start of its record, and
// the per-class counter by which the symbols of a class refresh once after their defaults change.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kyrrt/KyrStringW.h"

class IKyrStream;
struct IKyEntityParams;

// Where a symbol keeps its text style and height: parameter ids of its parameter set.
struct VeskStyleParams {
  int32_t styleId;
  int32_t heightId;
};

// Writes the block in version 3.0: flags 0x06, or 0x07 and no text when the text is empty.
HRESULT VeskWriteStyleBlock(IKyrStream* stream, const KyrStringW& text);
// Reads a block of versions 1 to 3 into text (and, for versions 1 and 2, the style and height into
// params); a block of major 4 or above is reported under "VeskStyle" and answers 0x8004BA10.
// major receives the block's major version.
HRESULT VeskReadStyleBlock(IKyrStream* stream, KyrStringW& text, IKyEntityParams* params, const VeskStyleParams& ids,
                           WORD& major);

// A class's count of changes of its default parameters: the reactor bumps it, each symbol compares
// it with the count it last refreshed at, so one change refreshes each symbol once.
struct VeskDefaultsCounter {
  uint32_t defaultsChanged = 0;
  void bump() { ++defaultsChanged; }
};
