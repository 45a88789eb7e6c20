// The registry of live objects outside the object heap (ObjectHeap.h): objects on the stack, inside
// other objects or in static storage by their exact addresses, and objects in blocks of other
// allocations by the block they claimed. The entry points of KyrObjRuntime.h come here for every
// address the object heap does not answer for.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kyr::live {

void pending(uintptr_t start, size_t size);
void dropped(uintptr_t start);
void enter(uintptr_t part, size_t partSize);
void address(uintptr_t part, uintptr_t address);
void leave(uintptr_t part);
bool live(uintptr_t p);
int64_t count();

}  // namespace kyr::live
