// The query recursion list: entities that hand a query on to their database object mark the
// (part, identifier) pair here first, so that a query bounced back to them ends instead of looping.
#pragma once

#include "wincompat/wincompat.h"

// Pairs are kept per thread; `key` tells apart the modules that share one list.
extern "C" {
bool _QI_RCL_contains(const void* part, REFIID iid, const void* key);
void _QI_RCL_add(const void* part, REFIID iid, const void* key);
// Removes the most recent matching entry; nothing when there is none.
void _QI_RCL_remove(const void* part, REFIID iid, const void* key);
}
