// The specification objects the specification module puts into a drawing, as the requirements
// module reads them: their items and the link number each item carries.
#pragma once

#include "kyrcore/KyObject.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/KYRVariant.h"

// Both the class of the objects and the interface they answer.
inline constexpr IID IID_IKySpecObject = KYR_GUID("00000001-0012-AAAA-AAAA-050B00000000");

// One item as read; the second number is the item's link number after the read.
struct SpecItemRecord {
  int32_t first = -1;
  int32_t linkNumber = -1;
  KYRVariant value;
  KyrStringW text, note;
  int32_t shown = 1, flags = 0;
};

struct IKySpecObject {
  virtual int32_t getItemCount() = 0;
  virtual HRESULT readItem(int32_t index, SpecItemRecord& record) = 0;

 protected:
  ~IKySpecObject() = default;
};

// Finds the specification object holding the linked item and zooms the view to it: 1 when zoomed,
// E_FAIL when the document has no view, 0 when no object holds the item.
HRESULT ShowSpecificationItemImpl(int32_t linkNumber);
