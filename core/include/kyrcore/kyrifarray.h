// Arrays of counted interface pointers (MObjPtr and MComQIPtr elements).
//
// The generic array operations already mean the right thing for these elements: GetAt gives a
// counted copy (empty for an empty or dead element), SetAt and every copy go through the smart
// pointer's assignment (MComQIPtr asks the object for its identifier again), equality, Find and
// AddUnique compare the held addresses, and a comparator of Sort taking plain interface pointers
// gets them through the smart pointer's conversion. What needs more is CopyTo into an array of
// another interface: each object is taken by its root IUnknown and handed to the target element,
// which asks it for its own interface; an object without it leaves the element empty.
#pragma once

#include <type_traits>

#include "kyrcore/KyrSafePtr.h"
#include "kyrcore/kyrarray.h"

namespace kyr::detail {
// The object behind p held by its IUnknown part; empty for null, a dead object or no IUnknown.
template <class T>
inline MObjPtr<IUnknown> rootOf(T* p) {
  MObjPtr<IUnknown> root;
  if (!p || !KyrIsValidPtr(p)) return root;
  IUnknown* unk = nullptr;
  try {
    unk = unknownOf(p);
  } catch (...) {
    unk = nullptr;
  }
  root = unk;
  return root;
}

template <class T, const IID* piid>
inline void assignFromRoot(MComQIPtr<T, piid>& element, IUnknown* root) {
  element = root;
}
// MObjPtr has no identifier to ask for: the object must be a T by its run-time type.
template <class T>
inline void assignFromRoot(MObjPtr<T>& element, IUnknown* root) {
  if constexpr (std::is_same_v<T, IUnknown>)
    element = root;
  else
    element = MObjPtr<T>(root, true);
}
}  // namespace kyr::detail

template <class OTHER, class OTHER_ARG, class T>
inline void kyrCopyElementTo(KyrArray<OTHER, OTHER_ARG>& target, int32_t index, const MObjPtr<T>& element) {
  MObjPtr<IUnknown> root = kyr::detail::rootOf(element.p);
  kyr::detail::assignFromRoot(target.ElementAt(index), root.p);
}
template <class OTHER, class OTHER_ARG, class T, const IID* piid>
inline void kyrCopyElementTo(KyrArray<OTHER, OTHER_ARG>& target, int32_t index, const MComQIPtr<T, piid>& element) {
  MObjPtr<IUnknown> root = kyr::detail::rootOf(element.p);
  kyr::detail::assignFromRoot(target.ElementAt(index), root.p);
}
