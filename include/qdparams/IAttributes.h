// The attribute model of plan objects as its readers use it: a set of attributes, each with a name,
// a caption, a value kind and its value as text.
#pragma once

#include "kyrcore/KyObject.h"
#include "kyrrt/KyrStringW.h"

// Value kinds (IAttribute::getKind).
enum QDAttributeKind : int32_t {
  kQDAttrText = 0,
  kQDAttrInteger = 1,
  kQDAttrDouble = 2,
  kQDAttrBool = 3,
  kQDAttrNoProperty = 4,
  kQDAttrList = 5,
  kQDAttrText2 = 6,
};

struct IAttribute : IUnknown {
  virtual KyrStringW getName() = 0;
  virtual KyrStringW getCaption() = 0;
  virtual int32_t getKind() = 0;
  // Integers as "%d", doubles as "%g".
  virtual KyrStringW getText() = 0;
  virtual HRESULT setText(const wchar_t* text) = 0;
  virtual bool isReadOnly() = 0;
  virtual bool isHidden() = 0;

 protected:
  ~IAttribute() = default;
};

struct IAttributes : IUnknown {
  virtual int32_t getCount() = 0;
  // The attribute with a reference for the caller; null outside the set.
  virtual HRESULT getAt(IAttribute** attribute, int32_t index) = 0;

 protected:
  ~IAttributes() = default;
};
