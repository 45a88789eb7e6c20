// A counted reference the caller was handed, which may be none.
#pragma once

#include "kyrcore/KyrSafePtr.h"

// Takes over the reference without the validity alert that MObjPtr's attach gives for a null pointer.
template <class T>
MObjPtr<T> Held(T* object) {
  MObjPtr<T> holder;
  holder.p = object;
  return holder;
}

// One reference to an interface of the floor-plan core (IMStream, IMList...), released at the end.
// These objects are not the platform's counted objects, so MObjPtr's live-object checks do not apply.
template <class T>
class CoreRef {
 public:
  explicit CoreRef(T* object = nullptr) : p(object) {}
  ~CoreRef() {
    if (p) p->Release();
  }
  CoreRef(const CoreRef&) = delete;
  CoreRef& operator=(const CoreRef&) = delete;
  operator T*() const { return p; }
  T* operator->() const { return p; }
  T* p;
};
