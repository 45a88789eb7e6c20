// Message digests of the platform runtime.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wincompat/wincompat.h"

// The MD5 digest of size bytes; E_POINTER for a null buffer with a size, E_FAIL when the library
// refuses.
HRESULT kyrMd5(const void* data, size_t size, uint8_t digest[16]);
