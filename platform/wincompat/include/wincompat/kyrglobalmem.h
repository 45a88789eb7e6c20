// Movable memory blocks of the system API, as the clipboard hands data over in them.
#pragma once

#include <cstddef>

#include "wincompat/wincompat.h"

typedef HANDLE HGLOBAL;
inline constexpr UINT GMEM_FIXED = 0x0000, GMEM_MOVEABLE = 0x0002, GMEM_ZEROINIT = 0x0040, GHND = 0x0042;

// A block of bytes (zeroed with GMEM_ZEROINIT); null when it cannot be had.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// Its bytes; null for a handle that is no live block.
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
// Null when freed; the handle itself when it was no live block.
HGLOBAL GlobalFree(HGLOBAL block);
