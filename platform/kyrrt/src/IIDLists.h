// Interface lists of objects, shared by every object whose constructors registered the same
// identifiers at the same offsets.
//
// Objects of one class list the same interfaces at the same offsets, so a list is a node of a
// process-wide tree: registering an identifier follows (or adds once) the edge to the list with it,
// and an object keeps a pointer to its node. Shared lists never change and are never freed. Past
// kMaxShared lists (code that registers identifiers made at run time), new lists are private to
// their object: changed in place and freed with it.
#pragma once

#include <cstddef>

#include "wincompat/wincompat.h"

namespace kyr::iids {

struct Entry {
  GUID iid;
  ptrdiff_t offset;
};

class List;

// The empty list every object starts from.
const List* empty();
// The list with iid at offset: listed already, it keeps its place and takes the offset.
const List* with(const List* list, const GUID& iid, ptrdiff_t offset);
// The list without iid; null when iid is not listed (the list stays as it is).
const List* without(const List* list, const GUID& iid);
// A list for another object with the same entries.
const List* copy(const List* list);
// The object holding list lets go of it.
void drop(const List* list);

// Shared lists live as long as the process; a private one goes with its object.
bool shared(const List* list);
size_t count(const List* list);
const Entry* entries(const List* list);
// The entry of iid; null when it is not listed.
const Entry* find(const List* list, const GUID& iid);

}  // namespace kyr::iids
