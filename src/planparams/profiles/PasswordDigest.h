// The stored form of a profile password.
#pragma once

#include <cstddef>

// The digest of a password: MD5 of its ANSI bytes (no terminator), written per byte as the upper-case
// hexadecimal digit of the byte's low four bits followed by "0". Stored profile files depend on this
// exact form; it is a compatibility format, not protection. An empty or missing text gives an empty
// digest. 1 on success; 0 without room (capacity below 33 for a non-empty text) or when MD5 fails.
int MakePasswordDigest(const wchar_t* text, wchar_t* digest, size_t capacity);
