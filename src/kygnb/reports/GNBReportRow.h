// A report row of a profile grid: a report entry with the working fields of the evaluation, its
// stream block, and the captions of its text position and direction.
#pragma once

#include "module/GNBInterfaces.h"

class IKyrStream;
struct GNBReportContext;

struct GNBReportRow : GNBReportEntry {
  // Not stored: the data-output block being filled (not owned), the last evaluated point and the
  // row's line in the block's table.
  GNBReportContext* context = nullptr;
  KyGePoint3d prevPoint;
  int32_t tableRow = -1;

  GNBReportRow() = default;
  // Takes the entry's eight fields; the working fields stay as they are.
  GNBReportRow& operator=(const GNBReportEntry& entry) {
    static_cast<GNBReportEntry&>(*this) = entry;
    return *this;
  }

  HRESULT Write(IKyrStream* stream) const;
  // 0x8004BA10 for a block of a newer major version (nothing more is read, nothing reported).
  HRESULT Read(IKyrStream* stream);
};
typedef KyrArray<GNBReportRow, const GNBReportRow&> GNBReportRowArray;

// The label of the text position (mask 0xF) or direction (mask 0x40) of an entry; empty otherwise.
void GNBTextFlagsCaption(KyrStringW& out, const GNBReportEntry& entry, int32_t mask);
// Sets the position or direction named by a label; any other text changes nothing.
void GNBTextFlagsFromCaption(GNBReportEntry& entry, const wchar_t* text);
