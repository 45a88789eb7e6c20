// The document specification object of the specification module, as the requirements module calls
// it: a walk over its position records and a property read of a record.
#pragma once

#include "kytyp/KYRVariant.h"
#include "wincompat/wincompat.h"

// Record properties the module reads.
inline constexpr int kSpecPropZone = 2;       // string
inline constexpr int kSpecPropPosition = 3;   // the position number
inline constexpr int kSpecPropOldMarks = 23;  // list of old mark numbers

struct IKyDocSpecification {
  virtual void* FirstRecord() = 0;
  // Advances and hands out the record there, which may be null.
  virtual void* NextRecord() = 0;
  virtual void* RecordByNumber(int number) = 0;
  virtual HRESULT GetRecordProperty(void* record, int property, KYRVariant& value) = 0;
  virtual void Release() = 0;

 protected:
  ~IKyDocSpecification() = default;
};

typedef IKyDocSpecification* (*KyrGetDocSpecificationFn)(void* reserved);
typedef int (*SelectPositionRecordFromDlgFn)(IKyDocSpecification* spec, int* first, int* second);

// The process-wide specification object: bound on first use, no reference taken by an access.
IKyDocSpecification* DocSpecificationAccess();
void ReleaseDocSpecification();
