// The runtime half of the object base: reference counts, interface lists, weak-reference shared
// data, the registry of live objects behind the pointer probes, and module tokens.
//
// Pointer probes. Nothing here can read memory that may be unmapped, so a probe never touches the
// object it is asked about: it answers from a process-wide registry that the base objects keep
// themselves. A base object enters the registry in its constructor and leaves it in its destructor;
// from then on the probe rejects every address of it. What is registered:
//   - the base part's own address and each interface sub-object address registered in its
//     interface list (enough for objects on the stack or inside other objects);
//   - the whole heap block when the object was made by the class's own allocation operator or by
//     the class factory: the block is announced as pending before construction and claimed by the
//     constructor, so that any pointer into the object (a most-derived class, a secondary base)
//     passes. Blocks of the object heap (kyrObjectBlockAlloc) keep that state themselves; an object
//     that claimed one needs nothing else registered.
// Objects of other kinds (plain COM objects of other libraries) may register themselves with
// kyrLiveObjectEnter / kyrLiveObjectLeave; unregistered pointers fail the probe.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wincompat/wincompat.h"

// The interface list of one object: (identifier, offset from the base part) in registration order.
// The runtime owns the storage behind m_pImpl, which objects of one class share.
struct KyrIIDList {
  void* m_pImpl;
};

extern "C" {
// Reference counts (ordinals 681, 682): the new count. A count already at 0 or below stays put.
LONG kyrObjAddRef(LONG* count);
LONG kyrObjRelease(LONG* count);

void kyrIIDListInit(KyrIIDList* list);
// dst must be initialised; its previous entries are replaced by copies of src's.
void kyrIIDListCopy(KyrIIDList* dst, const KyrIIDList* src);
void kyrIIDListDestroy(KyrIIDList* list);
// Adds (iid, offset); an identifier already listed keeps its place and takes the new offset.
void kyrIIDListRegister(KyrIIDList* list, const GUID* iid, ptrdiff_t offset);
// False when the identifier is not listed.
bool kyrIIDListRemove(KyrIIDList* list, const GUID* iid);
int32_t kyrIIDListCount(const KyrIIDList* list);
// The entry at index; false (outputs untouched) for an index out of range.
bool kyrIIDListAt(const KyrIIDList* list, int32_t index, GUID* iid, ptrdiff_t* offset);
// The offset of a listed identifier; false when it is not listed.
bool kyrIIDListFind(const KyrIIDList* list, const GUID* iid, ptrdiff_t* offset);

// Blocks for objects, from the runtime's allocator (its failure injection and block count apply): the
// class operators and the class factory make objects here. A block comes pending, as if announced
// with kyrLiveBlockPending, so the object constructed in it claims it on entering. Null when memory
// runs out.
void* kyrObjectBlockAlloc(size_t size);
void kyrObjectBlockFree(void* block);

// The object base's steps, each one call for the interface list and the registry together.
// Entering: the list starts with the count identifiers given, all answered by the part itself. True
// when the part claimed a block of the object heap: the block then answers for every address of
// the object, and its interface parts need no registering of their own (ownBlock below).
bool kyrObjectEnter(const void* part, size_t partSize, KyrIIDList* list, const GUID* iids, int32_t count);
// Entering as a copy: the list is the source's, its interface parts at the same offsets.
bool kyrObjectEnterCopy(const void* part, size_t partSize, KyrIIDList* list, const KyrIIDList* source);
// Lists iid answered by the sub-object offset bytes from the part, and registers that address
// unless the part owns its block.
void kyrObjectRegister(const void* part, KyrIIDList* list, const GUID* iid, ptrdiff_t offset, bool ownBlock);
// Leaving: the list goes, then the part leaves the registry.
void kyrObjectLeave(const void* part, KyrIIDList* list);

// Live-object registry (see the file comment). `part` is the registering base part.
void kyrLiveBlockPending(const void* block, size_t size);
void kyrLiveBlockDropped(const void* block);
void kyrLiveObjectEnter(const void* part, size_t partSize);
void kyrLiveObjectAddress(const void* part, const void* address);
void kyrLiveObjectLeave(const void* part);
bool kyrIsLiveObject(const void* p);
// Registered objects right now, for leak checks in tests.
int64_t kyrLiveObjectCount();

// The calling module's token (0): the load address of the library that holds the caller. Other
// arguments give null.
HMODULE kyrModuleToken(int which);

// True when a debugger is attached to the process (its tracer, as the kernel reports it).
bool kyrDebuggerAttached();
// Breaks into an attached debugger; does nothing without one.
void kyrBreakIfDebugged();
}

// The shared part of an object's weak references: it outlives the object and tells whether the
// object is still alive.
class KyWeakPtrSharedData {
 public:
  explicit KyWeakPtrSharedData(int flags);
  ~KyWeakPtrSharedData();
  KyWeakPtrSharedData(const KyWeakPtrSharedData&) = delete;
  KyWeakPtrSharedData& operator=(const KyWeakPtrSharedData&) = delete;

  bool IsAlive() const;
  int32_t Flags() const { return m_nFlags; }
  // The object is gone; every weak reference through this block answers not valid from now on.
  void SetDead();

 private:
  int32_t m_nFlags;
  int32_t m_bAlive;
};
