// The container header of the core library: arrays, maps, sets, lists and wide-string helpers.
#pragma once

#include "kyrrt/KyrStringW.h"
#include "kyrcore/kyrarray.h"
#include "kyrcore/kyrhash.h"
#include "kyrcore/kyrlist.h"
#include "kyrcore/kyrmapex.h"
#include "kyrcore/kyrmem.h"
#include "kyrcore/kyrtrace.h"

// Arrays of plain pointers that the array does not own; the pointees outlive it.
template <class T>
class KyrPointerArray : public KyrArray<T*, T*> {
  using Base = KyrArray<T*, T*>;

 public:
  KyrPointerArray() = default;
  virtual ~KyrPointerArray() = default;
  KYR_DECLARE_CLASS_ALLOC(KYRTEMPL, 409)

  // The index of the pointer at or after start, or -1.
  int32_t Find(T* p, int64_t start = 0) const {
    int32_t index = -1;
    Base::Find(p, index, start);
    return index;
  }
  bool Find(T* p, int32_t& index, int64_t start) const { return Base::Find(p, index, start); }
};

// Owned object pointers: deletes every object and empties the array.
template <class T, class A>
void KyrDeleteAll(KyrArray<T*, A>& array) {
  array.DeleteAll();
}
