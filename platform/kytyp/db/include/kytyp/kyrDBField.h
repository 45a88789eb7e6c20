// Fields of a library item: the part script ("Header"), views, implementations and dimension views.
#pragma once

#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

// Kind bits of a field; the part-script cache takes the fields of any of these kinds.
inline constexpr DWORD kKyDBFieldScript = 0x10000;
inline constexpr DWORD kKyDBFieldView = 0x400000;
inline constexpr DWORD kKyDBFieldImplementation = 0x4000000;

struct IDBField : IUnknown {
  static constexpr IID iid = KYR_GUID("0000002A-0020-AAAA-AAAA-050B00000000");

  virtual DWORD GetKindMask() = 0;
  // 0x100 view field, 0x800 dimension, 0x80000 shown view; the view bits 0x20000 … 0x400000.
  virtual DWORD GetFlags() = 0;
  virtual KyrStringW GetName() = 0;
  virtual KyrStringW GetText() = 0;
  virtual KyrStringW GetValueText() = 0;
  // The field's preview picture; headless there is none (null).
  virtual void* GetPicture() = 0;
  virtual GUID GetObjectId() = 0;
};

struct IDBFieldCollection : IUnknown {
  static constexpr IID iid = KYR_GUID("0000002B-0020-AAAA-AAAA-050B00000000");

  virtual int GetCount() = 0;
  virtual IDBField* GetField(int index) = 0;
};

inline constexpr IID IID_IDBField = IDBField::iid;
inline constexpr IID IID_IDBFieldCollection = IDBFieldCollection::iid;
