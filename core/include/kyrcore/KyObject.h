// The platform's counted object bases IMObject and IKyObject, weak references and the class factory.
//
// Slots of IKyObject (0-based, as the platform numbers them):
//   0 QueryInterface  1 AddRef  2 Release  3 getClassID (GetIID)  4 _onResetGrpPtrs
//   5 _onAppendGrpObjPtrs  6 getRefCount  7 getInterface  8 getWeakData  9 RemoveIID
//   10 getIIDCount  11 getIIDAt  12 ID (GetObjectID)  13 isKindOf  14 Register  15 _reserved
//   16 deleting destructor
//
// A copy of an object is a new object: it starts with count 1, no weak-reference block of its own
// yet and a copy of the source's interface list. (Sharing the source's count or weak block would
// leak the copy and make weak references to it follow the source.)
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "kyrrt/KyrObjRuntime.h"
#include "kyrcore/KyrSafePtr.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrarray.h"
#include "kyrcore/kyrmapex.h"
#include "kyrcore/kyrmem.h"

inline constexpr IID IID_IKyObject = KYR_GUID("00000001-0001-AAAA-AAAA-050B00000000");

// The minimal counted base: deleting destructor, AddRef, Release; count 1 at construction.
class IMObject {
 public:
  IMObject() { kyrLiveObjectEnter(this, sizeof(IMObject)); }
  IMObject(const IMObject&) : IMObject() {}
  IMObject& operator=(const IMObject&) { return *this; }
  virtual ~IMObject() { kyrLiveObjectLeave(this); }
  virtual ULONG AddRef() { return ULONG(kyrObjAddRef(&m_cRef)); }
  virtual ULONG Release() {
    const LONG n = kyrObjRelease(&m_cRef);
    if (n == 0) delete this;
    return ULONG(n);
  }

  static void* operator new(size_t size) {
    void* p = kyrObjectBlockAlloc(size);
    if (!p) throw std::bad_alloc();
    return p;
  }
  static void operator delete(void* p) { kyrObjectBlockFree(p); }

 protected:
  LONG m_cRef = 1;
};

// The weak-reference block of an object: outlives it while weak references hold it.
class KyWeakPtrPrivate : public KyWeakPtrSharedData, public IMObject {
 public:
  KyWeakPtrPrivate() : KyWeakPtrSharedData(0) {}
};

class IKyObject;
typedef KyrMapEx<IKyObject*, IKyObject*, IKyObject*, IKyObject*> KyrObjPtrMap;
typedef KyrArray<IID, const IID&> KyrIIDArray;

// The reference-counted object base of every platform object.
class IKyObject : public IUnknown {
 public:
  // Entered with IUnknown and IKyObject listed, in one step.
  IKyObject() {
    static const IID base[] = {IID_IUnknown, IID_IKyObject};
    if (kyrObjectEnter(this, sizeof(IKyObject), &m_iids, base, 2)) m_dwRuntime |= kRuntimeOwnBlock;
  }
  IKyObject(const IKyObject& src) : IUnknown() {
    const bool ownBlock = kyrObjectEnterCopy(this, sizeof(IKyObject), &m_iids, &src.m_iids);
    m_dwRuntime = (src.m_dwRuntime & ~kRuntimeOwnBlock) | (ownBlock ? kRuntimeOwnBlock : 0);
  }
  // Identity (count, weak block, interface list) is never assigned.
  IKyObject& operator=(const IKyObject&) { return *this; }

  // 0: the base answers IUnknown and IKyObject with itself, then any identifier that an interface
  // part registered with the sub-object it registered.
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IKyObject) || IsEqualIID(iid, IID_IUnknown)) {
      *ppv = static_cast<IKyObject*>(this);
      AddRef();
      return S_OK;
    }
    return getInterface(iid, ppv);
  }
  ULONG AddRef() override { return ULONG(kyrObjAddRef(&m_cRef)); }
  ULONG Release() override {
    const LONG n = kyrObjRelease(&m_cRef);
    if (n == 0) delete this;
    return ULONG(n);
  }
  virtual const IID& getClassID() { return IID_IKyObject; }
  virtual HRESULT _onResetGrpPtrs() { return E_NOTIMPL; }
  virtual HRESULT _onAppendGrpObjPtrs(KyrObjPtrMap& /*map*/, bool /*flag*/) { return E_NOTIMPL; }

  virtual LONG getRefCount() const { return m_cRef; }
  // The registered sub-object for iid with a new reference; E_NOINTERFACE when none is listed.
  virtual HRESULT getInterface(REFIID iid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    ptrdiff_t offset = 0;
    if (!kyrIIDListFind(&m_iids, &iid, &offset)) return E_NOINTERFACE;
    AddRef();
    *ppv = reinterpret_cast<char*>(this) + offset;
    return S_OK;
  }
  // The weak-reference block with a new reference, made on first use.
  virtual KyWeakPtrPrivate* getWeakData() {
    if (!m_pWeak.p) {
      KyWeakPtrPrivate* block = new KyWeakPtrPrivate();
      m_pWeak.Attach(block);
    }
    return _safe_addref4ptr(m_pWeak.p) ? m_pWeak.p : nullptr;
  }
  virtual bool RemoveIID(REFIID iid) { return kyrIIDListRemove(&m_iids, &iid); }
  virtual int32_t getIIDCount() const { return kyrIIDListCount(&m_iids); }
  virtual bool getIIDAt(int32_t index, IID* iid) const { return kyrIIDListAt(&m_iids, index, iid, nullptr); }
  virtual const kyrWorkID& ID() { return kyrNullWorkID(); }
  // True exactly when iid is in the interface list.
  virtual bool isKindOf(REFIID iid) { return kyrIIDListFind(&m_iids, &iid, nullptr); }
  // Lists iid with the offset of its sub-object from this base part.
  virtual void Register(REFIID iid, ptrdiff_t offset) {
    kyrObjectRegister(this, &m_iids, &iid, offset, (m_dwRuntime & kRuntimeOwnBlock) != 0);
  }
  virtual void _reserved() {}

  virtual ~IKyObject() {
    if (m_pWeak.p && KyrIsValidPtr(m_pWeak.p)) {
      m_pWeak.p->SetDead();
      m_pWeak = nullptr;
    }
    m_pWeak.Release();
    kyrObjectLeave(this, &m_iids);
  }

  // Names other parts of the system use.
  const IID& GetIID() { return getClassID(); }
  const kyrWorkID& GetObjectID() { return ID(); }

  // Registers the interface sub-object `part` of this object under iid.
  template <class I>
  void RegisterInterface(REFIID iid, I* part) {
    Register(iid, reinterpret_cast<const char*>(part) - reinterpret_cast<const char*>(this));
  }
  // Every registered identifier, in registration order (IUnknown first).
  KyrIIDArray& GetIIDs(KyrIIDArray& iids) const {
    iids.RemoveAll();
    IID iid;
    for (int32_t i = 0, n = kyrIIDListCount(&m_iids); i < n; ++i)
      if (kyrIIDListAt(&m_iids, i, &iid, nullptr)) iids.Add(iid);
    return iids;
  }

  static void* operator new(size_t size) {
    void* p = kyrObjectBlockAlloc(size);
    if (!p) throw std::bad_alloc();
    return p;
  }
  static void operator delete(void* p) { kyrObjectBlockFree(p); }

 protected:
  // The object claimed its block of the object heap: the block answers for all its addresses.
  static constexpr DWORD kRuntimeOwnBlock = 1;

  LONG m_cRef = 1;
  DWORD m_dwRuntime = 0;
  MObjPtr<KyWeakPtrPrivate> m_pWeak;
  KyrIIDList m_iids{};
};

// A weak reference: knows whether its object is still alive without keeping it alive.
template <class T>
class KyWeakPtr {
 public:
  MObjPtr<KyWeakPtrPrivate> m_pData;
  T* m_p = nullptr;

  KyWeakPtr() = default;
  KyWeakPtr(T* p) { *this = p; }
  KyWeakPtr(const KyWeakPtr& src) : m_pData(src.m_pData), m_p(src.m_p) {}
  KyWeakPtr& operator=(const KyWeakPtr& src) {
    if (this != &src) {
      m_pData = src.m_pData;
      m_p = src.m_p;
    }
    return *this;
  }
  KyWeakPtr& operator=(T* p) {
    m_p = p;
    if (!p) {
      m_pData.Release();
      return *this;
    }
    KyWeakPtrPrivate* block = nullptr;
    if (KyrIsValidPtr(p)) {
      IKyObject* object = nullptr;
      if constexpr (std::is_convertible_v<T*, IKyObject*>)
        object = static_cast<IKyObject*>(p);
      else
        object = dynamic_cast<IKyObject*>(p);
      if (object) block = object->getWeakData();
    } else {
      kyrAlert(L"ALERT! KyWeakPtr::operator=(ptr), [ptr] is invalid");
      m_p = nullptr;
    }
    m_pData.Attach(block);
    return *this;
  }

  bool IsValid() const {
    KyWeakPtrPrivate* block = m_pData;
    return block && block->IsAlive();
  }
  // A counted interface of the object while it lives; null otherwise.
  template <class I, const IID* piid>
  MComQIPtr<I, piid> get() const {
    if (!IsValid()) return MComQIPtr<I, piid>();
    return MComQIPtr<I, piid>(m_p);
  }
  // A new counted pointer while the object lives; null otherwise.
  MObjPtr<T> Lock() const { return IsValid() ? MObjPtr<T>(m_p) : MObjPtr<T>(); }
  // The plain pointer while the object lives; null otherwise.
  T* GetPtr() const { return IsValid() ? m_p : nullptr; }
};

// Restores a weak-reference variable on leaving a scope.
template <class T>
class KyWeakPtrRestorer {
 public:
  KyWeakPtrRestorer(KyWeakPtr<T>* pVariable, const KyWeakPtr<T>& value)
      : m_pVariable(pVariable), m_value(value), m_bEnabled(true) {}
  ~KyWeakPtrRestorer() { Restore(); }
  KyWeakPtrRestorer(const KyWeakPtrRestorer&) = delete;
  KyWeakPtrRestorer& operator=(const KyWeakPtrRestorer&) = delete;

  void Restore() {
    if (m_bEnabled && m_pVariable) *m_pVariable = m_value;
  }
  void Enable(bool on) { m_bEnabled = on; }

 private:
  KyWeakPtr<T>* m_pVariable;
  KyWeakPtr<T> m_value;
  bool m_bEnabled;
};

// The class factory for modules that tell a failed allocation apart: E_OUTOFMEMORY and a null object
// then, never S_OK with nothing made.
template <class T>
HRESULT CreateAnythingOrFail(IKyObject** ppObject) {
  if (!ppObject) return E_POINTER;
  *ppObject = nullptr;
  void* block = kyrObjectBlockAlloc(sizeof(T));
  if (!block) return E_OUTOFMEMORY;
  T* object = nullptr;
  try {
    object = ::new (block) T();
  } catch (...) {
    kyrObjectBlockFree(block);
    return E_OUTOFMEMORY;
  }
  *ppObject = static_cast<IKyObject*>(object);
  return S_OK;
}

// The class factory the objects manager registers: a new T with the caller owning its one reference.
template <class T>
HRESULT CreateAnything(IKyObject** ppObject) {
  if (!ppObject) return E_INVALIDARG;
  *ppObject = nullptr;
  void* block = kyrObjectBlockAlloc(sizeof(T));
  if (!block) return S_OK;
  T* object = nullptr;
  try {
    object = ::new (block) T();
  } catch (...) {
    kyrObjectBlockFree(block);
    throw;
  }
  *ppObject = static_cast<IKyObject*>(object);
  return S_OK;
}
