// SharedPtr: a small counted owner of an object with a virtual destructor; copies share it.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "kyrcore/kyrmem.h"

#define KYR_SHAREDPTR "sharedptr.h"

template <class T>
class SharedPtr {
 public:
  // The counter block is taken even for a null object, so that every copy shares one count.
  explicit SharedPtr(T* object = nullptr) : m_pCount(newCount()), m_pObject(object) {}
  SharedPtr(const SharedPtr& src) : m_pCount(src.m_pCount), m_pObject(src.m_pObject) {
    if (m_pCount) ++*m_pCount;
  }
  SharedPtr& operator=(const SharedPtr& src) {
    if (m_pCount == src.m_pCount) return *this;
    if (src.m_pCount) ++*src.m_pCount;
    drop();
    m_pCount = src.m_pCount;
    m_pObject = src.m_pObject;
    return *this;
  }
  ~SharedPtr() { drop(); }

  T* get() const { return m_pObject; }
  T* operator->() const { return m_pObject; }
  T& operator*() const { return *m_pObject; }
  int64_t use_count() const { return m_pCount ? *m_pCount : 0; }

 private:
  static int64_t* newCount() {
    void* block = KyrMem::instance()->alloc(sizeof(int64_t), KYR_SHAREDPTR, 20, false);
    if (!block) kyrOutOfMemory(KYR_SHAREDPTR, 21);
    return ::new (block) int64_t(1);
  }
  void drop() {
    static_assert(std::has_virtual_destructor_v<T>, "SharedPtr deletes through a virtual destructor");
    if (!m_pCount) return;
    if (--*m_pCount == 0) {
      KyrMem::instance()->free(m_pCount, KYR_SHAREDPTR, 20, 0);
      delete m_pObject;
    }
    m_pCount = nullptr;
    m_pObject = nullptr;
  }

  int64_t* m_pCount;
  T* m_pObject;
};
