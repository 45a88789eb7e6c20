// The undo record: a scope that remembers the state of the objects it covers so that a caller can
// put them back. Created by class id through the objects manager; releasing it keeps the changes.
// Records nest; the outermost one is one undo step of its document.
//
// Operations (1-based as callers count them): 1 start, 2 begin, 3 add, 4 cancel,
// 5 getChangedObjects.
#pragma once

#include "kytyp/IKyDbObject.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IKyUndoRecord = KYR_GUID("00000013-0001-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyUndoRecord = IID_IKyUndoRecord;

struct IKyUndoRecord {
  // Remembers entity as it is now and records every later change of its document.
  virtual HRESULT start(IKyDbObject* entity) = 0;
  // Records every change of the working document from now on.
  virtual HRESULT begin() = 0;
  // Remembers one more object as it is now.
  virtual HRESULT add(IKyObject* object) = 0;
  // Puts every recorded object back as it was; with flag 1 the objects created inside the scope are
  // erased too. The scope ends.
  virtual HRESULT cancel(int32_t flag) = 0;
  virtual HRESULT getChangedObjects(kyrWorkIDArray& ids) = 0;

  // Names other parts of the system use.
  HRESULT rollback(int32_t flag = 0) { return cancel(flag); }
  HRESULT restore(int32_t flag = 0) { return cancel(flag); }

 protected:
  ~IKyUndoRecord() = default;
};
